/*
 * Supplies the real-machine contract environment. It builds the Win32 platform ports and creates a
 * scratch folder for each instance under the user's temp folder, deleting it with its contents on
 * destruction. It reports what the tests branch on: WOW64, Wine, a stoppable service, and the
 * process's open handle count. Test windows are real top-level windows whose class is registered
 * on demand.
 */
#include <windows.h>

#include <string>

#include "platform/text.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_session.h"
#include "tests/contract/contract_env.h"

namespace contract {

namespace {

// The windows are only looked up and destroyed, so default handling of every message is enough.
LRESULT CALLBACK TestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    return DefWindowProcW(w, m, wp, lp);
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data{};
    // Removes entries depth first, then the folder itself. Attributes are reset first so read-only
    // entries can be deleted, and all failures are ignored.
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

class Win32ContractEnv final : public ContractEnv {
  public:
    Win32ContractEnv() : platform_(ports_.platform()) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        std::wstring base = temp;
        // The trailing backslash GetTempPathW returns is dropped so that joining does not double
        // it.
        if (!base.empty() && base.back() == L'\\') base.pop_back();
        // The process ID plus this counter keeps each environment's folder distinct, for example
        // contract-4120-1 and then contract-4120-2 in the same process.
        static unsigned counter = 0;
        scratch_ = base + L"\\contract-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(++counter);
        CreateDirectoryW(scratch_.c_str(), nullptr);
    }
    ~Win32ContractEnv() override { RemoveTree(scratch_); }

    platform::Platform& Api() override { return platform_; }
    platform::Session& Session() override { return session_; }
    platform::Processes& Processes() override { return processes_; }
    std::wstring Scratch() override { return scratch_; }
    bool IsSimulation() const override { return false; }
    // The test machines are 64-bit; the 32-bit build runs under WOW64.
    bool ExpectWow64() const override { return sizeof(void*) == 4; }
    bool OnWine() const override {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        // Wine is recognised by its ntdll exporting wine_get_version.
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }
    platform::Handle CreateTestWindow(const std::wstring& className,
                                      const std::wstring& title) override {
        WNDCLASSW wc{};
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className.c_str();
        // Registering a class that is already registered fails. That failure is ignored and the
        // existing class is used.
        RegisterClassW(&wc);
        HWND w = CreateWindowExW(0, className.c_str(), title.c_str(), WS_OVERLAPPED, 0, 0, 10, 10,
                                 nullptr, nullptr, wc.hInstance, nullptr);
        return reinterpret_cast<platform::Handle>(w);
    }
    void DestroyTestWindow(platform::Handle window) override {
        DestroyWindow(reinterpret_cast<HWND>(window));
    }
    long OpenHandles() override {
        DWORD count = 0;
        // Gives -1 when the count cannot be read, and the services fixture then skips its leak
        // check.
        return GetProcessHandleCount(GetCurrentProcess(), &count) ? static_cast<long>(count) : -1;
    }
    // Wine's print spooler is installed stopped and nothing depends on it.
    std::wstring StoppableService() const override { return OnWine() ? L"Spooler" : L""; }

  private:
    platform::win32::Win32Platform ports_;
    // platform_ is built from ports_ in the constructor, so ports_ must stay declared before it.
    platform::Platform platform_;
    platform::win32::Win32Session session_;
    platform::win32::Win32Processes processes_;
    std::wstring scratch_;
};

}  // namespace

std::unique_ptr<ContractEnv> MakeContractEnv() {
    return std::make_unique<Win32ContractEnv>();
}

}  // namespace contract
