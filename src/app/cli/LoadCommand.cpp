/*
 * Times the loading of a project and prints one JSON line with the chip count, the milliseconds
 * taken and the peak memory. The arguments are checked first, then a ProjectSession loads the
 * chips, and a saved workspace, if there is one, is built into a circuit against the session's
 * library. Bad arguments exit with 2, and a failed load or rebuild with 1 and no JSON line.
 */
#include "app/cli/LoadCommand.h"

#include <sys/resource.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/CliOptions.h"
#include "app/cli/PlatformRandomBits.h"
#include "app/cli/ProjectSession.h"
#include "persistence/ChipLoader.h"
#include "persistence/DefinitionLoader.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Stopwatch.h"
#include "simulation/Circuit.h"

namespace chipsmith {

namespace {

// The high-water mark of the whole process so far, not its present use. The zeroed struct makes
// the result 0 if getrusage fails.
long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kibibytes on Linux
}

}  // namespace

int LoadCommand(const CliOptions& options) {
    if (std::string problem = ProjectSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    ProjectSession session(options.data, options.project);
    // Started after the arguments are checked and the session is made, so neither counts in the
    // load time.
    Stopwatch stopwatch;
    stopwatch.Start();
    if (!session.LoadChips()) return 1;
    // As the editor opens: the unfinished workspace is reopened and made ready to run.
    const std::filesystem::path workspaceFile = SaveSystem::GetPathToWorkspaceSaveFile();
    // Declared before the circuit, so the definition is destroyed after the circuit built from it.
    std::unique_ptr<ChipDefinition> workspace;
    std::unique_ptr<Circuit> circuit;
    PlatformRandomBits random;
    // A project without a saved workspace is no failure: its chips alone are timed.
    if (FileSystem::Exists(workspaceFile)) {
        const std::optional<SavedChip> saved = ChipLoader::LoadChipFile(workspaceFile);
        if (!saved) {
            Log::Error("Failed to reopen " + workspaceFile.string() + ": the file could not be read as a chip");
            return 1;
        }
        workspace = DefinitionLoader::BuildReopened(*saved, session.library());
        if (!workspace) return 1;
        Sentence error;
        circuit = Circuit::Create(*workspace, random, error);
        if (!circuit) {
            Log::Error(error);
            return 1;
        }
    }
    // Read before anything is printed, so the time of writing the output stays out of it.
    const long loadTimeMs = static_cast<long>(stopwatch.ElapsedMilliseconds());
    std::cout << "{\"chips\":" << session.library().chips().size() << ",\"loadTimeMs\":" << loadTimeMs
              << ",\"peakRssKiB\":" << PeakResidentKiB() << "}\n";
    return 0;
}

}  // namespace chipsmith
