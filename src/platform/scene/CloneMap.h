#pragma once

#include <cstdint>

#include "platform/scene/Object.h"

namespace chipsmith {

// The old -> new table of one Instantiate. The link from an original to its copy is kept in the
// original itself for the duration of the copy, so a lookup costs two loads and no hashing.
class CloneMap {
public:
    CloneMap();

    void Record(const Object& original, Object& copy) const {
        original.cloneTarget_ = &copy;
        original.cloneSession_ = session_;
    }

    // The copy of `object` if it lies inside the copied tree; otherwise `object` itself. Needs
    // no complete type: a scene object lies at the address of its Object base, which
    // Instantiate checks for every component it copies.
    template <typename T>
    T* Map(T* object) const {
        return static_cast<T*>(const_cast<void*>(MapAddress(object)));
    }

    template <typename T>
    Ref<T> Map(const Ref<T>& ref) const {
        T* object = ref.get();
        if (!object) return {};
        const auto* original = static_cast<const Object*>(static_cast<const void*>(object));
        if (original->cloneSession_ != session_) return ref;
        return Ref<T>(static_cast<T*>(static_cast<void*>(original->cloneTarget_)), *original->cloneTarget_);
    }

private:
    const void* MapAddress(const void* object) const {
        const auto* original = static_cast<const Object*>(object);
        if (original && original->cloneSession_ == session_) return original->cloneTarget_;
        return object;
    }

    uint32_t session_;
};

}  // namespace chipsmith
