/*
 * Turns saved records into chip definitions that refer to each other through the library. LoadAll
 * reads the files; LoadRecords sorts the records, then builds each one and adds it to the library
 * before the next looks up its components there. Both builders first add one component per record,
 * then connect the inputs, and check the size limits on the finished definition. Errors pass
 * through Report, which either logs them or keeps the first one for the caller; DryRun uses that
 * to run the same path quietly against a temporary library.
 */
#include "persistence/DefinitionLoader.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "persistence/ChipLoader.h"
#include "platform/services/Log.h"
#include "platform/services/Sentence.h"
#include "simulation/ChipKind.h"

namespace chipsmith {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSignalIn = "SIGNAL IN";
constexpr const char* kSignalOut = "SIGNAL OUT";

// Adds the component a record names: a primitive chip by its kind, else a packaged chip of the
// library. Nullopt when the name is neither.
std::optional<uint32_t> AddComponent(DefinitionBuilder& builder, const std::string& name, const ChipLibrary& library) {
    // Primitive names are tried first, so a packaged chip can't take over the name of a primitive
    // one.
    if (const std::optional<ChipKind> kind = PrimitiveKindNamed(name)) return builder.AddPrimitive(*kind);
    if (const ChipDefinition* definition = library.Find(name)) return builder.AddCustom(*definition);
    return std::nullopt;
}

// The name an interface signal's record saves for its pin, if any.
std::string SignalName(const SavedComponentChip& record) {
    // An input signal feeds the circuit through its output pin and an output signal receives
    // through its input pin, so their names sit in opposite lists. Either list may be empty in the
    // file.
    if (record.chipName == kSignalIn && !record.outputPinNames.empty()) return record.outputPinNames[0];
    if (record.chipName == kSignalOut && !record.inputPins.empty()) return record.inputPins[0].name;
    return {};
}

// Nullopt when `definition` is within `limits`, else why not. The counts saturate, so a nesting
// bomb reads as huge, never as wrapped round to small.
std::optional<Sentence> LimitProblem(const ChipDefinition& definition, const DefinitionLoader::Limits& limits) {
    // The limits are inclusive: at the default of 256 levels, a depth of 256 passes and 257 is
    // refused. A chip that breaks both limits is reported for its depth.
    if (definition.nestingDepth() > limits.nestingDepth)
        return Sentence{"Load_Nested_Too_Deep", "its chips are nested {0} levels deep, more than the {1} a chip may have",
                        {std::to_string(definition.nestingDepth()), std::to_string(limits.nestingDepth)}};
    if (definition.primitiveCount() > limits.primitiveChips)
        return Sentence{"Load_Too_Many_Chips", "it holds more than {0} chips once the packaged chips inside it are expanded",
                        {std::to_string(limits.primitiveChips)}};
    return std::nullopt;
}

// How messages name a chip, as a clause: the record of the empty name is the unfinished
// workspace; a chip's name is shown as it is.
Sentence Named(const std::string& chipName) {
    if (chipName.empty()) return {"Load_Unfinished_Workspace", "the unfinished workspace", {}};
    return {"", chipName, {}};
}

// To the log, or, for a look that must stay quiet, the first problem into `problem`.
void Report(Sentence* problem, const Sentence& message) {
    // An empty fallback text means nothing has been reported yet, so a caller's sentence must
    // start out empty or the new error is lost. Later errors are dropped.
    if (!problem)
        Log::Error(message);
    else if (problem->fallback.empty())
        *problem = message;
}

}  // namespace

DefinitionLoader::Result DefinitionLoader::LoadAll(const std::vector<fs::path>& chipPaths, ChipLibrary& library,
                                                   const Limits& limits) {
    std::vector<SavedChip> chips;
    chips.reserve(chipPaths.size());
    bool allRead = true;
    // Starts at -1 so that a project without chips gets 0 as its next index; indices 0, 4 and 7
    // give 8. The sum is made in 64 bits and capped, so it can't overflow an int.
    int64_t highestIndex = -1;
    for (const fs::path& path : chipPaths) {
        std::optional<SavedChip> chip = ChipLoader::LoadChipFile(path);
        if (!chip) {
            allRead = false;  // the other files are still read, for their creation indices
            continue;
        }
        highestIndex = std::max<int64_t>(highestIndex, chip->creationIndex);
        chips.push_back(std::move(*chip));
    }
    Result result;
    result.nextCreationIndex = static_cast<int>(std::min<int64_t>(highestIndex + 1, std::numeric_limits<int>::max()));
    if (!allRead) {
        Log::Error(Sentence{"Load_Stopped_Unreadable",
                            "Loading stopped: a chip file of the project could not be read, so no chip was loaded", {}});
        return result;
    }
    result.loaded = LoadRecords(std::move(chips), library, limits, nullptr);
    return result;
}

