// Renders the shared widgets to PNG files for looking at them: light and dark, left to right and right to
// left, wide and narrow. Usage: ui_gallery <folder>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/shell/ui/app_header.h"
#include "app/shell/ui/bar_chart.h"
#include "app/shell/ui/buttons.h"
#include "app/shell/ui/chip.h"
#include "app/shell/ui/confirm_dialog.h"
#include "app/shell/ui/control_indicators.h"
#include "app/shell/ui/date_picker_dialog.h"
#include "app/shell/ui/flow_layout.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/info_banner.h"
#include "app/shell/ui/loading_page.h"
#include "app/shell/ui/money_field.h"
#include "app/shell/ui/section_card.h"
#include "app/shell/ui/segmented_control.h"
#include "app/shell/ui/snack_bar.h"
#include "app/shell/ui/stat_card.h"
#include "app/shell/ui/stat_tile_grid.h"
#include "app/shell/ui/status_pill.h"
#include "app/shell/ui/theme_controller.h"
#include "tests/shell/ui/fake_color_scheme.h"
#include "tests/shell/ui/gallery_kit.h"

using namespace tessaro;
using test::settle;

namespace {

// Lays the widgets side by side and wraps them when the width runs out, 8 pixels apart. The box
// has no parent yet, so the caller has to put it into a layout.
QWidget* row(std::initializer_list<QWidget*> widgets) {
    auto* box = new QWidget;
    auto* flow = new FlowLayout(box, 8, 8);
    for (QWidget* w : widgets) flow->addWidget(w);
    return box;
}

// Builds a new body on each call, because a widget can sit in one place only and both the page's
// "Item" card and the form dialog need one.
QWidget* formBody() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const Currency rupee{.code = "INR", .symbol = "₹"};
    auto* price = new MoneyField(rupee, QStringLiteral("Price"));
    price->setText(QStringLiteral("1,250.00"));
    column->addWidget(price);
    // The rupee field has its symbol in front and a price filled in; this one has the symbol after
    // the amount and stays empty, so one picture shows both kinds.
    const Currency krona{.code = "SEK", .symbol = "kr", .decimals = 2, .symbolAfter = true};
    column->addWidget(new MoneyField(krona, QStringLiteral("Cost")));
    column->addWidget(row({new Chip(QStringLiteral("Books"), true), new Chip(QStringLiteral("Uniforms")),
                           new Chip(QStringLiteral("Fees")), new Chip(QStringLiteral("Stationery"))}));
    return body;
}

// The choice controls, each of which takes the keyboard's focus in turn in the focus picture.
QWidget* controlsCard() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new SegmentedControl(
        {QStringLiteral("All"), QStringLiteral("Fee items"), QStringLiteral("Shop items")}, 1));
    column->addWidget(new SegmentedControl({QStringLiteral("Take out"), QStringLiteral("Put in")}, 0));
    column->addWidget(
        row({new Chip(QStringLiteral("Books"), true), new Chip(QStringLiteral("Uniforms")),
             makeFilledButton(QStringLiteral("Save")), makeOutlinedButton(QStringLiteral("Export"))}));
    auto* box = new QCheckBox(QStringLiteral("Add examples"));
    box->setChecked(true);
    column->addWidget(box);
    auto* toggle = makeSwitch(new QCheckBox(QStringLiteral("Track stock")));
    toggle->setChecked(true);
    column->addWidget(toggle);
    // Left unchecked next to the checked switch above, so that both states are in the picture.
    column->addWidget(makeSwitch(new QCheckBox(QStringLiteral("Left school"))));
    return body;
}

// The controls card once for each control holding the keyboard's focus, stacked into one picture.
QImage focusPicture(QWidget& window, QWidget* card) {
    // Qt sets this on a window when the focus is moved by a key, and styles may draw the focus
    // frame only then. The focus is moved from code here, so it is set by hand.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    std::vector<QImage> shots;
    for (QWidget* w : card->findChildren<QWidget*>()) {
        // Leaves out labels, containers and hidden widgets. They cannot take the focus by Tab and
        // would only add pictures in which nothing changed.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible()) continue;
        w->setFocus(Qt::TabFocusReason);
        settle();
        // Takes the whole card, not just `w`, so each picture shows where the focus stands among
        // the other controls.
        shots.push_back(card->grab().toImage());
    }
    int height = 0;
    for (const QImage& shot : shots) height += shot.height();
    // The height is the sum of the pictures: three of 200 give 600, drawn at 0, 200 and 400. With
    // no pictures the sum is 0, and an image of no height is a null image that cannot be painted
    // on, hence at least 1.
    QImage all(card->width(), std::max(1, height), QImage::Format_ARGB32);
    // A new QImage holds whatever was in its memory, so it is cleared before anything is drawn.
    all.fill(Qt::transparent);
    QPainter painter(&all);
    int y = 0;
    for (const QImage& shot : shots) {
        painter.drawImage(0, y, shot);
        y += shot.height();
    }
    return all;
}

