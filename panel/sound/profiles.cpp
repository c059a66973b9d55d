/*
 * Writes and reads INI profiles. Each holds the four EQ preset lines S1 to S4, the 3D coefficients
 * and switches, the current effect, the speaker positions with the 7.1 enable, and the LED switch.
 * Writing unpacks each preset slot into Device.CurrentEq in turn, then restores the current
 * preset's record. Reading applies each preset line into its slot, then the effect, speaker
 * positions and LED, and finally reshows the current page. A piece that is no number, too long or
 * out of bounds throws ui::Error. In that case the read stops with the earlier sections already
 * applied. The last and default profiles live in a folder under APPDATA.
 */
#include "panel/sound/profiles.h"

#include <array>

#include "foundation/audio_config.h"
#include "foundation/profile_values.h"
#include "foundation/read_bounds.h"
#include "foundation/split_text.h"
#include "panel/device/config_image.h"
#include "panel/device/feature_writes.h"
#include "panel/geometry/speaker_math.h"
#include "panel/main_window.h"
#include "panel/model/panel_context.h"
#include "panel/sound/effects_mic_led.h"
#include "panel/sound/eq_settings.h"
#include "panel/sound/knob_mapping.h"
#include "panel/sound/speaker_stage.h"
#include "panel/sound/toggles.h"
#include "platform/text.h"
#include "ui/convert.h"
#include "ui/error.h"

