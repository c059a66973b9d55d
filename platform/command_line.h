// Splitting a Windows command line into arguments as CommandLineToArgvW does.
#pragma once

#include <string>
#include <vector>

namespace platform {

// All arguments, the program name first.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

}  // namespace platform
