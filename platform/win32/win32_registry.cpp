/*
 * Reads and writes the Windows registry through the Registry port. Each call names a root, a path
 * and a view; the helpers map these to a predefined key and a WOW64 view flag, open the key with
 * only the access the call needs, and close it when the KeyHandle leaves scope. No key stays open
 * between calls, so calls need no order.
 */
#include "platform/win32/win32_registry.h"

#include <windows.h>

#include "platform/win32/win_handle.h"

namespace platform::win32 {

namespace {

// Any RegRoot value not listed falls back to HKEY_CURRENT_USER.
HKEY RootKey(RegRoot root) {
    switch (root) {
        case RegRoot::ClassesRoot:
            return HKEY_CLASSES_ROOT;
        case RegRoot::CurrentUser:
            return HKEY_CURRENT_USER;
        case RegRoot::LocalMachine:
            return HKEY_LOCAL_MACHINE;
        case RegRoot::Users:
            return HKEY_USERS;
    }
    return HKEY_CURRENT_USER;
}

// Default adds no flag, so the process's own registry view is used.
REGSAM ViewFlag(RegView view) {
    switch (view) {
        case RegView::Force32:
            return KEY_WOW64_32KEY;
        case RegView::Force64:
            return KEY_WOW64_64KEY;
        case RegView::Default:
            break;
    }
    return 0;
}

// An open key (RegCloseKey).
using KeyHandle = WinScoper<HKEY, &RegCloseKey>;

WinError OpenRegistryKey(KeyHandle& key, RegRoot root, const std::wstring& path, RegView view,
                         REGSAM access) {
    return static_cast<WinError>(
        RegOpenKeyExW(RootKey(root), path.c_str(), 0, access | ViewFlag(view), key.out()));
}

}  // namespace

// Opening an existing key also succeeds; the key is closed at once, so this only makes sure it
// exists.
WinError Win32Registry::CreateKey(RegRoot root, const std::wstring& path, RegView view) {
    KeyHandle key;
    return static_cast<WinError>(
        RegCreateKeyExW(RootKey(root), path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS | ViewFlag(view), nullptr, key.out(), nullptr));
}

// Opens with KEY_READ only to report whether the key exists and can be read.
WinError Win32Registry::OpenKey(RegRoot root, const std::wstring& path, RegView view) {
    KeyHandle key;
    return OpenRegistryKey(key, root, path, view, KEY_READ);
}

// The key must already exist; SetValue does not create it.
WinError Win32Registry::SetValue(RegRoot root, const std::wstring& path, RegView view,
                                 const std::wstring& name, const RegValue& value) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_SET_VALUE)) return e;
    // The byte count is data.size() as is, so string types carry only the terminator the caller
    // put into the bytes.
    return static_cast<WinError>(RegSetValueExW(key.get(), name.c_str(), 0, value.type,
                                                value.data.data(),
                                                static_cast<DWORD>(value.data.size())));
}

WinError Win32Registry::QueryValue(RegRoot root, const std::wstring& path, RegView view,
                                   const std::wstring& name, RegValue& out) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_QUERY_VALUE)) return e;
    DWORD type = 0, size = 0;
    // The first call only learns the value's type and size.
    LONG r = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size);
    // ERROR_MORE_DATA puts the new size in got, so a value that grew, e.g. from 10 to 14 bytes, is
    // read again with 14.
    while (r == ERROR_SUCCESS || r == ERROR_MORE_DATA) {
        Bytes data(size);
        DWORD got = size;
        r = RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, data.data(), &got);
        if (r == ERROR_SUCCESS) {
            // Trimmed to got, since the value can also shrink between the two calls.
            data.resize(got);
            out.type = type;
            out.data = std::move(data);
            return err::kSuccess;
        }
        size = got;  // grew in between: ask again with the new size
    }
    // Any other result, such as a missing value, is returned with out left unchanged.
    return static_cast<WinError>(r);
}

WinError Win32Registry::DeleteValue(RegRoot root, const std::wstring& path, RegView view,
                                    const std::wstring& name) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_SET_VALUE)) return e;
    return static_cast<WinError>(RegDeleteValueW(key.get(), name.c_str()));
}

WinError Win32Registry::DeleteKey(RegRoot root, const std::wstring& path, RegView view) {
    // RegDeleteKeyExW removes only a key without subkeys, and the view flag chooses the 32- or
    // 64-bit key.
    return static_cast<WinError>(RegDeleteKeyExW(RootKey(root), path.c_str(), ViewFlag(view), 0));
}

WinError Win32Registry::EnumSubkeys(RegRoot root, const std::wstring& path, RegView view,
                                    std::vector<std::wstring>& out) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_ENUMERATE_SUB_KEYS)) return e;
    // Cleared only after the key opens, so a failed open leaves out unchanged; a failure mid-loop
    // leaves a partial list.
    out.clear();
    for (DWORD i = 0;; ++i) {
        // 256 characters fit the longest key name of 255 plus its terminator; length goes in as
        // the buffer size and comes back as the name's length.
        wchar_t name[256];
        DWORD length = 256;
        LONG r = RegEnumKeyExW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        // Running past the last subkey is the normal end and counts as success.
        if (r == ERROR_NO_MORE_ITEMS) return err::kSuccess;
        if (r != ERROR_SUCCESS) return static_cast<WinError>(r);
        out.emplace_back(name, length);
    }
}

WinError Win32Registry::EnumValueNames(RegRoot root, const std::wstring& path, RegView view,
                                       std::vector<std::wstring>& out) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_QUERY_VALUE)) return e;
    out.clear();
    for (DWORD i = 0;; ++i) {
        // 16384 characters fit the longest value name of 16383 plus its terminator.
        wchar_t name[16384];
        DWORD length = 16384;
        LONG r = RegEnumValueW(key.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (r == ERROR_NO_MORE_ITEMS) return err::kSuccess;
        if (r != ERROR_SUCCESS) return static_cast<WinError>(r);
        out.emplace_back(name, length);
    }
}

WinError Win32Registry::Flush(RegRoot root, const std::wstring& path, RegView view) {
    KeyHandle key;
    if (WinError e = OpenRegistryKey(key, root, path, view, KEY_READ)) return e;
    // RegFlushKey writes the key's changes to disk before returning.
    return static_cast<WinError>(RegFlushKey(key.get()));
}

}  // namespace platform::win32
