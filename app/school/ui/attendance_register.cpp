/*
 * Builds the monthly attendance table of a class and opens it in a dialog. showAttendanceRegister
 * has the year's attendance loaded first, then buildRegisterGrid reads the month from the data and
 * lays it out as fixed-width labels. The table is a picture of the data at that moment: it
 * subscribes to no changes and edits nothing.
 */
#include "app/school/ui/attendance_register.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/data/text.h"
#include "app/school/attendance.h"
#include "app/school/ui/mark_colors.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/action_runner.h"
#include "app/shell/ui/form_dialog.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/attendance_operations.h"

namespace tessaro {

namespace {

// Each label has a fixed width, so that headings and marks line up in their columns. Plain text
// keeps a name containing markup characters from being read as rich text.
QLabel* cell(const QString& text, int width, int weight, Qt::Alignment align = Qt::AlignCenter) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(width);
    // A leading cell stands at the start of the layout whichever way its own text reads, so that a Latin name
    // lines up under a right-to-left heading.
    if (align == Qt::AlignLeading)
        align = Qt::AlignAbsolute | (label->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    label->setAlignment(align | Qt::AlignVCenter);
    QFont font = label->font();
    font.setWeight(static_cast<QFont::Weight>(weight));
    label->setFont(font);
    return label;
}

}  // namespace

QWidget* buildRegisterGrid(const AppState& app, const std::string& classId, const LocalTime& date) {
    const DataSet& data = app.data();
    const Register reg = attendanceRegister(data, classId, date, data.studentsOfClass(classId));
    // The widget is returned without a parent, so the caller has to take it over. The parts inside
    // it get their parents from the layouts and the scroll area.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("registerGrid"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The grid keeps the size it asks for and scrolls when the dialog is narrower, instead of
    // being squeezed.
    scroll->setWidgetResizable(false);
    // The register sits on the dialog's card, not on a box of the window's colour.
    scroll->viewport()->setAutoFillBackground(false);
    auto* gridBox = new QWidget;
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    grid->addWidget(cell(qs(l10n::tr("Student")), 180, 700, Qt::AlignLeading), 0, 0);
    // Column 0 holds the names, so day d stands in column d and the percentage in dayCount + 1.
    for (int d = 1; d <= reg.dayCount; ++d) grid->addWidget(cell(QString::number(d), 26, 700), 0, d);
    grid->addWidget(cell(QStringLiteral("%"), 52, 700), 0, reg.dayCount + 1);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(8);
    grid->addWidget(divider, 1, 0, 1, reg.dayCount + 2);

    const AppColors colors = appColorsOf(body);
    // Row 0 is the heading and row 1 the divider.
    int row = 2;
    for (const RegisterRow& r : reg.rows) {
        QLabel* name = cell(qs(isolateLtr(r.student->roll) + ". " + isolateUserText(r.student->name)), 180,
                            400, Qt::AlignLeading);
        // A label cuts long text off without a sign, so the name is shortened with an ellipsis to
        // 176, just inside the 180 of its cell. This comes after cell has set the font that is
        // measured here.
        name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, 176));
        grid->addWidget(name, row, 0);
        for (int d = 0; d < reg.dayCount; ++d) {
            // The days count from 0 here but from 1 in the grid: index 0 is the 1st of the month
            // and goes to column 1.
            const auto& mark = r.days[static_cast<std::size_t>(d)];
            QLabel* c = cell(mark ? qs(l10n::tr(markRegisterCode(*mark))) : QStringLiteral("\u00B7"), 26,
                             mark ? 800 : 400);
            QPalette palette = c->palette();
            palette.setColor(QPalette::WindowText,
                             mark ? markColor(*mark, colors) : palette.color(QPalette::PlaceholderText));
            c->setPalette(palette);
            if (mark) {
                QFont font = c->font();
                font.setPixelSize(12);
                c->setFont(font);
            }
            grid->addWidget(c, row, d + 1);
        }
        grid->addWidget(cell(qs(percentText(r.percent)), 52, 700), row, reg.dayCount + 1);
        ++row;
    }
    scroll->setWidget(gridBox);
    gridBox->setAutoFillBackground(false);  // setWidget turned it on
    // As tall as the rows and the scroll bar ask, up to 480; never taller, so the legend follows the rows.
    const int wanted = gridBox->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 4;
    // If 300 is wanted, both limits are 300 and the height is fixed. If 900 is wanted, the area
    // may shrink to 480 and scroll.
    scroll->setMinimumHeight(std::min(wanted, 480));
    scroll->setMaximumHeight(wanted);
    column->addWidget(scroll);
    column->addSpacing(10);
    std::vector<std::string> legend;
    for (Mark m : kMarks) legend.push_back(l10n::tr(markRegisterCode(m)) + " = " + l10n::tr(markLabel(m)));
    QLabel* legendLabel = cell(qs(joinTexts(legend, "   ")), 0, 400, Qt::AlignLeading);
    // cell fixed the width at 0; both limits are opened again so that the legend can take the
    // width of the column.
    legendLabel->setMinimumWidth(0);
    legendLabel->setMaximumWidth(QWIDGETSIZE_MAX);
    legendLabel->setObjectName(QStringLiteral("registerLegend"));
    column->addWidget(legendLabel);
    column->addStretch(1);
    return body;
}

void showAttendanceRegister(QWidget* context, AppState& app, const std::string& classId,
                            const LocalTime& date) {
    const ClassGroup* group = app.data().classes.find(classId);
    if (group == nullptr) return;
    // The title is composed before the load, so the group pointer is not used after it, when the
    // class might have changed.
    const std::string title =
        isolateUserText(classLabel(*group)) + std::string(kMiddleDot) + monthLabel(monthKey(date));
    // The load may outlast the screen. The guard becomes null when the widget is destroyed, and it
    // is tested before the widget is used again.
    const QPointer<QWidget> guard(context);
    if (!runAction(context, [&] { ensureAttendanceYear(app, date.year); })) return;
    if (guard.isNull() || !guard->isVisible()) return;
    FormOptions options;
    // A 31-day month needs 180 + 31 * 26 + 52 = 1038, which leaves 62 for what surrounds the grid.
    options.maxWidth = 1100;
    showFormDialog(
        context, [&](FormDialog&) { return buildRegisterGrid(app, classId, date); }, qs(title), options);
}

}  // namespace tessaro
