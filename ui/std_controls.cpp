/*
 * Gives the standard controls their behaviour. Each constructor sets a default size quietly, and
 * each setter stores its state and then calls Changed so the backend can follow. Check boxes and
 * radio buttons click only when their checked state really changes, and a radio button that gets
 * checked unchecks the radio buttons under the same parent. The list controls bump a version on
 * every change to their items. The directory list box builds parallel name and path lists from a
 * path and the backend's file search. The notebook owns its pages and shows only the selected one.
 */
#include "ui/std_controls.h"

#include <algorithm>

#include "platform/text.h"
#include "ui/backend.h"

namespace ui {

void TButtonControl::SetCaption(const std::wstring& caption) {
    caption_ = caption;
    Changed();
}

TCheckBox::TCheckBox(TComponent& owner, std::wstring name)
    : TButtonControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 97, 17);
}

void TCheckBox::SetChecked(bool checked) {
    // Setting the same value returns before Changed and Click, so a click reports only a real
    // change.
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
    Click();
}

TRadioButton::TRadioButton(TComponent& owner, std::wstring name)
    : TButtonControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
    // Unchecking neither clicks nor visits siblings. This is also where each recursive
    // SetChecked(false) on a sibling stops.
    if (!checked) return;
    if (Parent()) {
        for (TControl* sibling : Parent()->Controls()) {
            // Only TRadioButton siblings under this parent are unchecked; radio buttons under
            // other parents form separate groups.
            auto* radio = dynamic_cast<TRadioButton*>(sibling);
            if (radio && radio != this) radio->SetChecked(false);
        }
    }
    // Click runs after the siblings are unchecked, so OnClick sees the group's final state.
    Click();
}

TBitBtn::TBitBtn(TComponent& owner, std::wstring name) : TButtonControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 75, 25);
}

void TBitBtn::SetDefault(bool on) {
    default_ = on;
    Changed();
}

void TListControl::AddItem(const std::wstring& text) {
    items_.push_back(text);
    ++itemsVersion_;
    Changed();
}

void TListControl::ClearItems() {
    items_.clear();
    // The selection is reset because the old index would point past the emptied list.
    itemIndex_ = -1;
    ++itemsVersion_;
    Changed();
}

void TListControl::SetItems(std::vector<std::wstring> items) {
    items_ = std::move(items);
    itemIndex_ = -1;
    ++itemsVersion_;
    Changed();
}

void TListControl::SetItemIndex(int index) {
    // An index out of range becomes -1 instead of being clamped. With Count 2, an index of 5
    // selects nothing.
    if (index < -1 || index >= Count()) index = -1;
    itemIndex_ = index;
    Changed();
}

TComboBox::TComboBox(TComponent& owner, std::wstring name) : TListControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 145, 21);
}

std::wstring TComboBox::Text() const {
    return ItemIndex() >= 0 ? Items()[static_cast<std::size_t>(ItemIndex())] : L"";
}

void TComboBox::UserSelect(int index) {
    SetItemIndex(index);
    // Only user selections fire OnChange; SetItemIndex alone never does.
    if (OnChange) OnChange(*this);
}

TListBox::TListBox(TComponent& owner, std::wstring name) : TListControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 121, 97);
}

TDirectoryListBox::TDirectoryListBox(TComponent& owner, std::wstring name)
    : TListControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 145, 97);
}

