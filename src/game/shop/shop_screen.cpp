/*
 * Builds the widgets of the skin shop and ties their taps to the shop view, its boxes and its
 * picker. buildShopView sets up the view's icons and sounds, then wire makes the panel with the
 * pages, arrows and buttons and stores pointers to them in those classes, which use them from then
 * on. The button that opens the shop is built last and sits on the title menu, not in the shop.
 * Siblings are made back to front, so the order of building is also the order of drawing.
 */
#include "game/shop/shop_screen.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/coin_icon.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/rules/skins.h"
#include "game/shop/purchase_sounds.h"
#include "game/shop/shop_keys.h"
#include "game/shop/shop_rules.h"
#include "game/shop/shop_tutorial_view.h"
#include "game/shop/shop_view.h"
#include "game/shop/skin_box.h"
#include "game/shop/skin_icons.h"
#include "game/shop/skin_picker.h"
#include "game/shop/star_party.h"
#include "game/ui/ui_kit.h"
#include "game/ui/view_root.h"

namespace bb {

using namespace ui_kit;

namespace {

/// The shop button's resting state: it breathes, a little bigger and back every cycle.
class ShopButtonIdle : public StateBehaviour {
public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        // A whole number of cycles gives a scale of 1, so the loop joins without a jump. A quarter
        // of the way through it is 1.045, and at three quarters 0.955.
        float breath = 1 + 0.045f * std::sin(2 * kPi * s.normalizedTime);
        a.transform().setLocalScale({breath, breath, 1});
    }
};

// Three boxes of 240 and two gaps of 30 make a page of 780, and the viewport is 840 wide.
constexpr float kBox = 240, kGap = 30, kPage = 3 * kBox + 2 * kGap, kViewport = kPage + 60;
const Color kPanel = Color::rgb8(244, 241, 255), kBoxFace = Color::white(), kLockedFace = Color::rgb8(214, 210, 232);
const Color kPurple = Color::rgb8(120, 92, 220);

std::shared_ptr<Texture> coinIcon() {
    // Made on the first call and shared by the wallet and the price button.
    static auto t = makeCoinIcon(96);
    return t;
}

Text& caption(Scene& s, Transform& parent, const std::string& text, float size, Color c, const Place& p) {
    return label(box(s, "caption", parent, p), text, size, c);
}

/// The padlock of a skin that a level unlocks, with that level on it.
Image& padlock(Scene& s, Transform& parent, int level) {
    GameObject& lock = box(s, "doorLock", parent, {{1, 1}, {1, 1}, {-12, -12}, {70, 84}});
    // The root draws nothing itself. It is what the caller keeps as the lock's image, with the
    // shackle and the body as its children.
    Image& whole = rect(lock, Color::clear());
    GameObject& shackle = box(s, "shackle", lock.transform(), {{0.5f, 1}, {0.5f, 1}, {0, 0}, {46, 52}});
    // A clear disc with a thick outline leaves just a ring.
    Image& ring = disc(shackle, Color::clear());
    ring.outlineWidth = 9;
    ring.outlineColor = kInk;
    // The shackle reaches 52 down from the top and the body 56 up from the bottom of a lock 84
    // high. They overlap by 24, and the body, made later, covers the lower part of the ring.
    GameObject& body = box(s, "body", lock.transform(), {{0.5f, 0}, {0.5f, 0}, {}, {70, 56}});
    rounded(body, kGold, 12).outlineWidth = 4;
    caption(s, body.transform(), std::to_string(level), 30, kInk, {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {70, 50}}).outlineWidth = 0;
    return whole;
}

SkinBox& buildBox(Scene& s, ShopView& shop, Transform& page, int slot, Skin skin) {
    int col = slot % 3, row = slot / 3;
    // Places the slot round the page's centre, with row 0 at the top. Slot 0 lands at (-270, 270),
    // and slot 5, in column 2 of row 1, at (270, 0).
    Vec2 at{(float(col) - 1) * (kBox + kGap), (1 - float(row)) * (kBox + kGap)};
    GameObject& go = box(s, std::string("box ") + skinInfo(skin).name, page, {{0.5f, 0.5f}, {0.5f, 0.5f}, at, {kBox, kBox}});
    Button& tap = button(s, go, kBoxFace, 36);
    SkinBox& b = go.addComponent<SkinBox>();
    b.id = int(skin);
    b.shop = &shop;
    // The listeners hold a Ref and check it at each tap, because a plain pointer would dangle if
    // the box were destroyed before its button's listener.
    Ref<SkinBox> self = &b;
    tap.onClick.addListener([self] {
        if (SkinBox* x = self.get()) x->Click();
    });
    // The placeholder, the icon, the silhouette and the selection frame lie over each other in the
    // same box, all made here whatever the skin's state. SkinBox gets a pointer to each of them.
    GameObject& placeholder = fill(s, "locked", go.transform());
    b.lockedImage = &rounded(placeholder, kLockedFace, 36);
    caption(s, placeholder.transform(), "?", 120, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kBox, kBox}});
    GameObject& icon = box(s, "icon", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {kBox - 20, kBox - 20}});
    b.skinImage = &icon.addComponent<Image>();
    // The picture takes no presses of its own, so that they reach the box's button behind it. The
    // silhouette does the same.
    b.skinImage->raycastTarget = false;
    GameObject& shadow = box(s, "silhouette", go.transform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 6}, {kBox - 20, kBox - 20}});
    b.silhouetteImage = &shadow.addComponent<Image>();
    b.silhouetteImage->color = Color(0.16f, 0.12f, 0.3f, 0.85f);
    b.silhouetteImage->raycastTarget = false;
    GameObject& frame = fill(s, "selected", go.transform());
    Image& f = rounded(frame, Color(1, 0.8f, 0.15f, 0.22f), 36);
    f.outlineWidth = 12;
    f.outlineColor = kGold;
    b.selectedImage = &f;
    // Level 0 means that no level unlocks the skin; no padlock is made and doorLockImage stays as
    // it was.
    if (int level = shop_rules::GetUnlockLevel(int(skin))) b.doorLockImage = &padlock(s, go.transform(), level);
    if (shop_rules::CanUnlockByVideo(int(skin))) {
        // Centred 18 above the box's lower edge and 60 high, so it hangs 12 below the box, within
        // the gap of 30 to the next row. It has its own button, apart from the box's Click.
        GameObject& video = box(s, "video", go.transform(), {{0.5f, 0}, {0.5f, 0.5f}, {0, 18}, {150, 60}});
        button(s, video, kBlue, 30).onClick.addListener([self] {
            if (SkinBox* x = self.get()) x->OnClickUnlockVideoButton();
        });
        caption(s, video.transform(), "\xe2\x96\xb6 free", 30, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {150, 60}});
        b.buttonUnlockVideo = &video;
    }
    StarParty& party = go.addComponent<StarParty>();
    party.parentTRN = &go.transform();
    party.partyTRN = go.getComponent<RectTransform>();
    b.party = &party;
    return b;
}

