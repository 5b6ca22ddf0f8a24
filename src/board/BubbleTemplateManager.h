#pragma once
// The scene's lookup of bubble templates by kind code and of tutorial texts
// by name. The template references are scene content; InstallDefaultContent
// fills them with the game's own procedural looks.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"

class BubbleTemplateManager : public lp::Component {
public:
    /// The instance of the current scene: set when its object is created,
    /// cleared when it is destroyed.
    static inline BubbleTemplateManager* _instance = nullptr;

    // Template codes that are no kind.
    static constexpr int TEMPLATE_MORPH_MARK = 26;
    static constexpr int TEMPLATE_KIT = 100;
    static constexpr int TEMPLATE_BADBOON = 200;
    static constexpr int TEMPLATE_PLUS = 300;
    static constexpr int TEMPLATE_DRAGON_EFFECT = 156;
    static constexpr int TEMPLATE_SCORE_TEXT = 157;

    /// The template for a code (kind or template code) of the current scene's
    /// instance; an empty template without an instance. For a code outside
    /// the catalogue logs a warning, sets newId to a random colour 0 to 3 and
    /// gives that colour's template; otherwise newId is left as it was.
    static lp::Template GetTemplate(int id, int& newId);
    /// A board with kinds of its own (the endless field) sets this while it
    /// plays; an empty template from it falls back to the catalogue.
    static inline std::function<lp::Template(int id)> kindLooks;
    /// Whether that board shows this kind its own way (its codes then mean
    /// nothing to the catalogue's locks and chains).
    static bool HasOwnLook(int id) { return kindLooks && kindLooks(id); }
    lp::Template GetBubbleWithID(int id, int& newId);
    /// A uniform colour slot 0 to 3, or 0 to 5 when the current level is above 210.
    static int GetRandomNormalBubble();

    /// The tutorial text of that field name, or nothing when there is no such field.
    std::optional<std::string> GetTutorialText(std::string_view name) const;
    std::optional<std::string> GetTutorialDesc(std::string_view name) const { return GetTutorialText(name); }
    /// Position of name in TutorialList, or -1 (also without an instance).
    static int GetIndexOf(std::string_view name);
    int IndexOf(std::string_view name) const;

    /// Fills every template reference with the game's own looks.
    void InstallDefaultContent();
    /// The cannon look carries the cannon that fires from it (the looks alone
    /// are still, as in the art gallery).
    void ArmCannons();

    // Bubble looks.
    std::vector<lp::Template> NormalBubbleTemplates;  // blue, red, yellow, green, plain, purple, pink
    lp::Template FireTemplate, WaterTemplate, LeafTemplate, SunTemplate;
    lp::Template RainbowTemplate, MetalTemplate, SpikeTemplate, IceTemplate;
    std::vector<lp::Template> SpecialTemplates;       // [2] death, [3] cloud
    lp::Template DragonEggTemplate;
    std::array<lp::Template, 3> ChainTemplates;       // looks A, B, C, unturned
    std::array<lp::Template, 3> LockTemplates;        // looks A, B, C, unturned
    std::vector<lp::Template> BumperTemplates;        // three looks, unturned
    lp::Template MorphTemplate;                       // the morph mark
    lp::Template LanternDrainBubbleTemplate, GiftTemplate, SmokeTemplate, CannonTemplate;
    lp::Template NeutralisedTemplate;
    // Sub-type accessories.
    lp::Template KitTemplate, BadboonTemplate, PlusTemplate, LanternFillerTemplate;
    // Effects and other templates other parts of the game use.
    lp::Template comboText, coin, LanternFill, LanternDrain, CloudExplosion, LanternDrainExplosion, bomb;
    lp::Template giftExplosion, dragonEffect, ScoreText;
    lp::Template CannonFlash;  // the flash at a cannon's mouth as it fires, drawn along +x
    lp::Template RedParticle, BlueParticle, GreenParticle, YellowParticle, face, Particle;

    std::vector<std::string> TutorialList;

