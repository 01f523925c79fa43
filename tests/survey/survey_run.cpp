/*
 * Walks a live program window through its sections, tabs, dialogs, Settings tiles and setup screen
 * in several looks, and gathers what the layout rules report there. `runSurvey` builds a
 * `Surveyor`, whose `run` fills a temporary data folder, loads the root over it and repeats the
 * same tour for each look. What a check finds goes through `record`, which joins a breach to its
 * known issue and, when pictures are asked for, has `savePicture` outline it. The look and the
 * window to picture are members, so they must be set before `record` runs. `report` turns the
 * findings into printed lines and a pass or fail.
 */
#include "tests/survey/survey_run.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/main/built_sections.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/navigation_bar.h"
#include "app/shell/ui/settings/settings_tile.h"
#include "app/shell/ui/settings_pickers.h"
#include "app/shell/ui/setup_screen.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/theme.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/settings_operations.h"
#include "engine/app_api.h"
#include "tests/data/temp_folder.h"
#include "tests/shell/ui/documents/document_test_support.h"
#include "tests/shell/ui/gallery_kit.h"
#include "tests/shell/ui/program_kit.h"
#include "tests/survey/known_breaches.h"
#include "tests/survey/survey_screens.h"

namespace tessaro::survey {

namespace {

namespace fs = std::filesystem;

// The tour steps through section indexes 0 to 8. A visible navigation bar is taken for the rail
// only when it holds at least this many buttons; with no such bar the sections are chosen through
// the shell.
constexpr int kSections = 9;

std::vector<test::Look> looksFor(const SurveyOptions& options) {
    const QSize wide(1400, 900);
    const QSize narrow(420, 800);
    if (!options.full) {
        // Each language and each theme once, each at both sizes across the four.
        return {{"en", false, wide}, {"en", true, narrow}, {"ar", false, narrow}, {"ar", true, wide}};
    }
    std::vector<test::Look> all;
    for (const char* language : {"en", "ar"}) {
        for (bool dark : {false, true}) {
            for (QSize size : {wide, narrow}) all.push_back({language, dark, size});
        }
    }
    return all;
}

// Each character that is not a letter or digit becomes one hyphen: "student profile, mixed
// scripts" gives "student-profile--mixed-scripts". Two names may end up alike; the number in front
// keeps their pictures apart.
QString fileSafe(QString text) {
    for (QChar& c : text) {
        if (!c.isLetterOrNumber()) c = QLatin1Char('-');
    }
    return text;
}

class Surveyor {
  public:
    Surveyor(QApplication& application, const SurveyOptions& options)
        : application_(application), options_(options) {}

    std::vector<Finding> run() {
        // The given school is copied in first and the stress records are written into the same
        // folder next, both before `AppState` is built on it.
        if (!options_.school.isEmpty()) {
            fs::copy(fs::path(options_.school.toStdString()) / "tessaro", data_.path() / "tessaro",
                     fs::copy_options::recursive);
        }
        writeStressRecords(data_.path());
        auto state = std::make_unique<AppState>(data_.path(), [] { return kSurveyNow; });
        // Taken before the pointer is moved into the root, because `state` is null afterwards
        // while the tour still needs the object.
        AppState& app = *state;
        root_ = test::loadedRoot(std::move(state), context_);
        SurveyedSchool school{app, context_.messenger(), addStressActivity(app)};
        school_ = &school;
        root_->show();
        root_->activateWindow();
        if (!options_.shots.isEmpty()) QDir().mkpath(options_.shots);

        for (const test::Look& look : looksFor(options_)) {
            saveLanguage(app, look.language);
            applyTheme(application_, look.dark ? darkTheme() : lightTheme());
            root_->resize(look.size);
            test::settle(16);
            look_ = look.tag().mid(1);
            surveySections();
            for (const Opening& opening : surveyOpenings()) {
                if (!wanted(opening.name)) continue;
                root_->homeShell()->selectSection(static_cast<int>(opening.section));
                test::settle();
                open(opening);
            }
            surveySettingsTiles();
            if (wanted(QStringLiteral("SetupScreen"))) surveySetup(look.size);
        }
        // `school` is a local of this function, so the pointer to it is cleared. The root goes
        // next, while the data folder still exists.
        school_ = nullptr;
        root_.reset();
        return std::move(findings_);
    }

  private:
    // Names are compared whole. The filter limits what is checked and opened, not which sections
    // are visited, and a section's tabs follow the section's own name.
    bool wanted(const QString& screen) const {
        return options_.only.isEmpty() || options_.only.contains(screen);
    }

