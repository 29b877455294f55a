#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "persistence/SaveSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/UIElement.h"
#include "support/UserFixture.h"

namespace chipsmith {

// A private data folder of its own for one test; the previous folder and active project come
// back afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        root = std::filesystem::temp_directory_path() / ("chipsmith-menus-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousData_ = AppPaths::PersistentDataPath();
        previousProject_ = SaveSystem::GetNameOfProject();
        AppPaths::SetPersistentDataPath(root);
    }
    ~TempDataFolder() {
        AppPaths::SetPersistentDataPath(previousData_);
        SaveSystem::SetActiveProject(previousProject_);
        std::filesystem::remove_all(root);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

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

    std::filesystem::path root;

private:
    std::filesystem::path previousData_;
    std::string previousProject_;
};

// A user in front of a scene of the application, with a stand-in editor scene (1) that records
// the project it was opened for.
class MenuUserTest : public UserFixture {
protected:
    TempDataFolder data;
    std::vector<std::string> editorOpenedFor;

    void RegisterEditorStandIn() {
        engine().scene.Register(1, [this](Scene& scene) {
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
