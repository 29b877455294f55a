/*
 * Keeps the root nodes and answers lookups by walking down from them. A scene change is either
 * noted in pendingIndex_ or done at once by LoadSceneNow, which destroys the roots not listed in
 * persistent_ and then runs the registered factory. persistent_ owns nothing, so DestroyAllRoots
 * first drops the entries that are no longer roots.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace chipsmith {

Scene::~Scene() = default;

Node* Scene::CreateRoot(std::string name) {
    roots_.push_back(std::make_unique<Node>(engine_, std::move(name)));
    Node* n = roots_.back().get();
    n->UpdateActivation();
    return n;
}

Node* Scene::Find(std::string_view nameOrPath, bool includeInactive) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') {
        std::string_view rest = nameOrPath.substr(1);
        size_t slash = rest.find('/');
        // For "/A/B/C" rootName is "A" and Node::Find gets "B/C"; for "/A" slash is npos and
        // substr takes the whole rest.
        std::string_view rootName = rest.substr(0, slash);
        for (auto& r : roots_) {
            if (r->name != rootName) continue;
            Node* n = slash == std::string_view::npos ? r.get() : r->Find(rest.substr(slash + 1));
            // Several roots may share a name, so a miss or an inactive match moves on to the next
            // root.
            if (n && (includeInactive || n->ActiveInHierarchy())) return n;
        }
        return nullptr;
    }
    Node* found = nullptr;
    ForEachNode(includeInactive, [&](Node& n) {
        if (n.name == nameOrPath) found = &n;
        return found != nullptr;
    });
    return found;
}

Node* Scene::FindWithTag(std::string_view tag, bool includeInactive) const {
    Node* found = nullptr;
    ForEachNode(includeInactive, [&](Node& n) {
        if (n.tag == tag) found = &n;
        return found != nullptr;
    });
    return found;
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<Node*> out;
    ForEachNode(includeInactive, [&](Node& n) {
        if (n.tag == tag) out.push_back(&n);
        return false;
    });
    return out;
}

void Scene::DontDestroyOnLoad(Node* node) {
    while (node->Parent()) node = node->Parent();
    if (std::find(persistent_.begin(), persistent_.end(), node) == persistent_.end()) persistent_.push_back(node);
}

void Scene::Register(int index, Factory build) { factories_[index] = std::move(build); }

void Scene::LoadScene(int index) { pendingIndex_ = index; }

void Scene::LoadSceneNow(int index) {
    pendingIndex_ = -1;
    auto it = factories_.find(index);
    if (it == factories_.end()) {
        Log::Error("No scene is registered under index " + std::to_string(index));
        return;
    }
    // Reached only once the factory is known, so an unknown index leaves the current scene
    // standing.
    DestroyAllRoots(true);
    activeIndex_ = index;
    // Run from a copy, since the factory may call Register for its own index and replace the
    // stored function while it runs.
    Factory build = it->second;
    build(*this);
}

std::unique_ptr<Node> Scene::TakeRoot(Node* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<Node> r = std::move(*it);
    roots_.erase(it);
    return r;
}

void Scene::DestroyAllRoots(bool keepPersistent) {
    Engine& engine = engine_;
    // Compares addresses only, as an entry may point to a node that is already gone.
    std::erase_if(persistent_, [&](const Node* p) {
        return std::none_of(roots_.begin(), roots_.end(), [p](auto& r) { return r.get() == p; });
    });
    for (auto& r : roots_) {
        bool kept = keepPersistent && std::find(persistent_.begin(), persistent_.end(), r.get()) != persistent_.end();
        if (!kept) engine.Destroy(r.get());
    }
    engine.FlushDestroyed();
    if (!keepPersistent) persistent_.clear();
}

}  // namespace chipsmith
