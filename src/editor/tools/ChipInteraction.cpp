/*
 * Turns pointer and key input into chip operations through a small state machine: None waits for a
 * click, a key or SpawnChip, and the other states last until the chips are placed, the button is
 * released or the operation is cancelled. All states share selectedChips; during placement it
 * holds the chips of newChipsToPlace too, so frames, rotation and the area test work on them
 * unchanged. Previews during a drag or placement move nodes directly, while lasting changes to
 * placed chips are handed to edits.
 */
#include "editor/tools/ChipInteraction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/InputHelper.h"
#include "editor/tools/MathUtility.h"
#include "editor/tools/MeshShapeCreator.h"
#include "platform/graphics/Graphics.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

constexpr int kLeft = 0;
constexpr int kRight = 1;
// A press and release closer than this is a click, not a drag.
constexpr float kClickDistance = 0.001f;

// A chip without bounds counts as a point, so its frame is only padding and pin radius.
Vec2 BodySize(const Chip& chip) { return chip.bounds ? chip.bounds->Size() : Vec2{}; }

bool ControlHeld(Engine& engine) { return InputHelper::AnyOfTheseKeysHeld(engine, {Key::LeftControl, Key::RightControl}); }

bool CancelPressed(Engine& engine) {
    const Input input(engine);
    const bool cancelKey = !input.TextFieldHasKeys() && InputHelper::AnyOfTheseKeysDown(engine, {Key::Escape, Key::Backspace, Key::Delete});
    return cancelKey || input.GetMouseButtonDown(kRight);
}

// The frame and the placement test share one box: the body widened by the pin radius and padding.
Vec2 FrameSize(const Chip& chip, float pad) {
    // The pin radius is added once to the whole width, so half of it falls on each side of the
    // centred frame.
    Vec2 size = BodySize(chip);
    return {size.x + 0.75f * pad + Pin::radius, size.y + pad};
}

}  // namespace

// The selection box and the frames share this one mesh; each draw scales it to size.
void ChipInteraction::Awake() { MeshShapeCreator::CreateQuadMesh(selectionMesh); }

void ChipInteraction::OnCopied() {
    // A copied workspace draws its box and frames in colours of its own.
    if (selectionBoxMaterial) selectionBoxMaterial = std::make_shared<Material>(*selectionBoxMaterial);
}

void ChipInteraction::LoadChip(Chip* chip) {
    LOG_FAIL_IF(!chip, "ChipInteraction: LoadChip needs a chip");
    if (chipHolder && chip->node().Parent() != chipHolder) chip->node().SetParent(chipHolder, true);
    // Order matters: PlaceNewChips takes its starting depth from the last chip in this list.
    allChips.push_back(chip);
}

bool ChipInteraction::CanReleaseFocus() {
    // FocusLost drops the state without putting chips back, so focus must stay here while chips
    // hang on the pointer. A selection box can be given up at any time.
    return currentState != State::PlacingNewChips && currentState != State::MovingOldChips;
}

void ChipInteraction::FocusLost() {
    currentState = State::None;
    selectedChips.clear();
}

void ChipInteraction::Update() {
    if (input().touchCount() > 0 && input().GetTouch(0).tapCount == 2) DeleteSelectedChips();
}

void ChipInteraction::OrderedUpdate() {
    // The state is read once per frame: after a click that starts a drag, the key handlers of None
    // still run in this frame, on the new selection.
    switch (currentState) {
        case State::None:
            HandleSelectionClick();
            HandleDeletion();
            HandleRotation();
            HandleChipCopying();
            HandleChipPasting();
            break;
        case State::PlacingNewChips:
            HandleNewChipPlacement();
            HandleRotation();
            HandleChipCopying();
            break;
        case State::MovingOldChips:
            HandleDrag();
            HandleRotation();
            HandleChipCopying();
            break;
        case State::SelectingChips:
            HandleSelectionBox();
            break;
    }
    // Drawn after the handlers, so the frames follow the positions and selection of this frame.
    DrawSelectionFrames();
}

bool ChipInteraction::IsSelected(const Chip* chip) const {
    return std::find(selectedChips.begin(), selectedChips.end(), chip) != selectedChips.end();
}

Chip* ChipInteraction::ChipUnderMouse() const {
    // Cast from the far side of any depth: chips placed late lie ever nearer the viewer, and a
    // workspace of hundreds of chips reaches past the fixed origin of the pointer's ray.
    Collider2D* hit = engine().physics.Raycast(InputHelper::MouseWorldPos(engine()), chipMask,
                                                        -std::numeric_limits<float>::infinity());
    return hit ? hit->node().GetComponentInParent<Chip>() : nullptr;
}

