/*
 * Implements the Environment port on Win32: environment variables, the command line and its
 * arguments, and module, full, folder and system paths. It also covers WOW64 state and file-system
 * redirection, OS version records, file version resources and screen metrics. Buffers grow by what
 * the API reports until the result fits. Functions that a Windows release may lack are looked up
 * at run time and report Lookup::Missing, Failed or Done, writing outputs only on Done. The
 * oldState from DisableFsRedirection is the value RevertFsRedirection takes back.
 */
#include "platform/win32/win32_environment.h"

#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

namespace platform::win32 {

namespace {

// A function of a system module looked up by name; null when this Windows lacks it.
template <typename Fn>
Fn SystemFunction(const wchar_t* module, const char* name) {
    // GetModuleHandleW does not load the module, so one not already in the process also gives
    // null.
    HMODULE m = GetModuleHandleW(module);
    if (!m) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// Extended fields are copied only when the record was filled as OSVERSIONINFOEXW; otherwise they
// keep OsVersionRecord's defaults.
OsVersionRecord FromRecord(const OSVERSIONINFOEXW& v, bool extended) {
    OsVersionRecord r;
    r.major = v.dwMajorVersion;
    r.minor = v.dwMinorVersion;
    r.build = v.dwBuildNumber;
    r.platformId = v.dwPlatformId;
    r.csdVersion = v.szCSDVersion;
    if (extended) {
        r.servicePackMajor = v.wServicePackMajor;
        r.servicePackMinor = v.wServicePackMinor;
        r.suiteMask = v.wSuiteMask;
        r.productType = v.wProductType;
    }
    return r;
}

std::wstring AskForPath(UINT(WINAPI* call)(wchar_t*, UINT)) {
    wchar_t buffer[MAX_PATH + 1] = {};
    // The call returns 0 on failure and the needed size when the buffer is too small, for example
    // 300 for a 300-character path; anything above MAX_PATH, and 0, give an empty string.
    UINT length = call(buffer, MAX_PATH + 1);
    return length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

}  // namespace

std::optional<std::wstring> Win32Environment::GetVariable(const std::wstring& name) {
    // The size includes the terminator: for the value abc it is 4, and the second call returns 3,
    // which the resize keeps.
    DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0) {
        // Only a missing variable is nullopt; a zero size for any other reason is reported as an
        // empty value.
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::wstring();
    }
    std::wstring value(size, L'\0');
    DWORD length = GetEnvironmentVariableW(name.c_str(), value.data(), size);
    // If the variable grew between the calls, the second returns a count not below size and the
    // value is dropped to empty.
    value.resize(length < size ? length : 0);
    return value;
}

bool Win32Environment::SetVariable(const std::wstring& name,
                                   const std::optional<std::wstring>& value) {
    return SetEnvironmentVariableW(name.c_str(), value ? value->c_str() : nullptr) != FALSE;
}

std::wstring Win32Environment::CommandLine() {
    return GetCommandLineW();
}

std::vector<std::wstring> Win32Environment::Arguments() {
    std::vector<std::wstring> args;
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv) return args;
    // Starts at 1 to skip the program name.
    for (int i = 1; i < count; ++i)
        args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

std::wstring Win32Environment::ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer size means the path was cut short, so the buffer doubles,
        // 260, 520, 1040, until it fits.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring Win32Environment::FullPath(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        // On failure the input path is returned unchanged.
        if (length == 0) return path;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);  // the size needed, with its terminator
    }
}

std::optional<std::wstring> Win32Environment::FolderPath(int csidlValue) {
    wchar_t buffer[MAX_PATH] = {};
    // Failure gives nullopt; the current folder path, not the default one, is asked for.
    if (FAILED(SHGetFolderPathW(nullptr, csidlValue, nullptr, SHGFP_TYPE_CURRENT, buffer)))
        return std::nullopt;
    return std::wstring(buffer);
}

std::wstring Win32Environment::SystemDirectory() {
    return AskForPath(GetSystemDirectoryW);
}

std::wstring Win32Environment::WindowsDirectory() {
    return AskForPath(GetWindowsDirectoryW);
}

