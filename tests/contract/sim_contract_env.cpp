#include "platform/sim/sim_machine.h"
#include "platform/text.h"
#include "tests/contract/contract_env.h"

namespace contract {

namespace {

class SimContractEnv final : public ContractEnv {
public:
    SimContractEnv() : platform_(machine_.platform()) {
        machine_.files().MakeFolders(L"C:\\Users\\user\\AppData\\Local\\Temp\\contract");
        machine_.files().Put(machine_.environment().ModulePath(), {'M', 'Z'});
    }
    platform::Platform& Api() override { return platform_; }
    std::wstring Scratch() override { return L"C:\\Users\\user\\AppData\\Local\\Temp\\contract"; }
    bool IsSimulation() const override { return true; }
    bool OnWine() const override { return false; }
    platform::Handle CreateTestWindow(const std::wstring& className,
                                      const std::wstring& title) override {
        return machine_.system().AddWindow(className, title);
    }
    void DestroyTestWindow(platform::Handle window) override {
        machine_.system().RemoveWindow(window);
    }
    long OpenHandles() override { return static_cast<long>(machine_.OpenHandles()); }

private:
    platform::sim::SimMachine machine_;
    platform::Platform platform_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() { return std::make_unique<SimContractEnv>(); }

}  // namespace contract

std::string Narrow(const std::wstring& s) { return platform::text::ToUtf8(s); }
