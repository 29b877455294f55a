#include "app/scenes/WorkspaceScene.h"

#include <string>
#include <utility>

#include "app/scenes/ChipEditorTemplate.h"
#include "app/scenes/ChipTemplates.h"
#include "app/scenes/ControlBuilders.h"
#include "app/scenes/HelpControls.h"
#include "app/scenes/PersistenceUI.h"
#include "app/scenes/SceneStyle.h"
#include "app/scenes/SharingControls.h"
#include "app/scenes/TestingControls.h"
#include "app/scenes/WorkspaceChrome.h"
#include "app/scenes/WorkspaceUI.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/chips/InputSignal.h"
#include "editor/chips/OutputSignal.h"
#include "editor/chips/Simulation.h"
#include "editor/controls/ButtonText.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/controls/CustomButton.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/localisation/Localisation.h"
#include "editor/projects/Autosave.h"
#include "editor/projects/ChipDelete.h"
#include "editor/projects/ChipImporter.h"
#include "editor/projects/ChipReopener.h"
#include "editor/tools/ViewControl.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ChipPackage.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace chipsmith {

namespace {

// A root that stays inactive while it is filled, so no hook runs on half-set fields.
Node* InactiveRoot(Scene& scene, const char* name) {
    Node* node = scene.CreateRoot(name);
    node->SetActive(false);
    return node;
}

}  // namespace

