#pragma once

#include <cstdint>
#include <vector>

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

    // The copy of `object` if it lies inside the copied tree; otherwise `object` itself.
    template <typename T>
    T* Map(T* object) const {
        if (object && object->cloneSession_ == session_) return static_cast<T*>(object->cloneTarget_);
        return object;
    }

    template <typename T>
    Ref<T> Map(const Ref<T>& ref) const {
        return Ref<T>(Map(ref.get()));
    }

    template <typename T>
    void MapAll(std::vector<T*>& objects) const {
        for (auto& o : objects) o = Map(o);
    }

    template <typename T>
    void MapAll(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) r = Map(r);
    }

private:
    uint32_t session_;
};

}  // namespace chipsmith
