/*
 * Builds the shared pieces of the promotion screens and shapes text to fit them. Card, Button and
 * CloseButton all start from Picture, which places a sprite relative to the parent's middle, and
 * then turn on pointer hits. Cut and Wrap work on UTF-8 text and count characters, not bytes.
 */
#include "promo/PromoUi.h"

#include "art/MenuArt.h"
#include "art/PromoArt.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "scenes/UiBuild.h"

using namespace lp;

namespace promoui {

namespace {
const Vector2 kMid{0.5f, 0.5f};
}

GameObject* Overlay(Transform* parent, const std::string& name, float dim) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->StretchToParent();
    auto* back = g->AddComponent<UIImage>();
    back->color = Color(0.02f, 0.03f, 0.08f, dim);
    back->raycastTarget = true;
    // Starts hidden, so the caller can fill it first and must activate it to show it.
    g->SetActive(false);
    return g;
}

UIImage* Card(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& title) {
    auto* img = Picture(parent, name, pos, size, PromoArt::Panel(static_cast<int>(size.x), static_cast<int>(size.y)));
    img->raycastTarget = true;
    // The offset is taken from the card's middle: a card 400 high has its title at y = 156.
    Text(img->transform(), "Title", {0, size.y / 2 - 44}, {size.x - 60, 48}, title, 36, Color::Hex(0xffe9a8));
    return img;
}

UIImage* Picture(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, std::shared_ptr<Sprite> sprite) {
    auto* img = uibuild::Rect(parent, name, kMid, pos, size)->gameObject()->AddComponent<UIImage>();
    img->sprite = std::move(sprite);
    // Plain pictures don't take pointer hits; callers that need them switch this back on
    // afterwards.
    img->raycastTarget = false;
    return img;
}

UIButton* Button(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, int tint,
                 const std::string& label, std::function<void()> action) {
    UIImage* img = Picture(parent, name, pos, size, MenuArt::Button(tint));
    img->raycastTarget = true;
    // The text scales with the button: a height of 100 gives a font size of 42.
    Text(img->transform(), "Label", {0, 3}, size, label, size.y * 0.42f, Color::White());
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    return b;
}

UIButton* CloseButton(Transform* parent, const std::string& name, Vector2 pos, std::function<void()> action) {
    UIImage* img = Picture(parent, name, pos, {64, 64}, PromoArt::Close());
    img->raycastTarget = true;
    auto* b = img->gameObject()->AddComponent<UIButton>();
    b->onClick = std::move(action);
    return b;
}

UIText* Text(Transform* parent, const std::string& name, Vector2 pos, Vector2 size, const std::string& text,
             float fontSize, Color color, TextAnchor align) {
    return uibuild::Label(parent, name, kMid, pos, size, text, fontSize, color, align);
}

std::string Cut(const std::string& text, size_t limit) {
    size_t chars = 0, at = 0;
    for (; at < text.size(); ++at) {
        // UTF-8 continuation bytes have the form 10xxxxxx. Skipping them makes the loop stop on
        // the first byte of a character, so the cut never splits one: "Привет" with limit 3 stops
        // at byte 6 and gives "При...".
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // inside a character
        if (chars == limit) break;
        ++chars;
    }
    // Shorter than the limit stays as it is; otherwise the first limit characters and "...".
    if (chars < limit) return text;
    return text.substr(0, at) + "...";
}

std::string Wrap(const std::string& text, size_t width) {
    std::string out, line, word;
    auto chars = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    auto flush = [&] {
        if (word.empty()) return;
        // The 1 is the joining space. At width 10, "one two three" breaks before "three", because
        // 7 + 1 + 5 is 13. A word wider than the limit gets a line to itself, unbroken.
        if (!line.empty() && chars(line) + 1 + chars(word) > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char c : text) {
        // Line breaks in the input count as spaces, and runs of either collapse into one.
        if (c == ' ' || c == '\n') flush();
        else word += c;
    }
    // No separator follows the last word, so it would be lost without this call.
    flush();
    return out + line;
}

}  // namespace promoui
