#include "platform/sim/sim_resources.h"

#include "platform/text.h"

namespace platform::sim {

namespace {
// Resource handles point into the image on Windows; here a resource's handle for the find and
// the load step is derived from its slot so that they differ and stay stable.
constexpr Handle kFindBase = 0x10000;
constexpr Handle kLoadBase = 0x20000;
}  // namespace

void SimResources::Add(std::uint32_t number, const std::wstring& typeName, Bytes data) {
    resources_[{text::Upper(typeName), number}] = std::move(data);
}

Handle SimResources::Find(std::uint32_t number, const std::wstring& typeName) {
    Key key{text::Upper(typeName), number};
    auto it = resources_.find(key);
    if (it == resources_.end()) return 0;
    Handle h = kFindBase + 16 * static_cast<Handle>(std::distance(resources_.begin(), it));
    found_[h] = key;
    return h;
}

std::uint32_t SimResources::Size(Handle resource) {
    auto it = found_.find(resource);
    if (it == found_.end()) return 0;
    return static_cast<std::uint32_t>(resources_[it->second].size());
}

Handle SimResources::Load(Handle resource) {
    if (loadFails_ || !found_.count(resource)) return 0;
    return resource - kFindBase + kLoadBase;
}

const std::uint8_t* SimResources::Lock(Handle loaded) {
    if (loaded < kLoadBase) return nullptr;
    auto it = found_.find(loaded - kLoadBase + kFindBase);
    if (it == found_.end()) return nullptr;
    const Bytes& data = resources_[it->second];
    return data.empty() ? nullptr : data.data();
}

}  // namespace platform::sim
