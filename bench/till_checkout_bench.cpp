// What one checkout costs on the large school: a three-line cash sale rung through the app state (checkout,
// the new bill, and the sale's documents committed durably: the day's sales, counters.json, products.json and
// the month's stock moves), against the floor of writing the same bytes as one commit with the same durable
// steps and nothing else.
// Run: build/bench/till_checkout_bench <folder made by generate_school> [runs]
// The folder is copied to a scratch folder beside it; the original stays as generated.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/counter/checkout.h"
#include "app/data/file_io.h"
#include "app/data/file_store.h"
#include "app/state/app_state.h"
#include "app/state/counter_operations.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"

using namespace tessaro;
using namespace tessaro::bench;
namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [runs]\n", argv[0]);
        return 2;
    }
    const fs::path parent = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
    const LocalTime now = bench::largeSchoolNow(parent);
    try {
        const fs::path scratch = bench::copyLargeSchool(parent, parent / "till-bench-scratch");
        AppState app(scratch, [now] { return now; });
        app.loadAppData({}, nullptr);
        if (app.loadError()) throw std::runtime_error(*app.loadError());
        std::vector<const Product*> stocked;
        for (const auto& entry : app.data().products) {
            if (entry.second.trackStock && entry.second.active) stocked.push_back(&entry.second);
            if (stocked.size() == 3) break;
        }
        std::printf("%zu sales in memory, %zu students, %zu items\n", app.data().sales.size(),
                    app.data().students.size(), app.data().products.size());

        DataFolder folder(scratch);
        std::vector<double> saleMs, floorMs;
        for (int run = 0; run < runs; ++run) {
            for (const Product* product : stocked) addToBill(app, *product);
            std::int64_t total = openBillTotals(app).total;
            const std::string saleId = "bench-sale-" + std::to_string(run);
            const Sale* sale = nullptr;
            saleMs.push_back(millis([&] {
                sale = &completeSale(app, {Payment{PayMethod::cash, total + 1000}}, 0, "", saleId).sale;
            }));
            Texts texts;
            for (const DocRef& doc : saleDocuments(*sale))
                texts.emplace_back(doc.docName(), fileBytes(folder.fileFor(doc.docName())));
            floorMs.push_back(millis([&] { writeAsOneCommit(folder, texts); }));
            if (run == 0) {
                std::size_t bytes = 0;
                for (const auto& [name, text] : texts) bytes += text.size();
                std::printf("a sale writes %zu documents, %.1f KiB\n", texts.size(),
                            static_cast<double>(bytes) / 1024.0);
            }
        }
        const double sale = median(saleMs), floor = median(floorMs);
        std::printf(
            "one three-line cash sale: %.2f ms; floor (the same bytes, one durable commit): %.2f ms; "
            "ratio %.2f\n",
            sale, floor, sale / floor);
        fs::remove_all(scratch);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
