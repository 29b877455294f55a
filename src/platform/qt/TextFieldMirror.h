#pragma once

#include <QLineEdit>
#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A TextField as a QLineEdit that only shows the model: text, caret and focus. Keys never edit
// the line edit itself; they reach the model as the frame's typed text and keys (the
// interface's keyboard routing), so the character limit and the input filter always apply.
// A click focuses the field and puts the caret where it was clicked; Paste types the
// clipboard's first line.
class TextFieldMirror final : public ElementMirror {
    Q_OBJECT
public:
    TextFieldMirror(TextField& field, MirrorContext& context);
    QWidget& widget() override { return *edit_; }
    void Sync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<QLineEdit> edit_;
};

}  // namespace chipsmith
