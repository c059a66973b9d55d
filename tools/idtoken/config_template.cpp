/*
 * Fills a configuration template and re-encodes it for the Windows profile functions. FillTemplate
 * walks the template line by line. For each placeholder line it asks IssueToken for the token of
 * the text between the first and second '=' and replaces every placeholder on that line with it.
 * ToUtf16LeWithBom then turns the UTF-8 result into UTF-16LE bytes after an FF FE mark, dropping
 * carriage returns and writing each line feed as CR LF.
 */
#include "tools/idtoken/config_template.h"

#include <sstream>

#include "tools/idtoken/token_codec.h"

namespace idtoken {

namespace {

constexpr std::string_view kPlaceholder = "@TOKEN@";

// Only spaces are trimmed, not tabs. A string of spaces alone gives empty text, which IssueToken
// refuses.
std::string Trim(const std::string& s) {
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Writes one UTF-16 unit, low byte first; the unit must fit in 16 bits.
void AppendUnit(std::string& out, std::uint32_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

bool FillTemplate(const std::string& templateText, const std::string& key, std::string& filled,
                  std::string& error) {
    std::istringstream in(templateText);
    std::string line;
    int number = 0;
    filled.clear();
    while (std::getline(in, line)) {
        ++number;
        std::size_t at = line.find(kPlaceholder);
        // Only a ';' in the first column marks a comment; placeholders on such lines are kept as
        // written.
        bool comment = !line.empty() && line[0] == ';';
        if (at != std::string::npos && !comment) {
            std::size_t first = line.find('=');
            // Without a second '=' no token is issued and the line fails. Example: "ID=VID_1234 =
            // @TOKEN@" has '=' at 2 and 12, so the pattern is "VID_1234 " trimmed to "VID_1234".
            std::size_t second = first == std::string::npos ? first : line.find('=', first + 1);
            std::optional<std::string> token;
            if (second != std::string::npos)
                token = IssueToken(Trim(line.substr(first + 1, second - first - 1)), key);
            if (!token) {
                error = "line " + std::to_string(number) + ": no pattern to issue a token for";
                return false;
            }
            while (at != std::string::npos) {
                line.replace(at, kPlaceholder.size(), *token);
                // The search resumes after the inserted token, so replaced text is never scanned
                // again.
                at = line.find(kPlaceholder, at + token->size());
            }
        }
        filled += line;
        filled += '\n';
    }
    // Every output line ends with '\n', including the last, whether or not the template's last
    // line had one.
    return true;
}

std::string ToUtf16LeWithBom(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::uint32_t cp = c;
        std::size_t length = 1;
        // The lead byte picks the sequence length, and each following byte adds its low six bits.
        // Any byte below 0xC0 is taken as a one-byte value.
        if (c >= 0xF0) {
            cp = c & 0x07;
            length = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            length = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            length = 2;
        }
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        // Carriage returns are dropped and one is put before each line feed, so LF and CRLF input
        // both come out as CRLF.
        if (cp == '\r') continue;
        if (cp == '\n') AppendUnit(out, '\r');
        // Code points above U+FFFF become a surrogate pair; for example, U+1F600 gives D83D then
        // DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            AppendUnit(out, 0xD800 + (cp >> 10));
            AppendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            AppendUnit(out, cp);
        }
    }
    return out;
}

}  // namespace idtoken
