#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace chipsmith::golden {

// Projects made up from a seed, written as the editor leaves them on disk: one chip file per
// chip in SaveData/<project>/, its wire layout in WireLayout/, and the same two files in the
// shared folder Global/. The generator knows the file format and the built-in chips' pins by
// itself and links nothing of the application, so the projects it makes for a seed stay the
// same whatever becomes of the loader, the saver or the simulation.
//
// Every project is legal: every component names a built-in chip or a chip created before it,
// every pin list has its chip's length, every driver exists, and the cyclic marks are those the
// editor's cycle detector sets (except in chips deliberately left with a loop unmarked).

// One input pin of a component and the output that drives it.
struct GenInput {
    std::string name;
    int driver = -1;        // component index; -1 when nothing drives the pin
    int driverOutput = -1;  // output-pin index of the driver; -1 when nothing drives the pin
    bool cyclic = false;
};

struct GenComponent {
    std::string kind;  // a built-in name, "SIGNAL IN", "SIGNAL OUT" or a packaged chip's name
    double x = 0;
    double y = 0;
    std::vector<GenInput> inputs;
    std::vector<std::string> outputs;  // output-pin names
};

// One drawn wire of a wire layout, from the pin the drawing started at to the pin it ended at.
struct GenWire {
    int fromComponent = 0;
    int fromPin = 0;  // an output-pin index, or an input-pin index for a wire drawn from an input
    int toComponent = 0;
    int toPin = 0;
    std::vector<std::array<float, 2>> anchors;  // from the start pin to the end pin
    bool drawnFromInput = false;  // started at the input end: `from` names the input pin
};

struct GenChip {
    std::string name;
    int creationIndex = 0;
    std::array<float, 4> colour{};
    std::array<float, 4> nameColour{};
    // The interface inputs ("SIGNAL IN", top to bottom), the interface outputs ("SIGNAL OUT",
    // top to bottom), then the other components in the order they were placed.
    std::vector<GenComponent> components;
    std::vector<GenWire> wires;
};

struct GenProject {
    std::string name;
    std::vector<GenChip> chips;  // in creation order; the last one is the chip to run
};

// A file of a project, its path relative to the data folder.
struct GenFile {
    std::filesystem::path path;
    std::string text;

    bool operator==(const GenFile&) const = default;
};

struct GeneratorOptions {
    // False (the golden cases): HIGH, LOW and KEY only in the chip that is run. Inside a
    // packaged chip they never drive today, as their per-frame hooks do not run there.
    bool sourcesInPackagedChips = false;
};

// What a project holds, counted for reports and for tests of the generator itself.
struct ProjectFeatures {
    int chips = 0;     // packaged chips, the chip to run included
    int nesting = 0;   // levels of packaged chips below the chip to run
    int gates = 0;     // built-in components of the chip to run, packaged chips expanded
    int markedLoops = 0;    // chips with at least one cyclic mark
    int unmarkedLoops = 0;  // chips with a feedback loop that no mark cuts
    int fanOut = 0;         // outputs driving two pins or more
    int sameDriverGates = 0;
    int unconnectedInputs = 0;  // of components other than interface outputs
    int unconnectedOutputs = 0; // interface outputs driven by nothing
    int busGroups = 0;
    int rand = 0;
    int constants = 0;  // HIGH and LOW
    int keys = 0;
    int liveClocks = 0;       // CLOCK components that drive something
    int clockInputs = 0;      // packaged chips with the "CLOCK" input a saved clock becomes
    int screens = 0;
    int segmentDisplays = 0;
    int symbols = 0;
    int constantsInPackagedChips = 0;  // HIGH, LOW or KEY in chips other than the one to run
    int backwardChips = 0;  // chips with a component driven by itself or by one listed after it
    int wiresFromInputs = 0;           // wires drawn from their input end
};

// The project of a seed: 1 to 5 levels of packaged chips built on each other by creation index,
// a few more beside them, and the chip to run on top.
GenProject GenerateProject(uint64_t seed, const GeneratorOptions& options = {});

ProjectFeatures CountFeatures(const GenProject& project);

// The cyclic marks the editor sets: every mark cleared, then a depth-first search from each
// component in list order marks the pins where a path returns to its start. A pin's driver
// lists its children in the order the loader connects them: by component, then by pin.
void MarkCycles(GenChip& chip);
// Whether the chip has a loop that no cyclic mark cuts.
bool HasUnmarkedLoop(const GenChip& chip);

// The two files of a chip, pretty-printed as the editor writes them.
std::string ChipFileText(const GenChip& chip);
std::string WireLayoutText(const GenChip& chip);

// Every file of the project: chip file and wire layout of each chip, in the project folder and
// in the shared folder.
std::vector<GenFile> ProjectFiles(const GenProject& project);

// Writes the files under `dataFolder`, creating folders; false, with the reason in `error`,
// when a folder or file cannot be written.
bool WriteFiles(const std::vector<GenFile>& files, const std::filesystem::path& dataFolder, std::string& error);

}  // namespace chipsmith::golden
