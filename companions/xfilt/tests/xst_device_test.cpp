// What the stream path learns by watching the class driver, and what it leaves alone: the
// selected setting, the sampling frequency in every request form, restarts on a change, and
// transfers or request blocks that must pass untouched.
#include <gtest/gtest.h>

#include <string>

#include "companions/xfilt/tests/stream_rig.h"
#include "companions/xfilt/tests/uac_descriptors.h"

namespace {

using namespace stream_rig;

// Pipe handle that the selections give endpoint 0x01. Transfers that name it are the watched
// playback pipe; a transfer on any other handle, such as 0x3000 below, is expected to pass
// untouched.
constexpr std::uintptr_t kPipe = 0x1000;
// Fields are sample rate, channel count and bytes per sample, the order in which the other
// XsFormat values here are built.
const XsFormat kStereo48{48000, 2, 2};

// Builds a transfer of `count` packets, each `bytes` long. Every other field of the transfer keeps
// its default.
Rig::Transfer Packets(std::uint32_t bytes, std::size_t count = 8) {
    Rig::Transfer transfer;
    transfer.packets.assign(count, bytes);
    return transfer;
}

// A version 1 stereo 16-bit device offering 44.1 and 48 kHz, setting 1 selected.
void Stereo(Rig& rig) {
    // The sound setting comes before the descriptor read and the selection, as in every test that
    // expects a render.
    rig.SetSound(kSoundOn);
    // Arguments are channels, bytes per slot, bits per sample and the offered frequencies. The
    // read must answer XST_WATCH for the device to be followed; an ASSERT failure leaves only this
    // helper, so callers go on after it.
    ASSERT_EQ(rig.ReadDescriptor(uac::Version1Device(2, 2, 16, {44100, 48000})), XST_WATCH);
    // Selects interface 1, setting 1, and maps endpoint 0x01 to kPipe.
    ASSERT_EQ(rig.Select(1, 1, {{0x01, kPipe}}), XST_WATCH);
}

// Sends `frames` stereo frames in one transfer of eight packets; the bytes that went down.
Bytes SendFrames(Rig& rig, const Bytes& samples) {
    // Splits the bytes evenly over eight packets. For example, 4 * 48 * 40 = 7680 bytes gives
    // eight packets of 960 bytes.
    return rig.Send(Packets(static_cast<std::uint32_t>(samples.size() / 8)), samples);
}

// One frequency request form. `request` runs after Stereo, and `rate` is the frequency the render
// must then use.
struct RateCase {
    std::string name;
    void (*request)(Rig&);
    std::uint32_t rate;  // 0: the stream stays unprocessed
};

// Only the first four forms are expected to start processing; every other case names a request
// that must be ignored.
std::vector<RateCase> RateCases() {
    return {
        {"NoRequestNoFrequency", [](Rig&) {}, 0},
        {"ClassEndpointRequest", [](Rig& r) { r.SetEndpointRate(0x01, 44100); }, 44100},
        {"ClassEndpointRequestInAnMdl", [](Rig& r) { r.SetEndpointRate(0x01, 48000, Form::kMdl); },
         48000},
        {"ControlTransfer",
         [](Rig& r) {
             // Compared with this case, ShortData drops the last data byte and ARead changes only
             // the first argument; both expect no frequency.
             r.SetRateByControlTransfer(0x22, 0x0001, {0x80, 0xBB, 0x00});
         },
         48000},
        {"AnotherEndpoint", [](Rig& r) { r.SetEndpointRate(0x02, 48000); }, 0},
        {"AFrequencyTheSettingLacks", [](Rig& r) { r.SetEndpointRate(0x01, 96000); }, 0},
        {"ALaterFrequencyTheSettingLacks",
         [](Rig& r) {
             // A later frequency the setting lacks undoes the accepted one, so this case expects
             // the stream to stay unprocessed.
             r.SetEndpointRate(0x01, 48000);
             r.SetEndpointRate(0x01, 32000);
         },
         0},
        {"ShortData",
         [](Rig& r) {
             r.SetRateByControlTransfer(0x22, 0x0001, {0x80, 0xBB});
         },
         0},
        {"ARead",
         [](Rig& r) {
             r.SetRateByControlTransfer(0xA2, 0x0001, {0x80, 0xBB, 0x00});
         },
         0},
    };
}

// Lets gtest print a failing case by its name rather than by the raw struct.
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class RateTable : public ::testing::TestWithParam<RateCase> {};

// The stream must be processed exactly when the case names a rate. Its output must be the
// untouched input or the offline render at that rate.
TEST_P(RateTable, TheStreamRunsAtTheFrequencyTheClassDriverSet) {
    const RateCase& c = GetParam();
    Rig rig;
    Stereo(rig);
    c.request(rig);
    ASSERT_EQ(XstDeviceProcessing(&rig.device()), c.rate != 0);
    // 7680 bytes is 1920 stereo 16-bit frames. The second argument keeps the bytes the same on
    // every run.
    const Bytes samples = RandomBytes(4 * 48 * 40, 11);
    const Bytes out = SendFrames(rig, samples);
    if (c.rate == 0) {
        EXPECT_TRUE(out == samples);
    } else {
        EXPECT_TRUE(out == OfflineRender(samples, {c.rate, 2, 2}, kSoundOn));
    }
}

// The case names become the test names, so each must be unique and a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Requests, RateTable, ::testing::ValuesIn(RateCases()),
                         [](const auto& info) { return info.param.name; });

