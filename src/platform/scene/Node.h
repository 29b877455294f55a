#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/math/Affine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Engine;

// A scene-graph node: owns its children and its components. Node addresses never change
// during a node's life, so plain pointers to nodes stay valid until the node is destroyed.
// Structural changes (AddChild, SetParent, SetActive, AddComponent) run creation hooks at once
// when they make something active for the first time.
class Node final : public Object {
public:
    // Made by its scene (roots), its parent (children) or a copy; it belongs to that engine.
    Node(Engine& engine, std::string name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    std::string tag;
    int layer = 0;

    Engine& engine() const { return *engine_; }

    // Hierarchy
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    size_t ChildCount() const { return children_.size(); }
    Node* Child(size_t i) const { return children_[i].get(); }
    Node* AddChild(std::string childName);
    // Moves this node under `newParent` (nullptr: a scene root). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local ones are.
    void SetParent(Node* newParent, bool worldPositionStays = false);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // A child by relative path of names, "Holder/Pin".
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;
    // Depth-first, parents before children, including this node; inactive nodes too.
    template <typename F>
    void ForEachInTree(F&& visit);

    // Activation
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform (rotation: degrees about the viewing axis)
    Vec3 LocalPosition() const { return localPosition_; }
    float LocalRotation() const { return localRotation_; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);
    void SetLocalTransform(Vec3 position, float rotation, Vec3 scale);
    Vec3 Position() const { return WorldMatrix().Translation(); }
    float Rotation() const;
    void SetPosition(Vec3 world);
    void SetRotation(float worldDegrees);
    const Affine& WorldMatrix() const;
    Affine LocalMatrix() const { return Affine::TRS(localPosition_, localRotation_, localScale_); }
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

    // Components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* Attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false);
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
    template <typename T>
    T* GetComponentInParent() const;
    // Frees a component at once, running its OnDestroy if it was awoken.
    void RemoveComponent(Component* component);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    friend Node* Instantiate(const Node& original, Node* parent);
    friend Node* Instantiate(const Node& original, Node* parent, Vec3 worldPosition, float worldRotation);

    void MarkWorldDirty();
    void UpdateActivation();
    std::unique_ptr<Node> DetachFromParent();
    // Copying: builds an inactive, unattached copy of a tree, recording old -> new in `map` and
    // each component with its copy in `copies`; then FinishCopies points the copies into the
    // copy and, in debug builds, stops if a copy still points into `tree`.
    using CopiedComponents = std::vector<std::pair<const Component*, Component*>>;
    static std::unique_ptr<Node> CloneTree(const Node& original, const CloneMap& map, CopiedComponents& copies);
    static void FinishCopies(const Node& tree, const CopiedComponents& copies, const CloneMap& map);
    void PlaceCopy(std::unique_ptr<Node> self, Node* parent, const Vec3* worldPosition, const float* worldRotation);

    Engine* engine_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    int transformWatchers_ = 0;

    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_;
    mutable bool worldDirty_ = true;
};

template <typename F>
void Node::ForEachInTree(F&& visit) {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        visit(*n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
}

template <typename T>
T* Node::GetComponent() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <typename T>
T* Node::GetComponentInChildren(bool includeInactive) {
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeInactive && !n->activeInHierarchy_) continue;
        if (auto* t = n->GetComponent<T>()) return t;
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) {
    std::vector<T*> out;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (!includeInactive && !n->activeInHierarchy_) continue;
        for (auto& c : n->components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }
    return out;
}

template <typename T>
T* Node::GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
        if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace chipsmith
