// Resources port: FindResourceW / SizeofResource / LoadResource / LockResource on the running
// program's own module. Resource data is part of the program image and never freed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

class Resources {
  public:
    virtual ~Resources() = default;

    // FindResourceW(nullptr, MAKEINTRESOURCEW(number), typeName): 0 when missing. The type
    // name is matched without regard to case.
    [[nodiscard]] virtual Handle Find(std::uint32_t number, const std::wstring& typeName) = 0;
    // SizeofResource: 0 on failure.
    virtual std::uint32_t Size(Handle resource) = 0;
    // LoadResource: 0 on failure.
    [[nodiscard]] virtual Handle Load(Handle resource) = 0;
    // LockResource: the first byte, or null.
    [[nodiscard]] virtual const std::uint8_t* Lock(Handle loaded) = 0;
};

}  // namespace platform
