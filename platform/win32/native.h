// The one conversion between a port's Handle (an integer of pointer size) and the Win32
// handle, interface pointer or handle integer it stands for, both ways.
#pragma once

#include <type_traits>

#include "platform/types.h"

namespace platform::win32 {

template <typename T>
T Native(Handle handle) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<T>(handle);
    else
        return static_cast<T>(handle);
}

template <typename T>
Handle ToHandle(T native) {
    if constexpr (std::is_pointer_v<T>)
        return reinterpret_cast<Handle>(native);
    else
        return static_cast<Handle>(native);
}

}  // namespace platform::win32
