/*
 * Turns the environment's OS version record into small numeric codes. GetWindowsClass sorts the
 * record by platform id and major and minor version into classes 0 to 6. GetOsVersion reads the
 * record through RtlGetVersion, maps major and minor through CodesFor to a family and a version
 * code, and passes the service pack on.
 */
#include "foundation/system_helpers.h"

namespace foundation {

namespace {

constexpr std::uint32_t kPlatformWindows9x = 1;
constexpr std::uint32_t kPlatformNt = 2;

// Family and version codes for one major and minor pair; -1 in either field marks a pair the table
// does not know.
struct VersionCodes {
    int family;
    int version;
};

// Examples: 5.1 gives {2, 0x501}, 6.3 gives {5, 0x603} and 10.0 gives {6, 0xA00}. For 5.3, major 5
// is known but minor 5.3 is not, so the result is {2, -1}; an unknown major gives {-1, -1}.
VersionCodes CodesFor(std::uint32_t major, std::uint32_t minor) {
    switch (major) {
        case 4:
            return {0, minor == 0 ? 0x400 : -1};
        case 5:
            return {2, minor <= 2 ? static_cast<int>(0x500 + minor) : -1};
        case 6:
            switch (minor) {
                case 0:
                    return {3, 0x600};
                case 1:
                    return {4, 0x601};
                case 2:
                case 3:
                    return {5, static_cast<int>(0x600 + minor)};
                default:
                    return {-1, -1};
            }
        case 10:
            return minor == 0 ? VersionCodes{6, 0xA00} : VersionCodes{-1, -1};
        default:
            return {-1, -1};
    }
}

}  // namespace

int GetWindowsClass(platform::Environment& env) {
    platform::OsVersionRecord record;
    // Tries GetVersionRecord(true) first and falls back to GetVersionRecord(false); if both fail
    // the class is 0. A record that matches no row below also gives 0.
    if (!env.GetVersionRecord(true, record) && !env.GetVersionRecord(false, record)) return 0;
    if (record.platformId == kPlatformWindows9x && record.major == 4) {
        if (record.minor == 10) return 1;
        if (record.minor == 90) return 3;
    }
    if (record.platformId == kPlatformNt) {
        if (record.major == 5 && record.minor == 0) return 2;
        if (record.major == 5 && record.minor == 1) return 4;
        if (record.major > 5) return 6;
    }
    return 0;
}

// Each output pointer may be null and is then skipped. Outputs are written only on kDone, so on
// either lookup failure they keep whatever the caller put in them.
int GetOsVersion(platform::Environment& env, int* family, int* version, int* servicePack) {
    platform::OsVersionRecord record;
    switch (env.RtlGetVersion(record)) {
        case platform::Lookup::Missing:
            return os_version::kNoRtlGetVersion;
        case platform::Lookup::Failed:
            return os_version::kRtlGetVersionFailed;
        case platform::Lookup::Done:
            break;
    }
    VersionCodes codes = CodesFor(record.major, record.minor);
    if (family) *family = codes.family;
    if (version) *version = codes.version;
    if (servicePack) *servicePack = record.servicePackMajor;
    return os_version::kDone;
}

}  // namespace foundation
