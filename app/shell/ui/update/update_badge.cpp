/*
 * Builds the update button, keeps it hidden until a version lookup answers, and handles the press
 * on it. The constructor sets the look, then hands the source a callback that ends in showVersion,
 * which stores the version and shows or hides the button. A press runs explain, which asks in a
 * dialog and, when accepted, sends the installer's address over the open-URL channel. The stored
 * version links the two halves: without one, explain does nothing.
 */
#include "app/shell/ui/update/update_badge.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/fonts.h"
#include "app/shell/ui/icons.h"
#include "app/shell/ui/ui_text.h"
#include "app/shell/update_check.h"
#include "engine/channel.h"

namespace tessaro {

namespace {

const QColor kOrange(0xEF, 0x6C, 0x00);

// The open-URL channel the host registers: method "openUrl" with the address under "url".
constexpr char kOpenUrlChannel[] = "tessaro/open_url";
constexpr char kOpenUrlMethod[] = "openUrl";
constexpr char kUrlKey[] = "url";

}  // namespace

QString updateMessage(const std::string& version) {
    return qs(l10n::tr("Version {v} is ready (you have {cur}).",
                       {{"v", isolateLtr(version)}, {"cur", isolateLtr(appVersion())}})) +
           QLatin1Char(' ') +
           qs(l10n::tr("Download it and install it over this version; your records stay as they are."));
}

// The messenger is kept by reference and used on a later press, so it must outlive the badge.
UpdateBadge::UpdateBadge(engine::ChannelMessenger& messenger, QWidget* parent,
                         const LatestVersionSource& source)
    : QToolButton(parent), messenger_(messenger) {
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIcon(glyphIcon(Icon::Download, kOrange, 20));
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, kOrange);
    setPalette(palette);
    setFont(textFont(TextStyle::BodyMedium, 600));
    retranslate();
    // Must come before the source is asked: a lookup already finished answers inside that call,
    // and hiding afterwards would cover its result.
    hide();
    connect(this, &QToolButton::clicked, this, &UpdateBadge::explain);
    // The answer may arrive after the badge is destroyed; the pointer then reads null and the
    // answer is dropped.
    const QPointer<UpdateBadge> guard(this);
    source([guard](const std::optional<std::string>& version) {
        if (guard) guard->showVersion(version);
    });
}

void UpdateBadge::showVersion(const std::optional<std::string>& version) {
    version_ = version;
    setVisible(version.has_value());
}

void UpdateBadge::retranslate() {
    setText(qs(l10n::tr("Update")));
}

void UpdateBadge::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QToolButton::changeEvent(event);
}

void UpdateBadge::explain() {
    if (!version_) return;
    // exec() runs its own event loop, in which the dialog can be destroyed; the pointer then reads
    // null and the delete below does nothing.
    QPointer<ConfirmDialog> dialog =
        new ConfirmDialog(this, qs(l10n::tr("Update available")), updateMessage(*version_),
                          qs(l10n::tr("Download update")), false);
    dialog->cancelButton()->setText(qs(l10n::tr("Later")));
    const bool download = dialog->exec() == QDialog::Accepted;
    delete dialog;
    if (!download) return;
    // The browser's answer is not needed: nothing else is to be done either way.
    const QVariantMap arguments{{QLatin1String(kUrlKey), QString::fromUtf8(installerAddress().c_str())}};
    messenger_.invoke(QLatin1String(kOpenUrlChannel), {QLatin1String(kOpenUrlMethod), arguments},
                      [](const engine::MethodReply&) {});
}

}  // namespace tessaro
