#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith::fuzz {

// One fuzz input is a small project: files separated by a line "----". The first two are the
// workspace file and its wire layout; then come pairs of a chip file and its wire layout. The
// chip files go into the project and into the shared folder.
inline constexpr std::string_view kFileSeparator = "\n----\n";

// The whole path a project's files take in the editor: each file through the chip-file reader,
// then the workspace scene started over the project (the loading pass and the reopening of the
// workspace file), the first chip reopened through the edit control and the last one imported
// from the shared folder. Nothing it meets may abort or leak; errors are expected.
void RunProjectInput(std::string_view input);

// The input's files, split at the separator.
std::vector<std::string_view> SplitFiles(std::string_view input);

// Until the loader bounds how many built-in chips a project expands to, the target skips the
// loading pass of a project above this many (counted from the records, saturating), so that
// nesting bombs do not turn the memory limit into the only finding.
inline constexpr size_t kMaxExpandedChips = 20000;
size_t ExpandedChipCount(const std::vector<std::string>& chipTexts);

}  // namespace chipsmith::fuzz
