#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "editor/tools/InteractionHandler.h"
#include "platform/events/Event.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Linked.h"
#include "platform/services/Routine.h"

namespace chipsmith {

class BoxCollider2D;
class Button;
class Chip;
class ChipSignal;
class Dropdown;
class Node;
class TextField;
class Toggle;
class UIElement;
class WorkspaceEdits;

// One of the two interface bars of the chip under construction. It places new signals (alone
// or as a group) where the bar is clicked, picks and drags them, edits the picked ones in a
// world-space properties panel and draws every signal's handle. What the user changes (adding,
// moving, renaming, retyping, deleting, toggling signals) is made by the workspace's edits, which
// alone add to or remove from `signals` (saving re-sorts it in place).
//
// Call order: the chip editor calls OrderedUpdate once per frame after all regular updates,
// input bar first. The panel's buttons act between frames, when the interface routes input.
class ChipInterfaceEditor : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(ChipInterfaceEditor)

    enum class EditorType { Right = 0, Left = 1 };
    enum class HandleState { Default = 0, Highlighted = 1, Selected = 2 };

    static constexpr int maxGroupSize = 8;
    static constexpr float forwardDepth = -0.1f;

    // Raised for every signal just before DeleteSelected removes it.
    Event<Chip*> onDeleteChip;
    // Raised after signals were created or deleted.
    Event<> onChipsAddedOrDeleted;

    Linked<std::vector<ChipSignal*>> signals{this};
    // Every change of the signals goes through here; set by the chip editor.
    WorkspaceEdits* edits = nullptr;

    // Set up with the scene. The template lies outside the editor's tree and is never changed.
    EditorType editorType = EditorType::Left;
    Linked<Node*> chipContainer{this};
    Linked<ChipSignal*> signalTemplate{this};
    Linked<UIElement*> propertiesUI{this};
    Linked<TextField*> nameField{this};
    Linked<Button*> deleteButton{this};
    Linked<Button*> toggleButton{this};
    Linked<Toggle*> twosComplementToggle{this};
    Linked<Dropdown*> pinType{this};
    Linked<Node*> signalHolder{this};
    Vec2 handleSize{0.3f, 0.2f};
    Color handleCol{0.3f, 0.3f, 0.33f, 1};
    Color highlightedHandleCol{0.55f, 0.55f, 0.6f, 1};
    Color selectedHandleCol{0.95f, 0.75f, 0.2f, 1};
    float propertiesUIX = 0;               // world units
    Vec2 propertiesHeightMinMax{112, 144};  // panel pixels: one signal picked, several picked
    bool showPreviewSignal = true;
    // Half the distance between neighbouring signals of a group.
    float groupSpacing = 1;

    Linked<ChipSignal*> highlightedSignal{this};
    Linked<std::vector<ChipSignal*>> selectedSignals{this};
    Linked<std::array<ChipSignal*, maxGroupSize>> previewSignals{this};
    Linked<BoxCollider2D*> inputBounds{this};
    std::shared_ptr<const Mesh> quadMesh;
    std::shared_ptr<Material> handleMat, highlightedHandleMat, selectedHandleMat;
    bool mouseInInputBounds = false;
    bool isDragging = false;
    float dragHandleStartY = 0;
    float dragMouseStartY = 0;
    std::vector<float> dragStartYs;
    int currentGroupSize = 1;
    int currentGroupID = 0;
    Linked<std::map<int, std::vector<ChipSignal*>>> groupsByID{this};
    Linked<std::vector<ChipSignal*>> createdPins{this};

    float BoundsTop() const;
    float BoundsBottom() const;

    void OrderedUpdate() override;
    void FocusLost() override;
    bool CanReleaseFocus() override;

    // Takes a signal rebuilt from saved data into the bar; nothing else.
    void LoadSignal(ChipSignal* signal);
    // Reopening a saved chip: creates a signal at height `y` (neither clamped nor grouped); it joins
    // `signals` at the next RefreshCreatedHandles. The saved `savedX` is only logged: the bar
    // decides its signals' side.
    void CreateReopenedSignal(float y, float savedX);
    void RefreshCreatedHandles();
    // One array per group created on this bar, in the map's order.
    std::vector<std::vector<ChipSignal*>> GetGroups() const;
    void DeleteSelected();
    void ToggleSelected();
    // Shows `chosen` (those still on the bar) as the picked signals, with their panel; none hides it.
    void ShowSelection(const std::vector<ChipSignal*>& chosen);
    // A signal left the bar: it is neither highlighted nor picked any more.
    void ForgetSignal(const ChipSignal& signal);
    // Puts dragged signals back where the drag began; false when none were dragged.
    bool CancelDrag();

    // Height of signal i (0 at the top) of n placed around `centre`, kept inside the bar.
    float CalcY(float centre, int n, int i) const;

    void Awake() override;

private:
    void UpdateColours();
    void HandleInput();
    ChipSignal* GetSignalUnderMouse(Vec2 mouse) const;
    void SelectSignal(ChipSignal* picked, float mouseY);
    void UpdateUIProperties();
    void DropdownValueChanged(int value);
    void HandleSpawning(float mouseY);
    void HidePreviews();
    void EndDrag();
    void DrawSignalHandles();
    void DrawHandle(float y, HandleState state);
    float SpawnX() const;
    void SetSide(ChipSignal& signal) const;
    ChipSignal* CopyTemplate(Node* parent, Vec3 position) const;
    Routine HideProperties();
    void SetShown(UIElement* element, bool shown);

    bool ready_ = false;
};

}  // namespace chipsmith
