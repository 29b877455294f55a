#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Label;
class Workbench;
class Node;

// Deletes a chip's files (chip, wire layout and test table), from the active project or from the
// project and the shared folder,
// after a confirmation that names the chip and the chips of the project built from it (they will
// no longer load). Sits on the workbench's node. The chip's button leaves the chip bar at once;
// the copies already placed stay until the editor is next opened. Deletion leaves an empty
// workspace. The
// unfinished chip that was in the workspace is kept in the workspace file, so the next opening
// restores it instead of losing it.
class ChipDelete final : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipDelete)

    static inline const std::string fileExtension = ".txt";

    // The chip awaiting confirmation.
    std::string name;
    Linked<Workbench*> workbench{this};
    Linked<Node*> deleteConfirmation{this};
    Linked<Label*> confirmText{this};
    // The chips of the project that use `name`, as the confirmation lists them.
    std::vector<std::string> usedBy;

    // Complains when the workbench is not set.
    void Start() override;

    void ConfirmDelete(const std::string& _name);
    void DeleteLocal();
    void DeleteGlobal();
    // Closes the confirmation without deleting.
    void Cancel();

    // The chips of the project (not the workspace file) whose files name `chipName` among their
    // components, in file order.
    static std::vector<std::string> ChipsUsing(const std::string& chipName);

private:
    // Deletes a file when it exists; false (logged) when it exists and cannot be deleted.
    static bool DeleteIfPresent(const std::string& description, const std::optional<std::filesystem::path>& path);
    bool SaveWorkspace();
    // The five steps of a local deletion; false where one stopped.
    bool DeleteFromProject();
    void Hide();
    // The last step of a deletion, also when it stopped early: the workspace file holds the
    // unfinished chip saved by the first step; without one it is removed after a deletion.
    void RestoreWorkspaceFile(bool deleted);

    // The workspace file as the deletion's first save wrote it, while it held any component,
    // and the table saved with it (empty for none).
    std::optional<std::string> unfinishedWorkspace_;
    std::string unfinishedTable_;
};

}  // namespace chipsmith
