#pragma once

#include "app/shell/ui/sections.h"

namespace tessaro {

namespace engine {
class AppContext;
}

// The screens of the built sections: the one list of what each feature's ui folder provides. A new section
// adds its factory here; a section without one shows an empty page with its title.
SectionFactories builtSections(engine::AppContext& context);

}  // namespace tessaro
