// Times the items screen over a large catalogue: a refresh after a change (what every notification costs) and
// a search typed into its field. Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/items_screen_bench
// [items]
#include <QApplication>
#include <QLineEdit>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/catalogue/ui/item_list_model.h"
#include "app/catalogue/ui/items_screen.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"

namespace {

using namespace tessaro;
using Clock = std::chrono::steady_clock;

template <class Work>
double millisecondsPerRun(int runs, Work work) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i) work(i);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / runs;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int count = argc > 1 ? std::stoi(argv[1]) : 10000;
    // No data folder is written: the catalogue goes straight into memory.
    AppState app("");
    for (int i = 0; i < count; ++i) {
        Product product("Item " + std::to_string(i) + (i % 7 == 0 ? " exercise book" : " uniform shirt"),
                        100 + i);
        product.isService = i % 2 == 0;
        product.trackStock = !product.isService;
        product.stock = i % 13;
        product.cost = 60 + i;
        product.category = i % 3 == 0 ? "Books" : "Uniform";
        product.sku = "SKU-" + std::to_string(i);
        mutableData(app).products.put(product.id, product);
    }
    ItemsScreen screen(app);
    screen.resize(1100, 720);
    screen.show();
    QApplication::processEvents();

    const double refresh = millisecondsPerRun(20, [&](int) {
        app.notify(Changes::all());
        QApplication::processEvents();
    });
    const char* queries[] = {"exercise", "shirt", "sku-12", "item 99"};
    const double search = millisecondsPerRun(20, [&](int i) {
        screen.searchField()->setText(QString::fromLatin1(queries[i % 4]));
        QApplication::processEvents();
    });
    std::printf("%d items: refresh %.1f ms, search %.1f ms (%d rows listed for the last query)\n", count,
                refresh, search, screen.model()->rowCount());
    return 0;
}
