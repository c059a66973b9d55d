/*
 * Declares the Win32 adapter that runs the process as a hosted service.
 */
#pragma once

#include "platform/service_host.h"

namespace platform::win32 {

class Win32ServiceHost final : public ServiceHost {
  public:
    WinError Run(const std::wstring& name, const ServiceMain& main) override;
};

}  // namespace platform::win32
