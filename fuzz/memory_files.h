// A file system of one file held in memory, so that a fuzz input is "the file" without disk
// traffic. Everything but reading is refused.
#pragma once

#include "platform/files.h"

namespace fuzz {

class MemoryFiles final : public platform::Files {
  public:
    platform::Bytes content;

    platform::ReadResult ReadAll(const std::wstring&) override { return {0, content}; }
    platform::WinError WriteAll(const std::wstring&, const platform::Bytes&) override { return 5; }
    platform::WinError Copy(const std::wstring&, const std::wstring&, bool) override { return 5; }
    platform::WinError CreateFolder(const std::wstring&) override { return 5; }
    platform::WinError Delete(const std::wstring&) override { return 5; }
    platform::WinError RemoveFolder(const std::wstring&) override { return 5; }
    std::optional<std::uint32_t> GetAttributes(const std::wstring&) override { return 0x80; }
    platform::WinError SetAttributes(const std::wstring&, std::uint32_t) override { return 5; }
    std::vector<platform::FindEntry> Find(const std::wstring&) override { return {}; }
};

// The input as UTF-16 units, two bytes each.
inline std::wstring Units(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

}  // namespace fuzz
