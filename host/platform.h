#pragma once

// The host's platform layer: the pieces that differ between Windows and the
// other systems. No Qt here, so the Windows side stays self-contained.
#if defined(_WIN32)
#include "win32_platform.h"
#else
#include "linux_platform.h"
#endif
