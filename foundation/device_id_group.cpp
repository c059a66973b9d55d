/*
 * Loads a device-ID group, keeps only the entries whose token decodes to their own pattern, and
 * answers whether a device ID fits a kept pattern. LoadGroup and LoadEntries both fill entries_
 * and clear idTable_, then ValidateEntries checks each token with the group key through
 * TokenMatches. IsSupportedId reads only idTable_, so a group must be loaded before any matching.
 * ExportGroupToRegistry writes the kept pairs out.
 */
#include "foundation/device_id_group.h"

#include "foundation/ini_text.h"
#include "platform/text.h"

namespace foundation {

namespace {

// Upper-cases the letters a-z only.
std::wstring UpperAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

}  // namespace

CDeviceIdMgr::CDeviceIdMgr(platform::Platform& api, GroupKey key)
    : api_(api), key_(key), document_(api.files) {}

int CDeviceIdMgr::LoadGroup(const std::wstring& path, const std::wstring& section) {
    // A file that fails to load leaves the entries and the ID table as they were; the later
    // failures clear both first.
    if (document_.LoadFile(path) != ini_load::kLoaded) return group_load::kFileNotLoaded;
    entries_.clear();
    idTable_.clear();
    if (!document_.HasSection(section)) return group_load::kNoSection;
    std::vector<std::wstring> names;
    document_.GetValueNames(section, names);
    if (names.empty()) return group_load::kNoPairs;
    for (const std::wstring& name : names)
        entries_.push_back(document_.GetValue(section, name));
    return ValidateEntries() != 0 ? group_load::kEmptyPatternOrToken : group_load::kLoaded;
}

int CDeviceIdMgr::LoadEntries(std::vector<std::wstring> entries) {
    entries_ = std::move(entries);
    idTable_.clear();
    if (entries_.empty()) return group_load::kNoPairs;
    return ValidateEntries() != 0 ? group_load::kEmptyPatternOrToken : group_load::kLoaded;
}

int CDeviceIdMgr::ValidateEntries() {
    for (const std::wstring& entry : entries_) {
        std::size_t eq = entry.find(L'=');
        // An entry without '=' is skipped, not treated as an error.
        if (eq == std::wstring::npos) continue;
        std::wstring pattern = TrimChar(entry.substr(0, eq), L' ');
        std::wstring token = TrimChar(entry.substr(eq + 1), L' ');
        if (pattern.empty() || token.empty()) return 1;
        // A token that does not decode to its pattern is dropped without a result: the entry stays
        // in entries_ but never matches.
        if (TokenMatches(pattern, token)) idTable_.emplace(pattern, token);
    }
    return 0;
}

bool CDeviceIdMgr::TokenMatches(const std::wstring& pattern, const std::wstring& token) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(token.size());
    // Only the low byte of each character reaches the decoder, so a character above 0xFF loses its
    // high byte.
    for (wchar_t c : token)
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    // The spare byte past the capacity lets the decoded text be zero-terminated even at full
    // length. `length` goes in as the capacity and comes back as the decoded length.
    std::vector<std::uint8_t> plain(kTokenPlainCapacity + 1, 0);
    std::uint32_t length = kTokenPlainCapacity;
    if (DecodeEntryToken(api_.crypto, key_, bytes.data(), bytes.size(), plain.data(), length) !=
        token_result::kDecoded)
        return false;
    plain[length] = 0;
    std::wstring text;
    // Copying stops at the first zero byte, so zero padding does not count. The comparison with
    // the pattern is case-sensitive.
    for (std::size_t i = 0; i < length && plain[i] != 0; ++i)
        text.push_back(plain[i]);
    return text == pattern;
}

bool CDeviceIdMgr::IsSupportedId(const std::wstring& deviceId) const {
    // Both sides are upper-cased in a-z only, so matching ignores ASCII case.
    const std::wstring id = UpperAscii(deviceId);
    for (const auto& entry : idTable_) {
        const std::wstring& pattern = entry.first;
        if (pattern.size() != id.size()) continue;
        std::wstring upperPattern = UpperAscii(pattern);
        std::wstring candidate = id;
        // Each X in the pattern, upper or lower case, overwrites the same position of the
        // candidate and so matches any character. For example, pattern VID_12XX against VID_12AB
        // gives the candidate VID_12XX, which is equal.
        for (std::size_t i = 0; i < upperPattern.size(); ++i)
            if (upperPattern[i] == L'X') candidate[i] = L'X';
        if (candidate == upperPattern) return true;
    }
    return false;
}

int CDeviceIdMgr::ExportGroupToRegistry(const std::wstring& displayName) {
    using platform::RegRoot;
    using platform::RegView;
    const std::wstring key = L"SOFTWARE\\" + displayName;
    // Errors of the registry calls are not examined: the export is best effort.
    (void)api_.registry.CreateKey(RegRoot::LocalMachine, key, RegView::Default);
    // Values are numbered from 1 in the multimap's key order, with pattern and token joined by a
    // comma.
    int counter = 1;
    for (const auto& [pattern, token] : idTable_) {
        (void)api_.registry.SetValue(RegRoot::LocalMachine, key, RegView::Default,
                                     platform::text::Decimal(counter++),
                                     platform::RegValue::String(pattern + L"," + token));
    }
    return 0;
}

}  // namespace foundation
