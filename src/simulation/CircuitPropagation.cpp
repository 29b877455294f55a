#include "simulation/Circuit.h"

#include <algorithm>

#include "simulation/DisplayCells.h"
#include "simulation/StepSchedule.h"

namespace chipsmith {

// Driving from inside a propagation is queued on the work stack and runs when the current
// delivery has returned: the drives of one delivery run in the order they were requested
// (their segment of the stack is reversed, first request on top), each to the end of everything
// downstream, before the fan-out that caused the delivery moves on. That is the depth-first order
// of a recursive propagation, because a chip never reads what its own drives change in the same
// call; a packaged chip that must read its inner outputs asks for a continuation instead.
void Circuit::Drive(const Context& ctx, uint32_t outputPin, int value) {
    stack_.push_back({ctx, outputPin, value, 0, false});
    if (depth_ > 0) return;
    ++depth_;
    Run();
    --depth_;
}

void Circuit::Run() {
    while (!stack_.empty()) {
        Task& task = stack_.back();
        if (task.continuation) {
            const Context ctx = task.ctx;
            const uint32_t component = task.pin;
            stack_.pop_back();
            const size_t mark = stack_.size();
            ContinueCustom(ctx, component);
            std::reverse(stack_.begin() + static_cast<ptrdiff_t>(mark), stack_.end());
            continue;
        }
        const ChipDefinition::Pin& pin = task.ctx.def->pin(task.pin);
        if (task.nextChild == 0) {
            values_[task.ctx.pinBase + task.pin] = task.value;
            if (recording_) RecordDrive(task.ctx, task.pin);
        }
        if (task.nextChild >= pin.childCount) {
            stack_.pop_back();
            continue;
        }
        const Context ctx = task.ctx;
        const int value = task.value;
        const uint32_t from = task.pin;
        const uint32_t child = task.ctx.def->children(task.pin)[task.nextChild++];
        // The last child needs no return to this fan-out, which keeps long chains at depth one.
        if (task.nextChild == pin.childCount) stack_.pop_back();
        if (recording_) recording_->schedule.Emit(StepSchedule::Code::Deliver, ctx.pinBase + child, ctx.pinBase + from);
        const size_t mark = stack_.size();
        ReceiveAsInput(ctx, child, value);
        if (stack_.size() - mark > 1) std::reverse(stack_.begin() + static_cast<ptrdiff_t>(mark), stack_.end());
    }
}

void Circuit::ReceiveAsInput(const Context& ctx, uint32_t inputPin, int value) {
    values_[ctx.pinBase + inputPin] = value;
    ++receipts_;
    const ChipDefinition::Pin& pin = ctx.def->pin(inputPin);
    // A cyclic pin keeps the value for the next step without telling its chip.
    if (!pin.cyclic) ReceiveInputSignal(ctx, pin.component);
}

// A receipt of a value that no output drove: an unconnected input, or a constant inside a
// packaged chip.
void Circuit::ReceiveFixed(const Context& ctx, uint32_t inputPin, int value) {
    if (recording_)
        recording_->schedule.Emit(StepSchedule::Code::Set, ctx.pinBase + inputPin, static_cast<uint32_t>(value));
    ReceiveAsInput(ctx, inputPin, value);
}

void Circuit::ReceiveInputSignal(const Context& ctx, uint32_t component) {
    const ChipDefinition::Component& chip = ctx.def->component(component);
    ChipState& state = chips_[ctx.chipBase + component];
    if (recording_) RecordTouch(ctx, component);
    if (chip.kind == ChipKind::OutputSignal) {
        // Shows every value that reaches it at once; never counts, never processes.
        const int value = values_[ctx.pinBase + chip.firstPin];
        state.aux = value;
        state.lastInit = value == 1 ? 1 : 0;
        state.lastFrame = frame_;
        state.received = ++outputSerial_;
        return;
    }
    if (state.lastFrame != frame_) {
        // Reset and recorded before the init, which re-enters here for the pins it feeds.
        state.received = 0;
        state.lastFrame = frame_;
        InitSimulationFrame(ctx, component);
    }
    ++chips_[ctx.chipBase + component].received;
    if (!debugMode && chips_[ctx.chipBase + component].received == chip.inputCount)
        Process(ctx, component, &values_[ctx.pinBase + chip.firstPin]);
}

void Circuit::InitSimulationFrame(const Context& ctx, uint32_t component) {
    ChipState& state = chips_[ctx.chipBase + component];
    if (state.lastInit == frame_) return;
    state.lastInit = frame_;
    if (recording_) RecordTouch(ctx, component);
    const ChipDefinition::Component& chip = ctx.def->component(component);
    if (!chip.needsInit) return;
    for (uint32_t j = 0; j < chip.inputCount; ++j) {
        const uint32_t pin = chip.InputPin(j);
        switch (ctx.def->pin(pin).feed) {
            case ChipDefinition::Feed::Cyclic:
                ReceiveInputSignal(ctx, component);  // counts with the value it already holds
                break;
            case ChipDefinition::Feed::Unconnected:
                ReceiveFixed(ctx, pin, 0);  // an unconnected input reads low
                break;
            // Inside a packaged chip nothing makes a constant drive, so it feeds its inputs as an
            // unconnected input is fed; in the workspace it drives every frame by itself.
            case ChipDefinition::Feed::ConstantLow:
                if (!ctx.IsRoot()) ReceiveFixed(ctx, pin, 0);
                break;
            case ChipDefinition::Feed::ConstantHigh:
                if (!ctx.IsRoot()) ReceiveFixed(ctx, pin, 1);
                break;
            case ChipDefinition::Feed::Driven:
                break;
        }
    }
}

void Circuit::Process(const Context& ctx, uint32_t component, const int32_t* inputs) {
    if (depth_ > 0) {
        ProcessOutput(ctx, component, inputs);  // the delivery running it orders its drives
        return;
    }
    const size_t mark = stack_.size();
    ++depth_;
    ProcessOutput(ctx, component, inputs);
    std::reverse(stack_.begin() + static_cast<ptrdiff_t>(mark), stack_.end());
    Run();
    --depth_;
}

// The inputs are read before anything changes: every drive made here is queued.
void Circuit::ProcessOutput(const Context& ctx, uint32_t component, const int32_t* in) {
    const ChipDefinition::Component& chip = ctx.def->component(component);
    ChipState& state = chips_[ctx.chipBase + component];
    switch (chip.kind) {
        case ChipKind::And:
            Drive(ctx, chip.OutputPin(0), in[0] & in[1]);
            break;
        case ChipKind::Not:
            Drive(ctx, chip.OutputPin(0), Invert(in[0]));
            break;
        case ChipKind::TriState:
            Drive(ctx, chip.OutputPin(0), in[1] == 1 ? in[0] : kHighZ);
            break;
        case ChipKind::Rand: {
            if (recording_) recording_->failed = true;
            // aux: bit 0 the input was seen high and not yet low, bit 1 the last bit drawn.
            bool armed = (state.aux & 1) != 0;
            int bit = (state.aux >> 1) & 1;
            if (in[0] == 1 && !armed) {
                armed = true;
                bit = random_.Draw() != 0 ? 1 : 0;
                Drive(ctx, chip.OutputPin(0), bit);
            }
            if (in[0] == 0) armed = false;
            chips_[ctx.chipBase + component].aux = (armed ? 1 : 0) | (bit << 1);
            Drive(ctx, chip.OutputPin(0), bit);
            break;
        }
        case ChipKind::Bus: {
            int value = kHighZ;
            for (uint32_t i = 0; i < chip.inputCount; ++i)
                if (ctx.def->pin(chip.InputPin(i)).driver != ChipDefinition::kNone && in[i] != kHighZ)
                    value = in[i] == 1 ? 1 : 0;
            for (uint32_t k = 0; k < chip.outputCount; ++k) Drive(ctx, chip.OutputPin(k), value);
            state.aux = value;
            if (recording_) {
                std::vector<uint32_t>& driven = recording_->scratch;
                driven.clear();
                for (uint32_t i = 0; i < chip.inputCount; ++i)
                    if (ctx.def->pin(chip.InputPin(i)).driver != ChipDefinition::kNone)
                        driven.push_back(ctx.pinBase + chip.InputPin(i));
                StepSchedule& schedule = recording_->schedule;
                schedule.Emit(StepSchedule::Code::Bus, static_cast<uint32_t>(driven.size()), schedule.AddList(driven),
                              ctx.chipBase + component);
            }
            break;
        }
        case ChipKind::Screen: {
            int32_t* pixels = &pixels_[static_cast<size_t>(state.aux)];
            if (recording_)
                recording_->schedule.Emit(StepSchedule::Code::Screen, ctx.pinBase + chip.firstPin,
                                          static_cast<uint32_t>(state.aux));
            WriteScreenCells(in, pixels);
            break;
        }
        case ChipKind::SegmentDisplay: {
            int8_t* segments = &segments_[static_cast<size_t>(state.aux)];
            if (recording_)
                recording_->schedule.Emit(StepSchedule::Code::Segments, ctx.pinBase + chip.firstPin, chip.inputCount,
                                          static_cast<uint32_t>(state.aux));
            WriteSegmentCells(in, chip.inputCount, segments);
            break;
        }
        case ChipKind::Custom: {
            const Context inner = Inner(ctx, component);
            const auto signals = inner.def->inputSignals();
            for (uint32_t i = 0; i < chip.inputCount && i < signals.size(); ++i) {
                chips_[inner.chipBase + signals[i]].aux = in[i];
                if (recording_) recording_->signalSource[inner.chipBase + signals[i]] = ctx.pinBase + chip.InputPin(i);
                Drive(inner, inner.def->component(signals[i]).OutputPin(0), in[i]);
            }
            // The outputs are read once the inner circuit has settled.
            stack_.push_back({ctx, component, 0, 0, true});
            break;
        }
        case ChipKind::High:
        case ChipKind::Low:
        case ChipKind::Clock:
        case ChipKind::Keyboard:
        case ChipKind::Display:
        case ChipKind::InputSignal:
        case ChipKind::OutputSignal:
            break;
    }
}

void Circuit::ContinueCustom(const Context& ctx, uint32_t component) {
    const ChipDefinition::Component& chip = ctx.def->component(component);
    const Context inner = Inner(ctx, component);
    for (uint32_t k = 0; k < chip.outputCount; ++k) Drive(ctx, chip.OutputPin(k), InnerOutput(inner, k));
}

Circuit::Context Circuit::Inner(const Context& ctx, uint32_t component) const {
    const ChipDefinition::Component& chip = ctx.def->component(component);
    return {chip.definition, ctx.pinBase + static_cast<uint32_t>(chip.blockPins),
            ctx.chipBase + static_cast<uint32_t>(chip.blockChips)};
}

int Circuit::InnerOutput(const Context& inner, uint32_t k) const {
    const uint32_t signal = inner.def->outputSignals()[k];
    return values_[inner.pinBase + inner.def->component(signal).firstPin];
}

}  // namespace chipsmith
