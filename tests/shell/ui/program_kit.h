#pragma once

// What the programs that start the whole application without the host share (the galleries of the program,
// the survey, the screen and start-up benchmarks): the engine's context the host would give, the quiet output
// a benchmark's table needs, and the loaded program.

#include <QApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <utility>

#include "app/main/built_sections.h"
#include "app/shell/ui/app_root.h"
#include "app/shell/ui/interface_language.h"
#include "app/state/app_state.h"
#include "engine/app_api.h"
#include "tests/shell/ui/ui_test_support.h"

namespace tessaro::test {

// The channels answer that no plug-in is there: the update check and printing are no part of the work.
class AbsentPlugins final : public engine::ChannelMessenger {
  public:
    void invoke(const QString&, const engine::MethodCall&, engine::ReplyHandler reply) override {
        reply(engine::MethodReply::failure(QStringLiteral("absent"), QStringLiteral("no plug-in")));
    }
};

// The context the host gives the application, for a program that starts it on its own: no view of the host's,
// no arguments, and a `Messenger` behind the channels.
template <class Messenger>
class StandaloneContext final : public engine::AppContext {
  public:
    QWidget* view() const override { return nullptr; }
    const QStringList& arguments() const override { return arguments_; }
    Messenger& messenger() const override { return messenger_; }

  private:
    QStringList arguments_;
    mutable Messenger messenger_;
};

// Keeps the offscreen platform's warning at every window it cannot size by hints out of the output; every
// other message goes to the error output as it would.
inline void quietSizeHintWarnings() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtWarningMsg || !message.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
}

// The program's root over `state` with every built section, in English with the catalogues compiled in,
// once its start-up load has finished (however long the data folder takes to read).
inline std::unique_ptr<AppRoot> loadedRoot(std::unique_ptr<AppState> state, engine::AppContext& context) {
    auto root = std::make_unique<AppRoot>(std::move(state), builtSections(context),
                                          LanguageSources{{"en"}, &readCatalogueResource});
    root->load();
    while (root->homeShell() == nullptr) settle();
    return root;
}

}  // namespace tessaro::test