/// The pages in carousel order: the animals, the fruit, the sports and the specials.
void buildPages(Scene& s, ShopView& shop, Transform& strip) {
    // Rounds up, so a last page that is not full still counts: 20 skins would need (20 + 8) / 9 =
    // 3 pages.
    const int pages = (kSkinCount + shop_rules::SKIN_COUNT_PER_PAGE - 1) / shop_rules::SKIN_COUNT_PER_PAGE;
    for (int p = 0; p < pages; ++p) {
        // The pages all start at the strip's left edge, on top of each other; nothing in this loop
        // spreads them out.
        GameObject& page = box(s, "page " + std::to_string(p), strip, {{0, 0.5f}, {0, 0.5f}, {}, {kPage, kPage}});
        SkinGrid& grid = page.addComponent<SkinGrid>();
        for (int slot = 0; slot < shop_rules::SKIN_COUNT_PER_PAGE; ++slot) {
            // The skin's id follows from its place, so page 2, slot 4 is skin 22. The order of the
            // Skin values therefore decides which page a skin is on.
            int id = p * shop_rules::SKIN_COUNT_PER_PAGE + slot;
            // Slots past the last skin get no box, so a grid may hold fewer than nine.
            if (id < kSkinCount) grid.boxes.emplace_back(&buildBox(s, shop, page.transform(), slot, Skin(id)));
        }
        shop.grids.emplace_back(&grid);
    }
}

