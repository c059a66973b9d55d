// The uninstaller on the simulated machine, after an installation laid out as the installer
// leaves it (32-bit programs on 64-bit Windows unless a test says otherwise): nothing of it is
// left but the user's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "companions/soundwarden/tests/soundwarden_program.h"
#include "companions/uninstall/uninstall.h"
#include "foundation/system_helpers.h"
#include "foundation/tests/test_machine.h"
#include "foundation/tests/token_helpers.h"
#include "platform/sim/sim_machine.h"
#include "platform/sim/sim_reboot_removal.h"
#include "tests/support/product_data.h"

namespace companions::uninstall {
namespace {

using foundation::testing::Token;
using foundation::testing::Utf16File;
using platform::RegRoot;
using platform::RegValue;
using platform::RegView;
using platform::sim::SimDeviceNode;

// The 32-bit Program Files folder, where a 32-bit program on 64-bit Windows installs. The
// uninstaller lies inside it, so neither the uninstaller nor this folder can go at once; both are
// expected to be left to the next restart.
const std::wstring kInstall = L"C:\\Program Files (x86)\\Vyre 7.1 USB Audio";
const std::wstring kUninstaller = kInstall + L"\\Uninstall.exe";
// Files under this path are put only while WOW64 redirection is switched off, so they land in the
// native folder and not in SysWOW64.
const std::wstring kSystem = L"C:\\Windows\\System32";  // native, redirection off
const std::wstring kSysWow = L"C:\\Windows\\SysWOW64";
const std::wstring kPrograms =
    L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Vyre 7.1 USB Audio";
// kMatching differs from this reference ID only in the last two product-ID characters, and the
// tests expect such a device to match. A device with another vendor ID is expected not to match.
const std::wstring kHidRef = L"USB\\VID_D47A&PID_7AXX&REV_0100&MI_03";
const std::wstring kMatching = L"USB\\VID_D47A&PID_7A1B&REV_0100&MI_03";

// Builds the AudioConfig.cfg text the installer leaves: CRLF lines in the sections the uninstaller
// reads its names from. ShortcutNameTest searches for the AppShortcutName line verbatim, so that
// line must stay exactly as written here.
std::wstring Config() {
    std::wstring text =
        L"[Language]\r\nLanguageFolderName=Language\r\n[Skin]\r\nSkinFolderName=Skin\r\n"
        L"[Install]\r\nInstallIconFileName=AudioPanel.ico\r\nInstallFolderName=Vyre 7.1 USB "
        L"Audio\r\nShortcutFolderName=Vyre 7.1 USB Audio\r\nAppShortcutName=Vyre 7.1 USB "
        L"Audio\r\nAPPFileName=AudioPanel\r\nUserManualShortcutName=Vyre 7.1 USB Audio User "
        L"Manual\r\n[Uninstall]\r\nUninstallAppTitle=Vyre 7.1 USB Audio "
        L"Uninstall\r\nUninstallShortcutName=Uninstall Vyre 7.1 USB Audio\r\n"
        L"UninstallFileName=Uninstall\r\n[USB_VID_PID]\r\n";
    // The USB_VID_PID section's single entry pairs the reference ID with its token after a second
    // '='.
    return text + L"HidFunction=" + kHidRef + L"=" + Token(kHidRef) + L"\r\n";
}

// Records every prompt as "caption: text", so tests can check how many dialogs came and their
// wording. answer is what Confirm returns (true means the user agrees). lastFailed keeps only the
// failed flag of the latest Inform.
class RecordedPrompts final : public Prompts {
  public:
    bool Confirm(const std::wstring& text, const std::wstring& caption) override {
        confirmations.push_back(caption + L": " + text);
        return answer;
    }
    void Inform(const std::wstring& text, const std::wstring& caption, bool failed) override {
        messages.push_back(caption + L": " + text);
        lastFailed = failed;
    }
    bool answer = true;
    bool lastFailed = false;
    std::vector<std::wstring> confirmations, messages;
};

class UninstallTest : public ::testing::Test {
  protected:
    // Takes the machine configuration so that UninstallOn32BitWindowsTest can build a machine
    // without 64-bit Windows.
    explicit UninstallTest(platform::sim::SimMachineConfig config = {}) : machine_(config) {}