bool DefinitionLoader::LoadRecords(std::vector<SavedChip> chips, ChipLibrary& library, const Limits& limits,
                                   Sentence* problem) {
    ChipLoader::SortChipsByOrderOfCreation(chips);
    // A chip that fails is left out and the pass goes on: every chip that does not need it
    // loads, and each one that does fails in its turn, naming what it missed.
    bool all = true;
    // Each record finds only what the library already held or earlier turns added: a chip with
    // index 5 that uses a new one with index 7 fails, even though both are in the list.
    for (SavedChip& saved : chips) {
        std::unique_ptr<ChipDefinition> definition = BuildPackaged(saved, library, limits, problem);
        if (!definition) {
            all = false;
            continue;
        }
        // The name is copied, not moved, because the message below still needs saved.name.
        PackagedChip chip{saved.name, saved.colour, saved.nameColour, saved.creationIndex, std::move(definition)};
        if (!library.Add(std::move(chip))) {
            Report(problem, {"Load_Already_Loaded", "Failed to load {0}: a chip of that name is already loaded", {},
                             {Named(saved.name)}});
            all = false;
        }
    }
    return all;
}

std::vector<std::string> DefinitionLoader::DryRun(std::vector<SavedChip> chips, Sentence& problem,
                                                  const Limits& limits) {
    // The definitions die with this local library on return, so only copies of the names leave.
    ChipLibrary library;
    problem = {};
    LoadRecords(std::move(chips), library, limits, &problem);
    std::vector<std::string> names;
    // Chips refused by Add are in the list too. Comparing pointers drops them: of two records
    // named A, the second finds the first one's definition, so A is returned once.
    for (const PackagedChip& chip : library.chips())
        if (library.Find(chip.name) == chip.definition.get()) names.push_back(chip.name);
    return names;
}

std::unique_ptr<ChipDefinition> DefinitionLoader::BuildPackaged(const SavedChip& chip, const ChipLibrary& library,
                                                                const Limits& limits, Sentence* problem) {
    const std::vector<SavedComponentChip>& records = chip.savedComponentChips;
    // Returns null so that a check can report and leave in one statement. Plain strings fill the
    // first placeholders and nested sentences the ones after, so {2} is the chip and {3} the
    // cause.
    const auto fail = [&](size_t index, Sentence cause) -> std::unique_ptr<ChipDefinition> {
        Report(problem, {"Load_Component", "Failed to load {2}: component {0} ({1}) {3}",
                         {std::to_string(index), records[index].chipName}, {Named(chip.name), std::move(cause)}});
        return nullptr;
    };
    DefinitionBuilder builder(chip.name);
    // All components are added before any is connected, because an input may name a driver that
    // comes later in the list, as in a feedback loop.
    for (size_t i = 0; i < records.size(); ++i) {
        const SavedComponentChip& record = records[i];
        const std::optional<uint32_t> component = AddComponent(builder, record.chipName, library);
        if (!component) {
            Report(problem, {"Load_Sub_Component", "Failed to load sub component: {0} While loading {1}", {record.chipName},
                             {Named(chip.name)}});
            return nullptr;
        }
        const PinCounts pins = builder.Pins(*component);
        // The input count must match exactly, as the second pass uses the position in this list as
        // the pin number. Fewer output names than outputs are accepted, since connections refer to
        // outputs by number.
        if (record.inputPins.size() != pins.inputs)
            return fail(i, {"Load_Input_Count", "lists {0} input pins where the chip has {1}",
                            {std::to_string(record.inputPins.size()), std::to_string(pins.inputs)}});
        if (record.outputPinNames.size() > pins.outputs)
            return fail(i, {"Load_Output_Count", "lists {0} output pins where the chip has {1}",
                            {std::to_string(record.outputPinNames.size()), std::to_string(pins.outputs)}});
        builder.SetSignalName(*component, SignalName(record));
    }
    // Record positions serve as component numbers here, which relies on the builder numbering
    // components from 0 in the order they were added. Skipping a record in the first pass would
    // shift the later connections.
    for (uint32_t i = 0; i < records.size(); ++i) {
        const std::vector<SavedInputPin>& inputs = records[i].inputPins;
        for (uint32_t j = 0; j < inputs.size(); ++j) {
            const SavedInputPin& saved = inputs[j];
            // -1 marks an input with no driver; other negative values are errors. With three
            // records, 0 to 2 are valid drivers.
            if (saved.parentChipIndex == -1) continue;
            if (saved.parentChipIndex < 0 || static_cast<size_t>(saved.parentChipIndex) >= records.size())
                return fail(i, {"Load_Unknown_Driver",
                                "names component {0}, which the chip does not have, as the driver of its input {1}",
                                {std::to_string(saved.parentChipIndex), std::to_string(j)}});
            const auto driver = static_cast<uint32_t>(saved.parentChipIndex);
            // Checked against the driver's real pin count and not its record's outputPinNames,
            // which may list fewer.
            if (saved.parentChipOutputIndex < 0 || saved.parentChipOutputIndex >= builder.Pins(driver).outputs)
                return fail(i, {"Load_Unknown_Driver_Pin",
                                "names output pin {0}, which its driver does not have, as the driver of its input {1}",
                                {std::to_string(saved.parentChipOutputIndex), std::to_string(j)}});
            builder.SetCyclic(i, j, saved.isCylic);
            builder.Connect(driver, static_cast<uint32_t>(saved.parentChipOutputIndex), i, j);
        }
    }
    std::unique_ptr<ChipDefinition> definition = builder.Build();
    if (std::optional<Sentence> tooLarge = LimitProblem(*definition, limits)) {
        Report(problem, {"Load_Failed", "Failed to load {0}: {1}", {}, {Named(chip.name), std::move(*tooLarge)}});
        return nullptr;
    }
    return definition;
}

