/*
 * Lays out a printed report card from figures already worked out, and wraps it as a printable
 * document. reportCardPrintable computes the card once and stores a build function. Each call of
 * that function constructs a fresh ReportCardDocument, which stacks the header, name row, marks
 * table, result tiles, remarks and signatures from top to bottom. The helpers above the class
 * return parentless widgets that the layouts then adopt. Since the widgets take the card's values
 * as they are built, a change to the marks needs a new card and a new document.
 */
#include "app/school/ui/report_card_document.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/data/text.h"
#include "app/shell/file_names.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"
#include "app/shell/ui/documents/document_header.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/ui_text.h"

namespace tessaro {

namespace {

// Fill of the heading row and of the total row.
const QColor kHeadFill{0xF3, 0xF4, 0xF6};   // #F3F4F6
// Text colour of a subject's mark that is below the pass mark.
const QColor kBelowPass{0xB9, 0x1C, 0x1C};  // #B91C1C

constexpr int kTableText = 12;

// One cell of the marks table: padding 4 across and 5 down, on an optional fill.
QWidget* tableCell(const QString& text, bool start, int weight, const QColor& color = document_colors::kText,
                   const QColor& fill = document_colors::kPaper) {
    auto* cell = new QWidget;
    // A plain QWidget does not paint its background by itself. Without this the line colour of the
    // table behind would show through the whole cell, not just in the gaps.
    cell->setAutoFillBackground(true);
    QPalette palette = documentPalette();
    palette.setColor(QPalette::Window, fill);
    cell->setPalette(palette);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(4, 5, 4, 5);
    DocumentLabel* label = documentLabel(text, kTableText, weight, color, start);
    label->setLogicalAlignment((start ? Qt::AlignLeading : Qt::AlignHCenter) | Qt::AlignVCenter);
    layout->addWidget(label);
    return cell;
}

// The marks table: cells one unit apart on the grid-line colour, so that the gaps are the lines.
QWidget* marksTable(const ReportCard& card) {
    auto* table = new QWidget;
    table->setAutoFillBackground(true);
    QPalette palette = documentPalette();
    palette.setColor(QPalette::Window, document_colors::kTableLine);
    table->setPalette(palette);
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(1, 1, 1, 1);
    grid->setSpacing(1);
    // Column 0 is the subject and takes the stretch, so its 0 is never read. In a table 600 wide
    // the other columns need 280, the outer margins 2 and the four gaps 4, which leaves 314 for
    // the subject, provided no cell needs more than its minimum.
    const int widths[] = {0, 70, 80, 70, 60};
    for (int c = 1; c < 5; ++c) grid->setColumnMinimumWidth(c, widths[c]);
    grid->setColumnStretch(0, 1);

    // Adds one row of five cells. The first column's text comes in as a parameter because it is a
    // heading, a subject or the total's label. The row's own subject is not read here.
    auto addRow = [&](int row, const ReportCardRow& r, bool head, const QString& first) {
        const QColor fill = head ? kHeadFill : document_colors::kPaper;
        const int weight = head ? 800 : 400;
        grid->addWidget(tableCell(first, true, weight, document_colors::kText, fill), row, 0);
        grid->addWidget(tableCell(qs(isolateLtr(r.max)), false, weight, document_colors::kText, fill), row,
                        1);
        // A total below the pass mark stays in the text colour, because the total is added with
        // head set. In a subject row the mark turns bold and red, while the percentage beside it
        // keeps its normal look.
        const bool red = !head && r.belowPassMark;
        grid->addWidget(tableCell(qs(isolateLtr(r.mark)), false, red ? 800 : weight,
                                  red ? kBelowPass : document_colors::kText, fill),
                        row, 2);
        grid->addWidget(tableCell(qs(isolateLtr(r.percent)), false, weight, document_colors::kText, fill),
                        row, 3);
        grid->addWidget(tableCell(qs(isolateLtr(r.grade)), false, 800, document_colors::kText, fill), row, 4);
    };
    // The headings travel through the same row type as the marks, filled by position. Reordering
    // the fields of ReportCardRow would therefore put headings over the wrong columns.
    ReportCardRow head{"", l10n::tr("Max"), l10n::tr("Marks"), false, "%", l10n::tr("Grade")};
    addRow(0, head, true, qs(l10n::tr("Subject")));
    // Row 0 holds the headings. After the loop the counter stands at the next free row: three
    // subjects fill rows 1 to 3 and the total goes to row 4, and with no subjects it goes to row
    // 1.
    int row = 1;
    for (const ReportCardRow& r : card.rows) addRow(row++, r, false, qs(isolateUserText(r.subject)));
    addRow(row, card.total, true, qs(l10n::tr("Total")));
    return table;
}

// A small label with its value in larger, bold text under it.
QWidget* tile(const QString& label, const QString& value) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(documentSecondaryLabel(label, 11));
    column->addWidget(documentLabel(value, 15, 800));
    return box;
}

// A signature column: a line 150 wide and its label under it, centred.
QWidget* signature(const QString& label) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    // The line is an empty widget one unit high, made visible by its filled background.
    auto* line = new QWidget;
    line->setFixedSize(150, 1);
    line->setAutoFillBackground(true);
    QPalette palette = documentPalette();
    palette.setColor(QPalette::Window, document_colors::kText);
    line->setPalette(palette);
    column->addWidget(line, 0, Qt::AlignHCenter);
    DocumentLabel* text = documentSecondaryLabel(label, 11);
    text->setLogicalAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(text);
    return box;
}

}  // namespace

