#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/events/Event.h"
#include "platform/headless/HeadlessPlatform.h"

namespace chipsmith {

class Manager;

// The workspace scene on the headless back-end, over a data folder and a project, started as
// the editor starts: the same scene builder, the same frames. Warnings and errors of the log go
// to stderr as they are written; information lines are kept off it.
class HeadlessSession {
public:
    // Empty when the folder and project can be used, else what is wrong with them.
    static std::string CheckArguments(const std::filesystem::path& dataFolder, const std::string& project);

    HeadlessSession(const std::filesystem::path& dataFolder, const std::string& project);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Builds the workspace scene; its manager loads the project in the first frame, which runs
    // no simulation step. `beforeStart` sees the manager before that frame. False when an error
    // was logged meanwhile.
    bool Start(bool restoreWorkspaceFile, const std::function<void(Manager&)>& beforeStart = {});
    Manager& manager();
    void Frame(float deltaTime) { platform_.Frame(deltaTime); }
    size_t ErrorCount() const { return errors_; }

    HeadlessPlatform& platform() { return platform_; }

private:
    HeadlessPlatform platform_;
    Subscription logSubscription_;
    size_t errors_ = 0;
};

}  // namespace chipsmith
