/*
 * Holds an INI file as lines and sections. LoadFile reads the whole file, finds the encoding from
 * the byte-order mark, decodes the text and splits it into lines. BuildSections then groups those
 * lines under their headers and has each section parse its own lines into name/value pairs.
 * Lookups go through FindSection, which returns the first section with a given name, so later
 * sections of the same name are kept but never reached by name.
 */
#include "foundation/ini_store.h"

#include <new>

namespace foundation {

namespace {

bool IsHeader(const std::wstring& line) {
    return line.size() >= 2 && line.front() == L'[' && line.back() == L']';
}

std::wstring HeaderName(const std::wstring& line) {
    return line.substr(1, line.size() - 2);
}

// Results 1 to 4 name the step of the whole-file read that failed.
int LoadFailure(platform::ReadStep step) {
    switch (step) {
        case platform::ReadStep::kOpen:
            return ini_load::kCannotOpen;
        case platform::ReadStep::kSize:
            return ini_load::kNoLength;
        case platform::ReadStep::kMemory:
            return ini_load::kNoMemory;
        // The absence of a failed step and a failed read both map to the general read failure.
        case platform::ReadStep::kNone:
        case platform::ReadStep::kRead:
            break;
    }
    return ini_load::kReadFailed;
}

}  // namespace

void CIniSection::Parse(const std::vector<std::wstring>& rawLines) {
    for (const std::wstring& raw : rawLines) {
        // Spaces are trimmed first, then carriage returns, then line feeds. A space that sits
        // before a trailing carriage return therefore stays.
        std::wstring line = TrimChar(TrimChar(TrimChar(raw, L' '), L'\r'), L'\n');
        // Empty lines and lines that start with `;` are skipped.
        if (line.empty() || line.front() == L';') continue;
        if (IsHeader(line)) {
            // The raw lines begin with the header, so this is where the section takes its name.
            name_ = HeaderName(line);
            continue;
        }
        std::size_t eq = line.find(L'=');
        // Lines without `=`, or with an empty name, are skipped. Nothing is trimmed around `=`, so
        // "a = b" gives the name "a " and the value " b".
        if (eq == std::wstring::npos || eq == 0) continue;
        values_.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
}

std::wstring CIniSection::GetValue(const std::wstring& name) const {
    if (name.empty()) return {};
    for (const auto& [key, value] : values_)
        if (key == name) return value;
    return {};
}

void CIniSection::GetValueNames(std::vector<std::wstring>& names) const {
    names.clear();
    for (const auto& pair : values_)
        names.push_back(pair.first);
}

int CIniMgr::LoadFile(const std::wstring& path) {
    path_ = path;
    platform::ReadResult read = files_.ReadAll(path);
    // This return comes before Clear, so a failed read keeps the previous lines and sections.
    if (!read.ok()) return LoadFailure(read.failed);
    Clear();
    const std::uint8_t* data = read.data.data();
    ByteOrderMark mark = DetectByteOrderMark(data, read.data.size());
    // The encoding is stored before decoding, so a text that cannot be decoded keeps the detected
    // encoding while the lines and sections are already empty.
    encoding_ = mark.encoding;
    std::optional<std::wstring> text =
        DecodeIniText(mark.encoding, data + mark.length, read.data.size() - mark.length);
    if (!text) return ini_load::kCannotDecode;
    lines_ = SplitIniLines(*text);
    if (!BuildSections()) return ini_load::kNoSectionMemory;
    return ini_load::kLoaded;
}

bool CIniMgr::BuildSections() {
    CIniSectionDefine* current = nullptr;
    for (const std::wstring& line : lines_) {
        // Lines before the first header belong to no section and are dropped.
        if (line.empty() || line.front() == L';') continue;
        if (IsHeader(line)) {
            std::unique_ptr<CIniSectionDefine> record(new (std::nothrow) CIniSectionDefine);
            // When allocation fails, the sections built so far stay in the store and none of them
            // has been parsed.
            if (!record) return false;
            record->name = HeaderName(line);
            // The header line is kept as the first raw line so that Parse can take the section
            // name from it.
            record->rawLines.push_back(line);
            current = record.get();
            sections_.push_back(std::move(record));
        } else if (current != nullptr) {
            current->rawLines.push_back(line);
        }
    }
    for (auto& record : sections_)
        record->section.Parse(record->rawLines);
    return true;
}

const CIniSectionDefine* CIniMgr::FindSection(const std::wstring& section) const {
    for (const auto& record : sections_)
        if (record->name == section) return record.get();
    return nullptr;
}

bool CIniMgr::HasSection(const std::wstring& section) const {
    return FindSection(section) != nullptr;
}

void CIniMgr::GetValueNames(const std::wstring& section, std::vector<std::wstring>& names) const {
    if (const CIniSectionDefine* record = FindSection(section))
        record->section.GetValueNames(names);
}

std::wstring CIniMgr::GetValue(const std::wstring& section, const std::wstring& name) const {
    if (name.empty()) return {};
    const CIniSectionDefine* record = FindSection(section);
    return record ? record->section.GetValue(name) : std::wstring();
}

void CIniMgr::Clear() {
    lines_.clear();
    sections_.clear();
}

}  // namespace foundation
