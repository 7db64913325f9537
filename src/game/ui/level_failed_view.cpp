/*
 * Runs the screen a death brings up and builds its widgets. ShowForDeath wakes the view and calls
 * Show, which settles score and coins in GameData and then goes one of two ways: the continue
 * button and retry caption at once, or highScoreRoutine with fireworks and a banner when the best
 * score was beaten. Taps reach OnTap through DeathScreenBehaviour, and the flags set on those two
 * ways decide whether a tap is ignored, shrinks the banner or asks LevelFlow for a retry. The
 * build functions leave the button, caption, banner and sparkles switched off.
 */
#include "game/ui/level_failed_view.h"

#include <algorithm>
#include <memory>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "game/levels/level_context.h"
#include "game/levels/level_flow.h"
#include "game/objects/firework_controller.h"
#include "game/records/game_data.h"
#include "game/ui/continue_button.h"
#include "game/ui/death_screen_behaviour.h"
#include "game/ui/game_view.h"
#include "game/ui/high_score_text.h"
#include "game/ui/localization.h"
#include "game/ui/skip_button.h"
#include "game/ui/ui_kit.h"
#include "game/ui/ui_sparkles.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

Ref<LevelFailedView> LevelFailedView::instance;

namespace {
const Color kDim(0, 0, 0, 0.55f);
// How long the fireworks for a new best score fire before the banner comes up.
constexpr float kFireworksSeconds = 1.5f;
} // namespace

void LevelFailedView::Start() {
    shown = false;
    instance = this;
    Hide();
    // The screen waits switched off until a death wakes it.
    gameObject().setActive(false);
}

void LevelFailedView::OnDestroy() {
    // Another view may have taken over instance by now, and clearing it regardless would cut
    // ShowForDeath off from that one.
    if (instance.get() == this) instance.reset();
    ViewScript::OnDestroy();
}

void LevelFailedView::ShowForDeath() {
    LevelFailedView* view = instance.get();
    if (!view) return;
    // Start left the object inactive, so it is woken before Show starts a routine and the fade on
    // it.
    view->gameObject().setActive(true);
    view->Show();
}

void LevelFailedView::Show() {
    // A second pass would find the record already raised, turn shouldShowHighScore false and put
    // up the continue button in the middle of the fireworks.
    if (shown) return;
    shown = true;
    GameData& d = GameData::data;
    // Must be worked out before the next line raises the record, or it could not come out true.
    // With a best of 40, a score of 55 is a new best; a score of 40 only equals it and is not.
    shouldShowHighScore = d.bestScore < d.score;
    d.bestScore = std::max(d.bestScore, d.score);
    if (GameView* hud = GameView::instance.get()) {
        hud->ShowBestScore();
        hud->HideBanners(); // the screen's own banner and button take their place
    }
    // Coins picked up in a failed attempt stay with the player; the level's count starts over,
    // so the counter does not show them twice.
    d.coins += d.levelCoins;
    // Cleared only after it has been added: with 100 coins in the total and 7 from the attempt,
    // the player ends on 107 and the level on 0.
    d.levelCoins = 0;
    if (SkipButton* skip = SkipButton::instance.get()) skip->LevelFailed();
    if (shouldShowHighScore) {
        startRoutine(highScoreRoutine());
    } else {
        if (continueButton) continueButton->setActive(true);
        if (tapToRestart) tapToRestart->setActive(true);
        // Cleared after SkipButton::LevelFailed has run; on the other way highScoreRoutine clears
        // it once the fireworks are over.
        d.skip = false;
    }
    FadeIn(0.2f);
}

Routine LevelFailedView::highScoreRoutine() {
    // OnTap drops taps while this is set, so an early tap cannot restart the level before the
    // banner has come up.
    fireworksFiring = true;
    if (background) background->color = Color(0, 0, 0, 0);
    if (fireworks) {
        Camera* cam = Camera::main();
        // Only the height comes from the camera: the screen origin in world space, or 0 without a
        // camera. The fireworks stay centred on x = 0.
        float y = cam ? cam->screenToWorldPoint({0, 0, 0}).y : 0;
        scene().instantiate(*fireworks, {0, y, 2}, Quat::identity());
    }
    co_await WaitForSeconds{kFireworksSeconds};
    fireworksFiring = false;
    // Brings back half of the 0.7 dimming: from the clear colour set above, the lerp gives an
    // alpha of 0.35.
    if (background) background->color = lerp(background->color, Color(0, 0, 0, 0.7f), 0.5f);
    if (highScore) highScore->setActive(true);
    if (uiParticle) uiParticle->setActive(true);
    if (continueButton) continueButton->setActive(false);
    // From here the next tap goes to the banner instead of the retry.
    showingHighScore = true;
    GameData::data.skip = false;
}

