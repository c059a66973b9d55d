// The simulated machine with the product installed as the installer leaves it: the staged
// product data in the program folder and the per-user copy of the configuration.
#pragma once

#include <string>

#include "platform/sim/sim_machine.h"
#include "tests/support/product_data.h"

namespace panel::frame::testing {

inline constexpr const wchar_t* kProgram = L"C:\\Program Files\\Vyre\\AudioPanel.exe";
inline constexpr const wchar_t* kAppFolder = L"C:\\Program Files\\Vyre\\";
inline constexpr const wchar_t* kUserFolder =
    L"C:\\Users\\user\\AppData\\Roaming\\Vyre 7.1 USB Audio";
inline constexpr const wchar_t* kTitle = L"Vyre 7.1 USB Audio";  // InstallAppTitle

inline void Install(platform::sim::SimMachine& machine) {
    testsupport::StageProductData(machine.files(), kAppFolder);
    testsupport::SeedUserCopy(machine.files(), kUserFolder);
}

}  // namespace panel::frame::testing
