// The printing channel, with a recording printer in place of the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "plugins/print/print_plugin.h"
#include "tests/plugins/channel_call.h"

namespace tessaro::plugins {
namespace {

// The throw comes before the job is recorded, so a failing print leaves jobs as it was. With
// accept false the job is still recorded and print returns false, which stands for a cancelled
// dialog.
class RecordingPrinter final : public PrintService {
  public:
    bool print(const PrintJob& job) override {
        if (failure) throw std::runtime_error("paper jam");
        jobs.push_back(job);
        return accept;
    }
    std::vector<PrintJob> jobs;
    bool accept = true;
    bool failure = false;
};

// Sizes are in points, 72 to the inch: 148 mm is 148 * 72 / 25.4 = 419.53, 210 mm is 595.28, and
// each margin of 56.69 is 20 mm.
QVariantMap a5Job(const QByteArray& bytes) {
    return {{kJobNameKey, QStringLiteral("report-card.pdf")},
            {kBytesKey, bytes},
            {kPageWidthKey, 419.53},
            {kPageHeightKey, 595.28},
            {kMarginLeftKey, 56.69},
            {kMarginTopKey, 56.69},
            {kMarginRightKey, 56.69},
            {kMarginBottomKey, 56.69}};
}

class PrintChannel : public ::testing::Test {
  protected:
    // The printer is shared with the plugin, so tests can change its answer and read its jobs
    // after registration.
    void SetUp() override {
        registerPrintPlugin(*engine.registrarForPlugin(QLatin1String(engine::kPrintPluginName)), printer);
    }
    engine::MethodReply print(const QVariantMap& arguments) {
        return callChannel(engine, kPrintChannel, kPrintPdfMethod, arguments);
    }

    engine::Engine engine{engine::EngineProject(u"unused")};
    std::shared_ptr<RecordingPrinter> printer = std::make_shared<RecordingPrinter>();
};

TEST_F(PrintChannel, HandsJobNamePageFormatAndBytesToThePrinter) {
    // The length is given because the data holds a zero byte, at which a plain C string would end:
    // 9 characters of header and 2 raw bytes make 11.
    const QByteArray bytes("%PDF-1.4\n\x00\xff", 11);
    const engine::MethodReply reply = print(a5Job(bytes));
    ASSERT_TRUE(reply.ok) << reply.errorMessage.toStdString();
    EXPECT_TRUE(reply.value.toBool());
    ASSERT_EQ(printer->jobs.size(), 1u);
    const PrintJob& job = printer->jobs.front();
    EXPECT_EQ(job.jobName, QStringLiteral("report-card.pdf"));
    EXPECT_EQ(job.pdf, bytes);
    EXPECT_DOUBLE_EQ(job.format.width, 419.53);
    EXPECT_DOUBLE_EQ(job.format.height, 595.28);
    EXPECT_DOUBLE_EQ(job.format.marginLeft, 56.69);
    EXPECT_DOUBLE_EQ(job.format.marginBottom, 56.69);
    EXPECT_FALSE(job.format.isRoll());
}

TEST_F(PrintChannel, ARollHasAWidthAndNoHeight) {
    // With the height key left out the job counts as a roll. The margins are left out too and the
    // job is still accepted. The width is 80 mm in points, 226.77.
    const engine::MethodReply reply = print({{kJobNameKey, QStringLiteral("S-000012.pdf")},
                                             {kBytesKey, QByteArray("%PDF")},
                                             {kPageWidthKey, 80 * 72 / 25.4}});
    ASSERT_TRUE(reply.ok);
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_TRUE(printer->jobs.front().format.isRoll());
    EXPECT_NEAR(printer->jobs.front().format.width, 226.77, 0.01);
}

TEST_F(PrintChannel, ReportsACancelledDialogAndAFailedJob) {
    // Cancelling is not an error: ok is true and the value false.
    printer->accept = false;
    engine::MethodReply reply = print(a5Job("%PDF"));
    EXPECT_TRUE(reply.ok);
    EXPECT_FALSE(reply.value.toBool());

    // An exception from the printer turns into a failed reply carrying its text; accept is still
    // false but plays no part, as print throws first.
    printer->failure = true;
    reply = print(a5Job("%PDF"));
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.errorMessage, QStringLiteral("paper jam"));
}

TEST_F(PrintChannel, RefusesJobsThatDescribeNoPrintableDocument) {
    // An invalid QVariant, written {} in the cases, removes the key; a valid one replaces the
    // value from a5Job. QByteArray() is valid though empty, so that case keeps the key.
    const auto with = [](const char* key, const QVariant& value) {
        QVariantMap job = a5Job("%PDF");
        if (value.isValid())
            job.insert(QLatin1String(key), value);
        else
            job.remove(QLatin1String(key));
        return job;
    };
    // Margins count together with the opposite side: 400 + 56.69 = 456.69 exceeds the width
    // 419.53, and 560 + 56.69 = 616.69 exceeds the height 595.28.
    const struct {
        const char* name;
        QVariantMap arguments;
    } cases[] = {
        {"no bytes", with(kBytesKey, {})},
        {"empty bytes", with(kBytesKey, QByteArray())},
        {"bytes as text", with(kBytesKey, QStringLiteral("%PDF"))},
        {"no width", with(kPageWidthKey, {})},
        {"negative width", with(kPageWidthKey, -10.0)},
        {"width not a number", with(kPageWidthKey, QStringLiteral("wide"))},
        {"infinite height", with(kPageHeightKey, std::numeric_limits<double>::infinity())},
        {"NaN margin", with(kMarginTopKey, std::nan(""))},
        {"margins wider than the page", with(kMarginLeftKey, 400.0)},
        {"margins taller than the page", with(kMarginBottomKey, 560.0)},
    };
    for (const auto& c : cases) {
        const engine::MethodReply reply = print(c.arguments);
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_EQ(reply.errorCode, QLatin1String(kInvalidJobError)) << c.name;
    }
    EXPECT_TRUE(printer->jobs.empty());
    // Complete arguments do not help an unknown method.
    EXPECT_FALSE(callChannel(engine, kPrintChannel, "printImage", a5Job("%PDF")).ok);
}

}  // namespace
}  // namespace tessaro::plugins
