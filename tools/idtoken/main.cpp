// idtoken: issues and verifies device-ID entry tokens with this build's group key, and fills
// the configuration template with them.
//
//   idtoken issue PATTERN             prints the token of PATTERN
//   idtoken verify PATTERN TOKEN      exit 0 when TOKEN is valid for PATTERN, 1 otherwise
//   idtoken fill TEMPLATE OUTPUT      writes OUTPUT (UTF-16LE) with every @TOKEN@ filled in
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "foundation/group_key.h"
#include "tools/idtoken/config_template.h"
#include "tools/idtoken/token_codec.h"

namespace {

int Usage() {
    std::cerr << "usage: idtoken issue PATTERN | verify PATTERN TOKEN | fill TEMPLATE OUTPUT\n";
    return 2;
}

int Fill(const std::string& templatePath, const std::string& outputPath, const std::string& key) {
    std::ifstream in(templatePath, std::ios::binary);
    if (!in) {
        std::cerr << "idtoken: cannot read " << templatePath << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string filled, error;
    if (!idtoken::FillTemplate(text.str(), key, filled, error)) {
        std::cerr << "idtoken: " << templatePath << ": " << error << "\n";
        return 1;
    }
    std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
    out << idtoken::ToUtf16LeWithBom(filled);
    if (!out.flush()) {
        std::cerr << "idtoken: cannot write " << outputPath << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string key(kAudioGroupKey, sizeof(kAudioGroupKey) - 1);
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    if (command == "issue" && argc == 3) {
        auto token = idtoken::IssueToken(argv[2], key);
        if (!token) {
            std::cerr << "idtoken: the pattern must be non-empty ASCII\n";
            return 1;
        }
        std::cout << *token << "\n";
        return 0;
    }
    if (command == "verify" && argc == 4) {
        bool valid = idtoken::VerifyToken(argv[2], argv[3], key);
        std::cout << (valid ? "valid" : "invalid") << "\n";
        return valid ? 0 : 1;
    }
    if (command == "fill" && argc == 4) return Fill(argv[2], argv[3], key);
    return Usage();
}
