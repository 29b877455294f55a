#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace chipsmith {

// What a component of a circuit is. Every kind but Custom is primitive: its behaviour and its
// pin counts are fixed here. A Custom component is an instance of a packaged chip's definition.
enum class ChipKind : uint8_t {
    And,
    Not,
    TriState,
    Bus,
    High,
    Low,
    Clock,
    Rand,
    Keyboard,
    SegmentDisplay,
    Screen,
    Display,
    InputSignal,
    OutputSignal,
    Custom,
};

struct PinCounts {
    uint16_t inputs = 0;
    uint16_t outputs = 0;
};

// The primitive kind stored in chip files under `name` ("AND", "SIGNAL IN", ...), if any.
std::optional<ChipKind> PrimitiveKindNamed(std::string_view name);
// The name chip files store for a primitive kind; empty for Custom.
std::string_view PrimitiveName(ChipKind kind);
PinCounts PrimitivePinCounts(ChipKind kind);
// The fewest pins a primitive kind's behaviour reads (a bus reads whatever it has).
PinCounts PinsRead(ChipKind kind);

inline bool IsSignal(ChipKind kind) { return kind == ChipKind::InputSignal || kind == ChipKind::OutputSignal; }

namespace screen {
inline constexpr int kWidth = 12;
inline constexpr int kHeight = 8;
inline constexpr int kPixels = kWidth * kHeight;
}  // namespace screen
inline constexpr int kSegments = 7;
inline constexpr int kKeyboardBits = 8;
inline constexpr int kHighZ = -1;

}  // namespace chipsmith
