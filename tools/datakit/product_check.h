// Checks of the product files beside the skins and languages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

// A PCM WAV file of 0.2 to 10 seconds whose end meets its start, so that it loops.
std::vector<std::string> CheckTestSound(const std::filesystem::path& wav);

// A Windows icon file holding at least the sizes given, each inside the file.
std::vector<std::string> CheckIconFile(const std::filesystem::path& ico,
                                       const std::vector<int>& sizes);

// A sound profile in the profile layout: four EQ lines of five band codes and the switch,
// the 3D keys, the effect, eight speaker positions, the 7.1 switch and the LED.
std::vector<std::string> CheckSoundProfile(const std::filesystem::path& profile);

}  // namespace datakit
