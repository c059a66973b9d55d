// Steps 1 and 2 on the simulated machine: the driver's service key and file, the companion
// service written, registered by its own run and started, the service-control helper.
#include <fstream>
#include <iterator>

#include "companions/soundwarden/tests/soundwarden_program.h"
#include "setup/tests/steps_fixture.h"

namespace setup::testing {
namespace {

using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
using platform::sim::SimProgram;
using platform::sim::SimService;

// The driver's service key, read through Value in the forced 64-bit view so the same key is
// checked on both Windows widths.
constexpr const wchar_t* kDriverKey = L"SYSTEM\\CurrentControlSet\\Services\\Xfilt";
// The driver file in the native system folder; the tests read it with NativeContent and check that
// no copy landed under SysWOW64.
constexpr const wchar_t* kDriverFile = L"C:\\Windows\\System32\\drivers\\Xfilt.sys";
// The companion service program's path: AddServicePayloads scripts its run under this path, and
// the launch checks compare it, quoted, against the command line.
constexpr const wchar_t* kServiceFile = L"C:\\Windows\\System32\\Soundwarden.exe";

// The query's result is discarded. A missing value therefore stays a default-constructed RegValue,
// and the EXPECT that compares it fails, not the read itself.
RegValue Value(StepsRig& rig, const std::wstring& key, const std::wstring& name) {
    RegValue value;
    (void)rig.machine.registry().QueryValue(RegRoot::LocalMachine, key, RegView::Force64, name,
                                            value);
    return value;
}

// Id 102 holds the 32-bit text and id 103 the 64-bit text. If the step picks the wrong id for the
// Windows width, the file content check shows a mismatch.
void AddDriverPayloads(StepsRig& rig) {
    rig.machine.resources().Add(102, L"DRIVER", Packed("driver for 32-bit Windows"));
    rig.machine.resources().Add(103, L"DRIVER", Packed("driver for 64-bit Windows"));
}

// Each Windows width gets a fresh rig. The test checks the three DWORDs, the expanded-string image
// path, that the registry was flushed, the file's content, and progress posts of 10 then 20.
TEST(FilterDriverStep, WritesTheServiceKeyAndTheDriverOfTheSystemsWidth) {
    for (bool os64 : {true, false}) {
        SCOPED_TRACE(os64 ? "64-bit Windows" : "32-bit Windows");
        StepsRig rig(os64);
        AddDriverPayloads(rig);
        // This is the flush count before the step. The later EXPECT_GT only needs the count to
        // have risen, not by any set amount.
        const int flushes = rig.machine.registry().flushCount();
        EXPECT_EQ(rig.steps.Install_FilterDriver(), 0u);
        EXPECT_EQ(Value(rig, kDriverKey, L"ErrorControl"), RegValue::Dword(1));
        EXPECT_EQ(Value(rig, kDriverKey, L"Start"), RegValue::Dword(3));
        EXPECT_EQ(Value(rig, kDriverKey, L"Type"), RegValue::Dword(1));
        // Stored with its terminating null.
        const RegValue image = Value(rig, kDriverKey, L"ImagePath");
        EXPECT_EQ(image.type, platform::regtype::kExpandSz);
        EXPECT_EQ(image.AsString(), L"System32\\DRIVERS\\Xfilt.sys");
        // Each UTF-16 character takes two bytes. "System32\DRIVERS\Xfilt.sys" has 26 characters,
        // plus one for the null, so the data is 2 × 27 = 54 bytes.
        EXPECT_EQ(image.data.size(), 2u * (26 + 1));
        EXPECT_GT(rig.machine.registry().flushCount(), flushes);
        EXPECT_EQ(rig.NativeContent(kDriverFile),
                  Payload(os64 ? "driver for 64-bit Windows" : "driver for 32-bit Windows"));
        // Nothing went to the 32-bit system folder; redirection is on again.
        bool inSysWow64 = true;
        // The existence check runs inside NativeFiles, the same wrapper the tests use to reach
        // native paths, so the SysWOW64 folder is looked at directly.
        rig.NativeFiles([&] {
            // inSysWow64 starts as true, so a lambda that never ran would also fail the
            // EXPECT_FALSE below.
            inSysWow64 = rig.machine.files().Exists(L"C:\\Windows\\SysWOW64\\drivers\\Xfilt.sys");
        });
        EXPECT_FALSE(inSysWow64);
        // The expected value equals os64: redirection reads as on after the step on 64-bit Windows
        // and as off on 32-bit Windows.
        EXPECT_EQ(rig.machine.wow64().RedirectionOn(), os64);
        EXPECT_EQ(rig.host.posted, (std::vector<int>{10, 20}));
        // The step's entry marker must appear in the debug trace.
        EXPECT_NE(rig.DebugText().find(L"==> TMainForm::Install_FilterDriver\n"),
                  std::wstring::npos);
    }
}

// Each failure is set up on its own fresh default rig. The exact code is compared, and the
// progress list shows how far the step got before it stopped.
TEST(FilterDriverStep, FailuresGiveTheirCodesAndRestoreTheRedirection) {
    struct Case {
        const char* what;
        std::uint32_t code;
        std::vector<int> progress;
    };
    // Key creation fails before any progress is posted. A missing payload and an unwritable file
    // both fail after the first post of 10 and never reach 20.
    for (const Case& c : {Case{"key cannot be created", 0x80000101u, {}},
                          Case{"payload missing", 0x80000102u, {10}},
                          Case{"file cannot be written", 0x80000103u, {10}}}) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        // Only the missing-payload case leaves the resources empty.
        if (c.code != 0x80000102u) AddDriverPayloads(rig);
        // With elevation dropped, the simulated registry refuses to create the key, which gives
        // the first code.
        if (c.code == 0x80000101u) rig.machine.registry().SetElevated(false);
        // A folder where the driver file belongs cannot be written as a file.
        if (c.code == 0x80000103u)
            rig.NativeFiles([&] { rig.machine.files().MakeFolders(kDriverFile); });
        EXPECT_EQ(rig.steps.Install_FilterDriver(), c.code);
        EXPECT_EQ(rig.host.posted, c.progress);
        // Redirection must be back on after every failure path, not only after success.
        EXPECT_TRUE(rig.machine.wow64().RedirectionOn());
    }
}

// The test preloads the key with a different Start value and puts a longer, older driver file in
// place. It then installs twice. Start must come back to 3, and the file must hold exactly the
// shorter new payload, with no tail of the old content left behind.
TEST(FilterDriverStep, ASecondInstallationOverwritesTheKeyAndReplacesTheFile) {
    StepsRig rig;
    AddDriverPayloads(rig);
    ASSERT_EQ(rig.machine.registry().CreateKey(RegRoot::LocalMachine, kDriverKey, RegView::Default),
              0u);
    ASSERT_EQ(rig.machine.registry().SetValue(RegRoot::LocalMachine, kDriverKey, RegView::Default,
                                              L"Start", RegValue::Dword(4)),
              0u);
    rig.NativeFiles(
        [&] { rig.machine.files().Put(kDriverFile, Payload("an older driver, longer")); });
    EXPECT_EQ(rig.steps.Install_FilterDriver(), 0u);
    // The second run must also return 0, with its own key and file already present.
    EXPECT_EQ(rig.steps.Install_FilterDriver(), 0u);
    EXPECT_EQ(Value(rig, kDriverKey, L"Start"), RegValue::Dword(3));
    // The default rig is 64-bit, so it gets the 64-bit driver.
    EXPECT_EQ(rig.NativeContent(kDriverFile), Payload("driver for 64-bit Windows"));
}

// The registration run of the service payload: the program registers the service and ends
// after `runMs` on the virtual clock.
void AddServicePayloads(StepsRig& rig, std::uint32_t runMs = 1500) {
    // Ids 105 and 106 hold the 32-bit and 64-bit service payloads, in the same low/high order as
    // the driver ids.
    rig.machine.resources().Add(105, L"Service", Packed("service for 32-bit Windows"));
    rig.machine.resources().Add(106, L"Service", Packed("service for 64-bit Windows"));
    // This scripted program takes the place of the service file's own registration run. When
    // started, it installs the service only if the service is not already there, so an existing
    // entry and its state are kept.
    SimProgram registration;
    registration.runMs = runMs;
    // The lambda captures the rig by reference, so the script must not outlive the rig it was
    // added to.
    registration.onStart = [&rig](const std::wstring&) {
        if (!rig.machine.services().Find(L"Soundwarden")) {
            SimService service;
            // Once started, the newly installed service needs 600 ms on the virtual clock to reach
            // the running state.
            service.startDelayMs = 600;
            rig.machine.services().Install(L"Soundwarden", service);
        }
    };
    // The script is bound to the path, so launching whatever the step writes there runs this
    // registration.
    rig.machine.processes().Script(kServiceFile, registration);
}

// The wizard's USB group, loaded from the shipped configuration and published as the wizard
// does before the install.
void LoadAndPublishShippedGroup(StepsRig& rig) {
    // AUDIO_CONFIG_FILE_HOST names the build's real configuration file on the host. It is read in
    // binary mode so its bytes reach the simulated disk unchanged.
    std::ifstream in(AUDIO_CONFIG_FILE_HOST, std::ios::binary);
    // A fatal assertion in a void helper returns only from the helper, so the calling test carries
    // on without the group.
    ASSERT_TRUE(in.good()) << "the build's AudioConfig.cfg";
    rig.machine.files().Put(L"C:\\Downloads\\Setup\\AudioConfig.cfg",
                            {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    // The group comes from the USB_VID_PID section, and 0 is the expected result of loading it.
    ASSERT_EQ(rig.data.usbGroup.LoadGroup(L"C:\\Downloads\\Setup\\AudioConfig.cfg", L"USB_VID_PID"),
              0);
    (void)rig.data.usbGroup.ExportGroupToRegistry(L"Vyre USB DeviceId Group");
}

// The detach of an old driver and the restart of step 7, on both Windows widths: the device
// loses the driver and is restarted each time. 32-bit Windows lets the installer restart it
// itself; on 64-bit Windows, which refuses that to a 32-bit program, the 64-bit service
// program restarts it, started once per restart and answering for the restarted devices.
TEST(DriverRestart, TheDeviceIsRestartedByTheInstallerOrOn64BitWindowsByThe64BitProgram) {
    for (bool os64 : {true, false}) {
        SCOPED_TRACE(os64 ? "64-bit Windows" : "32-bit Windows");
        StepsRig rig(os64);
        LoadAndPublishShippedGroup(rig);
        // Two bytes are enough to make the service file exist. Its behaviour as the 64-bit program
        // comes from the script added on the next line.
        rig.NativeFiles([&] { rig.machine.files().Put(kServiceFile, {'M', 'Z'}); });
        companions::soundwarden::testing::ScriptProgram64(rig.machine);
        // The node is present and carries one hardware id. The reference below has XX in place of
        // the last two product digits, and the test expects this node to match it and be
        // restarted.
        platform::sim::SimDeviceNode hid{L"USB\\VID_D47A&PID_7A21&MI_03\\1",
                                         platform::devclass::kHidClass,
                                         {L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03"},
                                         {},
                                         true};
        // The lower-filter list starts with the driver plus another filter. After the detach, the
        // whole value is absent, not just the driver's entry.
        hid.lowerFilters = RegValue::MultiString({L"Xfilt", L"ksthunk"});
        const auto device = rig.machine.deviceTree().Add(hid);
        const auto& hidClass = platform::devclass::kHidClass;
        const std::wstring reference = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";

        rig.steps.DetachFilterAndRestart(hidClass, reference, rig.data.usbGroup, L"Xfilt");
        EXPECT_FALSE(rig.machine.deviceTree().Find(device)->lowerFilters.has_value());
        // Restarted records each restart in order, so there is one entry after the detach and a
        // second after RestartMatchingDevices.
        EXPECT_EQ(rig.machine.deviceTree().Restarted(), std::vector<std::uint32_t>{device});
        // A result of 0 means the matching device was restarted.
        EXPECT_EQ(rig.steps.RestartMatchingDevices(hidClass, reference, rig.data.usbGroup), 0);
        EXPECT_EQ(rig.machine.deviceTree().Restarted(),
                  (std::vector<std::uint32_t>{device, device}));

        const auto& launches = rig.machine.processes().launches();
        // Launches happen only on 64-bit Windows, one for each restart: one for the detach plus
        // one for the explicit restart gives 2.
        EXPECT_EQ(launches.size(), os64 ? 2u : 0u);
        for (const auto& launch : launches)
            EXPECT_EQ(launch.commandLine, L"\"C:\\Windows\\System32\\Soundwarden.exe\" /Restart");
        const std::wstring trace = rig.DebugText();
        std::size_t answers = 0;
        // The search restarts one character past each hit, so every logged answer is counted, one
        // for each launch of the program.
        for (std::size_t at = trace.find(L"##### Soundwarden restart answer = 0\n");
             at != std::wstring::npos;
             at = trace.find(L"##### Soundwarden restart answer = 0\n", at + 1))
            ++answers;
        EXPECT_EQ(answers, os64 ? 2u : 0u);
        EXPECT_EQ(rig.machine.wow64().RedirectionOn(), os64) << "redirection restored";
        // No message reached the user, and the next line requires every handle opened by both
        // calls to be closed.
        EXPECT_TRUE(rig.host.shown.empty());
        EXPECT_EQ(rig.machine.OpenHandles(), 0u);
    }
}

// Without the 64-bit program (or when it cannot restart a device) nothing restarts the
// device on 64-bit Windows; the installer goes on as before and the trace says that a reboot
// finishes the job (the finish page offers one).
TEST(DriverRestart, WithoutARestartOn64BitWindowsTheTraceTellsThatARebootFinishesTheJob) {
    // In the false case there is no service file, so there is no program to launch. In the true
    // case the file exists, but the device refuses the change.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "the device refuses" : "no program");
        StepsRig rig(true);
        LoadAndPublishShippedGroup(rig);
        if (installed) rig.NativeFiles([&] { rig.machine.files().Put(kServiceFile, {'M', 'Z'}); });
        companions::soundwarden::testing::ScriptProgram64(rig.machine);
        platform::sim::SimDeviceNode hid{L"USB\\VID_D47A&PID_7A21&MI_03\\1",
                                         platform::devclass::kHidClass,
                                         {L"USB\\VID_D47A&PID_7A21&REV_0100&MI_03"},
                                         {},
                                         true};
        // The device refuses its property change with access denied, so no restart can succeed.
        hid.propertyChangeError = platform::err::kAccessDenied;
        rig.machine.deviceTree().Add(hid);
        // A result of 1 means no matching device was restarted. Even so, nothing is shown to the
        // user and no handle is left open.
        EXPECT_EQ(rig.steps.RestartMatchingDevices(platform::devclass::kHidClass,
                                                   L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03",
                                                   rig.data.usbGroup),
                  1);
        EXPECT_TRUE(rig.machine.deviceTree().Restarted().empty());
        EXPECT_NE(rig.DebugText().find(L"a reboot finishes the job *****"), std::wstring::npos);
        EXPECT_TRUE(rig.host.shown.empty());
        EXPECT_EQ(rig.machine.OpenHandles(), 0u);
    }
}

TEST(ServiceStep, WritesRegistersAndStartsTheService) {
    for (bool os64 : {true, false}) {
        SCOPED_TRACE(os64 ? "64-bit Windows" : "32-bit Windows");
        StepsRig rig(os64);
        AddServicePayloads(rig);
        // The exit message is registered before the step so the test knows the id the step's
        // broadcast must carry. Windows gives the same id each time the same name is registered.
        const std::uint32_t exitMessage =
            rig.machine.system().RegisterMessage(L"WM_Vyre7AxxAPP_EXIT");
        // This is the handle count before the step; the step must return to exactly this count.
        const std::size_t handles = rig.machine.OpenHandles();
        EXPECT_EQ(rig.steps.Install_Service(), 0u);
        EXPECT_EQ(rig.NativeContent(kServiceFile),
                  Payload(os64 ? "service for 64-bit Windows" : "service for 32-bit Windows"));
        // Exactly one launch is expected: the registration run, given /Service.
        ASSERT_EQ(rig.machine.processes().launches().size(), 1u);
        const auto& launch = rig.machine.processes().launches()[0];
        // The path is quoted; handles are inherited; high priority.
        EXPECT_EQ(launch.commandLine, L"\"C:\\Windows\\System32\\Soundwarden.exe\" /Service");
        EXPECT_TRUE(launch.inheritHandles);
        EXPECT_EQ(launch.flags, 0x80u);
        const SimService* service = rig.machine.services().Find(L"Soundwarden");
        ASSERT_NE(service, nullptr);
        // Reaching the running state requires the step to have waited out the 600 ms start delay
        // that AddServicePayloads scripted.
        EXPECT_EQ(service->state, platform::service_state::kRunning);
        ASSERT_FALSE(rig.machine.system().broadcasts().empty());
        // The last broadcast must be the registered exit message, sent with a 100 ms timeout.
        EXPECT_EQ(rig.machine.system().broadcasts().back().message, exitMessage);
        EXPECT_EQ(rig.machine.system().broadcasts().back().timeoutMs, 100u);
        // A successful run posts four progress values.
        EXPECT_EQ(rig.host.posted, (std::vector<int>{30, 40, 50, 60}));
        EXPECT_EQ(rig.machine.OpenHandles(), handles);
        EXPECT_EQ(rig.machine.wow64().RedirectionOn(), os64);
    }
}

// The service already exists and is running, with a 700 ms stop delay, so the registration script
// does not reinstall it. The step's first control must be a stop, starts must show exactly one
// later start, and the file must hold the new 64-bit payload.
TEST(ServiceStep, ARunningServiceIsStoppedBeforeItsFileIsReplaced) {
    StepsRig rig;
    AddServicePayloads(rig);
    SimService running;
    running.state = platform::service_state::kRunning;
    running.stopDelayMs = 700;
    rig.machine.services().Install(L"Soundwarden", running);
    rig.NativeFiles([&] { rig.machine.files().Put(kServiceFile, Payload("old service")); });
    EXPECT_EQ(rig.steps.Install_Service(), 0u);
    const SimService* service = rig.machine.services().Find(L"Soundwarden");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->controls.front(), platform::kServiceControlStop);
    EXPECT_EQ(service->starts, 1u);
    EXPECT_EQ(rig.NativeContent(kServiceFile), Payload("service for 64-bit Windows"));
}

TEST(ServiceStep, FailuresGiveTheirCodesCloseTheHandlesAndRestoreTheRedirection) {
    struct Case {
        const char* what;
        std::uint32_t code;
        std::vector<int> progress;
    };
    // Payload and write failures stop after progress 30. Failures of the registration run stop
    // after 30 and 40.
    for (const Case& c : {Case{"payload missing", 0x80000201u, {30}},
                          Case{"file cannot be written", 0x80000202u, {30}},
                          Case{"registration hangs", 0x80000203u, {30, 40}},
                          Case{"registration cannot start", 0x80000204u, {30, 40}}}) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        if (c.code == 0x80000201u) {
            // Only the 32-bit payload is present, so the default 64-bit rig finds no payload for
            // its width.
            rig.machine.resources().Add(105, L"Service", Packed("32-bit only"));
        } else {
            // In the hanging case the registration never ends; in the other cases it ends after 10
            // ms.
            AddServicePayloads(rig, c.code == 0x80000203u ? SimProgram::kNever : 10);
        }
        if (c.code == 0x80000202u)
            rig.NativeFiles([&] { rig.machine.files().MakeFolders(kServiceFile); });
        // Scripting the same path again with a start error makes the launch itself fail with
        // access denied.
        if (c.code == 0x80000204u) {
            SimProgram refused;
            refused.startError = platform::err::kAccessDenied;
            rig.machine.processes().Script(kServiceFile, refused);
        }
        const std::size_t handles = rig.machine.OpenHandles();
        const std::uint32_t before = rig.machine.system().TickCount();
        EXPECT_EQ(rig.steps.Install_Service(), c.code);
        EXPECT_EQ(rig.host.posted, c.progress);
        EXPECT_TRUE(rig.machine.wow64().RedirectionOn());
        EXPECT_EQ(rig.machine.OpenHandles(), handles);
        if (c.code == 0x80000203u) {
            // The wait lasted its 100 000 ms on the virtual clock; the run is left running.
            EXPECT_EQ(rig.machine.system().TickCount() - before, 100000u);
            // The one process still running is the hung registration, which the step did not end.
            EXPECT_EQ(rig.machine.processes().Running(), 1u);
        }
    }
}

// Each case installs a service in a given state, applies one behaviour change, and calls with code
// 1 or 0, which the case names show as stop and start, or with 128. It then checks the result and
// the virtual time spent waiting.
TEST(ControlServiceByName, ResultsForEveryOutcome) {
    using platform::service_state::kRunning;
    using platform::service_state::kStopped;
    constexpr std::uint32_t kNever = SimService::kNever;
    struct Case {
        const char* what;
        std::uint32_t state;
        std::function<void(SimService&)> behaviour;
        std::uint32_t code;
        int result;
        std::uint32_t waitedMs;
    };
    // Results 3 to 7 mark the failures in this table. The 900 ms against a 700 ms stop delay, and
    // the 9000 ms for a service that never changes, are the waits the helper shows on the virtual
    // clock.
    const std::vector<Case> cases = {
        {"stop a running service", kRunning, [](SimService& s) { s.stopDelayMs = 700; }, 1, 0, 900},
        {"stop a stopped service", kStopped, [](SimService&) {}, 1, 0, 0},
        {"status cannot be queried", kRunning, [](SimService& s) { s.queryFails = true; }, 1, 3, 0},
        {"stop refused", kRunning, [](SimService& s) { s.refusesStop = true; }, 1, 4, 0},
        {"never stops", kRunning, [](SimService& s) { s.stopDelayMs = kNever; }, 1, 5, 9000},
        {"start a stopped service", kStopped, [](SimService& s) { s.startDelayMs = 300; }, 0, 0,
         300},
        {"start a running service", kRunning, [](SimService&) {}, 0, 0, 0},
        {"start refused", kStopped, [](SimService& s) { s.refusesStart = true; }, 0, 6, 0},
        {"never runs", kStopped, [](SimService& s) { s.startDelayMs = kNever; }, 0, 7, 9000},
        {"own control code", kRunning, [](SimService&) {}, 128, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepsRig rig;
        SimService service;
        service.state = c.state;
        c.behaviour(service);
        rig.machine.services().Install(L"Soundwarden", service);
        const std::uint32_t before = rig.machine.system().TickCount();
        EXPECT_EQ(rig.steps.ControlServiceByName(L"Soundwarden", c.code), c.result);
        EXPECT_EQ(rig.machine.system().TickCount() - before, c.waitedMs);
        EXPECT_EQ(rig.machine.OpenHandles(), 0u);
        // Code 128 is passed through unchanged and is the only control the service received.
        if (c.code == 128) {
            EXPECT_EQ(rig.machine.services().Find(L"Soundwarden")->controls,
                      std::vector<std::uint32_t>{128});
        }
    }
}

// For each code, a missing service gives 2 while the manager can be opened. Once elevation is
// dropped, the same call gives 1, and no handle is left open in either case.
TEST(ControlServiceByName, NoManagerGivesOneAndAServiceNotInstalledGivesTwoForEveryCode) {
    for (std::uint32_t code : {0u, 1u, 128u}) {
        StepsRig rig;
        EXPECT_EQ(rig.steps.ControlServiceByName(L"Soundwarden", code), 2) << code;
        rig.machine.services().SetElevated(false);
        EXPECT_EQ(rig.steps.ControlServiceByName(L"Soundwarden", code), 1) << code;
        EXPECT_EQ(rig.machine.OpenHandles(), 0u);
    }
}

}  // namespace
}  // namespace setup::testing