std::unique_ptr<ChipDefinition> DefinitionLoader::BuildReopened(const SavedChip& chip, const ChipLibrary& library,
                                                                const Limits& limits, Sentence* problem) {
    const std::vector<SavedComponentChip>& records = chip.savedComponentChips;
    // Built under the empty name, which stands for the workspace; the saved name is used only in
    // messages.
    DefinitionBuilder builder("");
    for (const SavedComponentChip& record : records) {
        const std::optional<uint32_t> component = AddComponent(builder, record.chipName, library);
        if (!component) {
            Report(problem, {"Reopen_Unknown_Component",
                             "Failed to reopen {0}: its component {1} is not a chip of this project that was loaded",
                             {chip.name, record.chipName}});
            return nullptr;
        }
        builder.SetSignalName(*component, SignalName(record));
    }
    for (uint32_t i = 0; i < records.size(); ++i) {
        const PinCounts pins = builder.Pins(i);
        const std::vector<SavedInputPin>& saved = records[i].inputPins;
        // Fewer entries than pins must be refused, because the loop below reads saved[j] for each
        // real pin. With two pins and three entries, the third is never looked at, even if its
        // driver is invalid.
        if (saved.size() < pins.inputs) {
            Report(problem, {"Reopen_Input_Count", "Failed to reopen {0}: component {1} ({2}) lists {3} input pins where the chip has {4}",
                             {chip.name, std::to_string(i), records[i].chipName, std::to_string(saved.size()),
                              std::to_string(pins.inputs)}});
            return nullptr;
        }
        for (uint32_t j = 0; j < pins.inputs; ++j) {
            const SavedInputPin& pin = saved[j];
            if (pin.parentChipIndex == -1) continue;
            // Tested first in the condition below, so that Pins is asked only about a component
            // that exists.
            const bool driverKnown = pin.parentChipIndex >= 0 && static_cast<size_t>(pin.parentChipIndex) < records.size();
            if (!driverKnown || pin.parentChipOutputIndex < 0 ||
                pin.parentChipOutputIndex >= builder.Pins(static_cast<uint32_t>(pin.parentChipIndex)).outputs) {
                Report(problem, {"Reopen_Unknown_Driver",
                                 "Failed to reopen {0}: input {1} of component {2} ({3}) names a driver the chip does not have",
                                 {chip.name, std::to_string(j), std::to_string(i), records[i].chipName}});
                return nullptr;
            }
            builder.SetCyclic(i, j, pin.isCylic);
            builder.Connect(static_cast<uint32_t>(pin.parentChipIndex), static_cast<uint32_t>(pin.parentChipOutputIndex), i, j);
        }
    }
    std::unique_ptr<ChipDefinition> definition = builder.Build();
    if (std::optional<Sentence> tooLarge = LimitProblem(*definition, limits)) {
        Report(problem, {"Reopen_Failed", "Failed to reopen {0}: {1}", {chip.name}, {std::move(*tooLarge)}});
        return nullptr;
    }
    return definition;
}

}  // namespace chipsmith
