#include <gtest/gtest.h>

#include <filesystem>

#include "app/counter/receipt.h"
#include "app/counter/report_csv.h"
#include "app/counter/sales_summary.h"
#include "tests/data/store_fixture.h"
#include "tests/data/tree_written.h"

namespace tessaro {
namespace {

using namespace test;

// A small school's data folder, one stored document of every kind, kept under tests/data/documents with the
// CSV exports and a receipt of its sales. A change of the stored format, of an export or of a receipt shows
// as a failure here and, once the files are written anew, as a diff of them. On a difference the text made
// is written beside the test program as <name>.made, to compare or to copy over the stored file.
const std::filesystem::path kDocuments = TESSARO_GOLDEN_DOCUMENTS;

std::string stored(const std::string& name) {
    return readBytes(kDocuments / name);
}

void expectStored(const std::string& name, const std::string& made) {
    const std::string expected = stored(name);
    EXPECT_EQ(made, expected) << name;
    if (made != expected) writeBytes(std::filesystem::current_path() / (name + ".made"), made);
}

class GoldenDocsTest : public StoreTest {
  protected:
    // The stored folder copied into the store's folder and loaded as at the start.
    DataSet loadStoredSchool() {
        for (const auto& entry : std::filesystem::directory_iterator(kDocuments)) {
            if (entry.path().extension() == ".json")
                putDoc(entry.path().filename().string(), readBytes(entry.path()));
        }
        DataSet data = store.loadAll(now);
        store.loadSalesDay(data, "2024-05-01");
        EXPECT_TRUE(store.damagedDocs().empty());
        return data;
    }
};

TEST_F(GoldenDocsTest, EveryDocumentIsReadAndWrittenBackByteForByte) {
    DataSet data = loadStoredSchool();
    const std::vector<DocRef> every = everyDocOf(at(2024, 5, 1));
    store.save(data, every);

    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kDocuments)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        ++compared;
        // The store's writer (after the start-up load's fast reader), then the JSON tree's reading and
        // writing.
        expectStored(name, docBytes(name));
        EXPECT_EQ(treeWrittenText(name, stored(name)), stored(name)) << name;
    }
    EXPECT_EQ(compared, every.size() + 1);  // and the list of days
}

TEST_F(GoldenDocsTest, TheExportsAndAReceiptOfTheStoredSalesAreAsStored) {
    const DataSet data = loadStoredSchool();
    ASSERT_EQ(data.sales.size(), 2u);
    std::vector<const Sale*> sales;
    for (const Sale& sale : data.sales) sales.push_back(&sale);
    expectStored("sales.csv", salesCsv(sales, data.settings.currency));
    const SalesSummary summary = summarizeSales(data.sales, at(2024, 5, 1), at(2024, 5, 2));
    expectStored("summary.csv", summaryCsv(summary, data.settings.currency));

    std::string rows;
    for (const ReceiptRow& row : ReceiptModel(data.sales.front(), data.settings).rows()) {
        rows += std::to_string(static_cast<int>(row.kind)) + "|" + row.left + "|" + row.right + "|" +
                std::to_string(static_cast<int>(row.style)) + "|" + formatReal(row.height) + "\n";
    }
    expectStored("receipt-rows.txt", rows);
}

}  // namespace
}  // namespace tessaro
