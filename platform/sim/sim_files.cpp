/*
 * Maps Windows drive paths onto a host folder below root_ and runs file operations there, giving
 * Windows error codes. Each public operation first passes its path through Resolve, which applies
 * the WOW64 redirection, folds "." and "..", rejects names with invalid characters and matches
 * each existing component without regard to case. Attributes live in attributes_, keyed by host
 * path: a file with no entry reads as archive, a folder as directory. Read faults and in-use marks
 * are keyed by host path too, so they hold for any spelling of an existing file's path.
 */
#include "platform/sim/sim_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform::sim {

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool HasInvalidChar(std::wstring_view name) {
    return name.find_first_of(L"<>:\"|?*") != std::wstring_view::npos;
}

// Splits on either separator and drops empty components, so "\a\\b\" gives {"a", "b"}, and an
// empty or separator-only string gives no components.
std::vector<std::wstring> SplitComponents(std::wstring_view rest) {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : rest) {
        if (IsSeparator(c)) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    return parts;
}

// Existing entry of `folder` whose name equals `name` without regard to case.
std::optional<fs::path> FindNoCase(const fs::path& folder, const std::wstring& name) {
    // The name as spelled is tried first; symlink_status makes a dangling link count as existing.
    // Only then is the folder scanned, comparing each entry's name without regard to case. A
    // folder that cannot be listed leaves an empty range, giving nullopt.
    fs::path exact = folder / text::ToUtf8(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (text::EqualsNoCase(text::FromUtf8(entry.path().filename().string()), name))
            return entry.path();
    }
    return std::nullopt;
}

// A '*' tries every suffix of the name, the empty one included, so "a*" matches "a". A '?' takes
// exactly one character, and any other character must match after UpperChar. Example: "*.TXT"
// against "notes.txt" succeeds once '*' has skipped 5 characters.
bool MatchFrom(std::wstring_view name, std::wstring_view mask) {
    if (mask.empty()) return name.empty();
    if (mask[0] == L'*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (MatchFrom(name.substr(skip), mask.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (mask[0] != L'?' && text::UpperChar(mask[0]) != text::UpperChar(name[0])) return false;
    return MatchFrom(name.substr(1), mask.substr(1));
}

}  // namespace

bool MatchesWildcard(std::wstring_view name, std::wstring_view mask) {
    // Both masks match everything here, so "*.*" also matches a name without a dot such as
    // "README", which MatchFrom would reject for the missing '.'.
    if (mask == L"*.*" || mask == L"*") return true;
    return MatchFrom(name, mask);
}

SimFiles::SimFiles(fs::path root, const SimWow64& wow64) : root_(std::move(root)), wow64_(wow64) {}

SimFiles::Resolved SimFiles::Resolve(const std::wstring& rawPath) const {
    // Redirection comes first, so the drive check and every component check apply to the
    // redirected path.
    std::wstring path = wow64_.Redirect(rawPath);
    // Only drive-letter paths are accepted; "C:" alone passes with no components and maps to the
    // drive folder itself.
    if (path.size() < 2 || path[1] != L':' || !std::iswalpha(path[0]))
        return {err::kPathNotFound, {}};
    std::vector<std::wstring> stack;
    for (auto& part : SplitComponents(std::wstring_view(path).substr(2))) {
        if (part == L".") continue;
        // A ".." at the drive root is dropped, so "C:\..\x" resolves like "C:\x".
        if (part == L"..") {
            if (!stack.empty()) stack.pop_back();
            continue;
        }
        // Checked per component after the drive prefix, so the drive's own colon is never flagged.
        if (HasInvalidChar(part)) return {123 /* ERROR_INVALID_NAME */, {}};
        stack.push_back(part);
    }
    // Each drive is a host folder named by its upper-case letter below root_.
    fs::path host = root_ / std::string(1, static_cast<char>(text::UpperChar(path[0])));
    std::error_code ec;
    // The drive folder and every component but the last must be existing folders, otherwise
    // kPathNotFound. A component with no case-insensitive match keeps its given spelling, so the
    // last one may name something not yet created.
    for (std::size_t i = 0; i < stack.size(); ++i) {
        if (!fs::is_directory(host, ec)) return {err::kPathNotFound, {}};
        auto found = FindNoCase(host, stack[i]);
        host = found ? *found : host / text::ToUtf8(stack[i]);
    }
    return {err::kSuccess, host};
}

std::optional<fs::path> SimFiles::HostPath(const std::wstring& path) const {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return std::nullopt;
    return r.host;
}

// A stored value wins. Otherwise folders report kDirectory and everything else kArchive, including
// a host path that does not exist.
std::uint32_t SimFiles::AttributesOf(const fs::path& host) const {
    auto it = attributes_.find(host);
    if (it != attributes_.end()) return it->second;
    std::error_code ec;
    return fs::is_directory(host, ec) ? attr::kDirectory : attr::kArchive;
}

