// The control panel's main window for the screenshot test, in the state the skin preview
// draws (preset S1 with example bands, EQ on, Theater, 7.1 on, LED on, device active, the
// microphone at 65 % with the meter part-lit). It runs from a staged product folder (its
// configuration, skins and languages beside it) and takes commands from the folder named on
// its command line: a file "command" holding "SKIN LANGUAGE PAGE CAPTIONS" switches skin and
// language through their tray menu entries, shows the page through its page button and
// shows or hides every caption (CAPTIONS 1 or 0); then the file is removed and "ready"
// written. "quit" closes the program.
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "panel/device/level_capture.h"
#include "panel/frame/about_form.h"
#include "panel/frame/main_form.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/pages.h"
#include "panel/shell/start_appearance.h"
#include "panel/shell/tray_menus.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/speaker_math.h"
#include "platform/win32/win32_platform.h"
#include "ui/win32/win32_backend.h"

namespace {

using panel::frame::TAudioMainForm;

constexpr int kBandCodes[] = {0xA00, 0x700, 0x400, 0x4C0, 0x900};
constexpr const wchar_t* kBands[] = {L"60", L"300", L"1200", L"3600", L"12000"};
constexpr unsigned kMicPercent = 65;
constexpr int kMeterWidth = 250;
constexpr int kPageTags[] = {0, 23, 25, 26, 27};

void StretchBarTo(TAudioMainForm& form, const std::wstring& bar, const ui::TImage& knob) {
    if (auto* rest = panel::frame::Find<ui::TImage>(form, bar)) {
        rest->SetAutoSize(false);
        rest->SetHeight(std::max(0, knob.Top() + knob.Height() - rest->Top()));
    }
}

// Knobs, meter and speakers where the preview draws them.
void PlaceMovingParts(TAudioMainForm& form) {
    panel::frame::MainFormState& s = form.State();
    for (int i = 0; i < 5; ++i) {
        const std::wstring band = std::wstring(L"EQ") + kBands[i] + L"Hz";
        auto* knob = panel::frame::Find<ui::TImage>(form, band + L"SliderImage");
        if (knob == nullptr) continue;
        const int d = kBandCodes[i] <= 1024 ? kBandCodes[i] : (kBandCodes[i] - 1023) / 3 + 1024;
        knob->SetTop(s.EqTravel - d * s.EqTravel / 2048 + s.EqTop);
        StretchBarTo(form, band + L"BarDownImage", *knob);
    }
    if (auto* knob = panel::frame::Find<ui::TImage>(form, L"MicSliderImage")) {
        knob->SetTop(panel::sound::MicTopFromPercent(kMicPercent, s.MicTop, s.MicTravel));
        StretchBarTo(form, L"MicBarDownImage", *knob);
    }
    form.MicProgressImage->SetWidth(std::min(kMeterWidth, s.MicProgressLength));
    const auto layout = panel::sound::DefaultLayout(s.StageCenterX, s.StageCenterY, s.StageRadius);
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (auto* speaker = panel::frame::Find<ui::TImage>(form, panel::sound::kSpeakerImages[i]))
            speaker->SetBounds(layout[i].x, layout[i].y, speaker->Width(), speaker->Height());
    }
}

ui::TMenuItem* ItemCaptioned(ui::TMenuItem& menu, const std::wstring& caption) {
    for (int i = 0; i < menu.Count(); ++i) {
        if (menu.Item(i).Caption() == caption) return &menu.Item(i);
    }
    return nullptr;
}

void SetCaptionsVisible(TAudioMainForm& form, bool visible) {
    if (visible) {
        panel::shell::ShowPage(form, form.State().CurrentPage);
        return;
    }
    for (std::size_t i = 0; i < form.ComponentCount(); ++i) {
        if (auto* label = dynamic_cast<ui::TLabel*>(&form.Component(i))) label->Hide();
    }
    // The test-beep box is no picture of the skin either.
    if (auto* bee = panel::frame::Find<ui::TCheckBox>(form, L"BeeCheckBox")) bee->Hide();
}

