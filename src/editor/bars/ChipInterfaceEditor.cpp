/*
 * Runs one signal bar: each update turns the mouse into a highlighted signal, a dragged selection
 * or newly placed signals, and then draws the handles. A drag moves the nodes directly and hands
 * their starting heights to the workspace edits when it ends; adding, renaming, retyping, toggling
 * and deleting go through the edits from the start. The selection, the drag flag and the starting
 * heights belong together, matched by index, so code that changes one must keep the others in
 * step. Losing the focus clears the selection only after a short delay, and a new pick cancels
 * that pending clear.
 */
#include "editor/bars/ChipInterfaceEditor.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "editor/chips/ChipSignal.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/InputHelper.h"
#include "editor/tools/MeshShapeCreator.h"
#include "platform/math/Affine.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {
constexpr int kPrimary = 0;
// World units added to a handle's height for picking, so that a press just above or below the
// drawn handle still counts.
constexpr float kPickBandExtra = 0.1f;
// Seconds from losing the focus until the selection is cleared and its panel hidden.
constexpr float kHideDelay = 0.1f;

// Shortest form: "2.5", "-6".
std::string FormatNumber(float v) {
    // The stream's default format drops trailing zeros and keeps six significant digits;
    // std::to_string would give "2.500000" for 2.5.
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

// The world scale serves as the bar's height because BuildBar gives the node a unit-sized
// collider. The absolute value keeps the top above the bottom even if the scale is negative.
float ChipInterfaceEditor::BoundsTop() const {
    return node().Position().y + std::abs(node().WorldMatrix().Scale2D().y) / 2;
}

float ChipInterfaceEditor::BoundsBottom() const {
    return node().Position().y - std::abs(node().WorldMatrix().Scale2D().y) / 2;
}

void ChipInterfaceEditor::Awake() {
    if (pinType) pinType->onValueChanged.Add(this, [this](int v) { DropdownValueChanged(v); });

    signals.clear();
    selectedSignals.clear();
    groupsByID.clear();
    if (!inputBounds) inputBounds = node().GetComponent<BoxCollider2D>();
    quadMesh = MeshShapeCreator::Quad();

    // The bar makes its own three materials, which UpdateColours then recolours in place.
    handleMat = Material::Make(handleCol);
    highlightedHandleMat = Material::Make(highlightedHandleCol);
    selectedHandleMat = Material::Make(selectedHandleCol);

    LOG_FAIL_IF(!inputBounds, "ChipInterfaceEditor: the bar has no box collider");
    LOG_FAIL_IF(!signalTemplate, "ChipInterfaceEditor: no signal template");
    LOG_FAIL_IF(!signalHolder, "ChipInterfaceEditor: no signal holder");
    LOG_FAIL_IF(!chipContainer, "ChipInterfaceEditor: no chip container");

    // There is one reusable preview for each possible member of a group. A copy that fails leaves
    // a null slot, which HidePreviews and HandleSpawning skip.
    for (auto& preview : previewSignals) {
        preview = CopyTemplate(nullptr, signalTemplate->node().Position());
        if (!preview) continue;
        preview->SetInteractable(false);
        preview->node().SetActive(false);
        preview->signalName = "Preview";
        preview->node().SetParent(&node(), true);
    }

    SetShown(propertiesUI, false);
    if (deleteButton) deleteButton->onClick.Add(this, [this] { DeleteSelected(); });
    if (toggleButton) toggleButton->onClick.Add(this, [this] { ToggleSelected(); });
    // Set last, so OrderedUpdate and CreateReopenedSignal do not use the bar before its materials,
    // previews and listeners exist.
    ready_ = true;
}

// In the frame of a release HandleInput ends the drag itself, after applying the last mouse
// position. Only a release it missed is cleaned up here, one update later, when the button is
// neither held nor just released.
void ChipInterfaceEditor::OrderedUpdate() {
    if (!ready_) return;
    // A release that the bar did not see (over the panel, or after the pick had ended) must not
    // leave the bar dragging: it would hold the focus for ever.
    if (isDragging && !input().GetMouseButton(kPrimary) && !input().GetMouseButtonUp(kPrimary)) EndDrag();
    if (!InputHelper::MouseOverUIObject(engine())) {
        UpdateColours();
        HandleInput();
    }
    // Outside the check above, so the handles are still drawn while the pointer is over the
    // interface.
    DrawSignalHandles();
}

void ChipInterfaceEditor::UpdateColours() {
    handleMat->color = handleCol;
    highlightedHandleMat->color = highlightedHandleCol;
    selectedHandleMat->color = selectedHandleCol;
}

// The order matters: focus first, then picking, then the drag, then the panel, and placing new
// signals last, because each step can rule out the ones after it. A press that picks a signal
// already counts as a drag further down in the same call.
void ChipInterfaceEditor::HandleInput() {
    const Vec2 mouse = InputHelper::MouseWorldPos(engine());
    mouseInInputBounds = inputBounds->ContainsPoint(mouse);
    if (mouseInInputBounds) RequestFocus();
    if (!hasFocus) return;

    // An input's disc is its toggle: a press there neither picks nor places a signal.
    const bool onToggle = std::any_of(signals.begin(), signals.end(), [&](const ChipSignal* s) { return s->TakesPressAt(mouse); });
    highlightedSignal = onToggle ? nullptr : GetSignalUnderMouse(mouse);
    if (highlightedSignal && input().GetMouseButtonDown(kPrimary)) SelectSignal(highlightedSignal, mouse.y);

    if (!selectedSignals.empty()) {
        if (isDragging) {
            const bool cancel = input().GetKeyDown(Key::Escape);
            // Keeps the distance between the grabbed point and the middle of the selection, so
            // nothing jumps on the press. With the middle at 2.0, a press at 2.3 and the mouse now
            // at 3.0, the target is 3.0 + (2.0 - 2.3) = 2.7.
            const float target = cancel ? dragHandleStartY : mouse.y + (dragHandleStartY - dragMouseStartY);
            const int n = static_cast<int>(selectedSignals.size());
            for (int i = 0; i < n; ++i) {
                Node& s = selectedSignals[static_cast<size_t>(i)]->node();
                const Vec3 p = s.Position();
                s.SetPosition({p.x, CalcY(target, n, i), p.z});
            }
            // Escape ends the drag too, so a button still held does not pull the signals away
            // from where the cancel put them.
            if (input().GetMouseButtonUp(kPrimary) || cancel) EndDrag();
            if (cancel) FocusLost();
        }
        UpdateUIProperties();
        if (InputHelper::AnyOfTheseKeysDown(engine(), {Key::Return, Key::Escape})) FocusLost();
    }

    // Hidden afresh on each pass; HandleSpawning then shows as many as the group size, so a group
    // reduced from 4 to 3 does not leave its fourth preview behind.
    HidePreviews();
    if (highlightedSignal || isDragging || !mouseInInputBounds || onToggle) return;

    // Plus and minus typed into the signal's name are text, not a group size; with Control
    // they zoom the view.
    const bool keys = !input().TextFieldHasKeys() && !InputHelper::AnyOfTheseKeysHeld(engine(), {Key::LeftControl, Key::RightControl});
    int change = 0;
    if (keys && InputHelper::AnyOfTheseKeysDown(engine(), {Key::Plus, Key::KeypadPlus, Key::Equals}))
        change = 1;
    else if (keys && InputHelper::AnyOfTheseKeysDown(engine(), {Key::Minus, Key::KeypadMinus}))
        change = -1;
    // The upper limit is also the length of previewSignals, which HandleSpawning indexes up to the
    // group size. At 8 a further plus leaves 8, at 1 a further minus leaves 1.
    if (change != 0) currentGroupSize = std::clamp(currentGroupSize + change, 1, maxGroupSize);

    HandleSpawning(mouse.y);
}

// Tries the nearest handle first and the space between group members second, so a single signal
// standing inside a group's span can still be picked by its own handle.
ChipSignal* ChipInterfaceEditor::GetSignalUnderMouse(Vec2 mouse) const {
    const float barX = node().Position().x;
    const float halfWidth = std::abs(node().WorldMatrix().Scale2D().x) / 2;
    if (mouse.x < barX - halfWidth || mouse.x > barX + halfWidth) return nullptr;
    // With the default handle height of 0.2 the half band is (0.2 + 0.1) / 2 = 0.15: a pointer
    // 0.12 from a signal's centre picks it, one 0.2 away does not.
    const float halfBand = (handleSize.y + kPickBandExtra) / 2;
    ChipSignal* best = nullptr;
    float bestDistance = 0;
    for (ChipSignal* s : signals) {
        const float distance = std::abs(mouse.y - s->node().Position().y);
        if (distance > halfBand) continue;
        if (!best || distance < bestDistance) {  // ties keep the earlier signal
            best = s;
            bestDistance = distance;
        }
    }
    if (best) return best;
    // Between the members of a group (where its decimal read-out sits) the group is picked, so
    // that a click there never places a stray signal inside it.
    // Reopened chips' groups are known only by their members' ids.
    for (ChipSignal* s : signals) {
        if (s->groupID == -1) continue;
        float low = s->node().Position().y, high = low;
        for (const ChipSignal* member : signals) {
            if (!ChipSignal::InSameGroup(s, member)) continue;
            low = std::min(low, member->node().Position().y);
            high = std::max(high, member->node().Position().y);
        }
        // One member is enough as the result, since SelectSignal widens it to the whole group.
        if (mouse.y >= low && mouse.y <= high) return s;
    }
    return nullptr;
}

// Placing, previewing and dragging all take their heights from here, so a preview shows where the
// click will put the signal. Dragging a group therefore also spaces its members evenly.
float ChipInterfaceEditor::CalcY(float centre, int n, int i) const {
    // Distance from the centre to the outermost signal. With four signals and a spacing of 1 it is
    // 3, and the signals stand at +3, +1, -1 and -3 around the centre.
    const float s = static_cast<float>(n - 1) * groupSpacing;
    const float h = handleSize.y / 2;
    const float top = BoundsTop();
    const float bottom = BoundsBottom();
    // The centre is shifted, not the single signals, so the spacing survives at the ends of the
    // bar. With the top at 5, a centre of 4, s = 2 and h = 0.1, the group would reach 6.1; the
    // centre drops by 1.1 to 2.9 and the upper handle ends exactly at 5.
    if (centre + s + h > top)
        centre -= centre + s + h - top;
    else if (centre - s - h < bottom)
        centre += bottom - (centre - s - h);
    // Runs from -1 for the top signal to 1 for the bottom one. A single signal takes 0, which also
    // avoids dividing by n - 1 = 0.
    const float t = n < 2 ? 0.f : 2.f * static_cast<float>(i) / static_cast<float>(n - 1) - 1.f;
    return centre - s * t;
}

// The nodes already stand at their final heights, so the edits need only the heights they came
// from. If the counts differ, heights could not be matched to signals and no move is reported.
void ChipInterfaceEditor::EndDrag() {
    isDragging = false;
    if (edits && dragStartYs.size() == selectedSignals.size()) edits->MoveSignals(selectedSignals, dragStartYs);
    dragStartYs.clear();
}

// Collects the selection in the order of `signals`, which the panel and the drag then use as the
// order from first to last. Each pick starts a drag at once; a plain click is a drag that ends
// where it began.
void ChipInterfaceEditor::SelectSignal(ChipSignal* picked, float mouseY) {
    selectedSignals.clear();
    for (ChipSignal* s : signals)
        if (s == picked || ChipSignal::InSameGroup(s, picked)) selectedSignals.push_back(s);
    // The lookup of the middle below needs at least one signal: with none, n / 2 - 1 would wrap
    // around.
    if (selectedSignals.empty()) return;

    isDragging = true;
    dragMouseStartY = mouseY;
    dragStartYs.clear();
    for (const ChipSignal* s : selectedSignals) dragStartYs.push_back(s->node().Position().y);
    // Has to come before the first move, while the nodes still have their old positions.
    if (edits) edits->NoteMoveStart(std::vector<Chip*>(selectedSignals.begin(), selectedSignals.end()));
    const size_t n = selectedSignals.size();
    // The reference is the middle of the selection, as CalcY expects. Three signals use index 1;
    // four use the mean of indexes 1 and 2, so heights 3, 1, -1, -3 give 0.
    if (n % 2 == 1)
        dragHandleStartY = selectedSignals[n / 2]->node().Position().y;
    else
        dragHandleStartY = (selectedSignals[n / 2 - 1]->node().Position().y + selectedSignals[n / 2]->node().Position().y) / 2;
    ShowSelection(selectedSignals);
    if (nameField) nameField->ActivateInputField();
}

// Only fills and shows the panel. Unlike SelectSignal it starts no drag and does not widen the
// choice to whole groups.
void ChipInterfaceEditor::ShowSelection(const std::vector<ChipSignal*>& chosen) {
    // A hide still pending from an earlier FocusLost would end this new pick.
    engine().routines.StopAll(this);
    // A new pick names its signals afresh: renaming them is a step of its own.
    if (edits) edits->SealLastStep();
    // `chosen` can be selectedSignals itself, as SelectSignal passes it, so the survivors are
    // gathered apart before the member is replaced.
    std::vector<ChipSignal*> kept;
    for (ChipSignal* s : chosen)
        if (std::find(signals.begin(), signals.end(), s) != signals.end()) kept.push_back(s);
    selectedSignals = std::move(kept);
    if (selectedSignals.empty()) {
        SetShown(propertiesUI, false);
        return;
    }
    const size_t n = selectedSignals.size();
    SetShown(propertiesUI, true);
    // The taller height makes room for the two's complement row, which is shown only for several
    // signals.
    if (propertiesUI) propertiesUI->size.y = n > 1 ? propertiesHeightMinMax.y : propertiesHeightMinMax.x;

    ChipSignal& first = *selectedSignals.front();
    // The name and the two's complement toggle must be filled before UpdateUIProperties runs,
    // because that method writes differences back: a name left from the previous pick would rename
    // this one.
    if (nameField) nameField->SetText(first.signalName);
    SetShown(twosComplementToggle, n > 1);
    SetShown(toggleButton, first.pinType == ChipSignal::PinType::Input);
    if (twosComplementToggle) twosComplementToggle->SetIsOn(first.useTwosComplement);
    UpdateUIProperties();
}

// Compares the panel with the signals instead of waiting for events, and calls the edits only on a
// difference, so an unchanged panel makes no edits. One differing member is enough to send the
// whole selection.
void ChipInterfaceEditor::UpdateUIProperties() {
    if (selectedSignals.empty()) return;
    if (propertiesUI) {
        const Vec3 first = selectedSignals.front()->node().Position();
        const Vec3 last = selectedSignals.back()->node().Position();
        Node& panel = propertiesUI->node();
        panel.SetPosition({(first.x + last.x) / 2 + propertiesUIX, (first.y + last.y) / 2, panel.Position().z});
    }
    if (!edits) return;
    const auto differs = [&](auto&& value) { return std::any_of(selectedSignals.begin(), selectedSignals.end(), value); };
    if (nameField && differs([&](const ChipSignal* s) { return s->signalName != nameField->text(); }))
        edits->RenameSignals(selectedSignals, nameField->text());
    if (twosComplementToggle && differs([&](const ChipSignal* s) { return s->useTwosComplement != twosComplementToggle->isOn(); }))
        edits->SetTwosComplement(selectedSignals, twosComplementToggle->isOn());
}

void ChipInterfaceEditor::DropdownValueChanged(int value) {
    if (edits) edits->RetypeSignals(selectedSignals, value);
}

// Mirrors the right edge about x = 0, so the container has to be centred there. At a scale of 10
// the right bar gets 5 and the left bar -5.
float ChipInterfaceEditor::SpawnX() const {
    const float edge = chipContainer->Position().x + std::abs(chipContainer->WorldMatrix().Scale2D().x) / 2;
    return edge * (editorType == EditorType::Left ? -1.f : 1.f);
}

void ChipInterfaceEditor::SetSide(ChipSignal& signal) const {
    signal.side = editorType == EditorType::Right ? ChipSignal::Side::Right : ChipSignal::Side::Left;
}

// Returns null, with the copy destroyed, when the template carries no ChipSignal; callers must
// test the result.
ChipSignal* ChipInterfaceEditor::CopyTemplate(Node* parent, Vec3 position) const {
    Node* copy = Instantiate(signalTemplate->node(), parent, position, 0);
    auto* signal = copy->GetComponent<ChipSignal>();
    if (!signal) {
        Log::Error("ChipInterfaceEditor: the signal template has no signal");
        Destroy(copy);
    }
    return signal;
}

void ChipInterfaceEditor::HandleSpawning(float mouseY) {
    const float x = SpawnX();
    const int n = currentGroupSize;
    const float containerZ = chipContainer->Position().z;

    if (input().GetMouseButtonDown(kPrimary)) {
        std::vector<ChipSignal*> created;
        for (int i = 0; i < n; ++i) {
            ChipSignal* s = CopyTemplate(signalHolder, {x, CalcY(mouseY, n, i), containerZ + forwardDepth});
            if (!s) break;
            if (n > 1) {
                s->displayGroupDecimalValue = true;
                // Members share the current id, which goes up once the group is complete, so the
                // next group gets a different one. A single signal keeps the template's id.
                s->groupID = currentGroupID;
            }
            SetSide(*s);
            s->node().SetActive(true);  // templates are inactive; the placed signal is not
            created.push_back(s);
        }
        if (n > 1) {
            currentGroupSize = 1;
            ++currentGroupID;
        }
        if (created.empty() || !edits) return;
        edits->AddSignals(*this, created);
        // AddSignals has to come first, since SelectSignal searches `signals`. Any member would
        // select the group, and as the button is still down the new signals can be dragged
        // straight away.
        SelectSignal(created.back(), mouseY);
        return;
    }

    for (int i = 0; i < n; ++i) {
        const float y = CalcY(mouseY, n, i);
        DrawHandle(y, HandleState::Highlighted);
        if (!showPreviewSignal) continue;
        ChipSignal* preview = previewSignals[static_cast<size_t>(i)];
        if (!preview) continue;
        preview->node().SetRotation(0);
        preview->node().SetActive(true);
        preview->node().SetPosition({x, y, containerZ - 0.1f + 0.1f});
    }
}

void ChipInterfaceEditor::HidePreviews() {
    for (ChipSignal* preview : previewSignals)
        if (preview) preview->node().SetActive(false);
}

void ChipInterfaceEditor::DrawSignalHandles() {
    for (ChipSignal* s : signals) {
        HandleState state = HandleState::Default;
        if (std::find(selectedSignals.begin(), selectedSignals.end(), s) != selectedSignals.end())
            state = HandleState::Selected;
        else if (s == highlightedSignal)
            state = HandleState::Highlighted;
        DrawHandle(s->node().Position().y, state);
    }
}

void ChipInterfaceEditor::DrawHandle(float y, HandleState state) {
    const Vec3 bar = node().Position();
    const Material* mat = handleMat.get();
    if (state == HandleState::Highlighted) mat = highlightedHandleMat.get();
    if (state == HandleState::Selected) mat = selectedHandleMat.get();
    // Smaller z is nearer the viewer, so a selected handle covers an unselected one it overlaps.
    const float z = bar.z - (state == HandleState::Selected ? 0.2f : 0.1f);
    engine().graphics.DrawMesh(quadMesh, Affine::TRS({bar.x, y, z}, 0, {handleSize.x, handleSize.y, 1}), *mat);
}

// The highlight, the previews and the group size reset at once, but the selection stays until
// HideProperties resumes, so code running in between still finds the old selection.
void ChipInterfaceEditor::FocusLost() {
    highlightedSignal = nullptr;
    engine().routines.Start(this, HideProperties());
    HidePreviews();
    currentGroupSize = 1;
}

Routine ChipInterfaceEditor::HideProperties() {
    co_await WaitForSeconds{kHideDelay};
    selectedSignals.clear();
    SetShown(propertiesUI, false);
}

bool ChipInterfaceEditor::CanReleaseFocus() {
    if (isDragging) return false;
    // Over the interface only the bar's own panel keeps the focus: a press on the chip bar
    // spawns its chip even right after a signal was toggled or picked.
    if (InputHelper::MouseOverUIObject(engine())) {
        const UIElement* under = engine().ui.ElementAt(input().mousePosition());
        return !under || !propertiesUI || !(under == propertiesUI || under->node().IsChildOf(&propertiesUI->node()));
    }
    return !inputBounds || !inputBounds->ContainsPoint(InputHelper::MouseWorldPos(engine()));
}

void ChipInterfaceEditor::LoadSignal(ChipSignal* signal) {
    LOG_FAIL_IF(!signal, "ChipInterfaceEditor: no signal to load");
    // The signal receives the pointer as it is now, so `edits` must be set before signals are
    // loaded.
    signal->edits = edits;
    signal->node().SetParent(signalHolder, true);
    signals.push_back(signal);
}

void ChipInterfaceEditor::CreateReopenedSignal(float y, float savedX) {
    Log::Info("X " + FormatNumber(savedX));
    Log::Info("Y " + FormatNumber(y));
    LOG_FAIL_IF(!ready_, "ChipInterfaceEditor: the bar is not set up");
    ChipSignal* s = CopyTemplate(nullptr, {SpawnX(), y, chipContainer->Position().z + forwardDepth});
    if (!s) return;
    Log::Info("Created signal " + s->node().name);
    SetSide(*s);
    s->node().SetActive(true);
    createdPins.push_back(s);
    // Listeners run while the signal is still only in createdPins, so they cannot find it in
    // `signals` yet.
    onChipsAddedOrDeleted.Invoke();
}

void ChipInterfaceEditor::RefreshCreatedHandles() {
    for (ChipSignal* s : createdPins) {
        s->edits = edits;
        s->node().SetParent(signalHolder, true);
        signals.push_back(s);
    }
    // Emptied so that a second call does not add the same signals again.
    createdPins.clear();
}

// Returns copies, which lets DecimalDisplay move the vectors into its labels without emptying
// groupsByID.
std::vector<std::vector<ChipSignal*>> ChipInterfaceEditor::GetGroups() const {
    std::vector<std::vector<ChipSignal*>> groups;
    groups.reserve(groupsByID.size());
    for (const auto& [id, group] : groupsByID) groups.push_back(group);
    return groups;
}

void ChipInterfaceEditor::DeleteSelected() {
    // The edits get a copy because ForgetSignal erases leaving signals from selectedSignals, which
    // would change the list while it is being walked.
    const std::vector<ChipSignal*> chosen = selectedSignals;
    if (edits) edits->DeleteSignals(*this, chosen);
    selectedSignals.clear();
    FocusLost();
}

void ChipInterfaceEditor::ToggleSelected() {
    Log::Info("Selected Signals: " + std::to_string(selectedSignals.size()) + "\n");
    // Reversed: a selection A, B, C reaches the edits as C, B, A.
    std::vector<ChipSignal*> chosen(selectedSignals.rbegin(), selectedSignals.rend());
    if (edits) edits->ToggleInputs(chosen);
    selectedSignals.clear();
    FocusLost();
}

// Restores each signal's own starting height rather than the even spacing of CalcY, and reports no
// move to the edits. The selection itself stays.
bool ChipInterfaceEditor::CancelDrag() {
    if (!isDragging) return false;
    for (size_t i = 0; i < std::min(selectedSignals.size(), dragStartYs.size()); ++i) {
        Node& s = selectedSignals[i]->node();
        const Vec3 p = s.Position();
        s.SetPosition({p.x, dragStartYs[i], p.z});
    }
    isDragging = false;
    dragStartYs.clear();
    return true;
}

// Compares addresses only and reads nothing from the signal. A drag goes on if the leaving signal
// was not part of it.
void ChipInterfaceEditor::ForgetSignal(const ChipSignal& signal) {
    if (highlightedSignal == &signal) highlightedSignal = nullptr;
    if (std::erase(selectedSignals, &signal) > 0) {
        // A drag of signals that are not all there any more ends where it is.
        isDragging = false;
        dragStartYs.clear();
    }
}

void ChipInterfaceEditor::SetShown(UIElement* element, bool shown) {
    if (element) element->node().SetActive(shown);
}

}  // namespace chipsmith
