#pragma once

// Resource ids of velmora.exe.
#define IDI_APP_ICON 101
