/*
 * Drives the winmm audio mixer through the Mixer port. A caller opens a device by index, finds a
 * line by component type or by destination and source index, lists or picks that line's controls,
 * then reads or writes one control value by its id. Native structures are turned into the port's
 * MixerLine and MixerControl by the FromNative overloads, and each output is written only when the
 * call reports MMSYSERR_NOERROR.
 */
#include "platform/win32/win32_mixer.h"

// clang-format off
#include <windows.h>
#include <mmsystem.h>

#include "platform/win32/native.h"
// clang-format on

namespace platform::win32 {

namespace {

MixerLine FromNative(const MIXERLINEW& native) {
    MixerLine line;
    line.destination = native.dwDestination;
    line.source = native.dwSource;
    line.lineId = native.dwLineID;
    line.componentType = native.dwComponentType;
    // cConnections counts the source lines under a destination, which SourceLine indexes from 0.
    line.sourceCount = native.cConnections;
    line.controlCount = native.cControls;
    line.name = native.szName;
    line.targetProductName = native.Target.szPname;
    return line;
}

MixerControl FromNative(const MIXERCONTROLW& native) {
    // Only the signed lMinimum and lMaximum view of the Bounds union is copied.
    return {native.dwControlID, native.dwControlType, native.Bounds.lMinimum,
            native.Bounds.lMaximum};
}

// Get and set share one single-value request; for a set, value is sent, and for a get it is
// overwritten only on success.
MmResult ValueDetails(Handle mixer, std::uint32_t controlId, std::uint32_t& value, bool set) {
    MIXERCONTROLDETAILS_UNSIGNED detail{};
    detail.dwValue = value;
    MIXERCONTROLDETAILS details{};
    details.cbStruct = sizeof details;
    details.dwControlID = controlId;
    // One channel makes the driver treat the control as uniform, reading or writing all channels
    // as a single value.
    details.cChannels = 1;
    details.cbDetails = sizeof detail;
    details.paDetails = &detail;
    MMRESULT result = set ? mixerSetControlDetails(Native<HMIXEROBJ>(mixer), &details,
                                                   MIXER_SETCONTROLDETAILSF_VALUE)
                          : mixerGetControlDetailsW(Native<HMIXEROBJ>(mixer), &details,
                                                    MIXER_GETCONTROLDETAILSF_VALUE);
    if (!set && result == MMSYSERR_NOERROR) value = detail.dwValue;
    return result;
}

}  // namespace

// Valid Open indices run from 0 to this count minus 1.
std::uint32_t Win32Mixer::DeviceCount() {
    return mixerGetNumDevs();
}

MmResult Win32Mixer::Open(std::uint32_t index, Handle& mixer) {
    HMIXER h = nullptr;
    // MIXER_OBJECTF_MIXER makes index a mixer device id; no callback is set.
    MMRESULT result = mixerOpen(&h, index, 0, 0, MIXER_OBJECTF_MIXER);
    // On failure mixer is set to 0, so a stale handle never survives a failed open.
    mixer = result == MMSYSERR_NOERROR ? ToHandle(h) : 0;
    return result;
}

MmResult Win32Mixer::Close(Handle mixer) {
    return mixerClose(Native<HMIXER>(mixer));
}

// Finds the destination line with the given component type; its lineId then feeds LineControls or
// ControlByType.
MmResult Win32Mixer::LineByComponentType(Handle mixer, std::uint32_t componentType,
                                         MixerLine& line) {
    MIXERLINEW native{};
    native.cbStruct = sizeof native;
    native.dwComponentType = componentType;
    MMRESULT result =
        mixerGetLineInfoW(Native<HMIXEROBJ>(mixer), &native, MIXER_GETLINEINFOF_COMPONENTTYPE);
    if (result == MMSYSERR_NOERROR) line = FromNative(native);
    return result;
}

// source indexes the destination's sources, from 0 to that line's sourceCount minus 1.
MmResult Win32Mixer::SourceLine(Handle mixer, std::uint32_t destination, std::uint32_t source,
                                MixerLine& line) {
    MIXERLINEW native{};
    native.cbStruct = sizeof native;
    native.dwDestination = destination;
    native.dwSource = source;
    MMRESULT result =
        mixerGetLineInfoW(Native<HMIXEROBJ>(mixer), &native, MIXER_GETLINEINFOF_SOURCE);
    if (result == MMSYSERR_NOERROR) line = FromNative(native);
    return result;
}

// Asks for the line first to learn its control count, then sizes an array and fetches all controls
// in one call.
MmResult Win32Mixer::LineControls(Handle mixer, std::uint32_t lineId,
                                  std::vector<MixerControl>& controls) {
    // Cleared first, so any failure leaves controls empty.
    controls.clear();
    MIXERLINEW line{};
    line.cbStruct = sizeof line;
    line.dwLineID = lineId;
    MMRESULT result = mixerGetLineInfoW(Native<HMIXEROBJ>(mixer), &line, MIXER_GETLINEINFOF_LINEID);
    // A line with no controls returns success with an empty list.
    if (result != MMSYSERR_NOERROR || line.cControls == 0) return result;
    std::vector<MIXERCONTROLW> natives(line.cControls);
    // Each element needs its own cbStruct, and cbmxctrl below gives the stride between them.
    for (MIXERCONTROLW& c : natives)
        c.cbStruct = sizeof c;
    MIXERLINECONTROLSW request{};
    request.cbStruct = sizeof request;
    request.dwLineID = lineId;
    request.cControls = line.cControls;
    request.cbmxctrl = sizeof(MIXERCONTROLW);
    request.pamxctrl = natives.data();
    result = mixerGetLineControlsW(Native<HMIXEROBJ>(mixer), &request, MIXER_GETLINECONTROLSF_ALL);
    if (result == MMSYSERR_NOERROR)
        for (const MIXERCONTROLW& c : natives)
            controls.push_back(FromNative(c));
    return result;
}

// Returns the first control of controlType on the line, e.g. its volume control.
MmResult Win32Mixer::ControlByType(Handle mixer, std::uint32_t lineId, std::uint32_t controlType,
                                   MixerControl& control) {
    MIXERCONTROLW native{};
    native.cbStruct = sizeof native;
    MIXERLINECONTROLSW request{};
    request.cbStruct = sizeof request;
    request.dwLineID = lineId;
    request.dwControlType = controlType;
    request.cControls = 1;
    request.cbmxctrl = sizeof native;
    request.pamxctrl = &native;
    MMRESULT result =
        mixerGetLineControlsW(Native<HMIXEROBJ>(mixer), &request, MIXER_GETLINECONTROLSF_ONEBYTYPE);
    if (result == MMSYSERR_NOERROR) control = FromNative(native);
    return result;
}

MmResult Win32Mixer::GetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t& value) {
    return ValueDetails(mixer, controlId, value, false);
}

MmResult Win32Mixer::SetControlValue(Handle mixer, std::uint32_t controlId, std::uint32_t value) {
    return ValueDetails(mixer, controlId, value, true);
}

}  // namespace platform::win32
