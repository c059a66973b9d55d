// Loading what the wizard holds for the install (WizardData): the installer's own facts and
// the configuration beside it, the device-ID groups, the per-user folder with its copy of the
// configuration and the chosen language, the languages offered and the texts of one.
#pragma once

#include <string>
#include <vector>

#include "foundation/languages.h"
#include "platform/platform.h"
#include "setup/wizard_data.h"

namespace setup {

class WizardLoader {
  public:
    WizardLoader(platform::Platform& api, WizardData& data) : api_(api), data_(data) {}

    // The installer's version, the bitness and version of Windows, the configuration beside
    // the program, the uninstall entry and the per-user folder.
    void LoadProgramFacts();
    // Both device-ID groups of the configuration, each published in the registry; false as
    // soon as one cannot be loaded.
    bool LoadDeviceIdGroups();
    // The per-user folder with copies of the configuration and the default profile, unless
    // the configuration is already its first plain file.
    void SeedUserFolder();
    // The language chosen in the per-user configuration; empty without a per-user folder.
    std::wstring ReadCurrentLanguage() const;
    void WriteCurrentLanguage(const std::wstring& folderName);
    // The languages the installer offers, in the configuration's order.
    std::vector<foundation::LanguageEntry> Languages() const;
    std::wstring LanguageFolder() const;
    // The setup texts of the language in `folderName`.
    void LoadTexts(const std::wstring& folderName);

  private:
    // Returns 0, or 1 when the group cannot be loaded from the configuration.
    int LoadDeviceIdGroup(foundation::CDeviceIdMgr& group, const std::wstring& section,
                          const std::wstring& registryName);

    platform::Platform& api_;
    WizardData& data_;
};

}  // namespace setup