Lookup Win32Environment::IsWow64Process(bool& isWow64) {
    using Fn = BOOL(WINAPI*)(HANDLE, PBOOL);
    // isWow64 is left untouched unless the result is Done.
    auto fn = SystemFunction<Fn>(L"kernel32", "IsWow64Process");
    if (!fn) return Lookup::Missing;
    BOOL flag = FALSE;
    if (!fn(GetCurrentProcess(), &flag)) return Lookup::Failed;
    isWow64 = flag != FALSE;
    return Lookup::Done;
}

Lookup Win32Environment::DisableFsRedirection(std::uintptr_t& oldState) {
    using Fn = BOOL(WINAPI*)(PVOID*);
    auto fn = SystemFunction<Fn>(L"kernel32", "Wow64DisableWow64FsRedirection");
    if (!fn) return Lookup::Missing;
    PVOID old = nullptr;
    if (!fn(&old)) return Lookup::Failed;
    oldState = reinterpret_cast<std::uintptr_t>(old);
    return Lookup::Done;
}

Lookup Win32Environment::RevertFsRedirection(std::uintptr_t oldState) {
    using Fn = BOOL(WINAPI*)(PVOID);
    auto fn = SystemFunction<Fn>(L"kernel32", "Wow64RevertWow64FsRedirection");
    if (!fn) return Lookup::Missing;
    return fn(reinterpret_cast<PVOID>(oldState)) ? Lookup::Done : Lookup::Failed;
}

bool Win32Environment::GetVersionRecord(bool extended, OsVersionRecord& out) {
    OSVERSIONINFOEXW v{};
    // The size field tells GetVersionExW which record to fill, and FromRecord copies the extended
    // fields only in that same case.
    v.dwOSVersionInfoSize = extended ? sizeof(OSVERSIONINFOEXW) : sizeof(OSVERSIONINFOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&v))) return false;
#pragma GCC diagnostic pop
    out = FromRecord(v, extended);
    return true;
}

Lookup Win32Environment::RtlGetVersion(OsVersionRecord& out) {
    using Fn = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    // The module reference LoadLibraryW takes is balanced by FreeLibrary on every later path.
    HMODULE ntdll = LoadLibraryW(L"ntdll.dll");
    if (!ntdll) return Lookup::Missing;
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    Lookup result = Lookup::Missing;
    if (fn) {
        OSVERSIONINFOEXW v{};
        v.dwOSVersionInfoSize = sizeof(v);
        // The function returns an NTSTATUS, and 0 is success.
        if (fn(&v) == 0) {
            out = FromRecord(v, true);
            result = Lookup::Done;
        } else {
            result = Lookup::Failed;
        }
    }
    FreeLibrary(ntdll);
    return result;
}

std::uint32_t Win32Environment::FileVersionInfoSize(const std::wstring& path) {
    DWORD ignored = 0;
    // 0 means no version resource or a failure; the second out value is not used.
    return GetFileVersionInfoSizeW(path.c_str(), &ignored);
}

bool Win32Environment::FileVersionInfo(const std::wstring& path, std::uint32_t size, Bytes& block) {
    // block is sized to exactly the given size and zero-filled before the resource is copied in.
    block.assign(size, 0);
    return GetFileVersionInfoW(path.c_str(), 0, size, block.data()) != FALSE;
}

bool Win32Environment::QueryFixedFileInfo(const Bytes& block, FixedFileInfo& out,
                                          std::uint32_t& length) {
    VS_FIXEDFILEINFO* info = nullptr;
    UINT size = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&info), &size)) return false;
    length = size;
    // A found but empty value is still success: length is 0 and out is left as it was.
    if (size == 0 || !info) return true;
    out.signature = info->dwSignature;
    out.structVersion = info->dwStrucVersion;
    out.fileVersionMs = info->dwFileVersionMS;
    out.fileVersionLs = info->dwFileVersionLS;
    out.productVersionMs = info->dwProductVersionMS;
    out.productVersionLs = info->dwProductVersionLS;
    return true;
}

ScreenInfo Win32Environment::Screen() {
    ScreenInfo s;
    s.width = GetSystemMetrics(SM_CXSCREEN);
    s.height = GetSystemMetrics(SM_CYSCREEN);
    // dpi comes from a screen DC's horizontal logical pixels per inch; without a DC it keeps
    // ScreenInfo's default.
    HDC dc = GetDC(nullptr);
    if (dc) {
        s.dpi = GetDeviceCaps(dc, LOGPIXELSX);
        ReleaseDC(nullptr, dc);
    }
    return s;
}

}  // namespace platform::win32
