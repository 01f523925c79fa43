// A test application whose view cannot be made.
#include "engine/app_api.h"

TESSARO_APP_EXPORT int tessaro_app_main(tessaro::engine::AppContext*) {
    return 1;
}
