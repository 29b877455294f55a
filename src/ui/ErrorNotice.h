#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"

namespace chipsmith {

class Button;
class Label;
class Node;

// The workspace's message box for what went wrong while loading, saving or reopening a chip: a
// heading that names the operation and the chip, the errors the operation wrote to the log (the
// cause), and a button that closes it. A message that arrives while the box is open is added
// below the earlier ones. The log keeps every line as well.
class ErrorNotice : public Component {
public:
    CHIPSMITH_CLONEABLE(ErrorNotice)

    // More causes than this are summed up as "... and N more in the log".
    static constexpr size_t maxShownCauses = 6;

    // Set up with the scene: the panel (hidden while there is nothing to say), its text and
    // the button that dismisses it.
    Node* messageHolder = nullptr;
    Label* messageLabel = nullptr;
    Button* dismissButton = nullptr;

    // What the box shows, one entry per message.
    std::vector<std::string> messages;

    // The notice of the workspace scene, or null (then the log alone tells).
    static ErrorNotice* instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;

    void Show(const std::string& heading, const std::vector<std::string>& causes);
    void Dismiss();
    bool IsShown() const;

    // Shows the message on the scene's notice, if there is one.
    static void Report(const std::string& heading, const std::vector<std::string>& causes);

    // Collects the error lines logged while it lives, so that an operation that failed can
    // show them under its own heading.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<std::string>& Errors() const { return errors_; }
        void Report(const std::string& heading) const { ErrorNotice::Report(heading, errors_); }

    private:
        std::vector<std::string> errors_;
        Subscription subscription_;
    };

private:
    void Refresh();
};

}  // namespace chipsmith
