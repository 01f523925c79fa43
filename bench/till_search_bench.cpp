// Times the till's search per keystroke over a large catalogue: the text typed one key at a time into the
// picker's field, each key filtering the items and refreshing the tile grid's model and view, against the
// 16.7 ms of one frame at 60 Hz, and against the search alone. Run offscreen: QT_QPA_PLATFORM=offscreen
// build/bench/till_search_bench [items]
#include <QApplication>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/counter/ui/product_grid.h"
#include "app/counter/ui/till_screen.h"
#include "app/shell/ui/theme.h"
#include "app/state/app_state.h"
#include "app/state/store_access.h"
#include "engine/channel.h"

namespace {

using namespace tessaro;
using SteadyClock = std::chrono::steady_clock;

// Drops what is sent: the search sends nothing.
class SilentMessenger : public engine::ChannelMessenger {
  public:
    void invoke(const QString&, const engine::MethodCall&, engine::ReplyHandler) override {}
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // The program's own look, whose style sheet the grid paints under.
    applyTheme(application, lightTheme());
    const int count = argc > 1 ? std::stoi(argv[1]) : 10000;
    // No data folder is written: the catalogue goes straight into memory.
    AppState app("");
    const char* words[] = {"exercise book", "uniform shirt", "tuition fee", "pencil case", "lab fee"};
    for (int i = 0; i < count; ++i) {
        Product product("Item " + std::to_string(i) + " " + words[i % 5], 100 + i);
        product.isService = i % 2 == 0;
        product.trackStock = !product.isService;
        product.stock = i % 13;
        product.category = i % 3 == 0 ? "Books" : (i % 3 == 1 ? "Uniform" : "Fees");
        product.sku = "SKU-" + std::to_string(i);
        product.barcode = std::to_string(4006381000000 + i);
        mutableData(app).products.put(product.id, product);
    }
    SilentMessenger messenger;
    TillScreen screen(app, messenger);
    screen.resize(1400, 900);
    screen.show();
    QApplication::processEvents();

    const std::string typed[] = {"exercise", "uniform shirt", "sku-12", "item 99", "400638100999", "zzz"};
    // Each key in three parts: the search alone (the floor every refresh pays), the text set into the field
    // with the model refreshed, and the events that follow, in which the grid lays out and paints its tiles.
    const auto since = [](SteadyClock::time_point start) {
        return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    };
    ProductSearchIndex index(app.data());
    std::vector<double> keys, searches, refreshes, paints, changedKeys;
    bool reset = false;
    QObject::connect(screen.gridModel(), &QAbstractItemModel::modelReset, [&reset] { reset = true; });
    for (int round = 0; round < 5; ++round) {
        for (const std::string& text : typed) {
            screen.searchField()->clear();
            QApplication::processEvents();
            for (std::size_t n = 1; n <= text.size(); ++n) {
                const std::string part = text.substr(0, n);
                reset = false;
                auto start = SteadyClock::now();
                const auto found = index.search(part, ProductGridModel::kLimit);
                searches.push_back(since(start));
                start = SteadyClock::now();
                screen.searchField()->setText(QString::fromStdString(part));
                const double refresh = since(start);
                const auto painted = SteadyClock::now();
                QApplication::processEvents();
                const double paint = since(painted);
                refreshes.push_back(refresh);
                paints.push_back(paint);
                keys.push_back(refresh + paint);
                if (reset) changedKeys.push_back(refresh + paint);
                if (found.empty() && screen.gridModel()->rowCount() != 0) return 1;
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double frame = 1000.0 / 60.0;
    const double worst = *std::max_element(keys.begin(), keys.end());
    std::printf(
        "%d items, %zu keystrokes: median %.2f ms (%.2f of a frame), worst %.2f ms (%.2f of a frame)\n"
        "  of which the search alone: median %.2f ms; field and model: median %.2f ms; layout and paint: "
        "median %.2f ms, worst %.2f ms\n"
        "  the %zu keys that changed the tiles: median %.2f ms (%.2f of a frame), worst %.2f ms\n",
        count, keys.size(), median(keys), median(keys) / frame, worst, worst / frame, median(searches),
        median(refreshes), median(paints), *std::max_element(paints.begin(), paints.end()),
        changedKeys.size(), median(changedKeys), median(changedKeys) / frame,
        *std::max_element(changedKeys.begin(), changedKeys.end()));
    return 0;
}
