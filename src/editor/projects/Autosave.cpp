/*
 * Writes the open workspace to its files while it is being edited. Update looks once per interval,
 * and Edited compares the editor and its change count with what NoteEdits kept, so that a snapshot
 * is taken only after an edit or once quietInterval has passed. SaveIfChanged writes only when the
 * snapshot differs from written_, the baseline. TakeNoteOfWorkspace must follow a full save to
 * renew that baseline.
 */
#include "editor/projects/Autosave.h"

#include <chrono>
#include <ctime>

#include "editor/edits/WorkspaceEdits.h"
#include "editor/projects/ChipReopener.h"
#include "editor/projects/ChipSaveData.h"
#include "editor/projects/ChipSaver.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

std::string LocalTimeNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[8] = {};
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

}  // namespace

void Autosave::Update() {
    // The first frame runs after the start restored the workspace, which its files hold already.
    if (!started_) {
        started_ = true;
        written_ = Snapshot();
        NoteEdits();
        return;
    }
    sinceLook_ += engine().clock.deltaTime;
    sinceFullLook_ += engine().clock.deltaTime;
    if (sinceLook_ < interval) return;
    // Restarted at each look, while sinceFullLook_ runs on until NoteEdits: with 1 and 5 seconds,
    // about every fifth look without an edit is a full one.
    sinceLook_ = 0;
    // Taking the workspace's records to compare them costs milliseconds on a large workspace:
    // without an edit it is done only now and then.
    if (!Edited() && sinceFullLook_ < quietInterval) return;
    SaveIfChanged();
}

bool Autosave::Edited() const {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    const uint64_t edits = editor && editor->edits ? editor->edits->changeCount() : 0;
    // The editor is compared as well as the count, since another editor may stand at the same
    // number.
    return editor != lookedEditor_ || edits != lookedEdits_ || (editor && editor->edits && editor->edits->DragGoingOn());
}

void Autosave::NoteEdits() {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    lookedEditor_ = editor;
    lookedEdits_ = editor && editor->edits ? editor->edits->changeCount() : 0;
    sinceFullLook_ = 0;
}

std::optional<Autosave::Records> Autosave::Snapshot() const {
    const ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    if (!editor) return std::nullopt;
    const ChipSaveData snapshot = ChipSaveData::OfWorkspace(*editor);
    // An incomplete snapshot counts as none: SaveIfChanged then writes nothing, and as a baseline
    // it lets the next complete snapshot be written.
    if (!snapshot.complete) return std::nullopt;
    return Records{ChipSaver::MakeSavedChip(snapshot), ChipSaver::MakeSavedWireLayout(snapshot)};
}

void Autosave::TakeNoteOfWorkspace() {
    started_ = true;
    written_ = Snapshot();
    NoteEdits();
    sinceLook_ = 0;
}

bool Autosave::SaveIfChanged() {
    NoteEdits();
    std::optional<Records> records = Snapshot();
    if (!records || (written_ && *records == *written_)) return false;
    const std::optional<std::string> chip = ChipFileJson::ToJson(records->chip, ChipSaver::usePrettyPrint);
    const std::optional<std::string> wires = ChipFileJson::ToJson(records->wires, ChipSaver::usePrettyPrint);
    if (!chip || !wires) return false;

    const std::optional<fs::path> wireFile = SaveSystem::GetPathToWireSaveFile("");
    // The backup must come before the write that replaces the file; if it fails, nothing is
    // written.
    const bool kept = !reopener || reopener->KeepUnrestoredWorkspaceFileFirst();
    if (!kept || !wireFile ||
        !SaveSystem::WriteTogether({{SaveSystem::GetPathToWorkspaceSaveFile(), *chip}, {*wireFile, *wires},
                                    {MarkerPath(), LocalTimeNow() + "\n"}})) {
        // Said once, not every second; the next look tries again.
        if (!std::exchange(failedBefore_, true)) Log::Error(Sentence{"Autosave_Failed", "Autosave: the workspace could not be written", {}});
        return false;
    }
    failedBefore_ = false;
    // Replaced only after a successful write. After a failure the old records stay, so the next
    // snapshot still differs and is written again.
    written_ = std::move(records);
    return true;
}

fs::path Autosave::MarkerPath() { return SaveSystem::CurrentSaveProfileDirectoryPath() / markerName; }

std::optional<std::string> Autosave::TakeMarker() {
    const fs::path marker = MarkerPath();
    if (!FileSystem::Exists(marker)) return std::nullopt;
    // An unreadable marker gives an empty time rather than nullopt, so the caller still learns
    // that an autosave was left.
    std::string time = FileSystem::ReadAllText(marker).value_or("");
    while (!time.empty() && (time.back() == '\n' || time.back() == '\r')) time.pop_back();
    FileSystem::DeleteFile(marker);
    return time;
}

void Autosave::ClearMarker() {
    const fs::path marker = MarkerPath();
    if (FileSystem::Exists(marker)) FileSystem::DeleteFile(marker);
}

}  // namespace chipsmith
