// A simulated machine with the panel installed: its configuration, skins with pictures and
// languages; and the main window started on it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/shell/about_form.h"
#include "platform/sim/sim_machine.h"
#include "ui/headless/headless_backend.h"

namespace panel::shell::testing {

inline constexpr const wchar_t* kProgram = L"C:\\Program Files\\Vyre\\AudioPanel.exe";
inline constexpr const wchar_t* kAppFolder = L"C:\\Program Files\\Vyre\\";
inline constexpr const wchar_t* kUserConfig =
    L"C:\\Users\\User\\AppData\\Roaming\\Vyre\\AudioConfig.cfg";

// Sections of an INI text: section name, then its lines in order.
using IniText = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;

class ShellTest : public ::testing::Test {
  protected:
    ShellTest();

    // ANSI text file (every character below 0x100).
    void PutText(const std::wstring& path, const std::wstring& text);
    void PutIni(const std::wstring& path, const IniText& ini);
    void PutPicture(const std::wstring& path, int width, int height);

    // The program copy of AudioConfig.cfg: folders Skin and Language, RegionCut 0, the three
    // languages' display names, `extra` lines appended to their sections.
    void PutConfig(const IniText& extra = {});
    // A skin folder with SkinSetting.ini made of the numeric keys every skin needs and
    // `pictures` (section, key, value); every file named gets a 10 x 10 picture unless it
    // exists already.
    struct SkinLine {
        std::wstring section;
        std::wstring key;
        std::wstring value;
    };
    void PutSkin(const std::wstring& name, const std::vector<SkinLine>& lines, bool numbers = true);
    void PutLanguage(const std::wstring& name, const IniText& ini);
    std::wstring SkinPath(const std::wstring& skin, const std::wstring& file) const;

    // The application with the main and the About window, shown; the skin and language names
    // set (the per-user choice is read only when that file exists).
    void Start();
    // Start writes a per-user copy choosing English and Test when none exists, unless this is
    // false.
    bool seedUserChoice = true;
    // The skin `name` becomes the current one, read and applied.
    void UseSkin(const std::wstring& name);

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    frame::TAudioMainForm* form = nullptr;

    ui::TImage& Image(const std::wstring& name);
    ui::TLabel& Label(const std::wstring& name);
    // The screen point at the middle of a control.
    ui::Point Centre(const ui::TControl& control);
};

}  // namespace panel::shell::testing
