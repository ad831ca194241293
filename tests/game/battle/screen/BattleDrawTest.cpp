// The battle screen's drawing on the software screen: the command phase in
// its order, the player's side as a trapezoid, the sides kept under menus
// but the arms, target and card ones, the encounter's mosaic and the
// victory banner. Every sprite the screen draws is a bank of one frame of
// a size of its own, so a recorded fill names the sprite.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Bullet.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/BulletData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/Fighter.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/game/menus/DrawSeenKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::StatusBox;
using orvel::Graphics;
using drawseen::Seen;

// The size of the one frame of each sprite the screen draws.
struct Sprite {
  const char* name;
  // Indexes the sets array in SetUp, so the numbers here and the order of that array must change
  // together.
  int32_t set;  // 0 battle, 1 field, 2 common
  int32_t bank;
  int16_t w, h;
};
// FirstOf tells sprites apart by width and height alone, so a new entry needs a size that no other
// entry has. Sharing one side is fine: the 5 by 8 count and the 19 by 5 notice box still differ as
// pairs.
constexpr Sprite kSprites[] = {
    {"border", 0, AppData::RESBATTLE_BORDER, 17, 3},
    {"next", 0, AppData::RESBATTLE_NEXT, 9, 6},
    {"win", 0, AppData::RESBATTLE_WIN, 23, 11},
    {"notice box", 1, AppData::RESFIELD_MSGBOX, 19, 5},
    {"panel box", 1, AppData::RESFIELD_STATUSWINDOW, 13, 7},
    {"use success", 2, AppData::RESCOM_ITEM_USE_SUCCESS, 11, 9},
    {"lock-on", 0, AppData::RESBATTLE_LOCKON, 7, 7},
    {"item icon", 2, AppData::RESCOM_ICON, 14, 14},
    {"medal", 2, AppData::RESCOM_MEDAL, 15, 13},
    {"count", 2, AppData::RESCOM_NUM27, 5, 8},
};

// Puts the battle in its command phase with a marked bank for each sprite. A test then either
// reads the recorded calls through Seen and FirstOf, for what is drawn and in which order, or
// reads pixels back from the screen, for shapes and colours.
class BattleDraw : public BattleScreenWorld {
 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    // The size goes first because ResetViewSize works the battle's view rectangle out again from
    // the game view. Offscreens are created later, by the tests that need them, once the rectangle
    // is settled.
    game::GameView::GetInstance().SetSize(240, 240);
    BattleForm::ResetViewSize();
    AppData& app = App();
    const std::shared_ptr<orvel::ResourceManager> sets[] = {app.resBattle_, app.resField_, app.resCom_};
    for (const Sprite& s : kSprites) PutBank(sets[s.set], s.bank, FontBank(40, s.w, s.h));
    // The command phase draws its two sides through these views, so each slot gets a view of its
    // own.
    for (auto& view : battle_->commandView_) view = std::make_shared<game::Viewport>();
    battle_->state_ = BattleForm::STATE_COMMAND;
  }
  void TearDown() override {
    // The offscreens, status boxes and forms are let go while the base fixture's world still
    // stands. The removal of the forms is carried through by ExecuteInitAndFinish, so the base
    // TearDown has to come last.
    battle_->DisposeOffscreens(false);
    App().statusBox_ = {};
    game::FormManager::GetInstance().RemoveAllForms();
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    BattleScreenWorld::TearDown();
  }
  // The index in the record of the first fill of the sprite (any of its
  // frames), -1 none.
  static int32_t FirstOf(const Seen& seen, const char* name) {
    // A name that is not in kSprites also ends at -1, the same answer as a sprite that was not
    // drawn. A misspelt name would therefore satisfy a check that something is absent.
    for (const Sprite& s : kSprites) {
      if (std::string(s.name) != name) continue;
      for (size_t i = 0; i < seen.calls.size(); ++i) {
        const auto& c = seen.calls[i];
        // Only the low 16 bits of the colour are compared, which lets fills match whatever their
        // top colour byte holds. Arguments 2 and 3 are the width and height of the fill.
        if (c.name == "FillRect" && (c.rgb & 0xFFFF) == 0x4080 && c.args[2] == s.w && c.args[3] == s.h) {
          return static_cast<int32_t>(i);
        }
      }
    }
    return -1;
  }
  // The offscreen's picture filled with one colour by its next render.
  static void Paint(const std::shared_ptr<orvel::Offscreen>& o, int32_t argb) {
    // The colour is captured by value because the function stays on the offscreen after Paint has
    // returned. It replaces the battle's own painter, so a later render of this side gives the
    // same flat colour again instead of the real scene.
    o->DynamicRender = [argb](Graphics& g, orvel::Offscreen&) {
      g.SetColor(argb);
      g.FillRect(0, 0, 240, 240);
      return true;
    };
    // Rendered at once, so the side already has its picture when the screen is composed from it.
    o->Render();
  }
};

