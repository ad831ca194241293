// Composition experience of parts, items and aircraft; the lottery banner;
// the reset of a game's run-time state.

#include <gtest/gtest.h>

#include <memory>

#include "game/base/GameForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/screen/BattleForm.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/RunwayForm.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "framework/app/Config.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/WappenData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/game/SceneKit.h"
#include "tests/support/ScreenPixels.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameView;

// Fixture with a one-entry part table. Tests build packs on it and read the experience back
// through GetComposeExp, which also takes the wappen table into account once Wappens has installed
// one.
class ComposeExp : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    auto part = std::make_shared<game::PartsData>();
    part->id_ = 0;
    // Parts and aircraft take their value from this array, while items carry theirs in value_.
    part->appearTechnology_ = sys::Array<int8_t>{3};  // value 3
    part->rare_ = 1;
    App().partsData_ = sys::Array<std::shared_ptr<game::PartsData>>{part};
    part_ = part;
  }
  // Every call makes a new piece over the one shared part_, so pieces differ in level and quality
  // but have the same value and rarity.
  game::PartsPtr Part(int32_t level, int32_t quality) {
    auto p = std::make_shared<game::Parts>(part_);
    p->level_ = level;
    p->quality_ = quality;
    return p;
  }
  void Wappens(std::initializer_list<int32_t> bonuses) {
    // The table gets one slot more than there are bonuses. The last slot stays null, so the
    // calculation also has to step over a missing entry.
    sys::Array<std::shared_ptr<game::WappenData>> table(static_cast<int32_t>(bonuses.size()) + 1);
    int32_t i = 0;
    for (const int32_t b : bonuses) {
      table[i] = std::make_shared<game::WappenData>();
      table[i]->compose_ = b;
      ++i;
    }
    App().wappenData_ = table;
  }
  std::shared_ptr<game::PartsData> part_;
};

