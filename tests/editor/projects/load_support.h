#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/scenes/WorkspaceScene.h"
#include "editor/chips/Chip.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/dialogs/ErrorNotice.h"
#include "editor/workspace/Workbench.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {

// The workspace over project "Test", with what a user does between visits: files put into the
// project, the application started again.
class LoadFixture : public WorkspaceFixture {
protected:
    std::filesystem::path ProjectFolder() const { return dataFolder / "SaveData" / "Test"; }

    // Copies every file of tests/data/load/<set>/ (the workspace file ".txt" too) into the project.
    void CopyProject(const std::string& set) {
        const auto from = std::filesystem::path(CHIPSMITH_TEST_DATA) / "load" / set;
        ASSERT_TRUE(std::filesystem::is_directory(from)) << from;
        std::filesystem::create_directories(ProjectFolder() / "WireLayout");
        std::filesystem::copy(from, ProjectFolder(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // The workspace scene built again, and its first frame: the start of the next visit.
    void Restart() {
        engine().scene.LoadSceneNow(kWorkspaceSceneIndex);
        user.Frame();
    }

    // The names on the chip bar's buttons after the built-in ones, in order.
    std::vector<std::string> LoadedChipButtons() {
        std::vector<std::string> names;
        for (const auto& child : chipBar().buttonHolder->Children()) names.push_back(child->name);
        const size_t builtins = BuiltinButtonCount();
        return {names.begin() + static_cast<long>(std::min(builtins, names.size())), names.end()};
    }

    size_t BuiltinButtonCount() {
        size_t count = 0;
        for (const Chip* chip : workbench().builtinChips) {
            const auto& hidden = chipBar().hideList;
            if (std::find(hidden.begin(), hidden.end(), chip->chipName) == hidden.end()) ++count;
        }
        return count;
    }

    ErrorNotice& notice() { return *engine().scene.FindObjectOfType<ErrorNotice>(); }
    std::string NoticeText() { return notice().messageLabel->text; }
};

}  // namespace chipsmith
