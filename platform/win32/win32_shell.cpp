#include "platform/win32/win32_shell.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

IShellLinkW* AsLink(Handle h) {
    return reinterpret_cast<IShellLinkW*>(h);
}
IPersistFile* AsPersist(Handle h) {
    return reinterpret_cast<IPersistFile*>(h);
}

// Releases a COM interface when leaving the scope.
template <typename T>
class ComRef {
  public:
    ~ComRef() {
        if (p) p->Release();
    }
    T* p = nullptr;
};

}  // namespace

HResult Win32Shell::InitializeCom() {
    return static_cast<HResult>(CoInitialize(nullptr));
}

void Win32Shell::UninitializeCom() {
    CoUninitialize();
}

HResult Win32Shell::CreateShellLink(Handle& link) {
    IShellLinkW* object = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&object));
    link = SUCCEEDED(result) ? reinterpret_cast<Handle>(object) : 0;
    return static_cast<HResult>(result);
}

HResult Win32Shell::SetLinkPath(Handle link, const std::wstring& target) {
    return static_cast<HResult>(AsLink(link)->SetPath(target.c_str()));
}

HResult Win32Shell::QueryPersistFile(Handle link, Handle& persistFile) {
    IPersistFile* object = nullptr;
    HRESULT result =
        AsLink(link)->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&object));
    persistFile = SUCCEEDED(result) ? reinterpret_cast<Handle>(object) : 0;
    return static_cast<HResult>(result);
}

HResult Win32Shell::SaveLink(Handle persistFile, const std::wstring& path, bool remember) {
    return static_cast<HResult>(AsPersist(persistFile)->Save(path.c_str(), remember));
}

void Win32Shell::Release(Handle object) {
    if (object) reinterpret_cast<IUnknown*>(object)->Release();
}

bool Win32Shell::ReadLinkTarget(const std::wstring& path, std::wstring& target) {
    ComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link.p))))
        return false;
    ComRef<IPersistFile> file;
    if (FAILED(link.p->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.p))))
        return false;
    if (FAILED(file.p->Load(path.c_str(), STGM_READ))) return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    if (FAILED(link.p->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) return false;
    target = buffer;
    return true;
}

}  // namespace platform::win32
