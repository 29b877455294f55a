/*
 * Loads a project once and prints its figures as a JSON line. One listener takes the time from the
 * log, another counts chips as the manager announces them. Loading happens in the first frame, so
 * the second is added through the callback that Start runs before it.
 */
#include "app/cli/LoadCommand.h"

#include <sys/resource.h>

#include <charconv>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/cli/CliOptions.h"
#include "app/cli/HeadlessSession.h"
#include "platform/services/Log.h"
#include "simulation/Chip.h"
#include "workspace/Manager.h"

namespace chipsmith {

namespace {

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kibibytes on Linux
}

}  // namespace

int LoadCommand(const CliOptions& options) {
    if (std::string problem = HeadlessSession::CheckArguments(options.data, options.project); !problem.empty()) {
        std::cerr << "chipsmith-cli: " << problem << '\n';
        return 2;
    }
    HeadlessSession session(options.data, options.project);
    // Stays -1 when no timing line is logged.
    long loadTimeMs = -1;
    const std::string prefix = "Load time: ";
    const Subscription timing = Log::onMessage().Add([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info || line.rfind(prefix, 0) != 0) return;
        // Reads only the leading digits: "Load time: 42 ms" would give 42.
        std::from_chars(line.data() + prefix.size(), line.data() + line.size(), loadTimeMs);
    });
    int chips = 0;
    const bool loaded = session.Start(true, [&chips](Manager& manager) {
        manager.customChipCreated.Add([&chips](Chip*) { ++chips; });
    });
    // The listener refers to locals of this function, so it goes before either return.
    Log::onMessage().Remove(timing);
    if (!loaded) return 1;
    std::cout << nlohmann::ordered_json{{"chips", chips}, {"loadTimeMs", loadTimeMs}, {"peakRssKiB", PeakResidentKiB()}}.dump()
              << '\n';
    return 0;
}

}  // namespace chipsmith
