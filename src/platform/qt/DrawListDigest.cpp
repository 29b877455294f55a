/*
 * Reduces a draw list to one number by feeding its fields, in a fixed order, through a running
 * 64-bit hash. Meshes and materials are hashed separately and only their digests enter the list's
 * hash, so an object shared by many items is normally read once. Order matters throughout: the
 * same items in another sequence give another digest.
 */
#include "platform/qt/DrawListDigest.h"

#include <array>
#include <cstring>
#include <type_traits>

namespace chipsmith {

namespace {

// FNV-1a style mixing, eight bytes at a time: a frame's list is hashed every frame.
class Hasher {
public:
    // Takes whole words first, then a tail of one to seven bytes padded with zeros. The tail's
    // length is mixed into the top byte (on a little-endian machine), so trailing zero bytes still
    // count: 11 bytes make one full word and a tail tagged 3.
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            Mix(w);
        }
        if (i < size) {
            uint64_t w = 0;
            std::memcpy(&w, p + i, size - i);
            Mix(w ^ (static_cast<uint64_t>(size - i) << 56));
        }
    }
    // Hashes the raw bytes of the value, so padding inside a struct would get in too. Pass scalars
    // here and give structs an overload that lists their fields, as Affine and Color have.
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    // The length goes first to keep neighbouring strings apart: "ab" then "c" must not hash like
    // "a" then "bc".
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void Add(const Affine& m) {
        const float f[] = {m.a, m.b, m.c, m.d, m.tx, m.ty, m.tz, m.sz};
        Bytes(f, sizeof f);
    }
    void Add(const Color& c) {
        const float f[] = {c.r, c.g, c.b, c.a};
        Bytes(f, sizeof f);
    }
    uint64_t value() const { return h_; }

private:
    void Mix(uint64_t w) {
        h_ ^= w;
        h_ *= 1099511628211ull;
        // Multiplication carries changes only towards higher bits; the shift brings them back down
        // to the low ones.
        h_ ^= h_ >> 29;
    }

    uint64_t h_ = 14695981039346656037ull;
};

void AddMaterial(Hasher& h, const Material& m) {
    h.Add(m.opaque);
    for (const auto& [name, v] : m.floats) {
        h.Add(name);
        h.Add(v);
    }
    for (const auto& [name, v] : m.ints) {
        h.Add(name);
        h.Add(v);
    }
}

}  // namespace

uint64_t DigestOf(const Mesh& mesh) {
    Hasher h;
    h.Add(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) {
        const float f[] = {v.x, v.y, v.z};
        h.Bytes(f, sizeof f);
    }
    h.Add(mesh.triangles.size());
    if (!mesh.triangles.empty()) h.Bytes(mesh.triangles.data(), mesh.triangles.size() * sizeof(int));
    return h.value();
}

namespace {

// The digests of the few meshes and materials that most items share, remembered for one list.
class DigestMemo {
public:
    // Looks the object up by address alone, so a memo must serve one digest function and must not
    // outlive or span a change to its objects. When full, it overwrites the oldest entry; an
    // evicted object is simply hashed again.
    template <typename T, typename Digest>
    uint64_t Of(const T& object, Digest digest) {
        for (const Entry& e : entries_)
            if (e.object == &object) return e.digest;
        const uint64_t value = digest(object);
        entries_[next_] = {&object, value};
        next_ = (next_ + 1) % entries_.size();
        return value;
    }

private:
    struct Entry {
        const void* object = nullptr;
        uint64_t digest = 0;
    };
    std::array<Entry, 16> entries_{};
    size_t next_ = 0;
};

uint64_t DigestOfMaterial(const Material& m) {
    Hasher h;
    AddMaterial(h, m);
    return h.value();
}

}  // namespace

uint64_t DigestOf(const DrawList& list) {
    DigestMemo meshes;
    DigestMemo materials;
    Hasher h;
    h.Add(list.background);
    h.Add(list.view);
    h.Add(list.items.size());
    for (const DrawItem& item : list.items) {
        h.Add(static_cast<int>(item.kind));
        h.Add(item.z);
        h.Add(item.sortingOrder);
        h.Add(item.matrix);
        h.Add(item.color);
        h.Add(item.opaque);
        if (item.material) h.Add(materials.Of(*item.material, DigestOfMaterial));
        switch (item.kind) {
            case DrawItem::Kind::Mesh:
                // A missing mesh still adds a zero.
                h.Add(item.mesh ? meshes.Of(*item.mesh, [](const Mesh& m) { return DigestOf(m); }) : 0);
                break;
            case DrawItem::Kind::Line:
                h.Add(item.startWidth);
                h.Add(item.endWidth);
                h.Add(item.pointCount);
                for (int i = 0; i < item.pointCount; ++i) {
                    // The points' values are hashed but not firstPoint, so a line whose points
                    // merely moved within the shared array keeps its digest.
                    const Vec2& p = list.points[static_cast<size_t>(item.firstPoint + i)];
                    const float f[] = {p.x, p.y};
                    h.Bytes(f, sizeof f);
                }
                break;
            case DrawItem::Kind::Text:
                h.Add(item.text);
                h.Add(item.fontSize);
                h.Add(static_cast<int>(item.align));
                h.Add(item.bold);
                break;
        }
    }
    return h.value();
}

}  // namespace chipsmith
