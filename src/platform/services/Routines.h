#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/services/Routine.h"

namespace chipsmith {

struct RoutineHandle {
    uint64_t id = 0;
};

// The routines of the main loop. A routine runs at once up to its first wait; the frame resumes
// it once its wait is over (after the late updates). A routine started with an owner stops when
// the owner is destroyed.
class Routines {
public:
    RoutineHandle Start(const Object* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Object* owner);
    size_t Count() const { return entries_.size(); }

    // Resumes every routine whose wait has ended by `now`.
    void Run(double now);
    void SetNow(double now) { now_ = now; }

private:
    struct Entry {
        uint64_t id;
        Routine routine;
        double wakeTime;
        bool hasOwner;
        uint32_t ownerSlot, ownerGeneration;
        bool stopped = false;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    double now_ = 0;
};

}  // namespace chipsmith
