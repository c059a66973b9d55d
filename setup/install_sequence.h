// The install sequence the worker runs: the way cleared (a running control panel asked to
// end, the companion service cycled, an old extension driver detached), the numbered steps in
// order with the first failure shown by its code, the devices restarted, the update package.
#pragma once

#include "platform/platform.h"
#include "setup/install_steps.h"
#include "setup/wizard_data.h"

namespace setup {

class InstallSequence {
  public:
    InstallSequence(platform::Platform& api, const WizardData& data, InstallSteps& steps,
                    InstallHost& host)
        : api_(api), data_(data), steps_(steps), host_(host) {}

    // True when every checked step succeeded (progress 100 posted, the success beep given).
    bool Run();

  private:
    // True when the active extension driver answers on its fixed control device.
    bool DriverAnswers();

    platform::Platform& api_;
    const WizardData& data_;
    InstallSteps& steps_;
    InstallHost& host_;
};

}  // namespace setup
