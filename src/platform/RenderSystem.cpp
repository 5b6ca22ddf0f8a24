#include "platform/RenderSystem.h"

#include "platform/Camera.h"
#include "platform/Screen.h"

namespace lp {

// Placeholder until the renderer lands: only the camera's clear colour.
void RenderSystem::Build(DrawList& list) {
    list.Clear();
    list.width = Screen::width();
    list.height = Screen::height();
    if (Camera* cam = Camera::main()) list.clearColor = cam->backgroundColor;
}

}  // namespace lp
