/*
 * Draws a winged baby creature from circles, arcs and polygons, and animates it by choosing a
 * drawing and moving, turning and stretching it over time. A Look describes one drawing, DrawKit
 * paints it, and Free and Captive keep the finished sprites, so a pose costs only a lookup once
 * its drawing exists. FreePose and CaptivePose turn an animation time into a Pose, which Apply
 * writes to the renderer. Attach connects this to a skeleton's onPose callback and remembers what
 * the pose functions cannot: whether a flight has just ended. The "Baby Saved!" banner is built
 * separately, with its own animator.
 */
#include "art/KitArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/PixelCanvas.h"
#include "platform/SkeletonAnimation.h"

namespace {

using lp::Color;
using lp::PixelCanvas;
using lp::Vector2;

constexpr float kPi = 3.14159265f;

enum class Wings { Folded, Up, Mid, Down, Spread, Tucked };
enum class Eyes { Open, Blink, Happy, Hopeful };
enum class Feet { Standing, Tucked, KickA, KickB, Wide };

// What one drawing of a kit shows.
struct Look {
    // Free and Captive fill these fields by position, so their order matters: swapping two of the
    // bools would still compile but change the drawings.
    Wings wings = Wings::Folded;
    Eyes eyes = Eyes::Open;
    Feet feet = Feet::Standing;
    bool mouthOpen = false;
    bool armsUp = false;
    bool balloon = false;
};

const Color kSkin = ArtKit::Hex(0xffd4ae), kSkinDark = ArtKit::Hex(0xe9a97f), kRim = ArtKit::Hex(0xb9785a);
const Color kInk = ArtKit::Hex(0x3e2723), kHair = ArtKit::Hex(0x6d4c41), kCheek = ArtKit::Hex(0xff8a80, 0.75f);
const Color kWing = ArtKit::Hex(0xffffff), kWingRim = ArtKit::Hex(0x90caf9), kNappy = ArtKit::Hex(0xf7f9ff);

// A wing from root, reaching out to the left (side -1) or right (+1); angle
// raises the tip, length is its reach in canvas pixels. The upper edge bulges,
// the lower edge is three feathers.
std::vector<Vector2> WingShape(Vector2 root, float side, float angleDeg, float length) {
    std::vector<Vector2> local;
    // Eleven points from root to tip. The sine stops at 0.85 of a half turn, so the tip stays
    // raised: at s = 1 the height is about 0.19 + 0.12 = 0.31 of the length.
    for (int i = 0; i <= 10; ++i) {
        const float s = static_cast<float>(i) / 10.0f;
        local.push_back({s * length, std::sin(s * kPi * 0.85f) * 0.42f * length + s * 0.12f * length});
    }
    // Runs back from tip to root in three equal spans, each dipping from 0.06 to -0.11 of the
    // length at its middle. j starts at 1 because a span joins on to the point before it.
    for (int k = 0; k < 3; ++k) {
        const float u0 = length * (1.0f - static_cast<float>(k) / 3.0f);
        const float u1 = length * (1.0f - static_cast<float>(k + 1) / 3.0f);
        for (int j = 1; j <= 6; ++j) {
            const float f = static_cast<float>(j) / 6.0f;
            local.push_back({u0 + (u1 - u0) * f, 0.06f * length - std::sin(f * kPi) * 0.17f * length});
        }
    }
    const float a = angleDeg * kPi / 180.0f;
    std::vector<Vector2> out;
    for (Vector2 p : local) {
        const float u = p.x * std::cos(a) - p.y * std::sin(a);
        const float v = p.x * std::sin(a) + p.y * std::cos(a);
        // The mirroring comes after the turn, so a positive angle raises the tip on either side.
        out.push_back({root.x + side * u, root.y - v});  // canvas y grows downwards
    }
    return out;
}

void DrawWing(PixelCanvas& c, Vector2 root, float side, float angle, float length, float k) {
    const std::vector<Vector2> shape = WingShape(root, side, angle, length);
    c.FillPolygon(shape, kWing);
    c.Polyline(shape, 2.5f * k, kWingRim, true);
    // Two feather lines from the root.
    for (float t : {0.45f, 0.75f}) {
        // Truncation picks points 4 and 7. Both lie on the upper edge because WingShape puts that
        // edge's eleven points first; changing their count or order would move the feather lines.
        const Vector2 tip = shape[static_cast<size_t>(t * 10)];
        c.Line(root, root + (tip - root) * 0.8f, 1.5f * k, ArtKit::WithAlpha(kWingRim, 0.7f));
    }
}

void DrawWings(PixelCanvas& c, Vector2 o, float R, Wings wings) {
    // Drawing sizes are given for a body radius of 34 and scaled by k: 1 for the free kit, 29 / 34
    // or about 0.85 for the captive one.
    const float k = R / 34.0f;
    float angle = 25, length = 26;
    switch (wings) {
        case Wings::Folded: angle = 28; length = 26; break;
        case Wings::Up: angle = 62; length = 42; break;
        case Wings::Mid: angle = 18; length = 44; break;
        case Wings::Down: angle = -32; length = 40; break;
        case Wings::Spread: angle = 8; length = 52; break;
        case Wings::Tucked: angle = 75; length = 20; break;
    }
    // The far wing is a little smaller, so the kit reads as turned to the right.
    DrawWing(c, {o.x - 0.62f * R, o.y - 0.2f * R}, -1, angle, length * k, k);
    DrawWing(c, {o.x + 0.5f * R, o.y - 0.3f * R}, 1, angle + 6, 0.8f * length * k, k);
}

void DrawFoot(PixelCanvas& c, Vector2 at, float k) {
    c.FillCircle(at, 7 * k, kRim);
    c.FillCircle(at, 5.5f * k, kSkinDark);
}

void DrawFeet(PixelCanvas& c, Vector2 o, float R, Feet feet) {
    const float k = R / 34.0f;
    // Heights count from o.y + R, the lowest point of the body. KickA and KickB swap which foot
    // hangs 3 k below it and which is lifted 4 k, so alternating them makes the feet kick.
    switch (feet) {
        case Feet::Standing: DrawFoot(c, {o.x - 9 * k, o.y + R}, k); DrawFoot(c, {o.x + 12 * k, o.y + R}, k); break;
        case Feet::Tucked: DrawFoot(c, {o.x - 18 * k, o.y + R - 8 * k}, k); DrawFoot(c, {o.x - 4 * k, o.y + R - 3 * k}, k); break;
        case Feet::KickA: DrawFoot(c, {o.x - 12 * k, o.y + R + 3 * k}, k); DrawFoot(c, {o.x + 10 * k, o.y + R - 4 * k}, k); break;
        case Feet::KickB: DrawFoot(c, {o.x - 10 * k, o.y + R - 4 * k}, k); DrawFoot(c, {o.x + 12 * k, o.y + R + 3 * k}, k); break;
        case Feet::Wide: DrawFoot(c, {o.x - 20 * k, o.y + R - 2 * k}, k); DrawFoot(c, {o.x + 22 * k, o.y + R - 2 * k}, k); break;
    }
}

void DrawEye(PixelCanvas& c, Vector2 at, float k, Eyes eyes) {
    switch (eyes) {
        case Eyes::Open:
            c.FillCircle(at, 6.5f * k, kInk);
            c.FillCircle(at + Vector2{2, -2.5f} * k, 2.4f * k, Color::White());
            break;
        case Eyes::Hopeful:
            c.FillCircle(at, 7.5f * k, kInk);
            c.FillCircle(at + Vector2{1.5f, -3.5f} * k, 3.0f * k, Color::White());
            c.FillCircle(at + Vector2{-2.5f, 2.5f} * k, 1.3f * k, Color::White());
            break;
        case Eyes::Blink: c.Polyline(ArtKit::Arc(at, 6 * k, 3 * k, 200, 340, 8), 3 * k, kInk); break;
        case Eyes::Happy: c.Polyline(ArtKit::Arc(at + Vector2{0, 2} * k, 6 * k, 5 * k, 20, 160, 8), 3 * k, kInk); break;
    }
}

// The creature centred on o with body radius R.
void DrawKit(PixelCanvas& c, Vector2 o, float R, const Look& look) {
    const float k = R / 34.0f;
    // Later parts paint over earlier ones, so the order of these calls sets the depth: wings,
    // balloon and feet go behind the body, hands and face in front.
    DrawWings(c, o, R, look.wings);
    if (look.balloon) {
        // At k = 1 the balloon's centre is 58 + 24 = 82 above o and its top 106 above, which fits
        // in the 114 pixels Free leaves over the body's centre.
        const Vector2 knot{o.x + 26 * k, o.y - 58 * k};
        c.Polyline({{o.x + 24 * k, o.y - 24 * k}, {o.x + 30 * k, o.y - 38 * k}, {o.x + 23 * k, o.y - 49 * k}, knot},
                   1.8f * k, ArtKit::Hex(0x5d4037));
        c.FillTriangle(knot + Vector2{0, -2} * k, 5 * k, 0, ArtKit::Hex(0xd81b60));
        c.FillShadedCircle(knot + Vector2{0, -24} * k, 24 * k, ArtKit::Hex(0xff4f8b), 0.8f);
    }
    DrawFeet(c, o, R, look.feet);
    // Body, belly and nappy.
    c.FillCircle(o + Vector2{2.5f, 3} * k, R + 1, Color(0, 0, 0, 0.22f));
    c.FillCircle(o, R + 2.5f * k, kRim);
    c.FillCircle(o, R, kSkin);
    c.Ring(o, R - 2.5f * k, 5 * k, ArtKit::Hex(0xf2b48c, 0.55f));
    c.Glow(o + Vector2{-10, -12} * k, R * 0.7f, ArtKit::Hex(0xffffff, 0.55f));
    c.FillCircle(o + Vector2{4, 9} * k, R * 0.5f, ArtKit::Hex(0xffe7d3, 0.7f));
    // The arc follows the body's own edge for 144 degrees, and filling the polygon joins its ends
    // with a straight line, the waistband.
    c.FillPolygon(ArtKit::Arc(o, R, R, 198, 342, 18), kNappy);
    c.Polyline(ArtKit::Arc(o, R, R, 198, 342, 18), 2 * k, ArtKit::Hex(0xbbdefb), true);
    // Hands: at the sides, or raised for a hop and to hold the balloon's string.
    const Color hand = kSkinDark;
    if (look.armsUp) {
        c.FillCircle({o.x - 22 * k, o.y - 26 * k}, 6.5f * k, kRim);
        c.FillCircle({o.x - 22 * k, o.y - 26 * k}, 5 * k, hand);
        c.FillCircle({o.x + 26 * k, o.y - 24 * k}, 6.5f * k, kRim);
        c.FillCircle({o.x + 26 * k, o.y - 24 * k}, 5 * k, hand);
    } else {
        c.FillCircle({o.x + R - 3 * k, o.y + 8 * k}, 6 * k, kRim);
        c.FillCircle({o.x + R - 3 * k, o.y + 8 * k}, 4.6f * k, hand);
        if (look.balloon) {
            // This hand sits on the first point of the balloon's string, so the two must move
            // together.
            c.FillCircle({o.x + 24 * k, o.y - 24 * k}, 6 * k, kRim);
            c.FillCircle({o.x + 24 * k, o.y - 24 * k}, 4.6f * k, hand);
        }
    }
    // Face, turned to the right: a curl of hair, eyes, cheeks and mouth.
    c.Polyline(ArtKit::Arc({o.x + 2 * k, o.y - R + 6 * k}, 7 * k, 7 * k, 180, 450, 14), 4 * k, kHair);
    const float eyeY = o.y - 6 * k;
    // Eyes at -3 k and 17 k put the middle of the face 7 k right of the body's centre; the mouth
    // and the uneven cheeks follow the same turn.
    DrawEye(c, {o.x - 3 * k, eyeY}, k, look.eyes);
    DrawEye(c, {o.x + 17 * k, eyeY}, k, look.eyes);
    c.FillCircle({o.x - 12 * k, o.y + 6 * k}, 5.5f * k, kCheek);
    c.FillCircle({o.x + 26 * k, o.y + 6 * k}, 4.5f * k, kCheek);
    if (look.mouthOpen) {
        c.FillCircle({o.x + 8 * k, o.y + 9 * k}, 5.5f * k, ArtKit::Hex(0x8e2430));
        c.FillCircle({o.x + 8 * k, o.y + 11.5f * k}, 3 * k, ArtKit::Hex(0xff8a80));
    } else {
        c.Polyline(ArtKit::Arc({o.x + 8 * k, o.y + 5 * k}, 7 * k, 5.5f * k, 205, 335, 10), 3 * k, kInk);
    }
}

// The free kit's drawings, by name; each is drawn the first time it is asked for.
std::shared_ptr<lp::Sprite> Free(std::string_view frame) {
    static const std::map<std::string, Look, std::less<>> looks = {
        {"idle", {Wings::Folded, Eyes::Open, Feet::Standing, false, false, false}},
        {"idle_blink", {Wings::Folded, Eyes::Blink, Feet::Standing, false, false, false}},
        {"flap_up", {Wings::Up, Eyes::Open, Feet::Tucked, true, false, false}},
        {"flap_mid", {Wings::Mid, Eyes::Open, Feet::Tucked, true, false, false}},
        {"flap_down", {Wings::Down, Eyes::Open, Feet::Tucked, true, false, false}},
        {"spin", {Wings::Tucked, Eyes::Happy, Feet::Tucked, true, false, false}},
        {"balloon_a", {Wings::Folded, Eyes::Open, Feet::KickA, false, false, true}},
        {"balloon_b", {Wings::Folded, Eyes::Open, Feet::KickB, false, false, true}},
        {"glide", {Wings::Spread, Eyes::Happy, Feet::Tucked, false, false, false}},
        {"hop_crouch", {Wings::Folded, Eyes::Happy, Feet::Wide, false, false, false}},
        {"hop_air", {Wings::Mid, Eyes::Open, Feet::Tucked, true, true, false}},
    };
    // Poses ask for their drawing every frame: found here without building a key.
    static std::map<std::string, std::shared_ptr<lp::Sprite>, std::less<>> made;
    // Keyed by the name asked for, so an unknown name that fell back to "idle" is also found here
    // the next time.
    if (auto m = made.find(frame); m != made.end()) return m->second;
    auto it = looks.find(frame);
    if (it == looks.end()) it = looks.find("idle");
    const Look look = it->second;
    // Keyed by the look that was found, so unknown names share the one "idle" sprite.
    std::shared_ptr<lp::Sprite> drawn = ArtKit::Cached("kit_free_" + it->first, [&] {
        // The body sits low on the canvas to leave room for the balloon; the
        // pivot is the body's centre, so the kit turns about its middle.
        constexpr float size = 192, bodyY = 114;
        PixelCanvas c(static_cast<int>(size), static_cast<int>(size));
        DrawKit(c, {size / 2, bodyY}, 34, look);
        std::shared_ptr<lp::Sprite> sprite = ArtKit::ToSprite(c, "kit_free_" + it->first, KitArt::FREE_WORLD);
        // The canvas counts from the top and the pivot from the bottom, hence (192 - 114) / 192 =
        // 0.40625.
        sprite->pivot = {0.5f, (size - bodyY) / size};
        return sprite;
    });
    made.emplace(std::string(frame), drawn);
    return drawn;
}

// The kit inside its bubble: wings folded, big hopeful eyes.
std::shared_ptr<lp::Sprite> Captive(bool blink) {
    static std::shared_ptr<lp::Sprite> made[2];
    // The bool is the index: 0 for open eyes, 1 for the blink. A finished sprite is returned
    // before any key is built.
    if (made[blink]) return made[blink];
    const std::string key = blink ? "kit_captive_blink" : "kit_captive";
    return made[blink] = ArtKit::Cached(key, [&] {
        PixelCanvas c(ArtKit::CANVAS, ArtKit::CANVAS);
        Look look{Wings::Folded, blink ? Eyes::Blink : Eyes::Hopeful, Feet::Standing, false, false, false};
        // Radius 29 is half of ArtKit::BODY on the same size of canvas, which leaves room for the
        // wings inside the bubble.
        DrawKit(c, {ArtKit::C - 2, ArtKit::C - 3}, 29, look);
        return ArtKit::ToSprite(c, key);
    });
}

// Swings between -1 and 1. The phase is in radians: kPi makes it start downwards, kPi / 2 at its
// peak.
float Wave(float t, float period, float phase = 0) { return std::sin(2 * kPi * t / period + phase); }

const std::map<std::string, float>& Durations() {
    // Loop lengths in seconds. FreePose times its cycles by them and Attach passes them to the
    // skeleton, so both agree on where a loop ends.
    static const std::map<std::string, float> d = {
        {"idle", 2.4f}, {"fly_01", 0.36f}, {"fly_02", 0.6f}, {"fly_03", 1.6f}, {"fly_04", 1.2f}, {"fly_05", 0.5f},
    };
    return d;
}

}  // namespace

