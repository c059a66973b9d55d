/*
 * Puts the skin's picture records, held in the window state, onto the window's pictures and then
 * shapes the window. ApplySkin first handles the pictures named like their keys, then the
 * state-dependent pictures with the record their state picks. It then does the effect buttons by
 * Tag, the emptied level meter, the page buttons and bevels, and finally the outline or client
 * size. The RegionCut value in the audio configuration file chooses between the region file and
 * the size of MainFormImage's picture. The skin records must already be read before ApplySkin
 * runs.
 */
#include "panel/shell/skin_apply.h"

#include "foundation/int_conversion.h"
#include "foundation/profile_values.h"
#include "panel/model/panel_context.h"
#include "panel/shell/page_controls.h"
#include "panel/shell/pages.h"
#include "panel/shell/picture_record.h"
#include "panel/shell/press_dispatch.h"
#include "panel/shell/skin_controls.h"
#include "panel/shell/skin_reader.h"
#include "ui/region.h"

namespace panel::shell {
namespace {

using model::MainFormState;

// A missing control is passed over silently. The record is looked up by key, which for
// state-dependent pictures differs from the control's name.
void Apply(model::PanelContext& form, std::wstring_view control, std::wstring_view key) {
    if (auto* image = model::Find<ui::TImage>(form, std::wstring(control)))
        ApplyPictureRecord(form, form.State().Skin.Picture(key), *image);
}

void ApplyWindowShape(model::PanelContext& form) {
    std::wstring regionCut;
    (void)foundation::ReadIniString(form.Api().profile,
                                    form.State().AppFolder + foundation::kAudioConfigFileName,
                                    L"Skin", L"RegionCut", regionCut);
    // Read leniently: a missing or non-numeric RegionCut counts as 0, and the window just takes
    // its picture's size.
    if (foundation::LenientToInt(regionCut) != 0) {
        ApplyRegion(form, RegionFile(form));
        return;
    }
    const ui::Picture& picture = model::Find<ui::TImage>(form, L"MainFormImage")->GetPicture();
    if (!picture.Empty()) form.MainWindow().SetClientSize(picture.Width(), picture.Height());
}

}  // namespace

std::wstring RegionFile(const model::PanelContext& form) {
    return SkinFolder(form.State()) + std::wstring(geometry::kSkinRegionFileName);
}

void ApplySkin(model::PanelContext& form) {
    MainFormState& s = form.State();
    // Pictures named like their control (the About window's logo has a section of its own).
    for (const geometry::SkinSection& section : geometry::kSkinSections) {
        // The About section's logo is stored in aboutLogo rather than in the picture map.
        if (section.name == L"About") continue;
        for (const geometry::SkinKey& key : section.keys) {
            if (key.kind == geometry::SkinValueKind::Picture && key.used)
                Apply(form, key.name, key.name);
        }
    }
    // State controls run after the named pictures, so for a control named in both, the state's
    // record is the one that stays.
    for (std::wstring_view control : StateControls())
        Apply(form, control, CurrentRecordKey(s, control));
    for (int n = 1; n <= 5; ++n) {
        // Effect n (1..5) is the picture tagged kFirstEffect + n - 1; for example, effect 3 uses
        // Tag kFirstEffect + 2.
        if (ui::TImage* button = FindTaggedImage(form, tags::kFirstEffect + n - 1))
            ApplyPictureRecord(form, s.Skin.Picture(EffectButtonRecordKey(s, n)), *button);
    }
    geometry::PictureRecord meter = s.Skin.Picture(L"MicProgressImage");
    // This is a copy with width 0 forced, so the meter starts empty while the stored record keeps
    // its own width.
    meter.width = 0;
    meter.hasWidth = true;
    ApplyPictureRecord(form, meter, *model::Find<ui::TImage>(form, L"MicProgressImage"));
    const PageButton* current = PageButtonOfPage(s.CurrentPage);
    // Page index 0 is used when the current page has no page button.
    ShowPageButtons(form, current != nullptr ? current->index : 0);
    for (const wchar_t* bevel : {L"Bevel2", L"Bevel3", L"Bevel4"}) {
        if (auto* control = model::Find<ui::TBevel>(form, bevel))
            control->SetVisible(s.Skin.geometry.bevelLine != 0);
    }
    ApplyWindowShape(form);
}

void ApplyRegion(model::PanelContext& form, const std::wstring& file) {
    const platform::ReadResult read = form.Api().files.ReadAll(file);
    if (!read.ok()) throw ui::Error(ui::ErrorKind::FileOpen, L"Cannot open file \"" + file + L"\"");
    std::optional<ui::RegionData> region = ui::ParseRegionData(read.data);
    ui::TForm& window = form.MainWindow();
    if (region) {
        // The window's left and top stay as they are; the right and bottom of the region's
        // bounding box become its width and height.
        window.SetBounds(window.Left(), window.Top(), region->bounds.right, region->bounds.bottom);
        window.SetRegion(std::move(region));
    }
    // This runs whether or not the data parsed, so the client size still follows the background
    // picture.
    const ui::Picture& picture = model::Find<ui::TImage>(form, L"MainFormImage")->GetPicture();
    if (!picture.Empty()) window.SetClientSize(picture.Width(), picture.Height());
}

}  // namespace panel::shell