TEST_F(BattleDraw, TheCommandPhaseIsDrawnInItsOrder) {
  auto unit = Member(0);
  // The status box is given this unit just below, so the panel has a fighter with a pilot to show.
  unit->fighter_->SetPilot(Resident());
  auto box = std::make_shared<StatusBox>(0);
  box->SetUnit(unit);
  App().statusBox_ = {box, nullptr, nullptr, nullptr};
  // The first number is the counter of the cards' display. It starts at -1 and the single render
  // below moves it to 0, which the last check of the test relies on.
  App().auraGaugeUpCardInfo_ = game::IntArray({-1, 0, 1, 1});
  battle_->SetNoticeMessage(orvel::String(u"notice"), false);
  // The notice line counts up to 10 and holds there, so 6 catches it part of the way through.
  battle_->noticeFrame_ = 6;
  // An attack staged with its lock-on marker on one target (its gauge's
  // pieces are blank).
  PutBank(App().resField_, AppData::RESFIELD_ATTRIBUTE_GAUGE, FontBank(40, 1, 1));
  auto target = std::make_shared<game::BattleTarget>();
  target->units_ = {Enemy(0)};
  BattleForm::ScriptRefs refs;
  refs.battleTarget = target;
  battle_->AddScript({BattleForm::SCR_BATTLE_MODE, 0, 1}, refs);
  battle_->aiLockOn_ = {{50, 60, 0, 0, 0, 0, 10, 5, 0}};
  // Paint needs existing offscreens, so they are created before the two sides are coloured.
  battle_->CreateOffscreens();
  Paint(battle_->offEnemy_, static_cast<int32_t>(0xFF0000FFu));
  Paint(battle_->offLeft_, static_cast<int32_t>(0xFFFFFFFFu));
  // Made after the sides are painted and just before the render, so that the record covers the
  // composing of the screen and not the preparation.
  Seen seen;
  ASSERT_TRUE(battle_->DynamicRender(g, *battle_->offscreen_));
  // Gives the first call of a kind, whatever its arguments. It serves for the two sides, which are
  // pictures and not banked sprites: the enemy side is looked for as the first DrawImage, the
  // player's trapezoid as the first DrawPolygons.
  const auto index = [&](const char* name) {
    for (size_t i = 0; i < seen.calls.size(); ++i) {
      if (seen.calls[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
  };
  const int32_t enemySide = index("DrawImage");
  const int32_t playerSide = index("DrawPolygons");
  int32_t topBand = -1;
  // There is no break, so the last black fill of exactly this rectangle counts, while the sprites
  // go by their first fill.
  for (size_t i = 0; i < seen.calls.size(); ++i) {
    const auto& c = seen.calls[i];
    if (c.name == "FillRect" && c.rgb == 0 && c.args == std::array<float, 4>{0, 0, 240, 54}) {
      topBand = static_cast<int32_t>(i);
    }
  }
  // Listed from the bottom layer to the top one. Something drawn later covers what was drawn
  // before it, so a changed order on the screen has to be matched by a changed order here.
  const std::vector<std::pair<const char*, int32_t>> order = {
      {"the enemy side", enemySide},
      {"the player's side", playerSide},
      {"the border", FirstOf(seen, "border")},
      {"the next mark", FirstOf(seen, "next")},
      {"the notice", FirstOf(seen, "notice box")},
      {"the top band", topBand},
      {"the panels", FirstOf(seen, "panel box")},
      {"the lock-on marker", FirstOf(seen, "lock-on")},
      {"the aura gauge's cards", FirstOf(seen, "use success")},
  };
  // Expectations are used instead of assertions so that one run reports each layer that is wrong.
  // A missing layer has index -1, so past the first row it fails both as not drawn and as not
  // after its predecessor.
  for (size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i].first);
    EXPECT_NE(order[i].second, -1) << "drawn";
    if (i > 0) {
      EXPECT_GT(order[i].second, order[i - 1].second) << "after " << order[i - 1].first;
    }
  }
  EXPECT_EQ(App().auraGaugeUpCardInfo_[0], 0) << "the cards' counter moves with the drawing";
}

TEST_F(BattleDraw, ThePlayersSideIsATrapezoidOverTheEnemySide) {
  battle_->CreateOffscreens();
  Paint(battle_->offEnemy_, static_cast<int32_t>(0xFF0000FFu));
  Paint(battle_->offLeft_, static_cast<int32_t>(0xFFFFFFFFu));
  // Wipes what earlier drawing left on the screen, so the pixels read below come from this render.
  ClearScreen();
  ASSERT_TRUE(battle_->DynamicRender(g, *battle_->offscreen_));
  const int32_t right = BattleForm::FRIENDVIEW_RIGHT;
  const int32_t top = BattleForm::VIEW_Y;
  const int32_t bottom = BattleForm::VIEW_Y + BattleForm::VIEW_H - 1;
  // The trapezoid's right edge moves half a point left with each row, hence half the view's height
  // over the whole view.
  const int32_t slant = right - BattleForm::VIEW_H / 2;
  // Blue is 255 in each case, as white and blue share it, so red decides: 255 is the player's side
  // and 0 the enemy side. The points keep a few points' distance from the edges. In the row looked
  // at near the bottom the edge is about one point right of slant, so slant - 2 and slant + 4 lie
  // about three points to either side of it.
  const struct Case {
    const char* what;
    int32_t x, y;
    uint8_t r, b;
  } cases[] = {
      {"the top row to the right edge", right - 2, top + 1, 255, 255},
      {"the bottom row stops at the slant", slant - 2, bottom - 1, 255, 255},
      {"beyond the slant the enemy side", slant + 4, bottom - 1, 0, 255},
      {"beyond the right edge the enemy side", right + 4, top + 1, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = At(c.x, c.y);
    EXPECT_EQ(p.r, c.r);
    EXPECT_EQ(p.b, c.b);
  }
}

// On the portrait screen's tall view (its game view 336 points high) the
// slant's foot passes left of the enemy side: the corner between them shows
// the enemy side's first column, never the black under the pictures, and
// the trapezoid still lies over it. The row looked at is the view's last
// but one, which the 280-point-high software screen still holds.
TEST_F(BattleDraw, ATallViewsCornerUnderTheSlantCarriesOnTheEnemySide) {
  // Replaces the 240-point height chosen in SetUp. The view must be reset again, and the
  // offscreens created only afterwards, or the battle would still be laid out for the lower view.
  game::GameView::GetInstance().SetSize(240, 336);
  BattleForm::ResetViewSize();
  battle_->CreateOffscreens();
  // The enemy side blue with a red first column, the player's side white.
  battle_->offEnemy_->DynamicRender = [](Graphics& eg, orvel::Offscreen&) {
    eg.SetColor(static_cast<int32_t>(0xFF0000FFu));
    // Painted 336 points high, because the 240 points that Paint fills would not reach down to the
    // foot of this view.
    eg.FillRect(0, 0, 240, 336);
    eg.SetColor(static_cast<int32_t>(0xFFFF0000u));
    // One red column makes the source of the corner's colour visible: red there means the
    // picture's first column was carried on, blue would mean some other part of it, and black that
    // nothing was drawn.
    eg.FillRect(0, 0, 1, 336);
    return true;
  };
  battle_->offEnemy_->Render();
  Paint(battle_->offLeft_, static_cast<int32_t>(0xFFFFFFFFu));
  ClearScreen();
  ASSERT_TRUE(battle_->DynamicRender(g, *battle_->offscreen_));
  const int32_t enemyLeft = BattleForm::VIEW_X + BattleForm::VIEW_W - BattleForm::BORDERRIGHT_WIDTH;
  const int32_t y = 274;
  // The slant runs from (FRIENDVIEW_RIGHT, VIEW_Y) half a point left a row.
  const int32_t slant = BattleForm::FRIENDVIEW_RIGHT - (y - BattleForm::VIEW_Y) / 2;
  // These two assertions guard the test's own geometry. If the view's constants change so that the
  // row leaves the view or the slant meets the enemy side, there is no corner left to sample and
  // the cases below would mean nothing.
  ASSERT_LT(y, BattleForm::VIEW_Y + BattleForm::VIEW_H) << "the row lies in the view";
  ASSERT_LT(slant + 4, enemyLeft) << "the slant passes left of the enemy side";
  // Both ends of the corner are sampled, since a fill that is too narrow could still be right at
  // one of them. The white point left of the slant shows that the carried-on column did not cover
  // the trapezoid.
  const struct Case {
    const char* what;
    int32_t x;
    uint8_t r, gr, b;
  } cases[] = {
      {"the corner right of the slant", slant + 2, 255, 0, 0},
      {"the corner at the enemy side's edge", enemyLeft - 1, 255, 0, 0},
      {"left of the slant the player's side", slant - 3, 255, 255, 255},
      {"the enemy side past its first column", enemyLeft + 3, 0, 0, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto p = At(c.x, y);
    EXPECT_EQ(p.r, c.r);
    EXPECT_EQ(p.g, c.gr);
    EXPECT_EQ(p.b, c.b);
  }
}

TEST_F(BattleDraw, TheSidesFreezeUnderMenusButTheArmsTargetAndCardOnes) {
  auto& forms = game::FormManager::GetInstance();
  // IsActive depends on what lies above the battle on the form stack, so the battle has to be on
  // the stack itself here, unlike in the other drawing tests.
  forms.Push(battle_);
  forms.ExecuteInitAndFinish();
  // State and views are set once more because the form's initialisation has run since SetUp chose
  // them.
  battle_->state_ = BattleForm::STATE_COMMAND;
  for (auto& view : battle_->commandView_) view = std::make_shared<game::Viewport>();
  battle_->CreateOffscreens();
  // A frozen side goes on showing its last picture, so both sides are rendered once before a menu
  // can freeze them.
  battle_->offLeft_->Render();
  battle_->offEnemy_->Render();
  ASSERT_FALSE(battle_->offLeft_->IsEmpty());
  const struct Case {
    const char* what;
    int32_t type;  // -1 no menu
    bool live;
  } cases[] = {
      {"no menu", -1, true},
      {"the arms menu", game::SubForm::TYPE_ARMS_SELECT, true},
      {"the target menu", game::SubForm::TYPE_TARGET_SELECT, true},
      {"the card menu", game::SubForm::TYPE_CARD_SELECT, true},
      {"the system menu", game::SubForm::TYPE_SYSTEM_MENU, false},
  };
  // Each menu is popped again at the end of its round, so the next one lies directly on the
  // battle. After both push and pop ExecuteInitAndFinish brings the stack up to date before
  // anything is read from it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::shared_ptr<game::SubForm> menu;
    if (c.type != -1) {
      menu = std::make_shared<game::SubForm>(c.type);
      forms.Push(menu);
      forms.ExecuteInitAndFinish();
    }
    EXPECT_EQ(battle_->IsActive(), c.live);
    // The return value tells whether the side was painted anew: true under the live menus, false
    // when the old picture is kept.
    EXPECT_EQ(battle_->DynamicRenderLeft(g, *battle_->offLeft_), c.live);
    EXPECT_EQ(battle_->DynamicRenderEnemy(g, *battle_->offEnemy_), c.live);
    if (menu) {
      forms.Pop(menu);
      forms.ExecuteInitAndFinish();
    }
  }
  // The last menu was popped above, so a false answer here comes from the state alone.
  battle_->state_ = BattleForm::STATE_BATTLE;
  EXPECT_FALSE(battle_->DynamicRenderLeft(g, *battle_->offLeft_)) << "the action scene keeps the sides";
}

TEST_F(BattleDraw, TheEncounterCoversTheScreenWithSquaresOfThePicturesMiddlePixel) {
  // The two sheets are made with different last arguments so that one picture can be told from the
  // other. The screen switches between them at frame 8.
  App().imgOffScreen_ = CoordSheet(80, 80, 0x99);
  battle_->imgBuffer_ = CoordSheet(80, 80, 0x55);
  battle_->state_ = BattleForm::STATE_ENCOUNT;
  // One frame on each side of the switch: 2 shows imgOffScreen_ and 9 shows imgBuffer_.
  for (const int32_t f : {2, 9}) {
    SCOPED_TRACE(f);
    battle_->battleFrame_ = f;
    ClearScreen();
    battle_->Draw(g);
      // The side of one square at this frame, taken from the same easing the screen is expected to
      // use. The sampled points and the expected source pixels both follow from it.
      const int32_t b = game::Util::Easing2(3, 60, 16, f, 0);
    const auto& picture = f < 8 ? App().imgOffScreen_ : battle_->imgBuffer_;
    // The first two points are opposite corners of the same square and must share a colour. The
    // third is the first pixel of the next column, the fourth lies in the next column and the next
    // row.
    for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {b - 1, b - 1}, {b, 0}, {b, b + 1}}) {
      // The whole-number division finds the start of the square and b / 2 adds its middle. With b
      // 10, x 10 gives 10 + 5 = 15. The cap at 79 is the sheet's last column: with b 60, x 60
      // would give 90, outside the 80-point picture.
      const int32_t sx = std::min(b / 2 + x / b * b, 79);
      const int32_t sy = std::min(b / 2 + y / b * b, 79);
      // The alpha byte is dropped, as the value read from the screen is put together from red,
      // green and blue only.
      const int32_t want = picture->GetRGBPixel(sx, sy) & 0xFFFFFF;
      const auto p = At(x, y);
      EXPECT_EQ((p.r << 16) | (p.g << 8) | p.b, want) << x << "," << y;
    }
  }
}

