/*
 * Declares the Win32 adapter that finds, sizes, loads and locks resources of the current
 * executable.
 */
#pragma once

#include "platform/resources.h"

namespace platform::win32 {

class Win32Resources final : public Resources {
  public:
    Handle Find(std::uint32_t number, const std::wstring& typeName) override;
    std::uint32_t Size(Handle resource) override;
    Handle Load(Handle resource) override;
    const std::uint8_t* Lock(Handle loaded) override;
};

}  // namespace platform::win32