// The height of 120 is that of the viewport, which keeps the arrows level with the middle of the
// pages. At 455 from the centre and 96 wide, an arrow starts at 407 and so covers the outer 13 of
// the viewport.
Button& arrow(Scene& s, Transform& parent, float x, const char* glyph) {
    GameObject& go = box(s, "arrow", parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {x, 120}, {96, 96}});
    Button& b = button(s, go, kPurple, 48);
    caption(s, go.transform(), glyph, 56, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {96, 96}});
    return b;
}

void wire(Scene& s, ShopView& shop, Transform& c) {
    GameObject& dim = fill(s, "dim", c);
    rect(dim, Color(0.08f, 0.05f, 0.18f, 0.55f)).raycastTarget = true;
    dim.addComponent<PointerHandler>(); // the level behind the shop takes no taps
    GameObject& panel = box(s, "panel", c, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {1000, 1560}});
    pill(s, panel, kPanel, 60);
    Transform& p = panel.transform();
    shop.titleLabel = &caption(s, p, "", 84, kInk, {{0.5f, 1}, {0.5f, 1}, {0, -60}, {700, 110}});
    shop.titleLabel->outlineWidth = 0;
    shop.titleLabel->shadowOffset = {};

    GameObject& wallet = box(s, "coins", p, {{1, 1}, {1, 1}, {-40, -190}, {330, 84}});
    pill(s, wallet, Color::rgb8(40, 34, 70), 42);
    GameObject& coin = box(s, "coin", wallet.transform(), {{0, 0.5f}, {0, 0.5f}, {10, 0}, {66, 66}});
    coin.addComponent<Image>().sprite = Sprite::of(coinIcon());
    shop.coinTxt = &caption(s, wallet.transform(), "0", 44, Color::white(), {{0, 0.5f}, {0, 0.5f}, {86, 0}, {230, 80}});

    GameObject& viewport = box(s, "pages", p, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {kViewport, kPage + 40}});
    // Cuts off what lies outside the viewport, so pages beside the current one do not show over
    // the panel.
    viewport.addComponent<RectMask>();
    rect(viewport, Color::clear()).raycastTarget = true; // takes the drags between boxes
    GameObject& strip = box(s, "strip", viewport.transform(), {{0, 0.5f}, {0, 0.5f}, {}, {kViewport, kPage}});
    buildPages(s, shop, strip.transform());
    SkinPicker& picker = viewport.addComponent<SkinPicker>();
    picker.rTRN = strip.getComponent<RectTransform>();
    picker.shop = &shop;
    shop.picker = &picker;
    // Comes after the pages are built and after the strip and the shop are set, so that Init finds
    // all of them in place.
    picker.Init(kViewport, kPage);

    Ref<SkinPicker> pick = &picker;
    picker.leftButton = &arrow(s, p, -455, "<");
    picker.leftButton->onClick.addListener([pick] {
        if (SkinPicker* x = pick.get()) x->LeftButtonTapped();
    });
    picker.rightButton = &arrow(s, p, 455, ">");
    picker.rightButton->onClick.addListener([pick] {
        if (SkinPicker* x = pick.get()) x->RightButtonTapped();
    });
    // A child of the right arrow, so it moves and hides together with it.
    GameObject& badge = box(s, "new", picker.rightButton->transform(), {{1, 1}, {0.5f, 0.5f}, {-8, -8}, {40, 40}});
    disc(badge, kRed).outlineWidth = 4;
    caption(s, badge.transform(), "!", 30, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 40}}).outlineWidth = 0;
    picker.hintBadge = &badge;

    GameObject& close = box(s, "close", p, {{0, 1}, {0.5f, 0.5f}, {90, -100}, {100, 100}});
    picker.closeButton = &button(s, close, kRed, 50);
    caption(s, close.transform(), "X", 54, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100}});
    Ref<ShopView> self = &shop;
    picker.closeButton->onClick.addListener([self] {
        // Asked at each tap, not once when building, because the tutorial starts and ends while
        // this listener lives. As long as it keeps the shop open, the tap does nothing.
        if (ShopTutorialView::keepsShopOpen()) return;
        if (ShopView* x = self.get()) x->Hide();
    });

    GameObject& unlock = box(s, "unlock", p, {{0.5f, 0}, {0.5f, 0.5f}, {0, 150}, {640, 150}});
    shop.unlockButton = &button(s, unlock, kGreen, 75);
    GameObject& priceCoin = box(s, "coin", unlock.transform(), {{0, 0.5f}, {0, 0.5f}, {40, 0}, {80, 80}});
    priceCoin.addComponent<Image>().sprite = Sprite::of(coinIcon());
    // Starts empty; the price is filled in through this pointer.
    shop.unlockPriceLabel = &caption(s, unlock.transform(), "", 56, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {40, 0}, {500, 120}});
    shop.unlockButton->onClick.addListener([self] {
        if (ShopView* x = self.get()) x->UnlockRandomButtonTapped();
    });
}

