// Times the start as the user sees it, for an empty data folder and for the large school of generate_school:
// from the start of the application on its window (startApp, the window shown) to the first painted frame of
// the window (the loading page), and on to the first painted frame of the home shell with its first section.
// The window should come as soon with the large school as with none: its data is read beside the painting.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/start_up_bench <folder> [runs]
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/main/built_sections.h"
#include "app/shell/ui/app_start.h"
#include "app/shell/ui/home_shell.h"
#include "app/shell/ui/interface_language.h"
#include "app/shell/ui/loading_page.h"
#include "bench/bench_kit.h"
#include "bench/large_school.h"
#include "engine/app_api.h"
#include "host/platform.h"
#include "tests/shell/ui/program_kit.h"

namespace {

using namespace tessaro;
using SteadyClock = std::chrono::steady_clock;

using BenchContext = test::StandaloneContext<test::AbsentPlugins>;

bool isInside(QObject* object, const QWidget* ancestor) {
    for (QObject* at = object; at != nullptr; at = at->parent()) {
        if (at == ancestor) return true;
    }
    return false;
}

// The moments the window (the loading page, or the home shell when it comes first) and the home shell first
// paint, from any event of the application.
class FirstPaints : public QObject {
  public:
    explicit FirstPaints(AppRoot*& root) : root_(root) { qApp->installEventFilter(this); }
    ~FirstPaints() override { qApp->removeEventFilter(this); }
    std::optional<SteadyClock::time_point> loadingPage;
    std::optional<SteadyClock::time_point> homeShell;
    // The read's hand-over reaching the interface thread: the one queued call the root receives.
    std::optional<SteadyClock::time_point> readHandedOver;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (root_ != nullptr && watched == root_ && event->type() == QEvent::MetaCall && !readHandedOver)
            readHandedOver = SteadyClock::now();
        if (event->type() != QEvent::Paint || root_ == nullptr) return false;
        if (!loadingPage && isInside(watched, root_->loadingPage())) loadingPage = SteadyClock::now();
        if (!homeShell && root_->homeShell() != nullptr && isInside(watched, root_->homeShell())) {
            homeShell = SteadyClock::now();
            // A read that ends before the first frame (the empty folder's, on a busy machine) goes straight
            // to the home shell: that frame is then the window's first.
            if (!loadingPage) loadingPage = homeShell;
        }
        return false;
    }

  private:
    AppRoot*& root_;
};

struct StartTimes {
    double window = 0;                // ms to the loading page's first paint
    double home = 0;                  // ms to the home shell's first paint
    double after = 0;                 // ms from the read's hand-over to the home shell's first paint
    SteadyClock::time_point started;  // startApp called
    SteadyClock::time_point homePainted;
};

double since(SteadyClock::time_point start, SteadyClock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

StartTimes startOnce(const std::filesystem::path& dataParent, BenchContext& context) {
    AppRoot* root = nullptr;
    FirstPaints paints(root);
    auto window = std::make_unique<QWidget>();
    window->resize(1280, 720);
    const SteadyClock::time_point start = SteadyClock::now();
    AppStartOptions options;
    options.dataParent = dataParent;
    options.sections = builtSections(context);
    options.languages = {{"en-GB"}, readCatalogueResource};
    const LocalTime now = bench::largeSchoolNow(dataParent);
    options.clock = [now] { return now; };
    root = startApp(window.get(), std::move(options));
    window->show();
    // A loop that sleeps between events, as the program's own does: one that polls takes a processor from the
    // reading thread on a busy machine.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (paints.homeShell || SteadyClock::now() > start + std::chrono::seconds(60)) loop.quit();
    });
    poll.start(50);
    loop.exec();
    if (!paints.loadingPage || !paints.homeShell || !paints.readHandedOver)
        throw std::runtime_error("the home shell never painted");
    const StartTimes times{since(start, *paints.loadingPage), since(start, *paints.homeShell),
                           since(*paints.readHandedOver, *paints.homeShell), start, *paints.homeShell};
    root = nullptr;
    window.reset();
    return times;
}

