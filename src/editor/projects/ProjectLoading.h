#pragma once

#include <filesystem>
#include <vector>

#include "platform/services/Result.h"

namespace chipsmith {

class Workbench;

// Turns a project's chip files back into packaged chips of the workbench, in creation order:
// each file becomes a definition of the workbench's library, then a template it announces.
class ProjectLoading {
public:
    // Reads every file first (one that cannot be read or parsed stops the pass before any chip
    // is built), sorts the records and loads them one after another. A failure ends the pass
    // where it happens, with the error logged; the chips packaged before it stay. Whatever
    // happens, the workbench's next creation index ends up above every creation index found in
    // the files, so new chips never reuse the index of a chip on disk. False when the pass stopped.
    static bool LoadChips(const std::vector<std::filesystem::path>& chipPaths, Workbench& workbench);
    // The loading pass of the editor's start: every "*.txt" file of the project folder (the
    // workspace file among them, as a chip with an empty name) goes to LoadChips, then the
    // workspace file is reopened into the editor when `restoreWorkspaceFile` is set and the file
    // exists and loaded. A chip that fails (logged) does not stop the others. Logs "Load time: "
    // and the two folders when everything went through; fails when a chip or the workspace
    // could not be loaded, or the workspace only in part, with the errors logged.
    static Status LoadProject(Workbench& workbench, bool restoreWorkspaceFile = true);
    // Every "*.txt" file directly in the shared folder goes to LoadChips; nothing else.
    static bool LoadShared(Workbench& workbench);
};

}  // namespace chipsmith
