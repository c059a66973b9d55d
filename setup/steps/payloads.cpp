#include "setup/steps/payloads.h"

#include "foundation/system_helpers.h"

namespace setup {

PayloadWrite WritePayload(platform::Platform& api, const Payload& payload,
                          const std::wstring& path) {
    const auto data = foundation::LoadResourceData(api.resources, payload.number, payload.type);
    if (data.empty()) return PayloadWrite::Missing;
    if (foundation::WriteFileData(api.files, path, data) != foundation::write_file::kWritten)
        return PayloadWrite::NotWritten;
    return PayloadWrite::Written;
}

}  // namespace setup
