/*
 * Keeps each registry root as a tree of Nodes owned through unique_ptr, with each node's values
 * stored in creation order. Every operation first turns the path into components with Components,
 * which also applies the WOW64 redirection, then walks the tree from the root. Calls that change a
 * key look it up first and check WriteAllowed afterwards, so a missing key reports not-found
 * before any access check. Only subkey enumeration is sorted. Flush changes nothing and only
 * counts calls on existing keys.
 */
#include "platform/sim/sim_registry.h"

#include <algorithm>

#include "platform/text.h"

namespace platform::sim {

// Children and values are matched by case-insensitive linear search, so a name keeps the case it
// had when first created.
struct SimRegistry::Node {
    std::wstring name;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::pair<std::wstring, RegValue>> values;  // in the order they were created

    Node* Child(const std::wstring& childName) const {
        for (const auto& c : children)
            if (text::EqualsNoCase(c->name, childName)) return c.get();
        return nullptr;
    }
    std::pair<std::wstring, RegValue>* Value(const std::wstring& valueName) {
        for (auto& v : values)
            if (text::EqualsNoCase(v.first, valueName)) return &v;
        return nullptr;
    }
};

// Only these four roots exist; for any other root, roots_.at throws std::out_of_range in Find,
// CreateKey and DeleteKey.
SimRegistry::SimRegistry(const SimWow64& wow64) : wow64_(wow64) {
    for (RegRoot r :
         {RegRoot::ClassesRoot, RegRoot::CurrentUser, RegRoot::LocalMachine, RegRoot::Users})
        roots_[r] = std::make_unique<Node>();
}

SimRegistry::~SimRegistry() = default;

std::vector<std::wstring> SimRegistry::Components(RegRoot root, const std::wstring& path,
                                                  RegView view) const {
    std::vector<std::wstring> parts;
    std::wstring current;
    for (wchar_t c : path + L"\\") {
        if (c == L'\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    // The 32-bit view is used when forced, or by default when the process itself is 32-bit; any
    // other view is never redirected.
    bool view32 = view == RegView::Force32 || (view == RegView::Default && wow64_.Process32());
    // Redirection applies only on a 64-bit OS under HKLM\SOFTWARE, and not when the path already
    // names WOW6432Node. So SOFTWARE\Acme becomes SOFTWARE\WOW6432Node\Acme, while
    // SOFTWARE\WOW6432Node\Acme stays as it is.
    if (wow64_.Os64() && view32 && root == RegRoot::LocalMachine && !parts.empty() &&
        text::EqualsNoCase(parts[0], L"SOFTWARE") &&
        !(parts.size() > 1 && text::EqualsNoCase(parts[1], L"WOW6432Node")))
        parts.insert(parts.begin() + 1, L"WOW6432Node");
    return parts;
}

// An empty path yields the root node itself.
SimRegistry::Node* SimRegistry::Find(RegRoot root, const std::wstring& path, RegView view) const {
    Node* node = roots_.at(root).get();
    for (const auto& part : Components(root, path, view)) {
        node = node->Child(part);
        if (!node) return nullptr;
    }
    return node;
}

bool SimRegistry::WriteAllowed(RegRoot root) const {
    // Writes below HKCU and HKU are always allowed; HKLM and HKCR need elevation.
    return elevated_ || (root != RegRoot::LocalMachine && root != RegRoot::ClassesRoot);
}

WinError SimRegistry::CreateKey(RegRoot root, const std::wstring& path, RegView view) {
    // An existing key succeeds even when not elevated, since nothing is written.
    if (Find(root, path, view)) return err::kSuccess;
    if (!WriteAllowed(root)) return err::kAccessDenied;
    Node* node = roots_.at(root).get();
    // Walks the same redirected components as Find, creating each missing level, so intermediate
    // keys appear in one call.
    for (const auto& part : Components(root, path, view)) {
        Node* child = node->Child(part);
        if (!child) {
            node->children.push_back(std::make_unique<Node>());
            child = node->children.back().get();
            child->name = part;
        }
        node = child;
    }
    return err::kSuccess;
}

WinError SimRegistry::OpenKey(RegRoot root, const std::wstring& path, RegView view) {
    return Find(root, path, view) ? err::kSuccess : err::kFileNotFound;
}

WinError SimRegistry::SetValue(RegRoot root, const std::wstring& path, RegView view,
                               const std::wstring& name, const RegValue& value) {
    Node* node = Find(root, path, view);
    if (!node) return err::kFileNotFound;
    if (!WriteAllowed(root)) return err::kAccessDenied;
    // Replacing a value keeps its original name case and its position in creation order.
    if (auto* existing = node->Value(name)) {
        existing->second = value;
    } else {
        node->values.emplace_back(name, value);
    }
    return err::kSuccess;
}

WinError SimRegistry::QueryValue(RegRoot root, const std::wstring& path, RegView view,
                                 const std::wstring& name, RegValue& out) {
    Node* node = Find(root, path, view);
    if (!node) return err::kFileNotFound;
    auto* existing = node->Value(name);
    if (!existing) return err::kFileNotFound;
    out = existing->second;
    return err::kSuccess;
}

WinError SimRegistry::DeleteValue(RegRoot root, const std::wstring& path, RegView view,
                                  const std::wstring& name) {
    Node* node = Find(root, path, view);
    if (!node) return err::kFileNotFound;
    if (!WriteAllowed(root)) return err::kAccessDenied;
    auto it = std::find_if(node->values.begin(), node->values.end(),
                           [&](const auto& v) { return text::EqualsNoCase(v.first, name); });
    if (it == node->values.end()) return err::kFileNotFound;
    node->values.erase(it);
    return err::kSuccess;
}

WinError SimRegistry::DeleteKey(RegRoot root, const std::wstring& path, RegView view) {
    auto parts = Components(root, path, view);
    // An empty path would name the root itself, which cannot be deleted.
    if (parts.empty()) return err::kAccessDenied;
    Node* parent = roots_.at(root).get();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        parent = parent->Child(parts[i]);
        if (!parent) return err::kFileNotFound;
    }
    auto it = std::find_if(parent->children.begin(), parent->children.end(), [&](const auto& c) {
        return text::EqualsNoCase(c->name, parts.back());
    });
    if (it == parent->children.end()) return err::kFileNotFound;
    // Only a key without subkeys can be deleted, and its values go with it. Because this check
    // comes after the not-found checks, a missing key reports not-found even when not elevated.
    if (!WriteAllowed(root) || !(*it)->children.empty()) return err::kAccessDenied;
    parent->children.erase(it);
    return err::kSuccess;
}

WinError SimRegistry::EnumSubkeys(RegRoot root, const std::wstring& path, RegView view,
                                  std::vector<std::wstring>& out) {
    Node* node = Find(root, path, view);
    if (!node) return err::kFileNotFound;
    out.clear();
    for (const auto& c : node->children)
        out.push_back(c->name);
    // Sorting happens on each call; the stored children stay in creation order, and value names
    // are returned unsorted.
    std::sort(out.begin(), out.end(),
              [](const std::wstring& a, const std::wstring& b) { return text::LessNoCase(a, b); });
    return err::kSuccess;
}

WinError SimRegistry::EnumValueNames(RegRoot root, const std::wstring& path, RegView view,
                                     std::vector<std::wstring>& out) {
    Node* node = Find(root, path, view);
    if (!node) return err::kFileNotFound;
    out.clear();
    for (const auto& v : node->values)
        out.push_back(v.first);
    return err::kSuccess;
}

WinError SimRegistry::Flush(RegRoot root, const std::wstring& path, RegView view) {
    if (!Find(root, path, view)) return err::kFileNotFound;
    // Only flushes of existing keys are counted, which flushCount reports to tests.
    ++flushes_;
    return err::kSuccess;
}

}  // namespace platform::sim
