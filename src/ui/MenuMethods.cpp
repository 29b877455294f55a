/*
 * Lets an interface event close a menu by deactivating its node.
 */
#include "ui/MenuMethods.h"

#include "platform/scene/Node.h"

namespace chipsmith {

void MenuMethods::hide() { node().SetActive(false); }

}  // namespace chipsmith
