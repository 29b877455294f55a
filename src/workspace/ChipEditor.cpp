#include "workspace/ChipEditor.h"

#include "interaction/ChipInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"

namespace chipsmith {

void ChipEditor::RemapReferences(const CloneMap& map) {
    chipImplementationHolder = map.Map(chipImplementationHolder);
    wireHolder = map.Map(wireHolder);
    inputsEditor = map.Map(inputsEditor);
    outputsEditor = map.Map(outputsEditor);
    chipInteraction = map.Map(chipInteraction);
}

}  // namespace chipsmith