TEST(StreamPath, AOneFrequencySettingRunsWithoutARequest) {
    Rig rig;
    rig.SetSound(kSoundOn);
    // The setting offers only 48000 and the descriptor arrives in an MDL. With no rate request at
    // all, the stream is still rendered at 48000.
    rig.ReadDescriptor(uac::Version1Device(2, 2, 16, {48000}), Form::kMdl);
    rig.Select(1, 1, {{0x01, kPipe}});
    const Bytes samples = RandomBytes(4 * 48 * 10, 12);
    EXPECT_TRUE(SendFrames(rig, samples) == OfflineRender(samples, kStereo48, kSoundOn));
}

TEST(StreamPath, AFrequencyInTheSettingsRangeThatTheCoreLacksPassesUntouched) {
    Rig rig;
    rig.SetSound(kSoundOn);
    // The format gives a continuous range from 8000 to 96000 rather than a list of frequencies.
    rig.ReadDescriptor(uac::Configuration(
        {uac::Interface(0, 0, 0, 1), uac::v1::ControlHeader(1), uac::Interface(1, 0, 0, 2),
         uac::Interface(1, 1, 1, 2), uac::v1::StreamingGeneral(1),
         uac::v1::FormatTypeOneRange(2, 2, 16, 8000, 96000), uac::v1::Endpoint(0x01, 0x0D, 388)}));
    rig.Select(1, 1, {{0x01, kPipe}});
    // 32000 lies inside the setting's range, yet processing must stay off.
    rig.SetEndpointRate(0x01, 32000);
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    const Bytes samples = RandomBytes(4 * 32 * 10, 25);
    // Eight packets of 160 bytes carry exactly the 1280 bytes of samples.
    EXPECT_TRUE(rig.Send(Packets(4 * 40), samples) == samples);
    // 96000 in the same range turns processing on, so the range is accepted and only the frequency
    // decides.
    rig.SetEndpointRate(0x01, 96000);
    EXPECT_TRUE(XstDeviceProcessing(&rig.device()));
}

TEST(StreamPath, AFrequencyChangeStartsTheStreamAfresh) {
    Rig rig;
    Stereo(rig);
    rig.SetEndpointRate(0x01, 48000);
    (void)SendFrames(rig, RandomBytes(4 * 48 * 20, 13));
    rig.SetEndpointRate(0x01, 44100);
    const Bytes samples = RandomBytes(4 * 44 * 20, 14);
    // The output is compared with a render that starts at these samples. No state from the 48000
    // transfer may carry over; 3520 bytes go in packets of 440.
    EXPECT_TRUE(SendFrames(rig, samples) == OfflineRender(samples, {44100, 2, 2}, kSoundOn));
}

TEST(StreamPath, ASelectionStartsTheStreamAfreshAndTheZeroBandwidthSettingRests) {
    Rig rig;
    Stereo(rig);
    rig.SetEndpointRate(0x01, 48000);
    (void)SendFrames(rig, RandomBytes(4 * 48 * 20, 15));
    // Setting 0 has no pipes. Selecting it stops processing, and transfers on the old pipe go down
    // unchanged.
    rig.Select(1, 0, {});
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    const Bytes resting = RandomBytes(4 * 48 * 4, 16);
    EXPECT_TRUE(SendFrames(rig, resting) == resting);
    // The new selection gives a different handle. Only transfers naming kPipe + 8 are watched from
    // here on.
    rig.Select(1, 1, {{0x01, kPipe + 8}});
    // The endpoint keeps its frequency across the selection.
    const Bytes samples = RandomBytes(4 * 48 * 20, 17);
    // Packets of 480 bytes, eight of them, for 3840 bytes.
    Rig::Transfer transfer = Packets(4 * 48 * 20 / 8);
    transfer.pipe = kPipe + 8;
    EXPECT_TRUE(rig.Send(transfer, samples) == OfflineRender(samples, kStereo48, kSoundOn));
}