void ChipInteraction::HandleSelectionClick() {
    const Vec2 p = InputHelper::MouseWorldPos(engine());
    if (!input().GetMouseButtonDown(kLeft) || InputHelper::MouseOverUIObject(engine())) return;
    RequestFocus();
    // Focus is refused while another handler is busy; the press then leaves selection and state as
    // they were.
    if (!HasFocus()) return;
    selectionBoxStartPos = p;
    Chip* chip = ChipUnderMouse();
    if (!chip) {
        currentState = State::SelectingChips;
        selectedChips.clear();
        return;
    }
    currentState = State::MovingOldChips;
    // A press on a chip already selected keeps the whole selection, so the group can be dragged
    // together.
    if (!IsSelected(chip)) selectedChips.assign(1, chip);
    selectedChipsOriginalPos.clear();
    selectedChipsOriginalPos.reserve(selectedChips.size());
    // Start positions are stored in the order of selectedChips; HandleDrag and CancelOperation
    // match the two lists by index.
    for (Chip* c : selectedChips) selectedChipsOriginalPos.push_back(c->node().Position());
    if (edits) edits->NoteMoveStart(selectedChips);
}

void ChipInteraction::HandleSelectionBox() {
    const Vec2 p = InputHelper::MouseWorldPos(engine());
    const Vec2 s = selectionBoxStartPos;
    const Vec2 center = (s + p) * 0.5f;
    // Absolute differences allow a drag in any direction: from (2, 1) to (-1, 3) the box has
    // centre (0.5, 2) and size 3 by 2.
    const Vec2 size{std::abs(p.x - s.x), std::abs(p.y - s.y)};
    if (input().GetMouseButton(kLeft) && selectionBoxMaterial && selectionMesh) {
        selectionBoxMaterial->color = selectionBoxCol;
        engine().graphics.DrawMesh(selectionMesh, Affine::TRS({center, -0.5f}, 0, {size.x, size.y, 1}),
                                            *selectionBoxMaterial);
    }
    if (input().GetMouseButtonUp(kLeft)) {
        currentState = State::None;
        std::vector<Collider2D*> hits = engine().physics.OverlapBox(center, size, chipMask);
        selectedChips.clear();
        for (Collider2D* hit : hits) {
            Chip* chip = hit->node().GetComponentInParent<Chip>();
            // Several colliders can lead to the same chip, so one already picked is not added
            // again.
            if (chip && !IsSelected(chip)) selectedChips.push_back(chip);
        }
    }
}

void ChipInteraction::HandleDrag() {
    const Vec2 p = InputHelper::MouseWorldPos(engine());
    const Vec2 s = selectionBoxStartPos;
    const size_t n = std::min(selectedChips.size(), selectedChipsOriginalPos.size());
    if (input().GetMouseButton(kLeft)) {
        for (size_t i = 0; i < n; ++i) {
            const Vec3 o = selectedChipsOriginalPos[i];
            // Computed from the start each frame, so no error builds up: pressed at (1, 1) with
            // the pointer at (3, 0), a chip from (5, 5) stands at (7, 4). The negative dragDepth
            // lifts it towards the viewer, above the resting chips.
            selectedChips[i]->node().SetPosition({p.x - s.x + o.x, p.y - s.y + o.y, o.z + dragDepth});
        }
    }
    if (!input().GetMouseButtonUp(kLeft)) return;
    currentState = State::None;
    // The group is dropped as a whole: one chip outside the area sends all of them back, depth
    // included.
    if (!SelectedChipsWithinPlacementArea()) {
        for (size_t i = 0; i < n; ++i) selectedChips[i]->node().SetPosition(selectedChipsOriginalPos[i]);
        return;
    }
    // The chips are handed over where they were dropped, together with the positions they started
    // from.
    if (edits) edits->MoveChips(std::span(selectedChips).first(n), std::span(selectedChipsOriginalPos).first(n));
    // A click on one chip of a multiple selection picks that chip alone.
    if (selectedChips.size() >= 2 && Vec2::Distance(p, s) < kClickDistance) {
        if (Chip* chip = ChipUnderMouse()) selectedChips.assign(1, chip);
    }
}

