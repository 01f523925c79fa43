/*
 * Ties one application library to one view and carries the traffic between it and the plug-ins.
 * load() must succeed before startApplication(), which hands the entry a context that forwards to
 * the engine. The registrars are thin fronts too, so all plug-ins write into the same handler
 * table and delegate list. invoke() looks channels up in that table, and frame callbacks wait in a
 * queue until frameDrawn() empties it. Teardown deletes the view first and unloads the library
 * last.
 */
#include "engine/engine.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QWidget>
#include <exception>

namespace tessaro::engine {

// Stays outside the unnamed namespace because Engine names this class as a friend, which lets it
// reach the private tables.
class EngineRegistrar final : public PluginRegistrar {
  public:
    explicit EngineRegistrar(Engine& engine) : engine_(engine) {}
    void setMethodHandler(const QString& channel, MethodHandler handler) override {
        if (handler)
            engine_.handlers_.insert(channel, std::move(handler));
        else
            engine_.handlers_.remove(channel);
    }
    void addTopLevelDelegate(TopLevelDelegate delegate) override {
        if (delegate) engine_.delegates_.push_back(std::move(delegate));
    }
    QWidget* view() const override { return engine_.view_; }

  private:
    Engine& engine_;
};

namespace {

class EngineAppContext final : public AppContext {
  public:
    explicit EngineAppContext(Engine& engine) : engine_(engine) {}
    QWidget* view() const override { return engine_.view(); }
    const QStringList& arguments() const override { return engine_.arguments(); }
    ChannelMessenger& messenger() const override { return engine_; }

  private:
    Engine& engine_;
};

}  // namespace

Engine::Engine(const EngineProject& project) : project_(project) {
    for (const std::string& argument : project_.entryArguments)
        arguments_.append(QString::fromUtf8(argument.data(), qsizetype(argument.size())));
}

Engine::~Engine() {
    // The application's widgets run code of the library: they go before it is unloaded.
    delete view_;
    view_ = nullptr;
    handlers_.clear();
    delegates_.clear();
    frameCallbacks_.clear();
    if (library_.isLoaded()) library_.unload();
}

QString Engine::programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString Engine::resolve(const std::u16string& projectPath) const {
    QString relative = QString::fromStdU16String(projectPath);
    // "data\app.so" becomes "data/app.so", and filePath() then puts the program folder in front.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(programFolder()).filePath(relative);
}

bool Engine::load() {
    const QString path = resolve(project_.applicationLibraryPath);
    // An absolute file name keeps the loader from searching anywhere else for the application.
    library_.setFileName(path);
    if (!library_.load()) {
        errorText_ = library_.errorString();
        return false;
    }
    entry_ = reinterpret_cast<TessaroAppEntry>(library_.resolve(kAppEntrySymbol));
    if (entry_ == nullptr) {
        errorText_ = QStringLiteral("%1 has no entry %2").arg(path, QLatin1String(kAppEntrySymbol));
        // entry_ stays null on this path, so a later startApplication() refuses to run.
        library_.unload();
        return false;
    }
    return true;
}

bool Engine::startApplication(QWidget* view) {
    if (entry_ == nullptr || view == nullptr) return false;
    // Set before the entry runs, because the context's view() reads it.
    view_ = view;
    // The application may keep the context for later channel calls: it lives as long as the engine.
    if (!context_) context_ = std::make_unique<EngineAppContext>(*this);
    // Starts as a failure, so an entry that throws ends up on the same path as one that returns
    // nonzero.
    int result = 1;
    try {
        result = entry_(context_.get());
    } catch (const std::exception& e) {
        errorText_ = QString::fromUtf8(e.what());
    } catch (...) {
        errorText_ = QStringLiteral("the application's entry failed");
    }
    if (result != 0) {
        if (errorText_.isEmpty()) errorText_ = QStringLiteral("the application could not make its view");
        // The caller keeps the widget after a failure: with this null, the destructor does not
        // delete it a second time.
        view_ = nullptr;
        return false;
    }
    return true;
}

// Makes the registrar at the first request for a name and returns the same one afterwards. The
// engine owns it, so the pointer lasts no longer than the engine.
PluginRegistrar* Engine::registrarForPlugin(const QString& name) {
    auto it = registrars_.find(name);
    if (it == registrars_.end()) it = registrars_.insert(name, std::make_shared<EngineRegistrar>(*this));
    return it.value().get();
}

void Engine::invoke(const QString& channel, const MethodCall& call, ReplyHandler reply) {
    const auto it = handlers_.constFind(channel);
    if (it == handlers_.constEnd()) {
        reply(MethodReply::failure(QLatin1String(kNoHandlerError),
                                   QStringLiteral("No handler for %1").arg(channel)));
        return;
    }
    // A handler that throws still answers; a second answer of the same call is dropped.
    auto answered = std::make_shared<bool>(false);
    // Copies of this reply share one flag, so a handler may keep one and answer later. If it
    // answers and then throws, the failure below is dropped.
    ReplyHandler once = [answered, reply](const MethodReply& r) {
        if (*answered) return;
        *answered = true;
        reply(r);
    };
    // Copied out of the table, so a handler that replaces or removes itself during the call does
    // not destroy the function being run.
    const MethodHandler handler = it.value();
    try {
        handler(call, once);
    } catch (const std::exception& e) {
        once(MethodReply::failure(QLatin1String(kHandlerFailedError), QString::fromUtf8(e.what())));
    } catch (...) {
        once(MethodReply::failure(QLatin1String(kHandlerFailedError), QStringLiteral("unknown failure")));
    }
}

std::optional<qintptr> Engine::handleTopLevelMessage(const TopLevelMessage& message) {
    for (const TopLevelDelegate& delegate : delegates_) {
        // Tests for a result, not its value: a delegate that returns 0 also stops the loop.
        if (auto result = delegate(message)) return result;
    }
    return std::nullopt;
}

void Engine::reloadSystemFonts() {
    if (view_ == nullptr) return;
    // Widgets that follow the system font pick up the new one and lay themselves out again.
    QEvent change(QEvent::ApplicationFontChange);
    QApplication::sendEvent(view_, &change);
    for (QWidget* child : view_->findChildren<QWidget*>()) QApplication::sendEvent(child, &change);
    view_->update();
}

void Engine::setNextFrameCallback(std::function<void()> callback) {
    if (callback) frameCallbacks_.push_back(std::move(callback));
}

void Engine::frameDrawn() {
    std::vector<std::function<void()>> due;
    // Emptying the queue first means a callback that registers another one leaves it for the next
    // frame instead of growing the vector being walked.
    due.swap(frameCallbacks_);
    for (auto& callback : due) callback();
}

}  // namespace tessaro::engine
