/*
 * Menu items form a tree of non-owning parent and child pointers that both sides keep in step. A
 * popup menu has a root item created through its owner, and Popup runs OnPopup, asks the backend
 * for the chosen entry, then clicks it, each under the application's Guard.
 */
#include "ui/menu.h"

#include <algorithm>

#include "ui/application.h"

namespace ui {

TMenuItem::TMenuItem(TComponent& owner, std::wstring name) : TComponent(owner, std::move(name)) {}

TMenuItem::~TMenuItem() {
    // The children's parent pointers are cleared, so their own destructors do not call back into
    // this item once it is gone.
    for (TMenuItem* child : items_)
        child->parentItem_ = nullptr;
    if (parentItem_) parentItem_->RemoveItem(*this);
}

void TMenuItem::AddItem(TMenuItem& item) {
    // An item sits in one submenu at a time: adding it here first detaches it from its previous
    // parent.
    if (item.parentItem_) item.parentItem_->RemoveItem(item);
    item.parentItem_ = this;
    items_.push_back(&item);
}

void TMenuItem::RemoveItem(TMenuItem& item) {
    items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end());
    item.parentItem_ = nullptr;
}

void TMenuItem::ClearItems() {
    while (!items_.empty()) {
        TMenuItem* last = items_.back();
        RemoveItem(*last);
        if (TComponent* owner = last->Owner()) owner->RemoveComponent(*last);
    }
}

void TMenuItem::Click() {
    if (enabled_ && OnClick) OnClick(*this);
}

TPopupMenu::TPopupMenu(TComponent& owner, std::wstring name) : TComponent(owner, std::move(name)) {
    root_ = &owner.Add<TMenuItem>(Name() + L"Items");
}

void TPopupMenu::Popup(Point screen) {
    if (OnPopup) App().Guard([&] { OnPopup(*this); });
    TMenuItem* chosen = GetBackend().TrackPopupMenu(*this, screen);
    if (chosen) App().Guard([&] { chosen->Click(); });
}

}  // namespace ui
