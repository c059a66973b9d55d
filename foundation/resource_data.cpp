/*
 * Finds, sizes, loads and locks the resource in that order, returning an empty span at the first
 * step that gives 0 or null, so a zero-size resource is never loaded.
 */
#include "foundation/system_helpers.h"

namespace foundation {

std::span<const std::uint8_t> LoadResourceData(platform::Resources& resources, std::uint32_t number,
                                               const std::wstring& typeName) {
    platform::Handle found = resources.Find(number, typeName);
    if (found == 0) return {};
    std::uint32_t size = resources.Size(found);
    if (size == 0) return {};
    platform::Handle loaded = resources.Load(found);
    if (loaded == 0) return {};
    const std::uint8_t* data = resources.Lock(loaded);
    if (data == nullptr) return {};
    return {data, size};
}

}  // namespace foundation
