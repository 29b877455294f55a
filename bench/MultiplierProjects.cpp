/*
 * Generates projects of saved chips around a 16-bit multiplier: flat, nested, many copies in one
 * chip, and a flat workspace beside the nested chips. The functions ending in Of each describe one
 * level of the circuit, while Gates decides at every call whether a piece is placed as a packaged
 * chip or expanded through such a function, and ChipRecordBuilder records the outcome. NestedChips
 * fills its library from the bottom up, because a chip can use only what was packaged before it.
 * Projects stay in memory until WriteProject stores them, and the gate counts are computed from
 * the same records.
 */
#include "MultiplierProjects.h"

#include <algorithm>
#include <map>
#include <random>
#include <sstream>

#include "ChipRecordBuilder.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::bench {

namespace fs = std::filesystem;

namespace {

constexpr size_t kBits = kMultiplierBits;

struct SumCarry {
    Net sum;
    Net carry;
};

// The chips packaged so far; a missing one is built from the gates of the level below.
struct Library {
    // Only names and pins are kept, not circuits: a placed component refers to its chip by name,
    // so a project using one also has to carry that chip's own record.
    std::optional<PartPins> nand, xorGate, halfAdder, fullAdder, row;
};

// Builds circuits into one chip: each piece becomes a component of its packaged chip when the
// library has it, else it is expanded into the pieces it is made of, down to AND and NOT. The
// same functions describe every chip, so the flat multiplier is the nested one expanded.
class Gates {
public:
    Gates(ChipRecordBuilder& chip, const Library& library) : chip_(chip), library_(library) {}

