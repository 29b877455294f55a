#pragma once

#include <sys/types.h>

#include <string>

namespace chipsmith::e2e {

// A virtual X server of our own, for runs without a display (plain ctest). Stopped on
// destruction.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts Xvfb on a free display and returns its name (":93"), or "" when it cannot.
    std::string Start();

private:
    pid_t pid_ = -1;
};

}  // namespace chipsmith::e2e
