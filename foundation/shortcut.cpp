#include "foundation/system_helpers.h"

namespace foundation {

namespace {

// COM for the calling thread, uninitialised when the shortcut is done.
class ComScope {
  public:
    explicit ComScope(platform::Shell& shell)
        : shell_(shell), ok_(platform::hr::Succeeded(shell.InitializeCom())) {}
    ~ComScope() {
        if (ok_) shell_.UninitializeCom();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;
    bool ok() const { return ok_; }

  private:
    platform::Shell& shell_;
    bool ok_;
};

// A COM object handle released when leaving the scope.
class ComObject {
  public:
    explicit ComObject(platform::Shell& shell) : shell_(shell) {}
    ~ComObject() {
        if (handle) shell_.Release(handle);
    }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    platform::Handle handle = 0;

  private:
    platform::Shell& shell_;
};

}  // namespace

void CreateShortcut(platform::Platform& api, const std::wstring& folderName,
                    const std::wstring& target, const std::wstring& shortcutName) {
    using platform::hr::Succeeded;
    ComScope com(api.shell);
    if (!com.ok()) return;
    ComObject link(api.shell);
    if (!Succeeded(api.shell.CreateShellLink(link.handle))) return;
    ComObject persist(api.shell);
    if (!Succeeded(api.shell.QueryPersistFile(link.handle, persist.handle))) return;
    if (!Succeeded(api.shell.SetLinkPath(link.handle, target))) return;
    std::optional<std::wstring> programs =
        api.environment.FolderPath(platform::csidl::kCommonPrograms);
    if (!programs) return;
    const std::wstring folder = *programs + L"\\" + folderName;
    platform::WinError created = api.files.CreateFolder(folder);
    if (created != platform::err::kSuccess && created != platform::err::kAlreadyExists) return;
    const std::wstring path = folder + L"\\" + shortcutName + L".lnk";
    // A longer path would not fit the 260-character buffer; it is refused rather than cut.
    if (path.size() > kShortcutPathLimit) return;
    (void)api.shell.SaveLink(persist.handle, path, true);
}

}  // namespace foundation
