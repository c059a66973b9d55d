/*
 * Wraps the Win32 file API behind the Files port: whole-file read and write, copy, folder creation
 * and removal, delete, attributes and wildcard search. Every method opens and closes whatever
 * handle it needs, so no state is shared and calls need no order. Failures come back as the system
 * error code, except in ReadAll, which also reports which step failed.
 */
#include "platform/win32/win32_files.h"

#include <new>

#include "platform/win32/win_handle.h"

namespace platform::win32 {

namespace {
// Must run straight after the API call, before anything else can overwrite the thread's last
// error.
WinError Result(BOOL ok) {
    return ok ? err::kSuccess : GetLastError();
}
}  // namespace

// Opens, sizes, allocates, then reads in one ReadFile; each step that fails returns its own
// ReadStep with the error.
ReadResult Win32Files::ReadAll(const std::wstring& path) {
    WinHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    // FILE_SHARE_READ lets other readers in but refuses the open while another process has the
    // file open for writing.
    if (!file.valid()) return ReadResult::Failure(ReadStep::kOpen, GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size))
        return ReadResult::Failure(ReadStep::kSize, GetLastError());
    // One ReadFile takes at most a DWORD of bytes; a 32-bit process has far less room anyway.
    if (size.QuadPart > 0x40000000)
        return ReadResult::Failure(ReadStep::kMemory, ERROR_NOT_ENOUGH_MEMORY);
    Bytes data;
    // A size the allocator cannot meet throws bad_alloc, which becomes the same kMemory failure as
    // the size cap.
    try {
        data.resize(static_cast<std::size_t>(size.QuadPart));
    } catch (const std::bad_alloc&) {
        return ReadResult::Failure(ReadStep::kMemory, ERROR_NOT_ENOUGH_MEMORY);
    }
    DWORD read = 0;
    // An empty file skips ReadFile; read stays 0, equals size 0, and the call succeeds with no
    // bytes.
    if (!data.empty() &&
        !::ReadFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &read, nullptr))
        return ReadResult::Failure(ReadStep::kRead, GetLastError());
    // A read shorter than the size taken earlier, such as a file truncated in between, is reported
    // as ERROR_HANDLE_EOF.
    if (read != data.size()) return ReadResult::Failure(ReadStep::kRead, ERROR_HANDLE_EOF);
    return {err::kSuccess, std::move(data)};
}

WinError Win32Files::WriteAll(const std::wstring& path, const Bytes& data) {
    // CREATE_ALWAYS truncates an existing file or makes a new one; share mode 0 keeps every other
    // opener out while writing.
    WinHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return GetLastError();
    DWORD written = 0;
    if (!data.empty() &&
        !::WriteFile(file.get(), data.data(), static_cast<DWORD>(data.size()), &written, nullptr))
        return GetLastError();
    // A partial write is reported as disk full; empty data writes nothing and succeeds because
    // written stays 0.
    return written == data.size() ? err::kSuccess : ERROR_HANDLE_DISK_FULL;
}

WinError Win32Files::Copy(const std::wstring& from, const std::wstring& to, bool failIfExists) {
    return Result(CopyFileW(from.c_str(), to.c_str(), failIfExists));
}

WinError Win32Files::CreateFolder(const std::wstring& path) {
    return Result(CreateDirectoryW(path.c_str(), nullptr));
}

WinError Win32Files::Delete(const std::wstring& path) {
    return Result(DeleteFileW(path.c_str()));
}

WinError Win32Files::RemoveFolder(const std::wstring& path) {
    return Result(RemoveDirectoryW(path.c_str()));
}

// Any failure, a missing path included, becomes nullopt with no error code kept.
std::optional<std::uint32_t> Win32Files::GetAttributes(const std::wstring& path) {
    DWORD a = GetFileAttributesW(path.c_str());
    if (a == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return a;
}

WinError Win32Files::SetAttributes(const std::wstring& path, std::uint32_t attributes) {
    return Result(SetFileAttributesW(path.c_str(), attributes));
}

// No match and a failed search both give an empty list.
std::vector<FindEntry> Win32Files::Find(const std::wstring& pattern) {
    std::vector<FindEntry> entries;
    WIN32_FIND_DATAW data{};
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return entries;
    do {
        // The first entry comes from FindFirstFileW, so the do-while stores it before asking for
        // the next; the size joins the halves, e.g. high 1 and low 5 give 4294967301.
        entries.push_back(
            {data.cFileName, data.dwFileAttributes,
             (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (FindNextFileW(find, &data));
    // Reached only with a valid search handle, since a failed FindFirstFileW returns above.
    FindClose(find);
    return entries;
}

}  // namespace platform::win32