    void SetUp() override {
        // Makes the running module the installed uninstaller, started with /S, so RunUninstaller
        // finds AudioConfig.cfg beside it and shows no dialog. Tests that check prompts set an
        // empty command line again.
        machine_.environment().SetProgram(kUninstaller, L"/S");
        // Keys every Windows has, before any installation.
        for (const wchar_t* key : {L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                                   L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
                                   L"SYSTEM\\CurrentControlSet\\Services"})
            ASSERT_EQ(machine_.registry().CreateKey(RegRoot::LocalMachine, key, RegView::Default),
                      0u);
        // The baselines are taken before Install and PutUserData, so they hold only what a clean
        // machine has: the keys above plus the machine's own files.
        files_ = Snapshot();
        keys_ = Registry();
        Install();
        PutUserData();
    }

    // What the installer's steps leave: files, keys, values, the service, the filters.
    void Install() {
        // File contents are arbitrary bytes except AudioConfig.cfg, whose text the uninstaller
        // parses.
        auto& files = machine_.files();
        for (const wchar_t* name :
             {L"AudioPanel.exe", L"Uninstall.exe", L"AudioPanel.ico", L"bee.wav"})
            files.Put(kInstall + L"\\" + std::wstring(name), {1, 2, 3});
        files.Put(kInstall + L"\\AudioConfig.cfg", Utf16File(Config()));
        files.Put(kInstall + L"\\Skin\\Midnight\\SkinSetting.ini", {1});
        files.Put(kInstall + L"\\Skin\\Midnight\\Background.png", {1});
        // A read-only file inside the skin tree, so the tree removal has to get past the attribute
        // for the silent test's snapshot to match.
        ASSERT_EQ(files.SetAttributes(kInstall + L"\\Skin\\Midnight\\Background.png",
                                      platform::attr::kReadOnly),
                  0u);
        files.Put(kInstall + L"\\Language\\English\\Language.ini", {1});
        files.Put(kInstall + L"\\Manual\\English\\Manual.pdf", {1});
        // The update package lies in SysWOW64, which is where a 32-bit process's System32 leads
        // under redirection; the uninstaller deletes it through that redirected path.
        files.Put(kSysWow + L"\\Windows6.1-KB3033929-x64.msu", {1});
        for (const wchar_t* link : {L"Vyre 7.1 USB Audio", L"Uninstall Vyre 7.1 USB Audio",
                                    L"Vyre 7.1 USB Audio User Manual"})
            files.Put(kPrograms + L"\\" + std::wstring(link) + L".lnk", {1});
        // Redirection is switched off only for the two native files and back on at once, so later
        // puts and the uninstaller start as a 32-bit process sees the file system.
        machine_.wow64().SetRedirection(false);
        files.Put(kSystem + L"\\Soundwarden.exe", {1});
        files.Put(kSystem + L"\\drivers\\Xfilt.sys", {1});
        machine_.wow64().SetRedirection(true);

        auto& registry = machine_.registry();
        // An ASSERT inside this lambda returns only from the lambda: the test is marked failed,
        // but Install goes on.
        auto set = [&](const std::wstring& key, const std::wstring& name, const RegValue& value) {
            ASSERT_EQ(registry.CreateKey(RegRoot::LocalMachine, key, RegView::Default), 0u);
            ASSERT_EQ(registry.SetValue(RegRoot::LocalMachine, key, RegView::Default, name, value),
                      0u);
        };
        // The driver's service key with an Enum subkey, so its removal must delete a whole tree
        // for Registry() to equal the baseline.
        const std::wstring driverKey = L"SYSTEM\\CurrentControlSet\\Services\\Xfilt";
        set(driverKey, L"Start", RegValue::Dword(3));
        set(driverKey, L"ImagePath", RegValue::String(L"System32\\DRIVERS\\Xfilt.sys", 2));
        set(driverKey + L"\\Enum", L"Count", RegValue::Dword(1));
        set(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", L"AudioPanel",
            RegValue::String(L"\"" + kInstall + L"\\AudioPanel.exe\" -start"));
        set(L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vyre7AxxAudioExt",
            L"UninstallString", RegValue::String(kUninstaller));
        set(L"SOFTWARE\\Vyre USB DeviceId Group", L"1",
            RegValue::String(kHidRef + L"," + Token(kHidRef)));
        set(L"SOFTWARE\\Vyre HID DeviceId Group", L"1", RegValue::String(L"HID,token"));

        // A running service, so the uninstaller has to stop it before deleting it. The silent test
        // checks that the service had stopped by the time the restart program started.
        platform::sim::SimService service;
        service.state = platform::service_state::kRunning;
        machine_.services().Install(L"Soundwarden", service);

        // Three devices: a present matching one with Xfilt plus a second filter, an absent
        // matching one with Xfilt only, and a present one with another vendor ID that must keep
        // Xfilt.
        plugged_ = Device(kMatching, {L"Xfilt", L"ksthunk"}, true);
        unplugged_ = Device(kMatching, {L"Xfilt"}, false);
        refused_ = Device(L"USB\\VID_1234&PID_7A1B&REV_0100&MI_03", {L"Xfilt"}, true);
    }
    // Each node gets a unique instance path from count_, the HID class, a single hardware ID and
    // the present flag. Its lower filters are a multi-string, and the returned handle is what
    // FiltersOf and Restarted() use.
    std::uint32_t Device(const std::wstring& id, std::vector<std::wstring> filters, bool present) {
        SimDeviceNode node{L"USB\\N\\" + std::to_wstring(count_++),
                           platform::devclass::kHidClass,
                           {id},
                           {},
                           present};
        node.lowerFilters = RegValue::MultiString(filters);
        return machine_.deviceTree().Add(std::move(node));
    }
    // The user's own data: the per-user folder and a profile saved elsewhere.
    void PutUserData() {
        // The simulated environment must define APPDATA; the per-user folder below it is where the
        // uninstaller reports that data is kept.
        auto appData = machine_.environment().GetVariable(L"APPDATA");
        ASSERT_TRUE(appData.has_value());
        userFolder_ = *appData + L"\\Vyre 7.1 USB Audio";
        machine_.files().Put(userFolder_ + L"\\AudioConfig.cfg", {1});
        machine_.files().Put(userFolder_ + L"\\DefaultProfile.ini", {1});
        // A profile outside the per-user folder, which must survive as well.
        machine_.files().Put(L"C:\\Users\\Me\\Documents\\Party.ini", {1});
    }

