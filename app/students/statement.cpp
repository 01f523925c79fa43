/*
 * Builds a student's account history from three sources: charges, payments, and the account part
 * of sales and refunds. Each source is collected and sorted newest first, then all are merged into
 * one list, and the running balances are worked back from the student's current balance. The
 * printed rows and the balance after a payment are both taken from that list, so they agree with
 * it. Nothing is stored: each call computes again, and the lines point at the records in the data
 * set. The labels come back as English keys for the caller to translate.
 */
#include "app/students/statement.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "app/shell/format.h"
#include "app/shell/languages.h"
#include "app/shell/translate.h"

namespace tessaro {

namespace {

// Works for any record with a `time`. The sort has to be stable, since records of the same time
// are to keep their stored order.
template <class Record>
void sortNewestFirst(std::vector<const Record*>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record* a, const Record* b) { return a->time > b->time; });
}

}  // namespace

std::vector<const FeeCharge*> chargesOfStudent(const DataSet& data, std::string_view studentId) {
    std::vector<const FeeCharge*> out;
    for (const FeeCharge& charge : data.charges) {
        if (charge.studentId == studentId) out.push_back(&charge);
    }
    sortNewestFirst(out);
    return out;
}

std::vector<const AccountEntry*> paymentsOfStudent(const DataSet& data, std::string_view studentId) {
    std::vector<const AccountEntry*> out;
    for (const AccountEntry& entry : data.entries) {
        if (entry.party == kPartyCustomer && entry.partyId == studentId) out.push_back(&entry);
    }
    sortNewestFirst(out);
    return out;
}

std::vector<std::string> latestFeeMonths(const DataSet& data, std::string_view studentId, std::size_t limit) {
    std::vector<std::string> months;
    for (const FeeCharge* charge : chargesOfStudent(data, studentId)) {
        // Checked before adding, so a limit of 0 gives no months. Charges without a month are
        // passed over and do not use up the limit.
        if (months.size() == limit) break;
        if (!charge->month.empty()) months.push_back(charge->month);
    }
    return months;
}

// A sale paid with 500 in cash and 300 on credit gives 300, and a refund with the same payments
// gives -300. The sign is the one a statement line needs: positive raises the balance.
std::int64_t accountPartOf(const Sale& sale) {
    if (!sale.customerId || sale.customerId->empty()) return 0;
    MoneySum credit;
    for (const Payment& payment : sale.payments) {
        if (payment.method == PayMethod::credit && payment.amount > 0) credit += payment.amount;
    }
    const std::int64_t part = credit.value();
    return sale.kind == SaleKind::refund ? -part : part;
}

std::vector<StatementLine> statementLines(const DataSet& data, const Student& student) {
    std::vector<StatementLine> lines;
    for (const FeeCharge* charge : chargesOfStudent(data, student.id)) {
        StatementLine line;
        line.time = charge->time;
        // The month leads when there is one; a charge without a month starts straight with its
        // first item, with no separator in front.
        if (!charge->month.empty()) line.details = monthLabel(charge->month);
        for (const FeeLine& item : charge->items) {
            if (!line.details.empty()) line.details += " · ";
            line.details += isolateUserText(item.name);
        }
        line.amount = charge->total();
        line.charge = charge;
        lines.push_back(std::move(line));
    }
    for (const AccountEntry* entry : paymentsOfStudent(data, student.id)) {
        StatementLine line;
        line.time = entry->time;
        line.details = l10n::tr("Payment") + " · " + l10n::tr(payMethodLabel(entry->method));
        if (!entry->note.empty()) line.details += " · " + isolateUserText(entry->note);
        // A payment is stored as a positive amount but lowers what the student owes, hence the
        // sign.
        line.amount = -entry->amount;
        line.entry = entry;
        lines.push_back(std::move(line));
    }
    // Sales and refunds put part of their money on the account; without them the running balances are wrong.
    std::vector<const Sale*> sales;
    // A refund names the sale it gave back, which was the same student's.
    std::unordered_map<std::string_view, std::string_view> saleNumbers;
    // The student's own sales from the index: a walk over every sale of the loaded days cost a large school
    // more than all the rest of the statement.
    for (const Sale* sale : data.salesOfCustomer(student.id)) {
        // Every sale's number is noted, even when nothing of it went on the account, because a
        // refund that gets a line may name it. The map holds views of the records' own texts, so
        // it must not outlive them.
        if (sale->kind == SaleKind::sale) saleNumbers.emplace(sale->id, sale->number);
        if (accountPartOf(*sale) != 0) sales.push_back(sale);
    }
    sortNewestFirst(sales);
    for (const Sale* sale : sales) {
        StatementLine line;
        line.time = sale->time;
        if (sale->kind == SaleKind::refund) {
            // The end of the map stands for both cases without a number: a refund that names no
            // sale, and one whose sale is not among those found.
            const auto of = sale->refundOf ? saleNumbers.find(*sale->refundOf) : saleNumbers.end();
            // The fallback is a value in the sentence, not a text of its own.
            const std::string number =
                of != saleNumbers.end() ? isolateLtr(of->second) : std::string("an older sale");
            line.details = l10n::tr("Refund for {n}", {{"n", number}}) + " · " + isolateLtr(sale->number);
        } else {
            line.details = l10n::tr("Sale") + " · " + isolateLtr(sale->number);
        }
        line.amount = accountPartOf(*sale);
        line.sale = sale;
        lines.push_back(std::move(line));
    }
    // The stable sort leaves lines of equal time in the order they were added: charges, then
    // payments, then sales. The balances below follow that order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const StatementLine& a, const StatementLine& b) { return a.time > b.time; });

    __extension__ typedef __int128 Wide;
    // Wider than the money type, so that working back through a long history cannot overflow
    // before the value is held to the range below.
    Wide balance = student.balance;
    for (StatementLine& line : lines) {
        // Older balances are worked back from the current one; a history that does not add up within the
        // money range is held at its end rather than wrapped.
        line.balanceAfter = balance > INT64_MAX   ? INT64_MAX
                            : balance < INT64_MIN ? INT64_MIN
                                                  : static_cast<std::int64_t>(balance);
        // Taking off a line's amount gives the balance before it, which is the balance after the
        // next older line. With 300 owed now and a newest payment of 200, that line shows 300; the
        // balance becomes 300 + 200 = 500, which the older charge of 500 shows, and before it the
        // account stood at 0.
        balance -= line.amount;
    }
    return lines;
}

