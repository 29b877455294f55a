#pragma once

#include "platform/scene/Engine.h"

namespace chipsmith::circuit {

template <typename T>
T* MakeChip(Node* parent, const std::string& name, int inputs, int outputs, ChipStyle style) {
    Node* node = parent->AddChild(name);
    // Pins first: a chip's creation hook may read them.
    const bool wasActive = node->ActiveSelf();
    node->SetActive(false);
    T* chip = node->AddComponent<T>();
    chip->chipName = name;
    AddPins(*chip, inputs, outputs, style);
    node->SetActive(wasActive);
    return chip;
}

template <typename T>
T* Place(const T& chipTemplate, Node* parent) {
    return Instantiate(chipTemplate, parent);
}

}  // namespace chipsmith::circuit
