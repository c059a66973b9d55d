/*
 * Keeps a profile file as a list of classified lines, so it can be read and edited while untouched
 * lines keep their exact text and line endings. FromText splits decoded text into lines, and
 * Classify tags each one as a section header, a key or other. Lookups walk from a header to the
 * next header, matching names case-insensitively. Edits go through Classify again, so the derived
 * name and value fields always agree with the stored text. Encode joins text and endings back
 * together in the encoding the file was decoded from.
 */
#include "platform/sim/profile_text.h"

#include "platform/text.h"

namespace platform::sim {

namespace {

bool HasUtf16Mark(const Bytes& bytes) {
    return bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE;
}

// Blanks here are spaces and tabs, unlike TrimSpaces below, which strips spaces only.
bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

std::wstring TrimBlanks(const std::wstring& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

}  // namespace

// Only L' ' is stripped, so a tab at either end stays part of the section or key argument.
std::wstring TrimSpaces(const std::wstring& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == L' ')
        ++b;
    while (e > b && s[e - 1] == L' ')
        --e;
    return s.substr(b, e - b);
}

std::wstring Unquote(const std::wstring& value) {
    // Needs at least two characters with the same quote at both ends. For example, "x" gives x and
    // '' gives an empty string, while a lone quote or mixed quotes come back unchanged.
    if (value.size() > 1 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

ProfileText::Line ProfileText::Classify(std::wstring text, std::wstring eol) {
    Line line;
    line.text = std::move(text);
    line.eol = std::move(eol);
    std::wstring body = TrimBlanks(line.text);
    // A line starting with ';' is found only by a name that starts with ';' too, which is
    // how such comments stay out of the way; key lists leave them out.
    if (body.empty()) return line;
    // A header needs only a leading '['. Text after ']' is ignored, and without ']' the name runs
    // to the end of the line. For example, "[ Sound ] x" gives close 8, substr(1, 7) gives " Sound
    // ", and the trimmed name is "Sound".
    if (body[0] == L'[') {
        auto close = body.find(L']');
        line.kind = Kind::Section;
        line.name = TrimBlanks(
            body.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
        return line;
    }
    // Any other non-blank line is a key, even without '='. In that case the whole line is its name
    // and hasEquals stays false, which KeyNames uses to leave it out.
    line.kind = Kind::Key;
    auto eq = body.find(L'=');
    line.name = TrimBlanks(body.substr(0, eq));
    if (eq != std::wstring::npos) {
        line.value = TrimBlanks(body.substr(eq + 1));
        line.hasEquals = true;
    }
    return line;
}

std::wstring ProfileText::TextOf(const Bytes& bytes) {
    // The two mark bytes are skipped so they do not become a character of the text.
    if (HasUtf16Mark(bytes)) return text::FromUtf16Le(bytes.data() + 2, bytes.size() - 2);
    return text::FromAnsi(bytes);
}

ProfileText ProfileText::Decode(const Bytes& bytes) {
    ProfileText doc = FromText(TextOf(bytes));
    // FromText sets UTF-16; Decode then records whether the bytes actually had the mark, so Encode
    // writes the file back the same way.
    doc.utf16_ = HasUtf16Mark(bytes);
    return doc;
}

ProfileText ProfileText::FromText(const std::wstring& all) {
    ProfileText doc;
    doc.utf16_ = true;
    std::size_t start = 0;
    // Text that ends in a line break yields no empty last line, because the loop stops once start
    // reaches the size.
    while (start < all.size()) {
        // A "\r\n" pair counts as one ending; a lone '\r' or '\n' counts as one too. For example,
        // "a\r\rb" gives "a" with '\r', an empty line with '\r', then "b" with no ending.
        auto end = all.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) {
            doc.lines_.push_back(Classify(all.substr(start), L""));
            break;
        }
        std::size_t eolLen =
            (all[end] == L'\r' && end + 1 < all.size() && all[end + 1] == L'\n') ? 2 : 1;
        doc.lines_.push_back(Classify(all.substr(start, end - start), all.substr(end, eolLen)));
        start = end + eolLen;
    }
    return doc;
}

Bytes ProfileText::Encode() const {
    std::wstring all;
    for (const auto& line : lines_)
        all += line.text + line.eol;
    // ANSI output gets no mark, while UTF-16 output always starts with the bytes FF FE.
    if (!utf16_) return text::ToAnsi(all);
    Bytes out{0xFF, 0xFE};
    Bytes body = text::ToUtf16Le(all);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::optional<std::size_t> ProfileText::FindSection(const std::wstring& name) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && text::EqualsNoCase(lines_[i].name, name)) return i;
    return std::nullopt;
}

std::size_t ProfileText::SectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    // A section runs up to the next header or the end of the file, so lines before the first
    // header belong to no section.
    while (i < lines_.size() && lines_[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::size_t> ProfileText::FindKey(std::size_t header, const std::wstring& key) const {
    // Only the first matching key line inside the section is found, and any later duplicate is
    // never reached.
    for (std::size_t i = header + 1; i < SectionEnd(header); ++i)
        if (lines_[i].kind == Kind::Key && text::EqualsNoCase(lines_[i].name, key)) return i;
    return std::nullopt;
}

std::optional<std::wstring> ProfileText::ValueOf(const std::wstring& section,
                                                 const std::wstring& key) const {
    auto header = FindSection(section);
    if (!header) return std::nullopt;
    auto found = FindKey(*header, key);
    if (!found) return std::nullopt;
    return lines_[*found].value;
}

std::optional<std::wstring> ProfileText::GetString(const std::wstring& section,
                                                   const std::wstring& key) const {
    // Trimming happens here rather than in ValueOf, so ValueOf and SetKey compare names exactly as
    // given.
    auto value = ValueOf(TrimSpaces(section), TrimSpaces(key));
    if (!value) return std::nullopt;
    return Unquote(*value);
}

std::vector<std::wstring> ProfileText::SectionNames() const {
    std::vector<std::wstring> names;
    for (const auto& line : lines_)
        if (line.kind == Kind::Section) names.push_back(line.name);
    return names;
}

std::vector<std::wstring> ProfileText::KeyNames(std::size_t header) const {
    std::vector<std::wstring> names;
    for (std::size_t i = header + 1; i < SectionEnd(header); ++i)
        if (lines_[i].kind == Kind::Key && lines_[i].hasEquals &&
            lines_[i].name.rfind(L";", 0) != 0)
            names.push_back(lines_[i].name);
    return names;
}

void ProfileText::Insert(std::size_t at, const std::wstring& text) {
    // If the line before was the last one and had no ending, it gets "\r\n" first; otherwise the
    // new line would run into it on Encode.
    if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = L"\r\n";
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Classify(text, L"\r\n"));
}

void ProfileText::SetKey(const std::wstring& section, const std::wstring& key,
                         const std::wstring& value) {
    auto header = FindSection(section);
    if (!header) {
        // A missing section is appended at the end of the file, together with its key.
        Insert(lines_.size(), L"[" + section + L"]");
        Insert(lines_.size(), key + L"=" + value);
        return;
    }
    if (auto found = FindKey(*header, key)) {
        Line& line = lines_[*found];
        // The stored key name keeps its case. Rebuilding the line as name=value drops the old
        // spacing around '=' and reclassifies it, so value and hasEquals match the new text.
        line = Classify(line.name + L"=" + value, line.eol);
        return;
    }
    std::size_t at = SectionEnd(*header);
    // New keys go after the section's last non-blank line, so blank lines that separate it from
    // the next header stay below the new key.
    while (at > *header + 1 && TrimBlanks(lines_[at - 1].text).empty())
        --at;
    Insert(at, key + L"=" + value);
}

bool ProfileText::RemoveKey(const std::wstring& section, const std::wstring& key) {
    auto header = FindSection(section);
    if (!header) return false;
    auto found = FindKey(*header, key);
    if (!found) return false;
    // Only the first matching key line is removed; any duplicate later in the section remains.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*found));
    return true;
}

bool ProfileText::RemoveSection(const std::wstring& section) {
    auto header = FindSection(section);
    if (!header) return false;
    // Removes the header and every line up to the next header, comments and blank lines included.
    // A later section with the same name stays.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
    return true;
}

}  // namespace platform::sim
