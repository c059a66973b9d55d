/*
 * Hands out handles to the chip's interface with as little searching as possible: a handle given
 * back earlier is reused, else the remembered path is reopened, else every interface is searched.
 * Handles on the remembered path are tracked so that Close keeps them, and a failed report on one
 * of them drops all memory.
 */
#include "panel/device/hid_cache.h"

#include "panel/device/hid_search.h"

namespace panel::device {

using platform::Handle;
using platform::HidOpened;

HidOpened HidCache::Locate(std::uint16_t vendorId, std::uint16_t productId) {
    if (found_ && found_->attributes.vendorId == vendorId &&
        found_->attributes.productId == productId) {
        // The handle given back last is reused first; it is still in onFound_, so its next Close
        // keeps it again.
        if (!kept_.empty()) {
            const Handle device = kept_.back();
            kept_.pop_back();
            return OnFound(device);
        }
        const Handle device = port_.Open(found_->path);
        if (device != 0) {
            onFound_.insert(device);
            return OnFound(device);
        }
        // The path no longer opens, so the memory is dropped and this same call falls through to
        // the full search.
        Forget();
    }
    std::wstring path;
    platform::HidAttributes attributes;
    const Handle device = FindHidInterface(port_, vendorId, productId, path, attributes);
    if (device == 0) return {};
    // This must come before the insert below, because Forget clears onFound_.
    Forget();  // the handles kept were of another interface
    found_ = Found{path, attributes, std::nullopt};
    onFound_.insert(device);
    return OnFound(device);
}

HidOpened HidCache::OnFound(Handle device) {
    HidOpened opened{device, {}};
    if (found_->lengths) {
        opened.lengths = *found_->lengths;
    } else if (ReadReportLengths(port_, device, opened.lengths)) {
        // The lengths are kept only on success, so a failed caps read is tried again on the next
        // handle.
        found_->lengths = opened.lengths;
    }
    return opened;
}

// Handles still held by writers are left open; with onFound_ cleared, their Close goes on to the
// port.
void HidCache::Forget() {
    for (Handle device : kept_)
        port_.Close(device);
    kept_.clear();
    found_.reset();
    onFound_.clear();
}

bool HidCache::Checked(Handle device, bool ok) {
    if (!ok && OnFoundPath(device)) Forget();
    return ok;
}

bool HidCache::SetOutputReport(Handle device, const std::uint8_t* data, std::uint32_t length) {
    return Checked(device, port_.SetOutputReport(device, data, length));
}

bool HidCache::GetInputReport(Handle device, std::uint8_t* data, std::uint32_t length) {
    return Checked(device, port_.GetInputReport(device, data, length));
}

bool HidCache::Close(Handle device) {
    if (OnFoundPath(device)) {
        kept_.push_back(device);
        return true;
    }
    return port_.Close(device);
}

}  // namespace panel::device
