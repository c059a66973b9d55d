/*
 * Decides which main-window pictures and captions each page shows, paints the page buttons and
 * performs the page switch. ShowPage applies the skin or language record of each listed picture,
 * page button, tagged effect button and caption, and tests its page. It then forces the
 * always-hidden controls off and sets the beep switch. OnLabelPageMouseDown gates on the device
 * and sets CurrentPage. It highlights the button, starts or stops level capture and writes the DSP
 * settings, then shows the page, all inside one paint batch.
 */
#include "panel/shell/pages.h"

#include <string>

#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "panel/device/feature_writes.h"
#include "panel/device/level_capture.h"
#include "panel/model/panel_context.h"
#include "panel/shell/bee_switch.h"
#include "panel/shell/caption_apply.h"
#include "panel/shell/language_keys.h"
#include "panel/shell/page_controls.h"
#include "panel/shell/picture_record.h"
#include "panel/shell/press_dispatch.h"
#include "panel/shell/skin_controls.h"

namespace panel::shell {
namespace {

// The pictures a page shows or hides by their record, in the order of the pages.
constexpr std::wstring_view kPagePictures[] = {
    // Every page.
    L"MainFormImage", L"CloseImage", L"MinimizeImage", L"DeviceActiveImage", L"Menu1Image",
    L"Menu2Image", L"Menu3Image", L"LogoImage", L"DeviceInImage", L"DeviceOutImage", L"LEDImage",
    // EQ.
    L"Back_EQImage", L"EQEQENImage", L"EQ3DENImage", L"EQResetImage", L"EQS1Image", L"EQS2Image",
    L"EQS3Image", L"EQS4Image", L"EQButtonLineImage1", L"EQButtonLineImage2", L"EQButtonLineImage3",
    L"EQButtonLineImage4", L"EQButtonLineImage5", L"EQGraduationImage", L"EQ60HzBarImage",
    L"EQ300HzBarImage", L"EQ1200HzBarImage", L"EQ3600HzBarImage", L"EQ12000HzBarImage",
    L"EQ60HzSliderImage", L"EQ300HzSliderImage", L"EQ1200HzSliderImage", L"EQ3600HzSliderImage",
    L"EQ12000HzSliderImage", L"EQ60HzBarDownImage", L"EQ300HzBarDownImage", L"EQ1200HzBarDownImage",
    L"EQ3600HzBarDownImage", L"EQ12000HzBarDownImage",
    // Effect.
    L"Back_EffectImage", L"EffectButtonNonImage", L"EffectButtonTheaterImage",
    L"EffectButtonBathroomImage", L"EffectButtonLivingroomImage", L"EffectButtonStoneGalleryImage",
    L"EffectButtonLineImage1", L"EffectButtonLineImage2", L"EffectButtonLineImage3",
    L"EffectButtonLineImage4", L"EffectPicImage",
    // Mic.
    L"Back_MicImage", L"MicBoostImage", L"MicMuteImage", L"MicButtonLineImage", L"MicPicImage",
    L"MicProgressImage", L"MicGainImage", L"MicGraduationImage", L"MicBarImage", L"MicSliderImage",
    L"MicValueImage", L"MicBarDownImage",
    // Virtual 7.1.
    L"Back_Virtual7p1Image", L"VirtualEnableImage", L"VirtualClockwiseImage",
    L"VirtualCounterclockwiseImage", L"VirtualEnlargeImage", L"VirtualNarrowImage",
    L"VirtualResetImage", L"VirtualPicImage", L"VirtualCImage", L"VirtualLImage", L"VirtualLSImage",
    L"VirtualLBImage", L"VirtualRBImage", L"VirtualRSImage", L"VirtualRImage", L"VirtualSUBImage"};

// Kept hidden whatever their records say: the 3D page is not offered, synchronisation is off,
// and no skin or language places the knobs' value captions.
constexpr std::wstring_view kAlwaysHidden[] = {
    L"Page3DImage",         L"Page3DLabel",       L"SyncImage",          L"SyncLabel",
    L"EQ60HzValueLabel",    L"EQ300HzValueLabel", L"EQ1200HzValueLabel", L"EQ3600HzValueLabel",
    L"EQ12000HzValueLabel", L"D3LBetaValueLabel", L"D3LAlphaValueLabel", L"D3RBetaValueLabel",
    L"D3RAlphaValueLabel"};

// A record on kPageAll shows on every page; a record on page 3 shows only while page 3 is shown.
bool OnPage(int recordPage, int page) {
    return recordPage == geometry::kPageAll || recordPage == page;
}

bool AlwaysHidden(std::wstring_view name) {
    for (std::wstring_view hidden : kAlwaysHidden) {
        if (hidden == name) return true;
    }
    return false;
}

void ShowByRecord(model::PanelContext& form, std::wstring_view control,
                  const geometry::PictureRecord& r, int page) {
    // Controls not found on the window are skipped; a picture is visible only when its record
    // names a file and belongs to the page.
    if (auto* image = model::Find<ui::TImage>(form, std::wstring(control)))
        image->SetVisible(r.Given() && OnPage(r.page, page));
}

void ShowCaptions(model::PanelContext& form, int page) {
    const model::MainFormState& s = form.State();
    for (const CaptionKey& key : kCaptionKeys) {
        // Only the key that CaptionKeyOf currently selects for a target is applied, so other keys
        // sharing that target do not override it; always-hidden targets are skipped because
        // ShowPage hides them afterwards.
        if (CaptionKeyOf(s, key.target) != key.name || AlwaysHidden(key.target)) continue;
        auto* label = model::Find<ui::TLabel>(form, std::wstring(key.target));
        if (label == nullptr) continue;
        const model::CaptionRecord& r = s.Language.Caption(key.name);
        // A caption stays hidden when its text is one that HidesCaption rejects, even on its own
        // page.
        label->SetVisible(!foundation::HidesCaption(r.entry.text) && OnPage(r.page, page));
    }
}

bool BeeOffered(model::PanelContext& form) {
    std::wstring bee;
    (void)foundation::ReadIniString(form.Api().profile,
                                    form.State().AppFolder + foundation::kAudioConfigFileName,
                                    L"Version", L"Bee", bee);
    // Only a Bee value that converts to exactly 1 offers the beep switch.
    return foundation::LenientToInt(bee) == 1;
}

void SetPageLabelColours(model::PanelContext& form, int selectedPage) {
    model::MainFormState& s = form.State();
    // All page labels take their colours from the LabelPageEQ record; operator[] inserts an empty
    // record when the language has none.
    model::CaptionRecord& record = s.Language.captions[L"LabelPageEQ"];
    for (const PageButton& button : kPageButtons) {
        if (auto* label = model::Find<ui::TLabel>(form, std::wstring(button.label)))
            ApplyCaptionColour(s.Language.global, record, *label, button.page != selectedPage);
    }
}

}  // namespace

void ShowPageButtons(model::PanelContext& form, int index) {
    const geometry::SkinRecords& skin = form.State().Skin;
    for (const PageButton& button : kPageButtons) {
        // The 3D button has no skin keys and keeps its pictures untouched.
        if (button.upKey.empty()) continue;
        auto* image = model::Find<ui::TImage>(form, std::wstring(button.image));
        if (image == nullptr) continue;
        const bool pressed = button.index == index;
        ApplyPictureRecord(form, skin.Picture(pressed ? button.downKey : button.upKey), *image);
        // Only the pressed button also loads its side picture into MainLeftImage.
        if (pressed)
            ApplyPictureRecord(form, skin.Picture(button.sideKey),
                               *model::Find<ui::TImage>(form, L"MainLeftImage"));
    }
}

void HighlightPageButton(model::PanelContext& form, int index) {
    ShowPageButtons(form, index);
    const PageButton* button = PageButtonOfIndex(index);
    // An index with no button passes page 0, which is then compared against each button's page.
    SetPageLabelColours(form, button != nullptr ? button->page : 0);
}

void ShowPage(model::PanelContext& form, int page) {
    const model::MainFormState& s = form.State();
    for (std::wstring_view control : kPagePictures)
        ShowByRecord(form, control, s.Skin.Picture(CurrentRecordKey(s, control)), page);
    for (const PageButton& button : kPageButtons) {
        if (!button.upKey.empty())
            ShowByRecord(form, button.image, s.Skin.Picture(button.upKey), page);
    }
    for (int n = 1; n <= 5; ++n) {
        // Effect buttons are found by Tag rather than by name because the pictures' names do not
        // all match the effect they serve.
        if (ui::TImage* button = FindTaggedImage(form, tags::kFirstEffect + n - 1)) {
            const geometry::PictureRecord& r = s.Skin.Picture(EffectButtonRecordKey(s, n));
            button->SetVisible(r.Given() && OnPage(r.page, page));
        }
    }
    ShowCaptions(form, page);
    // Hiding runs after every visibility rule above, so these controls end hidden whatever their
    // records say.
    for (std::wstring_view name : kAlwaysHidden) {
        if (auto* control = model::Find<ui::TControl>(form, std::wstring(name))) control->Hide();
    }
    ShowBeeSwitch(form, page == geometry::kPageVirtual7ch1 && BeeOffered(form));
}

void OnLabelPageMouseDown(model::PanelContext& form, int tag) {
    model::MainFormState& s = form.State();
    // With no active device, only the warning is shown and the page stays unchanged.
    if (s.DeviceActive == 0) {
        ShowWarning(form);
        return;
    }
    const PageButton* button = PageButtonOfTag(tag);
    if (button == nullptr) return;
    platform::Platform& api = form.Api();
    // The highlight and the page appear together, although the queue is handled in between.
    const ui::PaintBatch repaintOnce(form.MainWindow());
    s.CurrentPage = button->page;
    HighlightPageButton(form, button->index);
    if (button->page == geometry::kPageMic) {
        // Pending messages are handled before the capture starts on the Mic page, and before
        // capture stops when switching to EQ.
        form.MainWindow().App().ProcessMessages();
        device::StartLevelCapture(api.waveIn, s.Device, form.MainWindow().Handle());
    } else {
        if (button->page == geometry::kPageEq) form.MainWindow().App().ProcessMessages();
        device::StopLevelCapture(api.waveIn, s.Device);
    }
    // EQ and 3D both rewrite the DSP enable flag; the write results are ignored.
    if (button->page == geometry::kPageEq || button->page == geometry::kPage3D)
        (void)device::WriteDspEnable(api.hid, s.Device, s.EqEnable);
    if (button->page == geometry::kPage3D)
        (void)device::Write3DPath(api.hid, s.Device, s.ThreeDEnable);
    ShowPage(form, s.CurrentPage);
    SetPageLabelColours(form, s.CurrentPage);
}

void ShowWarning(model::PanelContext& form) {
    // The text comes from the language's LabelWarning caption and the title from the
    // configuration.
    form.MainWindow().App().ShowMessageBox(
        form.State().Language.Caption(L"LabelWarning").entry.text,
        form.State().Config.InstallAppTitle, ui::mb::kOk | ui::mb::kIconWarning);
}

}  // namespace panel::shell
