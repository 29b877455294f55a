/*
 * Turns named colours and sizes in rich text into literal values and writes the result to another
 * label. All colours are replaced first, then all sizes.
 */
#include "editor/menus/AboutEditor.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // The search resumes after the inserted text; otherwise replacing "a" with "aa" would never
    // end.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

}  // namespace

std::string AboutEditor::Expand(std::string text) const {
    for (const CustomCols& c : cols)
        ReplaceAll(text, "<color=" + c.name + ">", "<color=#" + ColorUtility::ToHtmlStringRGB(c.colour) + ">");
    for (const CustomSizes& s : sizes)
        ReplaceAll(text, "<size=" + s.name + ">", "<size=" + std::to_string(s.fontSize) + ">");
    return text;
}

void AboutEditor::Apply() {
    // A source set beforehand is kept; otherwise the label on this node is used.
    if (!source) source = node().GetComponent<Label>();
    LOG_FAIL_IF(!source, "AboutEditor: no source label");
    LOG_FAIL_IF(!target, "AboutEditor: no target label");
    target->text = Expand(source->text);
}

}  // namespace chipsmith
