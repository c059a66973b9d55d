#include "panel/device/hid_cache.h"

#include "panel/device/hid_channel.h"

namespace panel::device {

using platform::Handle;

Handle HidCache::OpenDevice(std::uint16_t vendorId, std::uint16_t productId) {
    if (found_ && found_->attributes.vendorId == vendorId &&
        found_->attributes.productId == productId) {
        if (!kept_.empty()) {
            const Handle device = kept_.back();
            kept_.pop_back();
            return device;
        }
        const Handle device = port_.Open(found_->path);
        if (device != 0) {
            onFound_.insert(device);
            return device;
        }
        Forget();
    }
    std::wstring path;
    platform::HidAttributes attributes;
    const Handle device = FindHidInterface(port_, vendorId, productId, path, attributes);
    if (device == 0) return 0;
    Forget();  // the handles kept were of another interface
    found_ = Found{path, attributes, std::nullopt};
    onFound_.insert(device);
    return device;
}

void HidCache::Forget() {
    for (Handle device : kept_)
        port_.Close(device);
    kept_.clear();
    found_.reset();
    onFound_.clear();
}

bool HidCache::GetAttributes(Handle device, platform::HidAttributes& attributes) {
    if (!OnFoundPath(device)) return port_.GetAttributes(device, attributes);
    attributes = found_->attributes;
    return true;
}

bool HidCache::GetCaps(Handle device, platform::HidCaps& caps) {
    if (!OnFoundPath(device)) return port_.GetCaps(device, caps);
    if (found_->caps) {
        caps = *found_->caps;
        return true;
    }
    if (!port_.GetCaps(device, caps)) return false;
    found_->caps = caps;
    return true;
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
