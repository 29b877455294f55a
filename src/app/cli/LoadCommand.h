#pragma once

namespace chipsmith {

struct CliOptions;

// chipsmith-cli load: the exit status.
int LoadCommand(const CliOptions& options);

}  // namespace chipsmith
