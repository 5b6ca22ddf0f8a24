/*
 * Turns the launcher character's animation names into pictures and paints those pictures in code.
 * PoseOf splits a name into a pose and an aim sector, and Frame clamps such a pair with a frame
 * number and looks it up in a static table. On a first request the table is filled through
 * ArtKit::Cached, which runs Draw. Draw fixes one Face for the head, paints glow, body, ears and
 * head back to front, then adds the eyes, mouth and paws of the pose. Dot takes its own short
 * route through DotColour and the same cache.
 */
#include "art/LauncherArt.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/ArtKit.h"
#include "platform/PixelCanvas.h"

using lp::Color;
using lp::Vector2;

namespace {

// The helpers below use plain pixel numbers made for this side, with 96 as the middle column and y
// growing downwards. Changing it alone would push the drawing off centre instead of scaling it.
constexpr int S = 192;  // canvas side

const Color kFur = ArtKit::Hex(0xf29a3a);
const Color kFurDark = ArtKit::Hex(0xb8621c);
const Color kBelly = ArtKit::Hex(0xfde7c0);
const Color kInk = ArtKit::Hex(0x3a2416);
const Color kSweat = ArtKit::Hex(0x7fd0ff);
const Color kBlush = ArtKit::Hex(0xff8a8a, 0.6f);

// Facial features are placed as offsets from this centre, so leaning or bobbing the head needs a
// change here and nowhere else.
struct Face {
    float cx, cy;     // head centre
    float look;       // pupil shift in x, -1..1
};

// Drooping lowers the ear tips while the base corners stay on the head: the outer tip goes from 58
// above the head centre to 58 - 18 * 1.6 = 29.2 above it. The inner ear drops by a little less, 18
// * 1.4 = 25.2.
void Ears(lp::PixelCanvas& c, Face f, bool droop, Color fur) {
    const float drop = droop ? 18.0f : 0.0f;
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vector2> ear{{f.cx + side * 20, f.cy - 30}, {f.cx + side * 46, f.cy - 58 + drop * 1.6f},
                                 {f.cx + side * 44, f.cy - 14}};
        c.FillPolygon(ear, fur);
        std::vector<Vector2> inner{{f.cx + side * 26, f.cy - 28}, {f.cx + side * 42, f.cy - 48 + drop * 1.4f},
                                   {f.cx + side * 40, f.cy - 20}};
        c.FillPolygon(inner, ArtKit::Hex(0xffb8a0));
    }
}

void Body(lp::PixelCanvas& c, float bob, Color fur) {
    c.FillShadedCircle({96, 150 + bob}, 42, fur, 0.35f);
    c.FillCircle({96, 158 + bob}, 26, kBelly);
    // Feet.
    c.FillCircle({72, 184}, 12, fur);
    c.FillCircle({120, 184}, 12, fur);
}

// Must follow Ears, because the head disc covers the inner ear corners and makes the ears seem to
// grow from behind it.
void Head(lp::PixelCanvas& c, Face f, Color fur) {
    c.FillShadedCircle({f.cx, f.cy}, 46, fur, 0.4f);
    c.FillCircle({f.cx, f.cy + 16}, 24, kBelly);
    // Whiskers.
    for (float side : {-1.0f, 1.0f}) {
        c.Line({f.cx + side * 22, f.cy + 14}, {f.cx + side * 52, f.cy + 8}, 2, kInk);
        c.Line({f.cx + side * 22, f.cy + 20}, {f.cx + side * 52, f.cy + 22}, 2, kInk);
    }
    c.FillTriangle({f.cx, f.cy + 8}, 5, 180, ArtKit::Hex(0xd0506a));
}

void OpenEyes(lp::PixelCanvas& c, Face f, float size) {
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 e{f.cx + side * 17, f.cy - 6};
        c.FillCircle(e, size, Color::White());
        // Looking sideways shifts the pupil by 0.45 of the eye's radius; with look 0 it moves up
        // by 0.35 instead, towards a shot going straight up. As 0.45 + 0.55 is 1, a sideways pupil
        // just touches the rim of the white and never crosses it. The exact comparison with 0
        // holds because Draw assigns look from the literals -1, 0 and 1.
        c.FillCircle({e.x + f.look * size * 0.45f, e.y - (f.look == 0 ? size * 0.35f : 0)}, size * 0.55f, kInk);
        c.FillCircle({e.x + f.look * size * 0.45f - 2, e.y - 3}, size * 0.18f, Color::White());
    }
}

