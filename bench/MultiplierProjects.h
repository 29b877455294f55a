#pragma once

// Benchmark projects around a 16x16 unsigned array multiplier made of AND and NOT gates, written
// as the editor saves them. The chips, each built from the ones above it:
//
//   NAND         A, B -> OUT             AND then NOT                                2 gates
//   XOR          A, B -> OUT             four NANDs                                  8
//   HALF ADDER   A, B -> SUM, CARRY      XOR for the sum, AND for the carry          9
//   FULL ADDER   A, B, CIN -> SUM, COUT  nine NANDs, two of them shared by the sum
//                                        and the carry                              18
//   MUL ROW      P0..P15, A0..A15, B -> S0..S15, C
//                                        adds A * B to P: sixteen ANDs, a half adder
//                                        for bit 0 and full adders for bits 1..15   295
//   MUL16        A0..A15, B0..B15 -> P0..P31
//                                        sixteen ANDs for A * B0, then rows 1..15;
//                                        row 1's P15 stays unconnected (reads low)  4,441
//
// That is 25 gates over the 4,416 of the same array built as tightly as possible: the half
// adder keeps its XOR whole, so its carry is an AND of its own rather than the AND inside the
// XOR's first NAND (15 gates), and all rows are alike, so row 1's top bit gets a full adder
// where a half adder would do (10 gates).
//
// Inputs and outputs stand top to bottom in the order listed, least significant bit first.
// The projects:
//   MulFlat       MUL16 alone, as its 4,441 gates wired directly
//   MulNested     the chips above, MUL16 built from them
//   Big           the chips above and MUL16 X23: 23 copies of MUL16 side by side, each with its
//                 own inputs M<k>.A<i>, M<k>.B<i> and outputs M<k>.P<i>
//   WorkspaceMul  the chips above, and the flat MUL16 as the unfinished workspace (".txt")
// The shared folder is left out: loading and running never read it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "persistence/SavedChip.h"
#include "persistence/SavedWireLayout.h"

namespace chipsmith::bench {

struct ChipFiles {
    SavedChip chip;
    SavedWireLayout layout;
};

struct BenchProject {
    std::string name;
    std::vector<ChipFiles> chips;          // one chip file and one wire-layout file each
    std::optional<ChipFiles> workspace;    // the workspace file, when the project has one
    std::string topChip;                   // the chip to run or to count
};

inline constexpr int kMultiplierBits = 16;
inline constexpr int kBigCopies = 23;

std::vector<BenchProject> MultiplierProjects();

// Writes the project's files under dataFolder/SaveData/<name>/. False, logged, when a write failed.
bool WriteProject(const std::filesystem::path& dataFolder, const BenchProject& project);

// The AND and NOT gates inside the chip `name` once every custom chip is expanded; nullopt when
// a component names a chip that is neither built in nor among `chips`.
std::optional<int64_t> PrimitiveGates(const std::vector<SavedChip>& chips, const std::string& name);

// The gates a load of the project builds: every packaged chip holds its whole inside, and the
// workspace file is packaged like a chip and then built once more into the workspace.
std::optional<int64_t> LoadedGates(const BenchProject& project);

// `lines` lines for chipsmith-cli run --inputs, each a JSON array of 2 * kMultiplierBits integers
// 0 or 1 drawn from a generator seeded with `seed`.
bool WriteInputs(const std::filesystem::path& file, size_t lines, uint32_t seed);

}  // namespace chipsmith::bench
