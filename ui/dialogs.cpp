/*
 * File dialogs copy their public fields into a FileDialogRequest and let the backend run the
 * dialog. The media player holds at most one backend MediaDevice, created by Open and released by
 * Close, and routes Play, Stop and the queries through Device, which raises a Media error while
 * nothing is open.
 */
#include "ui/dialogs.h"

#include "ui/application.h"
#include "ui/error.h"

namespace ui {

bool TFileDialog::Execute() {
    FileDialogRequest request;
    request.save = IsSave();
    request.title = Title;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.fileName = FileName;
    request.initialDir = InitialDir;
    request.defaultExt = DefaultExt;
    request.overwritePrompt = OverwritePrompt;
    request.fileMustExist = FileMustExist;
    // An owner that is not a form passes null.
    TForm* owner = dynamic_cast<TForm*>(Owner());
    auto chosen = GetBackend().ExecuteFileDialog(owner, request);
    if (!chosen) return false;
    // Only FileName is written back; a cancel leaves it and FilterIndex as they were.
    FileName = *chosen;
    return true;
}

TMediaPlayer::~TMediaPlayer() = default;

MediaDevice& TMediaPlayer::Device() {
    if (!device_) throw Error(ErrorKind::Media, L"Not open");
    return *device_;
}

void TMediaPlayer::Open() {
    // A device that is already open is closed before the new one is made.
    if (device_) device_->Close();
    auto device = GetBackend().CreateMediaDevice();
    device->Open(FileName);
    device_ = std::move(device);
}

void TMediaPlayer::Play() {
    Device().Play();
}
void TMediaPlayer::Stop() {
    Device().Stop();
}

void TMediaPlayer::Close() {
    if (!device_) return;
    device_->Close();
    device_.reset();
}

std::uint32_t TMediaPlayer::Position() {
    return Device().Position();
}
std::uint32_t TMediaPlayer::Length() {
    return Device().Length();
}
// The track number is ignored; the whole length is returned.
std::uint32_t TMediaPlayer::TrackLength(int /*track*/) {
    return Device().Length();
}

}  // namespace ui
