// A GUID as Windows lays it out (GUID / CLSID / IID), with the registry text form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    bool operator==(const Guid&) const = default;
    auto operator<=>(const Guid&) const = default;

    // "{6994AD04-93EF-11D0-A3CC-00A0C9223196}"; nullopt unless exactly that form.
    static std::optional<Guid> Parse(std::wstring_view text);
    std::wstring ToString() const;
};

}  // namespace platform