void LevelFailedView::OnTap() {
    if (!active) return;
    if (shouldShowHighScore) {
        if (fireworksFiring) return;
        if (showingHighScore) {
            if (auto* banner = highScore ? highScore->getComponent<HighScoreText>() : nullptr)
                banner->Shrink();
            // Dropping the flag lets the following tap fall through to the retry, so leaving a new
            // best takes two taps.
            showingHighScore = false;
            return;
        }
    }
    if (LevelFlow* flow = LevelContext::of(scene()).flow) flow->retry();
}

// ---- the look

namespace {

// A rising three-note flourish for the new best score.
std::shared_ptr<AudioClip> fanfare() {
    // Made on the first call and shared by later ones. The four tones start 0.11 s apart, at 0,
    // 0.11, 0.22 and 0.33 s, and the last is held and released longer to close the phrase.
    static const auto clip = [] {
        Synth s;
        const float notes[] = {659.3f, 784.0f, 1046.5f, 1318.5f};
        for (int i = 0; i < 4; ++i) {
            Tone t;
            t.wave = Wave::Square;
            t.duty = 0.3f;
            t.startHz = t.endHz = notes[i];
            t.delay = 0.11f * float(i);
            t.held = i == 3 ? 0.35f : 0.09f;
            t.volume = 0.28f;
            t.envelope.release = i == 3 ? 0.4f : 0.08f;
            t.lowPassStartHz = t.lowPassEndHz = 5000;
            s.add(t);
        }
        return s.deferred("highScore");
    }();
    return clip;
}

GameObject& continueGroup(Scene& s, Transform& c) {
    GameObject& group = box(s, "continueButton", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {360, 360}});
    GameObject& caption = box(s, "caption", group.transform(), {{0.5f, 1}, {0.5f, 0}, {0, 40}, {900, 130}});
    label(caption, localized("continue"), 110);
    // The countdown ring around the button.
    GameObject& track = fill(s, "track", group.transform());
    disc(track, Color(1, 1, 1, 0.25f));
    GameObject& ring = fill(s, "timer", group.transform());
    Image& timer = disc(ring, Color::white());
    timer.type = ImageType::Filled;
    timer.fillMethod = FillMethod::Radial360;
    // Starts as a full ring; wherever the fill is below 1, the fainter track underneath shows.
    timer.fillAmount = 1;
    GameObject& face = box(s, "button", group.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 300}});
    Button& b = button(s, face, kGreen, 150);
    GameObject& icon = box(s, "play", face.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {14, 0}, {200, 200}});
    label(icon, "\u25B6", 150).outlineWidth = 0;
    ContinueButton& cb = group.addComponent<ContinueButton>();
    cb.timer = &timer;
    // The listener keeps a Ref and tests it, so a click after the component is gone does nothing.
    Ref<ContinueButton> ref = &cb;
    b.onClick.addListener([ref] {
        if (ref) ref->Take();
    });
    group.setActive(false);
    return group;
}

GameObject& tapCaption(Scene& s, Transform& c) {
    GameObject& go = box(s, "tapToRestart", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -520}, {900, 90}});
    // The endless tween below reads and writes this text by reference, so the text has to outlive
    // it. One fade to 0.45 alpha takes 0.8 s, a full breath 1.6 s, and it runs on while the game
    // is paused.
    Text& t = label(go, localized("retry"), 64);
    // Breathes gently so the eye finds it.
    tween::to(
        t, [&t] { return t.color.a; }, [&t](float a) { t.color.a = a; }, 0.45f, 0.8f)
        .setLoops(-1, LoopType::Yoyo)
        .setUnscaled();
    go.setActive(false);
    return go;
}

void highScoreBanner(Scene& s, Transform& c, LevelFailedView& view, AudioSource& sfx) {
    GameObject& sparkHolder = box(s, "uiParticle", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {700, 300}});
    buildSparkles(s, sparkHolder.transform(), 14, 260);
    sparkHolder.setActive(false);
    GameObject& banner = box(s, "highScore", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 230}, {980, 300}});
    Text& t = label(banner, "", 104, kGold);
    t.style.lineSpacing = 1.1f;
    t.outlineWidth = 9;
    t.outlineColor = Color(0.45f, 0.18f, 0, 0.95f);
    HighScoreText& h = banner.addComponent<HighScoreText>();
    h.text = &t;
    h.particles = &sparkHolder;
    h.highScoreSfx = fanfare();
    h.sfxSource = &sfx;
    banner.setActive(false);
    // highScoreRoutine switches these two on through the view, and buildLevelFailedView needs
    // highScore set to finish the wiring.
    view.highScore = &banner;
    view.uiParticle = &sparkHolder;
}

} // namespace

