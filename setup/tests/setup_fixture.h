// The installer on a simulated machine: the shipped configuration file (with this build's
// device-ID tokens) beside the program, language files written by the tests, the icon and the
// background picture, and fake install steps that post their progress values as the real
// steps do and fail where a test says.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_machine.h"
#include "setup/background_form.h"
#include "setup/program.h"
#include "setup/setup_form.h"
#include "ui/headless/headless_backend.h"
#include "ui/tests/picture_bytes.h"

namespace setup::testing {

inline constexpr const wchar_t* kProgramFolder = L"C:\\Downloads\\Setup\\";
inline constexpr const wchar_t* kProgram = L"C:\\Downloads\\Setup\\AudioPanelSetup.exe";
inline constexpr const wchar_t* kAppData = L"C:\\Users\\User\\AppData\\Roaming";
// The per-user folder under kAppData, which the constructor sets as APPDATA. It ends in a
// backslash like kProgramFolder, so names are appended directly.
inline constexpr const wchar_t* kUserFolder =
    L"C:\\Users\\User\\AppData\\Roaming\\Vyre 7.1 USB Audio\\";

using IniLines = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;

// A control-device port on which only the named devices open.
class FakeControlDevices final : public platform::ControlDevices {
  public:
    // Names whose Open succeeds; tests add the driver's control device here to make it answer.
    std::set<std::wstring> answering;
    // Every name asked for, answering or not, in order.
    std::vector<std::wstring> opened;
    // Raised by each successful Open and lowered by each Close, so 0 after an install means no
    // handle was left open.
    int open = 0;
    platform::Handle Open(const std::wstring& name) override {
        opened.push_back(name);
        // A zero handle is the refusal.
        if (answering.count(name) == 0) return 0;
        ++open;
        // Every answering device gets the same handle value.
        return 0x900;
    }
    bool IoControl(platform::Handle, std::uint32_t, const std::uint8_t*, std::uint32_t,
                   std::uint8_t*, std::uint32_t, std::uint32_t&) override {
        // Every control request fails.
        return false;
    }
    bool Close(platform::Handle) override {
        --open;
        return true;
    }
};

// What the fake steps were asked and how they answer.
struct StepScript {
    // Missing steps succeed. A nonzero value becomes the step's return and stops FakeSteps posting
    // that step's progress.
    std::map<std::wstring, std::uint32_t> results;  // by step name; missing: 0
    // Step names and helper calls with their arguments, in call order.
    std::vector<std::wstring> calls;
    // Runs at the start of step 1, before its name is recorded, which is where tests act while the
    // worker runs.
    std::function<void()> duringStep1;
};

class FakeSteps final : public InstallSteps {
  public:
    FakeSteps(platform::Platform& api, InstallerPorts ports, const WizardData& data,
              InstallHost& host, StepScript& script)
        : InstallSteps(api, ports, data, host), script_(script) {}

    std::uint32_t Install_FilterDriver() override {
        if (script_.duringStep1) script_.duringStep1();
        return Step(L"Install_FilterDriver", {10, 20});
    }
    std::uint32_t Install_Service() override { return Step(L"Install_Service", {30, 40, 50, 60}); }
    std::uint32_t Install_Application() override { return Step(L"Install_Application", {70}); }
    std::uint32_t Install_Uninstaller() override { return Step(L"Install_Uninstaller", {80}); }
    std::uint32_t Copy_SupportFiles() override { return Step(L"Copy_SupportFiles", {90}); }
    std::uint32_t Copy_UserManual() override { return Step(L"Copy_UserManual", {}); }
    std::uint32_t Install_KB3033929() override { return Step(L"Install_KB3033929", {}); }
    int ControlServiceByName(const std::wstring& name, std::uint32_t code) override {
        script_.calls.push_back(L"ControlServiceByName(" + name + L"," + std::to_wstring(code) +
                                L")");
        // Every service control is answered this way, whichever code is sent.
        return 2;  // the service is not installed
    }
    void DetachFilterAndRestart(const platform::Guid& classGuid, const std::wstring& referenceId,
                                const foundation::CDeviceIdMgr&,
                                const std::wstring& name) override {
        script_.calls.push_back(L"DetachFilterAndRestart(" + classGuid.ToString() + L"," +
                                referenceId + L"," + name + L")");
    }
    int RestartMatchingDevices(const platform::Guid& classGuid, const std::wstring& referenceId,
                               const foundation::CDeviceIdMgr&) override {
        script_.calls.push_back(L"RestartMatchingDevices(" + classGuid.ToString() + L"," +
                                referenceId + L")");
        return 0;
    }

