/*
 * Turns a window of recorded samples into a flat list of lines and texts in pixels, and maps a
 * pointer x back to a sample. Both directions share the width right of the label column evenly
 * among window.count samples, so a change to one mapping must be made in the other. Nothing is
 * kept between calls: the shape list is rebuilt from the arguments.
 */
#include "editor/testing/TracePlot.h"

#include <algorithm>
#include <cmath>

#include "simulation/ChipKind.h"

namespace chipsmith {

namespace {

constexpr Color kTrace{0.45f, 0.9f, 0.5f, 1};
constexpr Color kHighZColour{0.95f, 0.8f, 0.3f, 1};
constexpr Color kUnknown{0.95f, 0.35f, 0.3f, 1};
constexpr Color kText{0.9f, 0.9f, 0.92f, 1};
constexpr Color kGrid{0.3f, 0.31f, 0.35f, 1};
constexpr Color kCursor{0.4f, 0.7f, 1, 1};

using Shape = Sketch::Shape;

void Line(std::vector<Shape>& out, Vec2 a, Vec2 b, Color c) { out.push_back({Shape::Kind::Line, a, b, c, {}}); }
void Text(std::vector<Shape>& out, Vec2 a, Vec2 b, Color c, std::string text) {
    out.push_back({Shape::Kind::Text, a, b, c, std::move(text)});
}

}  // namespace

long TracePlot::SampleAt(float x, const TraceWindow& window, Vec2 size) {
    const float width = size.x - kLabelWidth;
    if (x < kLabelWidth || width <= 0 || window.count == 0) return -1;
    // With a plot 1130 wide and 100 samples from 200 on, x = 635 gives offset 50 and sample 250.
    // At x = 1130 the offset would be 100, so it is held to 99.
    const long offset = static_cast<long>((x - kLabelWidth) / width * static_cast<float>(window.count));
    return static_cast<long>(window.first) + std::min(offset, static_cast<long>(window.count) - 1);
}

void TracePlot::Draw(const TraceBuffer& buffer, const std::vector<std::string>& labels, const TraceWindow& window,
                     Vec2 size, std::vector<Shape>& out) {
    // Cleared before the early return, so a plot too narrow to draw shows nothing rather than old
    // shapes.
    out.clear();
    const float width = size.x - kLabelWidth;
    if (width <= 0 || window.count == 0) return;
    const float perSample = width / static_cast<float>(window.count);
    // A buffer shorter than the window ends the traces early; the scale still follows
    // window.count.
    const size_t end = std::min(buffer.size(), window.first + window.count);
    const auto xOf = [&](size_t sample) { return kLabelWidth + static_cast<float>(sample - window.first) * perSample; };

    for (size_t p = 0; p < buffer.probeCount(); ++p) {
        const float top = static_cast<float>(p) * kRowHeight + 4, bottom = top + kRowHeight - 8;
        const float middle = (top + bottom) / 2;
        Text(out, {4, top}, {kLabelWidth - 4, bottom}, kText, p < labels.size() ? labels[p] : std::string());
        Line(out, {kLabelWidth, bottom + 3}, {size.x, bottom + 3}, kGrid);
        // One stretch per run of equal values, so a long steady trace is a few shapes.
        size_t i = window.first;
        while (i < end) {
            const std::span<const int> value = buffer.Probe(i, p);
            size_t j = i + 1;
            while (j < end && std::equal(value.begin(), value.end(), buffer.Probe(j, p).begin())) ++j;
            // x1 is the left edge of the next run, so neighbouring runs meet without a gap.
            const float x0 = xOf(i), x1 = xOf(j);
            if (buffer.width(p) == 1) {
                const int v = value[0];
                const float y = v == 1 ? top : v == 0 ? bottom : middle;
                const Color colour = v == 0 || v == 1 ? kTrace : v == kHighZ ? kHighZColour : kUnknown;
                Line(out, {x0, y}, {x1, y}, colour);
                if (j < end) {
                    const int next = buffer.Probe(j, p)[0];
                    Line(out, {x1, y}, {x1, next == 1 ? top : next == 0 ? bottom : middle}, kTrace);
                }
            } else {
                const std::string text = TraceBuffer::Format(value);
                const Color colour = text == "Z" ? kHighZColour : text == "x" ? kUnknown : kTrace;
                Line(out, {x0, top}, {x1, top}, colour);
                Line(out, {x0, bottom}, {x1, bottom}, colour);
                Line(out, {x0, top}, {x0, bottom}, colour);
                // A value is written only where it fits, at 8 pixels a character: three characters
                // need more than 30.
                if (x1 - x0 > 8.0f * static_cast<float>(text.size()) + 6) Text(out, {x0 + 4, top}, {x1, bottom}, kText, text);
            }
            i = j;
        }
    }

    // The time axis: about one step number per 100 pixels.
    const float axis = size.y - kAxisHeight;
    Line(out, {kLabelWidth, axis}, {size.x, axis}, kGrid);
    // Rounded up to keep labels at least 100 pixels apart: at 7 pixels a sample, every 15th is
    // labelled.
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(100.0f / perSample)));
    for (size_t s = window.first; s < end; s += every) {
        const float x = xOf(s);
        Line(out, {x, axis}, {x, axis + 4}, kGrid);
        Text(out, {x + 2, axis + 2}, {x + 100, size.y}, kText, std::to_string(buffer.StepAt(s)));
    }
    // Compared as signed numbers, so a cursor of -1 fails the first test instead of wrapping to a
    // huge index.
    if (window.cursor >= static_cast<long>(window.first) && window.cursor < static_cast<long>(end)) {
        const float x = xOf(static_cast<size_t>(window.cursor)) + perSample / 2;
        Line(out, {x, 0}, {x, axis}, kCursor);
    }
}

}  // namespace chipsmith
