// The media device through MCI command strings (waveaudio), as the framework's player uses it.
#include "ui/win32/windows_include.h"

#include <mmsystem.h>

#include <string>

#include "platform/text.h"
#include "ui/error.h"
#include "ui/win32/staged_wave_media.h"
#include "ui/win32/win32_backend.h"

namespace ui::win32 {
namespace {

// A media device that drives MCI's waveaudio driver through command strings, each sent under this
// device's own alias.
class MciDevice final : public MediaDevice {
  public:
    MciDevice() {
        // The counter is shared by every MciDevice, so each new device gets a fresh number in its
        // alias, and two devices open at once address different MCI devices.
        static unsigned counter = 0;
        alias_ = L"media" + platform::text::Decimal(++counter);
    }
    ~MciDevice() override { Close(); }

    void Open(const std::wstring& fileName) override {
        Send(L"open \"" + fileName + L"\" type waveaudio alias " + alias_);
        // This is set only once the open has succeeded and before the time format is set, so if
        // that second command throws, the destructor still closes the device.
        open_ = true;
        // Position and Length are then answered in milliseconds.
        Send(L"set " + alias_ + L" time format milliseconds");
    }
    void Play() override {
        // Playing from the end starts again at the beginning.
        if (Length() > 0 && Position() >= Length()) Send(L"seek " + alias_ + L" to start");
        Send(L"play " + alias_);
    }
    void Stop() override { Send(L"stop " + alias_); }
    void Close() override {
        if (!open_) return;
        open_ = false;
        // This calls MCI directly and ignores its error rather than going through Send, so a Close
        // run from the destructor cannot throw.
        mciSendStringW((L"close " + alias_).c_str(), nullptr, 0, nullptr);
    }
    std::uint32_t Position() override { return Status(L"position"); }
    std::uint32_t Length() override { return Status(L"length"); }

  private:
    // A failing command throws a Media error carrying MCI's own message. Otherwise it returns
    // MCI's answer, which is cut to the 128-character buffer.
    std::wstring Send(const std::wstring& command) {
        wchar_t answer[128] = {};
        const MCIERROR error = mciSendStringW(command.c_str(), answer, 128, nullptr);
        if (error != 0) {
            wchar_t text[256] = {};
            mciGetErrorStringW(error, text, 256);
            throw Error(ErrorKind::Media, text);
        }
        return answer;
    }
    std::uint32_t Status(const wchar_t* item) {
        const std::wstring answer = Send(L"status " + alias_ + L" " + item);
        // An answer that is not a decimal number reads as 0.
        return static_cast<std::uint32_t>(wcstoul(answer.c_str(), nullptr, 10));
    }

    std::wstring alias_;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<MediaDevice> Win32Backend::CreateMediaDevice() {
    // When a sound stage is set, sound plays through the staged wave device instead of MCI.
    if (soundStage_ != nullptr) return CreateStagedWaveDevice(files_, *soundStage_);
    return std::make_unique<MciDevice>();
}

}  // namespace ui::win32
