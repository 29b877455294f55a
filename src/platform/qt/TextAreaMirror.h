#pragma once

#include <QPlainTextEdit>
#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A TextArea as a QPlainTextEdit that edits for itself: what the user types is sent to the model
// as the new text, and a text the model gets otherwise replaces the editor's. While it has the
// keyboard, the window keeps its keys from the workspace (the widget's "chipsmithOwnKeys"). The
// marked line is shown with a red background.
class TextAreaMirror final : public ElementMirror {
    Q_OBJECT
public:
    TextAreaMirror(TextArea& area, MirrorContext& context);
    QWidget& widget() override { return *edit_; }
    void Sync() override;

private:
    std::unique_ptr<QPlainTextEdit> edit_;
    std::string shown_;  // the text the editor and the model last agreed on
    int markedLine_ = -1;
};

}  // namespace chipsmith
