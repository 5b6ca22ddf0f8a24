#pragma once
// The short-lived scene objects a bubble leaves behind when it pops or
// breaks: a burst of particles in its colour and the points it earned,
// floating up and fading. Each object removes itself.

#include "platform/GameObject.h"
#include "platform/Math.h"

class PopEffects {
public:
    /// A one-shot particle burst at a world position, in the colour of kind
    /// code `kind` (white for kinds that are no colour). count particles.
    static void Burst(lp::Vector3 position, int kind, int count);
    /// The points text at a world position; it rises and fades in 0.8 s.
    /// Nothing is shown for 0 points or while Bubble::showPointTexts is off.
    static void Points(lp::Vector3 position, int points);
    /// An instance of an effect template at a world position, turned by
    /// eulerZ degrees, removed after seconds. Nothing for an empty template.
    static void Show(const lp::Template& tpl, lp::Vector3 position, float eulerZ, float seconds);
};
