// A read-only INI document that answers like GetPrivateProfileStringW: section and key
// names match without regard to case, values are trimmed, a value enclosed in double
// quotes loses them, lines starting with ';' are comments, the first key of a name wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace datakit {

class IniDocument {
public:
    explicit IniDocument(std::wstring_view text);

    // The value, or an empty text when the section or key is missing.
    std::wstring Get(std::wstring_view section, std::wstring_view key) const;
    bool Has(std::wstring_view section, std::wstring_view key) const;
    std::vector<std::wstring> Sections() const;

private:
    struct Entry {
        std::wstring section;
        std::wstring key;
        std::wstring value;
    };
    const Entry* Find(std::wstring_view section, std::wstring_view key) const;
    std::vector<Entry> entries_;
    std::vector<std::wstring> sections_;
};

// Trims spaces and tabs at both ends.
std::wstring Trim(std::wstring_view text);
bool EqualsNoCase(std::wstring_view a, std::wstring_view b);

}  // namespace datakit