std::int64_t balanceAfterPayment(const DataSet& data, const Student& student, const AccountEntry& entry) {
    for (const StatementLine& line : statementLines(data, student)) {
        // Compares addresses, not contents: two equal payments have different balances. The entry
        // must therefore be the stored one; a copy matches no line and gets the current balance.
        if (line.entry == &entry) return line.balanceAfter;
    }
    return student.balance;
}

std::vector<StatementLine> statementRows(const DataSet& data, const Student& student, std::size_t limit) {
    std::vector<StatementLine> lines = statementLines(data, student);
    if (lines.size() > limit) lines.resize(limit);
    // Reversed only after the cut, since the cut keeps the front of the list and the newest lines
    // stand there.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

// Counts the year's customer entries once and remembers two places: the entry itself, found by
// address, and the first stored entry equal to it. The address wins, so equal payments get numbers
// of their own; a copy falls back on the equal entry.
std::string feeReceiptNumber(const DataSet& data, const AccountEntry& entry) {
    std::size_t count = 0;
    std::size_t position = 0;
    std::size_t equalAt = 0;
    for (const AccountEntry& stored : data.entries) {
        if (stored.party != kPartyCustomer || stored.time.year != entry.time.year) continue;
        ++count;
        if (&stored == &entry) position = count;
        if (equalAt == 0 && stored == entry) equalAt = count;
    }
    // Positions start at 1, so 0 means not found. With six customer entries stored for 2024, one
    // that is not among them becomes F-2024-0007.
    if (position == 0) position = equalAt != 0 ? equalAt : count + 1;
    std::string digits = std::to_string(position);
    // Pads only short numbers; a position of 12345 keeps all five digits.
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return "F-" + std::to_string(entry.time.year) + "-" + digits;
}

// The switch has no default, so a compiler can warn when a new method has no label. Until it gets
// one, it would read "Other".
std::string_view payMethodLabel(PayMethod method) {
    switch (method) {
        case PayMethod::cash:
            return l10n::noop("Cash");
        case PayMethod::card:
            return l10n::noop("Card");
        case PayMethod::mobile:
            return l10n::noop("Mobile wallet");
        case PayMethod::credit:
            return l10n::noop("Client account");
        case PayMethod::other:
            break;
    }
    return l10n::noop("Other");
}

std::string_view receiptBalanceLabel(std::int64_t balanceAfter) {
    if (balanceAfter < 0) return l10n::noop("Paid in advance");
    return balanceAfter == 0 ? l10n::noop("Balance") : l10n::noop("Balance still due");
}

std::string_view statementBalanceLabel(std::int64_t balance) {
    return balance < 0 ? l10n::noop("Paid in advance") : l10n::noop("Balance due");
}

// The three balance labels differ at 0: the receipt says "Balance", the statement "Balance due",
// and this one "Nothing due".
std::string_view collectBalanceLabel(std::int64_t balance) {
    if (balance < 0) return l10n::noop("Paid in advance");
    return balance == 0 ? l10n::noop("Nothing due") : l10n::noop("Balance due");
}

std::string feeStatementFileBase(const Student& student) {
    return (student.number.empty() ? student.name : student.number) + " " + l10n::tr("Fee statement");
}

}  // namespace tessaro
