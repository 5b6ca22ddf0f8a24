#pragma once
// The short-lived scene objects a bubble leaves behind when it pops or
// breaks: a burst of particles in its colour and the points it earned,
// floating up and fading. Each object removes itself.

#include <string>

#include "platform/GameObject.h"
#include "platform/Math.h"

class PopEffects {
public:
    /// A one-shot particle burst at a world position, in the colour of kind
    /// code `kind` (white for kinds that are no colour). count particles.
    static void Burst(lp::Vector3 position, int kind, int count);
    /// Seconds a points label shows, and how far it rises meanwhile.
    static constexpr float LABEL_SECONDS = 0.8f, LABEL_RISE = 0.35f;
    /// Points earned within this world distance of a label still showing
    /// join it: it shows the sum and starts again. A group popping or
    /// falling together then reads as a few totals instead of a label on
    /// every bubble, and bonus shots from one spot count up on one label.
    static constexpr float MERGE_RADIUS = 1.6f;

    /// The points text at a world position; it rises and fades in
    /// LABEL_SECONDS, or joins a nearby label (see MERGE_RADIUS). Nothing is
    /// shown for 0 points or while Bubble::showPointTexts is off. The labels
    /// showing are the dump member "pointLabels" (absent when none shows):
    /// [{text, box: [left, bottom, width, height]}] in world units.
    static void Points(lp::Vector3 position, int points);
    /// The width a label of text takes at line height height (an upper bound).
    static float LabelWidth(const std::string& text, float height);
    /// An instance of an effect template at a world position, turned by
    /// eulerZ degrees, removed after seconds. Nothing for an empty template.
    static void Show(const lp::Template& tpl, lp::Vector3 position, float eulerZ, float seconds);
};
