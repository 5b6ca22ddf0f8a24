#pragma once
// The power effect player of the game scene, with its effect cells, leaf
// bursts, the dragon and the birds.

class GameplayController;
class Effect;

Effect* BuildEffectPlayer(GameplayController& ctrl);
