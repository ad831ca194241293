// The life every screen type shares: what construction and Init leave, the
// head of the update (waits, the keys dropped just after a talk window
// opened, the common animations, the status panels), the drawing's skip
// rules and offset, and the close (what the screen owns, a sortie plan's
// inventory, the touch effects, the "new" marks, the music).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundPlayer.h"
#include "game/base/GameForm.h"
#include "game/base/HarvestPanel.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/menus/SubForm.h"
#include "game/model/ArenaLog.h"
#include "game/model/Effect.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using SubFormPtr = std::shared_ptr<SubForm>;

// --- construction -----------------------------------------------------------

TEST(SubFormConstruction, EveryConstructorSetsTheSameDefaults) {
  // Each case holds a function, because the constructors differ in their arguments; the type and
  // place a constructor does not take must come out as the talk type and 0, 0.
  struct Case {
    const char* what;
    std::function<SubFormPtr()> make;
    int32_t type, x, y;
  } cases[] = {
      {"no argument", [] { return std::make_shared<SubForm>(); }, SubForm::TYPE_TALK, 0, 0},
      {"a type", [] { return std::make_shared<SubForm>(21); }, 21, 0, 0},
      {"a type and a place", [] { return std::make_shared<SubForm>(30, 12, -7); }, 30, 12, -7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SubFormPtr form = c.make();
    EXPECT_EQ(form->type_, c.type);
    EXPECT_EQ(form->x_, c.x);
    EXPECT_EQ(form->y_, c.y);
    EXPECT_EQ(form->select_, 0);
    EXPECT_EQ(form->cactNo_, -1);
    EXPECT_TRUE(form->enableInventory_);
    EXPECT_EQ(form->SHOW_MEDALSHOP_H, 7);
    EXPECT_EQ(form->NEWS_LINES, 6);
    EXPECT_EQ(form->dialogId_, -1);
    EXPECT_EQ(form->arenaRequestFriendId_, -1);
    EXPECT_TRUE(form->lotSampleList_.empty());
    EXPECT_TRUE(form->drawAirplaneViewRenderPlane_);
    EXPECT_EQ(form->menuHeight_, SubForm::MENUHEIGHT_L);
    EXPECT_TRUE(form->untilActiveHide_);
    EXPECT_EQ(form->GetId(), AppData::FORMID_SUB);
    // The text form carries the type's number, so type 21 reads SubForm:21.
    EXPECT_EQ(form->ToString().ToUtf8(), "SubForm:" + std::to_string(c.type));
  }
}

// --- the bench's screens ----------------------------------------------------

class LifeCycle : public MenuBench {
 protected:
  // Pop and the call after it belong together: what the screen does on closing has been carried
  // out when this returns, and a test can check it on the next line.
  static void Close(const SubFormPtr& form) {
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  static std::vector<std::string> ShownLabels() {
    return {Label(Canvas::SOFT_KEY_1), Label(Canvas::SOFT_KEY_1 + 1)};
  }
  // Columns 0 and 1 of a type's row are indices into the table of label texts, one for each soft
  // key.
  static std::vector<std::string> ConfiguredLabels(int32_t type) {
    const auto& row = SubForm::configData_[type];
    return {AppData::softLabels_[row[0]].ToUtf8(), AppData::softLabels_[row[1]].ToUtf8()};
  }
  // Two item ids the new game holds stacks of.
  std::vector<int32_t> StockedItems() {
    // Walks the item table in order, passing over null entries and items without a stack, and
    // stops at two. The result can be shorter, so a test that needs both checks the size.
    std::vector<int32_t> ids;
    for (const auto& data : App().itemData_) {
      if (data && App().GetItem(data->id_, 0)) ids.push_back(data->id_);
      if (ids.size() == 2) break;
    }
    return ids;
  }
};

TEST_F(LifeCycle, InitResetsTheScreenAndShowsItsLabelsButForTypesLabelledByTheirFirstUpdate) {
  // Each type below has a label in its row, so a screen that has set none
  // shows otherwise. (The login bonus, 140, and the estimate bonus, 146,
  // have none in their rows.)
  const std::vector<std::string> none = {"", ""};
  struct Case {
    int32_t type;
    bool labelled;
  } cases[] = {
      {SubForm::TYPE_DIALOG, true},          {SubForm::TYPE_METHODLOAD, true},
      {SubForm::TYPE_WORKSHOP, true},        {SubForm::TYPE_SE_BOOK, false},
      {SubForm::TYPE_CHARA_COMMAND_MENU, false},
      {SubForm::TYPE_ATTRIBUTE_CHART, false},
      {SubForm::TYPE_LOST_COMMAND_MENU, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    auto form = std::make_shared<SubForm>(c.type);
    // Values that Init must not leave standing, set before the screen is opened.
    form->frame_ = 9;
    form->jingle_ = 4;
    form->thState_ = SubForm::THSTATE_OK;
    form->result_ = 3;
    Open(form);
    EXPECT_EQ(form->frame_, 0);
    EXPECT_EQ(form->jingle_, -1);
    EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_NONE);
    EXPECT_EQ(form->th_, nullptr);
    EXPECT_EQ(form->result_, -1);
    // Guards the case itself: if the row had no labels, empty soft keys would prove nothing about
    // who sets them.
    ASSERT_NE(ConfiguredLabels(c.type), none);
    EXPECT_EQ(ShownLabels(), c.labelled ? ConfiguredLabels(c.type) : none);
    Close(form);
    // Each round has to start straight over the base again.
    ASSERT_TRUE(BaseOnTop());
  }
}

TEST_F(LifeCycle, OnlyARowThatAsksReservesTheBasesAutomaticSave) {
  struct Case {
    int32_t type;
    bool reserves;
  } cases[] = {
      {SubForm::TYPE_EVENT, true},          // column 5 is 1
      {SubForm::TYPE_DIALOG, false},        // column 5 is 0
      {SubForm::TYPE_TRUNK_PUSH_LIST, true},  // a row of seven
      {SubForm::TYPE_KIYAKU, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The flag stays up once a screen has raised it, so it is lowered before each opening.
    Base().ReserveAutoSave = false;
    const SubFormPtr form = Open(c.type);
    EXPECT_EQ(Base().ReserveAutoSave, c.reserves);
    Close(form);
  }
}

TEST_F(LifeCycle, AWaitHoldsTheTypesCaseAndTheLastWaitedUpdateRunsIt) {
  // The terms screen counts the updates its case runs in frame_.
  struct Case {
    int32_t wait;
    std::vector<int32_t> framesAfterEachUpdate;
  } cases[] = {
      {0, {1, 2, 3}},
      {1, {1, 2, 3}},  // the countdown reaches 0 and the case runs at once
      {3, {0, 0, 1}},  // two updates end after the countdown
  };
  // The countdown comes before the type's case. A wait of 3 goes to 2 and 1, where the updates end
  // early, then to 0, where the case runs, which gives the frames 0, 0, 1. A wait of 1 reaches 0
  // in the first update and loses none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    const SubFormPtr form = Open(SubForm::TYPE_KIYAKU);
    form->wait_ = c.wait;
    std::vector<int32_t> frames;
    for (size_t i = 0; i < c.framesAfterEachUpdate.size(); ++i) {
      Frame();
      frames.push_back(form->frame_);
      // Even an update that ends in the countdown clears the flag, so a waiting screen does not
      // count as one that was never updated.
      EXPECT_FALSE(form->untilActiveHide_) << "every update shows the screen";
    }
    EXPECT_EQ(frames, c.framesAfterEachUpdate);
    // The countdown stops at 0 and does not run on below it.
    EXPECT_EQ(form->wait_, 0);
    Close(form);
  }
}

TEST_F(LifeCycle, KeysWithin299MsOfATalkWindowOpeningAreDropped) {
  struct Case {
    // The limit is checked from both sides: at 299 ms the key is dropped, at 300 ms it closes the
    // window.
    int64_t since;
    bool closes;
  } cases[] = {{0, false}, {299, false}, {300, true}, {5000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.since);
    const SubFormPtr form = Open(SubForm::MakeDialog(String(u"了解？")));
    // The update comes one frame after the key is given.
    form->touchInvalidTime_ = Clock().NowMillis() + FRAME_MILLIS - c.since;
    // The opening time set above is offset by one frame, so at this update the window's age is
    // exactly the case's number.
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(!OnStack(form), c.closes);
    if (c.closes) {
      // The dialog took the key as its answer, and 0 is that answer.
      EXPECT_EQ(form->result_, 0);
    } else {
      // The key was dropped and the window is still open, so the test closes it for the next case.
      Close(form);
    }
  }
  // Off (0) drops nothing.
  const SubFormPtr form = Open(SubForm::MakeDialog(String(u"了解？")));
  form->touchInvalidTime_ = 0;
  Press(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(form));
}

TEST_F(LifeCycle, EachUpdateMovesTheCommonBanksOneAndTwo) {
  // A set of three banks with several frames each, so a bank that moves shows it in its frame
  // number.
  auto set = MakeSet(3, 0);
  for (const int32_t id : {0, 1, 2}) PutBank(set, id, FontBank(4, 4, 4));
  App().resCom_ = set;
  const SubFormPtr form = Open(SubForm::TYPE_CLEARPOINT);
  Frames(2);
  EXPECT_EQ(set->seb[0]->GetCurFrame(), 0) << "bank 0 is not the screen's";
  // One step for each update: two updates, frame 2.
  EXPECT_EQ(set->seb[1]->GetCurFrame(), 2);
  EXPECT_EQ(set->seb[2]->GetCurFrame(), 2);
  // An update that ends in the wait's countdown does not reach them.
  form->wait_ = 2;
  // The wait goes from 2 to 1 and the update ends there. The next one brings it to 0 and goes on,
  // so the banks move by one over the two updates.
  Frame();
  EXPECT_EQ(set->seb[1]->GetCurFrame(), 2);
  Frame();
  EXPECT_EQ(set->seb[1]->GetCurFrame(), 3);
  Close(form);
  // The set was put into the shared application data and is taken out again.
  App().resCom_.reset();
}

TEST_F(LifeCycle, AStatusPanelChangesWithARunningEffectOrAValueBehindTheLiveOne) {
  auto fighter = std::make_shared<game::Fighter>();
  // Copies the fighter's present values into a panel, which makes it quiet. Entry 3 shows the
  // durability and not a status, so it is filled from another call than the rest.
  const auto showLive = [&](game::StatusBox& box) {
    for (size_t k = 0; k < box.status_.size(); ++k) {
      box.status_[k] = k == 3 ? fighter->GetDurability() : fighter->GetStatus(game::StatusBox::STATUSTABLE[k]);
    }
  };
  // A panel counts as changed while an effect or a shake runs, or while a shown value differs from
  // the fighter's in either direction. A shake at frame 0 is already running. Without a fighter
  // there is nothing to compare old values with, and without a unit even a running effect does not
  // count.
  struct Case {
    const char* what;
    std::function<void(game::StatusBox&)> change;
    bool changed;
  } cases[] = {
      {"the live values", [](game::StatusBox&) {}, false},
      {"an effect type", [](game::StatusBox& b) { b.effType_ = game::StatusBox::EFFTYPE_AURA; }, true},
      {"an effect object", [](game::StatusBox& b) { b.effect_ = std::make_shared<game::Effect>(); }, true},
      {"a shake", [](game::StatusBox& b) { b.shockFrame_ = 0; }, true},
      {"an old first status", [](game::StatusBox& b) { b.status_[0] += 1; }, true},
      {"an old durability", [](game::StatusBox& b) { b.status_[3] -= 1; }, true},
      {"no fighter, old values", [](game::StatusBox& b) {
         // Takes the fighter from this panel's unit alone; the quiet panel in slot 0 and the test
         // still hold it.
         b.unit_->fighter_.reset();
         b.status_[0] += 1;
       }, false},
      {"no unit, an effect", [](game::StatusBox& b) {
         b.unit_.reset();
         b.effType_ = 1;
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Slots other than 0 and 2 stay empty, so the search also has to pass over a gap.
    App().statusBox_ = {};
    // A quiet panel first, so the one that changes is found past it.
    for (const int32_t slot : {0, 2}) {
      auto box = std::make_shared<game::StatusBox>(slot);
      box->unit_ = std::make_shared<game::FieldUnit>();
      box->unit_->fighter_ = fighter;
      showLive(*box);
      App().statusBox_[slot] = box;
    }
    c.change(*App().statusBox_[2]);
    // Asked without an update in between, since an update could bring the shown values closer to
    // the live ones.
    EXPECT_EQ(SubForm::StatusPanelsChanged(App()), c.changed);
  }
  App().statusBox_ = {};
  EXPECT_FALSE(SubForm::StatusPanelsChanged(App())) << "no panel";
}

// --- drawing ------------------------------------------------------------------

TEST_F(LifeCycle, DrawingSkipsHiddenWaitingAndCoveredMenusAndLowersTheWindowOverTheBase) {
  const SubFormPtr menu = Open(SubForm::TYPE_ACTION_MENU);
  EXPECT_FALSE(menu->IsDrawn()) << "before its first update";
  Frame();
  EXPECT_TRUE(menu->IsDrawn());
  // The wait hides the screen through the same number that holds back its updates; at 0 it is
  // drawn again without another update.
  menu->wait_ = 2;
  EXPECT_FALSE(menu->IsDrawn()) << "while it waits";
  menu->wait_ = 0;
  const SubFormPtr main = Open(SubForm::TYPE_MAIN_MENU);
  Frame();
  const SubFormPtr dialog = Open(SubForm::MakeDialog(String(u"了解？")));
  Frame();
  // The action menu now lies two screens down, and it stays hidden under whatever covers it. The
  // main menu is treated differently: a dialog hides it, but a menu opened over it does not.
  EXPECT_FALSE(menu->IsDrawn()) << "a menu under another screen";
  EXPECT_FALSE(main->IsDrawn()) << "the main menu under a dialog";
  Close(dialog);
  const SubFormPtr sub = Open(SubForm::TYPE_SYSTEM_MENU);
  Frame();
  EXPECT_TRUE(main->IsDrawn()) << "the main menu, not active, stays in view under a menu";
  EXPECT_FALSE(menu->IsDrawn()) << "a sub-menu that is not active";
  Close(sub);
  Close(main);
  // No frame runs between the close and this answer; being on top again is enough.
  EXPECT_TRUE(menu->IsDrawn()) << "on top again";
  Close(menu);
}

TEST_F(LifeCycle, AnEventAnimationAdvancesOncePerDrawnFrameAtMostOncePerUpdate) {
  // A screen holding an event bank slot animates like an event screen (an
  // event screen without entries closes at once).
  const SubFormPtr form = Open(SubForm::TYPE_WORKSHOP);
  // One empty slot will do: the size of the list makes the screen animate, and no bank has to be
  // loaded.
  form->resEvents_.resize(1);
  orvel::Graphics g;
  Frame();
  const int32_t start = form->frame_;
  form->Draw(g);
  form->Draw(g);
  // The first drawing uses up the step the update allowed, and the second finds none left.
  EXPECT_EQ(form->frame_, start + 1) << "two drawings of one update";
  Frame();
  // Read again after the update, as the update may change frame_ itself; the test counts what the
  // drawing adds.
  const int32_t afterUpdate = form->frame_;
  form->Draw(g);
  EXPECT_EQ(form->frame_, afterUpdate + 1);
  // Set after the last update, so it is the drawing that has to notice the wait.
  form->wait_ = 3;
  form->Draw(g);
  EXPECT_EQ(form->frame_, afterUpdate + 1) << "a screen not drawn does not move";
  Close(form);
}

// --- the close ----------------------------------------------------------------

TEST_F(LifeCycle, ClosingReleasesWhatTheScreenOwnsAndTheBanksOfItsType) {
  // The dialog is the case that owns neither shared bank. The arena log gives back the lobby's
  // bank just as the lobby does; the lottery gives back its own and leaves the lobby's.
  struct Case {
    int32_t type;
    bool lobby, lottery;
  } cases[] = {
      {SubForm::TYPE_DIALOG, false, false},
      {SubForm::TYPE_ARENA_LOG, true, false},
      {SubForm::TYPE_LOBBY, true, false},
      {SubForm::TYPE_LOTTERY, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Made anew in each round, because the round before may have disposed them.
    auto lobby = MakeSet(1, 0);
    PutBank(lobby, 0, FontBank(2, 2, 2));
    auto lottery = MakeSet(1, 0);
    PutBank(lottery, 0, FontBank(2, 2, 2));
    App().resLobby_ = lobby;
    App().resLottery_ = lottery;
    const SubFormPtr form = Open(c.type);
    auto bank = MakeSet(1, 0);
    PutBank(bank, 0, FontBank(2, 2, 2));
    const auto eventSeb = bank->seb[0];
    // The null entry behind the bank stands for a slot that was never loaded; the close has to
    // pass over it. The floor images below get one too.
    form->resEvents_ = {bank, nullptr};
    auto image = orvel::Image::CreateImage(4, 4, orvel::Image::DEFAULT_FORMAT, orvel::Image::DEFAULT_FILTER);
    auto hangar = orvel::Image::CreateImage(4, 4, orvel::Image::DEFAULT_FORMAT, orvel::Image::DEFAULT_FILTER);
    auto floor = orvel::Image::CreateImage(4, 4, orvel::Image::DEFAULT_FORMAT, orvel::Image::DEFAULT_FILTER);
    form->imgTmp_ = image;
    form->hangarImage_ = hangar;
    form->floorEditImage_ = {floor, nullptr};
    auto offscreen = std::make_shared<orvel::Offscreen>();
    form->offscreen_ = offscreen;
    auto panel = std::make_shared<game::HarvestPanel>(game::HarvestPanel::Create());
    // Rows must be there first, or 0 rows after the close would show nothing.
    ASSERT_GT(panel->GetRows(), 0);
    form->harvestPanel_ = panel;
    Close(form);
    EXPECT_EQ(panel->GetRows(), 0) << "the harvest panel is disposed";
    EXPECT_TRUE(form->resEvents_.empty());
    // Either form counts as disposed, an emptied array or an empty entry.
    EXPECT_TRUE(bank->seb.Length() == 0 || !bank->seb[0]) << "the event bank is disposed";
    // The test's own pointers keep the images alive after the screen has let go, so it can ask
    // whether they were disposed and not merely dropped.
    EXPECT_TRUE(image->IsDisposed());
    EXPECT_TRUE(hangar->IsDisposed());
    EXPECT_TRUE(floor->IsDisposed());
    EXPECT_TRUE(form->floorEditImage_.empty());
    EXPECT_EQ(form->imgTmp_, nullptr);
    EXPECT_EQ(form->hangarImage_, nullptr);
    EXPECT_TRUE(offscreen->IsDisposed());
    EXPECT_EQ(form->offscreen_, nullptr);
    EXPECT_EQ(App().resLobby_ == nullptr, c.lobby);
    EXPECT_EQ(App().resLottery_ == nullptr, c.lottery);
    // The pointer in the application data and the bank behind it are checked apart: a set that is
    // kept still has its length of 1.
    EXPECT_EQ(lobby->seb.Length() == 0, c.lobby) << "the lobby's bank is disposed with it";
    EXPECT_EQ(lottery->seb.Length() == 0, c.lottery);
  }
  App().resLobby_.reset();
  App().resLottery_.reset();
}

TEST_F(LifeCycle, TheLostAircraftClearsItsTwoTouchGuides) {
  struct Case {
    int32_t type;
    bool cleared;
  } cases[] = {{SubForm::TYPE_LOST_PLANE, true}, {SubForm::TYPE_DIALOG, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    for (const int32_t id : {AppData::TGUIDE_LOST_PURCHASE, AppData::TGUIDE_LOST_MEDALGET}) {
      // Raised in each round, so that a guide still at 1 after the dialog shows that it was left
      // alone.
      App().touchGuide_[id][0] = 1;
    }
    // Opened and closed without a frame between, so the clearing cannot come from an update.
    Close(Open(c.type));
    for (const int32_t id : {AppData::TGUIDE_LOST_PURCHASE, AppData::TGUIDE_LOST_MEDALGET}) {
      EXPECT_EQ(App().touchGuide_[id][0], c.cleared ? 0 : 1) << "guide " << id;
    }
  }
}

TEST_F(LifeCycle, ClosingABattleSelectionKeepsTheGameViewsTouchEffects) {
  struct Case {
    int32_t type;
    bool kept;
  } cases[] = {{50, false}, {SubForm::TYPE_SKILL_SELECT, true}, {52, true},
               {SubForm::TYPE_ARMS_SELECT, true}, {SubForm::TYPE_TARGET_SELECT, true}, {55, false}};
  auto& effects = game::TouchEffectManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const SubFormPtr form = Open(c.type);
    // Emptied after the opening, so that the one effect added next is the whole count.
    effects.Clear();
    effects.AddEffect(game::GameView::GetShared(), 0, 10, 10, nullptr);
    ASSERT_EQ(effects.effects.size(), 1u);
    Close(form);
    EXPECT_EQ(effects.effects.size(), c.kept ? 1u : 0u);
  }
  // The effect manager is shared, and the last case may have left its effect there.
  effects.Clear();
}

// A music track whose loop count the test sets.
class Track final : public orvel::SoundBase {
 public:
  // The loop count goes to the base class, where the screen's rule about endless music can find
  // it. Nothing is loaded or played, and the state is READY throughout.
  explicit Track(int32_t loop) : orvel::SoundBase(nullptr, orvel::SoundPlayer::TYPE_BGM, loop) {}
  void Play(int32_t, bool) override {}
  void SetVolume(int32_t, bool) override {}
  void Stop() override {}
  int32_t GetState() override { return READY; }
};

TEST_F(LifeCycle, TheMusicOfTheFirstUpdateComesBackOnlyWhenItIsEndless) {
  constexpr int32_t kEndless = 3, kTwice = 4, kOther = 5;
  App().resSound_ = std::make_shared<orvel::ResourceManager>();
  auto& sounds = App().resSound_->sound;
  // The constants above are indices into this table; 6 entries make kOther, 5, the last one. The
  // others stay null and are never played.
  sounds = sys::Array<std::shared_ptr<orvel::SoundBase>>(6);
  sounds[kEndless] = std::make_shared<Track>(orvel::SoundPlayer::LOOP_INFINITY);
  sounds[kTwice] = std::make_shared<Track>(2);
  sounds[kOther] = std::make_shared<Track>(orvel::SoundPlayer::LOOP_INFINITY);
  struct Case {
    const char* what;
    int32_t first;
    bool updated;
    int32_t after;
  } cases[] = {
      {"an endless track", kEndless, true, kEndless},
      {"a track of two loops", kTwice, true, kOther},
      {"no music", -1, true, kOther},
      {"never updated", kEndless, false, kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().PlayBgm(c.first);
    const SubFormPtr form = Open(SubForm::TYPE_CLEARPOINT);
    // The screen notes the running music in its first update, not when it opens; the case without
    // this frame has nothing to bring back.
    if (c.updated) Frame();
    App().PlayBgm(kOther);
    Close(form);
    // With the endless track: 3 plays, the frame notes it, 5 replaces it, and the close brings 3
    // back. A track of two loops is not brought back, so 5 plays on.
    EXPECT_EQ(App().GetBgm(), c.after);
  }
  // The music is stopped while its track is still in the table, and the table goes afterwards.
  App().PlayBgm(-1);
  App().resSound_.reset();
}

TEST_F(LifeCycle, ASortiePlanRecordsItsInventoryAndLeavesTheStockAsItWas) {
  const std::vector<int32_t> ids = StockedItems();
  ASSERT_EQ(ids.size(), 2u) << "the new game holds two kinds of item";
  struct Case {
    int32_t type;
    bool enabled;
    bool records;
  } cases[] = {
      {SubForm::TYPE_ADVENTURE_PLAN, true, true},
      {SubForm::TYPE_ARENA_PLAN, true, true},
      {SubForm::TYPE_ADVENTURE_PLAN, false, false},
      {SubForm::TYPE_QUEST_LIST, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.enabled ? " enabled" : " disabled"));
    // Numbers left by an earlier plan, so that a record which was not written can be told from one
    // that was.
    App().advInventoryRecord_ = game::IntArray({7, 7});
    const int64_t unused = App().GetStockItem(ids[0]);
    const int64_t used = App().GetStockItem(ids[1]);
    const SubFormPtr form = Open(c.type);
    // Set after the opening, so that the close finds exactly these values and nothing from Init
    // replaces them.
    form->enableInventory_ = c.enabled;
    // A row is an item id and a flag, with -1 for an empty row. The record takes the ids in order
    // and keeps the -1 in its place, so the three rows become id, -1, id.
    form->adventureInventory_ = game::IntTable(3);
    form->adventureInventory_[0] = game::IntArray({ids[0], 0});
    form->adventureInventory_[1] = game::IntArray({-1, 0});
    form->adventureInventory_[2] = game::IntArray({ids[1], 1});
    Close(form);
    if (c.records) {
      EXPECT_EQ(App().advInventoryRecord_.ToVector(), (std::vector<int32_t>{ids[0], -1, ids[1]}));
    } else {
      EXPECT_EQ(App().advInventoryRecord_.ToVector(), (std::vector<int32_t>{7, 7}));
    }
    // A reserved row never took its piece, so closing gives nothing back.
    EXPECT_EQ(App().GetStockItem(ids[0]), unused);
    EXPECT_EQ(App().GetStockItem(ids[1]), used);
  }
}

// The "new" and "read" marks of one record kind, set and read back.
struct Marks {
  // Functions and not pointers to fields, because the kinds of record share no base here and a
  // creature names its marks differently.
  std::function<void(bool isNew, bool read)> set;
  std::function<std::array<bool, 2>()> get;
};

template <class T>
Marks RecordMarks(std::shared_ptr<T> record) {
  // The record is captured as a shared pointer by value, so the marks stay usable after the
  // function has returned.
  return {[record](bool n, bool r) {
            record->new_ = n;
            record->read_ = r;
          },
          [record] { return std::array<bool, 2>{record->new_, record->read_}; }};
}

TEST_F(LifeCycle, AScreenClearsTheNewMarksOfWhatItShowedAndHadBeenRead) {
  AppData& app = App();
  auto quest = std::make_shared<game::Quest>();
  app.questList_.push_back(quest);
  auto effect = std::make_shared<game::SpecialEffectData>();
  Put(app.specialEffectData_, 0, effect);
  auto item = app.itemData_[StockedItems()[0]];
  auto floor = std::make_shared<game::FloorData>();
  Put(app.floorData_, app.floorData_.Length(), floor);
  auto creature = std::make_shared<game::CreatureData>();
  Put(app.creatureData_, app.creatureData_.Length(), creature);
  auto log = std::make_shared<game::ArenaLog>();
  // The log goes into the second of the log lists, so a close that looked through the first alone
  // would miss it.
  app.arenaLog_[1].push_back(log);
  const Marks creatureMarks{[creature](bool n, bool r) {
                              creature->photoNew_ = n;
                              creature->photoRead_ = r;
                            },
                            [creature] { return std::array<bool, 2>{creature->photoNew_, creature->photoRead_}; }};
  // A close clears the "new" mark of a record that had been read and leaves an unread one as it
  // was. Floors also lose "read". The dialog shows no records and so leaves the quest's marks
  // alone.
  struct Case {
    const char* what;
    int32_t type;
    Marks marks;
    // The marks after the close of a new record that was read, and of one
    // that was not.
    std::array<bool, 2> read, unread;
  } cases[] = {
      {"quests", SubForm::TYPE_QUEST_LIST, RecordMarks(quest), {false, true}, {true, false}},
      {"special effects", SubForm::TYPE_SE_BOOK, RecordMarks(effect), {false, true}, {true, false}},
      {"lunch items", SubForm::TYPE_LUNCH_SELECT, RecordMarks(item), {false, true}, {true, false}},
      {"floors lose both", SubForm::TYPE_CREATE_FLOOR_SELECT, RecordMarks(floor), {false, false}, {true, false}},
      {"creature photos", SubForm::TYPE_CREATURE_LIST, creatureMarks, {false, true}, {true, false}},
      {"arena logs", SubForm::TYPE_ARENA_LOG, RecordMarks(log), {false, true}, {true, false}},
      {"another screen clears nothing", SubForm::TYPE_DIALOG, RecordMarks(quest), {true, true}, {true, false}},
  };
  // Over another screen, so that no step of the last screen over the base
  // clears them.
  const SubFormPtr cover = Open(SubForm::TYPE_CLEARPOINT);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The mark starts as new both times; whether it had been read is the one thing that differs.
    for (const bool read : {true, false}) {
      c.marks.set(true, read);
      // No frame runs, so the marks are set by the life of the screen and not by its updates.
      Close(Open(c.type));
      EXPECT_EQ(c.marks.get(), read ? c.read : c.unread) << (read ? "read" : "unread");
    }
  }
  // A hidden creature keeps its photo mark.
  creature->flag_ = game::CreatureData::FLAG_HIDE;
  // New and read, which the creature list would clear for a creature that is not hidden.
  creatureMarks.set(true, true);
  Close(Open(SubForm::TYPE_CREATURE_LIST));
  EXPECT_EQ(creatureMarks.get(), (std::array<bool, 2>{true, true}));
  Close(cover);
}

TEST_F(LifeCycle, TheLastScreenOverAMainScreenClearsTheMarksOfEverySeenRecord) {
  AppData& app = App();
  auto item = app.itemData_[StockedItems()[0]];
  auto airplane = std::make_shared<game::AirplaneData>();
  Put(app.airplaneData_, app.airplaneData_.Length(), airplane);
  auto parts = std::make_shared<game::PartsData>();
  Put(app.partsData_, app.partsData_.Length(), parts);
  auto floor = std::make_shared<game::FloorData>();
  Put(app.floorData_, app.floorData_.Length(), floor);
  auto skill = std::make_shared<game::SkillData>();
  Put(app.skillData_, app.skillData_.Length(), skill);
  // Five kinds of record are followed at once. None of them belongs to a dialog, so what clears
  // them below is the screen's place in the stack and not its type.
  const std::vector<Marks> marks = {RecordMarks(item), RecordMarks(airplane), RecordMarks(parts), RecordMarks(floor),
                                    RecordMarks(skill)};
  const auto setAll = [&](bool read) {
    for (const Marks& m : marks) m.set(true, read);
  };
  const auto all = [&] {
    std::vector<std::array<bool, 2>> got;
    for (const Marks& m : marks) got.push_back(m.get());
    return got;
  };
  using Got = std::vector<std::array<bool, 2>>;
  // One pair of new and read for each record, so a whole list is compared at once and a single
  // kind that was missed shows up.
  const Got cleared(marks.size(), {false, false});
  const Got readKept(marks.size(), {true, true});
  const Got unreadKept(marks.size(), {true, false});

  // Straight over the base: every read record loses both marks; unread
  // ones keep theirs.
  setAll(true);
  Close(Open(SubForm::TYPE_DIALOG));
  EXPECT_EQ(all(), cleared);
  // The close before has cleared the marks, so they are set again before each new case.
  setAll(false);
  Close(Open(SubForm::TYPE_DIALOG));
  EXPECT_EQ(all(), unreadKept);

  // Over another screen nothing is cleared.
  const SubFormPtr cover = Open(SubForm::TYPE_CLEARPOINT);
  setAll(true);
  // The same dialog as above, but the screen below it is now another menu and not the base, and
  // the read records stay new.
  Close(Open(SubForm::TYPE_DIALOG));
  EXPECT_EQ(all(), readKept);
  Close(cover);

  // At the bottom of the stack there is nothing below to ask.
  auto& forms = game::FormManager::GetInstance();
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
  // The base is popped by itself after the screens over it are gone, and the count below makes
  // sure that the stack is empty.
  forms.Pop(BasePtr());
  forms.ExecuteInitAndFinish();
  ASSERT_EQ(forms.GetFormsNum(), 0);
  setAll(true);
  const SubFormPtr alone = Open(SubForm::TYPE_DIALOG);
  // Index 0 is the bottom: the dialog has no form under it, so the close must manage without one
  // and clears nothing.
  ASSERT_EQ(forms.GetFormIndex(alone), 0);
  Close(alone);
  EXPECT_EQ(all(), readKept);
}

}  // namespace
}  // namespace gametest