namespace panel::sound {

namespace {

// A preset line has five band codes, then the EQ switch as piece kLinePieces - 1 = 5.
constexpr std::size_t kLinePieces = 6;

// Speaker keys in the order they are written, with the speaker each names.
struct SpeakerKey {
    const wchar_t* key;
    geometry::Speaker speaker;
};
// The write order is free. ReadProfile pairs kReadOrder[i] with kSpeakerImages[i], so kReadOrder
// must follow the speakers' index order.
constexpr std::array<SpeakerKey, geometry::kSpeakerCount> kWriteOrder = {{{L"C", geometry::kC},
                                                                          {L"L", geometry::kL},
                                                                          {L"LS", geometry::kLS},
                                                                          {L"LB", geometry::kLB},
                                                                          {L"RB", geometry::kRB},
                                                                          {L"RS", geometry::kRS},
                                                                          {L"SUB", geometry::kSUB},
                                                                          {L"R", geometry::kR}}};
// ... and in the order they are read (block order).
constexpr std::array<const wchar_t*, geometry::kSpeakerCount> kReadOrder = {
    L"L", L"R", L"C", L"SUB", L"LS", L"RS", L"LB", L"RB"};

// "0x%X,0x%X,0x%X,0x%X,0x%X,%d": the five bands, then the EQ switch.
std::wstring PresetLine(const device::EqRecord& record, int eqEnable) {
    // Five flat bands with EqEnable 1 give five "0x"-prefixed hex forms of 1024, each followed by
    // a comma, then "1".
    std::wstring text;
    for (const auto band : record.band)
        text += L"0x" + platform::text::Hex(band, 1) + L",";
    return text + platform::text::Decimal(eqEnable);
}

// The pieces of a profile value, each as typed; a piece longer than a piece may be is
// refused like any text that is no number.
std::vector<std::wstring> Pieces(const std::wstring& text) {
    std::vector<std::wstring> pieces;
    foundation::SplitList(text, pieces);
    return pieces;
}

[[noreturn]] void RefusePiece(const std::wstring& piece) {
    throw ui::Error(ui::ErrorKind::Conversion, L"'" + piece + L"' is not a valid integer value");
}

std::wstring PieceText(const std::vector<std::wstring>& pieces, std::size_t i) {
    // A missing piece yields empty text, which StrToInt then refuses.
    return i < pieces.size() ? pieces[i] : std::wstring();
}

// Piece i as an integer; a missing piece converts as the empty text (a conversion error).
int PieceValue(const std::vector<std::wstring>& pieces, std::size_t i) {
    const std::wstring piece = PieceText(pieces, i);
    // An over-long piece is refused before conversion, with the same error as non-numeric text.
    if (piece.size() > foundation::kCommaPieceLimit) RefusePiece(piece);
    return ui::StrToInt(piece);
}

// Piece i as an integer that `within` accepts; any other number is a bad value like a text
// that is no number.
int PieceWithin(const std::vector<std::wstring>& pieces, std::size_t i,
                bool (*within)(std::int64_t)) {
    const int value = PieceValue(pieces, i);
    // The error quotes the piece as typed, not the converted value.
    if (!within(value)) RefusePiece(PieceText(pieces, i));
    return value;
}

std::wstring Read(model::PanelContext& form, const std::wstring& file, const wchar_t* section,
                  const wchar_t* key) {
    std::wstring value;
    foundation::ReadIniString(form.Api().profile, file, section, key, value);
    return value;
}

void Write(model::PanelContext& form, const std::wstring& file, const wchar_t* section,
           const wchar_t* key, const std::wstring& value) {
    foundation::WriteIniString(form.Api().profile, file, section, key, value);
}

bool FileExists(model::PanelContext& form, const std::wstring& path) {
    auto attributes = form.Api().files.GetAttributes(path);
    // A path that does not exist or is a directory counts as no file.
    return attributes && (*attributes & platform::attr::kDirectory) == 0;
}

// Selects preset n into the current record and shows it (ApplyPresetLine's steps 3 and 4).
void SelectAndShow(model::PanelContext& form, int preset) {
    (void)device::WritePreset(form.Api().hid, form.State().Device, preset);
    ShowPreset(form, preset);
    (void)SetEqEnable(form);
}

}  // namespace

std::wstring UserDataFolder(model::PanelContext& form) {
    std::optional<std::wstring> appData = form.Api().environment.GetVariable(L"APPDATA");
    std::wstring folder;
    // A missing or too-long APPDATA leaves the folder empty, so the path starts with a backslash.
    if (appData && appData->size() <= foundation::kEnvironmentValueLimit) folder = *appData;
    return folder + L"\\" + form.State().UserFolder;
}

void WriteProfile(model::PanelContext& form, const std::wstring& file) {
    auto& state = form.State();
    auto& device = state.Device;
    // SavingProfile is held at 1 while the loop below rewrites CurrentEq slot by slot.
    device.SavingProfile = 1;
    for (int n = 1; n <= 4; ++n) {
        (void)device::UnpackEqRecord(device.Image, device::PresetSlot(n), device.CurrentEq);
        const std::wstring key = L"S" + platform::text::Decimal(n);
        // Each line carries the same EqEnable value.
        Write(form, file, L"EQ", key.c_str(), PresetLine(device.CurrentEq, state.EqEnable));
    }
    // The current preset's record is restored. With an invalid CurrentPreset, CurrentEq keeps
    // preset 4.
    if (state.CurrentPreset >= 1 && state.CurrentPreset <= 4)
        (void)device::UnpackEqRecord(device.Image, device::PresetSlot(state.CurrentPreset),
                                     device.CurrentEq);
    const device::ThreeDRecord& d3 = device.CurrentThreeD;
    Write(form, file, L"3D", L"LeftAlpha", platform::text::Decimal(d3.leftAlpha));
    Write(form, file, L"3D", L"LeftBeta", platform::text::Decimal(d3.leftBeta));
    Write(form, file, L"3D", L"RightAlpha", platform::text::Decimal(d3.rightAlpha));
    Write(form, file, L"3D", L"RightBeta", platform::text::Decimal(d3.rightBeta));
    Write(form, file, L"3D", L"FBM", platform::text::Decimal(state.FbmOn));
    Write(form, file, L"3D", L"3DEN", platform::text::Decimal(state.ThreeDEnable));
    Write(form, file, L"Effect", L"CurrentEffect", platform::text::Decimal(state.CurrentEffect));
    for (const SpeakerKey& speaker : kWriteOrder) {
        auto* image = model::Find<ui::TImage>(form, geometry::kSpeakerImages[speaker.speaker]);
        // A missing speaker picture is written as 0,0.
        const int left = image != nullptr ? image->Left() : 0;
        const int top = image != nullptr ? image->Top() : 0;
        Write(form, file, L"Virtual7ch1", speaker.key,
              platform::text::Decimal(left) + L"," + platform::text::Decimal(top));
    }
    Write(form, file, L"Virtual7ch1", L"7ch1EN", platform::text::Decimal(state.Virtual7ch1Enable));
    Write(form, file, L"LED", L"LEDON", platform::text::Decimal(state.LedOn));
    device.SavingProfile = 0;
}

void ApplyPresetLine(model::PanelContext& form, const std::vector<std::wstring>& pieces, int target,
                     int shown) {
    auto& state = form.State();
    auto& device = state.Device;
    // An invalid target changes nothing, not even EqEnable.
    if (target < 1 || target > 4) return;
    for (std::size_t band = 0; band < device::kBandCount; ++band) {
        // Each band is clamped by BandCode before it goes into CurrentEq. The slot is repacked
        // after every band, so the last pack holds all five.
        const int value = foundation::bounds::BandCode(PieceValue(pieces, band));
        device.CurrentEq.band[band] = static_cast<std::uint16_t>(value);
        // The kept offset for code 1024 with travel 100 is (2048 - 1024) × 100 / 2048 = 50.
        state.SliderOffsets[target - 1][band] =
            StoredOffsetFromBandCode(value, state.Skin.geometry.eqTravel);
        (void)device::PackEqRecord(device.Image, device::PresetSlot(target), device.CurrentEq);
    }
    // The sixth piece sets the global EqEnable, so the last line read wins.
    state.EqEnable = PieceValue(pieces, kLinePieces - 1);
    SelectAndShow(form, target);
    // Reselecting the shown preset makes the display end on it, not on the line just stored.
    if (shown >= 1 && shown <= 4) SelectAndShow(form, shown);
}

void ReadProfile(model::PanelContext& form, const std::wstring& file) {
    auto& state = form.State();
    auto& hid = form.Api().hid;
    // SyncOn is cleared for an inactive device before any write, and it stays cleared.
    if (state.DeviceActive == 0) state.Device.SyncOn = 0;
    (void)device::WriteDspEnable(hid, state.Device, state.EqEnable);
    (void)device::Write3DPath(hid, state.Device, state.ThreeDEnable);
    for (int n = 1; n <= 4; ++n) {
        const std::wstring key = L"S" + platform::text::Decimal(n);
        // The lines are applied S1 to S4, each shown against the current preset. A bad piece
        // throws and skips everything after it.
        ApplyPresetLine(form, Pieces(Read(form, file, L"EQ", key.c_str())), n, state.CurrentPreset);
    }
    (void)device::WriteDspEnable(hid, state.Device, state.EqEnable);
    // The effect must pass IsEffect. The result of SelectEffectNumber is ignored.
    SelectEffectNumber(form, PieceWithin({Read(form, file, L"Effect", L"CurrentEffect")}, 0,
                                         foundation::bounds::IsEffect));
    state.Virtual7ch1Enable = PieceValue({Read(form, file, L"Virtual7ch1", L"7ch1EN")}, 0);
    for (int i = 0; i < geometry::kSpeakerCount; ++i) {
        const auto pieces = Pieces(Read(form, file, L"Virtual7ch1", kReadOrder[i]));
        // A position off the window's coordinates is off any stage.
        const int left = PieceWithin(pieces, 0, foundation::bounds::IsCoordinate);
        const int top = PieceWithin(pieces, 1, foundation::bounds::IsCoordinate);
        if (auto* image = model::Find<ui::TImage>(form, geometry::kSpeakerImages[i]))
            image->SetBounds(left, top, image->Width(), image->Height());
        // The 7.1 switch picture is refreshed once per speaker.
        ShowFlag(form, tags::kVirtualEnable);
    }
    // Positions are sent once, after all eight icons are placed.
    SendKeptPositions(form);
    const std::wstring led = Read(form, file, L"LED", L"LEDON");
    // An absent LED value leaves LedOn and the LED as they were.
    if (!led.empty()) {
        state.LedOn = PieceValue({led}, 0);
        ShowFlag(form, tags::kLed);
        (void)SetLed(form);
    }
    form.ShowPage(state.CurrentPage);  // what the load showed or hid follows the page
}

int SaveLastProfile(model::PanelContext& form) {
    const std::wstring folder = UserDataFolder(form);
    (void)form.Api().files.CreateFolder(folder);
    WriteProfile(form, folder + L"\\" + kLastProfileName);
    // The result is always 0.
    return 0;
}

int LoadLastProfile(model::PanelContext& form) {
    const std::wstring path = UserDataFolder(form) + L"\\" + kLastProfileName;
    // A missing file, or a directory of that name, returns 1 without reading.
    if (!FileExists(form, path)) return 1;
    ReadProfile(form, path);
    return 0;
}

int LoadDefaultProfile(model::PanelContext& form) {
    const std::wstring path = UserDataFolder(form) + L"\\" + kDefaultProfileName;
    if (!FileExists(form, path)) return 1;
    ReadProfile(form, path);
    return 0;
}

// The current preset is both the target line and the preset shown. A value outside 1 to 4 makes
// ApplyPresetLine return without change.
void ApplyDefaultPresetLine(model::PanelContext& form) {
    const int preset = form.State().CurrentPreset;
    const std::wstring path = UserDataFolder(form) + L"\\" + kDefaultProfileName;
    const std::wstring key = L"S" + platform::text::Decimal(preset);
    ApplyPresetLine(form, Pieces(Read(form, path, L"EQ", key.c_str())), preset, preset);
}

}  // namespace panel::sound
