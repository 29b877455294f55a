#pragma once

#include <cstdint>
#include <vector>

namespace chipsmith {

// Base of everything a weak handle can point at (nodes and components). Each object holds a
// slot in a process-wide table; the slot's generation changes when the object dies, so a
// handle taken earlier reads null afterwards.
class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with a slot of its own
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    uint32_t Slot() const { return slot_; }
    uint32_t Generation() const;

    static bool IsAlive(uint32_t slot, uint32_t generation);

private:
    friend class CloneMap;
    uint32_t slot_;
    // Set while this object is being copied by Instantiate: the copy and the copy's session.
    mutable Object* cloneTarget_ = nullptr;
    mutable uint32_t cloneSession_ = 0;
};

// A weak handle: reads null once its object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) {
            slot_ = object->Slot();
            generation_ = object->Generation();
        }
    }

    T* get() const { return ptr_ && Object::IsAlive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

    // The pointer as stored, alive or not; for identity comparisons only.
    const T* raw() const { return ptr_; }

private:
    friend class CloneMap;
    // For a T that may be incomplete: `object` is its Object base.
    Ref(T* ptr, const Object& object) : ptr_(ptr), slot_(object.Slot()), generation_(object.Generation()) {}

    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace chipsmith
