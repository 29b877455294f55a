#include "editor/projects/ChipImporter.h"

#include <algorithm>
#include <exception>
#include <map>
#include <new>
#include <numeric>

#include "editor/dialogs/ErrorNotice.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileDialog.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

bool ChipImporter::IsValidChipName(std::string_view chipName) {
    const auto& names = NameRule::BuiltinChipNames();
    return !chipName.empty() && std::find(names.begin(), names.end(), chipName) == names.end();
}

void ChipImporter::OpenFileBrowser() {
    FileDialogRequest request;
    request.title = "Load Chip Save File";
    request.startFolder = SaveSystem::GlobalDirectoryPath().string();
    request.extension = "txt";
    request.confirmLabel = "Load";
    // The answer may come after this component is gone (the scene was left meanwhile).
    engine().fileDialog().OpenFile(request, [self = Ref<ChipImporter>(this)](const std::vector<std::string>& paths) {
        if (self && !paths.empty()) self->Import(paths);
    });
}

const ChipImporter::ChipInfo* ChipImporter::FindChipInfo(const std::string& chipPath) const {
    for (const auto& [key, info] : chipInfos)
        if (key == chipPath) return &info;
    return nullptr;
}

namespace {

// The chip in `text`; when there is none, the reader's problem, logged as the reader logs it.
Result<SavedChip> ReadChip(const std::string& text, const std::string& path) {
    Sentence problem;
    std::optional<SavedChip> chip = ChipFileJson::ReadSavedChip(text, path, &problem);
    if (!chip) return LogFailure(std::move(problem));
    return std::move(*chip);
}

}  // namespace

Result<SavedChip> ChipImporter::GetSavedChipByPath(const std::string& thisChipPath) {
    const std::optional<std::string> text = FileSystem::ReadAllText(thisChipPath);
    if (!text) return LogFailure("Import: cannot read the chip file " + thisChipPath);
    return ReadChip(*text, thisChipPath);
}

Status ChipImporter::CollectChip(const std::string& chipPath, bool chosenFile, std::vector<std::string>& toCollect) {
    const std::optional<std::string> chipText = FileSystem::ReadAllText(chipPath);
    if (!chipText) return LogFailure("Import: cannot read the chip file " + chipPath);
    const Result<SavedChip> read = ReadChip(*chipText, chipPath);
    if (!read) return read.failure();
    const SavedChip* chip = &read.value();
    // Importing makes the name in the project: the rule for new names holds, not only the one
    // for names already on disk.
    const std::optional<std::string> problem = NameRule::ChipNameProblem(chip->name);
    if (problem)
        return LogFailure("Import: " + chipPath + " holds the chip \"" + chip->name + "\", whose name cannot be used: " + *problem);

    const auto sharedPath = SaveSystem::GetPathToGlobalSaveFile(chip->name);
    const auto sharedWirePath = SaveSystem::GetPathToGlobalWireSaveFile(chip->name);
    const auto chipDestination = SaveSystem::GetPathToSaveFile(chip->name);
    const auto wireDestination = SaveSystem::GetPathToWireSaveFile(chip->name);
    if (!sharedPath || !sharedWirePath || !chipDestination || !wireDestination)
        return LogFailure("Import: " + chipPath + " names a chip that cannot be a file name");
    // The chosen file is entered under its name in the shared folder, wherever it was picked.
    const std::string key = chosenFile ? sharedPath->string() : chipPath;
    if (FindChipInfo(key)) return {};

    const std::optional<std::string> wireText = FileSystem::ReadAllText(*sharedWirePath);
    if (!wireText) return LogFailure("Import: the wire-layout file " + sharedWirePath->string() + " is missing");
    ChipInfo info{wireDestination->string(), chipDestination->string(), *chipText, *wireText};
    const auto sharedTable = SaveSystem::GetPathToGlobalTableFile(chip->name);
    const auto tableDestination = SaveSystem::GetPathToTableFile(chip->name);
    if (sharedTable && tableDestination && FileSystem::Exists(*sharedTable)) {
        const std::optional<std::string> tableText = FileSystem::ReadAllText(*sharedTable);
        if (!tableText) return LogFailure("Import: cannot read the test table " + sharedTable->string());
        info[kTableDestination] = tableDestination->string();
        info[kTableText] = *tableText;
    }
    chipInfos.push_back({key, std::move(info)});
    GetUsedChipsInfos(chip->savedComponentChips, toCollect);
    return {};
}

