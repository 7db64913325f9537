/*
 * Combines a handler's own switch with the enabled groups on its object and ancestors.
 */
#include "engine/ui/pointer_handler.h"

#include "engine/ui/canvas_group.h"

namespace bb {

bool PointerHandler::isInteractable() { return interactable && groupStateOf(gameObject()).interactable; }

} // namespace bb
