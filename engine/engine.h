#pragma once

#include <QHash>
#include <QLibrary>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/app_api.h"
#include "engine/engine_project.h"
#include "engine/plugin_registrar.h"

class QWidget;

namespace tessaro::engine {

class EngineRegistrar;

// Loads the application library named by the project, runs its entry on a view, routes channel calls to the
// plug-ins' handlers and offers the host window's messages to the plug-ins.
class Engine final : public ChannelMessenger {
  public:
    explicit Engine(const EngineProject& project);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Loads the application library and finds its entry; false (with errorText) when either is missing.
    bool load();
    // Runs the application's entry on the view; false when the entry reports that it could not make its view.
    bool startApplication(QWidget* view);
    QString errorText() const { return errorText_; }

    // The folder of the running program, against which the project's relative paths are resolved.
    static QString programFolder();
    QString resolve(const std::u16string& projectPath) const;

    PluginRegistrar* registrarForPlugin(const QString& name);
    void invoke(const QString& channel, const MethodCall& call, ReplyHandler reply) override;

    std::optional<qintptr> handleTopLevelMessage(const TopLevelMessage& message);
    void reloadSystemFonts();
    // Runs once, after the next frame the view draws.
    void setNextFrameCallback(std::function<void()> callback);
    void frameDrawn();
    bool waitsForFrame() const { return !frameCallbacks_.empty(); }

    const QStringList& arguments() const { return arguments_; }
    QWidget* view() const { return view_; }

  private:
    friend class EngineRegistrar;

    EngineProject project_;
    QStringList arguments_;
    QLibrary library_;
    TessaroAppEntry entry_ = nullptr;
    QWidget* view_ = nullptr;
    std::unique_ptr<AppContext> context_;
    QString errorText_;
    QHash<QString, std::shared_ptr<EngineRegistrar>> registrars_;
    QHash<QString, MethodHandler> handlers_;
    std::vector<TopLevelDelegate> delegates_;
    std::vector<std::function<void()>> frameCallbacks_;
};

}  // namespace tessaro::engine
