#pragma once

#include <string>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Label;

// An on-screen log: while enabled (or while its toggle is, see DebugConsoleToggle) it keeps
// every logged line, newest first, in `myLog`, and shows it in a label over the whole screen
// (inset by 10 pixels). The log keeps its newest 4000
// characters once it grows past 5000.
//
// The label is the one on its node; one is added when the node has none.
class DebugConsole final : public Component {
public:
    CHIPSMITH_CLONEABLE(DebugConsole)

    static constexpr size_t kMaxLength = 5000;
    static constexpr size_t kKeptLength = 4000;
    static constexpr float kInset = 10;

    // The process's one on-screen log, shared by every console and kept across scenes, as the
    // log it mirrors is the process's.
    static inline std::string myLog;
    // Shown while no line has been logged since a console first listened, so that an open log
    // never looks broken.
    std::string emptyText;

    // Puts a message in front of `log` and cuts it when it grew too long (in characters).
    static void Prepend(std::string& log, const std::string& message);
    // `myLog` takes the logged lines while at least one listener is in: consoles and toggles.
    static void Listen();
    static void StopListening();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Ref<Label> label_;
    // One subscription however many consoles listen, so each line is kept once.
    static inline int listeners_ = 0;
    static inline Subscription subscription_;
};

}  // namespace chipsmith
