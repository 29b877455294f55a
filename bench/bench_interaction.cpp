// Frame costs of a big workspace: AND gates in a grid 100 wide (5,000 in 50 rows, or 50,000 in
// 500), each input fed by a wire with one bend (two wires a chip), the four handlers run by their
// late update as the chip editor runs them. Measured: a frame in which nothing moves; a frame
// that drags 500 selected chips (five rows of the grid, about 1,500 wires follow); a frame in
// which every wire changes colour; a frame that pans the view; and a frame of a selection box
// drawn over all 5,000 chips with the whole grid in view. Also the undo of deleting them all, and
// copying chips and wires from their templates.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/ChipTemplates.h"
#include "app/scenes/SceneStyle.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/Chip.h"
#include "editor/chips/Palette.h"
#include "editor/chips/Pin.h"
#include "editor/chips/Wire.h"
#include "editor/edits/WorkspaceEdits.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "platform/graphics/Camera.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"
#include "support/HandlerDriver.h"
#include "support/circuit/WireTemplate.h"

namespace chipsmith {
namespace {

constexpr int kColumns = 100;
constexpr float kSpacingX = 3.0f;
constexpr float kSpacingY = 2.0f;
// Must be a whole number of rows to drag complete rows: 500 / 100 columns gives rows 0 to 4.
constexpr int kDragged = 500;

struct BigWorkspace {
    const int rows;
    HeadlessPlatform platform;
    Camera* camera = nullptr;
    ChipInteraction* chips = nullptr;
    PinAndWireInteraction* wires = nullptr;
    std::vector<Chip*> placed;
    std::unique_ptr<WorkspaceEdits> edits;

