/*
 * Fills a row of slots with skin models, one call per slot, and registers the templates those
 * models are made from. Both sides build the resource path with the same helper, so a lookup
 * matches its registration. Registration has to come before the first ShowSkin, or the slot stays
 * empty.
 */
#include "game/shop/simple_skins.h"

#include <string>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "game/ball/ball_script.h"
#include "game/rules/skins.h"
#include "game/shop/skin_stand.h"

namespace bb {

Random SimpleSkins::rng{int(0x5eed)};

namespace {
std::string shelfPath(const SkinInfo& skin) { return std::string("SimpleSkins/") + skin.name; }
} // namespace

void SimpleSkins::ShowSkin(int sid) {
    const SkinInfo* skin = findSkin(sid);
    // An unknown skin or unusable slot returns here without using up a slot.
    if (!skin || nextSlot >= int(skinSlots.size()) || !skinSlots[size_t(nextSlot)]) {
        logWarning("SimpleSkins: no slot or no skin for " + std::to_string(sid));
        return;
    }
    const Template* t = engine().resources().findTemplate(shelfPath(*skin));
    if (!t) logWarning("could not load from resources: " + shelfPath(*skin));
    else {
        // The picture's ball behaviour wakes as the template is made, before it goes.
        Ref<BallScript> gameBall = BallScript::ball;
        scene().instantiate(*t, skinSlots[size_t(nextSlot)].get());
        BallScript::ball = gameBall;
    }
    // Advances even when the template was not found, so later skins still land on their own slots.
    nextSlot += 1;
}

void registerSimpleSkinTemplates(Resources& resources) {
    for (const SkinInfo& skin : skinTable()) {
        Skin id = skin.skin;
        // The model is built when the template is instantiated, not here, so the lambda keeps its
        // own copy of the id.
        resources.addTemplate(shelfPath(skin), Template{shelfPath(skin), [id](Scene& s) -> GameObject& {
                                                            GameObject* ball = displaySkin(s, id, DisplayParts::WithStick);
                                                            // The builder must return a reference, so a skin
                                                            // without a model yields an empty named object.
                                                            return ball ? *ball : s.createObject("missing skin");
                                                        }});
    }
}

} // namespace bb
