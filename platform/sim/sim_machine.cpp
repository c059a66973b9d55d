/*
 * Builds the simulated machine: a fresh host folder below the temporary directory becomes the
 * file-system root, and every simulated service is wired to the shared WOW64 state, file system
 * and handle table. The destructor removes that folder and all it holds. RunAsProcess temporarily
 * swaps the bitness, module path and command line the services see.
 */
#include "platform/sim/sim_machine.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace platform::sim {

// A random number plus a process-wide counter keeps folder names apart across machines and across
// test processes. create_directory returns false for a name that already exists, so a clash simply
// tries again, up to 100 times.
fs::path SimMachine::MakeRoot() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            base / ("simmachine-" + std::to_string(random()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(candidate, ec)) return candidate;
    }
    std::abort();  // no writable temporary folder: nothing can be tested
}

// Members are built in their declaration order. root_ is declared first, so MakeRoot has run
// before files_ receives it.
SimMachine::SimMachine(SimMachineConfig config)
    : root_(MakeRoot()),
      wow64_(config.os64, config.process32),
      files_(root_, wow64_),
      profile_(files_, environment_),
      registry_(wow64_),
      environment_(wow64_, files_),
      crypto_(handles_),
      system_(handles_),
      deviceList_(deviceTree_, handles_),
      shell_(files_, handles_),
      services_(handles_, system_),
      processes_(handles_, system_, files_),
      session_(handles_, files_, processes_) {
    device_.AttachTo(deviceTree_);
    // The device list asks the WOW64 state on each call, so a bitness change made by RunAsProcess
    // is seen while it lasts.
    deviceList_.SetProcessIsWow64([this] { return wow64_.IsWow64(); });
}

SimMachine::~SimMachine() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::uint32_t SimMachine::RunAsProcess(bool process32, const std::wstring& modulePath,
                                       const std::wstring& commandLine,
                                       const std::function<std::uint32_t()>& program) {
    // The machine's own bitness, module path and command line are saved here and restored after
    // program returns.
    const bool ownProcess32 = wow64_.Process32();
    const std::wstring ownModule = environment_.ModulePath();
    const std::wstring ownCommandLine = environment_.CommandLine();
    wow64_.SetProcess32(process32);
    environment_.SetCommandLine(modulePath, commandLine);
    const std::uint32_t result = program();
    environment_.SetCommandLine(ownModule, ownCommandLine);
    wow64_.SetProcess32(ownProcess32);
    return result;
}

Platform SimMachine::platform() {
    return Platform{files_,          profile_,         registry_,        environment_,
                    crypto_,         system_,          deviceList_,      shell_,
                    resources_,      device_.hid(),    device_.driver(), device_.audio(),
                    device_.mixer(), device_.waveIn(), services_};
}

}  // namespace platform::sim
