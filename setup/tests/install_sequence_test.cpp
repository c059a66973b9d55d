// The install sequence run synchronously on the simulated machine with fake steps, the
// wizard's handling of the worker's messages, and the Finish button.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "companions/soundwarden/tests/soundwarden_program.h"
#include "platform/device_list.h"
#include "setup/tests/setup_fixture.h"
#include "tools/paypack/packer.h"

namespace setup::testing {
namespace {

using InstallSequenceTest = SetupTest;

// The wizard posts 1 before the first step and 100 after the last. The values between are exactly
// those FakeSteps posts on success: {10, 20}, {30, 40, 50, 60}, {70}, {80} and {90}.
// Copy_UserManual and Install_KB3033929 post none.
const std::vector<int> kFullProgress = {1, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// The step methods in the order the sequence calls them; the failure cases compare against
// prefixes of this list.
const std::vector<std::wstring> kAllSteps = {
    L"Install_FilterDriver", L"Install_Service", L"Install_Application", L"Install_Uninstaller",
    L"Copy_SupportFiles",    L"Copy_UserManual", L"Install_KB3033929"};

// Keeps only the bare step names that FakeSteps::Step records, dropping helper calls such as
// ControlServiceByName, whose entries carry their arguments in parentheses.
std::vector<std::wstring> StepCalls(const std::vector<std::wstring>& calls) {
    std::vector<std::wstring> steps;
    for (const std::wstring& call : calls)
        if (call.find(L'(') == std::wstring::npos) steps.push_back(call);
    return steps;
}

// With this node on the machine the sequence opens the control device a second time after step 7,
// as StepsSixAndSevenNeverStopTheSequence counts.
void PlugSupportedDevice(platform::sim::SimMachine& machine) {
    machine.deviceTree().Add(
        platform::sim::SimDeviceNode{L"USB\\VID_D47A&PID_7A21&MI_03\\7&1&0",
                                     platform::devclass::kHidClass,
                                     {L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03"},
                                     {},
                                     true});
}

TEST_F(InstallSequenceTest, AFullSuccessPostsEveryProgressValueInOrderAndPreselectsTheReboot) {
    Start();
    Install();
    EXPECT_EQ(progress, kFullProgress);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(wizard->ProgressBar->Position(), 100);
    EXPECT_TRUE(wizard->InstallSucceeded());
    EXPECT_EQ(wizard->Notebook->PageIndex(), 2);
    EXPECT_TRUE(wizard->RebootRadioButton->Checked());
    EXPECT_FALSE(wizard->NoRebootRadioButton->Checked());
    EXPECT_TRUE(backend.MessageBoxes().empty());
    EXPECT_EQ(StepCalls(script.calls), kAllSteps);
    EXPECT_EQ(machine.system().beeps(),
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{500, 100}}));
    // Finish page: only Finish is left.
    EXPECT_FALSE(wizard->BackBitBtn->Enabled());
    // Next is both disabled and hidden, like Cancel, so Finish is the only way off the finish
    // page.
    EXPECT_FALSE(wizard->NextBitBtn->Enabled());
    EXPECT_FALSE(wizard->NextBitBtn->Visible());
    EXPECT_FALSE(wizard->CancelBitBtn->Enabled());
    EXPECT_FALSE(wizard->CancelBitBtn->Visible());
    EXPECT_TRUE(wizard->FinishBitBtn->Enabled());
    // Reaching the finish page does not end the program; only the Finish click does, as the Finish
    // tests below show.
    EXPECT_FALSE(app->Terminated());
}

TEST_F(InstallSequenceTest, ThePreparationBroadcastsCyclesTheServiceAndDetachesTheOldDriver) {
    Start();
    Install();
    // Exactly one broadcast per install. Registering the same message name again yields the id the
    // installer broadcast.
    ASSERT_EQ(machine.system().broadcasts().size(), 1u);
    const platform::sim::SimBroadcast& b = machine.system().broadcasts()[0];
    EXPECT_EQ(b.message, machine.system().RegisterMessage(L"WM_Vyre7AxxAPP_EXIT"));
    EXPECT_EQ(b.wParam, 0u);
    EXPECT_EQ(b.lParam, 0);
    EXPECT_EQ(b.timeoutMs, 100u);
    // The first five recorded calls are fixed in order. First come three controls sent to
    // Soundwarden with the codes 0, 128 and 1. Then the old Xfilt filter is detached, and only
    // then does step 1 run.
    const std::vector<std::wstring> expected = {
        L"ControlServiceByName(Soundwarden,0)", L"ControlServiceByName(Soundwarden,128)",
        L"ControlServiceByName(Soundwarden,1)",
        L"DetachFilterAndRestart({745A17A0-74D3-11D0-B6FE-00A0C90F57DA},"
        L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03,Xfilt)",
        L"Install_FilterDriver"};
    // Checked first so that the five-element slice below cannot read past the end.
    ASSERT_GE(script.calls.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(script.calls.begin(), script.calls.begin() + 5), expected);
    // The first control-device open is the probe of the driver's device, made before any step.
    EXPECT_EQ(controlDevices.opened.at(0), L"\\\\.\\Class#Tonebridge&D47A&00");
}

// A reinstall finds the control panel running: it is asked to end and waited for (at most
// 10 s, until its single-instance mutex is gone) before the first step replaces anything.
struct RunningPanel {
    // Used as the test-name suffix by the instantiation below.
    const char* name;
    std::optional<std::uint32_t> endsAfterMs;  // after the exit message; none: never
    // Whether the panel's mutex still exists when step 1 begins, which happens only when the wait
    // gave up.
    bool runsAtStep1;
};

// Parameterised over RunningPanel so that each case gets its own fixture and simulated machine.
class RunningPanelTest : public SetupTest, public ::testing::WithParamInterface<RunningPanel> {};

TEST_P(RunningPanelTest, IsAwaitedBeforeTheFirstStep) {
    const RunningPanel& c = GetParam();
    platform::sim::SimSystem& system = machine.system();
    // The panel counts as running while this mutex object lives; resetting the pointer releases
    // it.
    auto panel = system.CreateNamedMutex(L"AudioPanel");
    const std::uint32_t exitMessage = system.RegisterMessage(L"WM_Vyre7AxxAPP_EXIT");
    // Only the panel's exit message starts its countdown; with no endsAfterMs the mutex is held
    // for the whole test.
    system.OnBroadcast([&](const platform::sim::SimBroadcast& b) {
        if (b.message == exitMessage && c.endsAfterMs && panel)
            system.After(*c.endsAfterMs, [&] { panel.reset(); });
    });
    // Stays empty if step 1 never runs, which fails the comparison in every case.
    std::optional<bool> runsAtStep1;
    script.duringStep1 = [&] {
        // Creating the same name again reports AlreadyExisted exactly while the panel's mutex is
        // still held. The new object is a temporary and is released at once.
        runsAtStep1 = system.CreateNamedMutex(L"AudioPanel")->AlreadyExisted();
    };
    Start();
    Install();
    EXPECT_EQ(runsAtStep1, c.runsAtStep1);
    // The debug line about the panel appears only when the wait ran out, here only in NeverEnds.
    // The 2 s and 8 s cases both end within the 10 s limit.
    EXPECT_EQ(system.DebugText().find(L"The control panel did not end") != std::wstring::npos,
              c.runsAtStep1);
}

INSTANTIATE_TEST_SUITE_P(Reinstall, RunningPanelTest,
                         ::testing::Values(RunningPanel{"EndsAfter2s", 2000, false},
                                           RunningPanel{"EndsAfter8s", 8000, false},
                                           RunningPanel{"NeverEnds", std::nullopt, true}),
                         [](const ::testing::TestParamInfo<RunningPanel>& info) {
                             // gtest appends this string to the test name, so the names must stay
                             // letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(InstallSequenceTest, TheDebugLinesNameTheSequenceAndEveryStep) {
    Start();
    Install();
    const std::wstring debug = machine.system().DebugText();
    // Each marker is searched from the position of the previous one. So the test requires STEP1 to
    // STEP8 in ascending order after the sequence's entry line, not merely that they are present.
    std::size_t at = debug.find(L"==> TMainForm::Install\n");
    ASSERT_NE(at, std::wstring::npos);
    // Eight markers are expected, one more than the seven step calls in kAllSteps.
    for (int step = 1; step <= 8; ++step) {
        const std::wstring line = L"===== Install STEP" + std::to_wstring(step) + L" =====\n";
        const std::size_t next = debug.find(line, at);
        // Streaming the step number names the missing marker in the failure message.
        ASSERT_NE(next, std::wstring::npos) << step;
        at = next;
    }
}

TEST_F(InstallSequenceTest, AFailingStepShowsTheWarningWithItsCodeAndStopsTheProgressWhereItWas) {
    struct Case {
        const wchar_t* step;
        const wchar_t* message;
        std::vector<int> progress;
        // How many entries of kAllSteps were called before the sequence stopped. The KB3033929
        // case is 7 because Copy_UserManual, the sixth, never stops it.
        std::size_t stepsRun;
    };
    // Every case gives the failing step the same result, 0x80000101, yet each expects its own code
    // from 0x80000001 to 0x80000006. So the shown code depends on which step failed, not on its
    // result. Progress stops at the last value posted before the failure, since FakeSteps posts
    // nothing for a failing step: Install_Service fails after 1, 10 and 20.
    const Case cases[] = {
        {L"Install_FilterDriver", L"Setup failed. (Code = 0x80000001)", {1}, 1},
        {L"Install_Service", L"Setup failed. (Code = 0x80000002)", {1, 10, 20}, 2},
        {L"Install_Application",
         L"Setup failed. (Code = 0x80000003)",
         {1, 10, 20, 30, 40, 50, 60},
         3},
        {L"Install_Uninstaller",
         L"Setup failed. (Code = 0x80000004)",
         {1, 10, 20, 30, 40, 50, 60, 70},
         4},
        {L"Copy_SupportFiles",
         L"Setup failed. (Code = 0x80000005)",
         {1, 10, 20, 30, 40, 50, 60, 70, 80},
         5},
        {L"Install_KB3033929",
         L"Setup failed. (Code = 0x80000006)",
         {1, 10, 20, 30, 40, 50, 60, 70, 80, 90},
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // The fixture's machine, backend and counters survive between cases. So the script and
        // progress are reset, the box count is remembered, and finished is zeroed at the end of
        // each case.
        script = {};
        script.results[c.step] = 0x80000101u;
        const std::size_t boxesBefore = backend.MessageBoxes().size();
        progress.clear();
        // Start rebuilds the application and the wizard, so each case begins on the language page.
        Start();
        Install();
        // Exactly one new box appears: the failure warning, with nothing after it.
        ASSERT_EQ(backend.MessageBoxes().size(), boxesBefore + 1);
        const ui::headless::ShownMessageBox& box = backend.MessageBoxes().back();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.caption, L"Install");
        EXPECT_EQ(box.flags, ui::mb::kOk);
        EXPECT_EQ(progress, c.progress);
        // The bar keeps the last posted value instead of reaching 100.
        EXPECT_EQ(wizard->ProgressBar->Position(), c.progress.back());
        EXPECT_EQ(StepCalls(script.calls),
                  std::vector<std::wstring>(kAllSteps.begin(), kAllSteps.begin() + c.stepsRun));
        EXPECT_FALSE(wizard->InstallSucceeded());
        EXPECT_EQ(wizard->Notebook->PageIndex(), 2);
        EXPECT_TRUE(wizard->NoRebootRadioButton->Checked());
        // The worker reports its end once, even when it stopped early.
        EXPECT_EQ(finished, 1);
        finished = 0;
    }
}

TEST_F(InstallSequenceTest, AnActiveDriverShowsOnlyTheFirstWarningAndInstallsNothing) {
    // An answering control device before the install is how the fixture shows the driver as still
    // active.
    controlDevices.answering.insert(L"\\\\.\\Class#Tonebridge&D47A&00");
    Start();
    Install();
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Driver still active."});
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(wizard->ProgressBar->Position(), 0);
    EXPECT_TRUE(StepCalls(script.calls).empty());
    // Zero means every handle Open returned was closed again; Open counts only answering devices.
    EXPECT_EQ(controlDevices.open, 0);
    EXPECT_FALSE(wizard->InstallSucceeded());
    EXPECT_EQ(wizard->Notebook->PageIndex(), 2);
    // The sequence still moves to the finish page, with the no-reboot choice selected.
    EXPECT_TRUE(wizard->NoRebootRadioButton->Checked());
}

TEST_F(InstallSequenceTest, StepsSixAndSevenNeverStopTheSequence) {
    struct Case {
        const char* name;
        std::uint32_t manualResult;
        bool devicePresent;
        bool driverAnswersAfterRestart;
        std::vector<std::wstring> boxes;
    };
    // Each case varies one of the two post-install checks. Either Copy_UserManual fails with an
    // arbitrary code, or the device probe after step 7 finds a present device that does or does
    // not answer.
    for (const Case& c :
         {Case{"manual fails, no device", 0x12345678u, false, false, {}},
          Case{"device present, driver answers", 0, true, true, {}},
          Case{"device present, driver silent", 0, true, false, {L"Device does not answer."}}}) {
        SCOPED_TRACE(c.name);
        script = {};
        script.results[L"Copy_UserManual"] = c.manualResult;
        // The node stays on the shared machine for later cases, so the case without a device runs
        // first.
        if (c.devicePresent) PlugSupportedDevice(machine);
        // Cleared so that no earlier answer carries over; the answer is granted only from within
        // step 1.
        controlDevices.answering.clear();
        const std::size_t boxesBefore = backend.MessageBoxes().size();
        // The driver's control device opens only once the install has run.
        script.duringStep1 = [this, &c] {
            if (c.driverAnswersAfterRestart)
                controlDevices.answering.insert(L"\\\\.\\Class#Tonebridge&D47A&00");
        };
        progress.clear();
        Start();
        Install();
        std::vector<std::wstring> boxes;
        // Only the boxes this case added are compared.
        for (std::size_t i = boxesBefore; i < backend.MessageBoxes().size(); ++i)
            boxes.push_back(backend.MessageBoxes()[i].text);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(progress, kFullProgress);
        EXPECT_TRUE(wizard->InstallSucceeded());
        EXPECT_TRUE(wizard->RebootRadioButton->Checked());
        EXPECT_EQ(StepCalls(script.calls), kAllSteps);
        EXPECT_EQ(controlDevices.open, 0);
        // The restart comes before the device check, after the first probe.
        EXPECT_NE(std::find(script.calls.begin(), script.calls.end(),
                            L"RestartMatchingDevices({745A17A0-74D3-11D0-B6FE-00A0C90F57DA},"
                            L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03)"),
                  script.calls.end());
        // One open is the probe before the steps; a present device adds a second one after the
        // restart.
        EXPECT_EQ(controlDevices.opened.size(), c.devicePresent ? 2u : 1u);
        controlDevices.opened.clear();
    }
}

TEST_F(InstallSequenceTest, NextOnTheInstallAndFinishPagesDoesNothing) {
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        Start();
        // Jumps straight to the page without running the install, so any recorded call would have
        // come from Next.
        wizard->Notebook->SetPageIndex(page);
        wizard->NextBitBtnClick(*wizard->NextBitBtn);
        // Lets anything Next might have posted run before the checks.
        app->ProcessMessages();
        EXPECT_EQ(wizard->Notebook->PageIndex(), page);
        EXPECT_TRUE(script.calls.empty());
        // Next stays enabled because nothing was started.
        EXPECT_TRUE(wizard->NextBitBtn->Enabled());
        EXPECT_EQ(finished, 0);
    }
}

TEST_F(InstallSequenceTest, NextOnTheLanguagePageMovesToTheInstallPageAndDisablesBackAndNext) {
    Start();
    // Runs while the worker is inside step 1, so it sees the wizard's state during the install.
    script.duringStep1 = [this] {
        EXPECT_EQ(wizard->Notebook->PageIndex(), 1);
        EXPECT_FALSE(wizard->NextBitBtn->Enabled());
        EXPECT_FALSE(wizard->BackBitBtn->Enabled());
        EXPECT_TRUE(wizard->WorkerRunning());
    };
    Install();
    // Once the inline worker has returned and its messages are processed, the wizard no longer
    // reports it running.
    EXPECT_FALSE(wizard->WorkerRunning());
}

// The installer's own steps on a machine with an earlier installation (64-bit Windows, the
// 32-bit installer): the old driver is detached from the plugged-in device, every payload lands
// where it belongs, the service is registered and runs, and the sequence ends in success. The
// device restarts of the detach and of step 7, which Windows refuses to the 32-bit installer,
// are done by the 64-bit service program: the earlier installation's, then the new one.
TEST_F(InstallSequenceTest, TheRealStepsInstallOverAnEarlierInstallation) {
    // Without the step factory, Start lets the wizard build its real InstallSteps.
    fakeSteps = false;
    auto& resources = machine.resources();
    // The payload resources by number and type. Every one except 110 is stored as the build's
    // packer writes it.
    for (auto [number, type] :
         {std::pair{102, L"DRIVER"}, std::pair{103, L"DRIVER"}, std::pair{105, L"Service"},
          std::pair{106, L"Service"}, std::pair{107, L"APP"}, std::pair{108, L"UNINSTALL"},
          std::pair{110, L"WindowPatch"}}) {
        // Each payload differs from the others in its third byte, which is its resource number.
        const platform::Bytes file{'M', 'Z', std::uint8_t(number)};  // Microsoft's unpacked
        resources.Add(static_cast<std::uint32_t>(number), type,
                      number == 110 ? file : paypack::Pack(file));
    }
    std::uint32_t device = 0;
    std::vector<std::optional<platform::RegValue>> filtersAtStart;  // the device's, per start
    // The callback runs each time the 64-bit service program starts and records the device's lower
    // filters at that moment.
    companions::soundwarden::testing::ScriptProgram64(machine, [&](const std::wstring&) {
        // Dereferencing Find(device) relies on device being set before the program first starts,
        // which happens only during Install.
        filtersAtStart.push_back(machine.deviceTree().Find(device)->lowerFilters);
    });
    platform::sim::SimDeviceNode hid{L"USB\\VID_D47A&PID_7A21&MI_03\\1",
                                     platform::devclass::kHidClass,
                                     {L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03"},
                                     {},
                                     true};
    // The earlier installation's filter, which the detach must remove.
    hid.lowerFilters = platform::RegValue::MultiString({L"Xfilt"});
    device = machine.deviceTree().Add(hid);
    // With redirection off the file lands where the 64-bit system sees System32; it is turned back
    // on for the 32-bit installer.
    machine.wow64().SetRedirection(false);  // the real System32, with the earlier service
    machine.files().MakeFolders(L"C:\\Windows\\System32\\drivers");
    machine.files().Put(L"C:\\Windows\\System32\\Soundwarden.exe", {'M', 'Z', 1});
    machine.wow64().SetRedirection(true);
    Start();
    Install();
    // Nothing attaches the driver to the device here, so it does not answer after step 7.
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Device does not answer."});
    EXPECT_EQ(progress, kFullProgress);
    EXPECT_TRUE(wizard->InstallSucceeded());
    EXPECT_FALSE(machine.deviceTree().Find(device)->lowerFilters.has_value());
    // Restarted by the detach and again in step 7, each time by the 64-bit program, after the
    // driver was taken off the device.
    EXPECT_EQ(machine.deviceTree().Restarted(), (std::vector<std::uint32_t>{device, device}));
    std::vector<std::wstring> arguments;
    for (const auto& launch : machine.processes().launches())
        arguments.push_back(launch.commandLine.substr(launch.commandLine.rfind(L' ') + 1));
    // Three launches in order: a restart, the service switch, then a second restart.
    EXPECT_EQ(arguments, (std::vector<std::wstring>{L"/Restart", L"/Service", L"/Restart"}));
    // All three starts saw no lower filters, so the filter was already gone before the first
    // restart.
    EXPECT_EQ(filtersAtStart, (std::vector<std::optional<platform::RegValue>>{
                                  std::nullopt, std::nullopt, std::nullopt}));
    ASSERT_NE(machine.services().Find(L"Soundwarden"), nullptr);
    EXPECT_EQ(machine.services().Find(L"Soundwarden")->state, platform::service_state::kRunning);
    EXPECT_TRUE(
        machine.files().Exists(L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanel.exe"))
        << "the shipped configuration names the install folder and the program";
}

TEST_F(InstallSequenceTest, CancelWhileTheWorkerRunsClosesTheProgramOnlyOnceItHasFinished) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel" : "background closed");
        script = {};
        // Both ways are triggered from inside step 1, while the worker runs.
        script.duringStep1 = [this, way] {
            if (way == 0) {
                wizard->CancelBitBtnClick(*wizard->CancelBitBtn);
            } else {
                background->Close();
            }
            EXPECT_FALSE(app->Terminated());
            // The close is held back rather than done at once.
            EXPECT_TRUE(wizard->CloseDeferred());
        };
        Start();
        Install();
        // Closing does not cut the worker short.
        EXPECT_EQ(StepCalls(script.calls), kAllSteps);  // the worker ran to its end
        EXPECT_TRUE(app->Terminated());
        // The deferred close ends the program instead of showing the finish page.
        EXPECT_EQ(wizard->Notebook->PageIndex(), 1);  // no finish page
    }
}

TEST_F(InstallSequenceTest, FinishWithTheRebootEnablesTheShutdownPrivilegeAsksForTheRebootAndEnds) {
    struct Case {
        const char* name;
        bool tokenDenied;
        bool privilegeHeld;
        bool expectedPrivilege;
    };
    // One machine for all: the privilege, once enabled, stays enabled in the process's token.
    for (const Case& c : {Case{"token refused", true, true, false},
                          Case{"no shutdown privilege", false, false, false},
                          Case{"administrator", false, true, true}}) {
        SCOPED_TRACE(c.name);
        machine.session().SetTokenDenied(c.tokenDenied);
        machine.session().SetShutdownPrivilegeHeld(c.privilegeHeld);
        const std::size_t before = machine.session().sessionEnds().size();
        // Compared after the click, to show that the handles opened for the privilege were closed
        // on every path.
        const std::size_t handles = machine.OpenHandles();
        Start();
        Install();
        ASSERT_TRUE(wizard->RebootRadioButton->Checked());
        app->Guard([this] { wizard->FinishBitBtn->UserClick(); });
        ASSERT_EQ(machine.session().sessionEnds().size(), before + 1);
        const platform::sim::SimSessionEnd& end = machine.session().sessionEnds().back();
        EXPECT_EQ(end.flags, 0x2u);  // EWX_REBOOT
        EXPECT_EQ(end.reason, 0u);
        // The privilege is held at the request only when the token opened and held it; the reboot
        // is requested in every case.
        EXPECT_EQ(end.privilegeHeld, c.expectedPrivilege);
        EXPECT_TRUE(machine.session().shellExecutions().empty());
        EXPECT_EQ(machine.OpenHandles(), handles);
        // The program ends only once the posted close message is processed.
        EXPECT_FALSE(app->Terminated());
        app->ProcessMessages();  // the posted WM_CLOSE
        EXPECT_TRUE(app->Terminated());
    }
}

TEST_F(InstallSequenceTest, FinishWithoutTheRebootStartsTheControlPanelThroughTheShellAndEnds) {
    Start();
    Install();
    // The configured install folder ends in a backslash, so the program name is appended directly.
    const std::wstring panel = wizard->Data().config.InstallFolder + L"AudioPanel.exe";
    EXPECT_EQ(panel, L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio\\AudioPanel.exe");
    // The panel must exist for the shell to be asked;
    // FinishEndsTheProgramAlsoWhenTheControlPanelCannotBeStarted covers its absence.
    machine.files().Put(panel, {'M', 'Z'});
    wizard->NoRebootRadioButton->UserClick();
    const std::size_t handles = machine.OpenHandles();
    app->Guard([this] { wizard->FinishBitBtn->UserClick(); });
    ASSERT_EQ(machine.session().shellExecutions().size(), 1u);
    const platform::ShellExecuteRequest& request = machine.session().shellExecutions()[0];
    EXPECT_EQ(request.mask, 0x440u);  // SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI
    EXPECT_EQ(request.file, panel);
    // The program's own path is passed again as its parameters.
    EXPECT_EQ(request.parameters, panel);
    EXPECT_EQ(request.show, 0);
    EXPECT_TRUE(machine.session().sessionEnds().empty());
    // The process handle that SEE_MASK_NOCLOSEPROCESS returns is closed before Finish returns.
    EXPECT_EQ(machine.OpenHandles(), handles);
    app->ProcessMessages();
    EXPECT_TRUE(app->Terminated());
}

TEST_F(InstallSequenceTest, FinishEndsTheProgramAlsoWhenTheControlPanelCannotBeStarted) {
    Start();
    Install();
    wizard->NoRebootRadioButton->UserClick();
    app->Guard([this] { wizard->FinishBitBtn->UserClick(); });
    // With no panel file, no shell request is made, yet the close still follows.
    EXPECT_TRUE(machine.session().shellExecutions().empty());
    app->ProcessMessages();
    EXPECT_TRUE(app->Terminated());
}

}  // namespace
}  // namespace setup::testing