    // Tutorial texts, by field name.
    std::string tutorial_1_1_1 = "Tab where you want to throw!";
    std::string tutorial_1_1_2 = "Match 3 Bubbles of the same color to pop!";
    std::string tutorial_1_1_3;
    std::string tutorial_1_2_1 = "Tab Play to start a level";
    std::string tutorial_1_2_2 = "Rescue all the kits to win";
    std::string tutorial_1_2_3 = "Complete the level before you run out of bubbles";
    std::string tutorial_1_3_1 = "Tab here to switch bubbles!";
    std::string tutorial_1_4_1 = "Bounce off walls to make skill shots!";
    std::string tutorial_1_5_1 = "Fill landterns by popping or dropping bubbles of that color!";
    std::string tutorial_1_5_2 = "Tab the landtern to active Fire!";
    std::string tutorial_1_5_3 = "Fire explodes when it lands!";
    std::string tutorial_1_6_1 = "Fire explode when popped!";
    std::string tutorial_1_7_1 = "Tab an empty landtern to fill it instantly!";
    std::string tutorial_1_7_2 = "You can refill landtern with coins.";
    std::string tutorial_1_8_1 = "The Vine grow up when you throw it!";
    std::string tutorial_1_8_2 = "Tab the landtern to active Vine!";
    std::string tutorial_1_9_1 = "The Vine clears bubbles when popped!";
    std::string tutorial_1_10_1 = "Combine landterns to create a Combo Blast!";
    std::string tutorial_1_10_2 = "Combo Blast pop more bubbles!";
    std::string tutorial_2_1_1 = "Metal Bubbles cannot be matched. Drop them by popping bubbles around them!";
    std::string tutorial_2_2_1 = "Rainbow Bubble can be matched with any color!";
    std::string tutorial_2_3_1 = "The Super Aim gives you more precise aiming, even off wall bounces!";
    std::string tutorial_2_3_2 = "The Super Aim gives you more precise aiming, even off wall bounces!";
    std::string tutorial_2_4_1;
    std::string tutorial_2_4_2 = "The Super Swap lets you see the next 3 bubbles and swap between them!";
    std::string tutorial_2_5_1 = "Water washes away an entire row of bubbles!";
    std::string tutorial_2_5_2 = "Tab the landtern to active Water!";
    std::string tutorial_2_6_1 = "Water washes away an entire row of bubbles when popped!";
    std::string tutorial_2_7_1 = "The more landterns you combine, the bigger the blast!";
    std::string tutorial_2_7_2 = "Combine landterns to create a Super Combo Blast!";
    std::string tutorial_2_7_3 = "The more landterns you combine, the bigger the blast!";
    std::string tutorial_2_8_1 = "Sun shoots rays in 3 directions!";
    std::string tutorial_2_8_2 = "Tab the lantern to active Sun!";
    std::string tutorial_2_10_1 = "Combine all landterns to create an Ultra Combo Blast!";
    std::string tutorial_3_1_1 = "Pop bubbles next to a Frozen Bubble to thaw its ice layer!";
    std::string tutorial_3_2_1 = "Unleash the Eagle Bubbles to destroy 9 bubble rows!";
    std::string tutorial_4_1_1 = "Avoid Spike Bubbles - They will pop any unmatched bubbles that touch them!";
    std::string tutorial_5_1_1 = "Bumper bubbles bounce away bubbles that come their way";
    std::string tutorial_6_1_1 = "The Morph Bubbles change color every move!";
    std::string tutorial_7_1_1 = "Pop the bubble with the lock on it to break the chain!";
    std::string tutorial_7_1_2 = "Remember to use landterns! They can help you break locks!";
    std::string tutorial_8_1_1 = "Don't pop the Badboon bubble or he will steal 2 of your supply bubbles!";
    std::string tutorial_9_1_1 = "Pop the + Bubble to get 2 more supply bubbles!";
    std::string tutorial_10_1_1 = "Don't pop the Death Bubbles or it's round over!";
    std::string tutorial_10_2_1;
    std::string tutorial_13_1_1;
    std::string tutorial_15_1_1;
    std::string tutorial_17_1_1;
    std::string tutorial_17_2_1;
    std::string tutorial_18_10_1;
    std::string tutorial_22_1_1 = "Woah, look! New Bubble colors , Pop them!";
    std::string tutorial_24_1_1;
    std::string tutorial_27_1_1;
    std::string tutorial_37_1_1;
    std::string tutorial_43_1_1;
    std::string tutorial_47_1_1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    lp::Template Normal(int slot) const;
};
