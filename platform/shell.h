// Shell port: shell links (shortcuts) through COM, as IShellLinkW and IPersistFile offer them.
// COM objects are handles; every object handed out must be released.
#pragma once

#include <cstdint>
#include <string>

#include "platform/port_handle.h"
#include "platform/types.h"

namespace platform {

// HRESULT values as the calls return them (0 is S_OK; S_FALSE = 1 is also success).
using HResult = std::uint32_t;

namespace hr {
inline constexpr HResult kOk = 0;
inline constexpr HResult kFalse = 1;
inline constexpr HResult kFail = 0x80004005u;
inline constexpr HResult kNoInterface = 0x80004002u;
inline constexpr HResult kNotInitialized = 0x800401F0u;  // CO_E_NOTINITIALIZED
inline constexpr bool Succeeded(HResult h) {
    return (h & 0x80000000u) == 0;
}
}  // namespace hr

class Shell {
  public:
    virtual ~Shell() = default;

    // CoInitialize(nullptr) / CoUninitialize on the calling thread.
    [[nodiscard]] virtual HResult InitializeCom() = 0;
    virtual void UninitializeCom() = 0;
    // CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW).
    [[nodiscard]] virtual HResult CreateShellLink(Handle& link) = 0;
    // IShellLinkW::SetPath.
    [[nodiscard]] virtual HResult SetLinkPath(Handle link, const std::wstring& target) = 0;
    // QueryInterface(IID_IPersistFile) on a shell link.
    [[nodiscard]] virtual HResult QueryPersistFile(Handle link, Handle& persistFile) = 0;
    // IPersistFile::Save(path, remember).
    [[nodiscard]] virtual HResult SaveLink(Handle persistFile, const std::wstring& path,
                                           bool remember) = 0;
    // IUnknown::Release on a link or persist-file handle.
    virtual void Release(Handle object) = 0;

    // IPersistFile::Load then IShellLinkW::GetPath (raw path); false when the file is no
    // readable shell link. COM must be initialised on the thread.
    [[nodiscard]] virtual bool ReadLinkTarget(const std::wstring& path, std::wstring& target) = 0;
};

// COM for the calling thread (CoInitialize) until the scope ends; CoUninitialize only after a
// successful set-up.
class ShellComScope : public PortScope<Shell, &Shell::UninitializeCom> {
  public:
    ShellComScope() = default;
    explicit ShellComScope(Shell& shell) : PortScope(shell, hr::Succeeded(shell.InitializeCom())) {}
};
// A COM object of the shell port, released through the port (IUnknown::Release).
using ShellObject = PortHandle<Shell, &Shell::Release>;

}  // namespace platform
