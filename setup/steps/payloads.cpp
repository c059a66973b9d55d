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

RedirectionOff::RedirectionOff(platform::Environment& env, bool is64) : env_(env) {
    if (is64) switched_ = foundation::DisableFsRedirection(env_, oldState_);
}

void RedirectionOff::Restore() {
    if (!switched_) return;
    switched_ = false;
    (void)foundation::RevertFsRedirection(env_, oldState_);
}

}  // namespace setup
