#pragma once

#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

class Button;
class Label;
class Node;

// The workspace's message box for what went wrong while loading, saving or reopening a chip: a
// heading that names the operation and the chip, the errors the operation wrote to the log (the
// cause), and a button that closes it. A message that arrives while the box is open is added
// below the earlier ones. The log keeps every line as well. The box speaks the chosen language,
// and follows a switch: headings and the errors logged as sentences are translated, other
// lines shown as they were logged.
class ErrorNotice : public Component {
public:
    CHIPSMITH_CLONEABLE(ErrorNotice)

    // More causes than this are summed up as "... and N more in the log".
    static constexpr size_t maxShownCauses = 6;

    // A heading with its causes.
    struct Message {
        Sentence heading;
        std::vector<Sentence> causes;
    };

    // Set up with the scene: the panel (hidden while there is nothing to say), its text and
    // the button that dismisses it.
    Linked<Node*> messageHolder{this};
    Linked<Label*> messageLabel{this};
    Linked<Button*> dismissButton{this};

    // What the box shows.
    std::vector<Message> messages;

    void Start() override;

    void Show(const Sentence& heading, const std::vector<Sentence>& causes);
    void Dismiss();
    bool IsShown() const;

    // Collects the error lines logged while it lives, so that an operation that failed can
    // show them under its own heading.
    class Capture {
    public:
        Capture();
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Sentence>& Errors() const { return errors_; }
        // Shows them under `heading` on `notice`; without one the log alone tells.
        void Report(ErrorNotice* notice, const Sentence& heading) const {
            if (notice) notice->Show(heading, errors_);
        }

    private:
        std::vector<Sentence> errors_;
        bool lineOfSentence_ = false;  // the next line is the one of the sentence just taken
        Subscription subscription_;
        Subscription sentenceSubscription_;
    };

private:
    void Refresh();
};

}  // namespace chipsmith