ReadResult SimFiles::ReadAll(const std::wstring& path) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return ReadResult::Failure(ReadStep::kOpen, r.error);
    std::error_code ec;
    if (!fs::exists(r.host, ec)) return ReadResult::Failure(ReadStep::kOpen, err::kFileNotFound);
    if (fs::is_directory(r.host, ec))
        return ReadResult::Failure(ReadStep::kOpen, err::kAccessDenied);
    std::ifstream in(r.host, std::ios::binary);
    if (!in) return ReadResult::Failure(ReadStep::kOpen, err::kAccessDenied);
    ReadFault fault;
    // Faults are looked up only after the file has opened, so a fault never hides a missing file
    // or a folder.
    if (auto it = readFaults_.find(r.host); it != readFaults_.end()) fault = it->second;
    // Open, size and memory faults fail before any byte is read; a read fault fails after the
    // content has been read.
    if (fault.step == ReadStep::kOpen || fault.step == ReadStep::kSize ||
        fault.step == ReadStep::kMemory)
        return ReadResult::Failure(fault.step, fault.error);
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fault.step == ReadStep::kRead) return ReadResult::Failure(fault.step, fault.error);
    // The short read fails with 38 only when fewer bytes are delivered than the file holds; a
    // delivered count at or above the size lets the read succeed.
    if (fault.delivered && *fault.delivered < data.size())
        return ReadResult::Failure(ReadStep::kRead, 38 /* ERROR_HANDLE_EOF */);
    return {err::kSuccess, std::move(data)};
}

void SimFiles::FailRead(const std::wstring& path, ReadStep step, WinError error) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return;
    // FailRead and ShortRead set different fields of the same entry, so each keeps what the other
    // set. A path that does not resolve is ignored.
    ReadFault& fault = readFaults_[r.host];
    fault.step = step;
    fault.error = error;
}

void SimFiles::ShortRead(const std::wstring& path, std::size_t bytes) {
    auto r = Resolve(path);
    if (r.error == err::kSuccess) readFaults_[r.host].delivered = bytes;
}

void SimFiles::ClearReadFaults() {
    readFaults_.clear();
}

void SimFiles::SetInUse(const std::wstring& path, bool inUse) {
    const std::filesystem::path host = Resolve(path).host;
    if (inUse)
        inUse_.insert(host);
    else
        inUse_.erase(host);
}

WinError SimFiles::WriteAll(const std::wstring& path, const Bytes& data) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return r.error;
    std::error_code ec;
    if (fs::is_directory(r.host, ec)) return err::kAccessDenied;
    // The read-only check applies only when the file already exists; a new file is always allowed.
    if (fs::exists(r.host, ec) && (AttributesOf(r.host) & attr::kReadOnly))
        return err::kAccessDenied;
    std::ofstream out(r.host, std::ios::binary | std::ios::trunc);
    if (!out) return err::kAccessDenied;
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // A write that fails after a successful open reports 112.
    return out ? err::kSuccess : 112 /* ERROR_DISK_FULL */;
}

WinError SimFiles::Copy(const std::wstring& from, const std::wstring& to, bool failIfExists) {
    // The source goes through ReadAll, so read faults set on the source also fail the copy.
    auto source = ReadAll(from);
    if (!source.ok()) return source.error;
    auto target = Resolve(to);
    if (target.error != err::kSuccess) return target.error;
    std::error_code ec;
    if (fs::exists(target.host, ec)) {
        if (failIfExists) return err::kFileExists;
        // Overwriting refuses a read-only or hidden target.
        if (AttributesOf(target.host) & (attr::kReadOnly | attr::kHidden))
            return err::kAccessDenied;
    }
    // The target's stored attributes are dropped before writing. After a failed write it reads
    // with default attributes; after a successful one it takes the source's.
    attributes_.erase(target.host);
    WinError written = WriteAll(to, source.data);
    if (written == err::kSuccess) {
        auto sourceHost = Resolve(from).host;
        // Source attributes plus archive. Plain archive is the default and is not stored, and
        // kNormal is removed because other bits are set. Example: a read-only source stores
        // read-only|archive on the target.
        std::uint32_t a = AttributesOf(sourceHost) | attr::kArchive;
        if (a != attr::kArchive) attributes_[target.host] = a & ~attr::kNormal;
    }
    return written;
}

WinError SimFiles::CreateFolder(const std::wstring& path) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return r.error;
    std::error_code ec;
    // Anything already at the path, file or folder, gives kAlreadyExists. Only one level is
    // created; MakeFolders builds whole chains.
    if (fs::exists(r.host, ec)) return err::kAlreadyExists;
    if (!fs::is_directory(r.host.parent_path(), ec)) return err::kPathNotFound;
    return fs::create_directory(r.host, ec) ? err::kSuccess : err::kAccessDenied;
}

WinError SimFiles::Delete(const std::wstring& path) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return r.error;
    std::error_code ec;
    if (!fs::exists(r.host, ec)) return err::kFileNotFound;
    // Only files are removed. Folders, read-only files and files marked in use give access denied.
    if (fs::is_directory(r.host, ec) || (AttributesOf(r.host) & attr::kReadOnly) ||
        inUse_.count(r.host) != 0)
        return err::kAccessDenied;
    fs::remove(r.host, ec);
    attributes_.erase(r.host);
    return ec ? err::kAccessDenied : err::kSuccess;
}

