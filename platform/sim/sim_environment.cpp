/*
 * Simulates the process environment a Windows program queries: environment variables, the command
 * line, full paths, special folders, WOW64 checks and redirection, OS versions, and file version
 * resources. The constructor builds one standard user machine on the simulated files: it creates
 * the special folders, sets the usual variables, names a default program and places a versioned
 * kernel32. Version records are keyed by the host path from SimFiles. FileVersionInfo writes a
 * block that QueryFixedFileInfo reads back at the same fixed offset. Setters let a test change the
 * versions, make version calls fail, or make functions absent.
 */
#include "platform/sim/sim_environment.h"

#include <vector>

#include "platform/command_line.h"
#include "platform/text.h"

namespace platform::sim {

namespace {

constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
// Thirteen 32-bit fields, 52 bytes, so the whole block is 40 + 52 = 92 bytes.
constexpr std::size_t kFixedSize = 13 * 4;
// With its 15 characters, the key takes (15 + 1) * 2 = 32 bytes, so the fixed info starts at 6 +
// 32 + 2 = 40.
constexpr std::wstring_view kVersionKey = L"VS_VERSION_INFO";
// Header (3 words), key with terminator, padding to 32 bits.
constexpr std::size_t kFixedOffset = 6 + (kVersionKey.size() + 1) * 2 + 2;

// Writes little-endian, low byte first.
void PutWord(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void PutDword(Bytes& b, std::size_t at, std::uint32_t v) {
    PutWord(b, at, static_cast<std::uint16_t>(v & 0xFFFF));
    PutWord(b, at + 2, static_cast<std::uint16_t>(v >> 16));
}
std::uint32_t GetDword(const Bytes& b, std::size_t at) {
    // The top byte is widened to unsigned before shifting into bit 31.
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16)) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

SimEnvironment::SimEnvironment(SimWow64& wow64, SimFiles& files)
    : wow64_(wow64), files_(files), real_(Windows10()), reported_(Windows10()) {
    // Without a compatibility manifest GetVersionEx reports Windows 8 on later systems.
    reported_.major = 6;
    reported_.minor = 2;
    reported_.build = 9200;
    // Program Files depends on whether this is a 32-bit process on a 64-bit OS, while the x86
    // entries depend only on the OS being 64-bit.
    bool x86OnX64 = wow64.IsWow64();
    folders_ = {
        {csidl::kWindows, L"C:\\Windows"},
        {csidl::kSystem, L"C:\\Windows\\system32"},
        {csidl::kSystemX86, wow64.Os64() ? L"C:\\Windows\\SysWOW64" : L"C:\\Windows\\system32"},
        {csidl::kProgramFiles, x86OnX64 ? L"C:\\Program Files (x86)" : L"C:\\Program Files"},
        {csidl::kProgramFilesX86, wow64.Os64() ? L"C:\\Program Files (x86)" : L"C:\\Program Files"},
        {csidl::kAppData, L"C:\\Users\\user\\AppData\\Roaming"},
        {csidl::kLocalAppData, L"C:\\Users\\user\\AppData\\Local"},
        {csidl::kPersonal, L"C:\\Users\\user\\Documents"},
        {csidl::kDesktop, L"C:\\Users\\user\\Desktop"},
        {csidl::kPrograms,
         L"C:\\Users\\user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs"},
        {csidl::kCommonAppData, L"C:\\ProgramData"},
        {csidl::kCommonPrograms, L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs"},
    };
    // Every special folder exists in the simulated files from the start, whether or not a caller
    // passes the create flag.
    for (const auto& [id, path] : folders_)
        files_.MakeFolders(path);
    // On a 64-bit OS the native Program Files folder is also created, even when the process is
    // shown the x86 one.
    if (wow64.Os64()) files_.MakeFolders(L"C:\\Program Files");
    files_.MakeFolders(L"C:\\Users\\user\\AppData\\Local\\Temp");
    // Values go through SetVariable so they are stored under upper-case keys, which is how
    // GetVariable looks them up.
    for (const auto& [name, value] :
         std::map<std::wstring, std::wstring>{{L"APPDATA", folders_[csidl::kAppData]},
                                              {L"LOCALAPPDATA", folders_[csidl::kLocalAppData]},
                                              {L"USERPROFILE", L"C:\\Users\\user"},
                                              {L"USERNAME", L"user"},
                                              {L"SystemRoot", L"C:\\Windows"},
                                              {L"windir", L"C:\\Windows"},
                                              {L"ProgramFiles", folders_[csidl::kProgramFiles]},
                                              {L"TEMP", L"C:\\Users\\user\\AppData\\Local\\Temp"},
                                              {L"TMP", L"C:\\Users\\user\\AppData\\Local\\Temp"}})
        (void)SetVariable(name, value);
    SetProgram(L"C:\\Program Files\\App\\App.exe", L"");
    // Every Windows has a versioned kernel32.
    files_.Put(L"C:\\Windows\\system32\\kernel32.dll", {'M', 'Z'});
    // The file is put first because FileVersionInfoSize also requires the file to exist before it
    // reports a block.
    SetFileVersion(L"C:\\Windows\\system32\\kernel32.dll", 0x000A0000, 0x4A610001);
}

OsVersionRecord SimEnvironment::Windows10() {
    return {10, 0, 19045, 2, L"", 0, 0, 0x100, 1};
}

OsVersionRecord SimEnvironment::Windows7Sp1() {
    return {6, 1, 7601, 2, L"Service Pack 1", 1, 0, 0x100, 1};
}

std::optional<std::wstring> SimEnvironment::GetVariable(const std::wstring& name) {
    // Names match case-insensitively through the upper-case key, and the stored pair keeps the
    // spelling that was set.
    auto it = variables_.find(text::Upper(name));
    if (it == variables_.end()) return std::nullopt;
    return it->second.second;
}

bool SimEnvironment::SetVariable(const std::wstring& name,
                                 const std::optional<std::wstring>& value) {
    // Empty names and names containing '=' are refused. A nullopt value deletes the variable, and
    // deleting an absent one still returns true.
    if (name.empty() || name.find(L'=') != std::wstring::npos) return false;
    if (value) {
        variables_[text::Upper(name)] = {name, *value};
    } else {
        variables_.erase(text::Upper(name));
    }
    return true;
}

std::vector<std::wstring> SimEnvironment::Arguments() {
    auto all = SplitCommandLine(commandLine_);
    // The first piece is the program name and is dropped; SetProgram always puts the quoted path
    // first.
    all.erase(all.begin());
    return all;
}

void SimEnvironment::SetProgram(const std::wstring& modulePath, const std::wstring& arguments) {
    // The module path is quoted so that spaces inside it stay one argument. For example, C:\A
    // B\x.exe with -v gives "C:\A B\x.exe" -v.
    SetCommandLine(modulePath,
                   L"\"" + modulePath + L"\"" + (arguments.empty() ? L"" : L" " + arguments));
}

std::wstring SimEnvironment::FullPath(const std::wstring& path) {
    const bool drive = path.size() >= 2 && path[1] == L':';
    // Empty paths and paths starting with two backslashes come back unchanged.
    if (path.empty() || path.rfind(L"\\\\", 0) == 0) return path;
    std::wstring joined;
    if (drive && path.size() >= 3 && path[2] == L'\\')
        joined = path;
    else if (drive)  // "D:name": from that drive's root (the simulation keeps one folder)
        joined = path.substr(0, 2) + L"\\" + path.substr(2);
    else if (path[0] == L'\\')
        joined = currentFolder_.substr(0, 2) + path;
    else
        joined = currentFolder_ + L"\\" + path;
    // "." and ".." pieces go, as GetFullPathNameW takes them out.
    std::vector<std::wstring> pieces;
    // Splitting starts after "X:\", so ".." at the root is dropped rather than climbing past it.
    // Empty pieces from doubled backslashes are skipped, but a trailing one is kept so a final
    // backslash survives. For example, current folder C:\A\B with ..\C\.\d gives C:\A\C\d.
    std::size_t start = 3;
    while (start <= joined.size()) {
        std::size_t end = joined.find(L'\\', start);
        if (end == std::wstring::npos) end = joined.size();
        const std::wstring piece = joined.substr(start, end - start);
        if (piece == L"..") {
            if (!pieces.empty()) pieces.pop_back();
        } else if (piece != L"." && !(piece.empty() && end < joined.size())) {
            pieces.push_back(piece);
        }
        start = end + 1;
    }
    std::wstring full = joined.substr(0, 3);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        full += (i ? L"\\" : L"") + pieces[i];
    return full;
}

std::optional<std::wstring> SimEnvironment::FolderPath(int csidlValue) {
    // The create flag is masked off before the lookup. When it is set, the folder is made in the
    // simulated files.
    bool create = (csidlValue & csidl::kFlagCreate) != 0;
    auto it = folders_.find(csidlValue & ~csidl::kFlagCreate);
    if (it == folders_.end()) return std::nullopt;
    if (create) files_.MakeFolders(it->second);
    return it->second;
}

Lookup SimEnvironment::IsWow64Process(bool& isWow64) {
    if (!hasIsWow64Process_) return Lookup::Missing;
    isWow64 = wow64_.IsWow64();
    return Lookup::Done;
}

Lookup SimEnvironment::DisableFsRedirection(std::uintptr_t& oldState) {
    if (!hasRedirection_) return Lookup::Missing;
    if (!wow64_.IsWow64()) return Lookup::Failed;  // ERROR_INVALID_FUNCTION on native processes
    // oldState 0 means redirection was on and 1 means it was off; RevertFsRedirection turns it
    // back on only for 0.
    oldState = wow64_.RedirectionOn() ? 0 : 1;
    wow64_.SetRedirection(false);
    return Lookup::Done;
}

Lookup SimEnvironment::RevertFsRedirection(std::uintptr_t oldState) {
    if (!hasRedirection_) return Lookup::Missing;
    if (!wow64_.IsWow64()) return Lookup::Failed;
    wow64_.SetRedirection(oldState == 0);
    return Lookup::Done;
}

bool SimEnvironment::GetVersionRecord(bool extended, OsVersionRecord& out) {
    // The extended and plain forms fail independently, as set by SetGetVersionExFails.
    if (extended ? extendedFails_ : plainFails_) return false;
    out = reported_;
    // The plain form has no service-pack numbers, suite mask or product type, so those are zeroed;
    // the other fields come from the reported record.
    if (!extended) {
        out.servicePackMajor = out.servicePackMinor = out.suiteMask = 0;
        out.productType = 0;
    }
    return true;
}

Lookup SimEnvironment::RtlGetVersion(OsVersionRecord& out) {
    if (!hasRtlGetVersion_) return Lookup::Missing;
    if (rtlFails_) return Lookup::Failed;
    // Returns the real version, unlike GetVersionRecord, which returns the reported one.
    out = real_;
    return Lookup::Done;
}

void SimEnvironment::SetVersion(const OsVersionRecord& real, const OsVersionRecord& reported) {
    real_ = real;
    reported_ = reported;
}

void SimEnvironment::SetGetVersionExFails(bool extendedFails, bool plainFails) {
    extendedFails_ = extendedFails;
    plainFails_ = plainFails;
}

void SimEnvironment::SetMissingFunctions(bool isWow64Process, bool redirection,
                                         bool rtlGetVersion) {
    // The parameters name the functions to make missing, so each flag is stored inverted.
    hasIsWow64Process_ = !isWow64Process;
    hasRedirection_ = !redirection;
    hasRtlGetVersion_ = !rtlGetVersion;
}

void SimEnvironment::SetFileVersion(const std::wstring& path, std::uint32_t ms, std::uint32_t ls) {
    // Records are keyed by host path, so different spellings of one file share a record. Paths
    // with no host mapping are ignored.
    auto host = files_.HostPath(path);
    if (!host) return;
    FixedFileInfo info;
    info.signature = kFixedSignature;
    info.structVersion = 0x00010000;
    info.fileVersionMs = info.productVersionMs = ms;
    info.fileVersionLs = info.productVersionLs = ls;
    versions_[*host] = info;
}

std::uint32_t SimEnvironment::FileVersionInfoSize(const std::wstring& path) {
    auto host = files_.HostPath(path);
    // Zero when the file is missing or has no version record; otherwise always the 92-byte block
    // size.
    if (!host || !files_.Exists(path) || !versions_.count(*host)) return 0;
    return static_cast<std::uint32_t>(kFixedOffset + kFixedSize);
}

bool SimEnvironment::FileVersionInfo(const std::wstring& path, std::uint32_t size, Bytes& block) {
    auto host = files_.HostPath(path);
    if (!host) return false;
    auto it = versions_.find(*host);
    // A caller size smaller than the block fails, while a larger size gets zero bytes after the
    // block.
    if (it == versions_.end() || size < kFixedOffset + kFixedSize) return false;
    block.assign(size, 0);
    // The header words hold the total length, the fixed info length 52 and the type 0. The key
    // follows at byte 6, and its terminator and padding stay zero from the fill.
    PutWord(block, 0, static_cast<std::uint16_t>(kFixedOffset + kFixedSize));
    PutWord(block, 2, static_cast<std::uint16_t>(kFixedSize));
    PutWord(block, 4, 0);
    for (std::size_t i = 0; i < kVersionKey.size(); ++i)
        PutWord(block, 6 + 2 * i, static_cast<std::uint16_t>(kVersionKey[i]));
    const FixedFileInfo& f = it->second;
    // The first six fields come from the record, and the remaining seven are written as these
    // constants.
    std::uint32_t fields[] = {f.signature,
                              f.structVersion,
                              f.fileVersionMs,
                              f.fileVersionLs,
                              f.productVersionMs,
                              f.productVersionLs,
                              0x3F,
                              0,
                              0x40004,
                              1,
                              0,
                              0,
                              0};
    for (std::size_t i = 0; i < 13; ++i)
        PutDword(block, kFixedOffset + 4 * i, fields[i]);
    return true;
}

bool SimEnvironment::QueryFixedFileInfo(const Bytes& block, FixedFileInfo& out,
                                        std::uint32_t& length) {
    if (block.size() < kFixedOffset) return false;
    // The value length is read from bytes 2–3 of the header. A zero length succeeds without
    // filling out.
    length = static_cast<std::uint32_t>(block[2] | (block[3] << 8));
    if (length == 0) return true;
    // Only the six version fields are read back; the other seven words are not.
    if (block.size() < kFixedOffset + kFixedSize || length < kFixedSize) return false;
    out.signature = GetDword(block, kFixedOffset);
    out.structVersion = GetDword(block, kFixedOffset + 4);
    out.fileVersionMs = GetDword(block, kFixedOffset + 8);
    out.fileVersionLs = GetDword(block, kFixedOffset + 12);
    out.productVersionMs = GetDword(block, kFixedOffset + 16);
    out.productVersionLs = GetDword(block, kFixedOffset + 20);
    return true;
}

}  // namespace platform::sim
