/*
 * Builds the header, banner, rail and bottom bar once, then keeps them in step with the app state.
 * The settings subscription runs refresh, which puts either the setup or the shell on top of the
 * stacked layout. Taps on the rail, the bar or the sheet end in selectSection, which replaces the
 * open section. The chosen index and the open section are shared state: a null section means one
 * must be built for the index, so dropping comes before building.
 */
#include "app/shell/ui/home_shell.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QShortcut>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/shell/load_warning.h"
#include "app/shell/ui/app_header.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/modal_overlay.h"
#include "app/shell/ui/more_sheet.h"
#include "app/shell/ui/nav_sections.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/search_field.h"
#include "app/shell/ui/section_header.h"
#include "app/shell/ui/setup_screen.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// List positions equal indices into kNavSections, so the position the rail reports goes to
// selectSection unchanged.
QList<NavigationBar::Destination> railDestinations() {
    QList<NavigationBar::Destination> list;
    for (std::size_t i = 0; i < kNavSections.size(); ++i)
        list.append({kNavSections[i].icon, navLabel(int(i))});
    return list;
}

// The first kBottomBarSections positions match the rail's; the entry after them belongs to no
// section and opens the sheet.
QList<NavigationBar::Destination> barDestinations() {
    QList<NavigationBar::Destination> list;
    for (int i = 0; i < kBottomBarSections; ++i)
        list.append({kNavSections[std::size_t(i)].icon, navLabel(i)});
    list.append({Icon::MoreHoriz, qs(l10n::tr("More"))});
    return list;
}

// What a section without a screen of its own shows: its title and nothing else.
QWidget* makeEmptySection(int index, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 16);
    column->addWidget(new SectionHeader(navLabel(index), nullptr, page));
    column->addStretch(1);
    return page;
}

}  // namespace

HomeShell::HomeShell(AppState& app, SectionFactories sections, QWidget* parent)
    : QWidget(parent),
      app_(app),
      factories_(std::move(sections)),
      pages_(new QStackedLayout(this)),
      shellPage_(new QWidget(this)),
      subscription_(app, {Change::settings}, [this] { refresh(); }),
      backdrops_(app, Changes::all(), [this] {
          // Changes arriving before the timer fires share one refresh: three commits in one
          // handler retake the pictures once.
          if (backdropsDue_) return;
          backdropsDue_ = true;
          // After every screen heard the change and redrew.
          QTimer::singleShot(0, this, [this] {
              // Cleared before the call, so a change raised during the refresh can queue another.
              backdropsDue_ = false;
              ModalOverlay::refreshBackdrops();
          });
      }) {
    setObjectName(QStringLiteral("HomeShell"));
    shellPage_->setAutoFillBackground(true);
    auto* page = new QVBoxLayout(shellPage_);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    header_ = new AppHeader(QStringLiteral("Tessaro"), Icon::School, shellPage_);
    page->addWidget(header_);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    rail_ = new NavigationBar(Qt::Vertical, railDestinations(), shellPage_);
    rail_->setObjectName(QStringLiteral("NavigationRail"));
    connect(rail_, &NavigationBar::activated, this, &HomeShell::selectSection);
    row->addWidget(rail_);
    divider_ = new QFrame(shellPage_);
    divider_->setProperty("divider", true);
    divider_->setFixedWidth(1);
    row->addWidget(divider_);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    bannerBox_ = new QWidget(shellPage_);
    auto* bannerPad = new QVBoxLayout(bannerBox_);
    bannerPad->setContentsMargins(16, 12, 16, 0);
    banner_ = new InfoBanner(QString(), bannerBox_);
    bannerPad->addWidget(banner_);
    body->addWidget(bannerBox_);
    sectionBox_ = new QVBoxLayout;
    sectionBox_->setContentsMargins(0, 0, 0, 0);
    body->addLayout(sectionBox_, 1);
    row->addLayout(body, 1);
    page->addLayout(row, 1);

    bar_ = new NavigationBar(Qt::Horizontal, barDestinations(), shellPage_);
    bar_->setObjectName(QStringLiteral("BottomBar"));
    connect(bar_, &NavigationBar::activated, this, &HomeShell::onBottomBarTap);
    page->addWidget(bar_);

    pages_->addWidget(shellPage_);
    // Both calls touch the rail, the bar, the banner and the section box, so they come after all
    // of these are made.
    updateLayoutMode();
    refresh();

    // The section is read when the keys are pressed, so the shortcut follows whichever one is open
    // then.
    auto* find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WindowShortcut);
    connect(find, &QShortcut::activated, this, [this] { focusSearchField(section_); });
}

SetupScreen* HomeShell::setupScreen() const {
    return setup_;
}

