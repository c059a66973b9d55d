// <windows.h> without the macros that would rename the toolkit's own methods.
#pragma once

#include <windows.h>

#undef FindWindow
#undef MessageBox
