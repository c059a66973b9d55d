// TCTrayIcon: the notification-area icon of the application. Minimize() sends the application
// to the tray (no taskbar button), a double click restores it, and releasing a right click
// opens the popup menu at the cursor.
#pragma once

#include <memory>
#include <string>

#include "ui/backend.h"
#include "ui/component.h"

namespace ui {

class TImageList;
class TPopupMenu;

class TCTrayIcon : public TComponent {
  public:
    TCTrayIcon(TComponent& owner, std::wstring name);
    ~TCTrayIcon() override;
    std::wstring ClassName() const override { return L"TCTrayIcon"; }

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Tooltip text; the notification area holds at most 127 characters.
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint);
    TImageList* Icons() const { return icons_; }
    void SetIcons(TImageList* icons);
    int IconIndex() const { return iconIndex_; }
    void SetIconIndex(int index);
    const Picture* CurrentIcon() const;
    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
    // Hide the application window (and so its taskbar button) whenever it is minimised.
    bool HideOnMinimize() const { return hideOnMinimize_; }
    void SetHideOnMinimize(bool on) { hideOnMinimize_ = on; }

    void Minimize();
    void Restore();
    // Mouse messages on the icon (the backend forwards them): double click restores, the release
    // of a right click opens the popup menu.
    void IconMouseMessage(std::uint32_t message);

    TNotifyEvent OnDblClick;

  protected:
    void Loaded() override;

  private:
    void Sync();

    bool visible_ = true;
    std::wstring hint_;
    TImageList* icons_ = nullptr;
    int iconIndex_ = 0;
    TPopupMenu* popupMenu_ = nullptr;
    bool hideOnMinimize_ = true;
    std::unique_ptr<TrayPeer> peer_;
};

}  // namespace ui
