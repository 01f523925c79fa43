/*
 * Keeps one flag, whether the system prefers dark, and emits changed() when it flips. The
 * constructor reads the flag once and then listens: to the portal's signal over D-Bus, or on
 * Windows to theme events passing through the application. Later news from either side goes
 * through update(), and an unknown answer counts as light.
 */
#include "app/shell/ui/color_scheme_source.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QEvent>

#ifdef _WIN32
#include <QSettings>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace tessaro {

namespace {

#ifndef _WIN32
const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kPortalSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
// A portal that is not running must not hold up the start.
constexpr int kPortalTimeoutMs = 500;
#endif

// What the system says now; nothing when it cannot be asked.
std::optional<bool> readSystemPreference([[maybe_unused]] QDBusConnection& bus) {
#ifdef _WIN32
    QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant value = personalize.value(QStringLiteral("AppsUseLightTheme"));
    bool ok = false;
    // A missing or non-numeric value must not pass for 0, which would mean dark; ok and isValid()
    // tell them apart.
    const int light = value.toInt(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return light == 0;
#else
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                                       QStringLiteral("ReadOne"));
    call << kAppearance << kColorScheme;
    // Blocks the calling thread for at most 500 ms. A portal that stays silent costs that wait
    // twice, as the older method is tried next.
    QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        // Portals before version 2 only have Read, which wraps the value once more.
        call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalSettings,
                                              QStringLiteral("Read"));
        call << kAppearance << kColorScheme;
        reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    return darkFromPortalValue(reply.arguments().constFirst());
#endif
}

}  // namespace

std::optional<bool> darkFromPortalValue(const QVariant& value) {
    QVariant v = value;
    // Peels one wrapper a round: a 1 inside two variants takes two rounds and gives dark. The
    // limit of four bounds the work on a reply from another process; a value nested deeper fails
    // the number conversion below and counts as no answer.
    for (int depth = 0; depth < 4 && v.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        v = qvariant_cast<QDBusVariant>(v).variant();
    }
    bool ok = false;
    const uint scheme = v.toUInt(&ok);
    // A string such as "1" would convert to a number, so strings are turned away by type.
    if (!ok || v.typeId() == QMetaType::QString) return std::nullopt;
    if (scheme == 1) return true;
    if (scheme == 2) return false;
    return std::nullopt;
}

SystemColorScheme::SystemColorScheme(QObject* parent)
    : SystemColorScheme(QDBusConnection::sessionBus(), parent) {}

SystemColorScheme::SystemColorScheme(const QDBusConnection& bus, QObject* parent)
    : ColorSchemeSource(parent), bus_(bus) {
    // Set directly and not through update(): nobody can be connected to changed() during
    // construction.
    dark_ = readSystemPreference(bus_).value_or(false);
#ifndef _WIN32
    bus_.connect(kPortalService, kPortalPath, kPortalSettings, QStringLiteral("SettingChanged"), this,
                 SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
#endif
#ifdef _WIN32
    // A filter on the application sees the events of all its objects in the main thread, so
    // eventFilter() must stay cheap and select by type first.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
#endif
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
#ifdef _WIN32
    // Windows announces a changed colour setting as a theme change of the windows.
    if (event->type() == QEvent::ThemeChange && watched->isWindowType()) reread();
#else
    Q_UNUSED(watched);
    Q_UNUSED(event);
#endif
    return ColorSchemeSource::eventFilter(watched, event);
}

void SystemColorScheme::onPortalSettingChanged(const QString& group, const QString& key,
                                               const QDBusVariant& value) {
    // The portal sends this signal for every setting it holds, so others are dropped here.
    if (group != QStringLiteral("org.freedesktop.appearance") || key != QStringLiteral("color-scheme"))
        return;
    // The signal carries the new value, so the portal is not asked again. A change to "no
    // preference" gives light.
    update(darkFromPortalValue(value.variant()).value_or(false));
}

void SystemColorScheme::reread() {
    update(readSystemPreference(bus_).value_or(false));
}

void SystemColorScheme::update(bool dark) {
    // Several windows may each report the same theme change; listeners hear of it once, and find
    // the new value already stored.
    if (dark == dark_) return;
    dark_ = dark;
    emit changed();
}

}  // namespace tessaro
