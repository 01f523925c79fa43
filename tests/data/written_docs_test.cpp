#include <gtest/gtest.h>

#include <filesystem>

#include "app/data/doc_readers.h"
#include "tests/data/store_fixture.h"
#include "tests/data/tree_written.h"

namespace tessaro {
namespace {

using namespace test;
using WrittenDocsTest = test::StoreTest;

// Records of every stored kind, with the values whose written form is easiest to get wrong: reals that are
// whole, tiny or huge, integers at the edges, texts that need escapes, characters past ASCII and text that is
// no UTF-8.
const char* const kSchool[][2] = {
    {"settings.json", R"({"storeName":"Hill \"North\" School","taxRate":7.5})"},
    {"products.json",
     R"([{"id":"p1","name":"Pen \\ ink","sku":"S1","barcode":"600","category":"Shop","unit":"box","price":150,)"
     R"("cost":90,"taxRate":7.5,"trackStock":true,"stock":12.25,"lowStockAt":3.0,"active":true,)"
     R"("isService":false,"duration":0},{"id":"p2","name":"Fee \u00e9\u2028","price":9223372036854775807,)"
     R"("taxRate":1e-07,"stock":1e21,"lowStockAt":-0.5}])"},
    {"customers.json",
     R"([{"id":"s1","name":"Amina \ud83d\ude00","phone":"+255 1","email":"a@b","note":"line\nbreak\t\u0001",)"
     R"("balance":-500,"number":"S-000001","dob":"2012-01-10","gender":"female","bloodGroup":"O+",)"
     R"("allergies":"","address":"x","classId":"c1","roll":"3","guardian":"g","admitted":"2023-01-09",)"
     R"("active":true,"discount":10}])"},
    {"suppliers.json",
     R"([{"id":"u1","name":"Sup </b>","phone":"1","email":"e","balance":-9223372036854775808}])"},
    {"staff.json", R"([{"id":"t1","name":"Grace","phone":"1","color":3,"serviceRate":0.0,"productRate":1.5,)"
                   R"("active":false,"title":"Maths","regNo":"B.Ed"}])"},
    {"classes.json", R"([{"id":"c1","name":"Grade 1","section":"A","teacherId":"t1","monthlyFee":250000,)"
                     R"("subjects":["English","Maths \u00e9"],"order":2}])"},
    {"exams.json", R"([{"id":"e1","name":"Term 1","classId":"c1","date":"2024-05-01",)"
                   R"("subjects":[{"name":"Maths","max":100.0},{"name":"Art","max":50.5}],)"
                   R"("marks":{"s1":{"Art":20.5,"Maths":45.0},"s2":{}}}])"},
    {"charges.json",
     R"([{"id":"f1","studentId":"s1","month":"2024-05","items":[{"name":"Tuition","amount":250000}],)"
     R"("time":"2024-05-01T10:00:00.000","note":"\"paid\""}])"},
    {"shifts.json", R"([{"id":"h1","openedAt":"2024-05-01T08:00:00.000","openingFloat":10000,"cashier":"Jo",)"
                    R"("closedAt":"2024-05-01T18:00:00.000","counted":25000,)"
                    R"("moves":[{"amount":-500,"reason":"change","time":"2024-05-01T12:00:00.000"}]}])"},
    {"counters.json", R"({"sale":41,"student":7})"},
    {"sales-2024-05-01.json",
     R"([{"id":"x1","number":"S-000001","kind":"sale","time":"2024-05-01T10:00:00.000",)"
     R"("lines":[{"productId":"p1","name":"Pen","sku":"S1","unit":"pc","qty":2.0,"unitPrice":150,)"
     R"("unitCost":90,"taxRate":0.1,"gross":300,"discount":0,"tax":0,"total":300,"staffId":"",)"
     R"("staffName":"","isService":false}],"payments":[{"method":"cash","amount":300}],"change":0,)"
     R"("customerId":"s1","customerName":"Amina","cashier":"Jo","refundOf":null,"note":"",)"
     R"("taxMode":"exclusive","tip":0,"tipStaffId":"","appointmentId":""}])"},
    {"moves-2024-05.json",
     R"([{"productId":"p1","productName":"Pen","delta":-2.0,"reason":"sale","time":"2024-05-01T10:00:00.000",)"
     R"("ref":"S-000001","note":"","unitCost":90},{"productId":"p1","delta":0.3,"reason":"count",)"
     R"("time":"2024-05-01T11:00:00.123456"}])"},
    {"entries-2024.json",
     R"([{"id":"a1","party":"customer","partyId":"s1","partyName":"Amina","amount":5000,"method":"mobile",)"
     R"("time":"2024-05-01T10:00:00.000","note":"x"}])"},
    {"attendance-2024.json",
     R"([{"classId":"c1","date":"2024-05-01","marks":{"s1":"p","s2":"a","s3":"l","s4":"v"}}])"},
};

// Every document the store writes is, byte for byte, what encodeJson gives for its records.
TEST_F(WrittenDocsTest, EveryDocumentIsWrittenAsTheTreeWritesIt) {
    DataSet data;
    for (const auto& [name, text] : kSchool) readAnyDoc(data, name, parseJson(text), now);
    // A text that is no UTF-8 only reaches memory from a screen; both writers put a replacement character.
    data.students.find("s1")->guardian = "g\xff\xfe";
    const std::vector<DocRef> every = everyDocOf(at(2024, 5, 1));
    store.save(data, every);

    std::size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.directory())) {
        const std::string name = entry.path().filename().string();
        if (!name.ends_with(".json")) continue;
        const std::string bytes = docBytes(name.substr(0, name.size() - 5));
        EXPECT_EQ(bytes, treeWrittenText(name, bytes)) << name;
        ++checked;
    }
    // Every kind above, the held bills and the list of days.
    EXPECT_EQ(checked, std::size(kSchool) + 2);
}

}  // namespace
}  // namespace tessaro
