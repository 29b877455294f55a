#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class ChipReopener;
class Workbench;

// Writes the unfinished workspace, and its wire layout, into the project's folder within a
// second of an edit, edits going on or not, so that a crash loses at most that second. It
// writes files only: the snapshot changes nothing on the workspace (no packaging, no clock
// replacement, no sorting of the bars, no selection or focus), and never touches the shared
// folder. Beside them goes a marker with the time, which a clean end removes (Clear): found at
// the next opening, it says the workspace came from an autosave. A workspace file that was not
// restored is kept as a backup before the first autosave replaces it, as every save does.
class Autosave : public Component {
public:
    CHIPSMITH_CLONEABLE(Autosave)

    static constexpr const char* markerName = ".chipsmith-autosave";
    static constexpr float interval = 1.0f;  // seconds between looks at the workspace
    // Between edits the workspace is looked at in full this seldom: what changes it outside the
    // edits (its name, colour, work area) is written within these seconds.
    static constexpr float quietInterval = 5.0f;

    // Set up with the scene.
    Linked<Workbench*> workbench{this};
    Linked<ChipReopener*> reopener{this};

    void Update() override;

    // Looks at the workspace now and writes it when it changed since the last write (or since
    // the first frame, which only takes note of what the start restored). True when it wrote.
    bool SaveIfChanged();
    // The workspace was just saved in full (and the editor emptied): what it shows now is no
    // edit, and must not be written over that save.
    void TakeNoteOfWorkspace();

    // The time ("HH:MM") of the autosave a process that did not end cleanly left in the active
    // project, if any; the marker is removed.
    static std::optional<std::string> TakeMarker();
    // A full save went through: no autosave is newer than it.
    static void ClearMarker();

private:
    // What the workspace's two files are made from: compared instead of their texts, which cost
    // many times more to make.
    struct Records {
        SavedChip chip;
        SavedWireLayout wires;
        bool operator==(const Records&) const = default;
    };
    std::optional<Records> Snapshot() const;
    static std::filesystem::path MarkerPath();

    // The editor and its count of edits at the last look, which tell whether anything was edited
    // since (or is being edited: a drag shows its chips where they are).
    bool Edited() const;
    void NoteEdits();

    float sinceLook_ = 0;
    float sinceFullLook_ = 0;
    const void* lookedEditor_ = nullptr;
    uint64_t lookedEdits_ = 0;
    bool started_ = false;  // the first frame took note of what the start restored
    std::optional<Records> written_;
    bool failedBefore_ = false;
};

}  // namespace chipsmith
