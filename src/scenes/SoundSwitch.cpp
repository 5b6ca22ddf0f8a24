/*
 * Builds a switch as one button object with two stretched child pictures, and wires the button's
 * click to a CustomToggle on the same object, which receives the pictures as its on and off
 * groups.
 */
#include "scenes/SoundSwitch.h"

#include "audio/CustomToggle.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"

using namespace lp;

CustomToggle* BuildSoundSwitch(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                               std::shared_ptr<Sprite> (*picture)(bool on)) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    UIButton* button = g->AddComponent<UIButton>();
    // The switch plays its own tap, and flips at once.
    button->playPressSound = false;
    button->actionDelay = 0;
    CustomToggle* toggle = g->AddComponent<CustomToggle>();
    button->onClick = [toggle] { toggle->Toggle(); };
    // Asks picture once for each state and hands each face to its own group. Neither face is
    // hidden here, so the choice of which one shows is left to the toggle.
    for (bool on : {true, false}) {
        GameObject* face = GameObject::Create(on ? "On" : "Off", g->transform());
        face->AddComponent<RectTransform>()->StretchToParent();
        face->AddComponent<UIImage>()->sprite = picture(on);
        (on ? toggle->OnGroup : toggle->OffGroup) = face;
    }
    return toggle;
}