void ChipImporter::GetUsedChipsInfos(const std::vector<SavedComponentChip>& usedChipsList,
                                     std::vector<std::string>& toCollect) {
    // Pushed last to first, so that the first component is collected first, as a walk of the
    // tree would.
    for (auto it = usedChipsList.rbegin(); it != usedChipsList.rend(); ++it) {
        if (!IsValidChipName(it->chipName)) continue;
        const auto path = SaveSystem::GetPathToGlobalSaveFile(it->chipName);
        if (!path) {
            toCollect.push_back({});  // fails the collection at its turn, as an unusable name
            continue;
        }
        toCollect.push_back(path->string());
    }
}

Status ChipImporter::GetChipInfoByPath(const std::string& chipPath) {
    std::vector<std::string> toCollect;
    if (Status collected = CollectChip(chipPath, true, toCollect); !collected) return collected;
    while (!toCollect.empty()) {
        const std::string next = std::move(toCollect.back());
        toCollect.pop_back();
        if (next.empty()) return LogFailure("Import: a component names a chip that cannot be a file name");
        if (FindChipInfo(next)) continue;
        if (Status collected = CollectChip(next, false, toCollect); !collected) return collected;
    }
    return {};
}

Result<std::vector<SavedChip>> ChipImporter::GetListOfSavedChips() const {
    std::vector<SavedChip> chips;
    chips.reserve(chipInfos.size());
    for (const auto& [key, info] : chipInfos) {
        Log::Info(key);
        Result<SavedChip> chip = GetSavedChipByPath(key);
        if (!chip) return chip.failure();
        chips.push_back(std::move(chip.value()));
    }
    return chips;
}

std::vector<SavedChip>& ChipImporter::SortChipsByOrderOfCreation(std::vector<SavedChip>& chips) {
    std::stable_sort(chips.begin(), chips.end(),
                     [](const SavedChip& a, const SavedChip& b) { return a.creationIndex < b.creationIndex; });
    return chips;
}

void ChipImporter::Import(const std::vector<std::string>& paths) {
    LOG_FAIL_IF(paths.empty(), "Import: no chip file chosen");
    // Shows what the log received under the heading; whether the import failed is its result's to say.
    ErrorNotice::Capture errors;
    const std::string file = std::filesystem::path(paths.back()).filename().string();
    Status imported;
    // The reader lets no exception out; this guard stays for whatever else a hostile file meets.
    try {
        imported = ImportChosen(paths.back());
    } catch (const std::bad_alloc&) {
        imported = LogFailure(Sentence{"Import_Memory", "Import: {0} does not fit in memory", {paths.back()}});
    } catch (const std::exception& e) {
        imported = LogFailure(Sentence{"Import_Exception", "Import: {0} could not be imported ({1})", {paths.back(), e.what()}});
    }
    if (!imported) errors.Report(notice, {"Notice_Import_Failed", "Could not import {0}", {file}});
}

Status ChipImporter::ImportChosen(const std::string& path) {
    chipInfos.clear();
    chipsToReplace.clear();
    writeOrder_.clear();
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    if (Status collected = GetChipInfoByPath(path); !collected) return collected;
    const Result<std::vector<SavedChip>> read = GetListOfSavedChips();
    if (!read) return read.failure();
    const std::vector<SavedChip>* chips = &read.value();

    // The table positions in creation order (the sort of the records, carried to the entries).
    writeOrder_.resize(chips->size());
    std::iota(writeOrder_.begin(), writeOrder_.end(), size_t{0});
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [&](size_t a, size_t b) { return (*chips)[a].creationIndex < (*chips)[b].creationIndex; });

    if (std::optional<Sentence> problem = LoadingProblem()) {
        writeOrder_.clear();
        return LogFailure(Sentence{"Import_Nothing", "Import: nothing was imported, because {0}", {}, {std::move(*problem)}});
    }
    chipsToReplace = ReplacedChips();
    if (chipsToReplace.empty()) return WriteAndReload();
    std::string names;
    for (const std::string& name : chipsToReplace) names += (names.empty() ? "" : ", ") + name;
    if (!replaceConfirmation) {
        writeOrder_.clear();
        return LogFailure(Sentence{"Import_Cannot_Ask",
                                   "Import: it would replace chips of the project ({0}), and nothing can ask first", {names}});
    }
    if (replaceText)
        ShowTranslated(*replaceText, {{"Import_Replace_Description", "Importing replaces these chips of the project: {0}", {names}}});
    replaceConfirmation->SetActive(true);
    return {};
}

