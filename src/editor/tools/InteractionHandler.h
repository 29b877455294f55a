#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Component.h"

namespace chipsmith {

class InteractionHandler;
using HandlerList = std::vector<InteractionHandler*>;

// Base of the workspace's four input handlers. They share one input focus: a handler asks for it
// before it starts an operation begun by a press, and only the holder goes on. A holder in the
// middle of an operation refuses to give it away.
class InteractionHandler : public Component {
public:
    // The same list object is shared by every handler of one workspace.
    void InitAllHandlers(std::shared_ptr<const HandlerList> handlers) { allHandlers = std::move(handlers); }

    virtual void OrderedUpdate() = 0;
    virtual void FocusLost() {}
    virtual bool CanReleaseFocus() { return true; }
    virtual void RequestFocus();

    bool HasFocus() const { return hasFocus; }
    // Whether another handler holds the focus in the middle of an operation it will not give up.
    bool AnotherKeepsFocus() const;

    std::shared_ptr<const HandlerList> allHandlers;

protected:
    bool hasFocus = false;
};

}  // namespace chipsmith
