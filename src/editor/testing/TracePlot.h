#pragma once

#include <string>
#include <vector>

#include "platform/ui/Sketch.h"
#include "traces/TraceBuffer.h"

namespace chipsmith {

// Which samples of a trace buffer are in view, and where the cursor is.
struct TraceWindow {
    size_t first = 0;   // the oldest sample in view
    size_t count = 0;   // samples across the width
    long cursor = -1;   // a sample, or -1 for none
};

// Draws a trace buffer as rows of traces, one per probe, under their labels: a one-member probe
// as a line high for 1 and low for 0 (high impedance in the middle, in another colour), a group
// as a band with its value written where it changes, a time axis of step numbers at the bottom,
// and the cursor as a vertical line.
class TracePlot {
public:
    static constexpr float kLabelWidth = 130;
    static constexpr float kRowHeight = 25;
    static constexpr float kAxisHeight = 20;

    static void Draw(const TraceBuffer& buffer, const std::vector<std::string>& labels, const TraceWindow& window,
                     Vec2 size, std::vector<Sketch::Shape>& shapes);
    // The sample under x pixels of a plot of `size`, within the window; -1 left of the traces.
    static long SampleAt(float x, const TraceWindow& window, Vec2 size);
};

}  // namespace chipsmith
