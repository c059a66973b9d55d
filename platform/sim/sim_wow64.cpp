/*
 * Per-thread WOW64 file-system redirection. It applies only to a 32-bit process on a 64-bit OS,
 * and only while the calling thread has not switched it off. Redirect rewrites paths under
 * C:\WINDOWS\SYSTEM32 to SysWOW64, except for the exempt subfolders.
 */
#include "platform/sim/sim_wow64.h"

#include <array>

#include "platform/text.h"

namespace platform::sim {

namespace {

constexpr std::wstring_view kSystem32 = L"C:\\WINDOWS\\SYSTEM32";
// Folders below System32 that WOW64 leaves alone.
constexpr std::array<std::wstring_view, 6> kExempt = {L"CATROOT",      L"CATROOT2", L"DRIVERSTORE",
                                                      L"DRIVERS\\ETC", L"LOGFILES", L"SPOOL"};

bool StartsWithFolder(const std::wstring& upperPath, std::wstring_view folder) {
    if (upperPath.compare(0, folder.size(), folder) != 0) return false;
    // The match must end on a folder boundary, so "C:\WINDOWS\SYSTEM32X" does not match.
    return upperPath.size() == folder.size() || upperPath[folder.size()] == L'\\';
}

}  // namespace

bool SimWow64::RedirectionOn() const {
    if (!IsWow64()) return false;
    std::lock_guard lock(mutex_);
    auto it = disabled_.find(std::this_thread::get_id());
    // A thread that never called SetRedirection has redirection on.
    return it == disabled_.end() || !it->second;
}

void SimWow64::SetRedirection(bool on) {
    std::lock_guard lock(mutex_);
    disabled_[std::this_thread::get_id()] = !on;
}

std::wstring SimWow64::Redirect(const std::wstring& path) const {
    if (!RedirectionOn()) return path;
    // Matching uses an upper-cased copy with forward slashes turned into backslashes. The result
    // is built from the original `path`.
    std::wstring upper = text::Upper(path);
    for (auto& c : upper)
        if (c == L'/') c = L'\\';
    if (!StartsWithFolder(upper, kSystem32)) return path;
    std::wstring rest = upper.substr(kSystem32.size());
    for (auto exempt : kExempt)
        if (StartsWithFolder(rest, std::wstring(L"\\") + std::wstring(exempt))) return path;
    // The replaced prefix is as long as kSystem32, so the caller's own case and slashes survive in
    // the rest. For example, "C:\Windows\System32\cmd.exe" becomes "C:\Windows\SysWOW64\cmd.exe".
    return L"C:\\Windows\\SysWOW64" + path.substr(kSystem32.size());
}

}  // namespace platform::sim
