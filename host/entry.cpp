/*
 * Sets up the program's console and the engine's project. Attaching to the parent's console comes
 * first, because its result helps decide whether a debug console opens.
 */
#include "host/entry.h"

#include "host/platform.h"

namespace tessaro::host {

void prepareConsole(void (*resyncEngineStreams)()) {
    const bool attached = platform::attachParentConsole();
    if (platform::shouldOpenDebugConsole(attached, platform::debuggerPresent()))
        platform::openDebugConsole(resyncEngineStreams);
}

engine::EngineProject makeEntryProject() {
    engine::EngineProject project(kDataFolder);
    project.entryArguments = platform::collectEntryArguments();
    return project;
}

}  // namespace tessaro::host
