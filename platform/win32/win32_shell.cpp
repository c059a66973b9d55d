/*
 * Wraps the shell link COM objects. A shortcut is written in steps on raw handles:
 * CreateShellLink, SetLinkPath, QueryPersistFile and SaveLink, then Release on both the
 * persist-file handle and the link handle. ReadLinkTarget does the reverse in one call, and ComRef
 * releases its objects on each return. COM must be initialized on the calling thread, as
 * InitializeCom does, before these calls.
 */
#include "platform/win32/win32_shell.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "platform/win32/com_ref.h"
#include "platform/win32/native.h"

namespace platform::win32 {

HResult Win32Shell::InitializeCom() {
    return static_cast<HResult>(EnterComApartment());
}

void Win32Shell::UninitializeCom() {
    LeaveComApartment();
}

HResult Win32Shell::CreateShellLink(Handle& link) {
    IShellLinkW* object = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&object));
    // On failure the out handle is 0, so passing it to Release does nothing.
    link = SUCCEEDED(result) ? ToHandle(object) : 0;
    return static_cast<HResult>(result);
}

HResult Win32Shell::SetLinkPath(Handle link, const std::wstring& target) {
    return static_cast<HResult>(Native<IShellLinkW*>(link)->SetPath(target.c_str()));
}

HResult Win32Shell::QueryPersistFile(Handle link, Handle& persistFile) {
    IPersistFile* object = nullptr;
    HRESULT result = Native<IShellLinkW*>(link)->QueryInterface(IID_IPersistFile,
                                                                reinterpret_cast<void**>(&object));
    persistFile = SUCCEEDED(result) ? ToHandle(object) : 0;
    return static_cast<HResult>(result);
}

HResult Win32Shell::SaveLink(Handle persistFile, const std::wstring& path, bool remember) {
    return static_cast<HResult>(Native<IPersistFile*>(persistFile)->Save(path.c_str(), remember));
}

void Win32Shell::Release(Handle object) {
    if (object) Native<IUnknown*>(object)->Release();
}

bool Win32Shell::ReadLinkTarget(const std::wstring& path, std::wstring& target) {
    ComRef<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void())))
        return false;
    ComRef<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void()))) return false;
    // The file is loaded read-only, and the raw path form keeps environment variables unexpanded.
    // The buffer has one slot more than GetPath may write and starts zeroed, so it ends in a
    // terminator.
    if (FAILED(file->Load(path.c_str(), STGM_READ))) return false;
    wchar_t buffer[MAX_PATH + 1] = {};
    if (FAILED(link->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH))) return false;
    target = buffer;
    return true;
}

}  // namespace platform::win32
