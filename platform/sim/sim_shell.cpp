/*
 * Simulates shell-link COM objects. InitializeCom keeps a nesting count. CreateShellLink needs
 * that count above zero and opens a link handle with an empty target, which SetLinkPath fills in.
 * QueryPersistFile opens a second handle mapped to that link. SaveLink writes the magic line and
 * the UTF-8 target into the file system, and ReadLinkTarget parses such a file back. Both kinds of
 * handle come from the shared handle table and are closed by Release.
 */
#include "platform/sim/sim_shell.h"

#include "platform/text.h"

namespace platform::sim {

namespace {
// First line of a simulated link file; the target follows in UTF-8.
constexpr std::string_view kLinkMagic = "SIMLNK\n";
constexpr HResult kPathNotFound = 0x80070003u;  // HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND)
constexpr HResult kInvalidArg = 0x80070057u;

HResult FromWin32(WinError error) {
    // Example: error 5 becomes 0x80070005, and success becomes hr::kOk.
    return error == err::kSuccess ? hr::kOk : (0x80070000u | (error & 0xFFFF));
}
}  // namespace

HResult SimShell::InitializeCom() {
    ++comInit_;
    // The first call gives kOk. Each nested call, such as the second, which makes the count 2,
    // gives kFalse.
    return comInit_ == 1 ? hr::kOk : hr::kFalse;
}

void SimShell::UninitializeCom() {
    // Extra calls never drive the count below zero.
    if (comInit_ > 0) --comInit_;
}

HResult SimShell::CreateShellLink(Handle& link) {
    link = 0;
    if (comInit_ == 0) return hr::kNotInitialized;
    // `link` stays 0 on every failure.
    if (failCreate_) return hr::kFail;
    link = handles_.Open();
    links_[link] = L"";
    return hr::kOk;
}

HResult SimShell::SetLinkPath(Handle link, const std::wstring& target) {
    auto it = links_.find(link);
    if (it == links_.end()) return kInvalidArg;
    it->second = target;
    return hr::kOk;
}

HResult SimShell::QueryPersistFile(Handle link, Handle& persistFile) {
    persistFile = 0;
    // `persistFile` stays 0 when the link is unknown.
    if (!links_.count(link)) return hr::kNoInterface;
    persistFile = handles_.Open();
    persists_[persistFile] = link;
    return hr::kOk;
}

HResult SimShell::SaveLink(Handle persistFile, const std::wstring& path, bool /*remember*/) {
    auto it = persists_.find(persistFile);
    if (it == persists_.end()) return kInvalidArg;
    auto link = links_.find(it->second);
    if (link == links_.end()) return kInvalidArg;
    std::string content(kLinkMagic);
    content += text::ToUtf8(link->second);
    HResult result = FromWin32(files_.WriteAll(path, Bytes(content.begin(), content.end())));
    // A missing file, FromWin32(err::kFileNotFound), is reported as kPathNotFound. Every other
    // result passes through.
    return result == 0x80070002u ? kPathNotFound : result;
}

void SimShell::Release(Handle object) {
    // A link stays alive while its persist-file interface is held, as one COM object would.
    if (persists_.erase(object)) {
        handles_.Close(object);
        return;
    }
    // A handle that is neither a link nor a persist-file object is ignored.
    if (links_.erase(object)) handles_.Close(object);
}

bool SimShell::ReadLinkTarget(const std::wstring& path, std::wstring& target) {
    // Reading links needs COM to be initialised, as creating them does.
    if (comInit_ == 0) return false;
    ReadResult read = files_.ReadAll(path);
    // On any failure, including a file shorter than the magic line, `target` is left unchanged.
    if (!read.ok() || read.data.size() < kLinkMagic.size() ||
        std::string_view(reinterpret_cast<const char*>(read.data.data()), kLinkMagic.size()) !=
            kLinkMagic)
        return false;
    target = text::FromUtf8(
        std::string_view(reinterpret_cast<const char*>(read.data.data()) + kLinkMagic.size(),
                         read.data.size() - kLinkMagic.size()));
    return true;
}

}  // namespace platform::sim