TEST_F(ComposeExp, PartsItemsAndAircraftGiveTheirValueTimesTheirRarity) {
  auto plane = std::make_shared<game::AirplaneData>();
  plane->name_ = orvel::String(u"P");
  plane->modelNumber_ = orvel::String(u"P");
  plane->appearTechnology_ = sys::Array<int8_t>{4};
  plane->rare_ = 2;
  auto owned = std::make_shared<game::Airplane>(plane);
  owned->quality_ = 1;
  auto material = std::make_shared<game::ItemData>();
  material->value_ = 2;
  material->rare_ = 3;
  // With -1 the experience is worked out from value, quality and rarity. The other item's 37 is
  // handed back as it stands, although its rarity is 3 as well.
  material->composeExp_ = -1;
  material->category_ = game::ItemData::CATEGORY_MATERIAL;
  material->flag_ = game::ItemData::FLAG_QUALITY;
  auto fixed = std::make_shared<game::ItemData>();
  fixed->rare_ = 3;
  fixed->composeExp_ = 37;
  auto part = Part(1, 0);
  const DataPack parts(part);
  const DataPack grown(Part(3, 0));
  const DataPack aircraft(owned);
  const DataPack item(std::make_shared<game::Item>(material, 1));
  const DataPack fixedItem(std::make_shared<game::Item>(fixed, 0));
  // A pack holding a plain number must give 0, not its own 5.
  const DataPack number(5);
  // Packs are held by pointer so that a null pack can be a row too. In the worked sums the last
  // factor is the rarity plus one: x 2 for rarity 1, x 4 for rarity 3. Results are cut down to a
  // multiple of five, which turns 188 into 185.
  const struct {
    const char* name;
    const DataPack* pack;
    int32_t exp;
  } cases[] = {
      {"level-1 part of value 3, rarity 1", &parts, 40},  // (3 x 5 + 5) x 2
      // Levels 1 and 2 needed 55 and 65: a third of 120 on top.
      {"level-3 part", &grown, 120},
      {"aircraft of value 4, quality 1, rarity 2", &aircraft, 210},  // (5 x 10 + 20) x 3
      {"item of value 2, quality 1, rarity 3", &item, 185},          // (9 x 3 + 20) x 4 = 188
      {"item with its own experience", &fixedItem, 37},
      {"another kind", &number, 0},
      {"none", nullptr, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(App().GetComposeExp(c.pack), c.exp) << c.name;
}

TEST_F(ComposeExp, OwnedWappenBonusesCompoundAndTheResultIsAMultipleOfFive) {
  Wappens({10, 50});
  const DataPack parts(Part(1, 0));
  // The numbers tell the possible rules apart. Adding the bonuses to 60 percent would give 64 and
  // then 60, and rounding after each step would give 40 and then 60. Only compounding with a
  // single rounding at the end gives 65.
  EXPECT_EQ(App().GetComposeExp(&parts), 65);  // 40 -> 44 -> 66
  auto fixed = std::make_shared<game::ItemData>();
  // 37 is no multiple of five, so it shows that the rounding is skipped along with the bonus.
  fixed->composeExp_ = 37;
  const DataPack fixedItem(std::make_shared<game::Item>(fixed, 0));
  EXPECT_EQ(App().GetComposeExp(&fixedItem), 37) << "its own experience takes no bonus";
}

// Fixture for the medal shop's rows. Row only collects them, and Install puts them where the game
// looks, so rows must be made before Install. The table shares the row objects, so a test can go
// on changing a row's fields afterwards.
class MedalShop : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    App().save_ = AppData::NewGameSave();
    // Sized to end exactly at the highest event the tests set. The count starts at 0, meaning the
    // event has not happened yet.
    App().eventNum_ = game::IntArray(game::AppData2::EVENT_BRUMLO_GREETING + 1);
  }
  // A medal-shop row: an entry (cost 5, found) of group or a heading (cost 0)
  // naming group in its data.
  std::shared_ptr<game::ItemData> Row(bool heading, int32_t group) {
    auto row = std::make_shared<game::ItemData>();
    row->category_ = game::ItemData::CATEGORY_MEDALSHOP;
    row->medalCost_ = heading ? 0 : 5;
    row->medalshopGroup_ = group;
    row->data_ = game::IntTable{game::IntArray{group}};
    // Rows start out found, so a test that wants one hidden has to change the state itself.
    row->state_ = game::ItemData::STATE_FINDED;
    rows_.push_back(row);
    return row;
  }
  void Install() {
    auto& table = App().itemDataTable_;
    // The outer table is indexed by category and needs one slot more than the medal shop's number.
    // The other categories stay unfilled.
    table = sys::Array<sys::Array<std::shared_ptr<game::ItemData>>>(game::ItemData::CATEGORY_MEDALSHOP + 1);
    table[game::ItemData::CATEGORY_MEDALSHOP] = sys::Array<std::shared_ptr<game::ItemData>>(
        static_cast<int32_t>(rows_.size()));
    for (size_t i = 0; i < rows_.size(); ++i) table[game::ItemData::CATEGORY_MEDALSHOP][static_cast<int32_t>(i)] = rows_[i];
  }
  std::vector<std::shared_ptr<game::ItemData>> rows_;
};

