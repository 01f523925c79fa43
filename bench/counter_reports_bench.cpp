// Times the counter's reading work over the sales of a data folder made by generate_school (93 days of 800
// sales): the history search per keystroke, the summary of "Last 30 days", the shift summary of a busy day,
// and the sales export of 30 days, streamed to its file and flushed, against writing the same bytes durably.
// Run: build/bench/counter_reports_bench <folder> [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "app/counter/report_csv.h"
#include "app/counter/sales_history.h"
#include "app/counter/sales_summary.h"
#include "app/counter/shifts.h"
#include "app/data/data_service.h"
#include "app/data/file_store.h"
#include "bench/large_school.h"
#include "bench/large_school_run.h"

namespace {

using namespace tessaro;
using Steady = std::chrono::steady_clock;

// The time the work took on this thread's processor: the machine these figures are taken on is shared, and
// wall time there measures the other programs as much as this one. The durable write is the exception: it
// waits for the disk, so it is timed on the wall clock.
double cpuNowMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

template <class Work>
double millis(Work work) {
    const double start = cpuNowMs();
    work();
    return cpuNowMs() - start;
}

template <class Work>
double wallMillis(Work work) {
    const auto start = Steady::now();
    work();
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Opens, writes every piece the source hands over as it comes, and flushes to the disk: the export's own
// durable write and, with the whole text as its one piece, the floor's.
void writeDurably(const std::filesystem::path& path, const ByteSource& source) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("cannot open " + path.string());
    source([fd](std::string_view piece) {
        std::size_t done = 0;
        while (done < piece.size()) {
            const ssize_t n = ::write(fd, piece.data() + done, piece.size() - done);
            if (n <= 0) throw std::runtime_error("write failed");
            done += static_cast<std::size_t>(n);
        }
    });
    ::fsync(fd);
    ::close(fd);
}

constexpr double kFrameMs = 1000.0 / 60;

}  // namespace