TEST(StreamPath, Version2FrequencyGoesToTheClockSource) {
    Rig rig;
    rig.SetSound(kSoundOn);
    // Two channels in 3-byte slots at 24 bits, with the frequency set on a clock, not on the
    // endpoint.
    rig.ReadDescriptor(uac::Version2Device(2, 3, 24));
    rig.SetClockRate(0x10, 0, 96000);  // before the selection: the clock keeps it
    // Endpoint 0x81 gets its own handle. Only kPipe carries the samples that are checked.
    rig.Select(1, 1, {{0x01, kPipe}, {0x81, 0x2000}});
    ASSERT_TRUE(XstDeviceProcessing(&rig.device()));
    // At 6 bytes per frame and 96000 Hz, 80 packets of 72 bytes (12 frames each) hold the 5760
    // bytes.
    const Bytes samples = RandomBytes(6 * 96 * 10, 18);
    EXPECT_TRUE(rig.Send(Packets(6 * 12, 80), samples) ==
                OfflineRender(samples, {96000, 2, 3}, kSoundOn));
    // The same request shape to a feature unit (mute of the master channel) is no frequency.
    rig.SetClockRate(0x05, 0, 44100);
    // Processing stays on after the request to unit 0x05.
    EXPECT_TRUE(XstDeviceProcessing(&rig.device()));
    // The render expected next runs at 44100, so this control transfer moves the stream to that
    // frequency. The request to unit 0x05 before it did not.
    rig.SetRateByControlTransfer(0x21, 0x1000, {0x44, 0xAC, 0x00, 0x00});
    const Bytes more = RandomBytes(6 * 44 * 10, 19);
    EXPECT_TRUE(rig.Send(Packets(6 * 11, 40), more) ==
                OfflineRender(more, {44100, 2, 3}, kSoundOn));
}

// The input terminal draws its clock from selector 0x11 rather than from source 0x10. Setting the
// source's rate must therefore not start processing.
TEST(StreamPath, AClockBehindASelectorIsNeverAssumed) {
    Rig rig;
    rig.SetSound(kSoundOn);
    rig.ReadDescriptor(
        uac::Configuration({uac::Interface(0, 0, 0, 1, 0x20), uac::v2::ClockSource(0x10),
                            uac::v2::ClockSelector(0x11, 0x10), uac::v2::InputTerminal(1, 0x11, 2),
                            uac::Interface(1, 0, 0, 2, 0x20), uac::Interface(1, 1, 1, 2, 0x20),
                            uac::v2::StreamingGeneral(1, 1, 2), uac::v2::FormatTypeOne(2, 16),
                            uac::v2::Endpoint(0x01, 0x0D, 200)}));
    rig.Select(1, 1, {{0x01, kPipe}});
    rig.SetClockRate(0x10, 0, 48000);
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
}

struct UntouchedCase {
    std::string name;
    Bytes descriptor;
    int alternate;
};