void TDirectoryListBox::SetDirectory(const std::wstring& path) {
    std::wstring dir = path;
    // Trailing separators are trimmed, but a three-character root keeps its slash.
    // "C:\\App\\Skin\\" becomes "C:\\App\\Skin", while "C:\\" stays as it is.
    while (dir.size() > 3 && (dir.back() == L'\\' || dir.back() == L'/'))
        dir.pop_back();
    directory_ = dir;
    std::vector<std::wstring> names;
    paths_.clear();
    // The drive ("C:\") and every folder down to the directory itself.
    std::size_t start = 0;
    const std::size_t firstSlash = dir.find(L'\\');
    if (firstSlash != std::wstring::npos) {
        // The root entry keeps its backslash, as in "C:\\".
        paths_.push_back(dir.substr(0, firstSlash + 1));
        names.push_back(paths_.back());
        start = firstSlash + 1;
    }
    // Each piece between backslashes adds its prefix as a path and the piece as a name.
    // "C:\\App\\Skin" adds "C:\\App"/"App" and "C:\\App\\Skin"/"Skin".
    while (start < dir.size()) {
        std::size_t end = dir.find(L'\\', start);
        if (end == std::wstring::npos) end = dir.size();
        paths_.push_back(dir.substr(0, end));
        names.push_back(dir.substr(start, end - start));
        start = end + 1;
    }
    // Its subfolders, sorted by name; hidden folders are not listed.
    std::vector<std::wstring> subfolders;
    // A root such as "C:\\" already ends in a backslash, so no second one is appended.
    const std::wstring base = dir.back() == L'\\' ? dir : dir + L"\\";
    for (const auto& entry : GetBackend().Files().Find(base + L"*")) {
        if (!entry.IsFolder() || entry.name == L"." || entry.name == L"..") continue;
        if (entry.attributes & platform::attr::kHidden) continue;
        subfolders.push_back(entry.name);
    }
    std::sort(subfolders.begin(), subfolders.end(),
              [](const std::wstring& a, const std::wstring& b) {
                  // The sort ignores case, so "midnight" falls between "Daylight" and "Zebra".
                  return platform::text::LessNoCase(a, b);
              });
    for (const auto& name : subfolders) {
        paths_.push_back(base + name);
        names.push_back(name);
    }
    // paths_ and names grow in step, so ItemPath(i) matches Items()[i]. SetItems also clears the
    // selection and bumps the version.
    SetItems(std::move(names));
}

std::wstring TDirectoryListBox::ItemPath(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size())) return L"";
    return paths_[static_cast<std::size_t>(index)];
}

TProgressBar::TProgressBar(TComponent& owner, std::wstring name)
    : TWinControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 150, 16);
}

void TProgressBar::SetRange(int min, int max) {
    min_ = min;
    max_ = max;
    // The upper bound max(min_, max_) keeps std::clamp's lower bound at or below its upper one
    // when max is below min. The position then equals min.
    position_ = std::clamp(position_, min_, std::max(min_, max_));
    Changed();
}

void TProgressBar::SetPosition(int position) {
    position_ = std::clamp(position, min_, std::max(min_, max_));
    Changed();
}

void TProgressBar::SetSmooth(bool on) {
    smooth_ = on;
    Changed();
}

TPage::TPage(TComponent& owner, std::wstring name) : TWinControl(owner, std::move(name)) {}

TNotebook::TNotebook(TComponent& owner, std::wstring name, const std::vector<std::wstring>& pages)
    : TWinControl(owner, std::move(name)) {
    SetBoundsQuietly(0, 0, 150, 150);
    for (const auto& caption : pages) {
        auto page = std::make_unique<TPage>(*this, caption);
        page->SetParent(this);
        page->SetBounds(0, 0, Width(), Height());
        // Only the first page starts visible, matching pageIndex_ 0.
        page->SetVisible(pages_.empty());
        pages_.push_back(std::move(page));
    }
}

TNotebook::~TNotebook() {
    // Each page is detached from the notebook before pages_ releases it at the end of destruction.
    for (auto& page : pages_)
        page->SetParent(nullptr);
}

void TNotebook::SetPageIndex(int index) {
    // An index out of range is ignored, and the current page stays.
    if (index < 0 || index >= PageCount()) return;
    pageIndex_ = index;
    for (int i = 0; i < PageCount(); ++i)
        pages_[static_cast<std::size_t>(i)]->SetVisible(i == index);
    Changed();
}

void TNotebook::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    // The pages always fill the notebook from its own origin.
    for (auto& page : pages_)
        page->SetBounds(0, 0, width, height);
}

}  // namespace ui
