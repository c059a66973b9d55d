#include "platform/win32/win32_resources.h"

#include <windows.h>

namespace platform::win32 {

Handle Win32Resources::Find(std::uint32_t number, const std::wstring& typeName) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(number), typeName.c_str());
    return reinterpret_cast<Handle>(found);
}

std::uint32_t Win32Resources::Size(Handle resource) {
    return SizeofResource(nullptr, reinterpret_cast<HRSRC>(resource));
}

Handle Win32Resources::Load(Handle resource) {
    return reinterpret_cast<Handle>(LoadResource(nullptr, reinterpret_cast<HRSRC>(resource)));
}

const std::uint8_t* Win32Resources::Lock(Handle loaded) {
    return static_cast<const std::uint8_t*>(LockResource(reinterpret_cast<HGLOBAL>(loaded)));
}

}  // namespace platform::win32
