// Popup menus: items with captions, check marks, submenus and click handlers.
#pragma once

#include <string>
#include <vector>

#include "ui/component.h"

namespace ui {

class TMenuItem : public TComponent {
  public:
    TMenuItem(TComponent& owner, std::wstring name);
    ~TMenuItem() override;
    std::wstring ClassName() const override { return L"TMenuItem"; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption) { caption_ = caption; }
    bool Checked() const { return checked_; }
    void SetChecked(bool checked) { checked_ = checked; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    // Submenu entries (not owned: the form owns every item).
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    TMenuItem* ParentItem() const { return parentItem_; }
    void AddItem(TMenuItem& item);
    void RemoveItem(TMenuItem& item);
    // Removes and destroys every entry of the submenu.
    void ClearItems();

    TNotifyEvent OnClick;
    void Click();

  private:
    std::wstring caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
    TMenuItem* parentItem_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
  public:
    TPopupMenu(TComponent& owner, std::wstring name);
    std::wstring ClassName() const override { return L"TPopupMenu"; }
    // The top level entries.
    TMenuItem& Items() { return *root_; }
    // Shows the menu at a screen point and clicks the chosen entry.
    void Popup(Point screen);

    // Runs each time the menu is about to show, before its entries are shown: entries that
    // follow outside changes (files of a folder) are brought up to date here.
    TNotifyEvent OnPopup;

  private:
    TMenuItem* root_ = nullptr;
};

}  // namespace ui
