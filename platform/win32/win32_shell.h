/*
 * Declares the Win32 shell adapter: COM apartment entry and exit, shortcut creation on opaque
 * handles that are each released through Release, and reading a shortcut's stored target.
 */
#pragma once

#include "platform/shell.h"

namespace platform::win32 {

class Win32Shell final : public Shell {
  public:
    HResult InitializeCom() override;
    void UninitializeCom() override;
    HResult CreateShellLink(Handle& link) override;
    HResult SetLinkPath(Handle link, const std::wstring& target) override;
    HResult QueryPersistFile(Handle link, Handle& persistFile) override;
    HResult SaveLink(Handle persistFile, const std::wstring& path, bool remember) override;
    void Release(Handle object) override;
    bool ReadLinkTarget(const std::wstring& path, std::wstring& target) override;
};

}  // namespace platform::win32