// The steps build on one another: each check relies on the flags, events and stock left by the
// lines before it, so they can't be reordered freely.
TEST_F(MedalShop, RowsOnShowFollowTheShopTheirGroupAndTheirStock) {
  auto entry = Row(false, game::ItemData::MSGROUP_MAIN);
  auto free = Row(true, game::ItemData::MSGROUP_FREE);
  auto billing = Row(true, game::ItemData::MSGROUP_BILLING);
  auto build = Row(true, game::ItemData::MSGROUP_BUILD);
  auto twin = Row(true, game::ItemData::MSGROUP_BUILD);
  auto main = Row(true, game::ItemData::MSGROUP_MAIN);
  auto floor = Row(false, game::ItemData::MSGROUP_ITEM);
  // The relation to a floor is what ties this row to the event; its group alone would not hold it
  // back.
  floor->medalRelationData_ = std::make_shared<DataPack>(std::make_shared<game::FloorData>());
  Install();
  // The shop is shut: nothing shows, unless the row opens it itself.
  EXPECT_FALSE(entry->IsExhibitMedalshop());
  EXPECT_FALSE(free->IsExhibitMedalshop());
  entry->flag_ = game::ItemData::FLAG_WAIROPHONE;
  EXPECT_TRUE(entry->IsExhibitMedalshop());
  // The row's own flag is cleared so that the following checks depend on the shop being open.
  entry->flag_ = 0;

  App().On(AppData::FLAG_FENNO);
  EXPECT_TRUE(entry->IsExhibitMedalshop());
  // The free and billing headings show although no entry belongs to their groups, unlike the build
  // and main headings below.
  EXPECT_TRUE(free->IsExhibitMedalshop());
  EXPECT_TRUE(billing->IsExhibitMedalshop());
  orvel::Config::PTW = true;
  EXPECT_FALSE(billing->IsExhibitMedalshop());
  // The setting is static and would outlast the test, so it is put back at once. The check between
  // is an EXPECT, which lets the test run on to this line even when it fails.
  orvel::Config::PTW = false;
  EXPECT_TRUE(main->IsExhibitMedalshop()) << "its group has a listed entry";
  // Headings do not count as entries, so the two can't keep each other on show.
  EXPECT_FALSE(build->IsExhibitMedalshop()) << "two headings of a group without entries";
  EXPECT_FALSE(twin->IsExhibitMedalshop());
  EXPECT_FALSE(floor->IsExhibitMedalshop()) << "a floor waits for event 343";
  App().eventNum_[game::AppData2::EVENT_BRUMLO_GREETING] = 1;
  EXPECT_TRUE(floor->IsExhibitMedalshop());

  // With a limit of 2, one purchase leaves the row on show and the second takes it off.
  entry->medalshopMax_ = 2;
  entry->buyNum_ = 1;
  EXPECT_TRUE(entry->IsExhibitMedalshop());
  entry->buyNum_ = 2;
  EXPECT_FALSE(entry->IsExhibitMedalshop()) << "sold out";
  EXPECT_FALSE(main->IsExhibitMedalshop()) << "no listed entry left in its group";
  // The stock is restored first, so that only the unfound state can hide the row.
  entry->buyNum_ = 0;
  entry->state_ = game::ItemData::STATE_UNFINDED;
  EXPECT_FALSE(entry->IsExhibitMedalshop());
  auto other = std::make_shared<game::ItemData>();
  other->category_ = game::ItemData::CATEGORY_MATERIAL;
  // This is the flag that opened the shut shop for an entry above; in another category it has no
  // such effect.
  other->flag_ = game::ItemData::FLAG_WAIROPHONE;
  EXPECT_FALSE(other->IsExhibitMedalshop());
}

// The mark needs both conditions in the same row: here one row is on show and the other is new,
// until the first becomes new as well.
TEST_F(MedalShop, TheNewMarkNeedsARowOnShowThatIsNew) {
  auto entry = Row(false, game::ItemData::MSGROUP_MAIN);
  auto hidden = Row(false, game::ItemData::MSGROUP_MAIN);
  hidden->state_ = game::ItemData::STATE_UNFINDED;
  hidden->new_ = true;
  Install();
  App().On(AppData::FLAG_FENNO);
  EXPECT_FALSE(App().IsNewMedalshopItem()) << "only a row not on show is new";
  entry->new_ = true;
  EXPECT_TRUE(App().IsNewMedalshopItem());
  App().Off(AppData::FLAG_FENNO);
  EXPECT_FALSE(App().IsNewMedalshopItem());
  // With no categories at all there is no medal-shop slot to index, and the answer must still be
  // false.
  App().itemDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::ItemData>>>(0);
  EXPECT_FALSE(App().IsNewMedalshopItem());
}

// Fixture for drawing over a 240 x 280 view with touch registration on. It resets the form manager
// before and after each test, because the manager is shared through GetInstance and what one test
// leaves there could reach the next.
class Banner : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    game::FormManager::ResetForTest();
    GameView& view = GameView::GetInstance();
    view.SetScaleRatio(100);
    view.SetSize(240, 280);
    view.ClearTouchComponent();
    view.SetTouchRegistEnable(true);
    // Frames 0 and 1: 40 x 20 at (-20, -10).
    SetBank(AppData::RESCOM_DAZOVA_BAR,
            PieceBank(2, {{democontent::bank::NamedRect(0, -20, -10, 40, 20, 0),
                           democontent::bank::NamedRect(1, -20, -10, 40, 20, 1)}}));
    App().resCom_ = pack;
    App().eventNum_ = game::IntArray(game::AppData2::EVENT_FIRST_LOTTERY + 1);
    ClearScreen();
  }
  void TearDown() override {
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
  // Keeps only the components with the banner's id, so other touch areas do not disturb the count.
  static std::vector<orvel::TouchComponentPtr> Taps() {
    std::vector<orvel::TouchComponentPtr> taps;
    for (const auto& c : GameView::GetInstance().GetComponents()) {
      if (c->id == GameView::ID_DAZOVA_BANNAER) taps.push_back(c);
    }
    return taps;
  }
};

