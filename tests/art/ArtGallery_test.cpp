// The art gallery: every bubble look the game draws, built in one scene.

#include <gtest/gtest.h>

#include <set>

#include "art/ArtGallery.h"
#include "board/Bubble.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Render.h"

namespace {

TEST(BubbleArtGallery, EveryLookBuildsWithoutComplaint) {
    // The loop below walks a global list of objects, so bubbles left by an earlier test would be
    // counted as looks.
    lp::Engine::Get().Shutdown();
    lp::LogCapture log;
    BuildArtGallery();
    lp::Engine::Get().RunFrame(1.0f / 60);
    std::set<int> kinds;
    int looks = 0;
    for (const auto& obj : lp::detail::AllObjects()) {
        Bubble* b = obj->GetComponent<Bubble>();
        if (!b) continue;
        ++looks;
        kinds.insert(b->ID);
        ASSERT_TRUE(b->ShowingPart) << obj->name;
        auto* r = b->ShowingPart->GetComponent<lp::SpriteRenderer>();
        ASSERT_NE(r, nullptr) << obj->name;
        EXPECT_NE(r->sprite, nullptr) << obj->name;
    }
    // This is a lower bound, so new looks can be added without touching the test. The codes on the
    // next line catch a kind that goes missing while the total stays high enough.
    EXPECT_GE(looks, 57);
    for (int code : {9, 10, 11, 12, 13, 15, 63, 64, 65, 78, 999}) EXPECT_TRUE(kinds.count(code)) << code;
    EXPECT_EQ(log.Text(), "");
    lp::Engine::Get().Shutdown();
}

}  // namespace