float KitArt::Duration(const std::string& anim) {
    auto it = Durations().find(anim);
    return it == Durations().end() ? 1.0f : it->second;
}

// Keeps nothing between calls: the same arguments give the same pose. A name that is not one of
// the five flights hovers like "idle", or settles first if settling is set.
KitArt::Pose KitArt::FreePose(const std::string& anim, float t, bool settling) {
    Pose p;
    if (anim == "fly_01") {
        // Flap: wings up, level, down, level; the body rises on the down stroke.
        static const char* frames[] = {"flap_up", "flap_mid", "flap_down", "flap_mid"};
        // Four steps of 0.09 s: t = 0.2 gives 0.2 / 0.36 * 4 = 2.2, so frame 2, wings down. At t =
        // 0.36 the step is 4, which the modulo takes back to 0, inside the array.
        const int i = static_cast<int>(t / Duration(anim) * 4) % 4;
        p.sprite = Free(frames[i]);
        p.offset = {0, 0.04f * Wave(t, Duration(anim), kPi)};
        p.eulerZ = -8;
    } else if (anim == "fly_02") {
        // Spin: a forward roll, one turn per loop.
        p.sprite = Free("spin");
        // Negative angles turn clockwise, forwards for a kit facing right: -90 degrees at 0.15 s,
        // and upright again after 0.6 s.
        p.eulerZ = -360.0f * t / Duration(anim);
    } else if (anim == "fly_03") {
        // Balloon: swaying under it, feet kicking.
        p.sprite = Free(static_cast<int>(t / 0.2f) % 2 == 0 ? "balloon_a" : "balloon_b");
        // The 1.6 s loop holds eight foot changes of 0.2 s, an even number, so the two drawings
        // still alternate when it restarts. The bob has half the sway's period, so it rises twice
        // per sway.
        p.eulerZ = 7 * Wave(t, Duration(anim));
        p.offset = {0, 0.03f * Wave(t, Duration(anim) / 2)};
    } else if (anim == "fly_04") {
        // Glide: wings wide, leaning into the swoop.
        p.sprite = Free("glide");
        // The lean runs from -16 to -8 degrees in step with the height, so it is steepest at the
        // lowest point.
        p.eulerZ = -12 + 4 * Wave(t, Duration(anim));
        p.offset = {0, 0.07f * Wave(t, Duration(anim))};
    } else if (anim == "fly_05") {
        // Hop: crouch, then a bound through the air.
        const float u = t / Duration(anim);
        // The crouch takes the first 0.1 s of the loop and the bound the other 0.4 s.
        if (u < 0.2f) {
            p.sprite = Free("hop_crouch");
            p.scale = {1.12f, 0.86f};
            p.offset = {0, -0.03f};
        } else {
            const float air = (u - 0.2f) / 0.8f;
            p.sprite = Free("hop_air");
            // air goes from 0 to 1 during the bound, so the height peaks at 0.24 halfway, at t =
            // 0.3, and is back at 0 at the end. The stretch below starts at 1.08 tall by 0.92 wide
            // and fades out by then.
            p.offset = {0, 0.24f * std::sin(kPi * air)};
            const float stretch = 0.08f * (1 - air);
            p.scale = {1 - stretch, 1 + stretch};
        }
    } else if (settling && t < SETTLE_TIME) {
        // Touch-down: squash, then spring back to the hover.
        const float u = t / SETTLE_TIME;
        // Zero at both ends and greatest, about 0.13, near u = 0.35, just where the drawing
        // changes from crouching to standing. The drop below follows the same curve, about 0.03 at
        // that point.
        const float squash = 0.22f * std::sin(kPi * u) * (1 - u);
        p.sprite = Free(u < 0.35f ? "hop_crouch" : "idle");
        p.scale = {1 + squash, 1 - squash};
        p.offset = {0, -0.05f * squash / 0.22f};
    } else {
        // Idle: a slow hover with a blink now and then.
        p.sprite = Free(t >= 1.9f && t < 2.05f ? "idle_blink" : "idle");
        p.offset = {0, 0.025f * Wave(t, 1.2f)};
        // Breathing runs a quarter period ahead of the hover. Two periods of 1.2 s fill the 2.4 s
        // idle, so both meet their own start when it loops.
        const float breathe = 0.02f * Wave(t, 1.2f, kPi / 2);
        p.scale = {1 + breathe, 1 - breathe};
    }
    return p;
}

