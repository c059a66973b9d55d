// Simulated resources of the running program: numbered resources with a type name, added by
// tests (the installer's payloads) and found without regard to the type name's case.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/resources.h"

namespace platform::sim {

class SimResources final : public Resources {
  public:
    Handle Find(std::uint32_t number, const std::wstring& typeName) override;
    std::uint32_t Size(Handle resource) override;
    Handle Load(Handle resource) override;
    const std::uint8_t* Lock(Handle loaded) override;

    // Set-up by tests. An added resource keeps its bytes for the life of the machine.
    void Add(std::uint32_t number, const std::wstring& typeName, Bytes data);
    // Makes LoadResource fail for every resource (a damaged image).
    void SetLoadFails(bool fails) { loadFails_ = fails; }

  private:
    using Key = std::pair<std::wstring, std::uint32_t>;  // upper-cased type name, number
    std::map<Key, Bytes> resources_;
    std::map<Handle, Key> found_;
    bool loadFails_ = false;
};

}  // namespace platform::sim
