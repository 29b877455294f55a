#pragma once

namespace chipsmith {

struct CliOptions;

// chipsmith-cli test: runs the project's test tables (Tests/<chip>.txt) and reports each failing
// row, table error and a summary; optionally a JUnit file.
int TestCommand(const CliOptions& options);
// chipsmith-cli table: prints the truth table of a combinational chip.
int TableCommand(const CliOptions& options);

}  // namespace chipsmith
