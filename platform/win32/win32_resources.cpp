/*
 * Looks up resources in the running executable's own module, given as a null module handle. The
 * calls go in order: Find by number and type name, then Size or Load, then Lock the loaded data to
 * reach its bytes.
 */
#include "platform/win32/win32_resources.h"

#include <windows.h>

#include "platform/win32/native.h"

namespace platform::win32 {

Handle Win32Resources::Find(std::uint32_t number, const std::wstring& typeName) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(number), typeName.c_str());
    return ToHandle(found);
}

std::uint32_t Win32Resources::Size(Handle resource) {
    return SizeofResource(nullptr, Native<HRSRC>(resource));
}

Handle Win32Resources::Load(Handle resource) {
    return ToHandle(LoadResource(nullptr, Native<HRSRC>(resource)));
}

const std::uint8_t* Win32Resources::Lock(Handle loaded) {
    return static_cast<const std::uint8_t*>(LockResource(Native<HGLOBAL>(loaded)));
}

}  // namespace platform::win32
