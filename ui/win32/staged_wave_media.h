// A media device that plays a 16-bit PCM wave file through a SoundStage (wave output in short
// blocks, each rendered by the stage just before it is queued).
#pragma once

#include <memory>

#include "platform/files.h"
#include "ui/backend.h"
#include "ui/wave_clip.h"

namespace ui::win32 {

std::unique_ptr<MediaDevice> CreateStagedWaveDevice(platform::Files& files, SoundStage& stage);

}  // namespace ui::win32