    void record(const QString& screen, QWidget* checked, const std::vector<Breach>& breaches) {
        for (const Breach& b : breaches) {
            Finding finding{screen, look_, b, knownIssueOf(screen, b)};
            if (!options_.shots.isEmpty()) {
                // A widget scrolled out of its view is brought into it for its picture.
                if (QWidget* source = b.source.data();
                    source != nullptr && b.rule != QLatin1String("overlap")) {
                    // Goes up from the widget to `checked`, asking each scroll area on the way to
                    // show it, so nested areas are scrolled from the inside out.
                    for (QWidget* up = source->parentWidget(); up != nullptr && up != checked;
                         up = up->parentWidget()) {
                        if (auto* scroll = qobject_cast<QScrollArea*>(up))
                            scroll->ensureWidgetVisible(source, 8, 8);
                    }
                    test::settle(2);
                    // Scrolling may have moved the widget, so its place is measured again. An
                    // overlap keeps the rectangle it was reported with.
                    finding.breach.at = QRect(source->mapTo(checked, QPoint(0, 0)), source->size());
                }
                // The number is the place this finding will take in the list, padded to four
                // digits, so the first is 0001. Findings without a picture use up numbers too,
                // which leaves gaps.
                const QString path = QStringLiteral("%1/%2-%3-%4.png")
                                         .arg(options_.shots)
                                         .arg(findings_.size() + 1, 4, 10, QLatin1Char('0'))
                                         .arg(fileSafe(screen), look_);
                if (savePicture(pictureTop_ != nullptr ? *pictureTop_ : *root_, checked, finding.breach.at,
                                path))
                    finding.breach.detail += QStringLiteral(" [%1]").arg(path);
            }
            findings_.push_back(finding);
        }
    }

    void surveySections() {
        HomeShell* shell = root_->homeShell();
        NavigationBar* rail = nullptr;
        for (NavigationBar* bar : root_->findChildren<NavigationBar*>()) {
            if (bar->isVisible() && bar->count() >= kSections) rail = bar;
        }
        // A user who came in by the keyboard leaves the focus on the rail, then chooses with the mouse.
        if (rail != nullptr) rail->button(0)->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < kSections; ++i) {
            if (rail != nullptr) {
                rail->button(i)->click();
            } else {
                shell->selectSection(i);
            }
            test::settle();
            QWidget* section = shell->currentSection();
            if (section == nullptr) continue;
            // Named by the screen's class: the same in every language and whatever the order of the rail.
            const QString name =
                QString::fromLatin1(section->metaObject()->className()).section(QStringLiteral("::"), -1);
            if (!wanted(name)) continue;
            record(name, root_.get(), checkWidgets(root_.get()));
            for (QTabWidget* tabs : section->findChildren<QTabWidget*>()) {
                // Tab 0 was covered by the check above, so this starts at 1, and names count from
                // one: index 1 is recorded as "tab 2".
                for (int t = 1; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    test::settle();
                    record(QStringLiteral("%1, tab %2").arg(name).arg(t + 1), root_.get(),
                           checkWidgets(root_.get()));
                }
                tabs->setCurrentIndex(0);
            }
        }
    }

    // The first-run setup, as a new school meets it, in a window of the look's size.
    void surveySetup(QSize size) {
        test::ShotWindow window(size);
        window.showScreen<SetupScreen>(
            [this](QWidget* parent) { return new SetupScreen(school_->app, parent); });
        test::settle();
        // `record` draws this window instead of the root. The pointer is cleared before `window`
        // goes out of scope.
        pictureTop_ = &window;
        record(QStringLiteral("SetupScreen"), &window, checkWidgets(&window));
        pictureTop_ = nullptr;
    }

    // Every tile of Settings that opens a dialog: not the two that open the platform's file dialog, nor the
    // one that adds the examples at once.
    void surveySettingsTiles() {
        root_->homeShell()->selectSection(static_cast<int>(Section::settings));
        test::settle();
        QWidget* section = root_->homeShell()->currentSection();
        if (section == nullptr) return;
        const QStringList noDialog{qs(l10n::tr("Back up")), qs(l10n::tr("Restore")),
                                   qs(l10n::tr("Add examples"))};
        const QList<SettingsTile*> tiles = section->findChildren<SettingsTile*>();
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            QPointer<SettingsTile> tile = tiles[i];
            if (!tile->hasAction() || noDialog.contains(tile->title())) continue;
            // Numbered by position among all tiles, skipped ones included, so the name does not
            // depend on the translated title.
            const QString name = QStringLiteral("settings tile %1").arg(i + 1);
            if (!wanted(name)) continue;
            open({name, QString(),
                  [tile](QWidget*, SurveyedSchool&) {
                      // The tile is held weakly: if it is gone by now nothing is clicked, and
                      // `open` records that nothing opened.
                      if (tile != nullptr) tile->click();
                  },
                  true, Section::settings});
        }
    }

