#pragma once
// The pictures of the sound and music switches: a round button with a
// speaker or a note, bright when on and greyed with a slash when off. Drawn
// once and kept.

#include <memory>

#include "platform/Render.h"

class SoundIcons {
public:
    /// The sound-effects switch in its on or off state.
    static std::shared_ptr<lp::Sprite> Speaker(bool on);
    /// The music switch in its on or off state.
    static std::shared_ptr<lp::Sprite> Note(bool on);
};