    // Every file (host paths below the machine's root) and every registry key and value.
    std::set<std::wstring> Snapshot() {
        // Only regular files are collected, so a folder left empty does not show here. For the
        // install folder, the reboot_ list covers that.
        std::set<std::wstring> found;
        for (auto& entry : std::filesystem::recursive_directory_iterator(machine_.root()))
            if (entry.is_regular_file())
                found.insert(entry.path().lexically_relative(machine_.root()).wstring());
        return found;
    }
    std::set<std::wstring> Registry() {
        std::set<std::wstring> found;
        // Both registry views are walked, so a key left in either the 32-bit or the 64-bit view
        // breaks the comparison with keys_.
        for (RegView view : {RegView::Force32, RegView::Force64})
            for (const wchar_t* top : {L"SOFTWARE", L"SYSTEM"})
                Walk(view, top, found);
        return found;
    }
    void Walk(RegView view, const std::wstring& key, std::set<std::wstring>& found) {
        auto& registry = machine_.registry();
        std::vector<std::wstring> names;
        // A key whose values cannot be enumerated (one that is absent, for instance) is left out,
        // and so is everything below it.
        if (registry.EnumValueNames(RegRoot::LocalMachine, key, view, names) != 0u) return;
        // Entries are key paths and "key : value-name" strings, so a leftover value shows even
        // when its key was expected to exist.
        found.insert(key);
        for (const auto& name : names)
            found.insert(key + L" : " + name);
        std::vector<std::wstring> subkeys;
        (void)registry.EnumSubkeys(RegRoot::LocalMachine, key, view, subkeys);
        for (const auto& subkey : subkeys)
            Walk(view, key + L"\\" + subkey, found);
    }
    std::optional<RegValue> FiltersOf(std::uint32_t devInst) {
        // Dereferences without a check, so devInst must be one of the handles Device returned. The
        // result is empty when the device has no LowerFilters value.
        return machine_.deviceTree().Find(devInst)->lowerFilters;
    }
    std::wstring Host(const std::wstring& path) {
        // Converts a machine path to the host-relative form that Snapshot collects, so expected
        // sets can be built from machine paths.
        return machine_.files().HostPath(path)->lexically_relative(machine_.root()).wstring();
    }

