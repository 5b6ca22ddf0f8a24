#pragma once
// The launcher character, a round lantern cat, drawn in code: one picture
// per pose, facing the aim sector, in two frames so the idles breathe and
// the throws swing. Also the cradle and pointer the shots leave from, and
// the aiming dots in the seven dot colours.

#include <memory>
#include <string>

#include "platform/Render.h"

class LauncherArt {
public:
    enum Pose { CALM = 0, WORRIED = 1, CALM_THROW = 2, WORRIED_THROW = 3, LOST = 4, WON = 5 };
    /// World width of the character at scale 1.
    static constexpr float WORLD_WIDTH = 1.5f;

    /// The picture of a pose (Pose), facing sector 1 (left), 2 (up) or 3
    /// (right), frame 0 or 1. Out-of-range values are clamped.
    static const std::shared_ptr<lp::Sprite>& Frame(int pose, int sector, int frame);
    /// The pose and sector an animation name shows ("dung im2" → calm, up);
    /// false for a name that is not the character's.
    static bool PoseOf(const std::string& animation, int& pose, int& sector);
    /// World width of the cradle and of the pointer pictures at scale 1; both
    /// are centred on the shot's starting point.
    static constexpr float CRADLE_WIDTH = 1.25f;
    /// The cradle the loaded bubble sits in: a brass ring round the shot's
    /// starting point on a stand down to the launcher row.
    static std::shared_ptr<lp::Sprite> Cradle();
    /// The cradle's pointer: a tapered barrel with a lit tip, drawn pointing
    /// straight up from the centre (turn it by the aim minus 90 degrees).
    static std::shared_ptr<lp::Sprite> Pointer();
    /// An aiming dot in dot colour index 0..6 (0-3 the basic colours,
    /// 4 powers and others, 5 pink, 6 purple).
    static std::shared_ptr<lp::Sprite> Dot(int index);
};
