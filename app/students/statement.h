#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/data_set.h"

namespace tessaro {

// A student's charges, newest first by time (charges made at the same time keep their stored order).
std::vector<const FeeCharge*> chargesOfStudent(const DataSet& data, std::string_view studentId);
// A student's payments among the account entries in memory, newest first by time (stored order on ties).
std::vector<const AccountEntry*> paymentsOfStudent(const DataSet& data, std::string_view studentId);
// The months of the student's latest monthly charges, newest first, at most `limit`.
std::vector<std::string> latestFeeMonths(const DataSet& data, std::string_view studentId,
                                         std::size_t limit = 3);

// The client-account part of a sale or refund: what it put on (sale) or took off (refund) the account of the
// student it names. 0 when it names no student or nothing went on the account.
std::int64_t accountPartOf(const Sale& sale);

// One line of a student's account, made on demand. Exactly one of charge, entry and sale is set.
struct StatementLine {
    LocalTime time;
    std::string details;
    std::int64_t amount = 0;        // positive raises the balance, negative lowers it
    std::int64_t balanceAfter = 0;  // the balance right after this line
    const FeeCharge* charge = nullptr;
    const AccountEntry* entry = nullptr;
    const Sale* sale = nullptr;  // a sale or refund with a client-account part
};

// The student's charges, payments and sales or refunds on account, newest first, each with the balance right
// after it, worked back from the current balance.
std::vector<StatementLine> statementLines(const DataSet& data, const Student& student);
// The balance right after a payment, as its statement line gives it; the current balance when no line holds
// the entry (its year is not loaded).
std::int64_t balanceAfterPayment(const DataSet& data, const Student& student, const AccountEntry& entry);
// The lines a printed statement lists: the newest `limit`, oldest first.
std::vector<StatementLine> statementRows(const DataSet& data, const Student& student, std::size_t limit = 60);

// "F-", the entry's year, "-", its 1-based position among that year's customer entries in stored order,
// padded to 4 digits (F-2024-0007). An entry that is not in memory gets the next position.
std::string feeReceiptNumber(const DataSet& data, const AccountEntry& entry);

// English labels (catalogue keys); screens and documents translate them.
std::string_view payMethodLabel(PayMethod method);
// The receipt's closing row: "Paid in advance", "Balance" or "Balance still due".
std::string_view receiptBalanceLabel(std::int64_t balanceAfter);
// The statement's closing row: "Paid in advance" or "Balance due".
std::string_view statementBalanceLabel(std::int64_t balance);
// The collect dialog's balance box: "Balance due", "Nothing due" or "Paid in advance".
std::string_view collectBalanceLabel(std::int64_t balance);
// The statement's file base name: the student's number (else the name), a blank and "Fee statement",
// translated. The caller makes it a safe file name.
std::string feeStatementFileBase(const Student& student);

}  // namespace tessaro