    // Calls RunUninstaller with the command line set by SetProgram; the prompts go to prompts_.
    int Run() { return RunUninstaller(api_, reboot_, machine_.processes(), prompts_); }

    // machine_ is declared before api_, and api_'s initializer reads it, so this order of members
    // must stay.
    platform::sim::SimMachine machine_;
    platform::Platform api_ = machine_.platform();
    // Records the paths scheduled for deletion at the next restart, in the order they were
    // scheduled.
    platform::sim::SimRebootRemoval reboot_;
    RecordedPrompts prompts_;
    std::set<std::wstring> files_, keys_;
    std::wstring userFolder_;
    // Device handles of the three devices, assigned in Install.
    std::uint32_t plugged_ = 0, unplugged_ = 0, refused_ = 0;
    int count_ = 0;
};

TEST_F(UninstallTest, ASilentUninstallLeavesNothingButTheUsersData) {
    // Windows refuses the 32-bit uninstaller the device restart: the 64-bit service program
    // does it, while its file is still there and the service no longer runs (running, it would
    // put Xfilt back on the restarted device).
    std::vector<bool> serviceRunningAtStart;
    // The callback runs when the 64-bit service program starts. It records whether the Soundwarden
    // service still existed and was not stopped at that moment.
    companions::soundwarden::testing::ScriptProgram64(machine_, [&](const std::wstring&) {
        const auto* service = machine_.services().Find(L"Soundwarden");
        serviceRunningAtStart.push_back(service != nullptr &&
                                        service->state != platform::service_state::kStopped);
    });
    EXPECT_EQ(Run(), exit_code::kDone);
    EXPECT_TRUE(prompts_.confirmations.empty());
    EXPECT_TRUE(prompts_.messages.empty());

    // Expected files: the clean machine plus the user's three files, plus the uninstaller itself,
    // which is still in use and left to the restart.
    std::set<std::wstring> expected = files_;
    for (const std::wstring& kept :
         {userFolder_ + L"\\AudioConfig.cfg", userFolder_ + L"\\DefaultProfile.ini",
          std::wstring(L"C:\\Users\\Me\\Documents\\Party.ini"), kUninstaller})
        expected.insert(Host(kept));
    EXPECT_EQ(Snapshot(), expected) << "the running uninstaller goes at the next restart";
    // The uninstaller comes before its folder, as RemoveSelf schedules them. The folder is still
    // listed because the uninstaller is still inside it.
    EXPECT_EQ(reboot_.pending(), (std::vector<std::wstring>{kUninstaller, kInstall}));
    // The registry must match the clean machine exactly: every installed key and value is gone,
    // and the keys every Windows has remain.
    EXPECT_EQ(Registry(), keys_);
    EXPECT_EQ(machine_.services().Find(L"Soundwarden"), nullptr);

    // Xfilt off every matching device, other drivers kept; only the plugged one restarted.
    EXPECT_EQ(FiltersOf(plugged_), RegValue::MultiString({L"ksthunk"}));
    EXPECT_FALSE(FiltersOf(unplugged_).has_value());
    EXPECT_EQ(FiltersOf(refused_), RegValue::MultiString({L"Xfilt"}));
    EXPECT_EQ(machine_.deviceTree().Restarted(), std::vector<std::uint32_t>{plugged_});
    ASSERT_EQ(machine_.processes().launches().size(), 1u);
    // Exactly one launch: the native service program with /Restart, started by the 32-bit
    // uninstaller because Windows refuses it the restart itself.
    EXPECT_EQ(machine_.processes().launches()[0].commandLine,
              L"\"C:\\Windows\\system32\\Soundwarden.exe\" /Restart");
    // A single launch, at a moment when the service was already stopped or gone.
    EXPECT_EQ(serviceRunningAtStart, std::vector<bool>{false});
    EXPECT_NE(machine_.system().DebugText().find(L"##### Soundwarden restart answer = 0\n"),
              std::wstring::npos);
}

// When the device cannot be restarted (here it refuses), the driver is still taken off it and
// the uninstall counts as done; the user learns that a restart of Windows finishes it.
TEST_F(UninstallTest, WithoutADeviceRestartTheUserIsToldThatARebootFinishesTheJob) {
    // An empty command line makes the run interactive, so the final message is recorded.
    machine_.environment().SetProgram(kUninstaller, L"");
    companions::soundwarden::testing::ScriptProgram64(machine_);
    // The plugged device refuses the property change, so no device gets restarted either by the
    // uninstaller or through the service program.
    machine_.deviceTree().Find(plugged_)->propertyChangeError = platform::err::kAccessDenied;
    EXPECT_EQ(Run(), exit_code::kDone);
    EXPECT_TRUE(machine_.deviceTree().Restarted().empty());
    EXPECT_EQ(FiltersOf(plugged_), RegValue::MultiString({L"ksthunk"}));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    // A pending restart is not counted as a failure: the final message carries the failed flag
    // only when a step failed.
    EXPECT_FALSE(prompts_.lastFailed);
    EXPECT_NE(prompts_.messages[0].find(L"Restart Windows to finish"), std::wstring::npos);
}

class UninstallOn32BitWindowsTest : public UninstallTest {
  protected:
    // Neither 64-bit Windows nor a WOW64 process, so DetachDriver restarts the device itself and
    // hands nothing over.
    UninstallOn32BitWindowsTest() : UninstallTest({.os64 = false, .process32 = true}) {}
};

// On 32-bit Windows the uninstaller restarts the device itself; no other program is started.
TEST_F(UninstallOn32BitWindowsTest, TheUninstallerRestartsTheDeviceItself) {
    machine_.environment().SetProgram(kUninstaller, L"");
    EXPECT_EQ(Run(), exit_code::kDone);
    EXPECT_EQ(FiltersOf(plugged_), RegValue::MultiString({L"ksthunk"}));
    EXPECT_FALSE(FiltersOf(unplugged_).has_value());
    EXPECT_EQ(machine_.deviceTree().Restarted(), std::vector<std::uint32_t>{plugged_});
    // No launches: the service program is never started on 32-bit Windows.
    EXPECT_TRUE(machine_.processes().launches().empty());
    ASSERT_EQ(prompts_.messages.size(), 1u);
    // The device was restarted, so the final message has no restart hint.
    EXPECT_EQ(prompts_.messages[0].find(L"Restart Windows to finish"), std::wstring::npos);
}

// A running control panel ends on the exit message, but may take its time: its files are
// removed once it has ended (its single-instance mutex gone), within a bound.
struct PanelEnd {
    // The test name's suffix, used by the instantiation's name generator.
    const char* name;
    std::optional<std::uint32_t> endsAfterMs;  // after the exit message; none: never
    // True when the panel's program is deleted at once; false when it is scheduled for the next
    // restart and still exists.
    bool removedAtOnce;
};

class PanelEndTest : public UninstallTest, public ::testing::WithParamInterface<PanelEnd> {};

TEST_P(PanelEndTest, TheRunningPanelIsAwaitedBeforeItsFilesAreRemoved) {
    const PanelEnd& c = GetParam();
    const std::wstring panel = kInstall + L"\\AudioPanel.exe";
    auto& system = machine_.system();
    // Held under APPFileName's name while the panel is meant to be running; releasing it is what
    // lets the uninstaller see that the panel has ended.
    auto mutex = system.CreateNamedMutex(L"AudioPanel");
    // While it is in use, the panel's program cannot be deleted at once and falls to the reboot
    // list.
    machine_.files().SetInUse(panel, true);
    const std::uint32_t exitMessage = system.RegisterMessage(L"WM_Vyre7AxxAPP_EXIT");
    int asked = 0;
    // asked counts only exit broadcasts, because the increment is evaluated only after the message
    // matches. Only the first one schedules the panel's end, and a case without endsAfterMs never
    // ends it.
    system.OnBroadcast([&](const platform::sim::SimBroadcast& b) {
        if (b.message != exitMessage || asked++ > 0 || !c.endsAfterMs) return;
        // The end is scheduled in the machine's time, endsAfterMs after the broadcast. It releases
        // the mutex and the file; the captures by reference stay valid because Run returns before
        // this body ends.
        system.After(*c.endsAfterMs, [&] {
            mutex.reset();
            machine_.files().SetInUse(panel, false);
        });
    });
    machine_.environment().SetProgram(kUninstaller, L"");
    companions::soundwarden::testing::ScriptProgram64(machine_);
    (void)Run();
    // The exit message is broadcast exactly once, whatever the panel does.
    EXPECT_EQ(asked, 1);
    const auto& pending = reboot_.pending();
    // The panel's program is in the reboot list exactly when it was not removed at once.
    EXPECT_EQ(std::find(pending.begin(), pending.end(), panel) == pending.end(), c.removedAtOnce);
    EXPECT_EQ(api_.files.Exists(panel), !c.removedAtOnce);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    // The "did not end" remark appears only for a panel that was still running.
    EXPECT_EQ(prompts_.messages[0].find(L"did not end") != std::wstring::npos, !c.removedAtOnce)
        << prompts_.messages[0];
}

// A panel that ends after 9 s is still awaited, so the uninstaller's bound lies above that; a
// panel that never ends leaves its program to the restart.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelEndTest,
    ::testing::Values(PanelEnd{"AtOnce", 0, true}, PanelEnd{"After3s", 3000, true},
                      PanelEnd{"After9s", 9000, true}, PanelEnd{"Never", std::nullopt, false}),
    [](const ::testing::TestParamInfo<PanelEnd>& info) { return std::string(info.param.name); });

TEST_F(UninstallTest, TheUserConfirmsAndLearnsWhereTheirDataStays) {
    machine_.environment().SetProgram(kUninstaller, L"");
    EXPECT_EQ(Run(), exit_code::kDone);
    ASSERT_EQ(prompts_.confirmations.size(), 1u);
    // The caption is the UninstallAppTitle from Config(), and the confirmation text follows it.
    EXPECT_EQ(prompts_.confirmations[0].rfind(L"Vyre 7.1 USB Audio Uninstall: ", 0), 0u);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_FALSE(prompts_.lastFailed);
    // The final message names the per-user folder with its trailing backslash.
    EXPECT_NE(prompts_.messages[0].find(L"kept in " + userFolder_ + L"\\"), std::wstring::npos);
}

// The language the user chose for the control panel (the per-user copy of the configuration
// names it) is the uninstaller's: the shipped Language.ini's texts, English where a key or the
// language is missing or its name leads out of the language folder.
struct SpokenLanguage {
    // The test name's suffix.
    const char* name;
    const wchar_t* chosen;  // DefaultLanguage in the per-user AudioConfig.cfg
    // The expected confirmation text, which follows the caption.
    const wchar_t* confirmation;
    // The text the final message must start with, after the caption.
    const wchar_t* done;
    // The phrase that must stand, followed by a space, right before the user folder.
    const wchar_t* kept;
};

class LanguageTest : public UninstallTest, public ::testing::WithParamInterface<SpokenLanguage> {};

TEST_P(LanguageTest, TheConfirmationAndTheFinalMessageAreInTheChosenLanguage) {
    const SpokenLanguage& c = GetParam();
    // The shipped Language.ini of each of three languages is copied from the product's staging
    // folder. This overwrites the placeholder English file put during SetUp.
    for (const wchar_t* language : {L"English", L"German", L"SimplifiedChinese"}) {
        const std::wstring file = std::wstring(L"Language\\") + language + L"\\Language.ini";
        machine_.files().Put(
            kInstall + L"\\" + file,
            testsupport::ReadHostFile(testsupport::ProductStageDir() /
                                      (std::wstring(L"Language/") + language + L"/Language.ini")));
    }
    // The per-user configuration now holds only the chosen language; the uninstaller must read it
    // before removing anything.
    machine_.files().Put(
        userFolder_ + L"\\AudioConfig.cfg",
        Utf16File(L"[Language]\r\nDefaultLanguage=" + std::wstring(c.chosen) + L"\r\n"));
    machine_.environment().SetProgram(kUninstaller, L"");
    companions::soundwarden::testing::ScriptProgram64(machine_);
    EXPECT_EQ(Run(), exit_code::kDone);
    ASSERT_EQ(prompts_.confirmations.size(), 1u);
    EXPECT_EQ(prompts_.confirmations[0],
              L"Vyre 7.1 USB Audio Uninstall: " + std::wstring(c.confirmation));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    const std::wstring& message = prompts_.messages[0];
    EXPECT_EQ(message.rfind(L"Vyre 7.1 USB Audio Uninstall: " + std::wstring(c.done), 0), 0u)
        << message;
    EXPECT_NE(message.find(std::wstring(c.kept) + L" " + userFolder_ + L"\\"), std::wstring::npos)
        << message;
}

// "Missing" names a language with no folder, and "OutOfItsFolder" climbs out of the language
// folder and back into German. Both must fall back to English texts.
INSTANTIATE_TEST_SUITE_P(
    Chosen, LanguageTest,
    ::testing::Values(
        SpokenLanguage{"German", L"German",
                       L"Vyre 7.1 USB Audio mit allen Komponenten von diesem Computer "
                       L"entfernen?\n\nIhre Klangprofile und Einstellungen bleiben erhalten.",
                       L"Vyre 7.1 USB Audio wurde von diesem Computer entfernt.",
                       L"Ihre Klangprofile und Einstellungen bleiben erhalten in"},
        SpokenLanguage{"SimplifiedChinese", L"SimplifiedChinese",
                       L"要从此计算机删除 Vyre 7.1 USB Audio 及其所有组件吗？\n\n"
                       L"您的声音配置文件和设置将会保留。",
                       L"Vyre 7.1 USB Audio 已从此计算机删除。", L"您的声音配置文件和设置保留在"},
        SpokenLanguage{"English", L"English",
                       L"Remove Vyre 7.1 USB Audio and all of its components from this "
                       L"computer?\n\nYour sound profiles and settings are kept.",
                       L"Vyre 7.1 USB Audio has been removed from this computer.",
                       L"Your sound profiles and settings are kept in"},
        SpokenLanguage{"Missing", L"Klingon",
                       L"Remove Vyre 7.1 USB Audio and all of its components from this "
                       L"computer?\n\nYour sound profiles and settings are kept.",
                       L"Vyre 7.1 USB Audio has been removed from this computer.",
                       L"Your sound profiles and settings are kept in"},
        SpokenLanguage{"OutOfItsFolder", L"..\\Language\\German",
                       L"Remove Vyre 7.1 USB Audio and all of its components from this "
                       L"computer?\n\nYour sound profiles and settings are kept.",
                       L"Vyre 7.1 USB Audio has been removed from this computer.",
                       L"Your sound profiles and settings are kept in"}),
    [](const ::testing::TestParamInfo<SpokenLanguage>& info) {
        return std::string(info.param.name);
    });

TEST_F(UninstallTest, NoRemovesNothing) {
    machine_.environment().SetProgram(kUninstaller, L"");
    // The user declines, so the run must end before any step.
    prompts_.answer = false;
    const auto before = Snapshot();
    EXPECT_EQ(Run(), exit_code::kCancelled);
    // No file changed, the service is still installed and no final message was shown.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(machine_.services().Find(L"Soundwarden"), nullptr);
    EXPECT_TRUE(prompts_.messages.empty());
}

TEST_F(UninstallTest, AFailingStepIsReportedAndTheOthersStillRun) {
    machine_.environment().SetProgram(kUninstaller, L"");
    // The service refuses to stop, so RemoveService records a failure while the later steps still
    // run.
    machine_.services().Find(L"Soundwarden")->refusesStop = true;
    EXPECT_EQ(Run(), exit_code::kSomeStepsFailed);
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_TRUE(prompts_.lastFailed);
    EXPECT_NE(prompts_.messages[0].find(L"- The service Soundwarden did not stop"),
              std::wstring::npos);
    // Despite the failed step, the program files are deleted, the driver is taken off the device
    // and the registry is back to the clean machine.
    EXPECT_FALSE(api_.files.Exists(kInstall + L"\\AudioPanel.exe"));
    EXPECT_EQ(FiltersOf(plugged_), RegValue::MultiString({L"ksthunk"}));
    EXPECT_EQ(Registry(), keys_);
}

TEST_F(UninstallTest, WithoutItsConfigurationNothingIsDeleted) {
    // Without the configuration beside the uninstaller, it has none of the installation's names.
    ASSERT_EQ(api_.files.Delete(kInstall + L"\\AudioConfig.cfg"), 0u);
    const auto before = Snapshot();
    const auto keys = Registry();
    // The run stops before any step: no file or key changes and nothing is scheduled. SetUp's /S
    // keeps the run silent, so no prompt is recorded either.
    EXPECT_EQ(Run(), exit_code::kNoConfiguration);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Registry(), keys);
    EXPECT_TRUE(reboot_.pending().empty());
}