  private:
    // Records the call and looks up the scripted result. On success it posts each progress value
    // through the host as the real steps do; a failing step posts nothing.
    std::uint32_t Step(const std::wstring& name, std::vector<int> progress) {
        script_.calls.push_back(name);
        const auto found = script_.results.find(name);
        const std::uint32_t result = found == script_.results.end() ? 0 : found->second;
        if (result == 0) {
            for (int value : progress)
                host_.PostProgress(value);
        }
        return result;
    }
    StepScript& script_;
};

class SetupTest : public ::testing::Test {
  protected:
    // sim comes from the machine, and api from Ports(), which reads sim and controlDevices. The
    // member order below must keep those two before api.
    SetupTest() : sim(machine.platform()), api(Ports()), backend(machine.files()) {
        machine.environment().SetProgram(kProgram, L"");
        (void)machine.environment().SetVariable(L"APPDATA", kAppData);
        machine.files().Put(kProgram, {'M', 'Z'});
        machine.environment().SetFileVersion(kProgram, 0x00010002, 0x00030004);
        machine.environment().SetScreen({1280, 1024, 96});
        // Everything the installer reads beside its program is written before any test calls
        // Start.
        PutShippedConfig();
        PutIcon(std::wstring(kProgramFolder) + L"AudioPanel.ico");
        PutPng(std::wstring(kProgramFolder) + L"InstallBackground.png");
        PutText(std::wstring(kProgramFolder) + L"DefaultProfile.ini", L"[EQ]\r\nBand1=0\r\n");
        PutLanguage(L"English", EnglishTexts());
        PutLanguage(L"German", GermanTexts());
    }

    InstallerPorts InstallerPortsOf() { return {machine.session(), machine.processes()}; }

    // Simulated ports throughout, except the control devices, which are the scriptable ones.
    platform::Platform Ports() {
        return platform::Platform{sim.files,     sim.profile, sim.registry,   sim.environment,
                                  sim.crypto,    sim.system,  sim.deviceList, sim.shell,
                                  sim.resources, sim.hid,     controlDevices, sim.audioEndpoints,
                                  sim.mixer,     sim.waveIn,  sim.services};
    }

    static std::vector<std::wstring> EnglishTexts() {
        // The English texts. LabelWarning2 is quoted to keep its trailing space, and the failure
        // box shows it followed by the code, as in "Setup failed. (Code = 0x80000001)".
        return {L"LabelBackBtn=< Back",
                L"LabelNextBtn=Next >",
                L"LabelFinishBtn=Finish",
                L"LabelCancelBtn=Cancel",
                L"LabelSelectLang=Select Language :",
                L"LabelVersion=Select language version",
                L"LabelAudioExt=Audio Extension",
                L"LabelInstall=Installing...",
                L"LabelReboot=Setup will reboot",
                L"LabelRebootRadioBtn=Yes - reboot now",
                L"LabelNoRebootRadioBtn=No - reboot later",
                L"LabelTitle=Vyre Setup",
                L"LabelWarning1=Driver still active.",
                L"LabelWarning2=\"Setup failed. \"",
                L"LabelWarning3=Device does not answer.",
                L"LabelWarning4=Update needed."};
    }
    static std::vector<std::wstring> GermanTexts() {
        return {L"LabelBackBtn=< Zur\u00fcck",
                L"LabelNextBtn=Weiter >",
                L"LabelFinishBtn=Fertig",
                L"LabelCancelBtn=Abbrechen",
                L"LabelSelectLang=Sprache w\u00e4hlen :",
                L"LabelVersion=Sprachversion",
                L"LabelAudioExt=Audio-Erweiterung",
                L"LabelInstall=Installation...",
                L"LabelReboot=Neustart",
                L"LabelRebootRadioBtn=Ja - jetzt neu starten",
                L"LabelNoRebootRadioBtn=Nein - sp\u00e4ter",
                L"LabelTitle=Vyre Installation",
                L"LabelWarning1=Treiber aktiv.",
                L"LabelWarning2=\"Fehler. \"",
                L"LabelWarning3=Keine Antwort.",
                L"LabelWarning4=Update."};
    }