void HappyEyes(lp::PixelCanvas& c, Face f) {
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 e{f.cx + side * 17, f.cy - 4};
        c.Polyline({{e.x - 9, e.y + 3}, {e.x, e.y - 6}, {e.x + 9, e.y + 3}}, 4, kInk);
    }
}

void CrossEyes(lp::PixelCanvas& c, Face f) {
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 e{f.cx + side * 17, f.cy - 6};
        c.Line({e.x - 7, e.y - 7}, {e.x + 7, e.y + 7}, 4, kInk);
        c.Line({e.x - 7, e.y + 7}, {e.x + 7, e.y - 7}, 4, kInk);
        // Tears.
        c.FillCircle({e.x + side * 3, e.y + 16}, 4, kSweat);
        c.FillTriangle({e.x + side * 3, e.y + 12}, 4, 0, kSweat);
    }
}

// The inner ends sit 6 pixels higher than the outer ones, and that slant makes the brows look
// worried.
void WorriedBrows(lp::PixelCanvas& c, Face f) {
    for (float side : {-1.0f, 1.0f})
        c.Line({f.cx + side * 8, f.cy - 22}, {f.cx + side * 26, f.cy - 16}, 4, kInk);
}

// In the idle pose f.cy already contains the bob, so passing bob again moves the drop 6 pixels
// while the head moves 3, and it seems to slide down the face.
void SweatDrop(lp::PixelCanvas& c, Face f, float bob) {
    const Vector2 d{f.cx + 40, f.cy - 24 + bob};
    c.FillCircle(d, 7, kSweat);
    c.FillTriangle({d.x, d.y - 7}, 6, 0, kSweat);
}

void Smile(lp::PixelCanvas& c, Face f) {
    c.Polyline({{f.cx - 12, f.cy + 16}, {f.cx - 5, f.cy + 22}, {f.cx, f.cy + 17}, {f.cx + 5, f.cy + 22},
                {f.cx + 12, f.cy + 16}},
               3, kInk);
}

void Wobble(lp::PixelCanvas& c, Face f) {
    c.Polyline({{f.cx - 12, f.cy + 22}, {f.cx - 6, f.cy + 18}, {f.cx, f.cy + 22}, {f.cx + 6, f.cy + 18},
                {f.cx + 12, f.cy + 22}},
               3, kInk);
}

void Frown(lp::PixelCanvas& c, Face f) {
    c.Polyline({{f.cx - 12, f.cy + 26}, {f.cx, f.cy + 18}, {f.cx + 12, f.cy + 26}}, 3, kInk);
}

void BigMouth(lp::PixelCanvas& c, Face f) {
    c.FillCircle({f.cx, f.cy + 22}, 10, ArtKit::Hex(0x8a2a30));
    // The tongue's lowest point, 27 + 5, equals the mouth's, 22 + 10, so it rests on the lower lip
    // without spilling over.
    c.FillCircle({f.cx, f.cy + 27}, 5, ArtKit::Hex(0xff7a8a));
}

void Paw(lp::PixelCanvas& c, Vector2 shoulder, Vector2 hand, Color fur) {
    c.Line(shoulder, hand, 16, fur);
    c.FillCircle(hand, 11, fur);
    c.FillCircle(hand, 6, kBelly);
}

// Direction of the aim sector on the canvas (y down).
Vector2 SectorDir(int sector) {
    // These vectors have length 1 (0.8 and 0.6), so the throw code can multiply them by plain
    // pixel distances.
    if (sector == 1) return {-0.8f, -0.6f};
    if (sector == 3) return {0.8f, -0.6f};
    return {0, -1};
}

