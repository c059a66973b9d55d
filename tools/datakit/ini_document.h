// A read-only INI document that answers as GetPrivateProfileStringW does on Windows. It is
// the simulated machine's profile reader itself, so the data checks and the product's tests
// cannot read a file differently.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/profile_text.h"

namespace datakit {

class IniDocument {
  public:
    // `text` is the file's text as the profile functions decode it (see ReadProfileText).
    explicit IniDocument(std::wstring_view text);

    // The value, or an empty text when the section or key is missing.
    std::wstring Get(std::wstring_view section, std::wstring_view key) const;
    bool Has(std::wstring_view section, std::wstring_view key) const;
    std::vector<std::wstring> Sections() const;

  private:
    platform::sim::ProfileText text_;
};

}  // namespace datakit