// The language menu's entry of a language folder.
ui::TMenuItem* LanguageItem(TAudioMainForm& form, const std::wstring& folder) {
    auto* map = panel::frame::Find<ui::TListBox>(form, L"ListBoxLanguageMap");
    if (map == nullptr) return nullptr;
    for (int k = 0; k < map->Count() && k < form.LanguageMenu->Count(); ++k) {
        if (map->Items()[static_cast<std::size_t>(k)] == folder) return &form.LanguageMenu->Item(k);
    }
    return nullptr;
}

// "SKIN LANGUAGE PAGE CAPTIONS"; LANGUAGE is the language's folder name.
void RunCommand(TAudioMainForm& form, const std::wstring& command) {
    std::wistringstream in(command);
    std::wstring skin, language;
    int page = 1, captions = 1;
    in >> skin >> language >> page >> captions;
    if (ui::TMenuItem* item = ItemCaptioned(*form.SkinMenu, skin)) item->Click();
    if (ui::TMenuItem* item = LanguageItem(form, language)) item->Click();
    if (page >= 1 && page <= 4) panel::shell::OnLabelPageMouseDown(form, kPageTags[page]);
    SetCaptionsVisible(form, captions != 0);
}

std::wstring ReadText(const std::wstring& path) {
    std::ifstream file(std::wstring(path).c_str());
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return std::wstring(text.begin(), text.end());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    platform::win32::Win32Platform real;
    platform::Platform api = real.platform();
    const std::vector<std::wstring> args = api.environment.Arguments();
    const std::wstring folder = args.empty() ? L"." : args[0];
    ui::win32::Win32Backend backend(api.files);
    ui::TApplication app(backend);
    app.SetTitle(L"PanelLook");
    try {
        auto& form = app.CreateForm<TAudioMainForm>(api, panel::frame::PanelOptions{});
        app.CreateForm<panel::frame::TAboutForm>();
        panel::frame::MainFormState& s = form.State();
        s.CurrentPreset = 1;
        s.EqEnable = 1;
        s.ThreeDEnable = 0;
        s.FbmOn = 1;
        s.CurrentEffect = 2;
        s.Virtual7ch1Enable = 1;
        s.LedOn = 1;
        s.DeviceActive = 1;
        s.MicGainPercent = kMicPercent;
        panel::shell::ReadStartChoices(form);
        panel::shell::StartAppearance(form);
        panel::shell::ShowPage(form, s.CurrentPage);
        PlaceMovingParts(form);
        form.SetCaption(L"PanelLookWindow");
        auto& timer = form.Add<ui::TTimer>(L"CommandTimer");
        timer.SetInterval(100);
        bool settling = false;
        timer.OnTimer = [&form, folder, &settling](ui::TComponent&) {
            if (GetFileAttributesW((folder + L"\\quit").c_str()) != INVALID_FILE_ATTRIBUTES) {
                form.Close();
                return;
            }
            if (settling) {
                // A tick later, once the page switch's messages are handled: the meter stands
                // still at the preview's width (no level capture feeds it), the knobs and
                // speakers where the preview draws them.
                panel::device::StopLevelCapture(form.Api().waveIn, form.State().Device);
                PlaceMovingParts(form);
                settling = false;
                std::ofstream(std::wstring(folder + L"\\ready").c_str()) << "ready\n";
                return;
            }
            const std::wstring command = folder + L"\\command";
            if (GetFileAttributesW(command.c_str()) == INVALID_FILE_ATTRIBUTES) return;
            const std::wstring text = ReadText(command);
            DeleteFileW(command.c_str());
            RunCommand(form, text);
            settling = true;
        };
        app.Run();
    } catch (...) {
        app.HandleException();
    }
    return 0;
}
