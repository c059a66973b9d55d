// The product's data as the build stages it (AudioConfig.cfg, skins, languages, manuals,
// bee.wav, the icon, the default profile), copied into a program folder through a files port:
// the simulated machine's in native tests, the real one under Wine. Tests that build the
// control panel's main window start from this, as the installer leaves the program folder.
// A test target gets the staged folder with audio_test_uses_product_data().
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace testsupport {

// The build's staged data folder on this machine (under Wine through drive Z:).
inline std::filesystem::path ProductStageDir() {
#ifdef _WIN32
    std::wstring path = L"Z:" + std::filesystem::path(AUDIO_DATA_STAGE_DIR).wstring();
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return std::filesystem::path(path);
#else
    return std::filesystem::path(AUDIO_DATA_STAGE_DIR);
#endif
}

// A file of the build machine, whole (empty when it cannot be read).
inline platform::Bytes ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates `folder` (trailing backslash allowed) one level at a time.
inline void CreateFolders(platform::Files& files, const std::wstring& folder) {
    for (std::size_t at = folder.find(L'\\', 3); at != std::wstring::npos;
         at = folder.find(L'\\', at + 1))
        (void)files.CreateFolder(folder.substr(0, at));
    if (!folder.empty() && folder.back() != L'\\') (void)files.CreateFolder(folder);
}

// Copies every staged file into `programFolder` (with its trailing backslash), keeping the
// sub-folders. Throws when the stage is missing or a file cannot be written.
inline void StageProductData(platform::Files& files, const std::wstring& programFolder) {
    const std::filesystem::path stage = ProductStageDir();
    if (!std::filesystem::is_regular_file(stage / "AudioConfig.cfg"))
        throw std::runtime_error("no staged product data (build the product_data target)");
    CreateFolders(files, programFolder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stage)) {
        std::wstring relative = std::filesystem::relative(entry.path(), stage).wstring();
        for (wchar_t& c : relative)
            if (c == L'/') c = L'\\';
        const std::wstring target = programFolder + relative;
        if (entry.is_directory()) {
            (void)files.CreateFolder(target);
            continue;
        }
        if (files.WriteAll(target, ReadHostFile(entry.path())) != 0)
            throw std::runtime_error("cannot stage " + entry.path().string());
    }
}

// The name of the per-user data folder below %APPDATA% in the shipped configuration.
inline constexpr const wchar_t* kUserFolderName = L"Vyre 7.1 USB Audio";

// The per-user data as the installer seeds it in `userFolder` (%APPDATA%\ + kUserFolderName):
// the copy of AudioConfig.cfg (the shipped one, choosing its default language and skin) and
// the default profile (unless `defaultProfile` is false).
inline void SeedUserCopy(platform::Files& files, const std::wstring& userFolder,
                         bool defaultProfile = true) {
    CreateFolders(files, userFolder);
    for (const char* name : {"AudioConfig.cfg", "DefaultProfile.ini"}) {
        if (!defaultProfile && std::strcmp(name, "DefaultProfile.ini") == 0) continue;
        const platform::Bytes bytes = ReadHostFile(ProductStageDir() / name);
        const std::wstring target =
            userFolder + L"\\" + std::wstring(name, name + std::strlen(name));
        if (bytes.empty() || files.WriteAll(target, bytes) != 0)
            throw std::runtime_error("cannot seed the per-user data");
    }
}

}  // namespace testsupport
