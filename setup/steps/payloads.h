// The payloads the installer carries as resources (string type, number), and writing one of
// them to a file. Our own payloads are packed at build time (setup/steps/packed_payload.h);
// Microsoft's update package, compressed already, is carried as it is.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system_helpers.h"
#include "platform/platform.h"

namespace setup {

struct Payload {
    const wchar_t* type;
    std::uint32_t number;
    bool packed = true;
};

namespace payload {
inline constexpr Payload kDriver32{L"DRIVER", 102};
inline constexpr Payload kDriver64{L"DRIVER", 103};
inline constexpr Payload kService32{L"Service", 105};
inline constexpr Payload kService64{L"Service", 106};
inline constexpr Payload kApp{L"APP", 107};
inline constexpr Payload kUninstall{L"UNINSTALL", 108};
inline constexpr Payload kWindowsPatch{L"WindowPatch", 110, false};
}  // namespace payload

// The codes a failing install step returns (0 is success): 0x800000nn names the step,
// 0x8000nn0k its failing part k.
namespace step_code {
inline constexpr std::uint32_t kDriverKeyNotWritten = 0x80000101;
inline constexpr std::uint32_t kDriverPayloadMissing = 0x80000102;
inline constexpr std::uint32_t kDriverNotWritten = 0x80000103;
inline constexpr std::uint32_t kServicePayloadMissing = 0x80000201;
inline constexpr std::uint32_t kServiceNotWritten = 0x80000202;
inline constexpr std::uint32_t kServiceRegistrationUnfinished = 0x80000203;
inline constexpr std::uint32_t kServiceRegistrationNotStarted = 0x80000204;
inline constexpr std::uint32_t kAppPayloadMissing = 0x80000301;
inline constexpr std::uint32_t kAppNotWritten = 0x80000302;
inline constexpr std::uint32_t kRunValueNotWritten = 0x80000303;
inline constexpr std::uint32_t kUninstallerPayloadMissing = 0x80000401;
inline constexpr std::uint32_t kUninstallerNotWritten = 0x80000402;
inline constexpr std::uint32_t kUpdateNotInstalled = 0x80000601;
}  // namespace step_code

enum class PayloadLoad { Loaded, Missing, Corrupt };

// The payload's file bytes into `data`: Missing when the resource is missing or empty, Corrupt
// when a packed one does not unpack to the size and checksum its header gives.
PayloadLoad LoadPayload(platform::Platform& api, const Payload& payload, platform::Bytes& data);
// The size of the file the payload makes (its packed header's size, read without unpacking);
// 0 when it is missing or has no valid header.
std::uint64_t PayloadFileSize(platform::Platform& api, const Payload& payload);

enum class PayloadWrite { Written, Missing, NotWritten };

// LoadPayload, then WriteFileData to `path` (an existing file is replaced). A corrupt payload
// writes nothing and is NotWritten.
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
