/*
 * Sets up a simulated machine with the panel installed and starts its windows for the shell tests.
 * Files are written straight into the machine's file store: INI texts built from IniText, PNG
 * headers of a given size as pictures, the program's AudioConfig.cfg, skin folders and languages.
 * Tests write their files first, then call Start, which seeds the per-user choice, creates the
 * application, the main form and the About form; UseSkin, Image, Label and Centre all need `form`,
 * so they come after Start.
 */
#include "panel/shell/tests/shell_fixture.h"

#include "panel/shell/skin_apply.h"
#include "panel/shell/skin_reader.h"
#include "ui/tests/picture_bytes.h"

namespace panel::shell::testing {
namespace {

// Sections and lines are written in their given order, each ending in CRLF.
std::wstring IniString(const IniText& ini) {
    std::wstring text;
    for (const auto& [section, lines] : ini) {
        text += L"[" + section + L"]\r\n";
        for (const std::wstring& line : lines)
            text += line + L"\r\n";
    }
    return text;
}

}  // namespace

// kUserConfig lies under the APPDATA folder set here, which is where Start looks for the per-user
// copy.
ShellTest::ShellTest() : api(machine.platform()), backend(machine.files()) {
    machine.environment().SetProgram(kProgram, L"");
    (void)machine.environment().SetVariable(L"APPDATA", L"C:\\Users\\User\\AppData\\Roaming");
}

// Keeps only each character's low byte, so characters from 0x100 up lose their high bits.
void ShellTest::PutText(const std::wstring& path, const std::wstring& text) {
    platform::Bytes bytes;
    for (wchar_t c : text)
        bytes.push_back(static_cast<std::uint8_t>(c));
    machine.files().Put(path, bytes);
}

void ShellTest::PutIni(const std::wstring& path, const IniText& ini) {
    PutText(path, IniString(ini));
}

void ShellTest::PutPicture(const std::wstring& path, int width, int height) {
    machine.files().Put(path, ui::testing::PngHeader(static_cast<std::uint32_t>(width),
                                                     static_cast<std::uint32_t>(height)));
}

// An `extra` section that already exists gets its lines appended after the defaults; an unknown
// one is added at the end.
void ShellTest::PutConfig(const IniText& extra) {
    IniText ini = {
        {L"Language", {L"LanguageFolderName=Language"}},
        {L"Skin", {L"SkinFolderName=Skin", L"RegionCut=0"}},
        {L"Version", {L"OldVersion=0", L"DefaultIni=0", L"Bee=1"}},
        {L"MultiLanguageFolderMap", {L"English=English", L"German=Deutsch"}},
        {L"Install", {L"InstallAppTitle=Vyre 7.1 USB Audio", L"InstallFolderName=Vyre"}},
    };
    for (const auto& [section, lines] : extra) {
        bool found = false;
        for (auto& [name, existing] : ini) {
            if (name != section) continue;
            existing.insert(existing.end(), lines.begin(), lines.end());
            found = true;
        }
        if (!found) ini.emplace_back(section, lines);
    }
    PutIni(std::wstring(kAppFolder) + L"AudioConfig.cfg", ini);
}

std::wstring ShellTest::SkinPath(const std::wstring& skin, const std::wstring& file) const {
    return std::wstring(kAppFolder) + L"Skin\\" + skin + L"\\" + file;
}

// Sections keep the order in which they first appear, whether from the numeric defaults or from
// `lines`.
void ShellTest::PutSkin(const std::wstring& name, const std::vector<SkinLine>& lines,
                        bool numbers) {
    IniText ini;
    auto add = [&ini](const std::wstring& section, const std::wstring& line) {
        for (auto& [existing, entries] : ini) {
            if (existing == section) {
                entries.push_back(line);
                return;
            }
        }
        ini.push_back({section, {line}});
    };
    if (numbers) {
        const std::pair<const wchar_t*, const wchar_t*> kNumbers[] = {
            {L"EQ", L"EQSlider=112,120"},
            {L"Mic", L"MicSlider=112,200"},
            {L"Mic", L"MicProgressLength=518"},
            {L"Virtual7ch1", L"VirtualCenter=388,240,110"},
            {L"Main", L"BevelLine=0"}};
        for (const auto& [section, entry] : kNumbers) {
            // A default is skipped when any line gives the same key, in whatever section.
            const std::wstring key = std::wstring(entry).substr(0, std::wstring(entry).find(L'='));
            bool given = false;
            for (const SkinLine& line : lines)
                given = given || line.key == key;
            if (!given) add(section, entry);
        }
    }
    for (const SkinLine& line : lines) {
        add(line.section, line.key + L"=" + line.value);
        // The file is the value's text before the first comma; an empty value writes no picture.
        const std::wstring file = line.value.substr(0, line.value.find(L','));
        if (file.empty()) continue;
        const std::wstring path = SkinPath(name, file);
        // A picture already written, such as a sized background, is kept; only a missing one gets
        // 10 x 10.
        if (!machine.files().ReadAll(path).ok()) PutPicture(path, 10, 10);
    }
    PutIni(SkinPath(name, L"SkinSetting.ini"), ini);
}

void ShellTest::PutLanguage(const std::wstring& name, const IniText& ini) {
    PutIni(std::wstring(kAppFolder) + L"Language\\" + name + L"\\Language.ini", ini);
}

void ShellTest::Start() {
    if (seedUserChoice && !machine.files().ReadAll(kUserConfig).ok())
        PutIni(kUserConfig,
               {{L"Language", {L"DefaultLanguage=English"}}, {L"Skin", {L"DefaultSkin=Test"}}});
    // `form` points into the application, which owns it.
    app = std::make_unique<ui::TApplication>(backend);
    app->SetTitle(frame::DefaultTitle(kProgram));
    form = &app->CreateForm<frame::TAudioMainForm>(api, frame::PanelOptions{});
    app->CreateForm<shell::TAboutForm>();
}

// The name is set before reading because ReadSkin and ApplySkin work on the form's state.
void ShellTest::UseSkin(const std::wstring& name) {
    form->State().SkinName = name;
    ReadSkin(*form, name);
    ApplySkin(*form);
}

// Throws rather than returning null, so a missing control fails the test at once.
ui::TImage& ShellTest::Image(const std::wstring& name) {
    auto* image = frame::Find<ui::TImage>(*form, name);
    if (image == nullptr) throw std::runtime_error("no such image");
    return *image;
}

ui::TLabel& ShellTest::Label(const std::wstring& name) {
    auto* label = frame::Find<ui::TLabel>(*form, name);
    if (label == nullptr) throw std::runtime_error("no such label");
    return *label;
}

// For Menu1Image at 400,10 with size 90 x 30 the rectangle runs to 490,40, giving client point
// (445, 25) before the conversion to screen coordinates.
ui::Point ShellTest::Centre(const ui::TControl& control) {
    const ui::Rect r = control.FormRect();
    return form->ClientToScreen({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

}  // namespace panel::shell::testing