std::vector<std::string> ChipImporter::ReplacedChips() const {
    std::vector<std::string> names;
    for (size_t i : writeOrder_) {
        const ChipInfo& info = chipInfos[i].second;
        const auto isFile = [](const std::string& p) { return FileSystem::Exists(p) && !FileSystem::IsDirectory(p); };
        const bool hasChip = isFile(info[kChipDestination]);
        const bool hasWires = isFile(info[kWireDestination]);
        if (!hasChip && !hasWires) continue;
        const auto ownChip = hasChip ? FileSystem::ReadAllText(info[kChipDestination]) : std::nullopt;
        const auto ownWires = hasWires ? FileSystem::ReadAllText(info[kWireDestination]) : std::nullopt;
        // A table of the project that the import would write over is lost too.
        const bool sameTable = info[kTableDestination].empty() || !isFile(info[kTableDestination]) ||
                               FileSystem::ReadAllText(info[kTableDestination]) == info[kTableText];
        if (ownChip == info[kChipText] && ownWires == info[kWireText] && sameTable) continue;  // nothing is lost
        names.push_back(std::filesystem::path(info[kChipDestination]).stem().string());
    }
    return names;
}

std::optional<Sentence> ChipImporter::LoadingProblem() const {
    // By file: the project's chip files as they are, then as the import would leave them.
    std::map<std::string, SavedChip> files;
    for (const std::filesystem::path& path :
         FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*" + SaveSystem::fileExtension)) {
        const std::optional<std::string> text = FileSystem::ReadAllText(path);
        Sentence unreadable;
        std::optional<SavedChip> chip = text ? ChipFileJson::ReadSavedChip(*text, path.string(), &unreadable) : std::nullopt;
        // A file that cannot be read stops today's loading before any chip: nothing loads to keep.
        if (!chip) return std::nullopt;
        files.emplace(path.lexically_normal().string(), std::move(*chip));
    }
    const auto records = [&files] {
        std::vector<SavedChip> chips;
        chips.reserve(files.size());
        for (const auto& [path, chip] : files) chips.push_back(chip);
        return chips;
    };
    Sentence problem;
    const std::vector<std::string> loadedToday = DefinitionLoader::DryRun(records(), problem);
    std::vector<std::string> imported;
    for (const auto& [key, info] : chipInfos) {
        std::optional<SavedChip> chip = ChipFileJson::ReadSavedChip(info[kChipText], key, &problem);
        if (!chip) return problem;
        imported.push_back(chip->name);
        files[std::filesystem::path(info[kChipDestination]).lexically_normal().string()] = std::move(*chip);
    }
    const std::vector<std::string> loadedAfter = DefinitionLoader::DryRun(records(), problem);
    const auto loads = [&](const std::string& name) {
        return std::find(loadedAfter.begin(), loadedAfter.end(), name) != loadedAfter.end();
    };
    const auto describe = [](const std::string& name) {
        if (name.empty()) return Sentence{"Load_Unfinished_Workspace", "the unfinished workspace", {}};
        return Sentence{"Import_The_Chip", "the chip \"{0}\"", {name}};
    };
    for (const std::string& name : loadedToday)
        if (!loads(name))
            return Sentence{"Import_Would_Break", "{0} of the project would no longer load: {1}", {}, {describe(name), problem}};
    for (const std::string& name : imported)
        if (!loads(name))
            return Sentence{"Import_Would_Not_Load", "{0} would not load in this project: {1}", {}, {describe(name), problem}};
    return std::nullopt;
}

void ChipImporter::ConfirmReplace() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    LOG_FAIL_IF(writeOrder_.empty(), "Import: no import is waiting");
    // The failure is in the log, as the question's answer has no notice of its own.
    (void)WriteAndReload();
}

void ChipImporter::CancelReplace() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    writeOrder_.clear();
    chipsToReplace.clear();
}

Status ChipImporter::WriteAndReload() {
    const std::vector<size_t> order = std::exchange(writeOrder_, {});
    chipsToReplace.clear();
    if (!workbench) return LogFailure("Import: no workbench to reload the editor with");
    // The reload rebuilds the editor from the files: what is on the workspace now is saved
    // first, as leaving the workspace would, so that it is not lost; when that fails, nothing is
    // imported and the workspace stays as it is, with the error on screen.
    if (!workbench->SaveWorkspace())
        return LogFailure(
            Sentence{"Import_Not_Saved", "Import: nothing was imported, since the workspace could not be saved first", {}});
    // The chips in creation order, all written as one: a crash never leaves half an import.
    std::vector<AtomicFile::Part> parts;
    for (size_t i : order) {
        const ChipInfo& info = chipInfos[i].second;
        parts.push_back({info[kChipDestination], info[kChipText]});
        parts.push_back({info[kWireDestination], info[kWireText]});
        if (info[kTableDestination].empty()) continue;
        const std::filesystem::path table(info[kTableDestination]);
        if (!FileSystem::CreateDirectories(table.parent_path())) return LogFailure("Import: no folder for the test tables");
        parts.push_back({table, info[kTableText]});
    }
    if (!SaveSystem::WriteTogether(parts)) return LogFailure("Import: the chips could not be written");
    workbench->RefreshAll();
    return {};
}

}  // namespace chipsmith
