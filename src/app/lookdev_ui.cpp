/*
 * Builds a fixed test screen: a canvas holding a rounded badge and three centred lines of text,
 * all hung from the top edge, so that negative y values move them down.
 */
#include "app/lookdev_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bb {

namespace {

Text& addText(Scene& scene, Transform& parent, const char* content, float y, float size) {
    GameObject& go = createUiObject(scene, "Text", &parent);
    auto* rect = go.getComponent<RectTransform>();
    // The anchors span the parent's full width, so a width delta of -80 leaves 40 units free on
    // each side; the height follows the font, 168 for size 120.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, y};
    rect->sizeDelta = {-80, size * 1.4f};
    Text& text = go.addComponent<Text>();
    text.text = content;
    text.style.fontSize = size;
    text.style.align = TextAlign::Center;
    text.color = Color::white();
    text.shadowOffset = {0, -6};
    return text;
}

} // namespace

void addLookdevUi(Scene& scene) {
    Canvas& canvas = createCanvas(scene, "LookdevCanvas");
    Transform& root = canvas.transform();
    GameObject& badge = createUiObject(scene, "Badge", &root);
    auto* rect = badge.getComponent<RectTransform>();
    // Both anchors meet at one point, so sizeDelta is here the badge's actual size.
    rect->anchorMin = rect->anchorMax = {0.5f, 1};
    rect->pivot = {0.5f, 1};
    rect->anchoredPosition = {0, -250};
    rect->sizeDelta = {560, 120};
    Image& pill = badge.addComponent<Image>();
    pill.shape = ImageShape::RoundedRect;
    // Half the height of 120, which makes the ends full semicircles.
    pill.cornerRadius = 60;
    pill.color = Color(0, 0, 0, 0.25f);
    addText(scene, root, "BEAKBALL", -90, 120);
    addText(scene, root, "<sprite=0> 12,345", -265, 80);
    addText(scene, root, "\xE7\x82\xB9\xE5\x87\xBB\xE5\xBC\x80\xE5\xA7\x8B", -400, 90); // "tap to start"
}

} // namespace bb
