#include "simulation/StepSchedule.h"

#include <algorithm>

#include "simulation/DisplayCells.h"

namespace chipsmith {

void StepSchedule::Reserve(size_t operations) { ops_.reserve(operations); }

void StepSchedule::Clear() {
    ops_.clear();
    runs_.clear();
    deliveries_.clear();
    auxMoves_.clear();
    counted_.clear();
    counts_.clear();
    initialised_.clear();
    shown_.clear();
    others_.clear();
    rootShown_.clear();
    lists_.clear();
    records_.clear();
    receipts_ = 0;
    outputSerial_ = 0;
    ready_ = false;
}

uint32_t StepSchedule::AddList(std::span<const uint32_t> pins) {
    const auto first = static_cast<uint32_t>(lists_.size());
    lists_.insert(lists_.end(), pins.begin(), pins.end());
    return first;
}

// The operations as taken down already give the interpreter's state. Two rewrites make them
// cheaper while keeping every value read the same:
// - deliveries are deferred to after the operations, their readers reading the driving output
//   instead, for every input pin where that reads the same value: its driver does not change
//   between a delivery and a read of it, nor after the last delivery;
// - the operations are levelled (each after the writes it reads, and after the reads of what
//   it overwrites) and grouped by kind within a level, so the replay runs each group as a loop.
void StepSchedule::Finish(uint64_t receipts, int outputSerial, uint32_t pins, uint32_t chips, uint32_t rootChips) {
    Defer(pins, rootChips);
    Level(pins, chips);
    // The records come in chip order.
    for (const Record& record : records_) {
        const bool shows = record.outputPin != UINT32_MAX;
        if (shows && record.chip < rootChips) {
            rootShown_.push_back(record);
        } else if (shows && record.frame) {
            shown_.push_back({record.chip, record.received, record.outputPin});
        } else if (!shows && record.frame && record.init) {
            if (counted_.empty() || counted_.back().end != record.chip)
                counted_.push_back({record.chip, record.chip + 1});
            else
                counted_.back().end = record.chip + 1;
            counts_.push_back(record.received);
        } else if (!shows && !record.frame && record.init) {
            initialised_.push_back(record.chip);
        } else {
            others_.push_back(record);
        }
    }
    records_.clear();
    receipts_ = receipts;
    outputSerial_ = outputSerial;
    ready_ = true;
}

// Moves (deliveries, packaged chips' inputs and outputs crossing their interface) are deferred
// when the reads of their pin can read the value's origin instead: the pin the chain of moves
// starts from, unchanged since the move, and still unchanged at the end for the last move.
// Where that fails at a read, the read takes the pin itself and the pin's moves stay in place:
// it then holds at every point what the interpreter's pin holds, so the reads already taken
// over to origins stay right too.
void StepSchedule::Defer(uint32_t pins, uint32_t rootChips) {
    constexpr uint32_t kNone = UINT32_MAX;
    // Everything the pass knows of a pin, together: it is visited in no useful order.
    struct PinState {
        uint32_t version = 0;   // writes so far
        uint32_t root = kNone;  // where its value came from, while it holds a moved value
        uint32_t rootVersion = 0;
        uint8_t kept = 0;
        uint8_t moved = 0;
    };
    const auto isMove = [](Code code) { return code == Code::Deliver || code == Code::Copy || code == Code::InnerSignal; };
    std::vector<PinState> pin(pins);
    for (const Op& op : ops_) {
        if (isMove(op.code))
            pin[op.a].moved = 1;
        else if (op.code != Code::Bus && op.code != Code::Screen && op.code != Code::Segments)
            pin[op.a].kept = 1;  // computed, not moved
        const uint32_t block = op.code == Code::Screen ? 12 : op.code == Code::Segments ? op.b : 0;
        for (uint32_t i = 0; i < block; ++i) pin[op.a + i].kept = 1;  // read as a block
    }
    const auto origin = [&](uint32_t p) {
        PinState& state = pin[p];
        if (state.kept || !state.moved) return p;
        if (state.root == kNone) {
            // Read before its first move, so what the last step left: its moves stay in place,
            // since a step nobody watched leaves the deferred ones unwritten.
            state.kept = 1;
            return p;
        }
        if (pin[state.root].version == state.rootVersion) return state.root;
        state.kept = 1;
        return p;
    };
    for (Op& op : ops_) {
        switch (op.code) {
            case Code::Deliver:
            case Code::Copy:
            case Code::InnerSignal:
                op.b = origin(op.b);
                pin[op.a].root = op.b;
                pin[op.a].rootVersion = pin[op.b].version;
                break;
            case Code::And:
            case Code::TriState:
                op.b = origin(op.b);
                op.c = origin(op.c);
                break;
            case Code::Not:
                op.b = origin(op.b);
                break;
            case Code::Bus:
                for (uint32_t i = 0; i < op.a; ++i) lists_[op.b + i] = origin(lists_[op.b + i]);
                break;
            default:
                break;
        }
        if (op.code != Code::Bus && op.code != Code::Screen && op.code != Code::Segments) ++pin[op.a].version;
    }
    for (uint32_t p = 0; p < pins; ++p) {
        PinState& state = pin[p];
        if (state.kept || !state.moved || state.root == kNone) continue;
        if (pin[state.root].version != state.rootVersion)
            state.kept = 1;  // its origin changes after it: the last value would be lost
        else
            deliveries_.push_back({p, state.root});
    }
    // The root's output signals are shown right after the operations, before the deferred moves:
    // a deferred pin holds its origin's value by then.
    for (Record& record : records_) {
        if (record.chip >= rootChips || record.outputPin == UINT32_MAX) continue;
        const PinState& state = pin[record.outputPin];
        if (!state.kept && state.moved && state.root != kNone) record.outputPin = state.root;
    }
    size_t count = 0;
    for (const Op& op : ops_) {
        if (isMove(op.code) && !pin[op.a].kept) {
            if (op.code == Code::InnerSignal) auxMoves_.push_back({op.c, op.b});
            continue;
        }
        ops_[count++] = op;
    }
    ops_.resize(count);
}

void StepSchedule::Level(uint32_t pins, uint32_t chips) {
    // Places: the pins, then each chip's aux, then one for every display cell.
    const uint32_t aux = pins;
    const uint32_t cells = pins + chips;
    std::vector<int32_t> writer(size_t{cells} + 1, -1);
    std::vector<int32_t> reader(size_t{cells} + 1, -1);
    std::vector<uint32_t> levels(ops_.size());
    uint32_t reads[16];
    uint32_t writes[2];
    int32_t top = -1;
    for (size_t i = 0; i < ops_.size(); ++i) {
        const Op& op = ops_[i];
        size_t readCount = 0;
        size_t writeCount = 0;
        switch (op.code) {
            case Code::Deliver:
            case Code::Copy:
            case Code::Not:
                reads[readCount++] = op.b;
                writes[writeCount++] = op.a;
                break;
            case Code::And:
            case Code::TriState:
                reads[readCount++] = op.b;
                reads[readCount++] = op.c;
                writes[writeCount++] = op.a;
                break;
            case Code::Set:
            case Code::KeyBit:
                writes[writeCount++] = op.a;
                break;
            case Code::FromAux:
                reads[readCount++] = aux + op.c;
                writes[writeCount++] = op.a;
                break;
            case Code::InnerSignal:
                reads[readCount++] = op.b;
                writes[writeCount++] = op.a;
                writes[writeCount++] = aux + op.c;
                break;
            case Code::Bus:
                writes[writeCount++] = aux + op.c;
                break;
            case Code::Screen:
                for (uint32_t j = 0; j < 12; ++j) reads[readCount++] = op.a + j;
                writes[writeCount++] = cells;
                break;
            case Code::Segments:
                for (uint32_t j = 0; j < op.b && j < 16; ++j) reads[readCount++] = op.a + j;
                writes[writeCount++] = cells;
                break;
        }
        int32_t level = 0;
        const auto readAt = [&](uint32_t place) { level = std::max(level, writer[place] + 1); };
        for (size_t r = 0; r < readCount; ++r) readAt(reads[r]);
        if (op.code == Code::Bus)
            for (uint32_t j = 0; j < op.a; ++j) readAt(lists_[op.b + j]);
        for (size_t w = 0; w < writeCount; ++w)
            level = std::max({level, writer[writes[w]] + 1, reader[writes[w]] + 1});
        const auto noteRead = [&](uint32_t place) { reader[place] = std::max(reader[place], level); };
        for (size_t r = 0; r < readCount; ++r) noteRead(reads[r]);
        if (op.code == Code::Bus)
            for (uint32_t j = 0; j < op.a; ++j) noteRead(lists_[op.b + j]);
        for (size_t w = 0; w < writeCount; ++w) {
            writer[writes[w]] = level;
            reader[writes[w]] = -1;
        }
        levels[i] = static_cast<uint32_t>(level);
        top = std::max(top, level);
    }

    // A counting sort by level, then kind, keeping the recorded order within each group.
    const size_t keys = (static_cast<size_t>(top) + 1) * kCodes;
    std::vector<uint32_t> start(keys + 1, 0);
    const auto key = [&](size_t i) { return size_t{levels[i]} * kCodes + static_cast<size_t>(ops_[i].code); };
    for (size_t i = 0; i < ops_.size(); ++i) ++start[key(i) + 1];
    for (size_t k = 0; k < keys; ++k) start[k + 1] += start[k];
    std::vector<Op> sorted(ops_.size());
    for (size_t i = 0; i < ops_.size(); ++i) sorted[start[key(i)]++] = ops_[i];
    ops_ = std::move(sorted);
    for (uint32_t i = 0; i < ops_.size(); ++i) {
        if (runs_.empty() || runs_.back().code != ops_[i].code)
            runs_.push_back({ops_[i].code, i, i + 1});
        else
            runs_.back().end = i + 1;
    }
}

uint64_t StepSchedule::Replay(const State& state, int& outputSerial) const {
    int32_t* const v = state.values;
    ChipState* const chips = state.chips;
    for (const Run& run : runs_) {
        const Op* op = ops_.data() + run.begin;
        const Op* const end = ops_.data() + run.end;
        switch (run.code) {
            case Code::Deliver:
            case Code::Copy:
                for (; op != end; ++op) v[op->a] = v[op->b];
                break;
            case Code::Set:
                for (; op != end; ++op) v[op->a] = static_cast<int32_t>(op->b);
                break;
            case Code::And:
                for (; op != end; ++op) v[op->a] = v[op->b] & v[op->c];
                break;
            case Code::Not:
                for (; op != end; ++op) v[op->a] = Invert(v[op->b]);
                break;
            case Code::TriState:
                for (; op != end; ++op) v[op->a] = v[op->c] == 1 ? v[op->b] : kHighZ;
                break;
            case Code::Bus:
                for (; op != end; ++op) {
                    int value = kHighZ;
                    for (uint32_t i = 0; i < op->a; ++i) {
                        const int32_t in = v[lists_[op->b + i]];
                        if (in != kHighZ) value = in == 1 ? 1 : 0;
                    }
                    chips[op->c].aux = value;
                }
                break;
            case Code::FromAux:
                for (; op != end; ++op) v[op->a] = chips[op->c].aux;
                break;
            case Code::InnerSignal:
                for (; op != end; ++op) {
                    v[op->a] = v[op->b];
                    chips[op->c].aux = v[op->b];
                }
                break;
            case Code::KeyBit:
                for (; op != end; ++op) v[op->a] = (state.keyBits >> op->b) & 1;
                break;
            case Code::Screen:
                for (; op != end; ++op) WriteScreenCells(v + op->a, state.pixels + op->b);
                break;
            case Code::Segments:
                for (; op != end; ++op) WriteSegmentCells(v + op->a, op->b, state.segments + op->c);
                break;
        }
    }
    WriteRecords(rootShown_, state);
    outputSerial = outputSerial_;
    return receipts_;
}

void StepSchedule::Complete(const State& state) const {
    int32_t* const v = state.values;
    ChipState* const chips = state.chips;
    // No origin is itself deferred, so the loads of a group can all go before its stores.
    const Move* move = deliveries_.data();
    const Move* const last = move + deliveries_.size();
    for (; last - move >= 4; move += 4) {
        const int32_t x0 = v[move[0].from];
        const int32_t x1 = v[move[1].from];
        const int32_t x2 = v[move[2].from];
        const int32_t x3 = v[move[3].from];
        v[move[0].to] = x0;
        v[move[1].to] = x1;
        v[move[2].to] = x2;
        v[move[3].to] = x3;
    }
    for (; move != last; ++move) v[move->to] = v[move->from];
    for (const Move& move : auxMoves_) chips[move.to].aux = v[move.from];
    const int frame = state.frame;
    const int32_t* count = counts_.data();
    for (const Span& span : counted_) {
        for (uint32_t c = span.begin; c < span.end; ++c) {
            chips[c].received = *count++;
            chips[c].lastFrame = frame;
            chips[c].lastInit = frame;
        }
    }
    for (uint32_t c : initialised_) chips[c].lastInit = frame;
    for (const Shown& shown : shown_) {
        ChipState& chip = chips[shown.chip];
        chip.received = shown.received;
        chip.lastFrame = frame;
        chip.aux = v[shown.pin];
        chip.lastInit = chip.aux == 1 ? 1 : 0;
    }
    WriteRecords(others_, state);
}

void StepSchedule::WriteRecords(std::span<const Record> records, const State& state) {
    for (const Record& record : records) {
        ChipState& chip = state.chips[record.chip];
        if (record.frame) {
            chip.lastFrame = state.frame;
            chip.received = record.received;
        }
        if (record.outputPin != UINT32_MAX) {
            chip.aux = state.values[record.outputPin];
            chip.lastInit = chip.aux == 1 ? 1 : 0;
        } else if (record.init) {
            chip.lastInit = state.frame;
        }
    }
}

}  // namespace chipsmith