    Net And(Net a, Net b) { return chip_.Place(AndPins(), {a, b})[0]; }
    Net Not(Net a) { return chip_.Place(NotPins(), {a})[0]; }
    Net Nand(Net a, Net b);
    Net Xor(Net a, Net b);
    SumCarry HalfAdder(Net a, Net b);
    SumCarry FullAdder(Net a, Net b, Net carryIn);
    std::vector<Net> Row(const std::vector<Net>& partial, const std::vector<Net>& a, Net bit);

private:
    // Both are borrowed and must outlive this object. The library is consulted at each call, so
    // what it holds at that moment decides how a piece is built.
    ChipRecordBuilder& chip_;
    const Library& library_;
};

Net NandOf(Gates& g, Net a, Net b) { return g.Not(g.And(a, b)); }

Net XorOf(Gates& g, Net a, Net b) {
    const Net n = g.Nand(a, b);
    return g.Nand(g.Nand(a, n), g.Nand(b, n));
}

// Braced initialisers are evaluated left to right, so the XOR's components are placed before the
// AND gate.
SumCarry HalfAdderOf(Gates& g, Net a, Net b) { return {g.Xor(a, b), g.And(a, b)}; }

// Nine NANDs suffice because ab and hc serve both the sum and the carry; going through Xor would
// hide them inside its chip. For 1 + 1 + 1, ab is 0, half is 0 and hc is 1, so the sum and the
// carry both come out as 1.
SumCarry FullAdderOf(Gates& g, Net a, Net b, Net carryIn) {
    const Net ab = g.Nand(a, b);
    const Net half = g.Nand(g.Nand(a, ab), g.Nand(b, ab));
    const Net hc = g.Nand(half, carryIn);
    const Net sum = g.Nand(g.Nand(half, hc), g.Nand(carryIn, hc));
    return {sum, g.Nand(ab, hc)};
}

// partial + a * bit: the sixteen sum bits, then the carry.
std::vector<Net> RowOf(Gates& g, const std::vector<Net>& partial, const std::vector<Net>& a, Net bit) {
    std::vector<Net> out;
    // The lowest bit has no carry coming in, so a half adder is enough.
    SumCarry sc = g.HalfAdder(partial[0], g.And(a[0], bit));
    out.push_back(sc.sum);
    for (size_t j = 1; j < kBits; ++j) {
        // The old carry is passed in before the assignment replaces sc, which is how it ripples
        // from bit to bit.
        sc = g.FullAdder(partial[j], g.And(a[j], bit), sc.carry);
        out.push_back(sc.sum);
    }
    out.push_back(sc.carry);
    return out;
}

// The product bits, least significant first.
std::vector<Net> MultiplierOf(Gates& g, const std::vector<Net>& a, const std::vector<Net>& b) {
    std::vector<Net> product(2 * kBits);
    for (size_t j = 0; j < kBits; ++j) product[j] = g.And(a[j], b[0]);
    for (size_t i = 1; i < kBits; ++i) {
        // A copy of the sixteen product bits this row adds to. In row 1 the top one, product[16],
        // is still a default net, so it enters the adder unconnected.
        const std::vector<Net> partial(product.begin() + static_cast<std::ptrdiff_t>(i),
                                       product.begin() + static_cast<std::ptrdiff_t>(i + kBits));
        const std::vector<Net> row = g.Row(partial, a, b[i]);
        // A row returns seventeen bits, one more than it read, so its carry lands just above the
        // window. Row 15 fills product[15] to product[31], exactly the end of the vector.
        std::copy(row.begin(), row.end(), product.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return product;
}

Net Gates::Nand(Net a, Net b) { return library_.nand ? chip_.Place(*library_.nand, {a, b})[0] : NandOf(*this, a, b); }

Net Gates::Xor(Net a, Net b) { return library_.xorGate ? chip_.Place(*library_.xorGate, {a, b})[0] : XorOf(*this, a, b); }

SumCarry Gates::HalfAdder(Net a, Net b) {
    if (!library_.halfAdder) return HalfAdderOf(*this, a, b);
    const auto out = chip_.Place(*library_.halfAdder, {a, b});
    return {out[0], out[1]};
}

// Unpacking by position relies on the packaged chip listing its sum output before its carry, as
// HalfAdder does too.
SumCarry Gates::FullAdder(Net a, Net b, Net carryIn) {
    if (!library_.fullAdder) return FullAdderOf(*this, a, b, carryIn);
    const auto out = chip_.Place(*library_.fullAdder, {a, b, carryIn});
    return {out[0], out[1]};
}

std::vector<Net> Gates::Row(const std::vector<Net>& partial, const std::vector<Net>& a, Net bit) {
    if (!library_.row) return RowOf(*this, partial, a, bit);
    // The order of partial, a, bit has to match the input names of MUL ROW, since Place pairs nets
    // with pins by position. Its outputs already come in RowOf's order, so they are returned as
    // they are.
    std::vector<Net> inputs = partial;
    inputs.insert(inputs.end(), a.begin(), a.end());
    inputs.push_back(bit);
    return chip_.Place(*library_.row, inputs);
}

std::vector<std::string> Numbered(const std::string& prefix, size_t count) {
    std::vector<std::string> names;
    for (size_t i = 0; i < count; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Net> Inputs(const ChipRecordBuilder& chip, size_t first, size_t count) {
    std::vector<Net> nets;
    for (size_t i = first; i < first + count; ++i) nets.push_back(chip.Input(i));
    return nets;
}

// There may be no more nets than interface outputs: Drive finds an output by its offset behind the
// inputs, so a larger index would reach past the output signals.
void DriveAll(ChipRecordBuilder& chip, const std::vector<Net>& nets) {
    for (size_t i = 0; i < nets.size(); ++i) chip.Drive(i, nets[i]);
}

ChipFiles Files(const ChipRecordBuilder& builder) {
    SavedChip chip = builder.Chip();
    // Wires are routed from the positions that Chip assigned, so Layout needs the finished record,
    // and needs it before the move below empties it.
    SavedWireLayout layout = ChipRecordBuilder::Layout(chip);
    return {std::move(chip), std::move(layout)};
}

// A 16x16 multiplier chip named `name`, from the library's chips (flat when it has none).
ChipRecordBuilder Multiplier(const std::string& name, int32_t creationIndex, const Library& library) {
    ChipRecordBuilder chip(name, creationIndex, {0.55f, 0.2f, 0.45f, 1}, Concat(Numbered("A", kBits), Numbered("B", kBits)),
                           Numbered("P", 2 * kBits));
    Gates g(chip, library);
    // Inputs 0 to 15 are A and 16 to 31 are B, following the order of the names given to the
    // constructor.
    DriveAll(chip, MultiplierOf(g, Inputs(chip, 0, kBits), Inputs(chip, kBits, kBits)));
    return chip;
}

// The nested family NAND .. MUL16, with creation indices 0 to 5.
std::vector<ChipFiles> NestedChips(PartPins& multiplierPins) {
    std::vector<ChipFiles> files;
    Library library;
    const Library none;

    ChipRecordBuilder nand("NAND", 0, {0.8f, 0.3f, 0.25f, 1}, {"A", "B"}, {"OUT"});
    {
        Gates g(nand, none);
        // Calling the Of function directly expands this chip's own level, while the pieces inside
        // it go through Gates and its library. The later chips follow the same pattern.
        nand.Drive(0, NandOf(g, nand.Input(0), nand.Input(1)));
    }
    // Files copies the record as it stands, so the outputs have to be driven first.
    files.push_back(Files(nand));
    library.nand = nand.Pins();

    ChipRecordBuilder xorGate("XOR", 1, {0.25f, 0.6f, 0.35f, 1}, {"A", "B"}, {"OUT"});
    {
        Gates g(xorGate, library);
        xorGate.Drive(0, XorOf(g, xorGate.Input(0), xorGate.Input(1)));
    }
    files.push_back(Files(xorGate));
    library.xorGate = xorGate.Pins();

    ChipRecordBuilder half("HALF ADDER", 2, {0.3f, 0.45f, 0.75f, 1}, {"A", "B"}, {"SUM", "CARRY"});
    {
        Gates g(half, library);
        const SumCarry sc = HalfAdderOf(g, half.Input(0), half.Input(1));
        DriveAll(half, {sc.sum, sc.carry});
    }
    files.push_back(Files(half));
    library.halfAdder = half.Pins();

    ChipRecordBuilder full("FULL ADDER", 3, {0.2f, 0.35f, 0.65f, 1}, {"A", "B", "CIN"}, {"SUM", "COUT"});
    {
        Gates g(full, library);
        const SumCarry sc = FullAdderOf(g, full.Input(0), full.Input(1), full.Input(2));
        DriveAll(full, {sc.sum, sc.carry});
    }
    files.push_back(Files(full));
    library.fullAdder = full.Pins();

    ChipRecordBuilder row("MUL ROW", 4, {0.6f, 0.5f, 0.2f, 1},
                          Concat(Concat(Numbered("P", kBits), Numbered("A", kBits)), {"B"}),
                          Concat(Numbered("S", kBits), {"C"}));
    {
        Gates g(row, library);
        // The row's inputs are the running sum at 0 to 15, a at 16 to 31 and the single bit of b
        // at 32.
        DriveAll(row, RowOf(g, Inputs(row, 0, kBits), Inputs(row, kBits, kBits), row.Input(2 * kBits)));
    }
    files.push_back(Files(row));
    library.row = row.Pins();

    const ChipRecordBuilder multiplier = Multiplier("MUL16", 5, library);
    files.push_back(Files(multiplier));
    // Handed back so that BigChip can place this multiplier without building it again.
    multiplierPins = multiplier.Pins();
    return files;
}

ChipFiles BigChip(const PartPins& multiplier, int32_t creationIndex) {
    std::vector<std::string> inputs, outputs;
    for (int k = 0; k < kBigCopies; ++k) {
        // Appended rather than "M" + text, which trips GCC 12's false -Wrestrict warning.
        std::string prefix(1, 'M');
        prefix += std::to_string(k);
        prefix += '.';
        inputs = Concat(Concat(inputs, Numbered(prefix + "A", kBits)), Numbered(prefix + "B", kBits));
        outputs = Concat(outputs, Numbered(prefix + "P", 2 * kBits));
    }
    ChipRecordBuilder chip("MUL16 X23", creationIndex, {0.35f, 0.35f, 0.4f, 1}, inputs, outputs);
    for (size_t k = 0; k < static_cast<size_t>(kBigCopies); ++k) {
        // Each copy owns 32 consecutive interface inputs and 32 outputs, so one offset serves
        // both: copy 1 starts at 32 in either list. Its inputs are named A then B, the order of
        // the multiplier's own pins.
        const std::vector<Net> product = chip.Place(multiplier, Inputs(chip, k * 2 * kBits, 2 * kBits));
        for (size_t i = 0; i < product.size(); ++i) chip.Drive(k * 2 * kBits + i, product[i]);
    }
    return Files(chip);
}

bool WriteFiles(const fs::path& folder, const std::string& fileName, const ChipFiles& files) {
    // Both texts are made before anything is written, so a failed conversion touches neither file.
    // If the second write fails, the chip file already written stays.
    const auto chipText = ChipFileJson::ToJson(files.chip);
    const auto layoutText = ChipFileJson::ToJson(files.layout);
    return chipText && layoutText && FileSystem::WriteAllText(folder / fileName, *chipText) &&
           FileSystem::WriteAllText(folder / "WireLayout" / fileName, *layoutText);
}

}  // namespace

std::vector<BenchProject> MultiplierProjects() {
    PartPins multiplierPins;
    const std::vector<ChipFiles> nested = NestedChips(multiplierPins);
    // The last nested chip is the multiplier with index 5, so this is 6 and sorts the big chip
    // after everything it contains.
    const int32_t next = nested.back().chip.creationIndex + 1;
    const Library none;

    std::vector<BenchProject> projects;
    projects.push_back({"MulFlat", {Files(Multiplier("MUL16", 0, none))}, std::nullopt, "MUL16"});
    projects.push_back({"MulNested", nested, std::nullopt, "MUL16"});
    BenchProject big{"Big", nested, std::nullopt, "MUL16 X23"};
    big.chips.push_back(BigChip(multiplierPins, next));
    projects.push_back(std::move(big));
    // The workspace file is the chip of the empty name, saved with the next creation index.
    projects.push_back({"WorkspaceMul", nested, Files(Multiplier("", next, none)), ""});
    return projects;
}

bool WriteProject(const fs::path& dataFolder, const BenchProject& project) {
    const fs::path folder = dataFolder / "SaveData" / project.name;
    if (!FileSystem::CreateDirectories(folder / "WireLayout")) return false;
    // The first failure ends the work, and files written up to then remain.
    for (const ChipFiles& files : project.chips)
        if (!WriteFiles(folder, files.chip.name + ".txt", files)) return false;
    // A project without a workspace succeeds here. The bare extension is what an empty chip name
    // gives under the naming used above.
    return !project.workspace || WriteFiles(folder, ".txt", *project.workspace);
}

// Counts the AND and NOT gates a chip expands to, by adding up the counts of its components. For
// the nested family this gives NAND 2, XOR 8, HALF ADDER 9, FULL ADDER 18, MUL ROW 295 and MUL16
// 4441, the same as the flat multiplier.
std::optional<int64_t> PrimitiveGates(const std::vector<SavedChip>& chips, const std::string& name) {
    std::map<std::string, int64_t> counted{{"AND", 1}, {"NOT", 1}, {"SIGNAL IN", 0}, {"SIGNAL OUT", 0}};
    // Chips can only hold chips made before them, so one pass in creation order counts all.
    std::vector<const SavedChip*> ordered;
    for (const SavedChip& chip : chips) ordered.push_back(&chip);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const SavedChip* a, const SavedChip* b) { return a->creationIndex < b->creationIndex; });
    for (const SavedChip* chip : ordered) {
        int64_t gates = 0;
        for (const SavedComponentChip& component : chip->savedComponentChips) {
            const auto found = counted.find(component.chipName);
            if (found == counted.end()) {
                // An unknown component makes the whole chip uncountable. It is then left out of
                // the map, so chips that contain it become uncountable as well and a request for
                // them returns nullopt.
                gates = -1;
                break;
            }
            gates += found->second;
        }
        // emplace keeps an existing entry, so among chips of the same name the first in creation
        // order counts, and a chip named like a built-in gate doesn't replace it.
        if (gates >= 0) counted.emplace(chip->name, gates);
    }
    const auto found = counted.find(name);
    if (found == counted.end()) return std::nullopt;
    return found->second;
}

// Adds up the full expansion of each chip, not just the top one: the six nested chips give 2 + 8 +
// 9 + 18 + 295 + 4441 = 4773. A single uncountable chip makes the result nullopt.
std::optional<int64_t> LoadedGates(const BenchProject& project) {
    std::vector<SavedChip> chips;
    for (const ChipFiles& files : project.chips) chips.push_back(files.chip);
    if (project.workspace) chips.push_back(project.workspace->chip);
    int64_t total = 0;
    for (const SavedChip& chip : chips) {
        const auto gates = PrimitiveGates(chips, chip.name);
        if (!gates) return std::nullopt;
        total += *gates;
    }
    // The loop has already counted the workspace once, so its gates enter the total twice;
    // WorkspaceMul comes to 4773 + 2 * 4441 = 13655. The lookup relies on the workspace chip
    // having the empty name, and the dereference on the loop having found a count for it.
    if (project.workspace) total += *PrimitiveGates(chips, "");
    return total;
}

bool WriteInputs(const fs::path& file, size_t lines, uint32_t seed) {
    std::mt19937 random(seed);
    std::ostringstream text;
    for (size_t line = 0; line < lines; ++line) {
        // One 32-bit draw supplies exactly the 2 * kBits columns of a line, bit i in column i, so
        // the first sixteen columns hold the low half. A larger kBits would need more than one
        // draw. The same seed gives the same lines.
        const uint32_t bits = random();
        text << '[';
        for (size_t i = 0; i < 2 * kBits; ++i) text << (i ? ", " : "") << ((bits >> i) & 1u);
        text << "]\n";
    }
    return FileSystem::WriteAllText(file, text.str());
}

}  // namespace chipsmith::bench
