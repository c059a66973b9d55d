/*
 * Implements the simulated profile-string calls on top of the Files interface. Each call resolves
 * the file name through PathOf, reads the whole file and decodes it into a ProfileText, then reads
 * or edits that document. Reads treat an unreadable file like a missing one and give the default
 * or an empty list. Writes re-encode the whole document and write it back, so each call is a full
 * read-modify-write with no state kept between calls.
 */
#include "platform/sim/sim_profile_strings.h"

#include "platform/sim/profile_text.h"

namespace platform::sim {

namespace {

// Any read failure yields no document, and callers handle that the same as a missing file.
std::optional<ProfileText> Load(Files& files, const std::wstring& file) {
    auto read = files.ReadAll(file);
    if (!read.ok()) return std::nullopt;
    return ProfileText::Decode(read.data);
}

std::wstring TrimTrailingSpaces(std::wstring s) {
    while (!s.empty() && s.back() == L' ')
        s.pop_back();
    return s;
}

}  // namespace

std::wstring SimProfileStrings::PathOf(const std::wstring& file) {
    // A name containing either kind of slash is used as given; a bare name such as "app.ini"
    // becomes the Windows directory, a backslash, then "app.ini".
    if (file.find_first_of(L"\\/") != std::wstring::npos) return file;
    return environment_.WindowsDirectory() + L"\\" + file;
}

bool SimProfileStrings::CreateEmptyIfMissing(const std::wstring& path) {
    // An existing file is left untouched; otherwise an empty file is written, and a failed write
    // makes the call fail.
    if (files_.Exists(path)) return true;
    return files_.WriteAll(path, {}) == err::kSuccess;
}

std::wstring SimProfileStrings::GetString(const std::wstring& section, const std::wstring& key,
                                          const std::wstring& def, std::size_t capacity,
                                          const std::wstring& file) {
    // Only the default loses its trailing spaces: default "abc  " gives "abc", while a value found
    // in the file is returned as decoded.
    std::wstring result = TrimTrailingSpaces(def);
    if (auto doc = Load(files_, PathOf(file))) {
        if (auto value = doc->GetString(section, key)) result = *value;
    }
    // Capacity counts the terminating null: 0 returns nothing, and 4 keeps at most 3 characters,
    // so "abcdef" becomes "abc". Checking zero first keeps capacity - 1 from wrapping around.
    if (capacity == 0) return {};
    if (result.size() > capacity - 1) result.resize(capacity - 1);
    return result;
}

std::vector<std::wstring> SimProfileStrings::GetKeyNames(const std::wstring& section,
                                                         const std::wstring& file) {
    auto doc = Load(files_, PathOf(file));
    if (!doc) return {};
    // The section name is trimmed before lookup, and a missing section gives an empty list rather
    // than a failure.
    auto header = doc->FindSection(TrimSpaces(section));
    return header ? doc->KeyNames(*header) : std::vector<std::wstring>{};
}

std::vector<std::wstring> SimProfileStrings::GetSectionNames(const std::wstring& file) {
    auto doc = Load(files_, PathOf(file));
    return doc ? doc->SectionNames() : std::vector<std::wstring>{};
}

bool SimProfileStrings::WriteString(const std::wstring& section, const std::wstring& key,
                                    const std::optional<std::wstring>& value,
                                    const std::wstring& file) {
    const std::wstring path = PathOf(file);
    auto read = files_.ReadAll(path);
    // A missing file counts as empty so the write can create it; any other read error fails
    // without writing.
    if (!read.ok() && read.error != err::kFileNotFound) return false;
    ProfileText doc = ProfileText::Decode(read.data);
    if (value) {
        doc.SetKey(TrimSpaces(section), TrimSpaces(key), *value);
    } else if (!doc.RemoveKey(TrimSpaces(section), TrimSpaces(key))) {
        return CreateEmptyIfMissing(path);
    }
    return files_.WriteAll(path, doc.Encode()) == err::kSuccess;
}

bool SimProfileStrings::DeleteSection(const std::wstring& section, const std::wstring& file) {
    const std::wstring path = PathOf(file);
    auto doc = Load(files_, path);
    if (!doc) return CreateEmptyIfMissing(path);
    // An absent section leaves nothing to change, so this reports success without rewriting the
    // file.
    if (!doc->RemoveSection(TrimSpaces(section))) return true;
    return files_.WriteAll(path, doc->Encode()) == err::kSuccess;
}

}  // namespace platform::sim
