/*
 * Builds a full-screen prompt with two round buttons, a house and a double arrow, and later
 * reveals it. Building leaves the whole group transparent and deaf to input; showHomeTowerPrompt
 * then turns input on and fades the same group in. A press goes to the current GameBehaviour,
 * which either enters the home tower or starts the next level.
 */
#include "game/ui/home_tower_prompt.h"

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/tween/tweens.h"
#include "game/flow/game_behaviour.h"
#include "game/ui/ui_kit.h"

namespace bb {

using namespace ui_kit;

namespace {

// A house: a roof (a square turned 45 degrees) over a body with a door.
void house(Scene& s, Transform& parent, Color c) {
    // The turned square is about 156 wide before its corners are rounded, so it juts out past the
    // 112 wide body as eaves. Its lowest corner, near y = -48, stays inside the body, whose bottom
    // is at -67, and the shared colour hides the overlap.
    GameObject& roof = box(s, "roof", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {110, 110}});
    rounded(roof, c, 14);
    roof.transform().setLocalEulerAngles({0, 0, 45});
    GameObject& body = box(s, "body", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -24}, {112, 86}});
    rounded(body, c, 10);
    // The door hangs from a pivot at its bottom edge, so y = -66 sets it on the floor of the body.
    GameObject& door = box(s, "door", parent, {{0.5f, 0.5f}, {0.5f, 0}, {0, -66}, {32, 48}});
    rounded(door, Color::white(), 8);
}

Button& choice(Scene& s, Transform& parent, const char* name, float x, Color c) {
    GameObject& go = box(s, name, parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {260, 260}});
    return button(s, go, c, 130);
}

} // namespace

void showHomeTowerPrompt(CanvasGroup& prompt) {
    prompt.interactable = true;
    prompt.blocksRaycasts = true;
    CanvasGroup* p = &prompt;
    // The fade starts from the current opacity, so a prompt that is already partly visible does
    // not jump back to 0.
    tween::alpha(prompt, prompt.alpha, [p](float a) { p->alpha = a; }, 1, 0.3f);
}

CanvasGroup& buildHomeTowerPrompt(Scene& s, Transform& canvas) {
    GameObject& root = fill(s, "enterHomeTowerPrompt", canvas);
    CanvasGroup& group = root.addComponent<CanvasGroup>();
    group.alpha = 0;
    // Opacity only affects drawing. These two flags keep the unseen prompt from catching taps
    // meant for what lies under it.
    group.interactable = false;
    group.blocksRaycasts = false;
    GameObject& row =
        box(s, "buttons", root.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {700, 260}});
    // With centres at -170 and 170 and a width of 260 each, the two buttons leave a gap of 80
    // between them.
    Button& home = choice(s, row.transform(), "home", -170, kOrange);
    house(s, home.gameObject().transform(), Color::white());
    home.onClick.addListener([] {
        if (GameBehaviour* gb = GameBehaviour::gb.get()) gb->GoToHome();
    });
    Button& next = choice(s, row.transform(), "next", 170, kGreen);
    GameObject& arrow =
        box(s, "arrow", next.gameObject().transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {220, 140}});
    label(arrow, "\u25B6\u25B6", 90).outlineWidth = 0;
    next.onClick.addListener([] {
        if (GameBehaviour* gb = GameBehaviour::gb.get()) gb->NextLevelFromTower();
    });
    return group;
}

} // namespace bb
