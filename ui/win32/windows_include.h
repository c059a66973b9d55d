// The Windows API headers of the backend, included in one place.
#pragma once

#include <windows.h>
