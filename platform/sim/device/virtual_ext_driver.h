// The extension driver as the panel sees it: control devices named after the vendor and
// product IDs of each device it is attached to, plus the fixed name, answering the four
// buffered requests and remembering what they carried. It can be absent (not installed).
// Its sound is the driver's own sound core: the effect and the virtual 7.1 requests set it, and
// Render() plays a buffer through it, so the demo is heard as the driver would render it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "companions/xfilt/sound/xs_stream.h"

#include "platform/control_device.h"
#include "platform/sim/device/device_handle_count.h"

namespace platform::sim {

namespace ext {
inline constexpr std::uint32_t kControlWord = 0x00223028;
inline constexpr std::uint32_t kEffect = 0x002230F0;
inline constexpr std::uint32_t kVirtual = 0x00223140;
inline constexpr std::uint32_t kStatus = 0x00223190;
inline constexpr const wchar_t* kFixedName = L"\\\\.\\Class#Tonebridge&D47A&00";
}  // namespace ext

struct ExtRequest {
    std::uint32_t code;
    Bytes input;
};

class VirtualExtDriver final : public ControlDevices {
  public:
    explicit VirtualExtDriver(DeviceHandleCount& handles) : handles_(handles) {}

    Handle Open(const std::wstring& name) override;
    bool IoControl(Handle device, std::uint32_t code, const std::uint8_t* in, std::uint32_t inSize,
                   std::uint8_t* out, std::uint32_t outSize, std::uint32_t& returned) override;
    bool Close(Handle device) override;

    // Set-up. The driver offers its control devices only while installed and attached.
    void SetInstalled(bool installed) { installed_ = installed; }
    bool installed() const { return installed_; }
    // The devices it is attached to now (their IDs name the control devices).
    void Attach(std::uint16_t vendorId, std::uint16_t productId);
    void Detach(std::uint16_t vendorId, std::uint16_t productId);
    // Answers: value returned by the control word request and the bytes it completes with
    // (8, or 0 for an empty answer); status value returned by the status query.
    void SetControlWordAnswer(std::uint32_t value, std::uint32_t bytes) {
        controlWordAnswer_ = value;
        controlWordBytes_ = bytes;
    }
    void SetStatus(std::uint32_t status) { status_ = status; }
    // The n-th request from now on (1 = the next one) fails; 0 disarms.
    void FailRequest(unsigned n) { failAt_ = n == 0 ? 0 : requests_ + n; }

    // Interleaved PCM through the driver's sound with the settings the requests left (any
    // thread; one rendering thread at a time). False, buffer untouched, for a format the
    // sound does not take (XsStreamInit).
    bool Render(std::uint8_t* frames, std::uint32_t count, const XsFormat& format);

    // What the driver was last told.
    std::uint32_t effect() const { return effect_; }
    std::uint32_t virtualEnable() const { return virtualEnable_; }
    const std::array<float, 16>& speakerBlock() const { return speakerBlock_; }
    std::uint16_t controlIndex() const { return controlIndex_; }
    std::uint32_t controlValue() const { return controlValue_; }
    const std::vector<ExtRequest>& requests() const { return log_; }
    // Whether requests and opened names are logged (on by default, for the tests); see
    // VirtualChip::KeepLog.
    void KeepLog(bool keep) {
        keepLog_ = keep;
        if (!keep) {
            log_.clear();
            openedNames_.clear();
        }
    }
    const std::vector<std::wstring>& opened() const { return openedNames_; }

  private:
    bool NameOpens(const std::wstring& name) const;
    bool Answer(std::uint32_t code, const std::uint8_t* in, std::uint32_t inSize, std::uint8_t* out,
                std::uint32_t outSize, std::uint32_t& returned);

    DeviceHandleCount& handles_;
    bool installed_ = true;
    std::vector<std::pair<std::uint16_t, std::uint16_t>> attached_;
    std::map<platform::Handle, std::wstring> open_;
    std::vector<std::wstring> openedNames_;
    std::uint32_t controlWordAnswer_ = 0;
    std::uint32_t controlWordBytes_ = 8;
    std::uint32_t status_ = 1;
    unsigned requests_ = 0;
    unsigned failAt_ = 0;
    std::uint32_t effect_ = 0;
    std::uint32_t virtualEnable_ = 0;
    std::array<float, 16> speakerBlock_{};
    std::uint16_t controlIndex_ = 0;
    std::uint32_t controlValue_ = 0;
    bool keepLog_ = true;
    std::vector<ExtRequest> log_;
    XsControl sound_ = Silent();
    std::unique_ptr<XsStream> stream_;

    static XsControl Silent();
};

}  // namespace platform::sim
