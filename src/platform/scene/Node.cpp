/*
 * Keeps a tree of named nodes that own their children and components; the roots belong to the
 * engine's scene. Two states pass down the tree: activation is pushed through the changed subtree
 * at once and runs the component hooks, while a world matrix is only marked stale and computed at
 * the next read. Copying takes three calls in order: CloneTree builds a loose copy, FinishCopies
 * turns its references inward, PlaceCopy hangs it in the scene and activates it. Tree walks use
 * loops with their own stacks, so depth does not use up the call stack.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace chipsmith {

Node::Node(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}

Node::~Node() {
    // Descendants go first, one at a time, so deep trees never recurse.
    std::vector<std::unique_ptr<Node>> pending = std::move(children_);
    while (!pending.empty()) {
        std::unique_ptr<Node> n = std::move(pending.back());
        pending.pop_back();
        // The children move out before n is freed at the end of the round. With A holding B and C,
        // A is freed first, then C, then B.
        for (auto& c : n->children_) pending.push_back(std::move(c));
        n->children_.clear();
    }
    // Cleared while the node is still whole: a component's destructor lowers transformWatchers_
    // through node_.
    components_.clear();
}

Node* Node::AddChild(std::string childName) {
    auto child = std::make_unique<Node>(*engine_, std::move(childName));
    Node* c = child.get();
    c->parent_ = this;
    children_.push_back(std::move(child));
    c->UpdateActivation();
    return c;
}

// Hands ownership to the caller, so dropping the result frees the node. Null when the node is in
// no list. Transform and activation are left as they were; SetParent brings both up to date
// afterwards.
std::unique_ptr<Node> Node::DetachFromParent() {
    auto& siblings = parent_ ? parent_->children_ : engine_->scene.roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf counts the node itself, so this also refuses the node as its own parent.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("A node cannot be moved under itself or one of its children: " + name);
        return;
    }
    // Read before the move, while the old parent still counts.
    Affine oldWorld = WorldMatrix();
    std::unique_ptr<Node> self = DetachFromParent();
    if (!self) return;
    parent_ = newParent;
    (newParent ? newParent->children_ : engine_->scene.roots_).push_back(std::move(self));
    if (worldPositionStays) {
        // With a world x of 5 and an unrotated, unscaled new parent at x 2, the local x becomes 3.
        Affine local = newParent ? newParent->WorldMatrix().Inverse() * oldWorld : oldWorld;
        localPosition_ = local.Translation();
        localRotation_ = local.RotationDegrees();
        Vec2 s = local.Scale2D();
        localScale_ = {s.x, s.y, local.sz};
    }
    MarkWorldDirty();
    UpdateActivation();
}

int Node::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : engine_->scene.roots_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the place after the move: in A B C D, moving A to 2 gives B C A D. Indexes out of
// range go to the nearest end, so 9 means 3 here.
void Node::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : engine_->scene.roots_;
    int current = SiblingIndex();
    if (current < 0) return;
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Node> self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    siblings.insert(siblings.begin() + index, std::move(self));
}

// Takes one name per round, starting among this node's children; the first child of that name
// wins, active or not. Empty parts are skipped, so "/a//b" finds the same node as "a/b". An empty
// path gives this node, a missing name null.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty() && n) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (auto& c : n->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        n = next;
    }
    return const_cast<Node*>(n);
}

// A node counts as its own child here; a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == ancestor) return true;
    return false;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Below a switched-off parent nothing changes yet: the new setting takes effect when the
    // parent comes on.
    UpdateActivation();
}

void Node::UpdateActivation() {
    bool desired = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (desired == activeInHierarchy_) return;

    // The nodes whose state changes: this subtree, minus the parts switched off on their own.
    std::vector<Node*> changed;
    // The stack takes children in reverse, so parents come before their children and siblings keep
    // their order when the hooks run. The list holds plain pointers, which works because Destroy
    // only queues a node and frees it later.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n != this && !n->activeSelf_) continue;
        n->activeInHierarchy_ = desired;
        changed.push_back(n);
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it) stack.push_back(it->get());
    }

    Engine& engine = *engine_;
    // Hooks may change the tree; re-check each node's state before each call.
    for (Node* n : changed) {
        // Size and element are read anew each turn, because a hook may attach components. One that
        // Attach has already activated is met again here, and Activate then does nothing.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            // If an Awake switches its own node off, the nested call has already dealt with the
            // node's components, so this round leaves the rest alone.
            if (n->activeInHierarchy_ != desired) break;
            Component* c = n->components_[i].get();
            if (desired)
                engine.Activate(c);
            else
                engine.Deactivate(c);
        }
    }
}

// Watchers are told only when a node goes from clean to stale. Moving it twice without reading the
// matrix in between tells them once, so OnTransformChanged must not be used to count moves.
void Node::MarkWorldDirty() {
    // A dirty node's descendants are always dirty too, so the walk stops at dirty nodes.
    if (worldDirty_) return;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->worldDirty_) continue;
        n->worldDirty_ = true;
        // The count spares nodes without watchers the walk over their components.
        if (n->transformWatchers_ > 0)
            for (auto& c : n->components_)
                if (c->watchesTransform_) c->OnTransformChanged();
        for (auto& c : n->children_) stack.push_back(c.get());
    }
}

const Affine& Node::WorldMatrix() const {
    if (!worldDirty_) return world_;
    // Clean from the highest dirty ancestor down.
    const Node* chain[64];
    std::vector<const Node*> longChain;
    int count = 0;
    // Both lists fill from this node upward. With 70 stale nodes, chain gets the lowest 64 and
    // longChain the 6 above them, which therefore must be computed first, each list from its end.
    for (const Node* n = this; n && n->worldDirty_; n = n->parent_) {
        if (count < 64)
            chain[count++] = n;
        else
            longChain.push_back(n);
    }
    for (auto it = longChain.rbegin(); it != longChain.rend(); ++it) {
        const Node* n = *it;
        n->world_ = n->parent_ ? n->parent_->world_ * n->LocalMatrix() : n->LocalMatrix();
        n->worldDirty_ = false;
    }
    for (int i = count - 1; i >= 0; --i) {
        const Node* n = chain[i];
        // The parent is clean by now: it was either above the stale part or computed in the round
        // before.
        n->world_ = n->parent_ ? n->parent_->world_ * n->LocalMatrix() : n->LocalMatrix();
        n->worldDirty_ = false;
    }
    return world_;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Node::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkWorldDirty();
}

void Node::SetLocalTransform(Vec3 position, float rotation, Vec3 scale) {
    localPosition_ = position;
    localRotation_ = rotation;
    localScale_ = scale;
    MarkWorldDirty();
}

// Adds up angles instead of reading the matrix, so the sum is not wrapped: 200 under 200 gives
// 400.
float Node::Rotation() const {
    float r = localRotation_;
    for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
    return r;
}

void Node::SetPosition(Vec3 world) {
    // Under an unrotated parent at x 10 with scale 2, a world x of 14 becomes a local x of 2.
    SetLocalPosition(parent_ ? parent_->WorldMatrix().Inverse().Apply(world) : world);
}

void Node::SetRotation(float worldDegrees) {
    float parentRotation = parent_ ? parent_->Rotation() : 0;
    // Uses the same sum as Rotation(), so the two agree: 90 under a parent total of 30 stores 60.
    SetLocalRotation(worldDegrees - parentRotation);
}

// Takes ownership. Node and engine are set before Activate, since Awake may already use them. On
// an inactive node the hooks wait for UpdateActivation.
Component* Node::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->node_ = this;
    c->engine_ = engine_;
    if (c->watchesTransform_) ++transformWatchers_;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) engine_->Activate(c);
    return c;
}

// Runs OnDisable if the component is live, then OnDestroy if it was awoken, then frees it. A
// component of another node is left alone.
void Node::RemoveComponent(Component* component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [component](auto& p) { return p.get() == component; });
    if (it == components_.end()) return;
    Engine& engine = *engine_;
    engine.Deactivate(component);
    if (component->awake_) component->OnDestroy();
    // The hook may have changed the list.
    it = std::find_if(components_.begin(), components_.end(), [component](auto& p) { return p.get() == component; });
    if (it != components_.end()) components_.erase(it);
}

}  // namespace chipsmith

namespace chipsmith {

std::unique_ptr<Node> Node::CloneTree(const Node& original, const CloneMap& map, CopiedComponents& copies) {
    struct Item {
        const Node* source;
        Node* parentCopy;
    };
    std::unique_ptr<Node> root;
    std::vector<Item> stack{{&original, nullptr}};
    while (!stack.empty()) {
        Item item = stack.back();
        stack.pop_back();
        const Node& src = *item.source;
        auto copy = std::make_unique<Node>(*src.engine_, src.name);
        Node* c = copy.get();
        c->tag = src.tag;
        c->layer = src.layer;
        // Only the node's own switch is copied; its state in the hierarchy is worked out by
        // PlaceCopy.
        c->activeSelf_ = src.activeSelf_;
        c->localPosition_ = src.localPosition_;
        c->localRotation_ = src.localRotation_;
        c->localScale_ = src.localScale_;
        // Nodes and components are both recorded, as a reference may point to either.
        map.Record(src, *c);
        c->components_.reserve(src.components_.size());
        for (auto& comp : src.components_) {
            std::unique_ptr<Component> cc = comp->Clone();
            map.Record(*comp, *cc);
            // Set by hand and not through Attach, which could wake the component before its
            // references are redirected.
            cc->node_ = c;
            cc->engine_ = c->engine_;
            // The copied component brings its watch flag along, but the count belongs to the new
            // node.
            if (cc->watchesTransform_) ++c->transformWatchers_;
            copies.emplace_back(comp.get(), cc.get());
            c->components_.push_back(std::move(cc));
        }
        c->children_.reserve(src.children_.size());
        if (item.parentCopy) {
            c->parent_ = item.parentCopy;
            item.parentCopy->children_.push_back(std::move(copy));
        } else {
            root = std::move(copy);
        }
        // Reversed so the first child is popped first and the copies are appended in the original
        // order.
        for (auto it = src.children_.rbegin(); it != src.children_.rend(); ++it) stack.push_back({it->get(), c});
    }
    return root;
}

#ifndef NDEBUG
namespace {
// A reference member that is not Linked keeps pointing into the original after a copy. Looks
// through each copy's own bytes for the address of an object of the original tree.
void CheckCopiesLeaveTheOriginal(std::vector<const void*> originals,
                                 const std::vector<std::pair<const Component*, Component*>>& copies) {
    std::sort(originals.begin(), originals.end());
    for (auto [original, copy] : copies) {
        const auto* bytes = reinterpret_cast<const std::byte*>(copy);
        // Steps through pointer-aligned places and stops before a partial word: 40 bytes with
        // 8-byte pointers are read at 0, 8, 16, 24 and 32.
        for (size_t at = 0; at + sizeof(void*) <= copy->CopySize(); at += alignof(void*)) {
            const void* word;
            std::memcpy(&word, bytes + at, sizeof word);
            if (!std::binary_search(originals.begin(), originals.end(), word)) continue;
            // A fault in the code, not in what the user did: stop where it shows.
            std::cerr << "A copy of " << typeid(*original).name() << " still points into its original at byte " << at
                      << ": declare that member Linked\n";
            std::abort();
        }
    }
}
}  // namespace
#endif

void Node::FinishCopies([[maybe_unused]] const Node& tree, const CopiedComponents& copies, const CloneMap& map) {
    for (auto [original, copy] : copies) {
        // A copy of another type would not have its members where the original has them, and
        // references are redirected by address: the object must begin with its Object base.
        if (typeid(*copy) != typeid(*original))
            Log::Error(std::string("Copied as its base, so its references are not redirected: ") +
                       typeid(*original).name() + " lacks CHIPSMITH_CLONEABLE");
        else if (dynamic_cast<const void*>(original) != static_cast<const void*>(original))
            Log::Error(std::string("Its references are not redirected: ") + typeid(*original).name() +
                       " does not begin with its Component base");
        else
            copy->RedirectLinks(*original, map);
    }
    // A second pass, so that OnCopied can follow a reference to another copy whose own links are
    // already redirected.
    for (auto [original, copy] : copies) copy->OnCopied();
#ifndef NDEBUG
    // Gathered after OnCopied, which may still replace members that pointed into the original.
    std::vector<const void*> originals;
    std::vector<const Node*> pending{&tree};
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        originals.push_back(static_cast<const Object*>(n));
        for (auto& c : n->components_) originals.push_back(static_cast<const Object*>(c.get()));
        for (auto& child : n->children_) pending.push_back(child.get());
    }
    CheckCopiesLeaveTheOriginal(originals, copies);
#endif
}

// Called on the copy's root, with self owning that same node. A null position or rotation keeps
// the local value taken from the original.
void Node::PlaceCopy(std::unique_ptr<Node> self, Node* parent, const Vec3* worldPosition, const float* worldRotation) {
    parent_ = parent;
    (parent ? parent->children_ : engine_->scene.roots_).push_back(std::move(self));
    // Needs parent_ set, because both setters convert from world to local values through it.
    if (worldPosition) SetPosition(*worldPosition);
    if (worldRotation) SetRotation(*worldRotation);
    UpdateActivation();
}

}  // namespace chipsmith
