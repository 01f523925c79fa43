/*
 * Checks which web addresses may be opened, first through isOpenableUrl alone and then through the
 * plugin's channel. The channel test registers the plugin with an opener that records addresses
 * instead of starting a browser, and sends its calls through callChannel. A refused address must
 * give the error code and not reach the opener; an accepted one must reach it once.
 */
#include <gtest/gtest.h>

#include <QUrl>

#include "engine/engine.h"
#include "plugins/open_url/open_url_plugin.h"
#include "tests/plugins/channel_call.h"

namespace tessaro::plugins {
namespace {

TEST(OpenUrl, AcceptsOnlyHttpAndHttpsAddressesWithAHost) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"https://downloads.example.com/downloads/tessaro-setup.exe", true},
        {"http://example.com", true},
        {"HTTPS://Example.COM/a?b=c#d", true},
        {"  https://example.com/  ", true},
        {"file:///etc/passwd", false},
        {"FILE:///C:/Windows/system32/cmd.exe", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(document.cookie)", false},
        {"mailto:office@example.com", false},
        {"ftp://example.com/file", false},
        {"ms-settings:display", false},
        {"https://", false},
        {"https:///path-only", false},
        {"//example.com/protocol-relative", false},
        {"example.com", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOpenableUrl(QString::fromUtf8(c.address)), c.accepted) << c.address;
}

TEST(OpenUrl, ChannelRefusesOtherAddressesAndOpensTheRest) {
    engine::Engine engine(engine::EngineProject(u"unused"));
    std::vector<QUrl> opened;
    registerOpenUrlPlugin(*engine.registrarForPlugin(QLatin1String(engine::kOpenUrlPluginName)),
                          [&](const QUrl& url) {
                              opened.push_back(url);
                              // This result becomes the value of the reply, checked below with
                              // toBool.
                              return true;
                          });

    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)"}) {
        const engine::MethodReply reply =
            callChannel(engine, kOpenUrlChannel, kOpenUrlMethod, {{kUrlKey, refused}});
        EXPECT_FALSE(reply.ok) << refused;
        EXPECT_EQ(reply.errorCode, QLatin1String(kRefusedUrlError)) << refused;
    }
    EXPECT_TRUE(opened.empty());

    const engine::MethodReply reply = callChannel(engine, kOpenUrlChannel, kOpenUrlMethod,
                                                  {{kUrlKey, QStringLiteral("https://example.com/x")}});
    EXPECT_TRUE(reply.ok);
    EXPECT_TRUE(reply.value.toBool());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), QUrl(QStringLiteral("https://example.com/x")));

    // A method name the plugin does not know fails even with an https address, and the count below
    // stays at 1.
    EXPECT_FALSE(
        callChannel(engine, kOpenUrlChannel, "launch", {{kUrlKey, QStringLiteral("https://e.com")}}).ok);
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace tessaro::plugins
