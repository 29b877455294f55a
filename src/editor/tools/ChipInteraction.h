#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editor/tools/InteractionHandler.h"
#include "platform/events/Event.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class BoxCollider2D;
class Chip;
class Node;
class WorkspaceEdits;

// The workspace's chip handler: owns the list of placed chips and everything done with them:
// selecting by click or box, dragging (back to the start when dropped outside the placement
// area), placing chips spawned from the chip bar, copy and paste, rotation and deletion.
//
// The chip editor calls OrderedUpdate once per frame after the pin and wire handler. The double
// tap is handled in Update, before any ordered update. The handler decides what the user means;
// placing, moving, rotating, pasting and deleting are made by the workspace's edits, which raise
// onDeleteChip for every chip they delete, after its wires are gone.
class ChipInteraction final : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(ChipInteraction)

    enum class State : int32_t { None = 0, PlacingNewChips = 1, MovingOldChips = 2, SelectingChips = 3 };

    static constexpr float dragDepth = -50.0f;
    static constexpr float chipDepth = -0.2f;
    static constexpr float rotationAmount = 90.0f;

    Event<Chip*> onDeleteChip;

    // Every change of the placed chips goes through here; set by the chip editor.
    WorkspaceEdits* edits = nullptr;

    // Set up with the scene. The clipboard holder should be an inactive node.
    Linked<BoxCollider2D*> chipArea{this};
    Linked<Node*> chipHolder{this};
    Linked<Node*> copiedChipHolder{this};
    LayerMask chipMask;
    std::shared_ptr<Material> selectionBoxMaterial = std::make_shared<Material>();
    float chipStackSpacing = 0.15f;
    float selectionBoundsBorderPadding = 0.1f;
    Color selectionBoxCol{0.35f, 0.65f, 1.0f, 0.3f};
    Color invalidPlacementCol{1.0f, 0.3f, 0.25f, 0.4f};
    Key clockwiseRotationKey = Key::E;
    Key counterclockwiseRotationKey = Key::Q;

    // Written only by this handler.
    Linked<std::vector<Chip*>> allChips{this};
    State currentState = State::None;
    Linked<std::vector<Chip*>> newChipsToPlace{this};
    Linked<std::vector<Chip*>> selectedChips{this};
    Linked<std::vector<Chip*>> copiedChips{this};
    Vec2 selectionBoxStartPos;
    Vec2 copyPosition;
    std::shared_ptr<Mesh> selectionMesh;
    std::vector<Vec3> selectedChipsOriginalPos;

    // Hands a loaded chip to the workspace: no state or depth change.
    void LoadChip(Chip* chip);
    // Copies the template under chipHolder; the copy follows the pointer until placed. Returns
    // the new chip, or null when focus was refused.
    Chip* SpawnChip(const Chip& chipTemplate);
    void DeleteSelectedChips();
    // Drops the chips that still follow the pointer (Escape, a right click, a drag on the chip bar).
    void CancelPlacement();
    // Ends a placement, a drag (the chips go back) or a selection box as if it never began;
    // false when none was going on.
    bool CancelOperation();

    bool SelectedChipsWithinPlacementArea() const;

    void OrderedUpdate() override;
    bool CanReleaseFocus() override;
    void FocusLost() override;

    void Awake() override;
    void Update() override;
    void OnCopied() override;

private:
    void HandleSelectionClick();
    void HandleSelectionBox();
    void HandleDrag();
    void HandleNewChipPlacement();
    void PlaceNewChips();
    void HandleRotation();
    void RotateSelectedChips(float degrees);
    void HandleChipCopying();
    void HandleChipPasting();
    void HandleDeletion();
    void DrawSelectionFrames();
    Chip* ChipUnderMouse() const;
    bool IsSelected(const Chip* chip) const;
};

}  // namespace chipsmith