WinError SimFiles::RemoveFolder(const std::wstring& path) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return r.error;
    std::error_code ec;
    if (!fs::exists(r.host, ec)) return err::kFileNotFound;
    // 267 when the path names a file.
    if (!fs::is_directory(r.host, ec)) return 267 /* ERROR_DIRECTORY */;
    if (!fs::is_empty(r.host, ec)) return err::kDirNotEmpty;
    fs::remove(r.host, ec);
    attributes_.erase(r.host);
    return ec ? err::kAccessDenied : err::kSuccess;
}

std::optional<std::uint32_t> SimFiles::GetAttributes(const std::wstring& path) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(r.host, ec)) return std::nullopt;
    return AttributesOf(r.host);
}

WinError SimFiles::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
    auto r = Resolve(path);
    if (r.error != err::kSuccess) return r.error;
    std::error_code ec;
    if (!fs::exists(r.host, ec)) return err::kFileNotFound;
    // Only these five bits are taken from the input; any others, such as kDirectory, are ignored.
    const std::uint32_t settable =
        attr::kReadOnly | attr::kHidden | attr::kSystem | attr::kArchive | attr::kNormal;
    std::uint32_t kept = attributes & settable;
    // kNormal survives only alone. A folder always gets kDirectory and never kNormal, and a file
    // left with no bits gets kNormal. Examples: kReadOnly|kNormal on a file stores kReadOnly; 0 on
    // a file stores kNormal; 0 on a folder stores kDirectory.
    if (kept & ~attr::kNormal) kept &= ~attr::kNormal;
    if (fs::is_directory(r.host, ec)) {
        kept = (kept & ~attr::kNormal) | attr::kDirectory;
    } else if (kept == 0) {
        kept = attr::kNormal;
    }
    attributes_[r.host] = kept;
    return err::kSuccess;
}

std::vector<FindEntry> SimFiles::Find(const std::wstring& pattern) {
    std::vector<FindEntry> entries;
    // The pattern is split at its last separator into folder and mask; a pattern without a
    // separator finds nothing.
    auto cut = pattern.find_last_of(L"\\/");
    if (cut == std::wstring::npos) return entries;
    std::wstring folder = pattern.substr(0, cut);
    std::wstring mask = pattern.substr(cut + 1);
    // A folder part that is a bare drive, as in "C:\*", becomes "C:\".
    if (folder.size() == 2) folder += L"\\";
    auto r = Resolve(folder);
    std::error_code ec;
    if (r.error != err::kSuccess || !fs::is_directory(r.host, ec)) return entries;
    // Below a drive root, "." and ".." come first when the mask matches them; a root listing has
    // neither.
    bool isRoot = SplitComponents(std::wstring_view(folder).substr(2)).empty();
    if (!isRoot) {
        for (const wchar_t* dot : {L".", L".."})
            if (MatchesWildcard(dot, mask)) entries.push_back({dot, attr::kDirectory, 0});
    }
    std::vector<FindEntry> found;
    for (const auto& e : fs::directory_iterator(r.host, ec)) {
        std::wstring name = text::FromUtf8(e.path().filename().string());
        if (!MatchesWildcard(name, mask)) continue;
        // Folders and other non-regular entries report size 0.
        std::uint64_t size = e.is_regular_file(ec) ? e.file_size(ec) : 0;
        found.push_back({name, AttributesOf(e.path()), size});
    }
    // Real entries are sorted by name without regard to case and follow the dot entries.
    std::sort(found.begin(), found.end(), [](const FindEntry& a, const FindEntry& b) {
        return text::LessNoCase(a.name, b.name);
    });
    entries.insert(entries.end(), found.begin(), found.end());
    return entries;
}

void SimFiles::MakeFolders(const std::wstring& path) {
    std::wstring current;
    // The drive prefix is skipped. The drive folder is created directly on the host because
    // Resolve fails for every path on a drive whose folder is missing.
    auto parts = SplitComponents(path.size() > 2 ? std::wstring_view(path).substr(2) : L"");
    current = path.substr(0, 2);
    std::error_code ec;
    fs::create_directories(root_ / std::string(1, static_cast<char>(text::UpperChar(path[0]))), ec);
    for (const auto& part : parts) {
        current += L"\\" + part;
        // Each missing level is created through CreateFolder; errors are ignored.
        if (!IsFolder(current)) (void)CreateFolder(current);
    }
}

void SimFiles::Put(const std::wstring& path, const Bytes& data) {
    // Parent folders are made first; the write's error is ignored.
    auto cut = path.find_last_of(L"\\/");
    if (cut != std::wstring::npos) MakeFolders(path.substr(0, cut));
    (void)WriteAll(path, data);
}

}  // namespace platform::sim
