#include "app/data/doc_write.h"

#include <gtest/gtest.h>

#include <limits>
#include <list>
#include <stdexcept>
#include <string_view>

#include "app/data/json.h"

namespace tessaro {
namespace {

// Every record, or those of even amount.
bool kept(const Payment& p, bool evenOnly) {
    return !evenOnly || p.amount % 2 == 0;
}
bool kept(const ExamSubject&, bool) {
    return true;
}

template <class Record>
std::string treeText(const std::list<Record>& records, bool evenOnly) {
    Json stored = Json::array();
    for (const Record& r : records) {
        if (kept(r, evenOnly)) stored.push_back(r.toJson());
    }
    return encodeJson(stored);
}

template <class Record>
std::string writtenText(const std::list<Record>& records, bool evenOnly, std::string buffer = {}) {
    return listDocText(
        records, [](const Record& r) -> const Record& { return r; },
        [&](const Record& r) { return kept(r, evenOnly); }, std::move(buffer));
}

// Long lists are written in pieces of kRecordsPerPiece kept records, more of them than are started at once;
// the joined text must be the tree's whatever the count, at piece edges and with records left out.
TEST(ListDocText, WritesListsOfAnyLengthAsTheTreeDoes) {
    const std::size_t counts[] = {0,
                                  1,
                                  kRecordsPerPiece - 1,
                                  kRecordsPerPiece,
                                  kRecordsPerPiece + 1,
                                  2 * kRecordsPerPiece + 1,
                                  40 * kRecordsPerPiece + 3};
    std::string buffer = "text of an earlier document";
    for (const std::size_t count : counts) {
        std::list<Payment> payments;
        for (std::size_t i = 0; i < count; ++i)
            payments.push_back(
                Payment{i % 2 ? PayMethod::cash : PayMethod::card, static_cast<std::int64_t>(i)});
        for (const bool evenOnly : {false, true}) {
            buffer = writtenText(payments, evenOnly, std::move(buffer));
            EXPECT_EQ(buffer, treeText(payments, evenOnly)) << count << (evenOnly ? " even only" : "");
        }
    }
}

// A record that cannot be written fails the whole text, in whichever piece it lies, and the next text is
// whole again.
TEST(ListDocText, ARecordThatCannotBeWrittenFailsTheTextInAnyPiece) {
    const std::size_t count = 40 * kRecordsPerPiece;
    for (const std::size_t bad : {std::size_t{0}, count / 2, count - 1}) {
        std::list<ExamSubject> subjects;
        for (std::size_t i = 0; i < count; ++i)
            subjects.emplace_back("Subject", static_cast<double>(i) + 0.5);
        std::next(subjects.begin(), static_cast<std::ptrdiff_t>(bad))->max =
            std::numeric_limits<double>::infinity();
        EXPECT_THROW(writtenText(subjects, false), JsonError) << bad;
        std::next(subjects.begin(), static_cast<std::ptrdiff_t>(bad))->max = 1;
        EXPECT_EQ(writtenText(subjects, false), treeText(subjects, false)) << bad;
    }
}

// The pieces are handed on in order and make the whole text; a sink that fails stops the handing on at once,
// and the pieces still being written end before the text goes.
TEST(PiecedText, HandsOnThePiecesInOrderAndStopsAtAFailingSink) {
    std::list<Payment> payments;
    for (std::size_t i = 0; i < 30 * kRecordsPerPiece; ++i)
        payments.push_back(Payment{PayMethod::cash, static_cast<std::int64_t>(i)});
    const auto same = [](const Payment& p) -> const Payment& { return p; };
    const auto all = [](const Payment&) { return true; };
    const std::string whole = treeText(payments, false);

    std::string handed;
    std::size_t pieces = 0;
    listDocPieces(payments, same, all)->putInOrder([&](std::string_view piece) {
        handed += piece;
        ++pieces;
    });
    EXPECT_EQ(handed, whole);
    EXPECT_EQ(pieces, 31u);  // the closing bracket after the last piece

    for (const std::size_t failing : {std::size_t{0}, std::size_t{3}, std::size_t{29}}) {
        std::size_t seen = 0;
        const auto text = listDocPieces(payments, same, all);
        EXPECT_THROW(text->putInOrder([&](std::string_view) {
            if (seen++ == failing) throw std::runtime_error("disk full");
        }),
                     std::runtime_error);
        EXPECT_EQ(seen, failing + 1);
        EXPECT_THROW(text->putInOrder([](std::string_view) {}), std::logic_error) << "once only";
    }
    EXPECT_EQ(writtenText(payments, false), whole);
}

}  // namespace
}  // namespace tessaro