// The header stays at the top and everything under it sits in a scroll area. The page has no
// parent; main hands it to the window's layout, which makes it the window's child.
QWidget* buildPage() {
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new AppHeader(QStringLiteral("Tessaro"), Icon::School));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    column->addWidget(
        new InfoBanner(QStringLiteral("Your saved data could not be read. Restore a backup in Settings.")));

    auto* cards = new QWidget;
    auto* cardFlow = new FlowLayout(cards, 8, 8);
    cardFlow->addWidget(new StatCard(QStringLiteral("Collected today"), QStringLiteral("$1,234.56"),
                                     QStringLiteral("12 payments from 9 students, 3 of them by card"),
                                     ToneRole::Success, Icon::Payments));
    cardFlow->addWidget(new StatCard(QStringLiteral("Owing"), QStringLiteral("$560.00"),
                                     QStringLiteral("4 students"), ToneRole::Danger, Icon::Wallet));
    column->addWidget(cards);

    // The tiles mix those with and without a note and with and without a tone, and one has a title
    // long enough to need more room than the others.
    column->addWidget(new StatTileGrid(
        {{QStringLiteral("Sales"), QStringLiteral("$12,345.67"), QStringLiteral("48 bills"), {}},
         {QStringLiteral("Refunds"), QStringLiteral("-$45.00"), {}, ToneRole::Danger},
         {QStringLiteral("Average bill"), QStringLiteral("$257.20"), {}, {}},
         {QStringLiteral("Items sold"), QStringLiteral("311"), {}, {}},
         {QStringLiteral("Cash"), QStringLiteral("$9,000.00"), {}, ToneRole::Success},
         {QStringLiteral("Low stock items needing attention"), QStringLiteral("7"),
          QStringLiteral("Reorder soon"), ToneRole::Warning}}));

    // Built here but added below the "Item" card. The last pill has Arabic text, so the
    // left-to-right pictures show a right-to-left word too.
    auto* buttons =
        row({makeFilledButton(QStringLiteral("Save")), makeOutlinedButton(QStringLiteral("Export")),
             makeTextButton(QStringLiteral("Cancel")), makeDangerButton(QStringLiteral("Delete")),
             new StatusPill(QStringLiteral("Paid"), ToneRole::Success),
             new StatusPill(QStringLiteral("Late"), ToneRole::Warning),
             new StatusPill(QStringLiteral("Owing"), ToneRole::Danger),
             new StatusPill(QStringLiteral("متأخر"), ToneRole::Info)});
    column->addWidget(new SectionCard(QStringLiteral("Item"), formBody()));
    column->addWidget(buttons);

    std::array<std::int64_t, 24> hours{};
    hours[6] = 2500;
    hours[9] = 12000;
    hours[10] = 30000;
    hours[13] = 18000;
    // The one value below zero, so the chart has to deal with it beside the positive ones. The
    // hours not set here stay at zero.
    hours[15] = -2000;
    column->addWidget(
        new SectionCard(QStringLiteral("Sales by hour"), BarChart::hourly(hours, kDefaultCurrency)));
    std::map<std::string, std::int64_t> days;
    for (int d = 1; d <= 30; d += 2)
        days["2024-04-" + std::string(d < 10 ? "0" : "") + std::to_string(d)] = d * 1000;
    column->addWidget(new SectionCard(
        QStringLiteral("Sales by day"),
        BarChart::daily(LocalTime::date(2024, 4, 1), LocalTime::date(2024, 5, 1), days, kDefaultCurrency)));
    // Takes up any height left over, so the cards keep their own heights at the top.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setProperty("flat", true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the content follow the width of the view. Without it the content would keep its own
    // width, and the rows would not wrap to fit the narrow window.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    return page;
}

}  // namespace

