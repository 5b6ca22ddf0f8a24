#pragma once
// The power effect player: what the field shows while a power bubble pops.
// Fireballs spread from the cell, water runs along rows, vines and trees
// grow, sun rays burst, and the four powers bring the dragon and the birds.
// Effect cells are pooled; leaf bursts are reused per type. Effects are
// parented to the board so they move with the field; they change nothing
// on the board.

#include <array>
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Sequence.h"

#include <memory>
#include <vector>

#include "platform/Render.h"

class Bubble;
class GameplayController;

/// The looks of one effect cell, by animator state; the cell's renderer
/// takes the look of the state it plays.
class EffectCellLooks : public lp::Component {
public:
    struct Look {
        std::string state;
        std::shared_ptr<lp::Sprite> sprite;
        lp::BlendMode blend = lp::BlendMode::Alpha;
    };
    std::vector<Look> looks;
    /// Puts the look of state on the cell's SpriteRenderer (unknown states keep the last).
    void Show(const std::string& state);
    std::string TypeName() const override { return "EffectCellLooks"; }
};

class Effect : public lp::Component {
public:
    static inline Effect* instance = nullptr;

    GameplayController* gameplayController = nullptr;
    std::deque<lp::GameObject*> EffectBubbles;  // reusable effect cells
    lp::GameObject *Tree1Green = nullptr, *Tree3Green = nullptr, *Tree11Green = nullptr, *Tree3Red = nullptr;
    /// One effect cell: a SpriteRenderer, EffectCellLooks and an Animator with
    /// "FireActive", "EarthActive", "SunExplore", "WaterActive" and "WaterExplore".
    lp::Template effect;
    std::array<lp::Template, 4> LeafTemplates;
    lp::Template BirdTemplate, Bird2, bird3;
    std::array<lp::Template, 2> birds;
    lp::Template DragonBurst, CombineFirstEffect;
    lp::GameObject* tmp = nullptr;
    std::array<lp::GameObject*, 4> birdSlots{};
    float BIRD_FLY_TIME = 2;
    float VINE_TIME = 2;

    /// Effect cells made so far (the pool's misses).
    int cellsCreated = 0;

    // Timed patterns.
    lp::Sequence ActiveFire(int x, int y, lp::Transform* parent);
    lp::Sequence ActiveEarthRun(int x, int y, lp::Transform* parent);
    lp::Sequence ActiveFireCombineEffect(lp::Transform* m, int fromColumn, int toColumn, int fromRow, int toRow);
    lp::Sequence ActiveWaterCombineEffect(lp::Transform* m, int fromCol, int toCol, int fromRow, int toRow, int type);
    lp::Sequence HiddenEffect(int type, lp::GameObject* obj, float waitTime);
    // Single effects.
    void CreateFireBall(int x, int y, int angle, lp::Transform* parent);
    void CreateEarthBall(int x, int y, lp::Transform* parent, int type);
    void ActiveEarth(int x, int y, lp::Transform* parent);
    void ActiveEarthFire(int x, int y, lp::Transform* parent);
    void BreakLeafBubble(lp::Vector3 pos, int type);
    lp::GameObject* Spawner(int type, lp::Vector3 pos, const lp::Template& tpl, float TIME, lp::Transform* parent);
    void BurstDragon(lp::Vector3 Pos);
    void CreateCrystal() {}
    void EnableBird();
    void DisableBird();
    void CreateBird();
    lp::GameObject* BirdFlying();

    /// The power branch of a bubble's pop, by its effectID (played on the bubble).
    lp::Sequence PowerPop(Bubble& b);

    std::string TypeName() const override { return "Effect"; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    lp::GameObject* TakeCell();
    lp::Vector3 CellPosition(int x, int y) const;
    lp::GameObject* PlaceCell(int x, int y, lp::Transform* parent, float angle, const char* state, float hideAfter);
};
