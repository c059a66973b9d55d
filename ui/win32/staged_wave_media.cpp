// The media device of a player whose sound goes through a stage before it is heard (demo mode:
// the virtual extension driver's sound): the file read and parsed here, played through wave
// output in short blocks, each rendered by the stage just before it is queued, so the stage's
// settings at that moment (the bee's place, the room) are what one hears. After the file's end
// the stage goes on rendering silence, so a room rings out as it would behind a real driver; a
// play asked for while it rings goes on from the start without a break in the stage's sound.
#include "ui/win32/windows_include.h"

#include <mmsystem.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>

#include "ui/error.h"
#include "ui/wave_clip.h"
#include "ui/win32/staged_wave_media.h"

namespace ui::win32 {
namespace {

constexpr std::uint32_t kBlockFrames = 1024;  // about 23 ms at 44.1 kHz
constexpr std::size_t kBlocks = 4;
// The longest ring after the end: beyond the longest room's decay (3.2 s to -60 dB). It ends
// earlier at the first block the stage leaves silent (at once without a room).
constexpr std::uint32_t kTailMilliseconds = 4000;

class StagedWaveDevice final : public MediaDevice {
  public:
    StagedWaveDevice(platform::Files& files, SoundStage& stage) : files_(files), stage_(stage) {}
    ~StagedWaveDevice() override { Close(); }

    void Open(const std::wstring& fileName) override {
        Close();
        platform::ReadResult file = files_.ReadAll(fileName);
        WaveClip clip;
        if (!file.ok() || !ParseWave(file.data, clip))
            throw Error(ErrorKind::Media, L"The sound file cannot be played: " + fileName);
        clip_ = stage_.Prepare(clip);
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = static_cast<WORD>(clip_.channels);
        format.nSamplesPerSec = clip_.rate;
        format.wBitsPerSample = 16;
        format.nBlockAlign = static_cast<WORD>(2 * clip_.channels);
        format.nAvgBytesPerSec = clip_.rate * format.nBlockAlign;
        done_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        if (waveOutOpen(&out_, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done_), 0,
                        CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            out_ = nullptr;
            CloseHandle(done_);
            done_ = nullptr;
            throw Error(ErrorKind::Media, L"No wave output for " + fileName);
        }
        played_ = 0;
    }
    void Play() override {
        if (out_ == nullptr) throw Error(ErrorKind::Media, L"Not open");
        {
            const std::lock_guard<std::mutex> lock(ringing_);
            if (ringsOut_) {
                restart_ = true;
                played_ = 0;
                SetEvent(done_);
                return;
            }
        }
        Stop();
        if (played_ >= clip_.Frames()) played_ = 0;
        stop_ = false;
        feeder_ = std::thread([this] { Feed(); });
    }
    void Stop() override {
        if (!feeder_.joinable()) return;
        stop_ = true;
        SetEvent(done_);
        feeder_.join();
    }
    void Close() override {
        Stop();
        if (out_ != nullptr) waveOutClose(out_);
        out_ = nullptr;
        if (done_ != nullptr) CloseHandle(done_);
        done_ = nullptr;
    }
    std::uint32_t Position() override { return clip_.Milliseconds(played_); }
    std::uint32_t Length() override { return clip_.Milliseconds(clip_.Frames()); }

  private:
    struct Block {
        WAVEHDR header = {};
        std::array<std::int16_t, kBlockFrames * 8> samples{};
        std::uint32_t frames = 0;  // of the file (none in the ring after its end)
        bool queued = false;
    };

    // Keeps the blocks queued from where the sound stands until its end and the ring after it
    // (or a stop); counts the frames of the file heard.
    void Feed() {
        std::uint32_t next = played_;
        const std::uint32_t total = clip_.Frames();
        const std::uint32_t tailFrames = clip_.rate / 1000 * kTailMilliseconds;
        std::uint32_t tailLeft = tailFrames;
        for (;;) {
            bool busy = false;
            for (Block& block : blocks_) {
                if (block.queued && (block.header.dwFlags & WHDR_DONE) != 0) {
                    waveOutUnprepareHeader(out_, &block.header, sizeof block.header);
                    block.queued = false;
                    played_ += block.frames;
                }
                if (!block.queued && !stop_) {
                    if (next < total)
                        Queue(block, next);
                    else if (tailLeft > 0)
                        QueueTail(block, tailLeft);
                }
                busy = busy || block.queued;
            }
            {
                const std::lock_guard<std::mutex> lock(ringing_);
                if (restart_ && !stop_) {  // the file again, right after the ring queued so far
                    restart_ = false;
                    ringsOut_ = false;
                    next = 0;
                    tailLeft = tailFrames;
                    continue;
                }
                // The whole file heard, the ring still playing: a play goes on from here.
                ringsOut_ = busy && !stop_ && played_ >= total;
                if (!busy) break;
            }
            if (stop_) {
                waveOutReset(out_);
                const std::lock_guard<std::mutex> lock(ringing_);
                restart_ = false;
                stop_ = false;  // the reset marks every block done: collect them, then leave
                next = total;
                tailLeft = 0;
                continue;
            }
            WaitForSingleObject(done_, 50);
        }
    }

    void Queue(Block& block, std::uint32_t& next) {
        const std::uint32_t channels = clip_.channels;
        block.frames = std::min(kBlockFrames, clip_.Frames() - next);
        std::copy_n(clip_.samples.begin() + static_cast<std::ptrdiff_t>(next) * channels,
                    block.frames * channels, block.samples.begin());
        stage_.Render(block.samples.data(), block.frames, clip_);
        Write(block, block.frames);
        next += block.frames;
    }

    // A block of the ring after the end: silence through the stage. The ring is over at the
    // first block that stays silent.
    void QueueTail(Block& block, std::uint32_t& tailLeft) {
        const std::uint32_t channels = clip_.channels;
        const std::uint32_t frames = std::min(kBlockFrames, tailLeft);
        const auto begin = block.samples.begin();
        const auto end = begin + static_cast<std::ptrdiff_t>(frames * channels);
        std::fill(begin, end, std::int16_t{0});
        stage_.Render(block.samples.data(), frames, clip_);
        if (std::all_of(begin, end, [](std::int16_t v) { return v == 0; })) {
            tailLeft = 0;
            return;
        }
        block.frames = 0;
        Write(block, frames);
        tailLeft -= frames;
    }

    void Write(Block& block, std::uint32_t frames) {
        block.header = {};
        block.header.lpData = reinterpret_cast<LPSTR>(block.samples.data());
        block.header.dwBufferLength = frames * clip_.channels * 2;
        waveOutPrepareHeader(out_, &block.header, sizeof block.header);
        waveOutWrite(out_, &block.header, sizeof block.header);
        block.queued = true;
    }

    platform::Files& files_;
    SoundStage& stage_;
    WaveClip clip_;
    HWAVEOUT out_ = nullptr;
    HANDLE done_ = nullptr;
    std::array<Block, kBlocks> blocks_{};
    std::thread feeder_;
    std::atomic<bool> stop_{false};
    std::atomic<std::uint32_t> played_{0};
    // Whether the feeder plays the ring after the end, and a play asked for meanwhile.
    std::mutex ringing_;
    bool ringsOut_ = false;
    bool restart_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> CreateStagedWaveDevice(platform::Files& files, SoundStage& stage) {
    return std::make_unique<StagedWaveDevice>(files, stage);
}

}  // namespace ui::win32
