/*
 * Runs coroutines on the caller's thread: Start runs one to its first wait and stores it with a
 * wake time, and each Run resumes those that are due. Stopping only marks entries, and Run removes
 * them at its end.
 */
#include "platform/services/Routines.h"

#include <algorithm>

namespace chipsmith {

RoutineHandle Routines::Start(const Object* owner, Routine routine) {
    float wait = routine.Resume();
    if (wait < 0) return {};
    // The wait counts from the time of the last Run.
    Entry e{++nextId_, std::move(routine), now_ + wait, owner != nullptr, 0, 0};
    if (owner) {
        // Slot and generation are kept instead of the pointer, so a destroyed owner is never
        // dereferenced.
        e.ownerSlot = owner->Slot();
        e.ownerGeneration = owner->Generation();
    }
    entries_.push_back(std::move(e));
    return {nextId_};
}

void Routines::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

void Routines::StopAll(const Object* owner) {
    if (!owner) return;
    for (auto& e : entries_)
        if (e.hasOwner && e.ownerSlot == owner->Slot() && e.ownerGeneration == owner->Generation()) e.stopped = true;
}

void Routines::Run(double now) {
    now_ = now;
    // Routines started by a resumed routine wait for the next run.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        if (entries_[i].hasOwner && !Object::IsAlive(entries_[i].ownerSlot, entries_[i].ownerGeneration)) {
            entries_[i].stopped = true;
            continue;
        }
        if (entries_[i].wakeTime > now) continue;
        // Moved out because the resumed code may call Start, whose push_back can reallocate
        // entries_.
        Routine r = std::move(entries_[i].routine);
        float wait = r.Resume();
        if (wait < 0) {
            entries_[i].stopped = true;
        } else {
            entries_[i].routine = std::move(r);
            // Counts from this run, not the old wake time: due at 1.0, run at 1.3, waiting 0.5
            // gives 1.8.
            entries_[i].wakeTime = now + wait;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace chipsmith