int main(int argc, char** argv) {
    // The export's memory comes as it does in the program.
    const bench::LargeSchoolRun start = bench::startLargeSchoolRun(argc, argv, 15);
    try {
        const std::filesystem::path& parent = start.parent;
        const int runs = start.runs;
        const LocalTime now = start.now;
        FileStore store(DataFolder(parent), [&] { return now; });
        DataSet data = store.loadAll(now);
        store.loadSalesRange(data, now.addDays(-120), now);
        DataService service(data, [&] { return now; });
        std::printf("sales in memory: %zu\n", data.sales.size());

        // The history: its index made once per change of the sales, then a student's name typed letter by
        // letter, and a search that matches nothing.
        SalesSearchIndex index;
        std::vector<double> indexMs;
        for (int r = 0; r < runs; ++r) indexMs.push_back(millis([&] { index.rebuild(data); }));
        std::printf("history index of %zu sales: median %.2f ms\n", index.size(), median(indexMs));
        for (const std::string& typed : {std::string("olivia silva"), std::string("zzzz")}) {
            std::vector<double> perKey;
            std::size_t listed = 0;
            for (int r = 0; r < runs; ++r) {
                for (std::size_t n = 1; n <= typed.size(); ++n) {
                    perKey.push_back(millis([&] { listed = index.search(typed.substr(0, n)).sales.size(); }));
                }
            }
            std::printf(
                "history search \"%s\" per keystroke: median %.2f ms, worst %.2f ms (%zu listed at the "
                "end; a frame is %.1f ms)\n",
                typed.c_str(), median(perKey), *std::max_element(perKey.begin(), perKey.end()), listed,
                kFrameMs);
        }

        // The summary of the last 30 days, against its floor: walking the sales in memory to read each one's
        // time, which a pass over a list of this size cannot do without.
        const auto [from, to] = periodRange(ReportRange::month, now);
        std::vector<double> walkMs;
        std::size_t inPeriod = 0;
        for (int r = 0; r < runs; ++r) {
            walkMs.push_back(millis([&] {
                inPeriod = 0;
                for (const Sale& sale : data.sales) inPeriod += !(sale.time < from) && sale.time < to;
            }));
        }
        std::printf("floor, reading the time of every sale in memory: median %.2f ms (%zu in the period)\n",
                    median(walkMs), inPeriod);
        std::vector<double> summaryMs;
        SalesSummary summary;
        for (int r = 0; r < runs; ++r)
            summaryMs.push_back(millis([&] { summary = summarizeSales(data.sales, from, to); }));
        std::printf(
            "summarizeSales last 30 days: median %.2f ms, worst %.2f ms (%.2f of a frame, %.2f x the floor; "
            "%d sales, %d refunds)\n",
            median(summaryMs), *std::max_element(summaryMs.begin(), summaryMs.end()),
            median(summaryMs) / kFrameMs, median(summaryMs) / median(walkMs), summary.salesCount,
            summary.refundCount);

        // The reports' reloads keep the period's sums: the first load of the period sums its sales once, and
        // a reload after each new sale or refund adds only that; going back to a chip asked for before adds
        // nothing.
        std::vector<double> coldMs, warmMs, chipMs;
        for (int r = 0; r < runs; ++r) {
            SalesSummaryCache cache;
            coldMs.push_back(millis([&] { summary = cache.summarize(data.sales, from, to); }));
            for (int k = 0; k < 5; ++k) {
                Sale sale = data.sales.back();
                sale.id = "bench-" + std::to_string(r) + "-" + std::to_string(k);
                if (k % 2 == 1) sale.kind = SaleKind::refund;
                data.sales.push_back(std::move(sale));
                warmMs.push_back(millis([&] { summary = cache.summarize(data.sales, from, to); }));
            }
            const auto [weekFrom, weekTo] = periodRange(ReportRange::week, now);
            cache.summarize(data.sales, weekFrom, weekTo);
            chipMs.push_back(millis([&] { summary = cache.summarize(data.sales, from, to); }));
            for (int k = 0; k < 5; ++k) data.sales.pop_back();
        }
        std::printf(
            "summary of last 30 days kept between reloads: first load median %.2f ms (%.2f x the floor); "
            "reload after a sale or refund median %.3f ms, worst %.3f ms (%.4f of a frame); back to the chip "
            "median %.3f ms\n",
            median(coldMs), median(coldMs) / median(walkMs), median(warmMs),
            *std::max_element(warmMs.begin(), warmMs.end()), median(warmMs) / kFrameMs, median(chipMs));

        // The shift summary of the busiest day: a shift over the whole last day.
        Shift shift(now.startOfDay(), 10000, "");
        shift.closedAt = now.startOfDay().addDays(1);
        std::vector<double> shiftMs;
        ShiftSummary shiftSum{shift};
        for (int r = 0; r < runs; ++r)
            shiftMs.push_back(millis([&] { shiftSum = shiftSummary(service, shift); }));
        std::printf("shiftSummary of a day: median %.2f ms, worst %.2f ms (%d sales in the shift)\n",
                    median(shiftMs), *std::max_element(shiftMs.begin(), shiftMs.end()), shiftSum.salesCount);

        // The sales export of 30 days against writing the same bytes durably.
        const auto sales = salesInPeriod(data.sales, from, to);
        std::size_t rows = 0;
        for (const Sale* s : sales) rows += s->lines.size();
        std::string csv = salesCsv(sales, data.settings.currency);
        std::vector<double> buildMs, writeMs, csvCpuMs;
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / "counter_reports_bench.csv";
        const ByteSource whole = [&csv](const ByteSink& sink) { sink(csv); };
        const ByteSource streamed = [&](const ByteSink& sink) {
            writeSalesCsv(sales, data.settings.currency, sink);
        };
        // The export and the floor each first every other run: a durable write just after another swings with
        // what the disk still does for the first.
        for (int r = 0; r < runs; ++r) {
            const auto exportAndWrite = [&] {
                buildMs.push_back(wallMillis([&] { writeDurably(out, streamed); }));
            };
            const auto writeOnly = [&] { writeMs.push_back(wallMillis([&] { writeDurably(out, whole); })); };
            if (r % 2 == 0) {
                exportAndWrite();
                writeOnly();
            } else {
                writeOnly();
                exportAndWrite();
            }
            std::size_t made = 0;
            csvCpuMs.push_back(
                millis([&] { streamed([&made](std::string_view piece) { made += piece.size(); }); }));
            if (made != csv.size()) throw std::runtime_error("the streamed export differs in length");
        }
        if (collectBytes(streamed) != csv) throw std::runtime_error("the streamed export differs");
        std::filesystem::remove(out);
        std::printf(
            "sales export of 30 days streamed to the file, durably: median %.1f ms for %zu rows (%.0f "
            "rows/s), %zu bytes\n",
            median(buildMs), rows, static_cast<double>(rows) / (median(buildMs) / 1000), csv.size());
        std::printf("the export's bytes made alone, on the processor: median %.1f ms (%.0f rows/s)\n",
                    median(csvCpuMs), static_cast<double>(rows) / (median(csvCpuMs) / 1000));
        std::printf("writing the same bytes durably: median %.1f ms; ratio export / write: %.2f\n",
                    median(writeMs), median(buildMs) / median(writeMs));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "failed: %s\n", e.what());
        return 1;
    }
    return 0;
}