TEST_F(Banner, ShowsOnlyAfterTheFirstLotteryAtHalfSizeAndBlinks) {
  App().DrawDazovaBanner(g);
  // These bounds mean that no pixel is lit: the minima keep their huge start value and the maxima
  // stay at -1.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}));
  EXPECT_TRUE(Taps().empty());

  App().eventNum_[game::AppData2::EVENT_FIRST_LOTTERY] = 1;
  // The origin is moved on purpose: the banner has to land on the same screen position regardless.
  g.PushOrigin(30, 40, false);
  App().DrawDazovaBanner(g);
  g.PopOrigin();
  // by = 280 - 25; half of 40 x 20 about (120, 255), whatever the origin.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{110, 250, 130, 260}));
  EXPECT_EQ(FrameAt(120, 255), 0);
  const auto taps = Taps();
  ASSERT_EQ(taps.size(), 1u);
  // The margins are left, right, top and bottom: x = 110 - 10, y = 250 - 5, width = 20 + 10 + 10,
  // height = 10 + 5 + 5.
  EXPECT_EQ((std::array<int32_t, 4>{taps[0]->x, taps[0]->y, taps[0]->width, taps[0]->height}),
            (std::array<int32_t, 4>{100, 245, 40, 20}))
      << "the half-size banner (110, 250, 20, 10) widened by the margins";
  ASSERT_TRUE(taps[0]->option);
  const auto& margin = taps[0]->option->margin;
  ASSERT_EQ(margin.Length(), 4);
  EXPECT_EQ((std::array<int32_t, 4>{margin[0], margin[1], margin[2], margin[3]}), (std::array<int32_t, 4>{10, 10, 5, 5}));

  // Every 10 counts the other frame.
  game::FormManager::GetInstance().loopCounter_ = 13;
  ClearScreen();
  App().DrawDazovaBanner(g);
  EXPECT_EQ(FrameAt(120, 255), 1);
  // Index -1 means the matrix stack is empty again, so the drawing has undone the scaling it
  // pushed.
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

// Builds on the banner's view and form manager reset, and adds a save icon of three 8 x 4 frames.
class AutoSave : public Banner {
 protected:
  void SetUp() override {
    Banner::SetUp();
    SetBank(AppData::RESCOM_SAVE, FontBank(3, 8, 4));
  }
  // Draws once and gives the lit bounds.
  std::array<int32_t, 4> DrawOnce() {
    ClearScreen();
    App().DrawAutoSave(g);
    return testsupport::ScreenLitBounds();
  }
  // The last form given ends up on top. The manager is then run once so that the forms are set up
  // before anything is drawn.
  void Stack(std::initializer_list<orvel::FormPtr> forms) {
    auto& manager = game::FormManager::GetInstance();
    for (const auto& f : forms) manager.Push(f);
    manager.ExecuteInitAndFinish();
  }
};

TEST_F(AutoSave, PlaysOnceAtHalfTheFormRateAtTheTopRight) {
  Stack({std::make_shared<game::GameForm>()});
  EXPECT_EQ(DrawOnce(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1})) << "nothing before a save";
  App().showSave_ = true;
  App().showSaveFrame_ = 0;
  // Each of the three frames lasts two draws. The sixth draw ends the display, and showSave_ is
  // cleared by the drawing itself.
  const int32_t frames[] = {0, 0, 1, 1, 2, 2};
  for (int32_t i = 0; i < 6; ++i) {
    // Half of 8 x 4, right-aligned at the game width - 1, below the bar.
    EXPECT_EQ(DrawOnce(), (std::array<int32_t, 4>{235, 41, 239, 43})) << "draw " << i;
    EXPECT_EQ(FrameAt(236, 41), frames[i]) << "draw " << i;
  }
  EXPECT_FALSE(App().showSave_);
  EXPECT_EQ(DrawOnce(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}));
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(AutoSave, ThePlaceFollowsTheScreenBelowEverything) {
  // A battle sets up with both of its groups.
  auto battle = std::make_shared<game::BattleForm>();
  battle->groups_ = {std::make_shared<game::FieldGroup>(), std::make_shared<game::FieldGroup>()};
  battle->groups_[1]->type_ = game::FieldGroup::TYPE_ENEMY;
  // The two items stay in use for all cases. They move the icon 31 pixels left, from 235 to 204,
  // on the base screen and at take-off, but not on the field map or in battle.
  App().usingItems_.push_back(game::LongArray(3));
  App().usingItems_.push_back(game::LongArray(3));
  const struct {
    const char* name;
    std::vector<orvel::FormPtr> forms;
    std::array<int32_t, 4> bounds;
  } cases[] = {
      {"base screen with two items in use", {std::make_shared<game::GameForm>()}, {204, 41, 208, 43}},
      {"field map", {std::make_shared<game::FieldForm>()}, {235, 55, 239, 57}},
      {"battle", {battle}, {235, 55, 239, 57}},
      {"take-off above the base", {std::make_shared<game::GameForm>(), std::make_shared<game::RunwayForm>()},
       {204, 1, 208, 3}},
  };
  for (const auto& c : cases) {
    // Each case starts from an empty stack; otherwise the forms of the case before would still
    // help decide the place.
    game::FormManager::ResetForTest();
    auto& manager = game::FormManager::GetInstance();
    for (const auto& f : c.forms) manager.Push(f);
    manager.ExecuteInitAndFinish();
    App().showSave_ = true;
    // The counter is set back because the previous case's draw has advanced it.
    App().showSaveFrame_ = 0;
    EXPECT_EQ(DrawOnce(), c.bounds) << c.name;
  }
}