TEST_F(BattleDraw, TheVictoryBannerShowsForAWinUpToFrame99) {
  battle_->CreateOffscreens();
  PutBank(App().resField_, AppData::RESFIELD_SCREEN_FRAME, FontBank(8, 1, 1));
  // Frames 99 and 100 pin the limit from both sides, in the command phase and in the action scene.
  // The DESTROY row shows that the banner depends on the result and not only on the frame.
  const struct Case {
    int32_t state, result, frame;
    bool shown;
  } cases[] = {
      {BattleForm::STATE_COMMAND, BattleForm::BATTLERESULT_WIN, 50, true},
      {BattleForm::STATE_COMMAND, BattleForm::BATTLERESULT_WIN, 99, true},
      {BattleForm::STATE_COMMAND, BattleForm::BATTLERESULT_WIN, 100, false},
      {BattleForm::STATE_COMMAND, BattleForm::BATTLERESULT_DESTROY, 50, false},
      // A close-up whose last hit wins keeps its views under the banner.
      {BattleForm::STATE_BATTLE, BattleForm::BATTLERESULT_WIN, 50, true},
      {BattleForm::STATE_BATTLE, BattleForm::BATTLERESULT_WIN, 100, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " frame " << c.frame);
    battle_->state_ = c.state;
    battle_->battleResult_ = c.result;
    battle_->battleResultFrame_ = c.frame;
    // A fresh record for each case, so a banner drawn in an earlier round cannot be found again.
    Seen seen;
    battle_->DynamicRender(g, *battle_->offscreen_);
    EXPECT_EQ(FirstOf(seen, "win") != -1, c.shown);
  }
}

