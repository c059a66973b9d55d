// The pictures a form hands its backend to decode ahead of a paint: those a paint of the whole
// form would draw now, in the order it draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/tests/fixture.h"
#include "ui/tests/picture_bytes.h"

namespace ui::testing {
namespace {

class DecodeAheadTest : public UiTest {
  protected:
    DecodeAheadTest() { EXPECT_EQ(machine.files().CreateFolder(L"C:\\skin"), 0u); }
    TImage& ImageOf(TComponent& owner, TWinControl& parent, const wchar_t* name, Rect r) {
        TImage& image = owner.Add<TImage>(name);
        image.SetParent(&parent);
        image.SetBounds(r.left, r.top, r.Width(), r.Height());
        const std::wstring path = Path(name);
        EXPECT_EQ(machine.files().WriteAll(path, PngHeader(static_cast<std::uint32_t>(r.Width()),
                                                           static_cast<std::uint32_t>(r.Height()))),
                  0u);
        image.LoadPicture(path);
        return image;
    }
    static std::wstring Path(const wchar_t* name) {
        return std::wstring(L"C:\\skin\\") + name + L".png";
    }
};

TEST_F(DecodeAheadTest, ThePicturesAPaintWouldDrawInItsOrder) {
    PlainForm& form = ShowForm();
    ImageOf(form, form, L"Back", {0, 0, 800, 500});
    TNotebook& book = form.Add<TNotebook>(L"Book", std::vector<std::wstring>{L"One", L"Two"});
    book.SetBounds(100, 100, 400, 300);
    ImageOf(form, book.Page(0), L"ShownPage", {10, 10, 50, 50});
    ImageOf(form, book.Page(1), L"HiddenPage", {10, 10, 50, 50});
    ImageOf(form, form, L"Hidden", {0, 0, 10, 10}).Hide();
    ImageOf(form, form, L"Outside", {810, 0, 850, 40});
    form.Add<TImage>(L"Empty").SetBounds(0, 0, 10, 10);
    TCheckBox& windowed = form.Add<TCheckBox>(L"Windowed");  // paints itself, not the form
    ImageOf(form, windowed, L"InWindowed", {0, 0, 10, 10});
    ImageOf(form, form, L"Front", {700, 400, 800, 500});

    form.DecodeShownPicturesAhead();
    EXPECT_EQ(backend.DecodeAheadList(),
              (std::vector<std::wstring>{Path(L"Back"), Path(L"ShownPage"), Path(L"Front")}));

    book.SetPageIndex(1);  // a new list replaces the old
    form.DecodeShownPicturesAhead();
    EXPECT_EQ(backend.DecodeAheadList(),
              (std::vector<std::wstring>{Path(L"Back"), Path(L"HiddenPage"), Path(L"Front")}));
}

}  // namespace
}  // namespace ui::testing
