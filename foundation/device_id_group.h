// One device-ID group: the authenticated device-ID patterns of one section of the
// configuration file, matched with `X` as a wildcard character.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/entry_token.h"
#include "foundation/ini_store.h"
#include "platform/platform.h"

namespace foundation {

// Results of CDeviceIdMgr::LoadGroup.
namespace group_load {
inline constexpr int kLoaded = 0;
inline constexpr int kFileNotLoaded = 1;
inline constexpr int kNoSection = 2;
inline constexpr int kNoPairs = 3;
inline constexpr int kEmptyPatternOrToken = 4;
}  // namespace group_load

inline constexpr const wchar_t* kUsbGroupSection = L"USB_VID_PID";
inline constexpr const wchar_t* kHidGroupSection = L"HID_VID_PID";
inline constexpr const wchar_t* kUsbGroupDisplayName = L"Vyre USB DeviceId Group";
inline constexpr const wchar_t* kHidGroupDisplayName = L"Vyre HID DeviceId Group";

class CDeviceIdMgr {
  public:
    // The group key defaults to this build's key.
    explicit CDeviceIdMgr(platform::Platform& api, GroupKey key = BuildGroupKey());

    // Loads the section `section` of `path`; 0 or one of the group_load failures.
    [[nodiscard]] int LoadGroup(const std::wstring& path, const std::wstring& section);
    // The group from entries of the form pattern `=` token that come from elsewhere (the
    // registry copy of a published group): the entries and the ID table are replaced, then
    // validated as LoadGroup does. 0, kNoPairs for none, or kEmptyPatternOrToken.
    [[nodiscard]] int LoadEntries(std::vector<std::wstring> entries);
    // Moves every entry with a valid token into the ID table; non-zero at the first entry
    // with an empty pattern or token (the entries accepted before it stay).
    [[nodiscard]] int ValidateEntries();
    bool IsSupportedId(const std::wstring& deviceId) const;
    // Writes the ID table under HKLM\SOFTWARE\<displayName> as "1", "2", ...: always 0.
    int ExportGroupToRegistry(const std::wstring& displayName);

    const std::vector<std::wstring>& entries() const { return entries_; }
    const std::multimap<std::wstring, std::wstring>& idTable() const { return idTable_; }

  private:
    bool TokenMatches(const std::wstring& pattern, const std::wstring& token) const;

    platform::Platform& api_;
    GroupKey key_;
    CIniMgr document_;
    std::vector<std::wstring> entries_;
    std::multimap<std::wstring, std::wstring> idTable_;
};

// Which devices a search lists: the control panel asks for the present devices of one
// interface class, the installer for the present devices of all classes.
enum class DeviceSearch { InterfaceClass, AllClasses };

// SPDRP_HARDWAREID and the like: the property in a buffer of twice the reported size plus 4
// bytes (zero-filled), or nullopt when the device has no value or the read fails. The value's
// registry type goes to `type` when given.
std::optional<platform::Bytes> ReadHardwareIdProperty(platform::DeviceList& devices,
                                                      platform::Handle list,
                                                      const platform::DeviceInfo& device,
                                                      std::uint32_t property,
                                                      std::uint32_t* type = nullptr);

// True when a present device's first hardware ID has the reference ID's length and belongs to
// the group; that ID is then stored in `found` when given.
bool FindPresentDevice(platform::DeviceList& devices, const platform::Guid& classGuid,
                       const std::wstring& referenceId, const CDeviceIdMgr& manager,
                       std::wstring* found, DeviceSearch search);

// Vendor and product ID after "VID_"/"Vid_" and "PID_"/"Pid_"; 0 where not found.
void ParseVidPid(const std::wstring& deviceId, std::uint16_t& vendorId, std::uint16_t& productId);

}  // namespace foundation