    // UTF-16LE with a byte-order mark, as the shipped files are.
    void PutText(const std::wstring& path, const std::wstring& text) {
        platform::Bytes bytes = {0xFF, 0xFE};
        // Only the low 16 bits of each character are written, so texts must stay within single
        // UTF-16 units.
        for (wchar_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
        }
        machine.files().Put(path, bytes);
    }
    void PutIni(const std::wstring& path, const IniLines& ini) {
        std::wstring text;
        for (const auto& [section, lines] : ini) {
            // Section headers and lines all end in CRLF.
            text += L"[" + section + L"]\r\n";
            for (const std::wstring& line : lines)
                text += line + L"\r\n";
        }
        PutText(path, text);
    }
    void PutLanguage(const std::wstring& folder, const std::vector<std::wstring>& lines) {
        // Language\<folder>\Language.ini beside the program, with every line under the single
        // Setup section.
        PutIni(std::wstring(kProgramFolder) + L"Language\\" + folder + L"\\Language.ini",
               {{L"Setup", lines}});
    }
    void PutShippedConfig() {
        // AUDIO_CONFIG_FILE_HOST is the build's host path to the shipped file.
        std::ifstream in(AUDIO_CONFIG_FILE_HOST, std::ios::binary);
        // Fails the test during construction when the build's file is missing.
        ASSERT_TRUE(in.good()) << "the build's AudioConfig.cfg";
        platform::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        machine.files().Put(std::wstring(kProgramFolder) + L"AudioConfig.cfg", bytes);
    }
    void PutIcon(const std::wstring& path) {
        machine.files().Put(path,
                            {0, 0, 1, 0, 1, 0, 32, 32, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0});
    }
    void PutPng(const std::wstring& path) {
        machine.files().Put(path, ui::testing::PngHeader(64, 48));
    }

    // The installer as its entry starts it, up to the idle message loop (wizard on page 0).
    void Start() {
        // The previous application is destroyed before the new one is built, so its forms are gone
        // before new ones are made.
        app.reset();
        app = std::make_unique<ui::TApplication>(backend);
        // Records every progress value and counts finish messages as the loop dispatches them.
        // Both accumulate across Start calls until a test clears them.
        app->OnMessage = [this](ui::Message& m, bool&) {
            if (m.message == WM_SETUP_PROGRESS) progress.push_back(static_cast<int>(m.wParam));
            if (m.message == WM_SETUP_FINISHED) ++finished;
        };
        app->SetTitle(kSetupTitle);
        background = &app->CreateForm<TBackgroundForm>(api);
        SetupOptions options;
        // The worker runs synchronously inside the Next click, so Install returns only after every
        // step.
        options.inlineWorker = true;
        // Without the factory the wizard builds its own steps.
        if (fakeSteps) {
            options.steps = [this](platform::Platform& p, InstallerPorts ports, const WizardData& d,
                                   InstallHost& h) {
                return std::make_unique<FakeSteps>(p, ports, d, h, script);
            };
        }
        wizard = &app->CreateForm<TMainForm>(api, InstallerPortsOf(), *background, options);
        // The background form was created first, so it gets the wizard only now that it exists.
        background->SetWizard(wizard);
        app->Run();
    }

    // Next on the language page, the worker inline, then its messages.
    void Install() {
        // The click runs the whole inline worker.
        app->Guard([this] { wizard->NextBitBtn->UserClick(); });
        // Delivers the progress and finish messages the worker posted.
        app->ProcessMessages();
    }

    std::vector<std::wstring> BoxTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& box : backend.MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }

    // Declared first because sim, api and backend are built from it.
    platform::sim::SimMachine machine;
    platform::Platform sim;
    FakeControlDevices controlDevices;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TBackgroundForm* background = nullptr;
    TMainForm* wizard = nullptr;
    // TheRealStepsInstallOverAnEarlierInstallation sets this false before Start.
    bool fakeSteps = true;
    StepScript script;
    std::vector<int> progress;
    int finished = 0;
};

}  // namespace setup::testing