// A shortcut name from the configuration that leaves the Start-menu folder, and the file it
// would reach there.
struct LeavingName {
    // The AppShortcutName value to test.
    const wchar_t* name;
    // The machine path that name would reach as a .lnk below the shortcut folder.
    const wchar_t* reached;
};

class ShortcutNameTest : public UninstallTest, public ::testing::WithParamInterface<LeavingName> {};

// The file reached stays, the uninstaller says why, and its own shortcuts and folder still go.
TEST_P(ShortcutNameTest, DeletesNothingOutsideItsFolder) {
    const LeavingName& c = GetParam();
    std::wstring config = Config();
    const std::wstring shipped = L"AppShortcutName=Vyre 7.1 USB Audio\r\n";
    // If Config() no longer holds the shipped line verbatim, find returns npos and replace throws
    // std::out_of_range.
    config.replace(config.find(shipped), shipped.size(),
                   L"AppShortcutName=" + std::wstring(c.name) + L"\r\n");
    machine_.files().Put(kInstall + L"\\AudioConfig.cfg", Utf16File(config));
    // The reached file exists, so the test can check that it is left alone.
    machine_.files().Put(c.reached, {1});
    machine_.environment().SetProgram(kUninstaller, L"");
    // A rejected name counts as a failed step.
    EXPECT_EQ(RunUninstaller(api_, reboot_, machine_.processes(), prompts_),
              exit_code::kSomeStepsFailed);
    EXPECT_TRUE(api_.files.Exists(c.reached));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_NE(prompts_.messages[0].find(L"- The shortcut name \"" + std::wstring(c.name) +
                                        L"\" is no plain file name: nothing deleted"),
              std::wstring::npos);
    // The other shortcuts from the configuration are still deleted.
    EXPECT_FALSE(api_.files.Exists(kPrograms + L"\\Uninstall Vyre 7.1 USB Audio.lnk"));
}

