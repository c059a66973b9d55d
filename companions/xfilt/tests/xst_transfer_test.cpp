// Isochronous playback transfers through the stream path, compared byte for byte with the
// core's offline render of the same samples: packet counts from 1 to 32, packets that split
// frames, zero-length packets, data in a buffer or behind an MDL, frames split between
// transfers; off is an untouched pass-through.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "companions/xfilt/tests/stream_rig.h"
#include "companions/xfilt/tests/uac_descriptors.h"

namespace {

using namespace stream_rig;

constexpr std::uintptr_t kPipe = 0x1000;

struct TransferCase {
    std::string name;
    int version;  // of the device's audio class
    XsFormat format;
    std::vector<std::vector<std::uint32_t>> transfers;  // packet lengths in bytes, per transfer
    Form form;
    std::uint32_t firstOffset;
    bool chainedMdl = false;
};

// `count` packets of `frames` whole frames each.
std::vector<std::uint32_t> Even(std::size_t count, std::uint32_t bytes) {
    return std::vector<std::uint32_t>(count, bytes);
}

// `count` packets whose lengths cut frames anywhere, the whole a multiple of `frameBytes`.
std::vector<std::uint32_t> Ragged(std::size_t count, std::uint32_t frameBytes, std::uint32_t seed) {
    std::vector<std::uint32_t> lengths;
    std::uint32_t total = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        seed = seed * 1664525U + 1013904223U;
        std::uint32_t length = (seed >> 24) % (3 * frameBytes);
        lengths.push_back(length);
        total += length;
    }
    lengths.push_back(frameBytes - total % frameBytes + frameBytes);
    return lengths;
}

std::vector<std::vector<std::uint32_t>> Repeat(std::size_t transfers,
                                               const std::vector<std::uint32_t>& packets) {
    return std::vector<std::vector<std::uint32_t>>(transfers, packets);
}

std::vector<TransferCase> Cases() {
    const XsFormat sevenOne16{48000, 8, 2};
    const XsFormat stereo16{48000, 2, 2};
    const XsFormat stereo24{48000, 2, 3};
    const XsFormat sevenOne24At96{96000, 8, 3};
    const XsFormat fiveOne16At44{44100, 6, 2};
    std::vector<std::vector<std::uint32_t>> ragged;
    for (std::uint32_t t = 0; t < 12; ++t)
        ragged.push_back(Ragged(1 + (t * 7) % 32, 16, t + 1));
    // Transfers that end inside frames (16 and 6 bytes long).
    const std::vector<std::vector<std::uint32_t>> splitSevenOne = {
        {100, 57}, {33}, {3}, {200, 0, 11}, {1}, {96 * 16 - 405}, {7, 9, 16, 32}, {5}};
    const std::vector<std::vector<std::uint32_t>> splitStereo = {
        {2, 1}, {5, 4}, {1}, {100, 1}, {289}, {6 * 48}, {7}, {6 * 48 - 1}};
    return {
        {"OnePacketSevenOne", 1, sevenOne16, Repeat(20, Even(1, 48 * 16)), Form::kBuffer, 0},
        {"EightPacketsStereoInAnMdl", 1, stereo16, Repeat(12, Even(8, 48 * 4)), Form::kMdl, 0},
        {"ThirtyTwoPacketsOfSixFrames", 1, sevenOne16, Repeat(6, Even(32, 6 * 16)), Form::kBuffer,
         0},
        {"PacketsThatSplitFrames", 1, sevenOne16, ragged, Form::kBuffer, 0},
        {"PacketsThatSplitFramesInAnMdl", 1, sevenOne16, ragged, Form::kMdl, 0},
        {"ZeroLengthPackets", 2, stereo24, Repeat(10, {0, 48 * 6, 0, 0, 47 * 6, 6, 0, 3, 3, 0}),
         Form::kMdl, 0},
        {"ThirtyTwoMicroframesAt96k24Bit", 2, sevenOne24At96, Repeat(8, Even(32, 12 * 24)),
         Form::kBuffer, 0},
        {"FiveOneAt44k", 1, fiveOne16At44,
         Repeat(10, {44 * 12, 44 * 12, 44 * 12, 44 * 12, 44 * 12, 44 * 12, 44 * 12, 44 * 12,
                     44 * 12, 45 * 12}),
         Form::kBuffer, 0},
        {"DataAfterALead", 1, stereo16, Repeat(6, Even(4, 48 * 4)), Form::kBuffer, 10},
        {"ChainedMdlFunction", 1, stereo16, Repeat(6, Even(8, 48 * 4)), Form::kMdl, 0, true},
        {"FramesSplitBetweenTransfers", 1, sevenOne16, splitSevenOne, Form::kBuffer, 0},
        {"FramesSplitBetweenTransfersInAnMdl", 2, stereo24, splitStereo, Form::kMdl, 0},
    };
}

