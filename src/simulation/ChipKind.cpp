/*
 * Holds the fixed table of primitive chips and answers lookups in it by name and by kind. Three
 * functions scan the table row by row, and PinsRead builds on PrimitivePinCounts for the kinds
 * whose pin count is binding.
 */
#include "simulation/ChipKind.h"

#include <array>

namespace chipsmith {

namespace {

struct KindEntry {
    ChipKind kind;
    std::string_view name;
    PinCounts pins;
};

// One row for each kind except Custom, so lookups for Custom find nothing. The braces give inputs,
// then outputs.
constexpr std::array<KindEntry, 14> kPrimitives{{
    {ChipKind::And, "AND", {2, 1}},
    {ChipKind::Not, "NOT", {1, 1}},
    {ChipKind::TriState, "TRISTATE", {2, 1}},
    {ChipKind::Bus, "BUS", {8, 8}},
    {ChipKind::High, "HIGH", {0, 1}},
    {ChipKind::Low, "LOW", {0, 1}},
    {ChipKind::Clock, "CLOCK", {0, 1}},
    {ChipKind::Rand, "RAND", {1, 1}},
    {ChipKind::Keyboard, "KEY", {0, kKeyboardBits}},
    {ChipKind::SegmentDisplay, "7SEG DISP", {kSegments, 0}},
    {ChipKind::Screen, "SCREEN", {12, 0}},
    {ChipKind::Display, "SYMB", {0, 0}},
    {ChipKind::InputSignal, "SIGNAL IN", {0, 1}},
    {ChipKind::OutputSignal, "SIGNAL OUT", {1, 0}},
}};

}  // namespace

// The match is exact, case and spaces included: "SIGNAL IN" is found, "signal in" is not.
std::optional<ChipKind> PrimitiveKindNamed(std::string_view name) {
    for (const KindEntry& entry : kPrimitives)
        if (entry.name == name) return entry.kind;
    return std::nullopt;
}

std::string_view PrimitiveName(ChipKind kind) {
    for (const KindEntry& entry : kPrimitives)
        if (entry.kind == kind) return entry.name;
    return {};
}

PinCounts PrimitivePinCounts(ChipKind kind) {
    for (const KindEntry& entry : kPrimitives)
        if (entry.kind == kind) return entry.pins;
    return {};
}

}  // namespace chipsmith

namespace chipsmith {

// The kinds listed here accept any pin counts, so a bus with 4 inputs and 4 outputs stays a bus,
// while a TriState with one input falls short of its two.
PinCounts PinsRead(ChipKind kind) {
    switch (kind) {
        case ChipKind::Bus:
        case ChipKind::Keyboard:
        case ChipKind::SegmentDisplay:
        case ChipKind::Display:
        case ChipKind::Custom:
            return {};
        default:
            return PrimitivePinCounts(kind);
    }
}

}  // namespace chipsmith
