// The application object: owns the forms, the message hook, the title and icon, minimising
// and restoring, termination, message boxes and the exception display.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "ui/backend.h"
#include "ui/component.h"
#include "ui/error.h"
#include "ui/form.h"
#include "ui/picture.h"

namespace ui {

// Sees every queued message before it is dispatched; setting handled drops it.
using TMessageEvent = std::function<void(Message& message, bool& handled)>;

class TApplication : public TComponent {
  public:
    explicit TApplication(Backend& backend);
    ~TApplication() override;

    std::wstring ClassName() const override { return L"TApplication"; }
    Backend& GetBackend() const { return backend_; }

    // Creates a form owned by the application; the first one created becomes the main form.
    // OnCreate of the form runs once its constructor is done.
    template <class F, class... Args>
    F& CreateForm(Args&&... args) {
        F& form = Add<F>(std::forward<Args>(args)...);
        if (!mainForm_) mainForm_ = &form;
        return form;
    }
    TForm* MainForm() const { return mainForm_; }

    const std::wstring& Title() const { return title_; }
    void SetTitle(const std::wstring& title);
    const Picture& Icon() const { return icon_; }
    void SetIcon(const Picture& icon);
    // The application window, class "TApplication", titled with the title.
    std::uintptr_t Handle() const { return backend_.ApplicationWindow(); }

    bool ShowMainForm() const { return showMainForm_; }
    void SetShowMainForm(bool show) { showMainForm_ = show; }

    void Minimize();
    void Restore();
    bool Minimized() const { return minimized_; }
    // The system minimised or restored the application window by itself.
    void MinimizedBySystem();
    void RestoredBySystem();
    TNotifyEvent OnMinimize;
    TNotifyEvent OnRestore;

    // Shows the main form (unless switched off) and runs the message loop until Terminate.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages() { backend_.ProcessMessages(); }

    TMessageEvent OnMessage;
    // The backend calls this for every queued message; true when the hook handled it.
    bool HookMessage(Message& message);

    Point CursorPos() const { return backend_.CursorPos(); }
    int ShowMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags);
    // The standard exception display: the message (with a final period) in an error box
    // captioned with the title.
    void ShowException(const Error& error);
    // Shows the exception being handled; anything not of the project's error type is shown
    // with an empty message.
    void HandleException();
    // Runs an event handler, showing what it raises.
    void Guard(const std::function<void()>& handler);

  private:
    Backend& backend_;
    TForm* mainForm_ = nullptr;
    std::wstring title_;
    Picture icon_;
    bool showMainForm_ = true;
    bool minimized_ = false;
    bool terminated_ = false;
};

}  // namespace ui
