#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "app/shell/ui/sections.h"
#include "app/state/app_state.h"

class QStackedLayout;
class QVBoxLayout;
class QFrame;

namespace tessaro {

class AppHeader;
class InfoBanner;
class NavigationBar;
class SetupScreen;

// The home screen once the data is loaded: the first-run setup until it is done, then the header, the
// load-error banner when the stored data could not be read, and one of the nine sections, chosen on a
// navigation rail when the shell is at least 720 wide, else on a bottom bar whose fifth destination opens
// the "More" sheet. A section is made by its factory each time it is chosen; one without a factory shows an
// empty page with its title.
//
// The one rule for a change of language: the open section is made afresh in the new language (its direction
// included), so screens set their texts once when they are made and never retranslate themselves; they
// refresh only for the changes of data they show.
class HomeShell : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWideMinWidth = 720;

    HomeShell(AppState& app, SectionFactories sections, QWidget* parent = nullptr);

    int index() const { return index_; }
    // Shows the section at `index` (0..8), made afresh when it is another one.
    void selectSection(int index);
    bool isWide() const { return wide_; }

    // The bottom bar's handler: 0..3 choose those sections, 4 opens the "More" sheet.
    void onBottomBarTap(int position);

    SetupScreen* setupScreen() const;
    QWidget* currentSection() const { return section_; }
    NavigationBar* rail() const { return rail_; }
    NavigationBar* bottomBar() const { return bar_; }
    InfoBanner* banner() const { return banner_; }
    AppHeader* header() const { return header_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void refresh();
    void updateLayoutMode();
    void updateNavigation();
    void buildSection();
    void dropSection();

    AppState& app_;
    SectionFactories factories_;
    int index_ = 0;
    bool wide_ = true;
    std::string sectionLanguage_;

    QStackedLayout* pages_;
    QPointer<SetupScreen> setup_;
    QWidget* shellPage_;
    AppHeader* header_;
    NavigationBar* rail_;
    QFrame* divider_;
    NavigationBar* bar_;
    QWidget* bannerBox_;
    InfoBanner* banner_;
    QVBoxLayout* sectionBox_;
    QPointer<QWidget> section_;
    AppStateSubscription subscription_;
    // Any change may show under an open dialog: its picture of the window is taken again.
    AppStateSubscription backdrops_;
    bool backdropsDue_ = false;
};

}  // namespace tessaro
