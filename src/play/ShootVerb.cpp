#include "play/ShootVerb.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/InputScript.h"
#include "platform/Time.h"
#include "play/GameplayController.h"

namespace {

struct PendingRelease {
    int64_t frame;
    lp::Vector2 screen;
};

std::vector<PendingRelease>& Pending() {
    static std::vector<PendingRelease> pending;
    return pending;
}

// The frame service lives as long as the engine keeps it; a new engine run gets a new one.
std::weak_ptr<int>& ServiceToken() {
    static std::weak_ptr<int> token;
    return token;
}

void EnsureReleaseService() {
    if (!ServiceToken().expired()) return;
    Pending().clear();
    auto token = std::make_shared<int>(0);
    ServiceToken() = token;
    lp::Engine::Get().AddFrameService("shoot-verb", [token] {
        // Events queued now are applied at the start of the next frame.
        const int64_t next = lp::Time::frameCount() + 1;
        auto& pending = Pending();
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->frame <= next) {
                lp::Input::QueueMouseButton(0, false, it->screen);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    });
}

bool ParseDegrees(const std::string& text, float& out) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    if (used != text.size() || !std::isfinite(v)) return false;
    out = static_cast<float>(v);
    return true;
}

}  // namespace

lp::Vector3 ShootVerb::PressPoint(const GameplayController& ctrl, float degrees) {
    const lp::Vector3 from = ctrl.LoadedPosition ? ctrl.LoadedPosition->position() : lp::Vector3{};
    const float r = degrees * lp::kDeg2Rad;
    return {from.x + std::cos(r) * kPressDistance, from.y + std::sin(r) * kPressDistance, 0};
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
        if (!ctrl || !ctrl->LoadedPosition || !cam) {
            error = "shoot: no level is being played in this frame";
            return false;
        }
        const lp::Vector3 screen = cam->WorldToScreenPoint(PressPoint(*ctrl, degrees));
        EnsureReleaseService();
        lp::Input::QueueMouseButton(0, true, {screen.x, screen.y});
        Pending().push_back({lp::Time::frameCount() + 3, {screen.x, screen.y}});
        return true;
    });
}
