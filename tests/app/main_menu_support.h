#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "editor/SceneIndex.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/UIElement.h"
#include "support/TempDataFolder.h"
#include "support/UserFixture.h"

namespace chipsmith {

// The test's data folder, with menus' projects made on request.
class MenuDataFolder : public TempDataFolder {
public:
    // A project folder with a chip file, its wire-layout file and the workspace file.
    std::filesystem::path MakeProject(const std::string& project) const {
        const auto folder = root / "SaveData" / project;
        std::filesystem::create_directories(folder / "WireLayout");
        Write(folder / "CHIP.txt");
        Write(folder / "WireLayout" / "CHIP.txt");
        Write(folder / ".txt");
        return folder;
    }
    static void Write(const std::filesystem::path& path, const std::string& text = "{}") {
        ASSERT_TRUE(FileSystem::WriteAllText(path, text)) << path;
    }
};

// A user in front of a scene of the application, with a stand-in editor scene (1) that records
// the project it was opened for.
class MenuUserTest : public UserFixture {
protected:
    MenuDataFolder data;
    std::vector<std::string> editorOpenedFor;

    void RegisterEditorStandIn() {
        engine().scene.Register(kWorkspaceSceneIndex, [this](Scene& scene) {
            editorOpenedFor.push_back(SaveSystem::GetNameOfProject());
            scene.CreateRoot("Editor");
        });
    }

    void ClickOn(const UIElement& element) { user.Click(user.ToWorld(element.ScreenRect().Center())); }
    void HoverOver(const UIElement& element) {
        user.MoveTo(user.ToWorld(element.ScreenRect().Center()));
        user.Frame();
    }
    // Clicks the field to give it the keyboard, then types.
    void TypeInto(const UIElement& field, const std::string& text) {
        ClickOn(field);
        user.Type(text);
    }
};

}  // namespace chipsmith
