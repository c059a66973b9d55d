// Basic types shared by all ports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// A Windows error code as GetLastError or a registry call gives it; 0 is success.
using WinError = std::uint32_t;

namespace err {
inline constexpr WinError kSuccess = 0;
inline constexpr WinError kFileNotFound = 2;
inline constexpr WinError kPathNotFound = 3;
inline constexpr WinError kAccessDenied = 5;
inline constexpr WinError kInvalidHandle = 6;
inline constexpr WinError kNotEnoughMemory = 8;
inline constexpr WinError kInvalidData = 13;
inline constexpr WinError kSharingViolation = 32;
inline constexpr WinError kFileExists = 80;
inline constexpr WinError kInvalidParameter = 87;
inline constexpr WinError kInsufficientBuffer = 122;
inline constexpr WinError kDirNotEmpty = 145;
inline constexpr WinError kAlreadyExists = 183;
inline constexpr WinError kMoreData = 234;
inline constexpr WinError kNoMoreItems = 259;
inline constexpr WinError kProcNotFound = 127;
inline constexpr WinError kTimeout = 1460;
inline constexpr WinError kResourceDataNotFound = 1812;
inline constexpr WinError kResourceTypeNotFound = 1813;
inline constexpr WinError kResourceNameNotFound = 1814;
// CryptoAPI results (HRESULT-style values as GetLastError returns them).
inline constexpr WinError kNteBadData = 0x80090005u;
inline constexpr WinError kNteBadLen = 0x80090004u;
inline constexpr WinError kNteBadKey = 0x80090003u;
inline constexpr WinError kNteBadType = 0x8009000Au;
inline constexpr WinError kNteBadAlgId = 0x80090008u;
inline constexpr WinError kNteBadFlags = 0x80090009u;
inline constexpr WinError kNteBadUid = 0x80090001u;
inline constexpr WinError kNteKeysetNotDef = 0x80090019u;
}  // namespace err

// Opaque handle value as the OS hands it out (window, mutex, crypt context ...).
using Handle = std::uintptr_t;

}  // namespace platform
