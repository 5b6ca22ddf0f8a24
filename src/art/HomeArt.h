#pragma once
// The home screen's and the loading scene's looks, drawn in code: a dusk sky
// over rolling hills with paper lanterns rising, the title's plaque, and the
// round icons of the settings, rate and endless buttons.

#include <memory>
#include <string>

#include "platform/Render.h"

class HomeArt {
public:
    /// The home screen's backdrop (portrait, 540 x 960).
    static std::shared_ptr<lp::Sprite> Background();
    /// The loading scene's backdrop: night sky and a glowing horizon.
    static std::shared_ptr<lp::Sprite> LoadingBackground();
    /// The wooden plaque behind the title (about 2.6 : 1).
    static std::shared_ptr<lp::Sprite> TitlePlaque();
    /// A paper lantern drifting up the sky.
    static std::shared_ptr<lp::Sprite> SkyLantern();
    /// Round icons: "settings", "rate", "endless".
    static std::shared_ptr<lp::Sprite> Icon(const std::string& name);
};
