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
};

}  // namespace platform::win32