namespace {

// One firework: two bursts of sparks from `at`, the first `start` seconds in.
void fireworkBurst(Scene& s, Transform& root, Vec3 at, float start, Color a, Color b) {
    GameObject& burst = s.createObject("burst");
    burst.transform().setParent(&root, false);
    burst.transform().setLocalPosition(at);
    ParticleSystem& ps = burst.addComponent<ParticleSystem>();
    ps.duration = kFireworksSeconds;
    // No steady stream: the sparks come from the two bursts alone, 70 and then 50.
    ps.rateOverTime = 0;
    // The start must leave room for the second burst within the duration. The latest firework
    // starts at 0.6 s, so its second burst falls at 1.3 s of 1.5 s.
    ps.bursts = {{start, 70}, {start + 0.7f, 50}};
    ps.shape = EmitShape::Sphere;
    ps.shapeRadius = 0.2f;
    ps.startSpeed = {5, 8};
    ps.startLifetime = {0.9f, 1.4f};
    ps.startSize = {0.25f, 0.45f};
    ps.startColorA = a;
    ps.startColorB = b;
    ps.gravity = 0.35f;
    ps.drag = 1.2f;
    ps.endSizeScale = 0.2f;
    auto m = Material::create(Color::white(), "fireworks");
    m->unlit = true;
    m->additive = true;
    m->fog = false;
    ps.material = m;
    burst.addComponent<AudioSource>();
    auto& bang = burst.addComponent<FireworkController>();
    bang.activeClip = fireworkBang();
    bang.subEmitter = &ps;
}

} // namespace

const Template& fireworksTemplate() {
    static const Template t{"fireworks", [](Scene& s) -> GameObject& {
                                GameObject& root = s.createObject("fireworks");
                                const Color colours[][2] = {{Color::hex(0xffd83a), Color::hex(0xff7a1a)},
                                                            {Color::hex(0x5ad2ff), Color::hex(0xffffff)},
                                                            {Color::hex(0xff5ac8), Color::hex(0xffe680)}};
                                const Vec3 at[] = {{-3.5f, 2.5f, 0}, {0, 5, 0}, {3.5f, 1.5f, 0}};
                                for (int i = 0; i < 3; ++i)
                                    fireworkBurst(s, root.transform(), at[i], 0.3f * float(i), colours[i][0],
                                                  colours[i][1]);
                                // Each set removes itself. The last burst comes at 1.3 s and its
                                // sparks live up to 1.4 s, so they are out by 2.7 s and the 3 s
                                // cut nothing short.
                                s.destroy(root, 3.0f);
                                return root;
                            }};
    return t;
}

LevelFailedView& buildLevelFailedView(Scene& s, Transform& canvas) {
    auto parts = [&s](LevelFailedView& view, Transform& c) {
        GameObject& root = view.gameObject();
        Image& dim = rect(root, kDim);
        // The dimming image covers the root and takes the touches, which makes the whole screen
        // one tap area.
        dim.raycastTarget = true;
        view.background = &dim;
        Ref<LevelFailedView> ref = &view;
        root.addComponent<DeathScreenBehaviour>().tapped = [ref] {
            if (ref) ref->OnTap();
        };
        AudioSource& sfx = root.addComponent<AudioSource>();
        view.continueButton = &continueGroup(s, c);
        view.tapToRestart = &tapCaption(s, c);
        highScoreBanner(s, c, view, sfx);
        // Has to follow highScoreBanner, which sets view.highScore. Show leaves the caption and
        // the button off for a new best, so the banner component gets handles to both.
        if (auto* h = view.highScore->getComponent<HighScoreText>()) {
            h->tapToRestart = view.tapToRestart;
            h->continueButton = view.continueButton;
        }
        // The view keeps a plain pointer, which stays valid because the template is a
        // function-level static.
        view.fireworks = &fireworksTemplate();
    };
    return buildViewRoot<LevelFailedView>(s, canvas, "LevelFailedView", parts);
}

} // namespace bb
