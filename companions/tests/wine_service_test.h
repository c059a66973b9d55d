// Fixture of the companions' Wine tests: the real ports, a service opened by name through the
// services port (closed again at the end), and a wait for the service's state.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/services.h"
#include "platform/text.h"
#include "platform/win32/win32_platform.h"

namespace companions::testing {

class WineServiceTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (service_ != 0) api_.services.Close(service_);
        if (manager_ != 0) api_.services.Close(manager_);
    }
    // Opens the manager and the service; a failure is a fatal test failure of the caller.
    void OpenService(const std::wstring& name) {
        manager_ = api_.services.OpenManager();
        ASSERT_NE(manager_, 0u);
        service_ = api_.services.Open(manager_, name);
        ASSERT_NE(service_, 0u) << "the service manager knows " << platform::text::ToUtf8(name);
    }
    // Polls for up to 10 s.
    bool WaitFor(std::uint32_t wanted) {
        for (int poll = 0; poll < 100; ++poll) {
            std::uint32_t current = 0;
            if (api_.services.QueryState(service_, current) && current == wanted) return true;
            api_.system.Sleep(100);
        }
        return false;
    }

    platform::win32::Win32Platform real_;
    platform::Platform api_ = real_.platform();
    platform::Handle manager_ = 0;
    platform::Handle service_ = 0;
};

}  // namespace companions::testing
