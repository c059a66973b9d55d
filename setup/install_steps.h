// The install steps and the helpers around them, as the install sequence calls them. The
// sequence reaches them only through this class, so tests replace them with fakes. The steps
// live in files of their own under setup/steps/.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/processes.h"
#include "platform/session.h"
#include "setup/wizard_data.h"

namespace setup {

// How the steps report to the wizard window from the worker.
class InstallHost {
  public:
    virtual ~InstallHost() = default;
    // Posts WM_SETUP_PROGRESS with `percent`.
    virtual void PostProgress(int percent) = 0;
    // A message box owned by the wizard, caption "Install", OK only; returns when confirmed.
    virtual void ShowInstallMessage(const std::wstring& text) = 0;
};

// The ports only the installer uses, handed to the wizard beside Platform.
struct InstallerPorts {
    platform::Session& session;
    platform::Processes& processes;
};

// Requests of ControlServiceByName.
namespace service_request {
inline constexpr std::uint32_t kStart = 0;
inline constexpr std::uint32_t kStop = 1;
inline constexpr std::uint32_t kRescan = 128;  // the companion service's own control code
}  // namespace service_request

class InstallSteps {
  public:
    InstallSteps(platform::Platform& api, InstallerPorts ports, const WizardData& data,
                 InstallHost& host)
        : api_(api), ports_(ports), data_(data), host_(host) {}
    virtual ~InstallSteps() = default;
    InstallSteps(const InstallSteps&) = delete;
    InstallSteps& operator=(const InstallSteps&) = delete;

    // The numbered steps: 0 or the step's own failure code.
    virtual std::uint32_t Install_FilterDriver();  // step 1
    virtual std::uint32_t Install_Service();       // step 2
    virtual std::uint32_t Install_Application();   // step 3
    virtual std::uint32_t Install_Uninstaller();   // step 4
    virtual std::uint32_t Copy_SupportFiles();     // step 5
    virtual std::uint32_t Copy_UserManual();       // step 6
    virtual std::uint32_t Install_KB3033929();     // step 8
    // Writes the update package during step 5; no result.
    virtual void Copy_KB3033929();

    // Service cycling: 0 done, 1 to 7 the failing call.
    virtual int ControlServiceByName(const std::wstring& name, std::uint32_t code);
    // Removes the driver from the lower filters of matching devices, then restarts them.
    virtual void DetachFilterAndRestart(const platform::Guid& classGuid,
                                        const std::wstring& referenceId,
                                        const foundation::CDeviceIdMgr& manager,
                                        const std::wstring& name);
    // 0, or 1 when the device list cannot be had. On 64-bit Windows the 64-bit companion
    // service program restarts the devices: 0, or 1 when it did not restart them all.
    virtual int RestartMatchingDevices(const platform::Guid& classGuid,
                                       const std::wstring& referenceId,
                                       const foundation::CDeviceIdMgr& manager);

    // Helpers of the steps.
    virtual int WriteDriverServiceKey(const std::wstring& name);
    virtual int RemoveLowerFilter(const platform::Guid& classGuid, const std::wstring& referenceId,
                                  const foundation::CDeviceIdMgr& manager,
                                  const std::wstring& name);
    virtual bool RestartDevice(platform::Handle list, const platform::DeviceInfo& device);
    virtual bool CopyFolderTree(const std::wstring& source, const std::wstring& target);
    virtual bool IsWindowsUpdateInstalled(const std::wstring& name);
    virtual int RunShellAndWait(const std::wstring& file, int wait);
    virtual int WriteRunKey(const std::wstring& name, const std::wstring& data);
    virtual bool WriteUninstallKey(const UninstallRecord& record);
    // Bytes the installation puts on the disk (the uninstall entry's EstimatedSize).
    std::uint64_t EstimateInstalledBytes();
    // CopyFileW(source, target, FALSE); the result is ignored by every caller.
    virtual void CopyOverwriting(const std::wstring& source, const std::wstring& target);

  protected:
    platform::Platform& api_;
    InstallerPorts ports_;
    const WizardData& data_;
    InstallHost& host_;
};

}  // namespace setup