TEST_F(BattleDraw, TheCameraButtonCountsTheCamerasHeldElseShowsTheMedal) {
  auto shop = std::make_shared<game::ItemData>();
  shop->flag_ = game::ItemData::FLAG_CAMERA;
  shop->toolValue_ = 5;
  auto own = std::make_shared<game::ItemData>();
  own->flag_ = game::ItemData::FLAG_CAMERA;
  own->toolValue_ = 3;
  battle_->shopCamera_ = shop;
  const struct Case {
    const char* what;
    bool enabled;
    // Zero makes the button fall back on shopCamera_, which is set for each of the cases.
    int32_t held;  // slots of the inventory holding the camera
    bool arena;
    bool button, count, medal;
  } cases[] = {
      {"two cameras held: their count", true, 2, false, true, true, false},
      {"none held: the shop's camera and the medal", true, 0, false, true, false, true},
      {"the special buttons off: none", false, 2, false, false, false, false},
      {"an arena battle: none", true, 2, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    battle_->SpecialButtonEnable = c.enabled;
    // A new inventory of three empty slots each round, so no camera is left over from the case
    // before.
    App().advInventory_ = sys::Array<std::shared_ptr<game::ItemData>>(3);
    // The same item object goes into each slot held. The checks below ask whether a count is
    // drawn, not which number it shows.
    for (int32_t i = 0; i < c.held; ++i) App().advInventory_[i] = own;
    // A battle counts as an arena one as soon as a team is set, so an empty team is enough.
    App().battleArenaTeam_ = c.arena ? std::make_shared<game::ArenaTeam>() : nullptr;
    Seen seen;
    battle_->_draw(g);
    EXPECT_EQ(FirstOf(seen, "item icon") != -1, c.button);
    EXPECT_EQ(FirstOf(seen, "count") != -1, c.count);
    EXPECT_EQ(FirstOf(seen, "medal") != -1, c.medal);
  }
  // The last case leaves its team in the shared AppData, and this fixture's TearDown does not
  // remove it.
  App().battleArenaTeam_.reset();
}

TEST_F(BattleDraw, EachUnitOfAnActionViewHasANamePlateAndAGaugeAcrossItsShareOfTheView) {
  // The three frames are the plate's left cap, middle and right cap, in that order, and the checks
  // below use their indexes 0, 1 and 2.
  PutBank(App().resBattle_, AppData::RESBATTLE_INFO_NAME, FontBank(3, 5, 18));
  PutBank(App().resBattle_, AppData::RESBATTLE_INFO_GAUGE, FontBank(1, 1, 16));
  PutBank(App().resCom_, AppData::RESCOM_GAUGE, FontBank(8, 1, 1));
  PutBank(App().resField_, AppData::RESFIELD_SCREEN_FRAME, FontBank(8, 1, 1));
  auto view = std::make_shared<game::Viewport>();
  // The view's bottom is at 54 + 126 = 180. An 18-point plate standing on it starts at 162, and
  // the 16-point gauge sits one point lower, at 163.
  view->SetViewportRect(0, 54, 240, 126);
  view->units_ = {Member(0), Member(1)};
  App().viewportList_ = {view};
  battle_->state_ = BattleForm::STATE_BATTLE;
  battle_->frame_ = 10;
  Seen seen;
  battle_->DrawViewport(g);
  // Gives the left edges of one frame's fills in drawing order. Only the rows 162 and 163 count,
  // so equal sizes drawn elsewhere in the view are left out.
  const auto fills = [&](int32_t frame, float w, float h) {
    std::vector<float> xs;
    for (const auto& c : seen.Frames(frame, w, h)) {
      if (c.args[1] == 162 || c.args[1] == 163) xs.push_back(c.args[0]);
    }
    return xs;
  };
  // Two units share the 240 points: plates of 60 from 0 and from 120, the
  // gauges over the rest of each half.
  EXPECT_EQ(fills(0, 5, 18), (std::vector<float>{0, 120})) << "the left caps";
  // A plate is 60 wide and its cap 5, so the caps start at 60 - 5 = 55 and 120 + 55 = 175.
  EXPECT_EQ(fills(2, 5, 18), (std::vector<float>{55, 175})) << "the right caps";
  // Between its two caps each plate has 60 - 10 = 50 columns, which makes 100 for both units.
  EXPECT_EQ(fills(1, 5, 18).size(), 100u) << "the plates' middle, column by column";
  const auto gauge = fills(0, 1, 16);
  // Each half of 120 points keeps 60 for its gauge, drawn in pieces one point wide: 60 to 119 for
  // the first unit and 180 to 239 for the second.
  ASSERT_EQ(gauge.size(), 120u);
  EXPECT_EQ(gauge.front(), 60);
  EXPECT_EQ(gauge.back(), 239);
  App().viewportList_.clear();
}

TEST_F(BattleDraw, APlateNamesAnotherUnitsFighterCentredInItsBox) {
  PutBank(App().resBattle_, AppData::RESBATTLE_INFO_NAME, FontBank(3, 5, 18));
  PutBank(App().resBattle_, AppData::RESBATTLE_INFO_GAUGE, FontBank(1, 1, 16));
  PutBank(App().resCom_, AppData::RESCOM_GAUGE, FontBank(8, 1, 1));
  PutBank(App().resField_, AppData::RESFIELD_SCREEN_FRAME, FontBank(8, 1, 1));
  auto member = Member(0);
  member->fighter_->SetPilot(Resident());
  auto view = std::make_shared<game::Viewport>();
  view->SetViewportRect(0, 54, 240, 126);
  view->units_ = {member};
  App().viewportList_ = {view};
  battle_->state_ = BattleForm::STATE_BATTLE;
  battle_->frame_ = 10;
  Seen seen;
  battle_->DrawViewport(g);
  // Not the active unit: its fighter's name with the aircraft mark.
  const std::string name = member->fighter_->GetNameP().ToUtf8();
  // If the two names were equal, finding the text would not show which of them the plate uses.
  ASSERT_NE(name, member->fighter_->GetName().ToUtf8());
  const auto texts = seen.Texts(name);
  ASSERT_EQ(texts.size(), 1u) << "the plate shows " << name;
  // The box spans 18 rows from one below the plate's top (126 + 54 - 18);
  // the 10-point line sits in its middle.
  const float boxTop = 54 + 126 - 18 + 1;
  // The box starts at 163. With the 10-point font the line is (18 - 10) / 2 = 4 points lower, at
  // 167.
  EXPECT_EQ(texts[0].args[1], boxTop + (18 - texts[0].font) / 2);
  EXPECT_EQ(texts[0].rgb, 0xFFFF00) << "in yellow";
  App().viewportList_.clear();
}

TEST_F(BattleDraw, AViewsPicturesHangFromItsCentreInWholePoints) {
  // A view of odd size whose camera stands between two points: what it
  // shows is placed from its centre point (50, 50) less the camera.
  auto view = std::make_shared<game::Viewport>();
  view->SetViewportRect(0, 0, 101, 101);
  // The fraction separates the ways of rounding. 50 - 0.4 = 49.6 is cut to 49, while rounding to
  // the nearest point would give 50, and so would starting from an exact half of 50.5.
  view->SetCamera(0.4f, 0.4f, 0);
  auto data = std::make_shared<game::BulletData>();
  data->frame_ = 0;
  auto bullet = std::make_shared<game::Bullet>(data);
  bullet->view_ = view;
  bullet->state_ = game::Bullet::STATE_FOLLOW;
  App().bullets_ = {bullet};
  // Emptied first, so the list read below holds only what MakeZObjects adds for this view.
  App().ClearZSortObjects(AppData::ZLIST_NORMAL);
  battle_->MakeZObjects(view);
  std::vector<std::pair<int32_t, int32_t>> shots;
  for (int32_t i = 0; i < App().gameObjectSize_[AppData::ZLIST_NORMAL]; ++i) {
    const auto o = App().gameObjects_[AppData::ZLIST_NORMAL][i];
    // Other kinds of object may share the list, so entries are picked by their type before
    // positions are compared.
    if (o[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_BULLET) shots.emplace_back(o[AppData::GOBJP_X], o[AppData::GOBJP_Y]);
  }
  EXPECT_EQ(shots, (std::vector<std::pair<int32_t, int32_t>>{{49, 49}})) << "50 - 0.4, cut to a whole point";
  App().bullets_.clear();
}

TEST_F(BattleDraw, OnlyAStandingEnemyHasAGauge) {
  // A creature's durability is its AP.
  PutBank(App().resField_, AppData::RESFIELD_ATTRIBUTE_GAUGE, FontBank(40, 1, 1));
  battle_->CreateOffscreens();
  const struct Case {
    const char* what;
    int32_t ap;
    bool gauge;
  } cases[] = {
      {"a creature standing", 10, true},
      {"a creature shot down (no AP left)", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto enemy = Enemy(0);
    enemy->token_ = CreatureUnit();
    enemy->fighter_->status_[game::Fighter::STATUS_AP] = static_cast<int16_t>(c.ap);
    // A marker value: the gauge's step overwrites it with -1, while a cell whose gauge is skipped
    // still holds 7. This shows the step ran even though its pieces cannot be seen.
    battle_->hitRatio_[0] = {7, 7, 7};
    ASSERT_TRUE(battle_->DynamicRender(g, *battle_->offscreen_));
    // The gauge's step clears the cell's hit ratio (its pieces are blank
    // here).
    EXPECT_EQ(battle_->hitRatio_[0][0] == -1, c.gauge) << "the cell's hit ratio is cleared as its gauge is drawn";
  }
}

TEST_F(BattleDraw, ABoxWithoutAChosenTargetPreviewsAPlainAttack) {
  PutBank(App().resCom_, AppData::RESCOM_NUM26, FontBank(40, 5, 8));
  auto& box = game::CommandBox::GetInstance();
  battle_->cmdBox_ = &box;
  // The preview belongs to the box's target mode, and the hit ratio is worked out for the active
  // unit set next, so both are needed before drawing.
  box.mode_ = game::CommandBox::MODE_TARGET;
  battle_->activeUnit_ = Member(0);
  auto enemy = Enemy(1);
  enemy->token_ = CreatureUnit();
  enemy->fighter_->status_[game::Fighter::STATUS_AP] = 10;
  // Negative markers in the three places, so the checks below can only pass if the drawing wrote
  // the position and the ratio itself.
  battle_->hitRatio_[1] = {-5, -5, -5};
  // The case under test is a box in target mode with nothing chosen yet. The box is a shared
  // instance, so that is confirmed first.
  ASSERT_EQ(box.GetSelectTarget(), nullptr);
  battle_->_draw(g);
  // The cell keeps the number's place under the token and the ratio shown.
  const auto r = enemy->token_->GetRenderRect();
  const int32_t x = static_cast<int32_t>(enemy->token_->x_) + r[0] + r[2] / 2;
  // The number is centred on the token's picture, which is treated as at least 26 high. A picture
  // 20 high gives -6 + 13 = 7 below its top, one 40 high gives 0 + 20 = 20.
  const int32_t y = r[1] + static_cast<int32_t>(enemy->token_->y_ - enemy->token_->h_) + std::min(r[3] - 26, 0) +
                    std::max(r[3], 26) / 2;
  EXPECT_EQ(battle_->hitRatio_[1][0], x);
  EXPECT_EQ(battle_->hitRatio_[1][1], y + 11);
  EXPECT_GE(battle_->hitRatio_[1][2], 0) << "the enemy's hit ratio is worked out and shown";
  // The battle only borrows the shared box, so the pointer is taken back before the fixture is
  // torn down.
  battle_->cmdBox_ = nullptr;
}

}  // namespace
}  // namespace gametest
