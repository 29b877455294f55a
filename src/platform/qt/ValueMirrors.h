#pragma once

#include <QComboBox>
#include <QSlider>
#include <memory>
#include <vector>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A Slider as a horizontal QSlider of fine steps (or of the whole numbers of its range).
class SliderMirror final : public ElementMirror {
    Q_OBJECT
public:
    SliderMirror(Slider& slider, MirrorContext& context);
    QWidget& widget() override { return *slider_; }
    void Sync() override;

private:
    static constexpr int kSteps = 1000;
    std::unique_ptr<QSlider> slider_;
};

// A Dropdown as a QComboBox; choosing an entry sets the model's value.
class DropdownMirror final : public ElementMirror {
    Q_OBJECT
public:
    DropdownMirror(Dropdown& dropdown, MirrorContext& context);
    QWidget& widget() override { return *combo_; }
    void Sync() override;

private:
    std::unique_ptr<QComboBox> combo_;
    std::vector<std::string> shownOptions_;
};

}  // namespace chipsmith