std::shared_ptr<lp::Sprite> Draw(int pose, int sector, int frame) {
    lp::PixelCanvas c(S, S);
    // Breathing belongs to the two idle poses. The throws and WON use the frame number for their
    // paws instead, and LOST looks the same in both frames.
    const bool idle = pose == LauncherArt::CALM || pose == LauncherArt::WORRIED;
    const float bob = idle && frame == 1 ? 3.0f : 0.0f;
    const Color fur = pose == LauncherArt::LOST ? Color::Lerp(kFur, ArtKit::Hex(0x9a9aa8), 0.45f) : kFur;
    const float look = sector == 1 ? -1.0f : sector == 3 ? 1.0f : 0.0f;
    const float lean = pose == LauncherArt::LOST ? 0 : look * 6;
    Face f{96 + lean, (pose == LauncherArt::LOST ? 74.0f : 66.0f) + bob, look};

    c.Glow({96, 120}, 90, ArtKit::Hex(0xffd76a, pose == LauncherArt::WON ? 0.55f : 0.25f));
    Body(c, bob, fur);
    Ears(c, f, pose == LauncherArt::LOST, fur);
    Head(c, f, fur);

    // The shoulders carry the bob, and the idle hands add it too, so the arms move with the body
    // without stretching.
    const Vector2 left{70, 138 + bob}, right{122, 138 + bob};
    switch (pose) {
    case LauncherArt::CALM:
        OpenEyes(c, f, 9);
        Smile(c, f);
        c.FillCircle({f.cx - 30, f.cy + 12}, 6, kBlush);
        c.FillCircle({f.cx + 30, f.cy + 12}, 6, kBlush);
        Paw(c, left, {66, 160 + bob}, fur);
        Paw(c, right, {126, 160 + bob}, fur);
        break;
    case LauncherArt::WORRIED:
        OpenEyes(c, f, 11);
        WorriedBrows(c, f);
        Wobble(c, f);
        SweatDrop(c, f, bob);
        Paw(c, left, {80, 120 + bob}, fur);
        Paw(c, right, {112, 120 + bob}, fur);
        break;
    case LauncherArt::CALM_THROW:
    case LauncherArt::WORRIED_THROW: {
        const bool worried = pose == LauncherArt::WORRIED_THROW;
        OpenEyes(c, f, worried ? 11 : 9);
        if (worried) {
            WorriedBrows(c, f);
            SweatDrop(c, f, 0);
        }
        BigMouth(c, f);
        const Vector2 d = SectorDir(sector);
        // The arm on the side of the aim throws, and a shot straight up uses the right one. For
        // sector 3 the shoulder is (122, 138), which puts the hand at (98, 94) in frame 0 and at
        // about (159, 110) in frame 1.
        const Vector2 shoulder = sector == 1 ? left : right;
        // Frame 0 winds up behind the head, frame 1 follows through towards the aim.
        const Vector2 hand = frame == 0 ? Vector2{shoulder.x - d.x * 30, shoulder.y - 44}
                                        : Vector2{shoulder.x + d.x * 46, shoulder.y + d.y * 46};
        Paw(c, shoulder, hand, fur);
        Paw(c, sector == 1 ? right : left, {sector == 1 ? 126.0f : 66.0f, 160}, fur);
        // Three speed lines trail the hand, each 14 pixels long. They start 16, 25 and 34 pixels
        // behind it along the throw and are set 8 pixels apart across it, using d turned by a
        // quarter.
        if (frame == 1)
            for (int i = 0; i < 3; ++i)
                c.Line({hand.x - d.x * (16 + 9 * i) - d.y * (i - 1) * 8, hand.y - d.y * (16 + 9 * i) + d.x * (i - 1) * 8},
                       {hand.x - d.x * (30 + 9 * i) - d.y * (i - 1) * 8, hand.y - d.y * (30 + 9 * i) + d.x * (i - 1) * 8},
                       3, ArtKit::Hex(0xffffff, 0.8f));
        break;
    }
    case LauncherArt::LOST:
        CrossEyes(c, f);
        Frown(c, f);
        Paw(c, left, {70, 176}, fur);
        Paw(c, right, {122, 176}, fur);
        break;
    case LauncherArt::WON:
    default:
        HappyEyes(c, f);
        BigMouth(c, f);
        c.FillCircle({f.cx - 30, f.cy + 12}, 7, kBlush);
        c.FillCircle({f.cx + 30, f.cy + 12}, 7, kBlush);
        Paw(c, left, {frame == 0 ? 40.0f : 48.0f, frame == 0 ? 70.0f : 80.0f}, fur);
        Paw(c, right, {frame == 0 ? 152.0f : 144.0f, frame == 0 ? 70.0f : 80.0f}, fur);
        for (int i = 0; i < 3; ++i) {
            // The stars stand a third of a turn apart on a flat ellipse round the head. Frame 1
            // moves them on by 20 degrees and turns each by 36, half the 72 degrees between two
            // points, so points and notches swap and the stars twinkle.
            const float a = (frame * 20.0f + i * 120.0f) * lp::kDeg2Rad;
            c.FillStar({96 + std::cos(a) * 78, 70 + std::sin(a) * 40}, 12, 5, 5, frame * 36.0f,
                       ArtKit::Hex(0xffe070));
        }
        break;
    }
    (void)kFurDark;
    return ArtKit::ToSprite(c, "launcher", LauncherArt::WORLD_WIDTH);
}

