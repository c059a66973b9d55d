// The reports the chip receives while the main window closes, byte for byte, with the device
// active, without the driver since the start (the interface held) and without the driver
// since a later arrival (the interface not held).
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "panel/frame/main_form.h"
#include "panel/frame/program.h"
#include "panel/frame/tests/installed.h"
#include "panel/shell/about_form.h"
#include "ui/headless/headless_backend.h"

namespace panel::frame {
namespace {

using namespace testing;
using Lines = std::vector<std::string>;

constexpr std::size_t kReportLength = 65;  // the virtual chip's, report ID included

std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    char part[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(part, sizeof part, " %02X", static_cast<unsigned>(bytes[i]));
        text += part;
    }
    return text;
}

// A report as a line: the protocol's bytes (five of an output report, four of an answer);
// any other byte that is not zero, and a length other than the device's, are spelled out.
std::string Line(const platform::sim::HidTransaction& t) {
    const bool out = t.kind == platform::sim::HidTransaction::Kind::Output;
    std::string line = out ? "out" : "in";
    if (!t.ok) return line + " FAIL";
    const std::size_t head = std::min<std::size_t>(out ? 5 : 4, t.bytes.size());
    line += Hex(t.bytes.data(), head);
    for (std::size_t i = head; i < t.bytes.size(); ++i)
        if (t.bytes[i] != 0) return line + " | all:" + Hex(t.bytes.data(), t.bytes.size());
    if (t.bytes.size() != kReportLength) line += " | length " + std::to_string(t.bytes.size());
    return line;
}

std::string Out(std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    const std::uint8_t bytes[] = {0x00, 0x60, b2, b3, b4};
    return "out" + Hex(bytes, 5);
}
std::string SetAddress(std::uint16_t address) {
    return Out(static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(address >> 8),
               0x10);
}

// The register primitives as they appear on the wire.
Lines Read(std::uint16_t address, std::uint8_t value) {
    const std::uint8_t answer[] = {0x00, 0x00, value, 0x00};
    return {SetAddress(address), "in" + Hex(answer, 4)};
}
Lines Write(std::uint16_t address, std::uint8_t value) {
    return {SetAddress(address), Out(value, 0x01, 0x20)};
}
Lines Commit() {
    return {"out 00 00 00 00 00"};
}
Lines Seq(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A flat EQ record (every band 1024) with the default flags and bypass on: 0x129 = 0xE4.
Lines FlatEqRecord() {
    Lines all;
    for (std::uint16_t k = 0; k < 4; ++k)
        all = Seq({all, Write(0x120 + 2 * k, 0x00), Write(0x121 + 2 * k, 0x04)});
    return Seq({all, Write(0x128, 0x00), Write(0x129, 0xE4)});
}
// A flag bit of 0x129 written again as it is (bypass on, 3D off), then the commit.
Lines SameEqFlags() {
    return Seq({Read(0x129, 0xE4), Write(0x129, 0xE4), Commit()});
}

// Active: every step reaches the registers. The registers start at 0x100 = 0x07 and
// 0x18A = 0x47; the default profile's S1 line is flat with the EQ off.
Lines ActiveShutdown() {
    Lines bands;
    for (std::uint16_t k = 0; k < 4; ++k)  // each band after its own EQ-bypass write
        bands = Seq({bands, SameEqFlags(), Write(0x120 + 2 * k, 0x00), Write(0x121 + 2 * k, 0x04),
                     Commit()});
    bands = Seq({bands, SameEqFlags(), Write(0x128, 0x00), Read(0x129, 0xE4), Write(0x129, 0xE4),
                 Commit()});
    // EQ reset from the default profile: DSP off, 3D path off (bit 2 kept), the S1 line
    // selected as target and as shown preset, DSP off again
    return Seq({Read(0x100, 0x07), Write(0x100, 0x03), Commit(),  //
                Read(0x18A, 0x47), Write(0x18A, 0x04), Commit(),  //
                FlatEqRecord(), Commit(), SameEqFlags(),          //
                FlatEqRecord(), Commit(), SameEqFlags(),          //
                Read(0x100, 0x03), Write(0x100, 0x03), Commit(),  //
                // ... every band applied again, the whole record, the 3D-enable write
                bands, FlatEqRecord(), Commit(), SameEqFlags(),
                // EQ bypass; DSP off
                SameEqFlags(), Read(0x100, 0x03), Write(0x100, 0x03), Commit(),
                // 3D reset: the whole 3D record (FBM on, coefficients 10/3)
                Read(0x18A, 0x04), Write(0x18A, 0x05), Write(0x18B, 0xA3), Write(0x18C, 0xA3),
                Commit(),
                // FBM on; 3D enable off; 3D path off
                Read(0x18A, 0x05), Write(0x18A, 0x05), Commit(),  //
                SameEqFlags(),                                    //
                Read(0x18A, 0x05), Write(0x18A, 0x04), Commit(),  //
                // the fresh handle: DSP control cleared, committed after the driver's requests
                Write(0x100, 0x00), Commit()});
}

// No driver, the interface held since the start: without synchronisation no EQ or 3D value
// is written; the DSP and 3D-path disables still run (the device is held), the direct EQ-bypass
// and 3D-enable writes commit only, and the FBM write is not gated.
Lines NoDriverHeldShutdown() {
    // EQ reset: DSP off, 3D path off, the S1 line's two preset writes (commits only), DSP
    return Seq({Read(0x100, 0x07), Write(0x100, 0x03), Commit(),  //
                Read(0x18A, 0x47), Write(0x18A, 0x04), Commit(),  //
                Commit(), Commit(),                               //
                Read(0x100, 0x03), Write(0x100, 0x03), Commit(),  //
                // EQ bypass; DSP off
                Commit(), Read(0x100, 0x03), Write(0x100, 0x03), Commit(),
                // FBM on; 3D enable off; 3D path off
                Read(0x18A, 0x04), Write(0x18A, 0x05), Commit(),  //
                Commit(),                                         //
                Read(0x18A, 0x05), Write(0x18A, 0x04), Commit(),  //
                Write(0x100, 0x00), Commit()});
}

// No driver, the interface not held (the arrival closed it): the disables commit only too.
Lines NoDriverNotHeldShutdown() {
    return Seq({Commit(), Commit(),                               // EQ reset: DSP off, 3D path off
                Commit(), Commit(),                               // ... the two preset writes
                Commit(),                                         // ... DSP off
                Commit(), Commit(),                               // EQ bypass; DSP off
                Read(0x18A, 0x47), Write(0x18A, 0x47), Commit(),  // FBM on
                Commit(), Commit(),                               // 3D enable off; 3D path off
                Write(0x100, 0x00), Commit()});
}

// One panel on a machine of its own, the product installed, the device plugged in before or
// after the start.
struct Panel {
    Panel(bool driver, bool pluggedAtStart) : api(machine.platform()), backend(machine.files()) {
        Install(machine);
        machine.environment().SetProgram(kProgram, L"");
        machine.device().ConnectMessages([this](platform::Handle window, std::uint32_t message,
                                                std::uintptr_t wParam, std::intptr_t lParam) {
            return backend.PostWindowMessage(window, message, wParam, lParam);
        });
        machine.device().driver().SetInstalled(driver);
        if (pluggedAtStart) machine.device().Plug();
        app = std::make_unique<ui::TApplication>(backend);
        app->SetTitle(DefaultTitle(kProgram));
        form = &app->CreateForm<TAudioMainForm>(api, PanelOptions{});
        app->CreateForm<shell::TAboutForm>();
        app->Run();
        if (!pluggedAtStart) {
            machine.device().Plug();
            app->ProcessMessages();  // the arrival
        }
    }
    platform::sim::VirtualChip& chip() { return machine.device().chip(); }
    // The reports of the chip's log, one line each.
    Lines Wire() {
        Lines lines;
        for (const auto& t : chip().log())
            lines.push_back(Line(t));
        return lines;
    }

    platform::sim::SimMachine machine;
    platform::Platform api;
    ui::headless::HeadlessBackend backend;
    std::unique_ptr<ui::TApplication> app;
    TAudioMainForm* form = nullptr;
};

TEST(ShutdownWireTest, TheNeutralStateReachesTheChipReportByReport) {
    struct Case {
        const char* name;
        bool driver;
        bool pluggedAtStart;
        int syncOn;
        bool held;
        std::function<Lines()> expected;
    };
    const Case cases[] = {
        {"active", true, true, 1, true, ActiveShutdown},
        {"no driver, found at start", false, true, 0, true, NoDriverHeldShutdown},
        {"no driver, plugged in later", false, false, 0, false, NoDriverNotHeldShutdown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel(c.driver, c.pluggedAtStart);
        // The state that the expected reports are worked out for.
        const MainFormState& s = panel.form->State();
        ASSERT_EQ(s.Device.SyncOn, c.syncOn);
        ASSERT_EQ(static_cast<bool>(s.Device.HidDevice), c.held);
        ASSERT_EQ(s.DefaultIni, 1);
        ASSERT_EQ(s.EqEnable, 0);
        ASSERT_EQ(s.ThreeDEnable, 0);
        ASSERT_EQ(s.CurrentPreset, 1);
        panel.chip().SetRegister(0x100, 0x07);
        panel.chip().SetRegister(0x18A, 0x47);
        panel.chip().ClearLog();
        panel.app.reset();  // the window closes
        EXPECT_THAT(panel.Wire(), ::testing::ElementsAreArray(c.expected()));
    }
}

}  // namespace
}  // namespace panel::frame
