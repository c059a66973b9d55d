/*
 * Turns payload resources into file bytes. Unpacked payloads are copied as they are, and packed
 * ones go through packed::Unpack. PayloadFileSize reads only the packed header, and WritePayload
 * maps a corrupt payload to NotWritten before writing.
 */
#include "setup/steps/payloads.h"

#include "foundation/system_helpers.h"
#include "setup/steps/packed_payload.h"

namespace setup {

PayloadLoad LoadPayload(platform::Platform& api, const Payload& payload, platform::Bytes& data) {
    data.clear();
    const auto resource = foundation::LoadResourceData(api.resources, payload.number, payload.type);
    // An empty resource counts as missing, even for an unpacked payload.
    if (resource.empty()) return PayloadLoad::Missing;
    if (!payload.packed) {
        data.assign(resource.begin(), resource.end());
        return PayloadLoad::Loaded;
    }
    return packed::Unpack(resource, data) ? PayloadLoad::Loaded : PayloadLoad::Corrupt;
}

std::uint64_t PayloadFileSize(platform::Platform& api, const Payload& payload) {
    const auto resource = foundation::LoadResourceData(api.resources, payload.number, payload.type);
    if (!payload.packed) return resource.size();
    // A missing resource or a refused header gives 0.
    return packed::OriginalSize(resource).value_or(0);
}

PayloadWrite WritePayload(platform::Platform& api, const Payload& payload,
                          const std::wstring& path) {
    platform::Bytes data;
    switch (LoadPayload(api, payload, data)) {
        case PayloadLoad::Missing:
            return PayloadWrite::Missing;
        case PayloadLoad::Corrupt:
            // A corrupt payload never reaches the file write, so an existing file at `path` stays
            // untouched.
            return PayloadWrite::NotWritten;
        case PayloadLoad::Loaded:
            break;
    }
    if (foundation::WriteFileData(api.files, path, data) != foundation::write_file::kWritten)
        return PayloadWrite::NotWritten;
    return PayloadWrite::Written;
}

}  // namespace setup
