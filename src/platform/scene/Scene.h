#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace chipsmith {

class Engine;

// The roots of the scene graph, lookups over them, and scenes built by registered factories.
class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node* CreateRoot(std::string name);
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

    // "/Root/Child" is a path from a root; a plain name matches any node, depth first.
    Node* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    Node* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // A root kept when another scene is loaded.
    void DontDestroyOnLoad(Node* root);

    using Factory = std::function<void(Scene&)>;
    void Register(int index, Factory build);
    // Replaces every root that is not kept with the scene built by the factory of `index`;
    // takes effect at the end of the current frame.
    void LoadScene(int index);
    int ActiveSceneIndex() const { return activeIndex_; }
    // Builds a scene at once (start-up and tests).
    void LoadSceneNow(int index);

private:
    friend class Node;
    friend class Engine;

    template <typename F>
    void ForEachNode(bool includeInactive, F&& visit) const;
    std::unique_ptr<Node> TakeRoot(Node* root);
    void DestroyAllRoots(bool keepPersistent);

    Engine& engine_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<const Node*> persistent_;
    std::map<int, Factory> factories_;
    int activeIndex_ = -1;
    int pendingIndex_ = -1;
};

// Stops at the first node for which `visit` returns true.
template <typename F>
void Scene::ForEachNode(bool includeInactive, F&& visit) const {
    std::vector<Node*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeInactive && !n->ActiveInHierarchy()) continue;
        if (visit(*n)) return;
        const auto& kids = n->Children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(it->get());
    }
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachNode(includeInactive, [&](Node& n) {
        found = n.GetComponent<T>();
        return found != nullptr;
    });
    return found;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachNode(includeInactive, [&](Node& n) {
        for (auto* t : n.GetComponents<T>()) out.push_back(t);
        return false;
    });
    return out;
}

}  // namespace chipsmith
