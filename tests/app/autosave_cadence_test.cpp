#include <gtest/gtest.h>

#include <string>

#include "editor/projects/Autosave.h"
#include "editor/workspace/ChipEditor.h"
#include "persistence/SaveSystem.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

using AutosaveCadence = WorkspaceFixture;

std::string WorkspaceFile() { return ReadFile(SaveSystem::GetPathToWorkspaceSaveFile()); }

// An edit reaches the file within a second; what changes the workspace outside the edits (here
// its colour) within the quieter interval.
TEST_F(AutosaveCadence, EditsAreWrittenWithinASecondAndOtherChangesSoonAfter) {
    user.Frames(2);
    ASSERT_NE(PlaceChip("NOT", {0, 0}), nullptr);
    user.Wait(Autosave::interval + 0.1f);
    EXPECT_NE(WorkspaceFile().find("\"NOT\""), std::string::npos);

    const std::string before = WorkspaceFile();
    editor().chipColour = {0.1f, 0.9f, 0.2f, 1};
    user.Wait(Autosave::quietInterval + Autosave::interval + 0.1f);
    EXPECT_NE(WorkspaceFile(), before);
}

}  // namespace
}  // namespace chipsmith
