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

void ChipImporter::RemapReferences(const CloneMap& map) {
    replaceConfirmation = map.Map(replaceConfirmation);
    replaceText = map.Map(replaceText);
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

std::optional<SavedChip> ChipImporter::GetSavedChipByPath(const std::string& thisChipPath) {
    const std::optional<std::string> text = FileSystem::ReadAllText(thisChipPath);
    LOG_FAIL_IF_V(!text, "Import: cannot read the chip file " + thisChipPath, std::nullopt);
    return ChipFileJson::ReadSavedChip(*text, thisChipPath);
}

bool ChipImporter::CollectChip(const std::string& chipPath, bool chosenFile, std::vector<std::string>& toCollect) {
    const std::optional<std::string> chipText = FileSystem::ReadAllText(chipPath);
    LOG_FAIL_IF_V(!chipText, "Import: cannot read the chip file " + chipPath, false);
    const std::optional<SavedChip> chip = ChipFileJson::ReadSavedChip(*chipText, chipPath);
    if (!chip) return false;
    // Importing makes the name in the project: the rule for new names holds, not only the one
    // for names already on disk.
    const std::optional<std::string> problem = NameRule::ChipNameProblem(chip->name);
    LOG_FAIL_IF_V(problem, "Import: " + chipPath + " holds the chip \"" + chip->name + "\", whose name cannot be used: " + *problem,
                  false);

    const auto sharedPath = SaveSystem::GetPathToGlobalSaveFile(chip->name);
    const auto sharedWirePath = SaveSystem::GetPathToGlobalWireSaveFile(chip->name);
    const auto chipDestination = SaveSystem::GetPathToSaveFile(chip->name);
    const auto wireDestination = SaveSystem::GetPathToWireSaveFile(chip->name);
    LOG_FAIL_IF_V(!sharedPath || !sharedWirePath || !chipDestination || !wireDestination,
                  "Import: " + chipPath + " names a chip that cannot be a file name", false);
    // The chosen file is entered under its name in the shared folder, wherever it was picked.
    const std::string key = chosenFile ? sharedPath->string() : chipPath;
    if (FindChipInfo(key)) return true;

    const std::optional<std::string> wireText = FileSystem::ReadAllText(*sharedWirePath);
    LOG_FAIL_IF_V(!wireText, "Import: the wire-layout file " + sharedWirePath->string() + " is missing", false);
    ChipInfo info{wireDestination->string(), chipDestination->string(), *chipText, *wireText};
    const auto sharedTable = SaveSystem::GetPathToGlobalTableFile(chip->name);
    const auto tableDestination = SaveSystem::GetPathToTableFile(chip->name);
    if (sharedTable && tableDestination && FileSystem::Exists(*sharedTable)) {
        const std::optional<std::string> tableText = FileSystem::ReadAllText(*sharedTable);
        LOG_FAIL_IF_V(!tableText, "Import: cannot read the test table " + sharedTable->string(), false);
        info[kTableDestination] = tableDestination->string();
        info[kTableText] = *tableText;
    }
    chipInfos.push_back({key, std::move(info)});
    GetUsedChipsInfos(chip->savedComponentChips, toCollect);
    return true;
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

bool ChipImporter::GetChipInfoByPath(const std::string& chipPath) {
    std::vector<std::string> toCollect;
    if (!CollectChip(chipPath, true, toCollect)) return false;
    while (!toCollect.empty()) {
        const std::string next = std::move(toCollect.back());
        toCollect.pop_back();
        LOG_FAIL_IF_V(next.empty(), "Import: a component names a chip that cannot be a file name", false);
        if (FindChipInfo(next)) continue;
        if (!CollectChip(next, false, toCollect)) return false;
    }
    return true;
}

std::optional<std::vector<SavedChip>> ChipImporter::GetListOfSavedChips() const {
    std::vector<SavedChip> chips;
    chips.reserve(chipInfos.size());
    for (const auto& [key, info] : chipInfos) {
        Log::Info(key);
        std::optional<SavedChip> chip = GetSavedChipByPath(key);
        if (!chip) return std::nullopt;
        chips.push_back(std::move(*chip));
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
    ErrorNotice::Capture errors;
    const std::string file = std::filesystem::path(paths.back()).filename().string();
    // The reader lets no exception out; this guard stays for whatever else a hostile file meets.
    try {
        ImportChosen(paths.back());
    } catch (const std::bad_alloc&) {
        Log::Error(Sentence{"Import_Memory", "Import: {0} does not fit in memory", {paths.back()}});
    } catch (const std::exception& e) {
        Log::Error(Sentence{"Import_Exception", "Import: {0} could not be imported ({1})", {paths.back(), e.what()}});
    }
    if (!errors.Errors().empty()) errors.Report({"Notice_Import_Failed", "Could not import {0}", {file}});
}

void ChipImporter::ImportChosen(const std::string& path) {
    chipInfos.clear();
    chipsToReplace.clear();
    writeOrder_.clear();
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    if (!GetChipInfoByPath(path)) return;
    const std::optional<std::vector<SavedChip>> chips = GetListOfSavedChips();
    if (!chips) return;

    // The table positions in creation order (the sort of the records, carried to the entries).
    writeOrder_.resize(chips->size());
    std::iota(writeOrder_.begin(), writeOrder_.end(), size_t{0});
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [&](size_t a, size_t b) { return (*chips)[a].creationIndex < (*chips)[b].creationIndex; });

    if (const std::optional<std::string> problem = LoadingProblem()) {
        writeOrder_.clear();
        Log::Error(Sentence{"Import_Nothing", "Import: nothing was imported, because {0}", {*problem}});
        return;
    }
    chipsToReplace = ReplacedChips();
    if (chipsToReplace.empty()) {
        WriteAndReload();
        return;
    }
    std::string names;
    for (const std::string& name : chipsToReplace) names += (names.empty() ? "" : ", ") + name;
    if (!replaceConfirmation) {
        writeOrder_.clear();
        Log::Error(Sentence{"Import_Cannot_Ask", "Import: it would replace chips of the project ({0}), and nothing can ask first",
                            {names}});
        return;
    }
    if (replaceText)
        ShowTranslated(*replaceText, {{"Import_Replace_Description", "Importing replaces these chips of the project: {0}", {names}}});
    replaceConfirmation->SetActive(true);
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

std::optional<std::string> ChipImporter::LoadingProblem() const {
    // By file: the project's chip files as they are, then as the import would leave them.
    std::map<std::string, SavedChip> files;
    for (const std::filesystem::path& path :
         FileSystem::ListFiles(SaveSystem::CurrentSaveProfileDirectoryPath(), "*" + SaveSystem::fileExtension)) {
        const std::optional<std::string> text = FileSystem::ReadAllText(path);
        std::string unreadable;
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
    std::string problem;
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
        return name.empty() ? std::string("the unfinished workspace") : "the chip \"" + name + "\"";
    };
    for (const std::string& name : loadedToday)
        if (!loads(name)) return describe(name) + " of the project would no longer load: " + problem;
    for (const std::string& name : imported)
        if (!loads(name)) return describe(name) + " would not load in this project: " + problem;
    return std::nullopt;
}

void ChipImporter::ConfirmReplace() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    LOG_FAIL_IF(writeOrder_.empty(), "Import: no import is waiting");
    WriteAndReload();
}

void ChipImporter::CancelReplace() {
    if (replaceConfirmation) replaceConfirmation->SetActive(false);
    writeOrder_.clear();
    chipsToReplace.clear();
}

void ChipImporter::WriteAndReload() {
    const std::vector<size_t> order = std::exchange(writeOrder_, {});
    chipsToReplace.clear();
    LOG_FAIL_IF(!Workbench::instance, "Import: no manager to reload the editor with");
    // The reload rebuilds the editor from the files: what is on the workspace now is saved
    // first, as leaving the workspace would, so that it is not lost; when that fails, nothing is
    // imported and the workspace stays as it is, with the error on screen.
    if (!Workbench::instance->SaveWorkspace()) {
        Log::Error(Sentence{"Import_Not_Saved", "Import: nothing was imported, since the workspace could not be saved first", {}});
        return;
    }
    // The chips in creation order, all written as one: a crash never leaves half an import.
    std::vector<AtomicFile::Part> parts;
    for (size_t i : order) {
        const ChipInfo& info = chipInfos[i].second;
        parts.push_back({info[kChipDestination], info[kChipText]});
        parts.push_back({info[kWireDestination], info[kWireText]});
        if (info[kTableDestination].empty()) continue;
        const std::filesystem::path table(info[kTableDestination]);
        LOG_FAIL_IF(!FileSystem::CreateDirectories(table.parent_path()), "Import: no folder for the test tables");
        parts.push_back({table, info[kTableText]});
    }
    LOG_FAIL_IF(!SaveSystem::WriteTogether(parts), "Import: the chips could not be written");
    Workbench::instance->RefreshAll();
}

}  // namespace chipsmith