bool ChipInteraction::SelectedChipsWithinPlacementArea() const {
    if (selectedChips.empty()) return true;
    if (!chipArea) {
        Log::Error("ChipInteraction: no placement area is set; nothing can be placed");
        return false;
    }
    const Aabb area = chipArea->Bounds();
    for (const Chip* chip : selectedChips) {
        const Vec3 pos = chip->node().Position();
        const Vec2 half = FrameSize(*chip, selectionBoundsBorderPadding) * 0.5f;
        // Touching the edge still counts as inside: with area.max.x 5 and a half width of 1, x = 4
        // passes and 4.1 fails.
        if (pos.x - half.x < area.min.x || pos.x + half.x > area.max.x || pos.y + half.y > area.max.y ||
            pos.y - half.y < area.min.y)
            return false;
    }
    return true;
}

void ChipInteraction::DrawSelectionFrames() {
    if (selectedChips.empty() || !selectionBoxMaterial || !selectionMesh) return;
    // One colour serves the whole selection, so a single misplaced chip turns every frame to the
    // invalid colour. The selection box uses the same material, hence each sets its colour before
    // drawing.
    selectionBoxMaterial->color = SelectedChipsWithinPlacementArea() ? selectionBoxCol : invalidPlacementCol;
    Graphics& graphics = engine().graphics;
    for (const Chip* chip : selectedChips) {
        const Node& node = chip->node();
        const Vec3 pos = node.Position();
        const Vec2 size = FrameSize(*chip, selectionBoundsBorderPadding);
        graphics.DrawMesh(selectionMesh, Affine::TRS({pos.x, pos.y, pos.z - 0.5f}, node.Rotation(), {size.x, size.y, 1}),
                          *selectionBoxMaterial);
    }
}

Chip* ChipInteraction::SpawnChip(const Chip& chipTemplate) {
    RequestFocus();
    // Focus is settled before anything is created, so a refusal leaves no stray chip behind.
    if (!HasFocus()) return nullptr;
    LOG_FAIL_IF_V(!chipHolder, "ChipInteraction: no chip holder is set; the chip was not spawned", nullptr);
    currentState = State::PlacingNewChips;
    // Only the first chip of a batch clears the old selection; chips spawned before the placement
    // join those already following the pointer.
    if (newChipsToPlace.empty()) selectedChips.clear();
    Chip* chip = Instantiate(chipTemplate, chipHolder);
    LOG_FAIL_IF_V(!chip, "ChipInteraction: the chip template could not be copied", nullptr);
    chip->node().SetActive(true);
    selectedChips.push_back(chip);
    newChipsToPlace.push_back(chip);
    return chip;
}

void ChipInteraction::HandleNewChipPlacement() {
    if (CancelPressed(engine())) {
        CancelPlacement();
        return;
    }
    const Vec2 p = InputHelper::MouseWorldPos(engine());
    float offset = 0;
    for (Chip* chip : newChipsToPlace) {
        // Chips hang below each other in spawn order: with body heights 1 and 0.5 and spacing
        // 0.15, the second is 1.15 and the third 1.8 below the pointer.
        chip->node().SetPosition({p.x, p.y - offset, dragDepth});
        offset += BodySize(*chip).y + chipStackSpacing;
    }
    // A press on the interface (the chip bar's button that spawned them) places nothing, even
    // where the work area goes on under it.
    if (input().GetMouseButtonDown(kLeft) && !InputHelper::MouseOverUIObject(engine()) && SelectedChipsWithinPlacementArea())
        PlaceNewChips();
}

void ChipInteraction::PlaceNewChips() {
    const float z0 = allChips.empty() ? 0.0f : allChips.back()->node().Position().z;
    const size_t n = newChipsToPlace.size();
    std::vector<float> depths(n);
    // New chips go in front of the last one in allChips: with z0 = -1 and three chips the depths
    // are -1.6, -1.4 and -1.2, the first chip nearest the viewer.
    for (size_t i = 0; i < n; ++i) depths[i] = z0 + chipDepth * static_cast<float>(n - i);
    selectedChips.clear();
    if (edits) edits->PlaceChips(newChipsToPlace, depths);
    newChipsToPlace.clear();
    currentState = State::None;
}

void ChipInteraction::CancelPlacement() {
    // These chips were never handed to edits, so they are destroyed here directly, without raising
    // onDeleteChip.
    for (auto it = newChipsToPlace.rbegin(); it != newChipsToPlace.rend(); ++it) {
        (*it)->node().SetActive(false);
        Destroy(&(*it)->node());
    }
    newChipsToPlace.clear();
    selectedChips.clear();
    currentState = State::None;
}

