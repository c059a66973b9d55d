#include "tools/datakit/ini_document.h"

#include <cwctype>

namespace datakit {

std::wstring Trim(std::wstring_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == L' ' || text[begin] == L'\t')) ++begin;
    while (end > begin && (text[end - 1] == L' ' || text[end - 1] == L'\t')) --end;
    return std::wstring(text.substr(begin, end - begin));
}

bool EqualsNoCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    }
    return true;
}

IniDocument::IniDocument(std::wstring_view text) {
    std::wstring section;
    bool inSection = false;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find_first_of(L"\r\n", pos);
        if (end == std::wstring_view::npos) end = text.size();
        std::wstring line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == L';') continue;
        if (line[0] == L'[') {
            std::size_t close = line.find(L']');
            section = Trim(line.substr(1, close == std::wstring::npos ? std::wstring::npos
                                                                      : close - 1));
            inSection = true;
            sections_.push_back(section);
            continue;
        }
        std::size_t eq = line.find(L'=');
        if (!inSection || eq == std::wstring::npos) continue;
        std::wstring key = Trim(line.substr(0, eq));
        std::wstring value = Trim(line.substr(eq + 1));
        if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"') {
            value = value.substr(1, value.size() - 2);
        }
        if (!Find(section, key)) entries_.push_back({section, key, value});
    }
}

const IniDocument::Entry* IniDocument::Find(std::wstring_view section,
                                            std::wstring_view key) const {
    for (const Entry& e : entries_) {
        if (EqualsNoCase(e.section, section) && EqualsNoCase(e.key, key)) return &e;
    }
    return nullptr;
}

std::wstring IniDocument::Get(std::wstring_view section, std::wstring_view key) const {
    const Entry* e = Find(section, key);
    return e ? e->value : std::wstring();
}

bool IniDocument::Has(std::wstring_view section, std::wstring_view key) const {
    return Find(section, key) != nullptr;
}

std::vector<std::wstring> IniDocument::Sections() const { return sections_; }

}  // namespace datakit
