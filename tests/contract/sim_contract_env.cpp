#include "platform/sim/sim_machine.h"
#include "platform/text.h"
#include "tests/contract/contract_env.h"
#include "tests/contract/contract_resource.h"

namespace contract {

namespace {

class SimContractEnv final : public ContractEnv {
  public:
    SimContractEnv() : platform_(machine_.platform()) {
        machine_.files().MakeFolders(L"C:\\Users\\user\\AppData\\Local\\Temp\\contract");
        machine_.files().Put(machine_.environment().ModulePath(), {'M', 'Z'});
        AddDevicesAndResources();
    }
    platform::Platform& Api() override { return platform_; }
    platform::Session& Session() override { return machine_.session(); }
    platform::Processes& Processes() override { return machine_.processes(); }
    std::wstring Scratch() override { return L"C:\\Users\\user\\AppData\\Local\\Temp\\contract"; }
    bool IsSimulation() const override { return true; }
    bool ExpectWow64() const override { return true; }
    bool OnWine() const override { return false; }
    platform::Handle CreateTestWindow(const std::wstring& className,
                                      const std::wstring& title) override {
        return machine_.system().AddWindow(className, title);
    }
    void DestroyTestWindow(platform::Handle window) override {
        machine_.system().RemoveWindow(window);
    }
    long OpenHandles() override { return static_cast<long>(machine_.OpenHandles()); }
    std::wstring StoppableService() const override { return L"Spooler"; }

  private:
    // What a Windows machine and the contract test executable have of their own: a few
    // devices (one without hardware IDs, one not present), a webcam's microphone, two
    // services and the test's resource.
    void AddDevicesAndResources() {
        const platform::Guid system{
            0x4D36E97D, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};
        auto& tree = machine_.deviceTree();
        tree.Add({L"ROOT\\PCI\\0", system, {L"ACPI\\PNP0A03", L"*PNP0A03"}, {}, true});
        tree.Add({L"ROOT\\LEGACY\\0", system, {}, {}, true});
        tree.Add({L"USB\\VID_1234&PID_0001\\1",
                  platform::devclass::kHidClass,
                  {L"USB\\VID_1234&PID_0001&REV_0100"},
                  {},
                  false});
        // A webcam's microphone: a recording device that is not the USB audio device's.
        machine_.device().capture().Add(
            platform::sim::VirtualCapture::OtherMicrophone(L"Microphone (HD Webcam C270)"));
        platform::sim::SimService eventLog;  // runs for ever
        eventLog.state = platform::service_state::kRunning;
        machine_.services().Install(L"EventLog", eventLog);
        platform::sim::SimService spooler;  // stopped; takes a moment to start and stop
        spooler.startDelayMs = 300;
        spooler.stopDelayMs = 200;
        machine_.services().Install(L"Spooler", spooler);
        const char* bytes = kContractResourceBytes;
        machine_.resources().Add(
            kContractResourceNumber, kContractResourceType,
            platform::Bytes(bytes, bytes + sizeof(kContractResourceBytes) - 1));
    }

    platform::sim::SimMachine machine_;
    platform::Platform platform_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
    return std::make_unique<SimContractEnv>();
}

}  // namespace contract
