/*
 * Holds two readers of list documents against each other. The tree way, parseJson and then
 * readList on the result, is the yardstick; DocParser, which takes the text itself, must give the
 * same outcome, error text and records. expectSameReading runs both on one text and also checks
 * that listDocText writes the records as encodeJson writes their tree. The tests feed it odd
 * values, texts that are no list, documents read in pieces and documents at the caps. A parser
 * serves many texts in turn, so anything left over from an earlier one would show as a difference.
 */
#include "app/data/doc_parse.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "app/data/doc_readers.h"
#include "app/data/doc_write.h"

namespace tessaro {
namespace {

// What a reader makes of a document: unread (not JSON, or not a list), refused (the load fails), or records.
template <class Record>
struct Reading {
    // unread is the starting value, so the readers below can return early without setting it.
    // Records are filled in only for records, and error only for refused.
    enum class Kind { unread, refused, records } kind = Kind::unread;
    std::list<Record> records;
    std::string error;
};

// Two try blocks keep the outcomes apart: a JsonError from parseJson means that the text is no
// JSON and leaves it unread, while one from readList means that the JSON is sound but a record in
// it is refused.
template <class Record>
Reading<Record> treeReading(std::string_view text) {
    Reading<Record> out;
    Json doc;
    try {
        doc = parseJson(text);
    } catch (const JsonError&) {
        return out;
    }
    // Sound JSON that is not a list, such as {} or 5, is unread too, not refused.
    if (!doc.is_array()) return out;
    try {
        out.records = readList<Record>(doc);
        out.kind = Reading<Record>::Kind::records;
    } catch (const JsonError& e) {
        out.kind = Reading<Record>::Kind::refused;
        out.error = e.what();
    }
    return out;
}

// DocParser parses and reads in one call, so it tells the outcomes apart itself: an empty optional
// for unread, a JsonError for refused.
template <class Record>
Reading<Record> fastReading(DocParser& parser, std::string_view text) {
    Reading<Record> out;
    try {
        auto records = parser.readList<Record>(text);
        if (!records) return out;
        out.records = std::move(*records);
        out.kind = Reading<Record>::Kind::records;
    } catch (const JsonError& e) {
        out.kind = Reading<Record>::Kind::refused;
        out.error = e.what();
    }
    return out;
}

// Tells an id made while reading from a stored one by its shape: ten digits or lower-case letters.
// The odd value "2024-05-01" also has ten characters, but its hyphens rule it out.
bool isMadeId(const std::string& id) {
    return id.size() == 10 &&
           id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

// Both readers give the same outcome; records that got a new id (the stored one was empty) got one each.
template <class Record>
void expectSameReading(DocParser& parser, std::string_view text) {
    // Cut to 300 bytes because the texts for the caps are huge.
    SCOPED_TRACE(std::string(text.substr(0, 300)));
    Reading<Record> tree = treeReading<Record>(text);
    Reading<Record> fast = fastReading<Record>(parser, text);
    // A failed ASSERT leaves only this function, so the caller goes on with its next text.
    ASSERT_EQ(static_cast<int>(fast.kind), static_cast<int>(tree.kind)) << fast.error << " / " << tree.error;
    EXPECT_EQ(fast.error, tree.error);
    // The loop below steps through both lists at once; with unequal sizes t could run past the
    // end.
    ASSERT_EQ(fast.records.size(), tree.records.size());
    auto t = tree.records.begin();
    for (Record& f : fast.records) {
        // Decided at compile time, so record types without an id compile as well.
        if constexpr (requires { f.id; }) {
            // Two made ids need not be equal, so the tree's is taken over before the comparison.
            // If only one reader made an id, the two stay different and the comparison fails, as
            // it should.
            if (f.id != t->id && isMadeId(f.id) && isMadeId(t->id)) f.id = t->id;
        }
        EXPECT_TRUE(f == *t);
        ++t;
    }
    // Whatever was read is written back byte for byte as the tree writes it.
    Json stored = Json::array();
    // For an unread or refused text the list is empty, and both sides below are "[]".
    for (const Record& r : tree.records) stored.push_back(r.toJson());
    // The first function gives the record held by an element, the second says whether to write it.
    // Here the elements are the records themselves and all are kept.
    EXPECT_EQ(listDocText(
                  tree.records, [](const Record& r) -> const Record& { return r; },
                  [](const Record&) { return true; }),
              encodeJson(stored));
}

// Stored values of every kind, each read by every field: texts that are times, enum names and numbers,
// numbers at the edges of the whole-number range, containers, and values that read as nothing.
const std::vector<std::string> kOddValues = {"null",
                                             "true",
                                             "false",
                                             "0",
                                             "-0",
                                             "12",
                                             "-3.7",
                                             "12.9",
                                             "1.0",
                                             "1e21",
                                             "1e-07",
                                             "2.5E+3",
                                             "9223372036854775807",
                                             "9223372036854775808",
                                             "18446744073709551615",
                                             "18446744073709551616",
                                             "-9223372036854775809",
                                             "\"\"",
                                             "\"12\"",
                                             "\" 42 \"",
                                             "\"12.5\"",
                                             "\"abc\"",
                                             "\"false\"",
                                             "\"true\"",
                                             "\"2024-05-01\"",
                                             "\"2024-05-01T10:00:00.123456\"",
                                             "\"2024-02-30\"",
                                             "\"p\"",
                                             "\"P\"",
                                             "\"v\"",
                                             "\"inclusive\"",
                                             "\"refund\"",
                                             "\"card\"",
                                             "\"count\"",
                                             "\"\\u00e9\\n\\\"\\u0001\"",
                                             "\"😀 Ünïcode\"",
                                             "[]",
                                             "[1,\"a\",\"\",null,[2.50]]",
                                             "[{}]",
                                             "[{\"name\":\"x\",\"amount\":5}]",
                                             "[1]",
                                             "{}",
                                             "{\"s1\":\"p\",\"s1\":\"x\",\"s2\":\"l\"}",
                                             "{\"s1\":{\"Maths\":45,\"Art\":\"x\"},\"s2\":7}",
                                             "{\"s1\":{\"M\":1},\"s1\":{\"A\":\"2\"}}",
                                             "{\"b\":1,\"a\":{\"c\":1e2,\"c\":[true]}}"};

// Every member of every object in `doc` (a list of records) is replaced by each odd value, once alone and
// once given twice with the stored value before or after it; each text is read by both readers.
template <class Record>
void expectSameReadingOfOddValues(const std::string& docText) {
    // One parser for all the texts of this record type, so that each reading follows on many
    // different ones.
    DocParser parser;
    Json doc = parseJson(docText);
    // Stands in for a member's value while the document is encoded, to find the value's place in
    // the text. The odd value is then put in as raw text, since a tree would keep neither a
    // spelling such as 2.5E+3 nor a key given twice.
    const std::string marker = "\x01marker\x01";
    // The marker as it appears in the document, with quotes and escaped control characters; a
    // search for the bare marker would find nothing.
    const std::string markerText = encodeJson(Json(marker));
    // A std::function and not auto, because the lambda calls itself through the captured name.
    std::function<void(Json&)> visit = [&](Json& value) {
        if (value.is_array()) {
            for (Json& x : value) visit(x);
            return;
        }
        if (!value.is_object()) return;
        for (auto& [key, member] : value.items()) {
            // A copy, since the member itself is about to be overwritten.
            const Json stored = member;
            const std::string keyText = encodeJson(Json(key));
            // Put back as soon as the text is made, so doc never holds more than one marker and
            // the other members keep their stored values.
            member = marker;
            const std::string withMarker = encodeJson(doc);
            member = stored;
            const std::size_t at = withMarker.find(markerText);
            const std::string before = withMarker.substr(0, at);
            const std::string after = withMarker.substr(at + markerText.size());
            const std::string storedText = encodeJson(stored);
            for (const std::string& odd : kOddValues) {
                expectSameReading<Record>(parser, before + odd + after);
                // before ends with the key and its colon, so the price of the product gives
                // "price":150,"price":null here, and the next line gives the other order. Both
                // readers must agree on which of the two values counts.
                expectSameReading<Record>(parser, before + storedText + "," + keyText + ":" + odd + after);
                expectSameReading<Record>(parser, before + odd + "," + keyText + ":" + storedText + after);
            }
            // The member holds its stored value again, so objects inside it, such as the lines of
            // a sale, are treated in the same way.
            visit(member);
        }
    };
    visit(doc);
    // The unchanged document comes last, after all the odd ones have gone through the same parser.
    expectSameReading<Record>(parser, docText);
}

TEST(DocParser, ReadsEveryFieldOfEveryRecordAsTheTreeDoes) {
    expectSameReadingOfOddValues<Product>(
        R"([{"id":"p1","name":"Pen","sku":"S1","barcode":"600","category":"Shop","unit":"box","price":150,)"
        R"("cost":90,"taxRate":7.5,"trackStock":true,"stock":12.25,"lowStockAt":3.0,"active":true,)"
        R"("isService":false,"duration":0}])");
    expectSameReadingOfOddValues<Student>(
        R"([{"id":"s1","name":"Amina","phone":"1","email":"a@b","note":"n","balance":-500,"number":"S-000001",)"
        R"("dob":"2012-01-10","gender":"female","bloodGroup":"O","allergies":"","address":"x","classId":"c1",)"
        R"("roll":"3","guardian":"g","admitted":"2023-01-09","active":true,"discount":10}])");
    expectSameReadingOfOddValues<Supplier>(
        R"([{"id":"u1","name":"Sup","phone":"1","email":"e","balance":7}])");
    expectSameReadingOfOddValues<StaffMember>(
        R"([{"id":"t1","name":"Grace","phone":"1","color":3,"serviceRate":0.0,"productRate":1.5,)"
        R"("active":false,"title":"Maths","regNo":"B.Ed"}])");
    expectSameReadingOfOddValues<ClassGroup>(
        R"([{"id":"c1","name":"Grade 1","section":"A","teacherId":"t1","monthlyFee":250000,)"
        R"("subjects":["English","Maths"],"order":2}])");
    expectSameReadingOfOddValues<Exam>(
        R"([{"id":"e1","name":"Term 1","classId":"c1","date":"2025-03-20",)"
        R"("subjects":[{"name":"Maths","max":100.0},{"name":"Art","max":50.5}],)"
        R"("marks":{"s1":{"Art":20.5,"Maths":45.0},"s2":{}}}])");
    expectSameReadingOfOddValues<AttendanceDay>(
        R"([{"classId":"c1","date":"2024-05-01","marks":{"s1":"p","s2":"a","s3":"l","s4":"v"}}])");
    expectSameReadingOfOddValues<StockMove>(
        R"([{"productId":"p1","productName":"Pen","delta":-2.0,"reason":"sale","time":"2024-05-01T10:00:00.000",)"
        R"("ref":"S-000001","note":"","unitCost":90}])");
    expectSameReadingOfOddValues<AccountEntry>(
        R"([{"id":"a1","party":"customer","partyId":"s1","partyName":"Amina","amount":5000,"method":"mobile",)"
        R"("time":"2024-05-01T10:00:00.000","note":"x"}])");
    expectSameReadingOfOddValues<FeeCharge>(
        R"([{"id":"f1","studentId":"s1","month":"2024-05","items":[{"name":"Tuition","amount":250000}],)"
        R"("time":"2024-05-01T10:00:00.000","note":""}])");
    // lines and payments hold one object each because visit replaces only members it finds: with
    // empty lists, the members of a line or a payment would not be tried.
    expectSameReadingOfOddValues<Sale>(
        R"([{"id":"x1","number":"S-000001","kind":"sale","time":"2024-05-01T10:00:00.000",)"
        R"("lines":[{"productId":"p1","name":"Pen","sku":"S1","unit":"pc","qty":2.0,"unitPrice":150,)"
        R"("unitCost":90,"taxRate":0.0,"gross":300,"discount":0,"tax":0,"total":300,"staffId":"",)"
        R"("staffName":"","isService":false}],"payments":[{"method":"cash","amount":300}],"change":0,)"
        R"("customerId":"s1","customerName":"Amina","cashier":"Jo","refundOf":null,"note":"",)"
        R"("taxMode":"exclusive","tip":0,"tipStaffId":"","appointmentId":""}])");
    expectSameReadingOfOddValues<Shift>(
        R"([{"id":"h1","openedAt":"2024-05-01T08:00:00.000","openingFloat":10000,"cashier":"Jo",)"
        R"("closedAt":"2024-05-01T18:00:00.000","counted":25000,)"
        R"("moves":[{"amount":-500,"reason":"change","time":"2024-05-01T12:00:00.000"}]}])");
}

// Texts that are not a list of records, or that the tree refuses as a whole: both readers agree.
TEST(DocParser, RefusesAndIgnoresWhatTheTreeRefusesAndIgnores) {
    // With the list and the record around them, these reach depths of 65 and 66. The first is also
    // tried as the value of name, a member that a product reads.
    const std::string deep64 = std::string(63, '[') + std::string(63, ']');
    const std::string deep65 = std::string(64, '[') + std::string(64, ']');
    // No outcome is written beside the texts, as the tree's answer is the expected one. Among them
    // are a byte order mark, numbers beyond both ends of the range of a double, a leading zero,
    // each half of a surrogate pair alone and then the pair, a raw tab in a string and an unknown
    // escape.
    const std::vector<std::string> texts = {"",
                                            " ",
                                            "not json",
                                            "{}",
                                            "5",
                                            "\"x\"",
                                            "null",
                                            "[]",
                                            " [ ] ",
                                            "[1]",
                                            "[{},2]",
                                            "[[]]",
                                            "[{}",
                                            "[{}]]",
                                            "[{},]",
                                            "[{}] x",
                                            "\xef\xbb\xbf[{\"id\":\"b\"}]",
                                            "[{\"id\":\"a\",\"n\":1e-400}]",
                                            "[{\"id\":\"a\",\"n\":1e400}]",
                                            "[{\"id\":\"a\",\"n\":4.9e-324}]",
                                            "[{\"id\":\"a\",\"n\":01}]",
                                            "[{\"id\":\"a\",\"n\":\"\\ud800\"}]",
                                            "[{\"id\":\"a\",\"n\":\"\\udc00\"}]",
                                            "[{\"id\":\"a\",\"n\":\"\\ud83d\\ude00\"}]",
                                            "[{\"id\":\"a\",\"n\":\"tab\there\"}]",
                                            "[{\"id\":\"a\",\"n\":\"\\x\"}]",
                                            "[{\"id\":\"a\",\"n\":" + deep64 + "}]",
                                            "[{\"id\":\"a\",\"n\":" + deep65 + "}]",
                                            "[{\"id\":\"a\",\"name\":" + deep64 + "}]",
                                            "[{\"id\":\"a\"},{\"id\":\"a\",\"name\":\"second\"}]",
                                            "[{\"id\":\"\"},{}]"};
    DocParser parser;
    // The argument is the size of a piece in bytes. One byte is less than any record, so this
    // parser cuts as often as it can, while the other uses the default size.
    DocParser inPieces(1);
    for (const std::string& text : texts) {
        for (DocParser* p : {&parser, &inPieces}) {
            expectSameReading<Product>(*p, text);
            expectSameReading<Sale>(*p, text);
            expectSameReading<AttendanceDay>(*p, text);
            expectSameReading<Exam>(*p, text);
        }
    }
}

// A long document is read a few records at a time; whatever a piece holds, the reading is the whole's.
TEST(DocParser, ReadsALongDocumentInPiecesAsTheWhole) {
    // The objects in lines open with another key than the sale does, so the start of a line does
    // not look like the start of a record.
    const std::string sale =
        R"({"id":"x1","time":"2024-05-01T10:00:00.000","lines":[{"productId":"p1","qty":2.0},)"
        R"({"productId":"p2","qty":1.0}],"payments":[{"method":"cash","amount":300}]})";
    // Inside a string, and with its quotes escaped, the note repeats what stands between two
    // records. It must not be taken for a place to cut.
    const std::string later = R"({"id":"x2","time":"2024-05-01T09:00:00.000","note":"},{\"id\":"})";
    // The tree parses the whole text before it reads a record, so bad JSON anywhere outweighs a
    // refused record. A parser working in pieces meets them in the order of the text: with
    // {"lines":[7]} first and {"id":tru} last it finds the refused record first, yet the answer
    // must be unread. A refusal is therefore not final until the rest has proved to be JSON.
    const std::vector<std::string> texts = {
        "[" + sale + "," + later + "," + sale + "]",
        " [ " + sale + "," + later + " ] ",
        // The cut text inside a record: its members hold objects that open with the same key.
        "[" + sale + R"(,{"id":"x3","extra":[{"id":1},{"id":2}]},)" + sale + "]",
        // No JSON in a later piece, or after the last: the document is unread.
        "[" + sale + "," + sale + R"(,{"id":01}])",
        "[" + sale + "," + sale + "]]",
        "[" + sale + "," + sale + "] x",
        "[" + sale + ",," + sale + "]",
        // A later element is no object, or a record's list holds one: the load is refused.
        "[" + sale + "," + sale + ",5]",
        "[" + sale + R"(,{"id":"x4","lines":[7]},)" + sale + "]",
        // A refused record before a piece that is no JSON: unread, as the tree reads it.
        R"([{"id":"x4","lines":[7]},)" + sale + R"(,{"id":tru}])",
        // Elements that are not all records of the first one's opening.
        R"([{"time":"2024-05-01T10:00:00.000","id":"y"},{"id":"z"},{"id":"w"}])",
    };
    DocParser whole;
    // One sale is about 150 bytes long: pieces of 1 and 100 bytes are smaller than a record and
    // 400 bytes hold more than two, so the cuts fall in different places.
    for (const std::size_t pieceBytes : {std::size_t{1}, std::size_t{100}, std::size_t{400}}) {
        DocParser inPieces(pieceBytes);
        for (const std::string& text : texts) {
            expectSameReading<Sale>(inPieces, text);
            expectSameReading<Sale>(whole, text);
        }
    }
}

// The tree refuses texts with more values or containers than its caps; only long texts can have them.
TEST(DocParser, KeepsTheTreesCapsOnValuesAndContainers) {
    DocParser parser;
    // A list holding one record whose member holds `count` elements: 3 containers and `count` values more.
    const auto doc = [](std::size_t count, std::string_view element) {
        std::string text = "[{\"id\":\"a\",\"marks\":[";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) text += ',';
            text += element;
        }
        return text + "]}]";
    };
    // Three containers enclose the elements, so this many empty lists come to exactly the cap, and
    // the next line goes one past it.
    expectSameReading<Product>(parser, doc(kMaxJsonContainers - 3, "[]"));
    expectSameReading<Product>(parser, doc(kMaxJsonContainers - 2, "[]"));
    // Numbers instead of lists: the containers stay at three and only the count of values grows
    // towards its cap.
    expectSameReading<Product>(parser, doc(kMaxJsonValues - 3, "0"));
    // Many records, read in pieces: the caps hold for the whole document.
    const auto records = [](std::size_t containers) {
        // Each record is 3 containers and holds 997 empty lists more; the first takes what is left over.
        constexpr std::size_t kEach = 1000;
        // The outer list is one container, and the rest is shared out in thousands. It takes at
        // least 1001 containers, or count is 0 and the text is just "[]".
        const std::size_t count = (containers - 1) / kEach;
        std::string text = "[";
        for (std::size_t i = 0; i < count; ++i) {
            // For 2501 containers there are two records: the first gets 2500 - 1000 - 3 = 1497
            // empty lists and the second 997. With three containers for each record and one for
            // the outer list, that is 1500 + 1000 + 1 = 2501.
            const std::size_t lists = (i == 0 ? (containers - 1) - (count - 1) * kEach : kEach) - 3;
            text += i == 0 ? "{\"id\":\"a\",\"m\":[[" : ",{\"id\":\"a\",\"m\":[[";
            for (std::size_t j = 0; j < lists; ++j) text += j == 0 ? "[]" : ",[]";
            text += "]]}";
        }
        return text + "]";
    };
    // Exactly at the cap, then one past it. A parser that began to count anew with each piece
    // could let the second text through.
    expectSameReading<Product>(parser, records(kMaxJsonContainers));
    expectSameReading<Product>(parser, records(kMaxJsonContainers + 1));
}

TEST(DocWrite, WritesOnlyTheRecordsKeptAndRefusesRealsThatAreNotFinite) {
    std::vector<StockMove> moves(3);
    moves[0].ref = "a";
    moves[1].ref = "b";
    moves[2].ref = "c";
    const auto same = [](const StockMove& m) -> const StockMove& { return m; };
    // Leaving out the middle record must leave one comma between the others, so the separator
    // depends on what was written before, not on the position in the list.
    EXPECT_EQ(listDocText(moves, same, [](const StockMove& m) { return m.ref != "b"; }),
              "[" + encodeJson(moves[0].toJson()) + "," + encodeJson(moves[2].toJson()) + "]");
    // With nothing kept the text is still a complete, empty list.
    EXPECT_EQ(listDocText(moves, same, [](const StockMove&) { return false; }), "[]");
    // JSON has no way to write infinity. Both writers have to throw; text written anyway could not
    // be read back as a number.
    moves[1].delta = std::numeric_limits<double>::infinity();
    EXPECT_THROW(encodeJson(moves[1].toJson()), JsonError);
    EXPECT_THROW(listDocText(moves, same, [](const StockMove&) { return true; }), JsonError);
}

}  // namespace
}  // namespace tessaro
