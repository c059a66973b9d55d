// The fixed names of an installation, shared by the installer, the companion service and the
// uninstaller so that what one writes the others find.
#pragma once

namespace foundation {

inline constexpr const wchar_t* kServiceName = L"Soundwarden";
inline constexpr const wchar_t* kDriverName = L"Xfilt";
// The reference ID: matching devices have first hardware IDs of its length.
inline constexpr const wchar_t* kReferenceId = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
// The registered message a running control panel exits on.
inline constexpr const wchar_t* kExitMessageName = L"WM_Vyre7AxxAPP_EXIT";
inline constexpr const wchar_t* kRunKeyPath = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kUninstallKeyPath =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vyre7AxxAudioExt";
// Microsoft's update for 64-bit Windows 7, written to the system folder on every installation.
inline constexpr const wchar_t* kUpdatePackageFileName = L"Windows6.1-KB3033929-x64.msu";

}  // namespace foundation
