/*
 * Reads a file's version resource and formats the fixed file version as dotted decimal text. The
 * result code names the step that stopped it.
 */
#include "foundation/system_helpers.h"
#include "platform/text.h"

namespace foundation {

namespace {
constexpr std::uint32_t kFixedSignature = 0xFEEF04BD;
}  // namespace

int GetFileVersionText(platform::Environment& env, const std::wstring& path, std::wstring& text) {
    std::uint32_t size = env.FileVersionInfoSize(path);
    if (size == 0) return file_version::kNoVersionInfo;
    platform::Bytes block;
    // The block is requested at twice the reported size plus 2 bytes.
    if (!env.FileVersionInfo(path, 2 * size + 2, block)) return file_version::kCannotRead;
    platform::FixedFileInfo fixed;
    std::uint32_t length = 0;
    if (!env.QueryFixedFileInfo(block, fixed, length)) return file_version::kCannotQuery;
    if (length == 0) return file_version::kEmpty;
    // When the fixed block lacks this signature, `text` is left as it was and the result is still
    // kDone.
    if (fixed.signature == kFixedSignature) {
        std::wstring version = platform::text::Decimal(fixed.fileVersionMs >> 16) + L"." +
                               platform::text::Decimal(fixed.fileVersionMs & 0xFFFF) + L"." +
                               platform::text::Decimal(fixed.fileVersionLs >> 16) + L"." +
                               platform::text::Decimal(fixed.fileVersionLs & 0xFFFF);
        text = version.substr(0, kVersionTextLimit);
    }
    return file_version::kDone;
}

}  // namespace foundation
