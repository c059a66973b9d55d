// The read-only INI document store: a whole file read once, its encoding found from the
// byte-order mark, split into sections and name/value pairs. Names are compared exactly
// (case-sensitive); section order, pair order and duplicates are kept as in the file.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/ini_text.h"
#include "platform/files.h"

namespace foundation {

// One name/value pair: first the value name (the INI key), second the value.
using VALUE_NAME_DEFINE = std::pair<std::wstring, std::wstring>;

class CIniSection {
  public:
    // Parses raw lines (a header line and the lines after it) into pairs.
    void Parse(const std::vector<std::wstring>& rawLines);
    // Value of the first pair with exactly this name; empty when the name is empty or absent.
    std::wstring GetValue(const std::wstring& name) const;
    // Empties `names`, then lists the value names in file order, duplicates included.
    void GetValueNames(std::vector<std::wstring>& names) const;

    const std::wstring& name() const { return name_; }
    const std::vector<VALUE_NAME_DEFINE>& values() const { return values_; }

  private:
    std::wstring name_;
    std::vector<VALUE_NAME_DEFINE> values_;
};

struct CIniSectionDefine {
    std::wstring name;
    CIniSection section;
    std::vector<std::wstring> rawLines;
};

// Results of CIniMgr::LoadFile.
namespace ini_load {
inline constexpr int kLoaded = 0;
inline constexpr int kCannotOpen = 1;
inline constexpr int kNoLength = 2;
inline constexpr int kNoMemory = 3;
inline constexpr int kReadFailed = 4;
inline constexpr int kCannotDecode = 5;
inline constexpr int kNoSectionMemory = 6;
}  // namespace ini_load

class CIniMgr {
  public:
    explicit CIniMgr(platform::Files& files) : files_(files) {}

    // Reads and parses the file; 0 or one of the ini_load failures. Failures 1 to 4 keep
    // the previous content; the path is stored in every case.
    [[nodiscard]] int LoadFile(const std::wstring& path);
    bool HasSection(const std::wstring& section) const;
    // Names of the first section of this name; `names` stays as it was when there is none.
    void GetValueNames(const std::wstring& section, std::vector<std::wstring>& names) const;
    // Value of `name` in the first section of this name only; empty when anything is missing.
    std::wstring GetValue(const std::wstring& section, const std::wstring& name) const;
    void Clear();

    IniEncoding encoding() const { return encoding_; }
    const std::wstring& path() const { return path_; }
    const std::vector<std::wstring>& lines() const { return lines_; }
    const std::vector<std::unique_ptr<CIniSectionDefine>>& sections() const { return sections_; }

  private:
    const CIniSectionDefine* FindSection(const std::wstring& section) const;
    [[nodiscard]] bool BuildSections();

    platform::Files& files_;
    IniEncoding encoding_ = IniEncoding::SingleByte;
    std::wstring path_;
    std::vector<std::wstring> lines_;
    std::vector<std::unique_ptr<CIniSectionDefine>> sections_;
};

}  // namespace foundation
