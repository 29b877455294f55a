#pragma once

namespace chipsmith {

struct CliOptions;

// chipsmith-cli run: the exit status.
int RunCommand(const CliOptions& options);

}  // namespace chipsmith