TEST(StreamPath, FormatsTheCoreDoesNotTakePassUntouched) {
    const std::vector<UntouchedCase> cases = {
        {"TenChannels", uac::Version1Device(10, 2, 16, {48000}), 1},
        {"ThreeChannels", uac::Version1Device(3, 2, 16, {48000}), 1},
        {"FourByteSlots", uac::Version2Device(2, 4, 24), 1},
        {"Float", uac::Version2Device(2, 4, 32, 0x4), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.SetSound(kSoundOn);
        rig.ReadDescriptor(c.descriptor);
        rig.Select(1, c.alternate, {{0x01, kPipe}});
        // Both request forms are sent so that either device version has a frequency. These formats
        // must stay unprocessed anyway.
        rig.SetEndpointRate(0x01, 48000);
        rig.SetClockRate(0x10, 0, 48000);
        EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
        const Bytes samples = RandomBytes(960, 20);
        // Eight packets of 120 bytes carry the 960 sample bytes.
        EXPECT_TRUE(rig.Send(Packets(120), samples) == samples);
    }
}

TEST(StreamPath, CaptureOtherPipesAndUnselectedDevicesPassUntouched) {
    Rig rig;
    const Bytes samples = RandomBytes(4 * 48 * 8, 21);
    Rig::Transfer plain = Packets(4 * 48);
    // With no descriptor read or selection yet, even the playback handle passes untouched.
    EXPECT_TRUE(rig.Send(plain, samples) == samples);  // nothing known yet
    Stereo(rig);
    rig.SetEndpointRate(0x01, 48000);
    Rig::Transfer in = plain;
    // The same pipe marked as capture passes untouched.
    in.in = true;
    EXPECT_TRUE(rig.Send(in, samples) == samples);
    Rig::Transfer other = plain;
    other.pipe = 0x3000;
    EXPECT_TRUE(rig.Send(other, samples) == samples);
    // The unchanged playback transfer is processed. This shows the equal outputs above are not
    // just a stream that never processes.
    EXPECT_FALSE(rig.Send(plain, samples) == samples);  // the playback pipe is processed
}

TEST(StreamPath, WhatTheDescriptorReadsChange) {
    Rig rig;
    Stereo(rig);
    rig.SetEndpointRate(0x01, 48000);
    const Bytes first = RandomBytes(4 * 48 * 10, 22);
    const Bytes second = RandomBytes(4 * 48 * 10, 23);
    Bytes both = first;
    both.insert(both.end(), second.begin(), second.end());
    // One render of both halves together. The output matches it only if the stream state survives
    // the two reads between the halves.
    const Bytes render = OfflineRender(both, kStereo48, kSoundOn);
    Bytes out = SendFrames(rig, first);
    // The same descriptor read again, and a header-only read, change nothing: the stream goes on.
    EXPECT_EQ(rig.ReadDescriptor(uac::Version1Device(2, 2, 16, {44100, 48000})), XST_WATCH);
    Bytes header = uac::Version1Device(2, 2, 16, {44100, 48000});
    // Only the first nine bytes of the same descriptor are read.
    header.resize(9);
    rig.ReadDescriptor(header);
    Bytes later = SendFrames(rig, second);
    out.insert(out.end(), later.begin(), later.end());
    EXPECT_TRUE(out == render);
    // A malformed one leaves the device unprocessed.
    Bytes broken = uac::Version1Device(2, 2, 16, {44100, 48000});
    // Zeroing this byte makes the read malformed. The device then loses processing and its
    // transfers pass untouched.
    broken[broken.size() - 7] = 0;
    rig.ReadDescriptor(broken);
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    EXPECT_TRUE(SendFrames(rig, first) == first);
    // Selecting again on the malformed descriptor does not bring processing back.
    rig.Select(1, 1, {{0x01, kPipe}});
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    // Another device's descriptor stops the stream until its own selection.
    rig.ReadDescriptor(uac::Version1Device(2, 2, 16, {48000}));
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    rig.Select(1, 1, {{0x01, kPipe}});
    EXPECT_TRUE(XstDeviceProcessing(&rig.device()));
}

TEST(StreamPath, FailedOrShortSelectionsChangeNothing) {
    Rig rig;
    rig.SetSound(kSoundOn);
    rig.ReadDescriptor(uac::Version1Device(2, 2, 16, {48000}));
    // The last argument makes the selection fail; nothing is learned from it.
    rig.Select(1, 1, {{0x01, kPipe}}, -1);
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    // The setting's endpoint 0x01 has no pipe in this selection, so nothing starts.
    rig.Select(1, 1, {{0x02, kPipe}});  // no pipe for the setting's endpoint
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));

    // More pipes counted than the block holds.
    Block block(512);
    auto* urb = block.As<XstUrbSelectInterface>();
    // The block's stated length holds the interface header and just one pipe entry.
    const std::size_t size = offsetof(XstUrbSelectInterface, Interface) +
                             offsetof(XstInterfaceInformation, Pipes) + sizeof(XstPipeInformation);
    urb->Hdr.Length = static_cast<std::uint16_t>(size);
    urb->Hdr.Function = XST_URB_SELECT_INTERFACE;
    urb->Interface.Length =
        static_cast<std::uint16_t>(size - offsetof(XstUrbSelectInterface, Interface));
    urb->Interface.InterfaceNumber = 1;
    urb->Interface.AlternateSetting = 1;
    // Two pipes are counted, but only the first fits inside Hdr.Length; the second sits in the
    // block's spare bytes.
    urb->Interface.NumberOfPipes = 2;
    urb->Interface.Pipes[1].EndpointAddress = 0x01;  // beyond the block's stated end
    urb->Interface.Pipes[1].PipeHandle = reinterpret_cast<void*>(kPipe);
    // The down call only marks the block as watched. What it learns is checked on the up call that
    // stands for the completion.
    ASSERT_EQ(XstDeviceUrbDown(&rig.device(), urb, rig.memory()), XST_WATCH);
    XstDeviceUrbUp(&rig.device(), urb, rig.memory());
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    // An interface block longer than the request block.
    urb->Interface.NumberOfPipes = 1;
    // Now the interface claims 64 bytes more than the request block, which must also be refused.
    urb->Interface.Length = static_cast<std::uint16_t>(urb->Interface.Length + 64);
    urb->Interface.Pipes[0].EndpointAddress = 0x01;
    urb->Interface.Pipes[0].PipeHandle = reinterpret_cast<void*>(kPipe);
    XstDeviceUrbUp(&rig.device(), urb, rig.memory());
    EXPECT_FALSE(XstDeviceProcessing(&rig.device()));
    urb->Interface.Length = static_cast<std::uint16_t>(urb->Interface.Length - 64);
    // The same block, completed again with consistent lengths, turns processing on.
    XstDeviceUrbUp(&rig.device(), urb, rig.memory());
    EXPECT_TRUE(XstDeviceProcessing(&rig.device()));
}

