// The engine: the project's paths, loading the application beside the program, its entry, channels,
// top-level delegates, the next-frame callback and unloading.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/view_controller.h"

namespace tessaro::engine {
namespace {

TEST(EngineProject, NamesThreePathsUnderTheFolderAndNothingElse) {
    // Only the joining of names is checked here, so no such folder has to exist.
    const EngineProject project(u"data");
    EXPECT_EQ(project.assetsPath, u"data/assets");
    EXPECT_EQ(project.unicodeDataPath, u"data/icudtl.dat");
    EXPECT_EQ(project.applicationLibraryPath, u"data/app.so");
    EXPECT_TRUE(project.entryPoint.empty());
    EXPECT_TRUE(project.entryArguments.empty());
    for (int option : project.options) EXPECT_EQ(option, 0);
}

TEST(Runtime, NamesTheApplicationAfterTheVersionBlock) {
    // Qt's application-data folder, and so the data folder, follows these two names.
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("norvane"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Velmora"));
}

TEST(Engine, LoadsTheApplicationBesideTheProgramWhateverTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    // A relative "probe" cannot be found from this empty folder, so loading succeeds only if the
    // path is taken from the program's own folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    EngineProject project(u"probe");
    // The three arguments show that a space does not split one, that an empty one is not dropped,
    // and that bytes are read as UTF-8: C3 BC arrives as U+00FC.
    project.entryArguments = {"a b", "", "\xc3\xbc"};
    {
        ViewController controller(project, 640, 480);
        // Restored before the assertions, because a failing ASSERT leaves the test at once and
        // later tests would then run in a temporary folder that has been removed.
        QDir::setCurrent(before);
        ASSERT_NE(controller.engine(), nullptr);
        ASSERT_NE(controller.view(), nullptr);
        EXPECT_EQ(controller.view()->size(), QSize(640, 480));
        // The probe application puts the arguments it received into this property of its view,
        // which makes them visible from outside the library.
        EXPECT_EQ(controller.view()->property("probeArguments").toStringList(),
                  (QStringList{QStringLiteral("a b"), QString(), QStringLiteral("\u00fc")}));
    }
    QDir::setCurrent(before);
}

// The three failures stop at different stages. Without a library the controller has no engine;
// without the entry symbol load() returns false and the error names that symbol; when only the
// view fails, the engine remains and view() is null.
TEST(Engine, ReportsAMissingLibraryOrEntryAndAViewThatCannotBeMade) {
    {
        ViewController missing(EngineProject(u"nowhere"), 100, 100);
        EXPECT_EQ(missing.engine(), nullptr);
    }
    {
        // Uses an Engine directly so that the error text can be read; the case above shows that a
        // controller may have no engine left to ask.
        Engine entryless(EngineProject(u"entryless"));
        EXPECT_FALSE(entryless.load());
        EXPECT_TRUE(entryless.errorText().contains(QLatin1String(kAppEntrySymbol)));
    }
    ViewController failing(EngineProject(u"failing"), 100, 100);
    EXPECT_NE(failing.engine(), nullptr);
    EXPECT_EQ(failing.view(), nullptr);
}

TEST(Engine, UnloadsTheApplicationWhenReleased) {
    const QByteArray path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("probe/app.so")).toLocal8Bit();
    {
        ViewController controller(EngineProject(u"probe"), 100, 100);
        ASSERT_NE(controller.view(), nullptr);
        // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the
        // process, which makes it a test for "still loaded".
        void* handle = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD);
        ASSERT_NE(handle, nullptr);
        // A successful dlopen adds a reference even with RTLD_NOLOAD. Without this dlclose the
        // library would stay loaded and the last check would fail.
        dlclose(handle);
    }
    // The inner scope has ended, so the controller is destroyed and its hold on the library must
    // be gone.
    EXPECT_EQ(dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

class Channels : public ::testing::Test {
  protected:
    MethodReply call(const QString& channel, const MethodCall& methodCall) {
        // The handler captures this local list by reference, so the handlers in these tests must
        // reply before invoke returns; a later reply would count as none here and then write to a
        // dead list.
        std::vector<MethodReply> replies;
        engine.invoke(channel, methodCall, [&](const MethodReply& reply) { replies.push_back(reply); });
        EXPECT_EQ(replies.size(), 1u) << "every call is answered exactly once";
        // A failed EXPECT does not stop the helper, so an empty list must not reach front().
        return replies.empty() ? MethodReply{} : replies.front();
    }

    // The tests of this fixture never call load(): channels are used here between a registrar and
    // the engine alone.
    Engine engine{EngineProject(u"probe")};
};

TEST_F(Channels, CarryMethodAndArgumentsIncludingBytesToTheHandlerAndBack) {
    MethodCall received;
    engine.registrarForPlugin(QStringLiteral("p"))
        ->setMethodHandler(QStringLiteral("c"), [&](const MethodCall& c, const ReplyHandler& reply) {
            received = c;
            reply(MethodReply::success(c.arguments.value(QStringLiteral("bytes")).toByteArray().size()));
        });
    // The length is given because the data holds a zero byte: four characters, the zero and FF
    // make 6, while a plain C string would end after 4. The handler sends this size back as its
    // reply.
    const QByteArray bytes("%PDF\0\xff", 6);
    const MethodReply reply =
        call(QStringLiteral("c"), {QStringLiteral("m"), {{QStringLiteral("bytes"), bytes}}});
    EXPECT_EQ(received.method, QStringLiteral("m"));
    EXPECT_EQ(received.arguments.value(QStringLiteral("bytes")).toByteArray(), bytes);
    EXPECT_TRUE(reply.ok);
    EXPECT_EQ(reply.value.toInt(), 6);
}

TEST_F(Channels, AnswerWithAnErrorWithoutHandlerOrWhenTheHandlerThrows) {
    EXPECT_EQ(call(QStringLiteral("none"), {}).errorCode, QLatin1String(kNoHandlerError));

    PluginRegistrar* registrar = engine.registrarForPlugin(QStringLiteral("p"));
    registrar->setMethodHandler(QStringLiteral("c"), [](const MethodCall&, const ReplyHandler&) {
        throw std::runtime_error("printer on fire");
    });
    // The exception does not leave invoke: it becomes a failed reply whose message is the
    // exception's what().
    const MethodReply thrown = call(QStringLiteral("c"), {});
    EXPECT_FALSE(thrown.ok);
    EXPECT_EQ(thrown.errorCode, QLatin1String(kHandlerFailedError));
    EXPECT_EQ(thrown.errorMessage, QStringLiteral("printer on fire"));

    registrar->setMethodHandler(QStringLiteral("c"), [](const MethodCall&, const ReplyHandler& reply) {
        reply(MethodReply::success(1));
        reply(MethodReply::success(2));  // dropped
    });
    // The first reply wins, and the count in call() also checks that the second one never reaches
    // the caller.
    EXPECT_EQ(call(QStringLiteral("c"), {}).value.toInt(), 1);

    // Setting a handler again replaces the earlier one, and setting an empty one removes it, so
    // the channel answers as if it had never been registered.
    registrar->setMethodHandler(QStringLiteral("c"), {});
    EXPECT_EQ(call(QStringLiteral("c"), {}).errorCode, QLatin1String(kNoHandlerError));
}

TEST_F(Channels, SameRegistrarForTheSameName) {
    // The comparison is of pointers: asking twice gives one shared registrar, not two equal ones.
    EXPECT_EQ(engine.registrarForPlugin(QStringLiteral("a")), engine.registrarForPlugin(QStringLiteral("a")));
    EXPECT_NE(engine.registrarForPlugin(QStringLiteral("a")), engine.registrarForPlugin(QStringLiteral("b")));
}

TEST(TopLevelDelegates, TheFirstThatHandlesAMessageEndsIt) {
    Engine engine(EngineProject(u"probe"));
    // With no delegate added the result is empty, which callers can tell apart from a delegate
    // that answers 0.
    EXPECT_FALSE(engine.handleTopLevelMessage({}).has_value());
    std::vector<int> seen;
    PluginRegistrar* registrar = engine.registrarForPlugin(QStringLiteral("p"));
    // Delegates are asked in the order they were added. An empty result passes the message on; a
    // value ends the round and becomes the engine's answer.
    registrar->addTopLevelDelegate([&](const TopLevelMessage& m) -> std::optional<qintptr> {
        seen.push_back(1);
        if (m.nativeMessage == 7) return 42;
        return std::nullopt;
    });
    registrar->addTopLevelDelegate([&](const TopLevelMessage&) -> std::optional<qintptr> {
        seen.push_back(2);
        return 5;
    });
    TopLevelMessage handledByFirst;
    handledByFirst.nativeMessage = 7;
    EXPECT_EQ(engine.handleTopLevelMessage(handledByFirst), std::optional<qintptr>(42));
    EXPECT_EQ(seen, (std::vector<int>{1}));
    // This message does not carry 7, so the first delegate passes and the second answers 5; `seen`
    // grows from {1} to {1, 1, 2}.
    EXPECT_EQ(engine.handleTopLevelMessage({}), std::optional<qintptr>(5));
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2}));
}

TEST(NextFrame, RunsOnceAfterTheViewDrawsEvenWhileHidden) {
    ViewController controller(EngineProject(u"probe"), 200, 100);
    ASSERT_NE(controller.view(), nullptr);
    int calls = 0;
    // Setting the callback does not ask for a frame by itself, so the first round of events leaves
    // the count at 0.
    controller.engine()->setNextFrameCallback([&] { ++calls; });
    QApplication::processEvents();
    EXPECT_EQ(calls, 0) << "no frame was asked for";
    // Only requests the frame; painting, and with it the callback, happens when events are
    // processed.
    controller.forceRedraw();
    EXPECT_EQ(calls, 0) << "the callback waits until the frame is painted";
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(controller.view()->isVisible());
    // The callback is used up by its first frame: a second redraw without setting it again leaves
    // the count at 1.
    controller.forceRedraw();
    QApplication::processEvents();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tessaro::engine
