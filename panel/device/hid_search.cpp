/*
 * Finds the chip's interface by opening each enumerated path and comparing its IDs, then reads the
 * report lengths of the match; HidSearch joins the two as the locator for ports that have none.
 */
#include "panel/device/hid_search.h"

namespace panel::device {

using platform::Handle;

Handle FindHidInterface(platform::Hid& hid, std::uint16_t vendorId, std::uint16_t productId,
                        std::wstring& path, platform::HidAttributes& attributes) {
    for (const std::wstring& candidate : hid.InterfacePaths()) {
        Handle device = hid.Open(candidate);
        if (device == 0) continue;
        // On a return of 0, path is untouched and attributes may hold a non-matching interface's
        // values.
        if (hid.GetAttributes(device, attributes) && attributes.vendorId == vendorId &&
            attributes.productId == productId) {
            path = candidate;
            return device;
        }
        // Only the match stays open, and closing it falls to the caller.
        hid.Close(device);
    }
    return 0;
}

bool ReadReportLengths(platform::Hid& hid, Handle device, platform::HidReportLengths& lengths) {
    lengths = {};
    platform::HidCaps caps;
    if (!hid.GetCaps(device, caps)) return false;
    lengths = {caps.inputReportByteLength, caps.outputReportByteLength,
               caps.featureReportByteLength};
    return true;
}

platform::HidOpened HidSearch::Locate(std::uint16_t vendorId, std::uint16_t productId) {
    std::wstring path;
    platform::HidAttributes attributes;
    platform::HidOpened opened;
    opened.handle = FindHidInterface(hid_, vendorId, productId, path, attributes);
    // A failed caps read is ignored here; the zero lengths then make the register calls fail
    // early.
    if (opened.handle != 0) (void)ReadReportLengths(hid_, opened.handle, opened.lengths);
    return opened;
}

}  // namespace panel::device
