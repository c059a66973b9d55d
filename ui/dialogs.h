// Open and save dialogs (filter, default name, initial folder) and the media player.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/backend.h"
#include "ui/component.h"

namespace ui {

class TFileDialog : public TComponent {
  public:
    using TComponent::TComponent;
    std::wstring Filter;  // "Profile (*.ini)|*.ini"
    int FilterIndex = 1;
    std::wstring FileName;
    std::wstring InitialDir;
    std::wstring DefaultExt;
    std::wstring Title;
    bool OverwritePrompt = false;
    bool FileMustExist = false;

    // Shows the dialog; true and FileName set when the user chose a file.
    bool Execute();

  protected:
    virtual bool IsSave() const = 0;
};

class TOpenDialog : public TFileDialog {
  public:
    using TFileDialog::TFileDialog;
    std::wstring ClassName() const override { return L"TOpenDialog"; }

  protected:
    bool IsSave() const override { return false; }
};

class TSaveDialog : public TFileDialog {
  public:
    using TFileDialog::TFileDialog;
    std::wstring ClassName() const override { return L"TSaveDialog"; }

  protected:
    bool IsSave() const override { return true; }
};

// Plays a sound file; never visible. Open, Play and the queries raise ui::Error (Media) when the
// device fails.
class TMediaPlayer : public TComponent {
  public:
    using TComponent::TComponent;
    ~TMediaPlayer() override;
    std::wstring ClassName() const override { return L"TMediaPlayer"; }

    std::wstring FileName;
    void Open();
    void Play();
    void Stop();
    void Close();
    bool IsOpen() const { return device_ != nullptr; }
    std::uint32_t Position();
    std::uint32_t Length();
    // Length of a track; the sound files have one track.
    std::uint32_t TrackLength(int track);

  private:
    MediaDevice& Device();
    std::unique_ptr<MediaDevice> device_;
};

}  // namespace ui
