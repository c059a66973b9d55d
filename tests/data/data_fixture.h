// Scratch copies of staged data that a test may break on purpose.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace datatest {

namespace fs = std::filesystem;

inline fs::path StageDir() {
    return fs::path(AUDIO_DATA_STAGE_DIR);
}

// Scratch space of this build's data checks.
inline fs::path ScratchRoot() {
    return fs::path(AUDIO_TEST_SCRATCH_DIR);
}

// Sub-folders of a staged folder, sorted by name.
inline std::vector<fs::path> Folders(const fs::path& root) {
    std::vector<fs::path> out;
    if (!fs::is_directory(root)) return out;
    for (const auto& entry : fs::directory_iterator(root)) {
        if (entry.is_directory()) out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A fresh copy of a folder below the test's own scratch folder.
inline fs::path ScratchCopy(const fs::path& source) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path target = ScratchRoot() / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(target);
    fs::create_directories(target.parent_path());
    fs::copy(source, target, fs::copy_options::recursive);
    return target;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Replaces the first line starting with `prefix` (ASCII file) by `line`; "" removes it.
inline void ReplaceLine(const fs::path& path, const std::string& prefix, const std::string& line) {
    std::string text = ReadFile(path);
    std::size_t at = text.find("\n" + prefix);
    ASSERT_NE(at, std::string::npos) << prefix;
    std::size_t end = text.find('\n', at + 1);
    text.replace(at + 1, end - at, line.empty() ? "" : line + "\r\n");
    WriteFile(path, text);
}

inline bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

inline std::string Join(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems)
        out += "  " + p + "\n";
    return out;
}

}  // namespace datatest