// The animation name is ignored: a captive kit sways the same way whatever is playing.
KitArt::Pose KitArt::CaptivePose(const std::string&, float t) {
    Pose p;
    p.sprite = Captive(t >= 1.5f && t < 1.65f);
    p.offset = {0, 0.012f * Wave(t, 2.4f)};
    // The phase keeps tilt and bob from peaking together; both take 2.4 s, the length of the idle
    // loop.
    p.eulerZ = 4 * Wave(t, 2.4f, kPi / 3);
    return p;
}

void KitArt::Apply(const Pose& pose, lp::SpriteRenderer& renderer) {
    lp::Transform* t = renderer.transform();
    // Local x and y, turn and scale are overwritten by each pose, and only z is kept. To place or
    // resize the kit, change a parent of the renderer's object, not the object itself.
    t->localPosition = {pose.offset.x, pose.offset.y, t->localPosition.z};
    t->localEulerZ = pose.eulerZ;
    t->localScale = {pose.scale.x, pose.scale.y, 1};
    renderer.sprite = pose.sprite;
}

void KitArt::Attach(lp::SkeletonAnimation& skeleton, lp::SpriteRenderer& renderer, bool captive) {
    for (const auto& [name, seconds] : Durations()) skeleton.SetDuration(name, seconds);
    // The callback may outlive the renderer, so it holds a Ref and does nothing once get() returns
    // null.
    lp::Ref<lp::SpriteRenderer> target(&renderer);
    if (captive) {
        skeleton.onPose = [target](const std::string& anim, float t) {
            if (lp::SpriteRenderer* r = target.get()) Apply(CaptivePose(anim, t), *r);
        };
        // Posing at once gives the renderer a sprite before the skeleton's first callback.
        Apply(CaptivePose("idle", 0), renderer);
        return;
    }
    // The settle plays when a flight gives way to "idle"; the skeleton only
    // reports names and times, so the change is remembered here.
    struct Memory {
        std::string last;
        bool settling = false;
    };
    // Held through a shared pointer, so the callback can change it and copies of the callback
    // share one memory.
    auto memory = std::make_shared<Memory>();
    skeleton.onPose = [target, memory](const std::string& anim, float t) {
        if (anim != memory->last) {
            // "fly_03" followed by "idle" starts a settle; one flight followed by another does
            // not, nor does a first "idle", since last is still empty then.
            memory->settling = anim == "idle" && memory->last.rfind("fly_", 0) == 0;
            memory->last = anim;
        }
        // Cleared for good once the time is up; otherwise an idle that loops back to t = 0 would
        // squash again.
        if (memory->settling && t >= SETTLE_TIME) memory->settling = false;
        if (lp::SpriteRenderer* r = target.get()) Apply(FreePose(anim, t, memory->settling), *r);
    };
    Apply(FreePose("idle", 0), renderer);
}

