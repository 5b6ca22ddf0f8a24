#include "platform/UiSystem.h"

namespace lp {

void UiSystem::AppendDrawCommands(DrawList&) {}
void UiSystem::ProcessInput() {}

}  // namespace lp