// Index 4 has no case of its own and comes out white through the default.
Color DotColour(int index) {
    switch (index) {
    case 0: return ArtKit::Hex(0x2f7fe8);
    case 1: return ArtKit::Hex(0xe53935);
    case 2: return ArtKit::Hex(0xf7c51e);
    case 3: return ArtKit::Hex(0x3fb548);
    case 5: return ArtKit::Hex(0xff7fc4);
    case 6: return ArtKit::Hex(0x8e44c9);
    default: return ArtKit::Hex(0xffffff);
    }
}

}  // namespace

// Clamping has to come before the lookup, since the values index the table directly and sector 1
// lives in row 0. The returned reference points into a static slot, so it stays valid after the
// call.
const std::shared_ptr<lp::Sprite>& LauncherArt::Frame(int pose, int sector, int frame) {
    pose = std::clamp(pose, 0, 5);
    sector = std::clamp(sector, 1, 3);
    frame = std::clamp(frame, 0, 1);
    // Asked for every frame while the character is shown: found again without building its key.
    static std::shared_ptr<lp::Sprite> known[6][3][2];
    std::shared_ptr<lp::Sprite>& slot = known[pose][sector - 1][frame];
    if (!slot) {
        const std::string key =
            "launcher/" + std::to_string(pose) + "/" + std::to_string(sector) + "/" + std::to_string(frame);
        slot = ArtKit::Cached(key, [=] { return Draw(pose, sector, frame); });
    }
    return slot;
}

// Apart from two whole names, a name must be a known prefix plus one sector digit: "nem-lolang3"
// gives WORRIED_THROW and sector 3. The outputs are written only when the result is true, so
// callers keep their old values on false.
bool LauncherArt::PoseOf(const std::string& animation, int& pose, int& sector) {
    struct Prefix {
        const char* name;
        int pose;
    };
    // Longest names first: "nem-lolang" must not read as "nem".
    static const Prefix prefixes[] = {{"nem-lolang", WORRIED_THROW}, {"dung im", CALM}, {"lolang", WORRIED},
                                      {"nem", CALM_THROW}};
    if (animation == "thua") {
        pose = LOST;
        sector = 2;
        return true;
    }
    if (animation == "thang") {
        pose = WON;
        sector = 2;
        return true;
    }
    for (const Prefix& p : prefixes) {
        const std::string_view n = p.name;
        // The length must match exactly, so "nem-lolang2" with 11 characters cannot pass for
        // "nem", which needs 4.
        if (animation.size() == n.size() + 1 && std::string_view(animation).substr(0, n.size()) == n) {
            const char s = animation.back();
            // Giving up at once is fine here: the prefixes all differ in length, so no other entry
            // could fit this name.
            if (s < '1' || s > '3') return false;
            pose = p.pose;
            sector = s - '0';
            return true;
        }
    }
    return false;
}

std::shared_ptr<lp::Sprite> LauncherArt::Dot(int index) {
    // Clamped before the key is built, so out-of-range indices share the pictures of 0 and 6.
    index = std::clamp(index, 0, 6);
    return ArtKit::Cached("aimdot/" + std::to_string(index), [index] {
        lp::PixelCanvas c(32, 32);
        const Color col = DotColour(index);
        c.Glow({16, 16}, 15, ArtKit::WithAlpha(col, 0.5f));
        c.FillShadedCircle({16, 16}, 9, col, 0.8f);
        c.Ring({16, 16}, 9, 1.5f, ArtKit::Hex(0xffffff, 0.7f));
        return ArtKit::ToSprite(c, "aimdot", 0.2f);
    });
}
