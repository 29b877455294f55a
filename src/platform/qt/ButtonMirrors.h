#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A Button as a QPushButton: its press raises onPointerDown, its click Click().
class ButtonMirror final : public ElementMirror {
    Q_OBJECT
public:
    ButtonMirror(Button& button, MirrorContext& context);
    QWidget& widget() override { return *button_; }
    void Sync() override;

private:
    std::unique_ptr<QPushButton> button_;
    StyleInputs styled_;
};

// A Toggle as a QCheckBox; a user's change sets the model, which notifies.
class ToggleMirror final : public ElementMirror {
    Q_OBJECT
public:
    ToggleMirror(Toggle& toggle, MirrorContext& context);
    QWidget& widget() override { return *box_; }
    void Sync() override;

private:
    std::unique_ptr<QCheckBox> box_;
    StyleInputs styled_;
};

}  // namespace chipsmith