namespace {

std::shared_ptr<lp::Sprite> Ribbon() {
    return ArtKit::Cached("baby_saved_ribbon", [] {
        PixelCanvas c(320, 112);
        const Color tail = ArtKit::Hex(0xe65100), tailDark = ArtKit::Hex(0xbf360c);
        // Notched tails behind both ends of the band.
        for (float side : {-1.0f, 1.0f}) {
            // side mirrors the tail about x = 160, giving inner ends at 42 and 278 and outer ends
            // at 4 and 316. The band, from 34 to 286, is painted later and covers the inner ends.
            const float x0 = 160 + side * 118, x1 = 160 + side * 156;
            c.FillPolygon({{x0, 40}, {x1, 44}, {x1 - side * 12, 66}, {x1, 88}, {x0, 84}}, tail);
            c.FillPolygon({{x0, 78}, {x0 + side * 14, 84}, {x0, 92}}, tailDark);
        }
        c.FillRoundedRect({34, 26, 252, 58}, 18, ArtKit::Hex(0x8d4a00));
        c.FillGradientRect({40, 30, 240, 50}, ArtKit::Hex(0xffe082), ArtKit::Hex(0xffa000));
        c.FillRoundedRect({36, 28, 248, 54}, 16, ArtKit::Hex(0xffb300, 0.55f));
        c.FillRoundedRect({48, 32, 224, 10}, 5, ArtKit::Hex(0xffffff, 0.35f));
        c.FillHeart({60, 57}, 18, ArtKit::Hex(0xff4f8b));
        c.FillHeart({260, 57}, 18, ArtKit::Hex(0xff4f8b));
        for (Vector2 s : {Vector2{30, 16}, Vector2{292, 14}, Vector2{110, 100}, Vector2{214, 102}})
            c.FillStar(s, 9, 4, 5, 0, ArtKit::Hex(0xfff59d));
        return ArtKit::ToSprite(c, "baby_saved_ribbon", 3.2f);
    });
}

}  // namespace

