/*
 * Holds the application-wide state and passes each visible change on to the backend. Title, icon
 * and window showing go through the backend, while the object keeps its own copy and flags.
 * Minimize and Restore fire their events through the same BySystem methods the backend reports
 * with, whose flag checks allow one event per change. Run shows the main form and enters the
 * message loop, and Terminate posts quit only once. Handlers run through Guard, which shows
 * anything thrown in an error box.
 */
#include "ui/application.h"

namespace ui {

TApplication::TApplication(Backend& backend)
    : TComponent(*this, L"Application"), backend_(backend) {
    backend_.Attach(*this);
}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::SetTitle(const std::wstring& title) {
    title_ = title;
    backend_.SetApplicationTitle(title);
}

void TApplication::SetIcon(const Picture& icon) {
    icon_ = icon;
    backend_.SetApplicationIcon(icon);
}

void TApplication::Minimize() {
    if (minimized_) return;
    backend_.ShowApplicationWindow(ShowCommand::Minimize);
    MinimizedBySystem();
}

void TApplication::Restore() {
    if (!minimized_) return;
    backend_.ShowApplicationWindow(ShowCommand::Restore);
    RestoredBySystem();
}

void TApplication::MinimizedBySystem() {
    if (minimized_) return;
    minimized_ = true;
    if (OnMinimize) OnMinimize(*this);
}

void TApplication::RestoredBySystem() {
    if (!minimized_) return;
    minimized_ = false;
    if (OnRestore) OnRestore(*this);
}

void TApplication::Run() {
    if (terminated_) return;
    if (mainForm_ && showMainForm_) {
        Guard([&] { mainForm_->Show(); });
    }
    // Terminate may have been called while the main form was being shown; the loop is then never
    // entered.
    if (!terminated_) backend_.RunMessageLoop();
}

void TApplication::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    backend_.PostQuit();
}

bool TApplication::HookMessage(Message& message) {
    bool handled = false;
    if (OnMessage) {
        Guard([&] { OnMessage(message, handled); });
    }
    return handled;
}

int TApplication::ShowMessageBox(const std::wstring& text, const std::wstring& caption,
                                 unsigned flags) {
    TForm* owner = nullptr;
    for (std::size_t i = 0; i < ComponentCount(); ++i) {
        auto* form = dynamic_cast<TForm*>(&Component(i));
        // The last active form among the owned components wins; failing that, a visible main form
        // owns the box, else it has none.
        if (form && form->Active()) owner = form;
    }
    if (!owner && mainForm_ && mainForm_->Visible()) owner = mainForm_;
    return backend_.ShowMessageBox(owner, text, caption, flags);
}

void TApplication::ShowException(const Error& error) {
    std::wstring text = error.Message();
    if (!text.empty() && text.back() > L'.') text += L'.';
    ShowMessageBox(text, title_, mb::kOk | mb::kIconError);
}

void TApplication::HandleException() {
    try {
        // Rethrows the exception in flight, so this may only be called while one is being handled;
        // with none in flight, std::terminate runs.
        throw;
    } catch (const Error& error) {
        ShowException(error);
    } catch (...) {
        ShowException(Error(ErrorKind::Other, L""));
    }
}

void TApplication::Guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        HandleException();
    }
}

}  // namespace ui
