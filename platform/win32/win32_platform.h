// The ports on the real Windows API, owned together; platform() hands them out.
#pragma once

#include "platform/platform.h"
#include "platform/win32/win32_crypto.h"
#include "platform/win32/win32_environment.h"
#include "platform/win32/win32_files.h"
#include "platform/win32/win32_profile_strings.h"
#include "platform/win32/win32_registry.h"
#include "platform/win32/win32_system.h"

namespace platform::win32 {

class Win32Platform {
public:
    Platform platform() {
        return Platform{files_, profile_, registry_, environment_, crypto_, system_};
    }

private:
    Win32Files files_;
    Win32ProfileStrings profile_;
    Win32Registry registry_;
    Win32Environment environment_;
    Win32Crypto crypto_;
    Win32System system_;
};

}  // namespace platform::win32