    // Opens one entry point, checks what it shows once it is up, and closes it without a question.
    void open(const Opening& opening) {
        QWidget* context = root_->homeShell()->currentSection();
        if (!opening.modal) {
            opening.open(context, *school_);
            test::settle();
            if (SnackBar* snack = SnackBar::current()) {
                record(opening.name, snack, checkWidgets(snack));
                snack->hide();
            }
            return;
        }
        bool checked = false;
        QTimer timer;
        timer.setInterval(10);
        // A modal opening does not return until its dialog closes, so the checking has to happen
        // from inside its event loop. The timer looks there every 10 ms for a visible modal
        // dialog.
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (modal == nullptr || !modal->isVisible()) return;
            // Stopped while the dialog is checked, so that events handled meanwhile cannot start a
            // second check inside the first.
            timer.stop();
            if (!checked) {
                checked = true;
                test::settle();
                record(opening.name, modal, checkModal(modal));
            }
            // Past any "Discard changes?" the form's own closing asks.
            modal->QDialog::done(QDialog::Rejected);
            // Closing one dialog may bring up another, which would keep the opening from
            // returning. Later ones are closed without being checked.
            timer.start();
        });
        timer.start();
        opening.open(context, *school_);
        timer.stop();
        test::settle();
        // This finding has no known issue, so an opening that shows no dialog makes `report`
        // return false.
        if (!checked)
            findings_.push_back(
                {opening.name,
                 look_,
                 Breach{
                     QStringLiteral("not opened"), opening.entry, QStringLiteral("nothing opened"), {}, {}},
                 {}});
    }

    QApplication& application_;
    const SurveyOptions& options_;
    test::TempFolder data_;
    test::StandaloneContext<test::RecordingMessenger> context_;
    std::unique_ptr<AppRoot> root_;
    SurveyedSchool* school_ = nullptr;
    QWidget* pictureTop_ = nullptr;  // the window a picture shows, when not the program's
    QString look_;
    std::vector<Finding> findings_;
};

}  // namespace

std::vector<Finding> runSurvey(QApplication& application, const SurveyOptions& options) {
    return Surveyor(application, options).run();
}

bool savePicture(QWidget& top, QWidget* checked, const QRect& at, const QString& path) {
    QImage shot = test::grabWithModal(top);
    QPainter painter(&shot);
    painter.setPen(QPen(QColor(230, 0, 60), 3));
    painter.setBrush(Qt::NoBrush);
    // `at` is relative to `checked`, which may be a window of its own, so the offset is taken
    // through global coordinates. With a dialog at (300, 200) and `top` at (100, 50) the origin is
    // (200, 150); a breach at (10, 20) lands at (210, 170), and the outline starts 2 px outside
    // it, at (208, 168).
    const QPoint origin = checked->mapToGlobal(QPoint(0, 0)) - top.mapToGlobal(QPoint(0, 0));
    painter.drawRect(at.translated(origin).adjusted(-2, -2, 2, 2));
    painter.end();
    return shot.save(path);
}

namespace {

// Screen and rule must be equal, but the widget only has to contain the listed text, so one entry
// can cover several widgets.
bool matches(const KnownBreach& known, const QString& screen, const Breach& breach) {
    return screen == QLatin1String(known.screen) && breach.rule == QLatin1String(known.rule) &&
           breach.widget.contains(QString::fromUtf8(known.widget));
}

}  // namespace

// The first entry that matches decides which issue is named.
QString knownIssueOf(const QString& screen, const Breach& breach, const std::vector<KnownBreach>& known) {
    for (const KnownBreach& entry : known) {
        if (matches(entry, screen, breach)) return QString::fromUtf8(entry.mendedBy);
    }
    return {};
}

bool report(const std::vector<Finding>& findings, const SurveyOptions& options) {
    int unknown = 0;
    for (const Finding& f : findings) {
        if (f.knownAs.isEmpty()) ++unknown;
        std::printf("%s %s | %s | %s | %s | %s\n", f.knownAs.isEmpty() ? "BREACH" : "known ",
                    qPrintable(f.screen), qPrintable(f.look), qPrintable(f.breach.rule),
                    qPrintable(f.breach.widget),
                    qPrintable(f.knownAs.isEmpty() ? f.breach.detail
                                                   : f.breach.detail + QStringLiteral(" (mended by ") +
                                                         f.knownAs + QLatin1Char(')')));
    }
    for (const KnownBreach& known : knownBreaches()) {
        bool seen = false;
        for (const Finding& f : findings) {
            seen |= matches(known, f.screen, f.breach);
        }
        // A screen left out by the filter had no chance to show its breach, so its entry is not
        // called mended. The line printed for a mended entry does not change the result.
        const bool surveyed = options.only.isEmpty() || options.only.contains(QLatin1String(known.screen));
        if (!seen && surveyed)
            std::printf("now passes, remove it: %s | %s | %s (%s)\n", known.screen, known.rule, known.widget,
                        known.mendedBy);
    }
    std::printf("%zu breaches, %d of them not known\n", findings.size(), unknown);
    std::fflush(stdout);
    return unknown == 0;
}

}  // namespace tessaro::survey
