#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "golden/ProjectGenerator.h"

namespace chipsmith::golden {

// One recorded run of chipsmith-cli: a generated project and how the chip on top of it is run.
// Case n is made from the seed n alone.

inline constexpr int kCaseCount = 300;

struct RunSpec {
    enum class Stimulus { None, InputsFile, Count };

    int steps = 0;
    Stimulus stimulus = Stimulus::None;
    // The inputs file, for Stimulus::InputsFile: one JSON array of integers a line, or an empty
    // line; as many lines as steps, or fewer, or more.
    std::string inputsText;
    std::optional<uint32_t> seed;  // always set when the project has a RAND chip
    bool quiet = false;
};

struct GoldenCase {
    int number = 0;
    GenProject project;
    RunSpec run;
};

GoldenCase MakeCase(int number);

// The project's files and, with Stimulus::InputsFile, the inputs file "inputs.txt", all
// relative to the data folder.
std::vector<GenFile> CaseFiles(const GoldenCase& goldenCase);

// The arguments of chipsmith-cli for the case's files written under `dataFolder`.
std::vector<std::string> CliArguments(const GoldenCase& goldenCase, const std::string& dataFolder);

// A golden file:
//   case N
//   args ["run","--data","$DATA",...]       the arguments, the data folder written $DATA
//   files K fnv1a64 XXXXXXXXXXXXXXXX        how many files the case writes, and their digest
//   exit S
//   stdout
//   ...                                     what the run printed, byte for byte
// The first three lines are the preamble: they tell whether the generator still makes the
// case that was recorded.
std::string GoldenPreamble(const GoldenCase& goldenCase);
std::string GoldenText(const GoldenCase& goldenCase, int exitStatus, const std::string& out);
std::string GoldenFileName(int number);  // "case-0042.out"

struct GoldenRecord {
    std::string preamble;
    int exitStatus = 0;
    std::string out;
};
std::optional<GoldenRecord> ParseGolden(const std::string& text);

// Where two texts first differ, line by line: "" when they are equal, else the line number
// (from 1) and both lines.
std::string FirstDifference(const std::string& expected, const std::string& actual);

}  // namespace chipsmith::golden
