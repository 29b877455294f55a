#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace chipsmith {

// The test table of the circuit under construction, as text. Saving the circuit writes it beside
// the chip file, reopening a chip reads that chip's table back, and a new editor starts without
// one. It sits on the workbench's node; the table panel shows and edits it.
class WorkspaceTable final : public Component {
public:
    CHIPSMITH_CLONEABLE(WorkspaceTable)

    const std::string& text() const { return text_; }
    // Raises `changed` when the text is different.
    void SetText(std::string text) {
        if (text == text_) return;
        text_ = std::move(text);
        changed.Invoke();
    }

    Event<> changed;

private:
    std::string text_;
};

}  // namespace chipsmith
