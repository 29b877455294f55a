#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class TextField;

// Shrinks the font of a text field as its text grows, so the text keeps to the field's width:
// the size is the width per character, rounded half to even, up to `maxSize`; a short or empty
// text gets `fullSize` (30 unless set).
class TextResizing final : public Component {
public:
    CHIPSMITH_CLONEABLE(TextResizing)

    static constexpr float kFullSize = 30;

    int maxSize = 30;
    float fullSize = kFullSize;
    float width = 0;   // the field's width on screen, taken before the first frame
    float length = 0;  // characters of the text, this frame

    // Half to the even neighbour: 12.5 gives 12, 13.5 gives 14.
    static float RoundHalfToEven(float v);

    void Start() override;
    void Update() override;

private:
    Linked<Ref<TextField>> field_{this};
};

}  // namespace chipsmith