void BuildWorkspaceScene(Scene& scene) {
    Node* cameraNode = InactiveRoot(scene, "Main Camera");
    cameraNode->tag = "MainCamera";
    cameraNode->SetLocalPosition({0, 0, -10});
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = scene_style::kBackground;

    // The chosen language, loaded before anything asks for a text; it takes over from the main
    // menu's.
    Node* translationNode = InactiveRoot(scene, "Translation");
    auto* translation = translationNode->AddComponent<Localisation>();
    translationNode->SetActive(true);

    Node* simulationNode = InactiveRoot(scene, "Simulation");
    auto* simulation = simulationNode->AddComponent<Simulation>();

    Node* workbenchNode = InactiveRoot(scene, "Workbench");
    workbenchNode->tag = "Workbench";
    Node* templates = workbenchNode->AddChild("Templates");
    templates->SetActive(false);
    ChipTemplates chips = BuildChipTemplates(*templates);
    ChipEditorParts parts;
    parts.inputSignalTemplate = chips.inputSignal;
    parts.outputSignalTemplate = chips.outputSignal;
    parts.wireTemplate = BuildWireTemplate(*templates);
    ChipEditor* editorTemplate = BuildChipEditorTemplate(*templates, parts);

    auto* workbench = workbenchNode->AddComponent<Workbench>();
    workbench->chipEditorTemplate = editorTemplate;
    workbench->chipPackageTemplate = chips.package;
    workbench->builtinChips = chips.builtinChips;
    workbench->inputSignalTemplate = chips.inputSignal;
    workbench->table = workbenchNode->AddComponent<WorkspaceTable>();

    Node* viewNode = InactiveRoot(scene, "View");
    auto* view = viewNode->AddComponent<ViewControl>();
    view->camera = camera;
    view->workbench = workbench;
    view->startSize = camera->orthographicSize;

    WorkspaceUI ui = BuildWorkspaceUI(scene, *simulation, *workbench);
    workbench->create = &ui.createMenu->node();
    const SharingControls sharing = BuildSharingControls(*ui.uiManager, *workbenchNode, *workbench);
    sharing.chipDelete->workbench = workbench;
    // The Delete key over a chip's button asks this to delete the chip.
    ui.chipBar->buttonTemplate->node().GetComponent<ButtonText>()->chipDeleter = sharing.chipDelete;
    auto* reopener = workbenchNode->AddComponent<ChipReopener>();
    reopener->workbench = workbench;
    reopener->wireTemplate = parts.wireTemplate;
    ErrorNotice* notice = BuildPersistenceUI(*ui.uiManager, *reopener);
    workbench->notice = notice;
    reopener->notice = notice;
    sharing.importer->notice = notice;
    BuildTestingControls(*ui.uiManager, *workbench, *simulation);
    workbench->quitQuestion = BuildQuitQuestion(*ui.uiManager);
    workbench->replaceQuestion = BuildReplaceQuestion(*ui.uiManager);
    reopener->editQuestion = BuildEditQuestion(*ui.uiManager);
    auto* autosave = workbenchNode->AddComponent<Autosave>();
    autosave->workbench = workbench;
    autosave->reopener = reopener;
    // The workspace file is loaded as a chip with an empty name; it gets no button.
    ui.chipBar->hideList.push_back("");

    ChromeTargets chromeTargets;
    chromeTargets.editorTemplate = editorTemplate;
    chromeTargets.chipBodyOutline = chips.bodyOutline;
    chromeTargets.createMenu = ui.createMenu;
    chromeTargets.pinNameOptions = ui.pinNameOptions;
    chromeTargets.uiManager = ui.uiManager;
    chromeTargets.templates = templates;
    chromeTargets.workbench = workbench;
    const WorkspaceChrome chrome = BuildWorkspaceChrome(scene, chromeTargets);
    BuildHelpControls(*ui.uiManager);
    // The language switch, as in the main menu, at the foot of the left column, under the help.
    Button* language = scene_controls::AddButton(*ui.uiManager, "Language", {0, 0}, {8, 268 + scene_controls::kRow + 8},
                                                 {108, scene_controls::kRow});
    language->text = translation->selectedLanguage;
    language->onClick.Add(translation, [translation] { translation->ChangeLanguage(); });
    translation->langButton = language;
    scene_controls::AddTooltip(*language, "Tip_Language", "Switch to the next language");
    // Before the first chip editor is copied from its template, so that the copy follows too:
    // texts, tooltips, the help and the signals' panels.
    translation->ApplyTexts(*templates);
    translation->ApplyTexts(*ui.uiManager);
    // The chip bar's pin captions, in the language now and after each change.
    const auto captionsIn = [english = ui.chipBar->tooltipCaptions](const Localisation& language) {
        PinCaptions captions = english;
        for (auto [caption, id] : {std::pair{&captions.inputs, "Chip_Bar_Inputs"},
                                   std::pair{&captions.outputs, "Chip_Bar_Outputs"},
                                   std::pair{&captions.none, "Chip_Bar_No_Pins"}})
            if (const std::string& text = language.GetText(id); !text.empty()) *caption = text;
        return captions;
    };
    ui.chipBar->tooltipCaptions = captionsIn(*translation);
    translation->onLanguageChanged.Add(ui.chipBar, [chipBar = Ref<ChipBarUI>(ui.chipBar), translation = Ref<Localisation>(translation), captionsIn] {
        if (chipBar && translation) chipBar->SetTooltipCaptions(captionsIn(*translation));
    });

    // Waking order: the camera (the bars' panels look through it), the view (updated before the
    // chips and handlers, so a pan takes its button before they see it), the driver, the first
    // chip editor, the workbench (handed that editor), then the interface (the chip bar listens
    // to the workbench), then the theme (its sliders are the interface's) and the pin names (they
    // follow the chip editor and read the interface's mode toggles).
    cameraNode->SetActive(true);
    viewNode->SetActive(true);
    simulationNode->SetActive(true);
    Node* editor = Instantiate(editorTemplate->node(), nullptr, {0, 0, 0}, 0);
    editor->SetActive(true);
    auto* firstEditor = editor->GetComponent<ChipEditor>();
    workbench->activeChipEditor = firstEditor;
    simulation->chipEditor = firstEditor;
    chrome.pinNames->chipEditor = firstEditor;
    // Each editor the workbench loads in place of the last drives the circuit and shows its pins.
    workbench->chipEditorLoaded.Add(simulation, [simulation](ChipEditor* loaded) { simulation->chipEditor = loaded; });
    workbench->chipEditorLoaded.Add(chrome.pinNames,
                                  [pinNames = chrome.pinNames](ChipEditor* loaded) { pinNames->Follow(loaded); });
    workbenchNode->SetActive(true);
    ui.uiManager->SetActive(true);
    chrome.themeRoot->SetActive(true);
    chrome.pinNameRoot->SetActive(true);
}

}  // namespace chipsmith
