/*
 * Removes files, folder trees, registry key trees and services through the platform ports,
 * answering each time by checking afterwards whether the thing still exists rather than trusting
 * the return codes of the calls. Something already absent counts as removed. A failed child does
 * not stop the rest of a tree, so as much as possible is removed.
 */
#include "companions/uninstall/uninstall_steps.h"

#include "foundation/service_wait.h"

namespace companions::uninstall {

using platform::ServiceHandle;

bool DeleteFileIfThere(platform::Files& files, const std::wstring& path) {
    // Clearing the attributes first lets a read-only file be deleted too.
    if (!files.Exists(path)) return true;
    (void)files.SetAttributes(path, platform::attr::kNormal);
    (void)files.Delete(path);
    return !files.Exists(path);
}

bool DeleteTree(platform::Files& files, const std::wstring& folder) {
    if (!files.Exists(folder)) return true;
    if (!files.IsFolder(folder)) return DeleteFileIfThere(files, folder);
    // Each child's result is ignored: the folder's own removal fails while anything is left in it,
    // so the final check covers the whole tree.
    for (const platform::FindEntry& entry : files.Find(folder + L"\\*")) {
        // Skipping these entries keeps the recursion from walking into the folder itself or its
        // parent.
        if (entry.name == L"." || entry.name == L"..") continue;
        const std::wstring path = folder + L"\\" + entry.name;
        if (entry.IsFolder())
            DeleteTree(files, path);
        else
            DeleteFileIfThere(files, path);
    }
    (void)files.SetAttributes(folder, platform::attr::kNormal);
    (void)files.RemoveFolder(folder);
    return !files.Exists(folder);
}

bool DeleteKeyTree(platform::Registry& registry, platform::RegRoot root, const std::wstring& path,
                   platform::RegView view) {
    // A key that cannot be opened is treated as already gone, and this is also where the recursion
    // stops.
    if (registry.OpenKey(root, path, view) != platform::err::kSuccess) return true;
    std::vector<std::wstring> subkeys;
    // Subkeys are removed before their parent; if they cannot be listed, the parent's delete is
    // still tried.
    if (registry.EnumSubkeys(root, path, view, subkeys) == platform::err::kSuccess)
        for (const std::wstring& subkey : subkeys)
            DeleteKeyTree(registry, root, path + L"\\" + subkey, view);
    (void)registry.DeleteKey(root, path, view);
    return registry.OpenKey(root, path, view) != platform::err::kSuccess;
}

int StopAndDeleteService(platform::Platform& api, const std::wstring& name) {
    namespace state = platform::service_state;
    ServiceHandle manager(api.services, api.services.OpenManager());
    if (!manager) return service_removal::kNoManager;
    ServiceHandle service(api.services, api.services.Open(manager.get(), name));
    if (!service) return service_removal::kNotInstalled;
    std::uint32_t current = 0;
    // A service that is already stopped is not sent a stop request.
    bool stopped = api.services.QueryState(service.get(), current) && current == state::kStopped;
    if (!stopped) {
        (void)api.services.Control(service.get(), platform::kServiceControlStop);
        stopped = foundation::WaitForServiceState(api.services, api.system, service.get(),
                                                  state::kStopped);
    }
    // The delete is requested even when the service did not stop, and the failure to stop is then
    // reported first.
    bool deleted = api.services.Delete(service.get());
    if (!stopped) return service_removal::kDidNotStop;
    return deleted ? service_removal::kRemoved : service_removal::kNotDeleted;
}

}  // namespace companions::uninstall
