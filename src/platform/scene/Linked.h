#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/CloneMap.h"
#include "platform/scene/Component.h"

namespace chipsmith {

// What a reference held in a Linked member becomes in a copy: the copy of its object when that
// object lies in the copied tree, itself otherwise. A plain struct kept in a Linked container
// gives its own overload as a hidden friend.
template <typename T>
void RedirectValue(T*& object, const CloneMap& map) {
    object = map.Map(object);
}

template <typename T>
void RedirectValue(Ref<T>& ref, const CloneMap& map) {
    ref = map.Map(ref);
}

template <typename T, typename A>
void RedirectValue(std::vector<T, A>& items, const CloneMap& map) {
    for (auto& item : items) RedirectValue(item, map);
}

template <typename T, std::size_t N>
void RedirectValue(std::array<T, N>& items, const CloneMap& map) {
    for (auto& item : items) RedirectValue(item, map);
}

template <typename K, typename V, typename C, typename A>
void RedirectValue(std::map<K, V, C, A>& entries, const CloneMap& map) {
    static_assert(!std::is_pointer_v<K>, "an ordered map keyed by references would reorder in a copy");
    for (auto& entry : entries) RedirectValue(entry.second, map);
}

template <typename K, typename V, typename H, typename E, typename A>
void RedirectValue(std::unordered_map<K, V, H, E, A>& entries, const CloneMap& map) {
    if constexpr (std::is_pointer_v<K>) {
        std::unordered_map<K, V, H, E, A> redirected;
        redirected.reserve(entries.size());
        for (auto& [key, value] : entries) {
            V copy = value;
            RedirectValue(copy, map);
            redirected.emplace(map.Map(key), std::move(copy));
        }
        entries = std::move(redirected);
    } else {
        for (auto& entry : entries) RedirectValue(entry.second, map);
    }
}

// A member of a component that refers to other objects of the scene: a pointer, a Ref, or a
// container of them. Declared with its owner (`Linked<Button*> ok{this};`), it is listed in the
// owner on construction, and Instantiate redirects every Linked member of a copy into the
// copied tree. So a reference member is declared once, and there is no list to keep by hand.
// Reads and writes as the value it holds; copying one copies the value only.
template <typename V>
class Linked final : public V, private LinkBase {
public:
    template <typename... Args>
    explicit Linked(Component* owner, Args&&... args) : V(std::forward<Args>(args)...), LinkBase(owner) {}
    Linked(const Linked& other) : V(other), LinkBase(other) {}
    Linked& operator=(const Linked& other) {
        V::operator=(other);
        return *this;
    }
    Linked& operator=(const V& value) {
        V::operator=(value);
        return *this;
    }
    Linked& operator=(V&& value) {
        V::operator=(std::move(value));
        return *this;
    }
    // For `peers = {a, b}`: without it, the braces could also make a Linked owned by `a`.
    template <typename E = V>
        requires requires(V& v, std::initializer_list<typename E::value_type> items) { v = items; }
    Linked& operator=(std::initializer_list<typename E::value_type> items) {
        V::operator=(items);
        return *this;
    }
    ~Linked() = default;

private:
    void Redirect(const CloneMap& map) override { RedirectValue(static_cast<V&>(*this), map); }
};

template <typename T>
class Linked<T*> final : private LinkBase {
public:
    explicit Linked(Component* owner, T* object = nullptr) : LinkBase(owner), object_(object) {}
    Linked(const Linked& other) : LinkBase(other), object_(other.object_) {}
    Linked& operator=(const Linked& other) {
        object_ = other.object_;
        return *this;
    }
    Linked& operator=(T* object) {
        object_ = object;
        return *this;
    }
    ~Linked() = default;

    T* get() const { return object_; }
    operator T*() const { return object_; }  // NOLINT: implicit on purpose, it stands for the pointer
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }

private:
    void Redirect(const CloneMap& map) override { object_ = map.Map(object_); }

    T* object_;
};

}  // namespace chipsmith