// A device with one playback setting in `format`, selected, at its frequency.
void Prepare(Rig& rig, int version, const XsFormat& format) {
    const int channels = static_cast<int>(format.channels);
    const int width = static_cast<int>(format.bytesPerSample);
    if (version == 1) {
        ASSERT_EQ(rig.ReadDescriptor(
                      uac::Version1Device(channels, width, 8 * width, {44100, 48000, 96000})),
                  XST_WATCH);
        ASSERT_EQ(rig.Select(1, 1, {{0x01, kPipe}}), XST_WATCH);
        rig.SetEndpointRate(0x01, format.sampleRate);
    } else {
        ASSERT_EQ(rig.ReadDescriptor(uac::Version2Device(channels, width, 8 * width)), XST_WATCH);
        ASSERT_EQ(rig.Select(1, 1, {{0x81, 0x2000}, {0x01, kPipe}}), XST_WATCH);
        rig.SetClockRate(0x10, 0, format.sampleRate);
    }
    ASSERT_TRUE(XstDeviceProcessing(&rig.device()));
}

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

class TransferTable : public ::testing::TestWithParam<TransferCase> {
  protected:
    // Sends the case's transfers carrying `samples` and returns what went down, leads removed.
    Bytes SendAll(Rig& rig, const Bytes& samples) {
        const TransferCase& c = GetParam();
        Bytes out;
        std::size_t at = 0;
        for (const auto& packets : c.transfers) {
            std::uint32_t size = std::accumulate(packets.begin(), packets.end(), 0U);
            Bytes chunk(samples.begin() + static_cast<long>(at),
                        samples.begin() + static_cast<long>(at + size));
            Rig::Transfer transfer;
            transfer.packets = packets;
            transfer.form = c.form;
            transfer.firstOffset = c.firstOffset;
            transfer.chainedMdl = c.chainedMdl;
            Bytes sent = rig.Send(transfer, chunk);
            Bytes lead = RandomBytes(c.firstOffset, 99);
            EXPECT_TRUE(std::equal(lead.begin(), lead.end(), sent.begin()))
                << "the bytes before the first packet were touched";
            out.insert(out.end(), sent.begin() + c.firstOffset, sent.end());
            at += size;
        }
        return out;
    }

    std::size_t TotalBytes() const {
        std::size_t total = 0;
        for (const auto& packets : GetParam().transfers)
            total += std::accumulate(packets.begin(), packets.end(), 0U);
        return total;
    }
};

TEST_P(TransferTable, ProcessedBytesAreTheOfflineRender) {
    const TransferCase& c = GetParam();
    Rig rig;
    rig.SetSound(kSoundOn);
    Prepare(rig, c.version, c.format);
    const Bytes samples = RandomBytes(TotalBytes(), 5);
    const Bytes out = SendAll(rig, samples);

    Bytes expected = OfflineRender(samples, c.format, kSoundOn);
    // A frame that a transfer ends inside: its bytes in the earlier transfers went down as
    // they came (they could not wait for the rest); its bytes in the transfer that completes
    // it are rendered. A part frame at the very end is never rendered.
    const std::size_t frameBytes = c.format.channels * c.format.bytesPerSample;
    std::vector<std::size_t> transferOf;
    for (std::size_t t = 0; t < c.transfers.size(); ++t) {
        std::size_t size = std::accumulate(c.transfers[t].begin(), c.transfers[t].end(), 0U);
        transferOf.insert(transferOf.end(), size, t);
    }
    std::size_t splitBytes = 0;
    for (std::size_t q = 0; q < samples.size(); ++q) {
        std::size_t last = (q / frameBytes + 1) * frameBytes - 1;
        if (last >= samples.size() || transferOf[q] != transferOf[last]) {
            expected[q] = samples[q];
            ++splitBytes;
        }
    }
    ASSERT_EQ(out.size(), expected.size());
    EXPECT_TRUE(out == expected);
    EXPECT_NE(out, samples);  // the sound was on: something was processed
    // Without splits between transfers every byte is the render.
    if (c.name.find("BetweenTransfers") == std::string::npos) {
        EXPECT_EQ(splitBytes, 0U);
    }
}

TEST_P(TransferTable, OffIsAnUntouchedPassThrough) {
    const TransferCase& c = GetParam();
    Rig rig;
    rig.SetSound(kSoundOff);
    Prepare(rig, c.version, c.format);
    const Bytes samples = RandomBytes(TotalBytes(), 6);
    EXPECT_TRUE(SendAll(rig, samples) == samples);
}

INSTANTIATE_TEST_SUITE_P(Transfers, TransferTable, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
