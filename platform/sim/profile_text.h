// A profile (INI) file as lines, the way the Windows profile functions see it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace platform::sim {

class ProfileText {
  public:
    enum class Kind { Other, Section, Key };
    struct Line {
        std::wstring text;
        std::wstring eol;  // "\r\n", "\n", "\r" or empty on the last line
        Kind kind = Kind::Other;
        std::wstring name;   // section or key name, trimmed
        std::wstring value;  // key value, trimmed, quotes kept
        bool hasEquals = false;
    };

    // The text the profile functions read in a file: UTF-16LE after its byte-order mark,
    // anything else as ANSI (code page 1252), a UTF-8 mark included.
    static std::wstring TextOf(const Bytes& bytes);
    static ProfileText Decode(const Bytes& bytes);
    // Lines of text already decoded; Encode writes them as UTF-16LE with a mark.
    static ProfileText FromText(const std::wstring& text);
    Bytes Encode() const;

    // Index of the first section header with this name, or nullopt.
    std::optional<std::size_t> FindSection(const std::wstring& name) const;
    // End (exclusive) of the section that starts at `header`.
    std::size_t SectionEnd(std::size_t header) const;
    std::optional<std::size_t> FindKey(std::size_t header, const std::wstring& key) const;

    // Trimmed value of the key in the first section of that name (quotes kept).
    std::optional<std::wstring> ValueOf(const std::wstring& section, const std::wstring& key) const;
    // What GetPrivateProfileStringW reads for these arguments: section and key trimmed of
    // spaces, the value with matching outer quotes removed; nullopt when either is missing.
    std::optional<std::wstring> GetString(const std::wstring& section,
                                          const std::wstring& key) const;
    std::vector<std::wstring> SectionNames() const;
    // The names of the section's lines that have an '=' (comments left out).
    std::vector<std::wstring> KeyNames(std::size_t header) const;

    void SetKey(const std::wstring& section, const std::wstring& key, const std::wstring& value);
    bool RemoveKey(const std::wstring& section, const std::wstring& key);
    bool RemoveSection(const std::wstring& section);

  private:
    void Insert(std::size_t at, const std::wstring& text);
    static Line Classify(std::wstring text, std::wstring eol);

    bool utf16_ = false;
    std::vector<Line> lines_;
};

// Value as the profile functions return it: matching outer quotes removed.
std::wstring Unquote(const std::wstring& value);
// Leading and trailing spaces only (how Windows trims the section and key arguments).
std::wstring TrimSpaces(const std::wstring& s);

}  // namespace platform::sim
