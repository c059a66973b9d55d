/*
 * The tray icon keeps its settings and passes each change to the backend peer through Sync, which
 * does nothing until Loaded has created the peer. Loaded also makes the application's minimise
 * hide its window while HideOnMinimize is set. Mouse messages from the icon restore the
 * application or open the popup menu.
 */
#include "ui/tray_icon.h"

#include "ui/application.h"
#include "ui/image_list.h"
#include "ui/menu.h"

namespace ui {

TCTrayIcon::TCTrayIcon(TComponent& owner, std::wstring name) : TComponent(owner, std::move(name)) {}

TCTrayIcon::~TCTrayIcon() = default;

void TCTrayIcon::Loaded() {
    peer_ = GetBackend().CreateTrayPeer(*this);
    // This assignment replaces any OnMinimize handler already set on the application.
    App().OnMinimize = [this](TComponent&) {
        if (hideOnMinimize_) GetBackend().ShowApplicationWindow(ShowCommand::Hide);
    };
    Sync();
}

void TCTrayIcon::Sync() {
    if (peer_) peer_->Sync();
}

void TCTrayIcon::SetVisible(bool visible) {
    visible_ = visible;
    Sync();
}

void TCTrayIcon::SetHint(const std::wstring& hint) {
    // Longer hints are cut to their first 127 characters.
    hint_ = hint.substr(0, 127);
    Sync();
}

void TCTrayIcon::SetIcons(TImageList* icons) {
    icons_ = icons;
    Sync();
}

void TCTrayIcon::SetIconIndex(int index) {
    iconIndex_ = index;
    Sync();
}

const Picture* TCTrayIcon::CurrentIcon() const {
    if (icons_) {
        if (const Picture* icon = icons_->Icon(iconIndex_)) return icon;
    }
    // Without an image list entry at the index, the application icon is used, or none when it is
    // empty.
    return App().Icon().Empty() ? nullptr : &App().Icon();
}

void TCTrayIcon::Minimize() {
    App().Minimize();
    GetBackend().ShowApplicationWindow(ShowCommand::Hide);
}

void TCTrayIcon::Restore() {
    App().Restore();
    GetBackend().ShowApplicationWindow(ShowCommand::Show);
    if (TForm* main = App().MainForm()) {
        main->Show();
        GetBackend().SetForegroundWindow(main->Handle());
    }
}

void TCTrayIcon::IconMouseMessage(std::uint32_t message) {
    if (message == msg::kLButtonDblClk) {
        Restore();
        if (OnDblClick) OnDblClick(*this);
    } else if (message == msg::kRButtonUp && popupMenu_) {
        popupMenu_->Popup(App().CursorPos());
    }
}

}  // namespace ui