// Transfers whose request block or packet table does not hold together go down untouched.
struct BadTransferCase {
    std::string name;
    // Spoils one part of an otherwise consistent transfer before it is sent.
    void (*spoil)(XstUrbIsoch* urb, FakeMdl* mdl);
};

TEST(StreamPath, TransfersThatDoNotHoldTogetherPassUntouched) {
    const std::vector<BadTransferCase> cases = {
        {"BlockTooShortForItsPackets", [](XstUrbIsoch* u, FakeMdl*) { u->Hdr.Length -= 4; }},
        {"BlockShorterThanAHeader", [](XstUrbIsoch* u, FakeMdl*) { u->Hdr.Length = 8; }},
        {"NoPackets", [](XstUrbIsoch* u, FakeMdl*) { u->NumberOfPackets = 0; }},
        {"TooManyPackets", [](XstUrbIsoch* u, FakeMdl*) { u->NumberOfPackets = 5000; }},
        {"OffsetsGoingBack", [](XstUrbIsoch* u, FakeMdl*) { u->IsoPacket[3].Offset = 1; }},
        {"OffsetBeyondTheBuffer",
         [](XstUrbIsoch* u, FakeMdl*) { u->IsoPacket[7].Offset = u->TransferBufferLength + 1; }},
        {"MdlSmallerThanTheTransfer", [](XstUrbIsoch*, FakeMdl* m) { m->bytes -= 1; }},
        {"NoMdlMapping", [](XstUrbIsoch*, FakeMdl* m) { m->data = nullptr; }},
        {"NoDataAtAll", [](XstUrbIsoch* u, FakeMdl*) { u->TransferBufferMDL = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        Stereo(rig);
        rig.SetEndpointRate(0x01, 48000);
        Bytes samples = RandomBytes(4 * 48 * 8, 24);
        const Bytes original = samples;
        FakeMdl mdl{samples.data(), static_cast<std::uint32_t>(samples.size())};
        // The stated length covers exactly eight packet entries. The 64 spare bytes keep writes
        // just past them inside the allocation.
        const std::size_t size = offsetof(XstUrbIsoch, IsoPacket) + 8 * sizeof(XstIsoPacket);
        Block block(size + 64);
        auto* urb = block.As<XstUrbIsoch>();
        urb->Hdr.Length = static_cast<std::uint16_t>(size);
        urb->Hdr.Function = XST_URB_ISOCH_TRANSFER;
        urb->PipeHandle = reinterpret_cast<void*>(kPipe);
        // 1536 bytes, the same as the MDL length, so any spoil that changes either one breaks the
        // match.
        urb->TransferBufferLength = static_cast<std::uint32_t>(samples.size());
        urb->TransferBufferMDL = &mdl;
        urb->NumberOfPackets = 8;
        // Offsets 0, 192, ..., 1344 rise evenly. OffsetsGoingBack breaks this by pulling packet 3
        // back to 1.
        for (std::uint32_t i = 0; i < 8; ++i)
            urb->IsoPacket[i].Offset = i * 4 * 48;
        c.spoil(urb, &mdl);
        rig.SendRaw(urb);
        // The MDL's buffer is what goes down, so it must still hold the original bytes.
        EXPECT_TRUE(samples == original);
    }
}

}  // namespace
