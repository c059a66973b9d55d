// GDI+ needs min and max, which NOMINMAX keeps out of <windows.h>.
#pragma once

#include "ui/win32/windows_include.h"

#include <algorithm>

namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus

#include <objidl.h>

#include <gdiplus.h>
