#include "simulation/StepSchedule.h"

namespace chipsmith {

namespace {

int BinaryToDecimal(const int32_t* bits, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        if (bits[i] == 1) value += 1 << i;
    return value;
}

int32_t Invert(int32_t x) { return static_cast<int32_t>(1u - static_cast<uint32_t>(x)); }

}  // namespace

void StepSchedule::Clear() {
    ops_.clear();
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

uint64_t StepSchedule::Replay(const State& state, int& outputSerial) const {
    int32_t* const v = state.values;
    ChipState* const chips = state.chips;
    for (const Op& op : ops_) {
        switch (op.code) {
            case Code::Copy:
                v[op.a] = v[op.b];
                break;
            case Code::Set:
                v[op.a] = static_cast<int32_t>(op.b);
                break;
            case Code::And:
                v[op.a] = v[op.b] & v[op.c];
                break;
            case Code::Not:
                v[op.a] = Invert(v[op.b]);
                break;
            case Code::TriState:
                v[op.a] = v[op.c] == 1 ? v[op.b] : kHighZ;
                break;
            case Code::Bus: {
                int value = kHighZ;
                for (uint32_t i = 0; i < op.a; ++i) {
                    const int32_t in = v[lists_[op.b + i]];
                    if (in != kHighZ) value = in == 1 ? 1 : 0;
                }
                chips[op.c].aux = value;
                break;
            }
            case Code::FromAux:
                v[op.a] = chips[op.c].aux;
                break;
            case Code::InnerSignal:
                v[op.a] = v[op.b];
                chips[op.c].aux = v[op.b];
                break;
            case Code::KeyBit:
                v[op.a] = (state.keyBits >> op.b) & 1;
                break;
            case Code::Screen: {
                const int32_t* in = v + op.a;
                int32_t* pixels = state.pixels + op.b;
                if (in[11] == 1) {
                    for (int p = 0; p < screen::kPixels * 3; ++p) pixels[p] = 1;
                    break;
                }
                if (in[10] != 1) break;
                const int x = BinaryToDecimal(in, 4);
                if (x >= screen::kWidth) break;
                const int y = BinaryToDecimal(in + 4, 3);
                int32_t* cell = pixels + 3 * (x + (screen::kHeight - 1 - y) * screen::kWidth);
                cell[0] = in[7];
                cell[1] = in[8];
                cell[2] = in[9];
                break;
            }
            case Code::Segments: {
                int8_t* segments = state.segments + op.c;
                for (uint32_t i = 0; i < op.b && i < kSegments; ++i)
                    if (v[op.a + i] == 0 || v[op.a + i] == 1) segments[i] = static_cast<int8_t>(v[op.a + i]);
                break;
            }
        }
    }
    for (const Record& record : records_) {
        ChipState& chip = chips[record.chip];
        if (record.frame) {
            chip.lastFrame = state.frame;
            chip.received = record.received;
        }
        if (record.outputPin != UINT32_MAX) {
            chip.aux = v[record.outputPin];
            chip.lastInit = chip.aux == 1 ? 1 : 0;
        } else if (record.init) {
            chip.lastInit = state.frame;
        }
    }
    outputSerial = outputSerial_;
    return receipts_;
}

}  // namespace chipsmith
