#pragma once
// The level map's looks, drawn in code: the land of each page (the scenery
// changes as the pages rise: meadow, pine forest, lake shore, red canyon,
// snowfields and the lantern-lit night sky), the winding path, the level
// buttons with their stars, padlock and unavailable mark, the marker's
// shine, the clouds, the booster pictures and the icons of the top bar.
// Every picture is drawn once per process and shared.

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Render.h"

class MapArt {
public:
    /// One piece of scenery on a page: where it stands (map units from the
    /// page's centre), its size and whether it is mirrored.
    struct Decor {
        std::shared_ptr<lp::Sprite> sprite;
        lp::Vector2 pos;
        lp::Vector2 size;
        bool flip = false;
    };
    /// The path's x at a height on a page (map units from the page's centre;
    /// a page is 600 x 800). It repeats from page to page, so the path runs on.
    static float PathX(float localY);
    /// Most pieces a page carries.
    static constexpr int MAX_DECOR = 16;
    /// The scenery of a page: 0 meadow (pages 0-6), 1 forest, 2 lake shore,
    /// 3 canyon, 4 snow, 5 night sky (pages 35-42).
    static int Biome(int page);
    static const char* BiomeName(int biome);
    /// The land's colour at a height counted in pages (page p spans p - 0.5 to p + 0.5).
    static lp::Color LandColour(float pageY);
    /// The land of a page: its colours blend into the next scenery near the edges.
    static std::shared_ptr<lp::Sprite> Ground(int page);
    /// The scenery pieces of a page, kept clear of the path; the same page always gets the same.
    static std::vector<Decor> Scenery(int page);
    /// The path across one page (600 x 800 map units), drawn light so a tint colours it.
    static std::shared_ptr<lp::Sprite> Path();
    static lp::Color PathTint(int page);
    /// A level button: the current level's (warm, glowing) or any other.
    static std::shared_ptr<lp::Sprite> LevelButton(bool current);
    /// Three small stars under a button, n of them earned.
    static std::shared_ptr<lp::Sprite> ButtonStars(int n);
    static std::shared_ptr<lp::Sprite> Padlock();
    /// The mark of a level that could not be loaded.
    static std::shared_ptr<lp::Sprite> Unavailable();
    /// The soft light under the marker.
    static std::shared_ptr<lp::Sprite> Shine();
    /// The cloud bank over the last page: puffy at the bottom, solid above.
    static std::shared_ptr<lp::Sprite> CloudTop();
    /// Clouds that cover the whole screen while pages reload.
    static std::shared_ptr<lp::Sprite> CloudCover();
    /// The booster pictures of the play dialog: 0 rainbow, 1 super aim, 2 super swap, 3 dragon egg.
    static std::shared_ptr<lp::Sprite> Booster(int kind);
    /// Round icon buttons of the top bar: "back", "close", "store", "plus", "star".
    static std::shared_ptr<lp::Sprite> Icon(const std::string& name);
    /// The top bar's backing.
    static std::shared_ptr<lp::Sprite> TopBar();

    // Scenery pieces (MapScenery.cpp).
    static std::shared_ptr<lp::Sprite> Piece(const std::string& name);
};
