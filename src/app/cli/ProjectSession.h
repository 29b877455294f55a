#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "persistence/ChipLibrary.h"
#include "platform/events/Event.h"

namespace chipsmith {

// A project of a data folder opened for the command line: its chips loaded into definitions as
// the editor loads them, without a window or a scene. Warnings and errors of the log go to
// stderr as they are written; information lines are kept off it. Nothing is written to the
// data folder.
class ProjectSession {
public:
    // Empty when the folder and project can be used, else what is wrong with them.
    static std::string CheckArguments(const std::filesystem::path& dataFolder, const std::string& project);

    ProjectSession(const std::filesystem::path& dataFolder, const std::string& project);
    ~ProjectSession();
    ProjectSession(const ProjectSession&) = delete;
    ProjectSession& operator=(const ProjectSession&) = delete;

    // Loads every chip file of the project; false when the pass stopped (the error is logged).
    bool LoadChips();
    const ChipLibrary& library() const { return library_; }
    // The chip reopened as the workspace's circuit; null when it cannot be (the error is logged).
    std::unique_ptr<ChipDefinition> Reopen(const std::string& chip) const;
    std::filesystem::path ProjectFolder() const;
    size_t ErrorCount() const { return errors_; }

private:
    ChipLibrary library_;
    Subscription logSubscription_;
    size_t errors_ = 0;
};

}  // namespace chipsmith