bool ChipInteraction::CancelOperation() {
    switch (currentState) {
        case State::None:
            return false;
        case State::PlacingNewChips:
            CancelPlacement();
            return true;
        case State::MovingOldChips:
            for (size_t i = 0; i < std::min(selectedChips.size(), selectedChipsOriginalPos.size()); ++i)
                selectedChips[i]->node().SetPosition(selectedChipsOriginalPos[i]);
            break;
        // Nothing moved, so there is nothing to put back; the press that began the box had already
        // cleared the selection.
        case State::SelectingChips:
            break;
    }
    currentState = State::None;
    return true;
}

void ChipInteraction::HandleRotation() {
    // The rotation keys are letters by default, so they must not act while a text field is taking
    // input.
    if (input().TextFieldHasKeys()) return;
    if (input().GetKeyDown(clockwiseRotationKey)) RotateSelectedChips(-rotationAmount);
    if (input().GetKeyDown(counterclockwiseRotationKey)) RotateSelectedChips(rotationAmount);
}

void ChipInteraction::RotateSelectedChips(float degrees) {
    if (currentState != State::PlacingNewChips) {
        // This path also serves a drag in progress, since those chips are already placed.
        if (edits) edits->RotateChips(selectedChips, degrees);
        return;
    }
    // Chips still following the pointer are not part of the workspace yet.
    for (Chip* chip : selectedChips) {
        Node& node = chip->node();
        node.SetLocalRotation(MathUtility::NormalisedRotation(node.LocalRotation() + degrees));
    }
}

void ChipInteraction::HandleChipCopying() {
    // An empty selection returns before the old clipboard is destroyed, so the earlier copy stays
    // available.
    if (input().TextFieldHasKeys() || !ControlHeld(engine()) || !input().GetKeyDown(Key::C) || selectedChips.empty()) return;
    LOG_FAIL_IF(!copiedChipHolder, "ChipInteraction: no clipboard holder is set; nothing was copied");
    for (Chip* old : copiedChips) Destroy(&old->node());
    copiedChips.clear();
    copyPosition = {};
    for (Chip* chip : selectedChips) {
        const Node& node = chip->node();
        copyPosition += node.Position().XY();
        Node* copy = Instantiate(node, copiedChipHolder, node.Position(), node.Rotation());
        copy->SetActive(false);
        Chip* copied = copy->GetComponent<Chip>();
        // The copy's pins still name the original's neighbours; the clipboard must never drive them.
        copied->ResetConnections();
        copiedChips.push_back(copied);
    }
    // The mean position is the anchor for pasting: chips at (0, 0) and (4, 2) give (2, 1), and
    // pasting at (10, 5) then passes the offset (8, 4).
    copyPosition = copyPosition / static_cast<float>(selectedChips.size());
}

void ChipInteraction::HandleChipPasting() {
    if (input().TextFieldHasKeys() || !ControlHeld(engine()) || !input().GetKeyDown(Key::V)) return;
    // The selection is dropped even when the clipboard turns out to be empty.
    selectedChips.clear();
    if (copiedChips.empty()) return;
    if (edits) edits->PasteChips(copiedChips, InputHelper::MouseWorldPos(engine()) - copyPosition);
}

void ChipInteraction::HandleDeletion() {
    // Reached only in state None; during placement the same keys cancel through CancelPressed.
    if (!input().TextFieldHasKeys() && InputHelper::AnyOfTheseKeysDown(engine(), {Key::Backspace, Key::Delete})) DeleteSelectedChips();
}

void ChipInteraction::DeleteSelectedChips() {
    // Chips still following the pointer were never placed: they just go.
    for (Chip* chip : newChipsToPlace) {
        // Raised while the chip still exists, so listeners can use the pointer. The chip then
        // leaves the selection, which keeps it out of the DeleteChips call below.
        onDeleteChip.Invoke(chip);
        std::erase(selectedChips, chip);
        chip->node().SetActive(false);
        Destroy(&chip->node());
    }
    newChipsToPlace.clear();
    // A copy keeps the list fixed while the deletion runs, whatever happens to selectedChips
    // meanwhile.
    const std::vector<Chip*> chosen = selectedChips;
    if (edits) edits->DeleteChips(chosen);
    selectedChips.clear();
}

}  // namespace chipsmith