    explicit BigWorkspace(int rowCount = 50) : rows(rowCount) {
        Engine& engine = platform.engine;
        Node* library = engine.scene.CreateRoot("Templates");
        library->SetActive(false);
        ChipTemplates templates = BuildChipTemplates(*library);
        const Chip* andTemplate = nullptr;
        for (const Chip* c : templates.builtinChips)
            if (c->chipName == "AND") andTemplate = c;

        Wire* wireTemplate = circuit::MakeWireTemplate(*library, scene_style::kWireLayer);
        wireTemplate->palette = scene_style::SharedPalette();

        Node* cameraNode = engine.scene.CreateRoot("Main Camera");
        cameraNode->tag = "MainCamera";
        cameraNode->SetLocalPosition({kColumns * kSpacingX / 2, kSpacingY * 8, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 12;

        Node* root = engine.scene.CreateRoot("Workspace");
        Node* areaNode = root->AddChild("Chip Area");
        areaNode->layer = scene_style::kBarLayer;
        auto* area = areaNode->AddComponent<BoxCollider2D>();
        area->SetSize({kColumns * kSpacingX * 3, rows * kSpacingY * 3});
        Node* chipHolder = root->AddChild("Chips");
        Node* wireHolder = root->AddChild("Wires");
        Node* clipboard = root->AddChild("Clipboard");
        clipboard->SetActive(false);
        auto* inputBar = root->AddChild("Input Bar")->AddComponent<ChipInterfaceEditor>();
        auto* outputBar = root->AddChild("Output Bar")->AddComponent<ChipInterfaceEditor>();
        chips = root->AddChild("Chip Interaction")->AddComponent<ChipInteraction>();
        chips->chipArea = area;
        chips->chipHolder = chipHolder;
        chips->copiedChipHolder = clipboard;
        chips->chipMask = LayerMask::Of(scene_style::kChipLayer);
        wires = root->AddChild("Pin And Wire Interaction")->AddComponent<PinAndWireInteraction>();
        wires->pinMask = LayerMask::Of(scene_style::kPinLayer);
        wires->wireMask = LayerMask::Of(scene_style::kWireLayer);
        wires->wireHolder = wireHolder;
        wires->wireTemplate = wireTemplate;
        auto handlers = std::make_shared<HandlerList>(HandlerList{inputBar, outputBar, chips, wires});
        for (InteractionHandler* h : *handlers) h->InitAllHandlers(handlers);
        Node* parking = root->AddChild("Undone");
        parking->SetActive(false);
        edits = std::make_unique<WorkspaceEdits>(WorkspaceEdits::Parts{chips, wires, inputBar, outputBar, parking});
        chips->edits = edits.get();
        wires->edits = edits.get();
        inputBar->edits = outputBar->edits = edits.get();
        root->AddComponent<HandlerDriver>()->order = {inputBar, outputBar, wires, chips};

        placed.reserve(kColumns * rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                Chip* chip = Instantiate(*andTemplate, chipHolder);
                chip->node().SetActive(true);
                chip->node().SetPosition({static_cast<float>(c) * kSpacingX, static_cast<float>(r) * kSpacingY, 0});
                chips->LoadChip(chip);
                placed.push_back(chip);
            }
        // Input A from the left neighbour (the first column: from two to the right), input B from
        // the chip below (the bottom row: from the one above).
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                Chip* chip = At(c, r);
                Connect(At(c > 0 ? c - 1 : c + 2, r), chip, 0, wireTemplate, wireHolder);
                Connect(At(c, r > 0 ? r - 1 : r + 1), chip, 1, wireTemplate, wireHolder);
            }
        platform.Frames(2);
    }

    // Row-major lookup without a range check: At(10, 2) is placed[210]. Needs c below kColumns and
    // r below kRows.
    Chip* At(int c, int r) { return placed[static_cast<size_t>(r * kColumns + c)]; }

    // Reads the world positions of the pins, so both chips must already stand in their final
    // places. The drawn wire gets its ends and points, the pins are linked to each other, and the
    // wire handler then takes the wire over.
    void Connect(Chip* from, Chip* to, int input, const Wire* wireTemplate, Node* wireHolder) {
        Pin* out = from->outputPins[0];
        Pin* in = to->inputPins[static_cast<size_t>(input)];
        Wire* wire = Instantiate(*wireTemplate, wireHolder);
        wire->node().SetActive(true);
        wire->Connect(out, in);
        Vec2 a = out->node().Position().XY(), b = in->node().Position().XY();
        float midX = (a.x + b.x) / 2;
        // Both middle points share the x halfway between the pins: from (0, 0) to (2, 1) the path
        // is (0, 0), (1, 0), (1, 1), (2, 1).
        wire->SetAnchorPoints({a, {midX, a.y}, {midX, b.y}, b});
        Pin::MakeConnection(out, in);
        wires->LoadWire(wire);
    }

    void PointerAt(Vec2 world) { platform.MovePointer(camera->WorldToScreenPoint({world.x, world.y, 0})); }
};

void BM_IdleFrame(benchmark::State& state) {
    BigWorkspace ws(static_cast<int>(state.range(0)) / kColumns);
    ws.PointerAt({1.5f, 1});  // between chips, over no pin or wire
    ws.platform.Frame();
    for (auto _ : state) ws.platform.Frame();
    state.counters["chips"] = static_cast<double>(ws.chips->allChips.size());
    state.counters["wires"] = static_cast<double>(ws.wires->allWires.size());
}
BENCHMARK(BM_IdleFrame)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_DragFrame500Chips(benchmark::State& state) {
    BigWorkspace ws(static_cast<int>(state.range(0)) / kColumns);
    ws.chips->selectedChips.assign(ws.placed.begin(), ws.placed.begin() + kDragged);
    const Vec2 grip = ws.At(10, 2)->node().Position().XY() + Vec2{0.2f, 0.15f};  // on the body, clear of pins and wires
    ws.PointerAt(grip);
    ws.platform.Press();
    ws.platform.Frame();
    if (ws.chips->currentState != ChipInteraction::State::MovingOldChips) {
        state.SkipWithError("the drag did not start");
        return;
    }
    bool away = false;
    for (auto _ : state) {
        away = !away;
        ws.PointerAt(grip + (away ? Vec2{0.5f, 0.25f} : Vec2{0, 0}));
        ws.platform.Frame();
    }
    state.counters["selected"] = static_cast<double>(ws.chips->selectedChips.size());
    ws.platform.Release();
    ws.platform.Frame();
}
BENCHMARK(BM_DragFrame500Chips)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Every output flips each frame, so every wire takes the other colour.
void BM_EveryWireChangingFrame(benchmark::State& state) {
    BigWorkspace ws;
    ws.PointerAt({1.5f, 1});
    ws.platform.Frame();
    int value = 0;
    for (auto _ : state) {
        value = 1 - value;
        for (Chip* chip : ws.placed) chip->outputPins[0]->currentState = value;
        ws.platform.Frame();
    }
}
BENCHMARK(BM_EveryWireChangingFrame)->Unit(benchmark::kMillisecond);

void BM_PanFrame(benchmark::State& state) {
    BigWorkspace ws;
    ws.PointerAt({1.5f, 1});
    ws.platform.Frame();
    Node& eye = ws.camera->node();
    const Vec3 start = eye.LocalPosition();
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 100;
        eye.SetLocalPosition(start + Vec3{static_cast<float>(step) * 0.5f, 0, 0});
        ws.platform.Frame();
    }
}
BENCHMARK(BM_PanFrame)->Unit(benchmark::kMillisecond);

void ShowWholeGrid(BigWorkspace& ws) {
    ws.camera->node().SetLocalPosition({kColumns * kSpacingX / 2, ws.rows * kSpacingY / 2, -10});
    ws.camera->orthographicSize = ws.rows * kSpacingY;
}

// The whole grid in view, a selection box from below its left corner dragged over all of it.
void BM_BoxSelectFrame5000Chips(benchmark::State& state) {
    BigWorkspace ws;
    ShowWholeGrid(ws);
    const Vec2 corner{-2, -2};
    const Vec2 far{kColumns * kSpacingX, ws.rows * kSpacingY};
    ws.PointerAt(corner);
    ws.platform.Frame();
    ws.platform.Press();
    ws.platform.Frame();
    ws.PointerAt(far);
    ws.platform.Frame();
    if (ws.chips->currentState != ChipInteraction::State::SelectingChips) {
        state.SkipWithError("the selection box did not start");
        return;
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        ws.PointerAt(far + (wide ? Vec2{0.5f, 0.5f} : Vec2{0, 0}));
        ws.platform.Frame();
    }
    ws.platform.Release();
    ws.platform.Frame();
    state.counters["selected"] = static_cast<double>(ws.chips->selectedChips.size());
}
BENCHMARK(BM_BoxSelectFrame5000Chips)->Unit(benchmark::kMillisecond);

// The frame that lets go of that box: the 5,000 chips become the selection and get their frames.
// Each round starts from nothing selected (a click on empty ground, not timed).
void BM_BoxSelectRelease5000Chips(benchmark::State& state) {
    BigWorkspace ws;
    ShowWholeGrid(ws);
    const Vec2 corner{-2, -2};
    const Vec2 far{kColumns * kSpacingX, ws.rows * kSpacingY};
    size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ws.PointerAt(corner);
        ws.platform.Frame();
        ws.platform.Press();
        ws.platform.Release();
        ws.platform.Frame();  // a click on empty ground drops the last selection
        ws.platform.Press();
        ws.platform.Frame();
        ws.PointerAt(far);
        ws.platform.Frame();
        ws.platform.Release();
        state.ResumeTiming();
        ws.platform.Frame();
        selected = ws.chips->selectedChips.size();
    }
    state.counters["selected"] = static_cast<double>(selected);
}
BENCHMARK(BM_BoxSelectRelease5000Chips)->Unit(benchmark::kMillisecond)->Iterations(20);

// Undo of deleting all 5,000 chips with their 10,000 wires in one step: the undo itself, then
// with the frame that follows it (wires back on their pins, the hit index refilled).
void BM_UndoDelete5000Chips(benchmark::State& state) {
    BigWorkspace ws;
    const bool withFrame = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        ws.edits->DeleteChips(std::vector<Chip*>(ws.chips->allChips));
        ws.platform.Frame();
        state.ResumeTiming();
        ws.edits->Undo();
        if (withFrame) ws.platform.Frame();
        state.PauseTiming();
        ws.edits->Reset();
        state.ResumeTiming();
    }
    state.counters["chips"] = static_cast<double>(ws.chips->allChips.size());
    state.counters["wires"] = static_cast<double>(ws.wires->allWires.size());
}
BENCHMARK(BM_UndoDelete5000Chips)->ArgName("withFrame")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// Copying templates as placing does: 1,000 AND chips (each with its pins) and 1,000 wires, each
// copy then pointed into itself; the copies go, untimed, after each round.
void BM_Copy1000ChipsAndWires(benchmark::State& state) {
    HeadlessPlatform platform;
    Node* library = platform.engine.scene.CreateRoot("Templates");
    library->SetActive(false);
    ChipTemplates templates = BuildChipTemplates(*library);
    const Chip* andTemplate = nullptr;
    for (const Chip* c : templates.builtinChips)
        if (c->chipName == "AND") andTemplate = c;
    const Wire* wireTemplate = circuit::MakeWireTemplate(*library, scene_style::kWireLayer);
    for (auto _ : state) {
        state.PauseTiming();
        Node* holder = platform.engine.scene.CreateRoot("Copies");
        holder->SetActive(false);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(Instantiate(*andTemplate, holder));
            benchmark::DoNotOptimize(Instantiate(*wireTemplate, holder));
        }
        state.PauseTiming();
        Destroy(holder);
        platform.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Copy1000ChipsAndWires)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace chipsmith

BENCHMARK_MAIN();