/// The shop button on the title menu, below the logo, with the badge that says a skin is
/// affordable.
void shopButton(Scene& s, ShopView& shop, Transform& menu) {
    // The name is part of the contract: installScreens finds the button by it to build the
    // tutorial, and ShopBot to open the shop. With another name the tutorial would not be built
    // and the bot would wait in its first step for good.
    GameObject& go = box(s, "shopButton", menu, {{0.5f, 0}, {0.5f, 0.5f}, {0, 360}, {360, 130}});
    Button& b = button(s, go, kPurple, 65);
    caption(s, go.transform(), "SKINS", 60, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {360, 130}});
    Ref<ShopView> self = &shop;
    b.onClick.addListener([self] {
        if (ShopView* x = self.get()) x->Show();
    });
    // The animator scales the button's own transform, so the caption and the alert badge breathe
    // with it.
    shop.shopButton = &go.addComponent<Animator>(shopButtonController());
    GameObject& alert = box(s, "StoreAlert", go.transform(), {{1, 1}, {0.5f, 0.5f}, {-14, -14}, {58, 58}});
    disc(alert, kRed).outlineWidth = 5;
    caption(s, alert.transform(), "!", 42, Color::white(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {}, {58, 58}}).outlineWidth = 0;
    // Hidden until the shop turns it on through the pointer below.
    alert.setActive(false);
    shop.StoreAlert = &alert;
}

} // namespace

std::shared_ptr<const AnimatorController> shopButtonController() {
    // Built once and then shared, which works because it is handed out as const; what changes
    // while playing belongs to each Animator.
    static const std::shared_ptr<const AnimatorController> c = [] {
        auto m = std::make_shared<AnimatorController>("shopButton");
        m->addLayer(shop_button_state::layer).addState(shop_button_state::idle, 1.6f).addBehaviour<ShopButtonIdle>();
        return m;
    }();
    return c;
}

// Calling this early draws the coin ahead of time, so that building the shop finds it ready.
void makeShopCoinIcon() { coinIcon(); }

ShopView& buildShopView(Scene& s, Transform& canvas, Transform& menu) {
    ShopView& shop = buildViewRoot<ShopView>(s, canvas, "ShopView", [&s](ShopView& view, Transform& c) {
        // The icons, the sound source and the clips are set before wire, which makes boxes that
        // point back to this view.
        view.icons = &view.gameObject().addComponent<SkinIcons>();
        view.audioSource = &view.gameObject().addComponent<AudioSource>();
        view.audioClips = purchaseClips();
        wire(s, view, c);
    });
    // Needs the finished view, since its listener and its pointers refer to it.
    shopButton(s, shop, menu);
    return shop;
}

} // namespace bb
