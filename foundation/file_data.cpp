/*
 * Writes a byte span to a file in a single call and folds the write's error into three results.
 */
#include "foundation/system_helpers.h"

namespace foundation {

namespace {
constexpr platform::WinError kHandleDiskFull = 39;
constexpr platform::WinError kDiskFull = 112;
}  // namespace

int WriteFileData(platform::Files& files, const std::wstring& path,
                  std::span<const std::uint8_t> data) {
    platform::WinError error = files.WriteAll(path, platform::Bytes(data.begin(), data.end()));
    if (error == platform::err::kSuccess) return write_file::kWritten;
    // The two disk-full errors become a short write. Every other error is reported as a file that
    // could not be created.
    if (error == kHandleDiskFull || error == kDiskFull) return write_file::kShortWrite;
    return write_file::kCannotCreate;
}

}  // namespace foundation
