// A small simulated Windows computer in process: file system below a real temporary folder,
// registry with 32/64-bit views, environment, crypto and system services. Tests build one,
// run the real logic against platform(), then assert on the machine's state.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "platform/sim/device/sim_device_list.h"
#include "platform/sim/device/virtual_device.h"
#include "platform/sim/sim_crypto.h"
#include "platform/sim/sim_environment.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_handles.h"
#include "platform/sim/sim_processes.h"
#include "platform/sim/sim_profile_strings.h"
#include "platform/sim/sim_registry.h"
#include "platform/sim/sim_resources.h"
#include "platform/sim/sim_services.h"
#include "platform/sim/sim_session.h"
#include "platform/sim/sim_shell.h"
#include "platform/sim/sim_system.h"
#include "platform/sim/sim_wow64.h"

namespace platform::sim {

struct SimMachineConfig {
    bool os64 = true;       // 64-bit Windows
    bool process32 = true;  // the program is a 32-bit process
};

class SimMachine {
  public:
    explicit SimMachine(SimMachineConfig config = {});
    ~SimMachine();
    SimMachine(const SimMachine&) = delete;
    SimMachine& operator=(const SimMachine&) = delete;

    Platform platform();

    SimFiles& files() { return files_; }
    SimProfileStrings& profile() { return profile_; }
    SimRegistry& registry() { return registry_; }
    SimEnvironment& environment() { return environment_; }
    SimCrypto& crypto() { return crypto_; }
    SimSystem& system() { return system_; }
    SimHandles& handles() { return handles_; }
    SimWow64& wow64() { return wow64_; }
    SimDeviceTree& deviceTree() { return deviceTree_; }
    SimDeviceList& deviceList() { return deviceList_; }
    SimShell& shell() { return shell_; }
    SimResources& resources() { return resources_; }
    SimServices& services() { return services_; }
    // Not part of platform(): only the installer asks for them.
    SimSession& session() { return session_; }
    SimProcesses& processes() { return processes_; }
    // The USB audio device (unplugged until a test plugs it in); plugging it adds its device
    // nodes to the device tree, unplugging removes them.
    VirtualDevice& device() { return device_; }

    // Runs `program` as another process of this machine, with its own bitness, module path and
    // command line (the ports see that process meanwhile), then restores the machine's own
    // process; gives the program's result. For scripted programs that run real code.
    std::uint32_t RunAsProcess(bool process32, const std::wstring& modulePath,
                               const std::wstring& commandLine,
                               const std::function<std::uint32_t()>& program);

    // Host folder that holds drive C: and the others.
    const std::filesystem::path& root() const { return root_; }
    std::size_t OpenHandles() const { return handles_.OpenCount() + device_.OpenHandles(); }

  private:
    static std::filesystem::path MakeRoot();

    std::filesystem::path root_;
    SimWow64 wow64_;
    SimHandles handles_;
    SimFiles files_;
    SimProfileStrings profile_;
    SimRegistry registry_;
    SimEnvironment environment_;
    SimCrypto crypto_;
    SimSystem system_;
    SimDeviceTree deviceTree_;
    SimDeviceList deviceList_;
    SimShell shell_;
    SimResources resources_;
    SimServices services_;
    SimProcesses processes_;
    SimSession session_;
    VirtualDevice device_;
};

}  // namespace platform::sim
