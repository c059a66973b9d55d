/*
 * Declares the Win32 service-control adapter. Handles are opaque Handle values: the manager handle
 * from OpenManager is passed to Open and Create, and each handle, whether manager or service, is
 * closed through Close.
 */
#pragma once

#include "platform/services.h"

namespace platform::win32 {

class Win32Services final : public Services {
  public:
    Handle OpenManager() override;
    Handle Open(Handle manager, const std::wstring& name) override;
    bool QueryState(Handle service, std::uint32_t& state) override;
    bool Control(Handle service, std::uint32_t code) override;
    bool Start(Handle service) override;
    bool Close(Handle handle) override;
    WinError Create(Handle manager, const std::wstring& name, const ServiceConfig& config,
                    Handle& service) override;
    bool ChangeConfig(Handle service, const ServiceConfig& config) override;
    bool QueryConfig(Handle service, ServiceConfig& config) override;
    bool Delete(Handle service) override;
};

}  // namespace platform::win32
