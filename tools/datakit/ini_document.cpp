/*
 * Wraps the simulated profile reader, built once from the whole text, so every lookup below
 * answers from the same parsed copy.
 */
#include "tools/datakit/ini_document.h"

namespace datakit {

IniDocument::IniDocument(std::wstring_view text)
    : text_(platform::sim::ProfileText::FromText(std::wstring(text))) {}

std::wstring IniDocument::Get(std::wstring_view section, std::wstring_view key) const {
    // A key with an empty value and a missing key both give an empty text here; only Has tells
    // them apart.
    return text_.GetString(std::wstring(section), std::wstring(key)).value_or(std::wstring());
}

bool IniDocument::Has(std::wstring_view section, std::wstring_view key) const {
    return text_.GetString(std::wstring(section), std::wstring(key)).has_value();
}

std::vector<std::wstring> IniDocument::Sections() const {
    return text_.SectionNames();
}

}  // namespace datakit
