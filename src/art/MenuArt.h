#pragma once
// The looks of the end-of-level menus, drawn in code: the menu card, the
// ribbon across its top, the big stars (earned and empty), the coin, the
// buttons and the small star of the in-game bar. Each is drawn once per
// process and shared.

#include <memory>

#include "platform/Render.h"

class MenuArt {
public:
    /// A rounded card with a warm border, for a menu of about 440 x 560 canvas units.
    static std::shared_ptr<lp::Sprite> Card();
    /// A ribbon banner (about 3.4 : 1) in the win (gold-red) or lose (blue-grey) colours.
    static std::shared_ptr<lp::Sprite> Ribbon(bool win);
    /// A large five-pointed star; earned ones are gold and shining, the slot is a dim outline.
    static std::shared_ptr<lp::Sprite> Star(bool earned);
    /// The small star of the in-game bar, drawn for about 20-30 canvas units:
    /// an earned star is gold with a dark rim; a threshold not yet reached is
    /// a pale outlined mark that reads on the dark bar.
    static std::shared_ptr<lp::Sprite> BarStar(bool earned);
    /// A gold coin.
    static std::shared_ptr<lp::Sprite> Coin();
    /// A pill-shaped button of one of three tints: 0 green, 1 orange, 2 blue.
    static std::shared_ptr<lp::Sprite> Button(int tint);
    /// A soft round glow behind the stars.
    static std::shared_ptr<lp::Sprite> Glow();
    /// A sad kit face for the lose menu.
    static std::shared_ptr<lp::Sprite> SadFace();
};