// Runs at construction and on each settings change, so every step must bear repeating. While the
// setup is unfinished it returns early and leaves the shell as it was.
void HomeShell::refresh() {
    if (!app_.data().settings.setupDone) {
        if (setup_ == nullptr) {
            setup_ = new SetupScreen(app_, this);
            pages_->addWidget(setup_);
        }
        pages_->setCurrentWidget(setup_);
        return;
    }
    if (setup_ != nullptr) {
        // The focus leaves the setup quietly (hiding its focused field would hand the focus on as if by Tab,
        // with a focus ring on the rail); the setup may be the one notifying, so it goes once its call
        // returns.
        pages_->setCurrentWidget(shellPage_);
        shellPage_->setFocus(Qt::OtherFocusReason);
        pages_->removeWidget(setup_);
        setup_->hide();
        setup_->deleteLater();
        // Cleared now because the deletion comes later: another refresh in between would otherwise
        // take the setup down a second time.
        setup_ = nullptr;
        // The shell opens at the first section after a setup; dropping any older section makes the
        // last line of this method build a new one.
        index_ = 0;
        dropSection();
    }
    pages_->setCurrentWidget(shellPage_);
    const std::optional<std::string> warning = loadWarning(app_.loadError(), app_.damagedDocs());
    bannerBox_->setVisible(warning.has_value());
    if (warning) banner_->setMessage(qs(*warning));
    // Labels are read again because the settings change may have been the language. The bar's last
    // label is left to updateNavigation, as it depends on the chosen section.
    for (int i = 0; i < rail_->count(); ++i) rail_->setLabel(i, navLabel(i));
    for (int i = 0; i < kBottomBarSections; ++i) bar_->setLabel(i, navLabel(i));
    updateNavigation();
    // A settings change that keeps the language leaves the open section, and whatever the user has
    // entered there, alone.
    if (section_ != nullptr && sectionLanguage_ != l10n::currentLanguageCode()) dropSection();
    if (section_ == nullptr) buildSection();
}

// Ignores an index out of range and a tap on the section already open, which thus keeps its state.
// While the setup is up no section is built, and refresh sets the index back to 0 when the setup
// ends.
void HomeShell::selectSection(int index) {
    if (index < 0 || index >= static_cast<int>(kNavSections.size())) return;
    if (index == index_ && section_ != nullptr) return;
    index_ = index;
    dropSection();
    if (setup_ == nullptr) buildSection();
    updateNavigation();
}

void HomeShell::buildSection() {
    const Section section = kNavSections[static_cast<std::size_t>(index_)].section;
    const auto factory = factories_.find(section);
    QWidget* view = nullptr;
    // A missing entry, an empty function and a factory returning null all lead to the empty page,
    // so the section is never null after this method.
    if (factory != factories_.end() && factory->second) view = factory->second(app_, shellPage_);
    if (view == nullptr) view = makeEmptySection(index_, shellPage_);
    section_ = view;
    sectionLanguage_ = l10n::currentLanguageCode();
    sectionBox_->addWidget(view);
    view->show();
}

// Later, not now: the section may be the one whose handler is running (a language chosen in Settings).
void HomeShell::dropSection() {
    // The old view leaves the layout and is hidden at once, since it lives on until the event loop
    // deletes it and would otherwise share the space with its successor.
    if (section_ == nullptr) return;
    sectionBox_->removeWidget(section_);
    section_->hide();
    section_->deleteLater();
    section_ = nullptr;
}

void HomeShell::onBottomBarTap(int position) {
    if (position < kBottomBarSections) {
        selectSection(position);
        return;
    }
    // A sheet closed without a choice gives no value, and the open section stays.
    if (const std::optional<int> chosen = showMoreSheet(this, kBottomBarSections, index_))
        selectSection(*chosen);
}

// With four sections on the bar, index 2 selects position 2 and the last label reads "More"; index
// 6 selects position 4, which then carries that section's own name.
void HomeShell::updateNavigation() {
    rail_->setSelected(index_);
    const bool inMore = index_ >= kBottomBarSections;
    bar_->setSelected(inMore ? kBottomBarSections : index_);
    bar_->setLabel(kBottomBarSections, inMore ? navLabel(index_) : qs(l10n::tr("More")));
}

// Only visibility changes here: both bars exist at any width and updateNavigation sets both, so
// the selection is right after a switch. A width of 720 shows the rail, 719 the bar.
void HomeShell::updateLayoutMode() {
    wide_ = width() >= kWideMinWidth;
    rail_->setVisible(wide_);
    divider_->setVisible(wide_);
    bar_->setVisible(!wide_);
}

void HomeShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateLayoutMode();
}

}  // namespace tessaro