// Two names climb out of the Start-menu folder, and one stays inside it but names a subfolder. All
// three are rejected because none is a plain file name.
INSTANTIATE_TEST_SUITE_P(
    Names, ShortcutNameTest,
    ::testing::Values(LeavingName{L"..\\..\\Other",
                                  L"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Other.lnk"},
                      LeavingName{L"..\\..\\..\\..\\..\\..\\Other", L"C:\\Other.lnk"},
                      LeavingName{L"Sub\\Other",
                                  L"C:\\ProgramData\\Microsoft\\Windows\\Start "
                                  L"Menu\\Programs\\Vyre 7.1 USB Audio\\Sub\\Other.lnk"}));

// The shortcut folder goes only when nothing but the uninstaller's shortcuts was in it.
TEST_F(UninstallTest, AShortcutFolderHoldingOtherFilesStays) {
    // A file that is not a shortcut of the uninstaller, so the shortcut folder cannot be removed.
    machine_.files().Put(kPrograms + L"\\Readme.txt", {1});
    machine_.environment().SetProgram(kUninstaller, L"");
    EXPECT_EQ(RunUninstaller(api_, reboot_, machine_.processes(), prompts_),
              exit_code::kSomeStepsFailed);
    EXPECT_TRUE(api_.files.Exists(kPrograms + L"\\Readme.txt"));
    // The uninstaller's own shortcuts still go; the non-empty folder counts as a failed step.
    EXPECT_FALSE(api_.files.Exists(kPrograms + L"\\Vyre 7.1 USB Audio.lnk"));
    ASSERT_EQ(prompts_.messages.size(), 1u);
    EXPECT_NE(prompts_.messages[0].find(L"The shortcut folder is not empty"), std::wstring::npos);
}

}  // namespace
}  // namespace companions::uninstall
