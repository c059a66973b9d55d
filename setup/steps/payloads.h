// The payloads the installer carries as resources (string type, number), and writing one of
// them to a file.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system_helpers.h"
#include "platform/platform.h"

namespace setup {

struct Payload {
    const wchar_t* type;
    std::uint32_t number;
};

namespace payload {
inline constexpr Payload kDriver32{L"DRIVER", 102};
inline constexpr Payload kDriver64{L"DRIVER", 103};
inline constexpr Payload kService32{L"Service", 105};
inline constexpr Payload kService64{L"Service", 106};
inline constexpr Payload kApp{L"APP", 107};
inline constexpr Payload kUninstall{L"UNINSTALL", 108};
inline constexpr Payload kWindowsPatch{L"WindowPatch", 110};
}  // namespace payload

enum class PayloadWrite { Written, Missing, NotWritten };

// LoadResourceData, then WriteFileData to `path` (an existing file is replaced).
PayloadWrite WritePayload(platform::Platform& api, const Payload& payload,
                          const std::wstring& path);
// A step's result for a payload write: 0 when written, else the step's code for the failure.
constexpr std::uint32_t StepResult(PayloadWrite write, std::uint32_t missing,
                                   std::uint32_t notWritten) {
    return write == PayloadWrite::Written   ? 0u
           : write == PayloadWrite::Missing ? missing
                                            : notWritten;
}

using foundation::RedirectionOff;

}  // namespace setup
