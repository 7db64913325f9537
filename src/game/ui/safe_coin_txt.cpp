/*
 * Pins the panel's anchor to the top-right corner of the safe area, checking every frame and
 * acting only when the area differs from the last one applied, which also keeps the log line from
 * repeating.
 */
#include "game/ui/safe_coin_txt.h"

#include <sstream>

#include "engine/log/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace bb {

void SafeCoinTxt::Awake() {
    Panel = gameObject().getComponent<RectTransform>();
    Refresh();
}

void SafeCoinTxt::Update() { Refresh(); }

void SafeCoinTxt::Refresh() {
    Rect r = GetSafeArea();
    if (!(r == LastSafeArea)) ApplySafeArea(r);
}

Rect SafeCoinTxt::GetSafeArea() const { return safeArea(engine()); }

void SafeCoinTxt::ApplySafeArea(Rect r) {
    LastSafeArea = r;
    // The anchor is a fraction of the screen: a safe area of 1000 by 1900 from the origin of a
    // 1000 by 2000 screen gives (1, 0.95).
    const Screen& screen = engine().input().screen();
    if (Panel && screen.width > 0 && screen.height > 0)
        Panel->setAnchor({(r.x + r.width) / float(screen.width), (r.y + r.height) / float(screen.height)});
    std::ostringstream line;
    line << "New safe area applied to " << gameObject().name() << ": x=" << r.x << ", y=" << r.y
         << ", w=" << r.width << ", h=" << r.height << " on full extents w=" << screen.width
         << ", h=" << screen.height;
    logInfo(line.str());
}

} // namespace bb
