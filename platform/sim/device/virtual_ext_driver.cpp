/*
 * Simulates the extension driver's control channel. Attach, Detach and SetInstalled decide which
 * names Open accepts. Open takes handles from the shared handle count and remembers the name for
 * each handle. IoControl logs each request, applies any armed failure, then lets Answer dispatch
 * on the request code. Answer stores what each request carried and feeds the effect and
 * virtual-speaker requests into the sound control. Render later plays audio through that control,
 * using a stream that is rebuilt whenever the format changes.
 */
#include "platform/sim/device/virtual_ext_driver.h"

#include <algorithm>
#include <cstring>

#include "platform/text.h"

namespace platform::sim {

namespace {

// The top byte is widened to unsigned before shifting, so a byte of 0x80 or more does not shift
// into the sign bit of int.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutLe32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

void VirtualExtDriver::Attach(std::uint16_t vendorId, std::uint16_t productId) {
    // Detaching first keeps each vendor/product pair in the list at most once, so attaching the
    // same pair again moves it to the end rather than duplicating it.
    Detach(vendorId, productId);
    attached_.emplace_back(vendorId, productId);
}

void VirtualExtDriver::Detach(std::uint16_t vendorId, std::uint16_t productId) {
    std::erase(attached_, std::make_pair(vendorId, productId));
}

bool VirtualExtDriver::NameOpens(const std::wstring& name) const {
    if (!installed_ || attached_.empty()) return false;
    // The fixed name opens whenever any device at all is attached, whatever its IDs.
    if (text::EqualsNoCase(name, ext::kFixedName)) return true;
    for (auto [vendor, product] : attached_) {
        // Each attached pair yields its own name, with both IDs formatted by text::Hex to four
        // digits.
        std::wstring own =
            L"\\\\.\\Class#Tonebridge&" + text::Hex(vendor, 4) + L"&" + text::Hex(product, 4);
        if (text::EqualsNoCase(name, own)) return true;
    }
    return false;
}

platform::Handle VirtualExtDriver::Open(const std::wstring& name) {
    if (!NameOpens(name)) return 0;
    platform::Handle h = handles_.Open();
    // The name is kept per handle so that Close and IoControl can tell handles opened here from
    // any others.
    open_[h] = name;
    if (keepLog_) openedNames_.push_back(name);
    return h;
}

bool VirtualExtDriver::Close(platform::Handle device) {
    if (open_.erase(device) == 0) return false;
    return handles_.Close(device);
}

bool VirtualExtDriver::IoControl(platform::Handle device, std::uint32_t code,
                                 const std::uint8_t* in, std::uint32_t inSize, std::uint8_t* out,
                                 std::uint32_t outSize, std::uint32_t& returned) {
    returned = 0;
    ++requests_;
    // Logging happens before any check, so requests on unknown handles and deliberately failed
    // requests still show up in requests().
    if (keepLog_) log_.push_back({code, in != nullptr ? Bytes(in, in + inSize) : Bytes{}});
    // requests_ counts every call, failed ones included, and FailRequest counts from it. For
    // example, FailRequest(2) after 5 requests sets failAt_ to 7, and the seventh call fails.
    if (open_.count(device) == 0 || (failAt_ != 0 && requests_ == failAt_)) return false;
    // Installed and attached state are checked on every request, so a handle opened earlier starts
    // failing once the driver is uninstalled or every device is detached.
    if (!installed_ || attached_.empty()) return false;  // the device went away
    return Answer(code, in, inSize, out, outSize, returned);
}

bool VirtualExtDriver::Answer(std::uint32_t code, const std::uint8_t* in, std::uint32_t inSize,
                              std::uint8_t* out, std::uint32_t outSize, std::uint32_t& returned) {
    switch (code) {
        case ext::kControlWord: {
            // The input carries a 16-bit index in bytes 2–3 and a 32-bit value in bytes 4–7, both
            // little-endian.
            if (inSize < 8 || outSize < 8 || out == nullptr) return false;
            controlIndex_ = static_cast<std::uint16_t>(in[2] | (in[3] << 8));
            controlValue_ = Le32(in + 4);
            // With the answer size set to 0, the request succeeds while returned stays 0 and out
            // is left untouched.
            if (controlWordBytes_ == 0) return true;
            std::uint8_t answer[8] = {};
            // The answer echoes the first four input bytes and then puts the configured value.
            // returned is capped at 8, so SetControlWordAnswer(v, 20) still reports 8.
            std::memcpy(answer, in, 4);
            PutLe32(answer + 4, controlWordAnswer_);
            std::memcpy(out, answer, 8);
            returned = std::min<std::uint32_t>(controlWordBytes_, 8);
            return true;
        }
        case ext::kEffect:
            if (inSize < 8) return false;
            effect_ = Le32(in + 4);
            // A code without a room leaves the sound as it was.
            (void)XsControlSetRoom(&sound_, effect_);
            // returned becomes 8 only when an output buffer of at least 8 bytes is given, although
            // nothing is written into it.
            if (out != nullptr && outSize >= 8) returned = 8;
            return true;
        case ext::kVirtual:
            // The block must be exactly 72 bytes: bytes 0–3 are not read, bytes 4–7 hold the
            // enable word, and the remaining 64 bytes fill the 16 floats of speakerBlock_.
            if (inSize != 72) return false;
            virtualEnable_ = Le32(in + 4);
            // A block with NaN, infinity, denormal or negative numbers (or an enable word above
            // 1) leaves the sound as it was. (The request still succeeds here, so that the
            // panel's side of the channel is tested with any bytes.)
            (void)XsControlSetVirtual(&sound_, virtualEnable_, in + 8);
            // The speaker block is stored as sent, even when the sound control rejected it.
            std::memcpy(speakerBlock_.data(), in + 8, 64);
            return true;
        case ext::kStatus: {
            if (inSize < 8 || outSize < 8 || out == nullptr) return false;
            std::uint8_t answer[8] = {};
            // The answer is always the word 1 followed by the configured status.
            PutLe32(answer, 1);
            PutLe32(answer + 4, status_);
            std::memcpy(out, answer, 8);
            returned = 8;
            return true;
        }
        default:
            return false;
    }
}

XsControl VirtualExtDriver::Silent() {
    XsControl control;
    XsControlInit(&control);
    return control;
}

bool VirtualExtDriver::Render(std::uint8_t* frames, std::uint32_t count, const XsFormat& format) {
    // A stream is rebuilt only when there is none or the format bytes differ, so stream state
    // carries across calls with the same format. A failed init keeps the previous stream.
    if (stream_ == nullptr || std::memcmp(&stream_->format, &format, sizeof format) != 0) {
        auto fresh = std::make_unique<XsStream>();
        if (XsStreamInit(fresh.get(), &format) != 0) return false;
        stream_ = std::move(fresh);
    }
    // The sound control holds whatever the effect and virtual requests last set.
    XsStreamProcess(stream_.get(), &sound_, frames, count);
    return true;
}

}  // namespace platform::sim
