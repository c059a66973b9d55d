// Completeness checks of a language's Language.ini.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

// Every problem found, one readable line each; empty when the file is complete: readable
// by the Windows profile functions, every GlobalFont, caption and "Setup" key present, texts
// within their limits, number fields strict integers, captions inside the window.
std::vector<std::string> CheckLanguageFile(const std::filesystem::path& languageIni);

}  // namespace datakit
