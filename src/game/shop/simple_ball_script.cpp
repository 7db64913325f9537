/*
 * Gives the plain preview ball a texture made from a theme's ball and stroke colours, once, when
 * the component starts.
 */
#include "game/shop/simple_ball_script.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/ball/ball_script.h"
#include "game/records/game_data.h"
#include "game/records/theme.h"
#include "game/rules/my_constants.h"

namespace bb {

void SimpleBallScript::Start() {
    const GameData& d = GameData::data;
    // The override needs both its flag and a theme; otherwise the current level's palette entry is
    // used.
    Theme theme = d.overrideColors && d.overrideTheme ? *d.overrideTheme
                                                      : Theme(MyConstants::colors[size_t(MyConstants::paletteIndex(d.level))]);
    if (auto* r = gameObject().getComponent<MeshRenderer>(); r && r->material())
        r->material()->mainTexture = plainBallTexture(theme.ballColor, theme.strokeColor);
}

} // namespace bb
