// Demo mode's sound: what the media player plays goes through the virtual extension driver's
// sound (the driver's own sound core, set by the panel's effect and virtual 7.1 requests), so
// the test beep is heard circling on the virtual stage, in the chosen room.
#pragma once

#include "platform/sim/device/virtual_ext_driver.h"
#include "ui/wave_clip.h"

namespace panel::frame {

class DemoSound final : public ui::SoundStage {
  public:
    explicit DemoSound(platform::sim::VirtualExtDriver& driver) : driver_(driver) {}

    // Stereo at a rate the driver's sound takes: a mono clip in both channels at half level
    // each (the stage's L and R speakers then carry it together), any other rate resampled
    // (linear interpolation) to 44.1 kHz.
    ui::WaveClip Prepare(const ui::WaveClip& clip) override;
    void Render(std::int16_t* frames, std::uint32_t count, const ui::WaveClip& format) override;

  private:
    platform::sim::VirtualExtDriver& driver_;
};

}  // namespace panel::frame