// The card is read during construction and not kept. Layouts give the child widgets their parent,
// so they are deleted together with the document.
ReportCardDocument::ReportCardDocument(const Settings& settings, const ReportCard& card, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new DocumentHeader(settings, qs(l10n::tr("Report card")), qs(isolateUserText(card.examName))));

    auto* nameRow = new QHBoxLayout;
    // The stretch gives the name all the spare width and pushes the date, when the exam has one,
    // to the far end of the row.
    nameRow->addWidget(documentLabel(qs(isolateUserText(card.studentName)), 16, 800), 1);
    if (card.examDate) {
        nameRow->addWidget(
            documentLabel(qs(isolatedDate(*card.examDate)), 12, 400, document_colors::kText, false));
    }
    column->addLayout(nameRow);
    column->addWidget(documentSecondaryLabel(qs(card.subtitle)));
    if (!card.guardian.empty()) column->addWidget(documentSecondaryLabel(qs(isolateUserText(card.guardian))));
    column->addSpacing(14);
    column->addWidget(marksTable(card));
    column->addSpacing(16);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(8);
    const ExamResult& r = card.result;
    // Position 0 means the student has no position, and a dash is shown. Otherwise position 3
    // among 28 ranked students reads "3 of 28" in English.
    const QString position =
        r.position != 0
            ? qs(l10n::translate("{n} of {total}", {{"n", isolateLtr(std::to_string(r.position))},
                                                    {"total", isolateLtr(std::to_string(card.rankedCount))}}))
            : qs("\u2013");
    tiles->addWidget(tile(qs(l10n::tr("Percentage")), qs(isolateLtr(card.percentage))), 1);
    tiles->addWidget(tile(qs(l10n::tr("Grade")), qs(card.grade)), 1);
    tiles->addWidget(tile(qs(l10n::tr("Position")), position), 1);
    tiles->addWidget(tile(qs(l10n::tr("Result")), qs(l10n::tr(card.resultLabel))), 1);
    tiles->addWidget(tile(qs(l10n::tr("Attendance")), qs(isolateLtr(card.attendance))), 1);
    column->addLayout(tiles);

    // An incomplete result gets no such line, even when some of its subjects are already failed.
    if (r.complete && !r.hasPassed()) {
        column->addSpacing(8);
        column->addWidget(documentLabel(
            qs(l10n::translate("Needs to improve in: {list}", {{"list", joinTexts(r.failed, ", ")}})), 12));
    }
    column->addSpacing(18);
    column->addWidget(documentLabel(qs(l10n::tr("Teacher's remarks")), 12, 800));
    // The gaps above the two dividers leave room for remarks written by hand.
    column->addSpacing(26);
    column->addWidget(new DocumentDivider(1, 1, document_colors::kDivider));
    column->addSpacing(26);
    column->addWidget(new DocumentDivider(1, 1, document_colors::kDivider));
    column->addSpacing(8);
    // The grade bands are fixed in this text and just the pass mark is filled in, so a change to
    // the grading bands has to be made here as well.
    column->addWidget(documentSecondaryLabel(
        qs(l10n::trPercent(
            "Grades: A+ 90%+, A 80%+, B 70%+, C 60%+, D 50%+, E 40%+, F below 40%. Pass mark {n}%.",
            {{"n", card.passMark}})),
        10));
    column->addSpacing(30);
    auto* signatures = new QHBoxLayout;
    // Without a teacher's name the label stands alone, with no colon after it.
    const std::string teacher =
        card.teacher.empty() ? l10n::tr("Class teacher") : l10n::tr("Class teacher") + ": " + card.teacher;
    signatures->addWidget(signature(qs(isolateUserText(teacher))), 1);
    signatures->addWidget(signature(qs(l10n::tr("Principal"))), 1);
    signatures->addWidget(signature(qs(l10n::tr("Parent"))), 1);
    column->addLayout(signatures);
}

PrintableDocument reportCardPrintable(const DataSet& data, const Exam& exam, const Student& student,
                                      const LocalTime& now) {
    const ReportCard card = reportCard(data, exam, student, now);
    PrintableDocument document;
    // The card is captured by copy, so the figures stay as they were now, but the settings are
    // captured by reference: the data set must outlive the document and its build function. The
    // returned widget has no parent, so its owner is whoever calls build.
    document.build = [&settings = data.settings, card]() -> QWidget* {
        return new ReportCardDocument(settings, card);
    };
    document.fileBase = qs(safeFileName(card.fileBase));
    document.title = qs(l10n::tr("Report card"));
    document.pageFormat = a4PageFormat();
    document.width = 600;
    return document;
}

}  // namespace tessaro
