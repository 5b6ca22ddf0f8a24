/*
 * Turns a scripted angle into a press on the screen, so a scripted shot goes through the same
 * aiming as a real one. Register's handler and FlownDegrees both start from PressPoint, which
 * keeps the predicted angle in step with the shot.
 */
#include "play/ShootVerb.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/TapControls.h"
#include "platform/Time.h"
#include "play/GameplayController.h"

namespace {

// Accepts only text that is a number to its last character: "90x" stops after 2 of 3 characters
// and is refused. stod throws on text without a number, and it accepts "nan" and "inf", hence the
// finite checks.
bool ParseDegrees(const std::string& text, float& out) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    if (used != text.size() || !std::isfinite(v)) return false;
    // 1e308 is a finite double but an infinite float.
    out = static_cast<float>(v);
    return std::isfinite(out);
}

}  // namespace

lp::Vector3 ShootVerb::PressPoint(const GameplayController& ctrl, float degrees) {
    // From a launcher at (0, -3), 90 degrees gives (0, -1.5). Without a LoadedPosition the origin
    // stands in.
    const lp::Vector3 from = ctrl.LoadedPosition ? ctrl.LoadedPosition->position() : lp::Vector3{};
    const float r = degrees * lp::kDeg2Rad;
    return {from.x + std::cos(r) * kPressDistance, from.y + std::sin(r) * kPressDistance, 0};
}

float ShootVerb::FlownDegrees(const GameplayController& ctrl, float degrees) {
    lp::Camera* cam = lp::Camera::main();
    if (!ctrl.LoadedPosition || !cam) return degrees;
    // The same trip as a press: to the screen, as a mouse position, and back.
    const lp::Vector3 screen = cam->WorldToScreenPoint(PressPoint(ctrl, degrees));
    const lp::Vector2 mouse{screen.x, screen.y};
    lp::Vector3 world = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    // The conversion back may return the camera's depth, while aiming takes place in the z = 0
    // plane.
    world.z = 0;
    return ctrl.AimAngle(world);
}

void ShootVerb::Register() {
    lp::InputScript::RegisterVerb("shoot", [](const std::vector<std::string>& args, std::string& error) {
        float degrees = 0;
        if (args.size() != 1 || !ParseDegrees(args[0], degrees)) {
            error = "shoot expects one angle in degrees (0 right, 90 up), got \"" +
                    (args.empty() ? std::string() : args[0]) + (args.size() > 1 ? " ..." : "") + "\"";
            return false;
        }
        GameplayController* ctrl = GameplayController::Instance;
        lp::Camera* cam = lp::Camera::main();
        // Checked when the verb runs, because registration can happen before any level exists.
        if (!ctrl || !ctrl->LoadedPosition || !cam) {
            error = "shoot: no level is being played in this frame";
            return false;
        }
        const lp::Vector3 screen = cam->WorldToScreenPoint(PressPoint(*ctrl, degrees));
        lp::TapControls::PressAndRelease({screen.x, screen.y});
        return true;
    });
}