class RunReset : public SceneWorld {};

// Every field is first given a value that differs from the expected one, so a field that AllInit
// leaves alone is noticed.
TEST_F(RunReset, AllInitEmptiesTheRunTimeListsAndMakesTheScreensAnew) {
  AppData& app = App();
  app.vapourList_.push_back(game::IntArray(AppData::VAPOUR_END));
  app.vapourBuffer_.push_back(game::IntArray(AppData::VAPOUR_END));
  app.effect_.push_back(game::IntArray(3));
  app.objects_.push_back(game::IntArray(3));
  app.shopGoods_.push_back(DataPack(3));
  app.auraGaugeUpCardInfo_ = game::IntArray{1, 2};
  app.checkScriptWait_ = 12;
  app.checkScriptIndex_[0] = 4;
  app.updateStoreEnable_ = false;
  app.reservedAllInit_ = true;
  // Holding the old screens keeps them alive, so a new screen can't reuse their address and the
  // comparisons below are reliable.
  const auto oldGame = app.frmGame_;
  const auto oldBattle = app.frmBattle_;
  EXPECT_TRUE(app.AllInit());
  EXPECT_TRUE(app.vapourList_.empty());
  EXPECT_TRUE(app.vapourBuffer_.empty());
  EXPECT_TRUE(app.effect_.empty());
  EXPECT_TRUE(app.objects_.empty());
  EXPECT_TRUE(app.shopGoods_.empty());
  // This array becomes null and not merely empty, unlike the lists above.
  EXPECT_TRUE(app.auraGaugeUpCardInfo_.IsNull());
  EXPECT_EQ(app.checkScriptWait_, 0);
  EXPECT_EQ(app.checkScriptIndex_[0], 0);
  EXPECT_TRUE(app.updateStoreEnable_);
  EXPECT_FALSE(app.reservedAllInit_);
  ASSERT_TRUE(app.frmGame_);
  EXPECT_NE(app.frmGame_, oldGame);
  EXPECT_NE(app.frmBattle_, oldBattle);
  EXPECT_TRUE(app.frmField_);
  EXPECT_TRUE(app.frmRunway_);
}

TEST_F(RunReset, AllInitDropsTheBattleHandOverTheConsortsAndTheOtherTeams) {
  AppData& app = App();
  app.imgOffScreen_ =
      orvel::Image::CreateImage(240, 280, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
  app.consortList_ = sys::Array<std::shared_ptr<game::Character>>{std::make_shared<game::Character>(3)};
  sys::Array<std::shared_ptr<game::Character>> team(4);
  // Only the first of the four places is filled, so the reset also meets a team with null members.
  team[0] = std::make_shared<game::Character>(4);
  app.challengeOtherTeams_ = sys::Array<sys::Array<std::shared_ptr<game::Character>>>{team};
  app.reservedAllInit_ = true;
  ASSERT_TRUE(app.AllInit());
  EXPECT_FALSE(app.imgOffScreen_);
  EXPECT_TRUE(app.consortList_.IsNull());
  // The two arrays end differently: the consorts become null, while the other teams become an
  // array of length 0. The null check is an ASSERT because the length is read next.
  ASSERT_FALSE(app.challengeOtherTeams_.IsNull());
  EXPECT_EQ(app.challengeOtherTeams_.Length(), 0);
}

}  // namespace
}  // namespace gametest
