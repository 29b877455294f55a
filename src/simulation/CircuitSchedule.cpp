#include "simulation/Circuit.h"
#include "simulation/StepSchedule.h"

namespace chipsmith {

// The step is interpreted once with the recording on; every drive and delivery it makes is taken
// down in the order it happens, then the records it left are kept for the replay to write.
void Circuit::RecordStep() {
    Settle();
    schedule_->Clear();
    schedule_->Reserve(values_.size() * 2);
    Recording recording{*schedule_, {}, {}, {}, {}, false};
    recording.touched.assign(chips_.size(), 0);
    recording.outputPin.assign(chips_.size(), UINT32_MAX);
    recording.signalSource.assign(chips_.size(), ChipDefinition::kNone);
    const uint64_t receiptsBefore = receipts_;
    recording_ = &recording;
    InterpretStep();
    recording_ = nullptr;
    if (recording.failed) {
        schedule_->Clear();
        compilable_ = false;
        return;
    }
    // In the order of the chips, which the replay then writes in one sweep.
    for (uint32_t chip = 0; chip < chips_.size(); ++chip) {
        if (!recording.touched[chip]) continue;
        const ChipState& state = chips_[chip];
        StepSchedule::Record record{chip, state.received, state.lastFrame == frame_, state.lastInit == frame_,
                                    recording.outputPin[chip]};
        if (record.outputPin != UINT32_MAX) record.init = false;
        schedule_->AddRecord(record);
    }
    schedule_->Finish(receipts_ - receiptsBefore, outputSerial_, static_cast<uint32_t>(values_.size()),
                      static_cast<uint32_t>(chips_.size()), static_cast<uint32_t>(root_.components().size()));
}

void Circuit::ReplayStep() {
    ++frame_;
    for (uint32_t signal : root_.outputSignals()) chips_[signal].lastInit = 0;  // indicator off
    // What the last replay deferred is written again by this one, and nothing reads it between.
    receipts_ += schedule_->Replay(
        {values_.data(), chips_.data(), pixels_.data(), segments_.data(), keyBits_, frame_}, outputSerial_);
    unsettled_ = true;
}

void Circuit::Complete() {
    schedule_->Complete({values_.data(), chips_.data(), pixels_.data(), segments_.data(), keyBits_, frame_});
    unsettled_ = false;
}

void Circuit::RecordTouch(const Context& ctx, uint32_t component) {
    const uint32_t chip = ctx.chipBase + component;
    if (recording_->touched[chip]) return;
    recording_->touched[chip] = 1;
    const ChipDefinition::Component& c = ctx.def->component(component);
    if (c.kind == ChipKind::OutputSignal) recording_->outputPin[chip] = ctx.pinBase + c.firstPin;
}

// The value an output pin takes when driven, as an operation on the state at that point: what
// the interpreter computed when it queued the drive, from values nothing has changed since.
void Circuit::RecordDrive(const Context& ctx, uint32_t outputPin) {
    using Code = StepSchedule::Code;
    StepSchedule& schedule = recording_->schedule;
    const uint32_t component = ctx.def->pin(outputPin).component;
    const ChipDefinition::Component& chip = ctx.def->component(component);
    const uint32_t out = ctx.pinBase + outputPin;
    const uint32_t in = ctx.pinBase + chip.firstPin;
    const uint32_t k = outputPin - chip.firstPin - chip.inputCount;
    switch (chip.kind) {
        case ChipKind::And:
            schedule.Emit(Code::And, out, in, in + 1);
            break;
        case ChipKind::Not:
            schedule.Emit(Code::Not, out, in);
            break;
        case ChipKind::TriState:
            schedule.Emit(Code::TriState, out, in, in + 1);
            break;
        case ChipKind::Bus:
            schedule.Emit(Code::FromAux, out, 0, ctx.chipBase + component);
            break;
        case ChipKind::Custom: {
            const Context inner = Inner(ctx, component);
            const uint32_t signal = inner.def->outputSignals()[k];
            schedule.Emit(Code::Copy, out, inner.pinBase + inner.def->component(signal).firstPin);
            break;
        }
        case ChipKind::InputSignal:
            if (ctx.IsRoot())
                schedule.Emit(Code::FromAux, out, 0, component);
            else
                schedule.Emit(Code::InnerSignal, out, recording_->signalSource[ctx.chipBase + component],
                              ctx.chipBase + component);
            break;
        case ChipKind::Keyboard:
            schedule.Emit(Code::KeyBit, out, kKeyboardBits - 1 - k);
            break;
        default:
            // Constants and clocks drive only after the step, and RAND is never recorded.
            recording_->failed = true;
            break;
    }
}

}  // namespace chipsmith
