// Filling a configuration template: every "@TOKEN@" outside comment lines is replaced by the token
// of the pattern on its line (the text between the line's first and second "="), and the result is
// written as UTF-16LE with a byte-order mark and CRLF line ends, a form the Windows profile
// functions read.
#pragma once

#include <string>

namespace idtoken {

// The filled text (UTF-8); false with `error` set on a line whose pattern cannot be issued.
bool FillTemplate(const std::string& templateText, const std::string& key, std::string& filled,
                  std::string& error);

// UTF-8 text as UTF-16LE bytes with a byte-order mark, line feeds written as CRLF.
std::string ToUtf16LeWithBom(const std::string& utf8);

}  // namespace idtoken