// Goes through two themes, two directions and two widths, eight passes. Each writes five pictures,
// and the four wide passes write three more, 52 in all. Every name ends in its tag, so no picture
// overwrites another of the same run.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = test::outputFolder(argc, argv, "gallery");
    test::FakeColorScheme scheme;
    // The loop changes only the scheme, and this controller ties the scheme to the application, so
    // it has to live for the whole run. Being declared last, it is also destroyed before the two
    // objects it was given.
    ThemeController controller(app, scheme);

    for (bool dark : {false, true}) {
        scheme.set(dark);
        for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            // Set before the pass builds its widgets, so they all take the direction from the
            // application.
            QApplication::setLayoutDirection(direction);
            for (int width : {1100, 420}) {
                // Gives for example "dark-rtl-narrow" for the dark theme, right to left, at 420
                // wide.
                const QString tag =
                    QStringLiteral("%1-%2-%3")
                        .arg(dark ? "dark" : "light", direction == Qt::RightToLeft ? "rtl" : "ltr",
                             width > 700 ? "wide" : "narrow");
                QWidget window;
                // Tall, so that much more of the page shows without scrolling; the height goes
                // down to 760 for the pictures with something on top.
                window.resize(width, 1500);
                auto* layout = new QVBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(buildPage());
                window.show();
                settle();
                test::savePng(window.grab().toImage(), folder, QStringLiteral("views-") + tag);

                {
                    // The block ends this second window before the pictures that follow.
                    QWidget controls;
                    controls.setAutoFillBackground(true);
                    controls.resize(width, 400);
                    auto* controlsLayout = new QVBoxLayout(&controls);
                    auto* card = new SectionCard(QStringLiteral("Choices"), controlsCard());
                    controlsLayout->addWidget(card);
                    // Keeps the card at its own height; otherwise it would be stretched to fill
                    // the 400 pixels, and so would each picture in the stack.
                    controlsLayout->addStretch(1);
                    controls.show();
                    settle();
                    test::savePng(focusPicture(controls, card), folder, QStringLiteral("focus-") + tag);
                }

                window.resize(width, 760);
                // Lets the page take its new height before the snack bar is placed on it.
                settle();
                showSnack(&window, QStringLiteral("Saved"));
                settle();
                test::savePng(window.grab().toImage(), folder, QStringLiteral("snack-") + tag);
                showSnack(&window, QStringLiteral("Something went wrong: disk full"), true);
                settle();
                test::savePng(window.grab().toImage(), folder, QStringLiteral("snack-error-") + tag);
                // Clears the message away so that it does not show in the form, question and date
                // pictures, which use the same window.
                delete SnackBar::current();

                FormOptions options;
                // The buttons are connected to nothing, since they are only looked at; the form is
                // closed from code below.
                options.actions = [](FormDialog&) {
                    return QList<QAbstractButton*>{makeTextButton(QStringLiteral("Cancel")),
                                                   makeFilledButton(QStringLiteral("Save"))};
                };
                // A local object with a parent: it is declared after the window and so destroyed
                // first. The other way round the window would try to delete it as its child. The
                // same goes for the question and the date picker below.
                FormDialog form(
                    &window, QStringLiteral("New item"), [](FormDialog&) { return formBody(); }, options);
                // show() returns at once, so the picture can be taken here without a handler as
                // the tests need.
                form.show();
                settle();
                test::savePng(test::grabWithLayer(window, &form), folder, QStringLiteral("form-") + tag);
                // Closed before the next layer opens, so the question is not drawn on top of the
                // form.
                form.close();

                // Only the 1100 wide passes get here, so these three pictures exist in the wide
                // form alone.
                if (width > 700) {
                    ConfirmDialog question(&window, QStringLiteral("Delete item?"),
                                           QStringLiteral("Pens (blue) will be removed with its stock."),
                                           QStringLiteral("Delete"), true);
                    question.show();
                    settle();
                    test::savePng(test::grabWithLayer(window, &question), folder,
                                  QStringLiteral("confirm-") + tag);
                    question.close();

                    // The dates are fixed, so every run shows the same month and not the current
                    // one.
                    DatePickerDialog picker(&window, QDate(2024, 3, 1), QDate(2024, 3, 14),
                                            QDate(2024, 3, 31), QStringLiteral("Day of the payment"));
                    picker.show();
                    settle();
                    test::savePng(test::grabWithLayer(window, &picker), folder,
                                  QStringLiteral("date-") + tag);
                    picker.close();

                    // Has no parent and is a window of its own, so it is given its size directly
                    // and grabbed without the page behind it.
                    LoadingPage loading;
                    loading.resize(width, 400);
                    loading.show();
                    settle();
                    test::savePng(loading.grab().toImage(), folder, QStringLiteral("loading-") + tag);
                }
            }
        }
    }
    return 0;
}
