#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/SavedChip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/services/Result.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class ErrorNotice;
class Label;
class Node;
class Workbench;

// Brings a chip of the shared folder into the active project: the chosen chip and, through its
// components, every custom chip it is built from, chip file and wire-layout file each (and its
// test table, when the shared folder has one). Every
// file is read before the first is written, so a chip that cannot be collected leaves the
// project as it was; the workspace is then saved (the reload would lose it otherwise), the chips
// are written in creation order and the editor is reloaded, whose loading pass builds them with
// the project's own.
//
// Collecting never recurses: a work list holds the chips still to read, and a chip already in
// the table is not read again, so chips that name themselves or each other end the collection.
// An import that would replace chips of the project (files there that differ from the ones
// imported) asks first, naming them; declining writes nothing.
class ChipImporter final : public Component {
public:
    CHIPSMITH_CLONEABLE(ChipImporter)

    // Positions in an entry of the import table.
    static constexpr size_t kWireDestination = 0;
    static constexpr size_t kChipDestination = 1;
    static constexpr size_t kChipText = 2;
    static constexpr size_t kWireText = 3;
    // The chip's test table from the shared folder; both empty when it has none.
    static constexpr size_t kTableDestination = 4;
    static constexpr size_t kTableText = 5;
    using ChipInfo = std::array<std::string, 6>;

    // Set up with the scene: the workbench whose workspace is saved before the chips are written,
    // and which reloads the editor afterwards.
    Linked<Workbench*> workbench{this};
    // Where what went wrong is shown; without one the log alone tells.
    Linked<ErrorNotice*> notice{this};
    // Keyed by the chip's path in the shared folder, in the order the chips were collected.
    std::vector<std::pair<std::string, ChipInfo>> chipInfos;
    // The question asked before chips of the project are replaced: its node and its text.
    Linked<Node*> replaceConfirmation{this};
    Linked<Label*> replaceText{this};
    // The chips of the project the waiting import would replace.
    std::vector<std::string> chipsToReplace;


    // Bound to the editor's import control: picks one chip file, starting in the shared folder.
    void OpenFileBrowser();
    // Imports the chip in the last of `paths`. What went wrong is shown in the window.
    void Import(const std::vector<std::string>& paths);
    // Bound to the replace question's buttons.
    void ConfirmReplace();
    void CancelReplace();

    // Collects the chip at `chipPath` and every chip it uses into the table. Fails (logged)
    // when a file is missing or unreadable, does not parse, or holds a chip whose name
    // NameRule refuses.
    Status GetChipInfoByPath(const std::string& chipPath);
    // The records of the chip files at the table's keys, in the table's order.
    Result<std::vector<SavedChip>> GetListOfSavedChips() const;
    static Result<SavedChip> GetSavedChipByPath(const std::string& thisChipPath);
    static std::vector<SavedChip>& SortChipsByOrderOfCreation(std::vector<SavedChip>& chips);
    // False for the names that have no chip file: the empty name, the interface signals and
    // every built-in chip.
    static bool IsValidChipName(std::string_view chipName);

    const ChipInfo* FindChipInfo(const std::string& chipPath) const;

private:
    // Success also when the import waits for the replace question.
    Status ImportChosen(const std::string& path);
    // Reads one chip and its wire layout into the table, and adds the chips it uses to `toCollect`.
    Status CollectChip(const std::string& chipPath, bool chosenFile, std::vector<std::string>& toCollect);
    void GetUsedChipsInfos(const std::vector<SavedComponentChip>& usedChipsList, std::vector<std::string>& toCollect);
    // The names of the chips to write whose files differ from the project's files of that name.
    std::vector<std::string> ReplacedChips() const;
    // Why the import would leave a chip of the project that loads today, or a chip it brings,
    // unable to load: the loading pass run dry, and quiet, over the project's chip files as they
    // would be afterwards. Nullopt when every one of them would load.
    std::optional<Sentence> LoadingProblem() const;
    // Saves the workspace, writes the table's entries in the order of `writeOrder_`, then
    // reloads the editor; a failure writes nothing, or leaves the files as they were.
    Status WriteAndReload();

    std::vector<size_t> writeOrder_;
};

}  // namespace chipsmith
