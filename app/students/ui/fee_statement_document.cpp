/*
 * Lays out a student's account as a four-column table with the present balance below it, and wraps
 * it as a printable document. feeStatementPrintable gives the preview a `build` function that
 * makes a new FeeStatementDocument at each call. The constructor stacks header, student, table and
 * balance, and buildTable fills the grid from statementRows in the order it delivers them. The
 * separating lines are painted by the table itself and depend on the grid's vertical spacing.
 */
#include "app/students/ui/fee_statement_document.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <cstdint>

#include "app/shell/file_names.h"
#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/money.h"
#include "app/shell/money_text.h"
#include "app/shell/record_labels.h"
#include "app/shell/ui/documents/document_footer.h"
#include "app/shell/ui/documents/document_header.h"
#include "app/shell/ui/documents/document_style.h"
#include "app/shell/ui/ui_text.h"
#include "app/state/app_state.h"
#include "app/students/statement.h"
#include "app/students/ui/document_row.h"

namespace tessaro {

namespace {

// The date column and the two money columns take 92 + 84 + 84 = 260, and three gaps of 8 bring
// that to 284 before the details get any width.
constexpr int kDateWidth = 92;
constexpr int kMoneyWidth = 84;
constexpr int kCellSize = 12;

// A payment is written with the minus sign U+2212, so it cannot be taken for a hyphenated text.
QString statementAmount(std::int64_t amount, const Currency& currency) {
    if (amount >= 0) return qs(isolatedMoney(amount, currency));
    // The sign is joined to the digits before the isolate is put around both, so right-to-left
    // text cannot move it to the other side: -250 becomes the minus and the text for 250 as one
    // run.
    return qs(isolateLtr("\u2212" + formatMoney(-amount, currency)));
}

// Logical alignment follows the reading direction, so `end` means the right edge in English and
// the left edge in Arabic.
DocumentLabel* cell(const QString& text, int weight, bool end, bool wrap) {
    DocumentLabel* label = documentLabel(text, kCellSize, weight, document_colors::kText, wrap);
    label->setContentsMargins(0, 4, 0, 4);
    if (end) label->setLogicalAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    return label;
}

// The statement's table, its rows ruled by lines drawn in the one-pixel gaps between them: a divider widget
// per line doubled the widgets of a long statement.
class RuledTable : public QWidget {
  public:
    RuledTable() {
        grid_ = new QGridLayout(this);
        grid_->setContentsMargins(0, 0, 0, 0);
        // paintEvent draws into exactly this one pixel; without the gap its lines would fall on
        // the row above.
        grid_->setVerticalSpacing(1);
    }
    QGridLayout* grid() const { return grid_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Starts at 1 because the heading row has no gap above it. If the heading covers pixels 0
        // to 23, row 1 begins at 25 and its line is painted at 24. An empty grid counts one row
        // and gets no line.
        for (int row = 1; row < grid_->rowCount(); ++row)
            painter.fillRect(QRect(0, grid_->cellRect(row, 0).top() - 1, width(), 1),
                             document_colors::kTableLine);
    }

  private:
    QGridLayout* grid_;
};

}  // namespace

FeeStatementDocument::FeeStatementDocument(const DataSet& dataSet, const Student& student,
                                           const LocalTime& today, QWidget* parent)
    : QWidget(parent) {
    const Settings& settings = dataSet.settings;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new DocumentHeader(settings, qs(l10n::tr("Fee statement")), qs(isolatedDate(today))));
    column->addWidget(documentLabel(qs(isolateUserText(student.name)), kDocumentTextSize, 800));
    column->addWidget(documentSecondaryLabel(qs(studentSubtitle(dataSet, student))));
    column->addSpacing(12);
    column->addWidget(buildTable(dataSet, student));
    column->addWidget(new DocumentDivider(22, 1, document_colors::kDivider));
    // The figure comes from the student record, not from the last table row, and is shown without
    // its sign; the label says which way it goes.
    const std::int64_t balance = student.balance;
    column->addWidget(documentRow(qs(l10n::tr(statementBalanceLabel(balance))),
                                  qs(isolatedMoney(balance < 0 ? -balance : balance, settings.currency)),
                                  true));
    column->addWidget(new DocumentFooter(settings, QString(), qs(l10n::tr("Accounts office"))));
}

QWidget* FeeStatementDocument::buildTable(const DataSet& dataSet, const Student& student) {
    const Currency& currency = dataSet.settings.currency;
    auto* table = new RuledTable;
    QGridLayout* grid = table->grid();
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(0, kDateWidth);
    grid->setColumnMinimumWidth(2, kMoneyWidth);
    grid->setColumnMinimumWidth(3, kMoneyWidth);
    // Only the details stretch, so spare width goes to the one column whose text wraps.
    grid->setColumnStretch(1, 1);

    int row = 0;
    // Expects exactly four texts. Columns 2 and 3 hold money and align to the trailing edge;
    // column 1 alone may wrap.
    const auto addRow = [&](const QStringList& texts, int weight) {
        for (int c = 0; c < 4; ++c) grid->addWidget(cell(texts[c], weight, c >= 2, c == 1), row, c);
        ++row;
    };
    addRow({qs(l10n::tr("Date")), qs(l10n::tr("Details")), qs(l10n::tr("Amount")), qs(l10n::tr("Balance"))},
           800);
    for (const StatementLine& line : statementRows(dataSet, student)) {
        // The details isolate the user's texts inside them; the line itself runs in the interface's
        // direction.
        addRow({qs(isolatedDate(line.time)), qs(line.details), statementAmount(line.amount, currency),
                qs(isolatedMoney(line.balanceAfter, currency))},
               400);
    }
    return table;
}

PrintableDocument feeStatementPrintable(AppState& app, const Student& student) {
    PrintableDocument document;
    // The day is fixed when the document is made, so drawing it again after midnight keeps the
    // same date. `app` is held by reference and must outlive the document.
    document.build = [&app, student, today = app.now()]() -> QWidget* {
        return new FeeStatementDocument(app.data(), student, today);
    };
    // The base name can come from a student's name, so characters unfit for a file name have to be
    // dealt with first.
    document.fileBase = qs(safeFileName(feeStatementFileBase(student)));
    document.title = qs(l10n::tr("Fee statement"));
    document.pageFormat = a4PageFormat();
    document.width = 600;
    return document;
}

void showFeeStatement(QWidget* context, AppState& app, engine::ChannelMessenger& messenger,
                      const Student& student) {
    const PrintableDocument document = feeStatementPrintable(app, student);
    showDocumentPreview(context, app.data().settings, messenger, document);
}

}  // namespace tessaro
