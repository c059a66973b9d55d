/*
 * Declares Win32Mixer, the Mixer port on the winmm mixer API. A Handle from Open, with an index
 * below DeviceCount, serves the line, control and value calls until Close; a line's lineId leads
 * to its controls, and a control's id to its value.
 */
#pragma once

#include "platform/mixer.h"

namespace platform::win32 {

class Win32Mixer final : public Mixer {
  public:
    std::uint32_t DeviceCount() override;
    MmResult Open(std::uint32_t index, Handle& mixer) override;
    MmResult Close(Handle mixer) override;
    MmResult LineByComponentType(Handle mixer, std::uint32_t componentType,
                                 MixerLine& line) override;
    MmResult SourceLine(Handle mixer, std::uint32_t destination, std::uint32_t source,
                        MixerLine& line) override;
    MmResult LineControls(Handle mixer, std::uint32_t lineId,
                          std::vector<MixerControl>& controls) override;
    MmResult ControlByType(Handle mixer, std::uint32_t lineId, std::uint32_t controlType,
                           MixerControl& control) override;
    MmResult GetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t& value) override;
    MmResult SetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t value) override;
};

}  // namespace platform::win32
