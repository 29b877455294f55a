#include "BarsFixture.h"

#include "editor/chips/Pin.h"
#include "platform/physics/Collider2D.h"
#include "support/ScreenClick.h"
#include "support/circuit/CircuitBuilder.h"
#include "support/circuit/WireTemplate.h"

namespace chipsmith {

// Competes for the focus on a left press, or in every update when a test sets requestsEveryFrame.
void OtherHandler::OrderedUpdate() {
    if (requestsEveryFrame || input().GetMouseButtonDown(0)) RequestFocus();
}

BarsFixture::BarsFixture() {
    user.camera();
    Scene& scene = engine().scene;
    // Templates are inactive; a fresh signal has no name.
    Node* templates = scene.CreateRoot("Templates");
    templates->SetActive(false);
    inputTemplate = circuit::MakeInputSignal(templates, "Input Signal");
    outputTemplate = circuit::MakeOutputSignal(templates, "Output Signal");
    for (ChipSignal* t : {inputTemplate, outputTemplate}) t->UpdateSignalName("");

    Node* workspace = scene.CreateRoot("Chip Editor");
    container = workspace->AddChild("Chip Container");
    // The scale makes this 12 by 8, so its side edges are at x = -6 and 6. The bars, 0.5 wide and
    // centred at 6.75, begin 0.5 beyond them and have the same height of 8.
    container->SetLocalScale({12, 8, 1});
    signalHolder = workspace->AddChild("ImplementationHolder")->AddChild("Signals");

    using Setup = InterfaceEditorTemplates::BarSetup;
    Setup in{ChipInterfaceEditor::EditorType::Left, "Input Bar", {-kBarX, 0, 0}, {0.5f, 2 * kBarHalfHeight},
             container, signalHolder, inputTemplate};
    Setup out{ChipInterfaceEditor::EditorType::Right, "Output Bar", {kBarX, 0, 0}, {0.5f, 2 * kBarHalfHeight},
              container, signalHolder, outputTemplate};
    inputsBar = InterfaceEditorTemplates::BuildBar(*workspace, in);
    outputsBar = InterfaceEditorTemplates::BuildBar(*workspace, out);
    other = workspace->AddChild("Other Handler")->AddComponent<OtherHandler>();
    // Round numbers for the tests: neighbours 0.3 apart, pick bands 0.3 high.
    for (ChipInterfaceEditor* bar : {inputsBar, outputsBar}) {
        bar->groupSpacing = 0.15f;
        bar->handleSize = {0.3f, 0.2f};
    }

    *handlers = {inputsBar, outputsBar, other};
    for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
    // An inactive node that is given to the edits as their last part.
    Node* parking = workspace->AddChild("Undone");
    parking->SetActive(false);
    edits = std::make_unique<WorkspaceEdits>(WorkspaceEdits::Parts{nullptr, nullptr, inputsBar, outputsBar, parking});
    inputsBar->edits = outputsBar->edits = edits.get();
    workspace->AddComponent<HandlerDriver>()->order = {inputsBar, outputsBar, other};
    user.Frame();
}

// Heights come back in the order of the given signals, not sorted by height.
std::vector<float> BarsFixture::Heights(const std::vector<ChipSignal*>& signals) const {
    std::vector<float> heights;
    for (const ChipSignal* s : signals) heights.push_back(Y(s));
    return heights;
}

void BarsFixture::ClickControl(UIElement& control) {
    ClickScreen(platform, control.ScreenRect().Center());
}

// The pointer must be over the bar for a frame before the Plus presses. A new group starts at one
// signal, so the loop presses Plus size - 1 times: twice for a size of 3. The signals that the
// click creates are appended to the bar's list, so the group is whatever follows the old count.
std::vector<ChipSignal*> BarsFixture::CreateGroup(ChipInterfaceEditor& bar, int size, float y) {
    user.MoveTo(InBar(bar, y));
    user.Frame();
    for (int i = 1; i < size; ++i) user.PressKey(Key::Plus);
    const size_t before = bar.signals.size();
    user.Click(InBar(bar, y));
    EndPick();
    return {bar.signals.begin() + static_cast<long>(before), bar.signals.end()};
}

// Inputs come first, then outputs; the copy leaves the chip's own lists untouched.
std::vector<Pin*> EditorBarsFixture::AllPins(Chip* chip) {
    std::vector<Pin*> pins = chip->inputPins;
    pins.insert(pins.end(), chip->outputPins.begin(), chip->outputPins.end());
    return pins;
}

EditorBarsFixture::EditorBarsFixture() {
    Scene& scene = engine().scene;
    // The templates' root is inactive, unlike the workspace looked up below, hence the extra
    // argument.
    Node* templates = scene.Find("Templates", true);
    // The layer is set on the templates' pins so that signals created from them later have pins
    // the wire tool's mask can find.
    for (ChipSignal* t : {inputTemplate, outputTemplate})
        for (Pin* p : AllPins(t)) p->node().layer = kPinLayer;
    Wire* wireTemplate = circuit::MakeWireTemplate(*templates, kWireLayer);

    Node* workspace = scene.Find("Chip Editor");
    container->layer = kAreaLayer;
    Node* clipboard = workspace->AddChild("Copied Chips");
    clipboard->SetActive(false);
    chips = workspace->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
    chips->chipArea = container->AddComponent<BoxCollider2D>();
    chips->chipHolder = signalHolder->Parent();
    chips->copiedChipHolder = clipboard;
    chips->chipMask = LayerMask::Of(kChipLayer);
    wires = workspace->AddChild("Pin And Wire Interaction")->AddComponent<PinAndWireInteraction>();
    wires->pinMask = LayerMask::Of(kPinLayer);
    wires->wireMask = LayerMask::Of(kWireLayer);
    wires->wireHolder = workspace->AddChild("Wires");
    wires->wireTemplate = wireTemplate;

    // The chip editor takes over: one focus list of its four handlers, and their ordered updates.
    workspace->GetComponent<HandlerDriver>()->order.clear();
    other->node().SetActive(false);
    // The editor's references are filled in while it is still unattached, so they are complete
    // when the node receives it. Attach takes over the ownership; the fixture keeps a plain
    // pointer.
    auto made = std::make_unique<ChipEditor>();
    made->chipImplementationHolder = signalHolder->Parent();
    made->wireHolder = wires->wireHolder;
    made->inputsEditor = inputsBar;
    made->outputsEditor = outputsBar;
    made->chipInteraction = chips;
    made->pinAndWireInteraction = wires;
    editor = static_cast<ChipEditor*>(workspace->Attach(std::move(made)));

    // The gate is made directly and not placed through the chip tool, so its layers and its entry
    // in the tool's chip list have to be set by hand.
    gate = circuit::MakeAnd(signalHolder);
    gate->node().SetPosition({0, 2, 0});
    gate->node().layer = kChipLayer;
    chips->allChips.push_back(gate);
    for (Pin* p : AllPins(gate)) p->node().layer = kPinLayer;
    user.Frame();
}

}  // namespace chipsmith