std::int64_t ticks(SteadyClock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

SteadyClock::time_point fromTicks(std::int64_t ns) {
    return SteadyClock::time_point(std::chrono::nanoseconds(ns));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder of generate_school> [runs]\n", argv[0]);
        return 2;
    }
    // A fresh process's part (argv: folder "fresh" data-folder): one start, as the host starts, its moments
    // printed on the machine's steady clock, which the parent shares.
    const bool fresh = argc > 3 && std::string(argv[2]) == "fresh";
    if (fresh) host::platform::useLargeMemoryPages(argv);
    // As the host does first, so that the read at start allocates as it does in the program.
    host::platform::useOneMemoryPool();
    // The offscreen platform warns at every window it cannot size by hints; the table is what is wanted.
    test::quietSizeHintWarnings();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    if (fresh) {
        try {
            BenchContext context;
            const StartTimes times = startOnce(argv[3], context);
            std::printf("%lld %lld\n", static_cast<long long>(ticks(times.started)),
                        static_cast<long long>(ticks(times.homePainted)));
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "start_up_bench: %s\n", e.what());
            return 1;
        }
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    try {
        QTemporaryDir scratch;
        const std::filesystem::path empty = std::filesystem::path(scratch.path().toStdString()) / "empty";
        std::filesystem::create_directories(empty);
        // A copy, so that nothing the start does changes the generated school.
        const std::filesystem::path large =
            bench::copyLargeSchool(argv[1], std::filesystem::path(scratch.path().toStdString()) / "large");
        BenchContext context;
        // The first start pays for the fonts, the styles and the page cache; it is not counted.
        startOnce(empty, context);
        startOnce(large, context);

        std::vector<double> emptyWindow, emptyHome, largeWindow, largeHome, largeAfter;
        for (int i = 0; i < runs; ++i) {
            const StartTimes none = startOnce(empty, context);
            emptyWindow.push_back(none.window);
            emptyHome.push_back(none.home);
            const StartTimes school = startOnce(large, context);
            largeWindow.push_back(school.window);
            largeHome.push_back(school.home);
            largeAfter.push_back(school.after);
        }
        // The start the user waits for: a new process each time, from its creation (the program started
        // again for large memory pages included) and from startApp to the painted home shell.
        std::vector<double> freshFromProcess, freshFromStart;
        for (int i = 0; i < runs; ++i) {
            const SteadyClock::time_point spawned = SteadyClock::now();
            std::istringstream reply(bench::inFreshProcess({argv[1], "fresh", large.string()}));
            long long started = 0;
            long long home = 0;
            reply >> started >> home;
            freshFromProcess.push_back(since(spawned, fromTicks(home)));
            freshFromStart.push_back(since(fromTicks(started), fromTicks(home)));
        }
        // What the window waited for when the data was read before the first paint.
        const double read = bench::medianMillis(3, [&] {
            AppState app(large, [now = bench::largeSchoolNow(large)] { return now; });
            app.loadAppData({"en-GB"}, readCatalogueResource);
        });

        std::printf("start-up, median of %d, %s\n", runs, bench::machineLoad().c_str());
        std::printf("%-14s %22s %22s\n", "data", "window painted (ms)", "home shell painted (ms)");
        std::printf("%-14s %22.1f %22.1f\n", "empty", bench::median(emptyWindow), bench::median(emptyHome));
        std::printf("%-14s %22.1f %22.1f\n", "large school", bench::median(largeWindow),
                    bench::median(largeHome));
        const double gap = bench::median(largeWindow) - bench::median(emptyWindow);
        std::printf("the large school's window comes %.1f ms after the empty one's (goal: under 100 ms)\n",
                    gap);
        std::printf("the large school's home shell paints %.1f ms after its read has handed over\n",
                    bench::median(largeAfter));
        std::printf("the large school's load alone, on one thread: %.1f ms\n", read);
        std::printf(
            "a fresh process on the large school, home shell painted: %.1f ms from the process's "
            "creation, %.1f ms from startApp (goal: within 400 ms)\n",
            bench::median(freshFromProcess), bench::median(freshFromStart));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "start_up_bench: %s\n", e.what());
        return 1;
    }
}
