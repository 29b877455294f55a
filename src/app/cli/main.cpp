/*
 * Parses the arguments, answers help and usage errors, and otherwise hands the options to one
 * command whose result is the exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/cli/CliOptions.h"
#include "app/cli/LoadCommand.h"
#include "app/cli/RunCommand.h"
#include "app/cli/TestCommand.h"

using namespace chipsmith;

// chipsmith-cli: the editor's loading, reopening and simulation without a window.
int main(int argc, char** argv) {
    const CliOptions options = CliOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    // Help wins over a usage error when both are set.
    if (options.help) {
        std::cout << CliOptions::Usage();
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "chipsmith-cli: " << options.error << "\nTry 'chipsmith-cli --help'.\n";
        return 2;
    }
    if (options.command == "run") return RunCommand(options);
    if (options.command == "test") return TestCommand(options);
    if (options.command == "table") return TableCommand(options);
    // Reached by every command name not matched above, not by "load" alone.
    return LoadCommand(options);
}
