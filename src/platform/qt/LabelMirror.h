#pragma once

#include <memory>

#include "platform/qt/ElementMirror.h"
#include "platform/qt/RichLabel.h"
#include "platform/qt/RichTextHtml.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// A Label as a rich-text widget; a text too wide for it is shown smaller. While mirrored, the label's link hit test asks the widget's
// real layout. A press released over the label (one that takes the pointer) is its click.
class LabelMirror final : public ElementMirror {
    Q_OBJECT
public:
    LabelMirror(Label& label, MirrorContext& context);
    ~LabelMirror() override;
    QWidget& widget() override { return *label_; }
    void Sync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<RichLabel> label_;
    // What the shown document was made from, so it is rebuilt only on a change.
    std::string text_;
    bool richText_ = true;
    RichTextStyle style_;  // as the model asks; the shown size may be smaller, to fit
    int room_ = 0;         // the width the text was fitted to; 0: not fitted (wrapped)
    QString html_;
    bool pressed_ = false;
};

}  // namespace chipsmith