lp::GameObject* KitArt::MakeBabySavedBanner(lp::Transform* parent) {
    lp::GameObject* banner = lp::GameObject::Create("BabySaved", parent);
    auto* ribbon = banner->AddComponent<lp::SpriteRenderer>();
    ribbon->sprite = Ribbon();
    ribbon->sortingOrder = 60;
    // As a child of the banner the text shares its scaling and movement, and its sorting order of
    // 61 puts it over the ribbon's 60.
    lp::GameObject* words = lp::GameObject::Create("Text", banner->transform());
    words->transform()->localPosition = {0, 0.02f, 0};
    auto* text = words->AddComponent<lp::TextMesh>();
    text->text = "Baby Saved!";
    text->characterSize = 0.38f;
    text->color = Color::White();
    text->outline = ArtKit::Hex(0x8d4a00, 0.9f);
    text->sortingOrder = 61;

    using lp::AnimClip;
    using lp::Ease;
    auto* animator = banner->AddComponent<lp::Animator>();
    animator->AddState("Hidden", AnimClip::Make("Hidden", 1, true).Scale(0, 0).Alpha(0, 0).Move(0, {0, 0}).Share());
    // Pops to 1.2, dips to 0.94 and rests at 1 by 0.4 s, then drifts up and fades from 0.8 s to
    // 1.1 s. It then gives way to "Hidden", which holds scale and alpha at 0 and takes back the
    // drift, so it can be played again.
    animator->AddState("BabysaveAppear",
                       AnimClip::Make("BabysaveAppear", 1.1f)
                           .Scale(0, 0.2f).Scale(0.18f, 1.2f, Ease::Out).Scale(0.3f, 0.94f, Ease::InOut)
                           .Scale(0.4f, 1, Ease::InOut).Scale(1.1f, 1.05f)
                           .Alpha(0, 0).Alpha(0.08f, 1).Alpha(0.8f, 1).Alpha(1.1f, 0, Ease::In)
                           .Move(0, {0, 0}).Move(1.1f, {0, 0.3f}, Ease::Out)
                           .Share(),
                       "Hidden");
    animator->defaultState = "Hidden";
    // Built outside a template the animator is already enabled: hide it now.
    animator->Play("Hidden");
    return banner;
}
