/*
 * Gives each object a slot in a shared table, whose generation number lets a weak handle detect
 * that its object has died, even after the slot is reused.
 */
#include "platform/scene/Object.h"

namespace chipsmith {

namespace {
// Generations are odd while a slot is in use and even while it is free.
struct SlotTable {
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;

    uint32_t Acquire() {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<uint32_t>(generations.size());
            generations.push_back(0);
        }
        ++generations[slot];
        return slot;
    }

    // A first object has generation 1; its release makes it 2 and the next user gets 3, so a
    // handle holding 1 no longer matches.
    void Release(uint32_t slot) {
        ++generations[slot];
        freeSlots.push_back(slot);
    }
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}
}  // namespace

Object::Object() : slot_(Table().Acquire()) {}

Object::Object(const Object&) : slot_(Table().Acquire()) {}

Object::~Object() { Table().Release(slot_); }

uint32_t Object::Generation() const { return Table().generations[slot_]; }

bool Object::IsAlive(uint32_t slot, uint32_t generation) {
    const auto& g = Table().generations;
    return slot < g.size() && g[slot] == generation;
}

}  // namespace chipsmith
