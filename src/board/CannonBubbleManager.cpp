/*
 * Reports the cannon component's type name, spelled like its class.
 */
#include "board/CannonBubbleManager.h"

std::string CannonBubbleManager::TypeName() const { return "CannonBubbleManager"; }
