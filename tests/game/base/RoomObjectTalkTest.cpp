// Room objects speaking: the balloons over them, their records in the
// depth lists, what a tap opens or asks, and the residents' lines.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/sys/Clock.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/base/HangarFloor.h"
#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"
#include "game/data/ResidentTalkData.h"
#include "game/model/Quest.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/game/base/RoomKit.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::HangarFloor;
using game::ResidentTalkData;
using Info = std::optional<std::array<int32_t, 5>>;

// Fixture for the tests of what a room object shows and says. It adds to RoomWorld a clock held at
// one instant, so that "heard 5 s ago" or "a quarter of the way through" stays exact while a test
// runs and its times can be compared for equality.
class RoomTalk : public RoomWorld {
 protected:
  // An absent info reads as -1, which lets the case tables write "no balloon" in the same column
  // as a balloon id.
  static int32_t Id(const Info& info) { return info ? (*info)[RoomObject::FUKIINFO_ID] : -1; }
  static int32_t Height(const Info& info) { return info ? (*info)[RoomObject::FUKIINFO_HEIGHT] : -1; }

  // Records of a depth list.
  std::vector<sys::Array<int32_t>> Records(int32_t list = 0) {
    // The list's length comes from gameObjectSize_, the number of records put in since the last
    // clear, not from the length of the array that stores them. Calling ClearZSortObjects before a
    // Render therefore leaves just that Render's records here.
    std::vector<sys::Array<int32_t>> out;
    for (int32_t i = 0; i < App().gameObjectSize_[list]; ++i) out.push_back(App().gameObjects_[list][i]);
    return out;
  }

  // A resident talk line of the type, found, last heard that long ago.
  std::shared_ptr<ResidentTalkData> Line(int32_t type, int64_t heardAgo, int32_t important = 0) {
    // A negative heardAgo makes a line that was never heard. With 5000 the line gets lastTalkTime_
    // = now - 5000 and count_ 1; with -1 it gets now + 1 and count_ 0. It is count_ that tells the
    // two apart, so keep both in step when adding a case.
    auto line = std::make_shared<ResidentTalkData>();
    line->type_ = type;
    line->state_ = game::BaseData::STATE_FINDED;
    line->important_ = important;
    line->lastTalkTime_ = AppData::GetTimeMillis() - heardAgo;
    line->count_ = heardAgo < 0 ? 0 : 1;
    line->text_ = sys::Array<orvel::String>(2);
    line->text_[0] = orvel::String(u"page one");
    line->text_[1] = orvel::String(u"page two");
    return line;
  }
  // Replaces the whole table. The order of the arguments becomes the index in residentTalkData_,
  // and residentTalkRatios_ is read by the same index, so reordering a test's lines means
  // reordering its expectations.
  void PutLines(std::initializer_list<std::shared_ptr<ResidentTalkData>> lines) {
    sys::Array<std::shared_ptr<ResidentTalkData>> table(static_cast<int32_t>(lines.size()));
    int32_t i = 0;
    for (const auto& l : lines) table[i++] = l;
    App().residentTalkData_ = table;
  }

  // Must be declared before scoped_, because members are initialised in declaration order and
  // scoped_ is built from this pointer. They are destroyed in reverse, so the scope ends while the
  // clock still exists.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(50'000'000);
  sys::ScopedClock scoped_{clock_};
};

// Walks the order of precedence when no finger is involved: invisibility beats a spoken line, a
// line beats the emphasis mark, and without either the object's type decides whether something is
// waiting.
TEST_F(RoomTalk, TheBalloonShowsTheLineTheMarkOrWhatWaits) {
  AppData& app = App();
  auto plane = std::make_shared<game::AirplaneData>();
  // Found, on sale and new: this plane is what gives the dealer, character 12, his NEW balloon.
  // The weapon shop's row, character 13, shows that a new plane does not light up the other shop.
  plane->shopSale_ = true;
  plane->state_ = game::BaseData::STATE_FINDED;
  plane->new_ = true;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>(1);
  app.airplaneData_[0] = plane;
  // Any tap on the post is left to ThePostBringsEachNewsOnce; here a pending news value is enough
  // for the CHECK balloon over it.
  app.save_->ints[AppData::SAVEI_INFORMATION_NEW] = 2;
  const struct {
    const char* name;
    int32_t type;
    int32_t chara;  // -1 none
    int32_t flag;
    bool talking;
    int32_t id;
    int32_t height;  // at count_ 8: bobbing up +1, down -1
  } cases[] = {
      {"a line", RoomObject::TYPE_QUEST, -1, 0, true, AppData::FUKIDASHI_ARIGATOU, 30},
      {"the line outranks the mark", RoomObject::TYPE_QUEST, -1, RoomObject::FLAG_EMPHASIS, true,
       AppData::FUKIDASHI_ARIGATOU, 30},
      {"the mark bobs down", RoomObject::TYPE_CHARA, 3, RoomObject::FLAG_EMPHASIS, false, AppData::FUKIDASHI_CHECK,
       29 - 1},
      {"a new aircraft at the dealer bobs up", RoomObject::TYPE_SHOP, 12, 0, false, AppData::FUKIDASHI_NEW, 29 + 1},
      {"nothing new at the weapon shop", RoomObject::TYPE_SHOP, 13, 0, false, -1, -1},
      {"a mercenary for hire", RoomObject::TYPE_FREE_MERCENARY, 9, 0, false, AppData::FUKIDASHI_FREE, 29},
      {"news at the post", RoomObject::TYPE_POST, 23, 0, false, AppData::FUKIDASHI_CHECK, 29 - 1},
      {"a picture has nothing", RoomObject::TYPE_IMAGE, -1, 0, false, -1, -1},
      {"invisible shows nothing", RoomObject::TYPE_QUEST, -1, RoomObject::FLAG_INVISIBLE | RoomObject::FLAG_EMPHASIS,
       true, -1, -1},
  };
  for (const auto& c : cases) {
    // These objects are initialised directly and never placed in the room, so no row can be
    // affected by another row's object or by what lies under the cursor.
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, c.type, c.chara >= 0 ? Chara(c.chara) : nullptr, 100, 100, 0, -1, 0, c.flag,
             sys::Array<int32_t>());
    // The bob depends on count_, so it is pinned. At 8 the CHECK mark stands at 28 and NEW at 30,
    // around a middle of 29, while the FREE balloon stays at 29 and a spoken line at 30.
    obj.count_ = 8;
    // The invisible row gets a line as well as the mark, which proves that the flag silences both.
    if (c.talking) obj.SetFukidashi(RoomObject::FUKITYPE_TALK, AppData::FUKIDASHI_ARIGATOU);
    const Info info = obj.GetFukidashiInfo(false);
    EXPECT_EQ(Id(info), c.id) << c.name;
    EXPECT_EQ(Height(info), c.height) << c.name;
    // The rows that expect nothing stop here, since the checks below dereference the optional.
    if (!info) continue;
    const auto box = obj.GetBoundRect();
    // The balloon is centred on the bounding box, not on the object's own x: box[0] is the box's
    // offset from x and box[2] its width, halved as an integer.
    EXPECT_EQ((*info)[RoomObject::FUKIINFO_X], 100 + box[0] + box[2] / 2) << c.name;
    EXPECT_EQ((*info)[RoomObject::FUKIINFO_Y], 100) << c.name;
    EXPECT_EQ((*info)[RoomObject::FUKIINFO_DEPTH], 1100) << c.name;
  }
}

// Each row asks one object three ways: without a finger, forced through the argument, and with a
// finger held on it. The finger and the forced call must agree on the label.
TEST_F(RoomTalk, AFingerOnTheObjectShowsWhatATapDoes) {
  auto goldFloor = std::make_shared<HangarFloor>();
  // The fruit row needs a floor behind it, and the model is what makes that floor a gold tree.
  goldFloor->modelId_ = HangarFloor::MODEL_GOLDTREE;
  const struct {
    const char* name;
    int32_t type;
    int32_t chara;
    std::shared_ptr<DataPack> data;
    int32_t id;
  } cases[] = {
      {"a member", RoomObject::TYPE_CHARA, 3, nullptr, AppData::FUKIDASHI_DOT3},
      {"the dealer", RoomObject::TYPE_SHOP, 12, nullptr, AppData::FUKIDASHI_PLANE_SHOP},
      {"the tool shop", RoomObject::TYPE_SHOP, 26, nullptr, AppData::FUKIDASHI_TOOL_SHOP},
      {"the trunk room", RoomObject::TYPE_TRUNK, 34, nullptr, AppData::FUKIDASHI_TRUNK},
      {"a mercenary", RoomObject::TYPE_FREE_MERCENARY, 9, nullptr, AppData::FUKIDASHI_FREE_MERCENARY},
      {"a fruit", RoomObject::TYPE_GOLD_FRUIT, -1, std::make_shared<DataPack>(goldFloor), AppData::FUKIDASHI_HARVEST},
      {"a floor has no label", RoomObject::TYPE_FLOOR, -1, nullptr, -1},
  };
  for (const auto& c : cases) {
    // Each row places its object on the same spot, so the previous one has to go or GetTouchObject
    // could return it.
    App().pubObjects_.clear();
    // FLAG_EMPHASIS gives each object a mark to fall back on. That makes the last row meaningful:
    // with a finger on it, a floor shows nothing at all, so a missing label is not replaced by the
    // mark.
    const auto obj = Place(RoomObject::SCENE_PUB, c.type, c.chara >= 0 ? Chara(c.chara) : c.data, 100, 100,
                           RoomObject::FLAG_TALK | RoomObject::FLAG_EMPHASIS);
    // The cursor sits 10 above the object's position, inside its touch area. The assertion below
    // confirms this first, as otherwise the label checks would fail for the wrong reason.
    base_->cursor_[RoomObject::SCENE_PUB] = {100, 90};
    ASSERT_EQ(base_->GetTouchObject(false), obj) << c.name;
    HoldFinger(false);
    EXPECT_EQ(Id(obj->GetFukidashiInfo(false)), AppData::FUKIDASHI_CHECK) << c.name << ": no finger, the mark";
    EXPECT_EQ(Id(obj->GetFukidashiInfo(true)), c.id) << c.name << ": forced";
    HoldFinger(true);
    const Info label = obj->GetFukidashiInfo(false);
    EXPECT_EQ(Id(label), c.id) << c.name;
    if (label) {
      EXPECT_EQ(Height(label), obj->GetFukiHeight()) << c.name << ": labels do not bob";
    }
  }
}

// Separates the three conditions for a label: a finger on the object, no wait left from a talk,
// and the base screen on top. Forcing skips the wait.
TEST_F(RoomTalk, NoLabelWhileTheObjectWaitsAfterATalkNorUnderAMenu) {
  const auto obj = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(3), 100, 100,
                         RoomObject::FLAG_TALK | RoomObject::FLAG_EMPHASIS);
  // Has no emphasis flag, unlike the first object, so under a menu it has no mark to fall back on
  // and must show nothing.
  const auto plain = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(4), 160, 100);
  base_->cursor_[RoomObject::SCENE_PUB] = {100, 90};
  HoldFinger(true);
  // 4 is the wait that Talk leaves behind, as ATapOpensTheObjectsScreen checks. During it the
  // object under the finger loses both label and mark.
  obj->talkWait_ = 4;
  EXPECT_EQ(obj->GetFukidashiInfo(false), std::nullopt) << "under the finger, waiting: not even the mark";
  EXPECT_EQ(Id(obj->GetFukidashiInfo(true)), AppData::FUKIDASHI_DOT3) << "forced";
  obj->talkWait_ = 0;
  // With a menu on top the finger no longer counts for the room. The marked object goes back to
  // its mark, although the cursor is still on it and the finger still down.
  forms_.Push(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU));
  EXPECT_EQ(Id(obj->GetFukidashiInfo(false)), AppData::FUKIDASHI_CHECK) << "under a menu: the mark, no label";
  base_->cursor_[RoomObject::SCENE_PUB] = {160, 90};
  EXPECT_EQ(plain->GetFukidashiInfo(false), std::nullopt) << "under a menu: no label";
}

TEST_F(RoomTalk, TheBalloonGoesIntoListZeroOnlyOnceTheScreenHasOpened) {
  AppData& app = App();
  const auto obj = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 100, 100, RoomObject::FLAG_EMPHASIS);
  // A clip rectangle that contains the object. The same one is handed over as the sole entry of
  // the second clip list.
  sys::Array<int32_t> front(4);
  front[0] = 0, front[1] = 25, front[2] = 240, front[3] = 255;
  sys::Array<sys::Array<int32_t>> back(1);
  back[0] = front;
  // Both conditions are needed: the state must have left STATE_OPEN and openWait_ must have run
  // down to 0. The first two rows break one each.
  const struct {
    const char* name;
    int32_t state;
    int32_t openWait;
    bool balloon;
  } cases[] = {
      {"opening", GameForm::STATE_OPEN, 0, false},
      {"the curtain still opening", GameForm::STATE_PUB, 3, false},
      {"open", GameForm::STATE_PUB, 0, true},
  };
  for (const auto& c : cases) {
    base_->state_ = c.state;
    base_->openWait_ = c.openWait;
    // Records pile up in the list until it is cleared, so without this a later row would count an
    // earlier row's balloon.
    app.ClearZSortObjects();
    obj->Render(0, 25, 10, 20, front, back);
    const auto records = Records();
    // Exactly one record also means that the quest object's own body adds nothing to list 0 here.
    ASSERT_EQ(records.size(), c.balloon ? 1u : 0u) << c.name;
    if (!c.balloon) continue;
    const auto& r = records[0];
    EXPECT_EQ(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_FUKIDASHI) << c.name;
    EXPECT_EQ(r[AppData::GOBJP_FRAME], AppData::FUKIDASHI_CHECK) << c.name;
    EXPECT_EQ(r[AppData::GOBJP_DEPTH], 1100) << c.name;
    // Camera (10, 20) over the view at (0, 25): x 100 - 10, y 5 + 100 - 30.
    EXPECT_EQ(r[AppData::GOBJP_X], 90) << c.name;
    EXPECT_EQ(r[AppData::GOBJP_Y], 75) << c.name;
  }
}

// The master's record is a gauge, and the count of one shows that no balloon joins it while a
// recruitment runs.
TEST_F(RoomTalk, TheMasterShowsTheRecruitmentsProgressWithoutABalloon) {
  AppData& app = App();
  const auto master = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_MASTER, Chara(1), 100, 100);
  app.recruitRun_ = true;
  app.recruitTimeMax_ = 60000;
  // 15000 ms into 60000 ms is a quarter, so the gauge's frame is the percentage 15000 * 100 /
  // 60000 = 25. The held clock keeps this from drifting between here and Render.
  app.recruitBegin_ = AppData::GetTimeMillis() - 15000;
  app.ClearZSortObjects();
  master->Render(0, 25, 0, 0, sys::Array<int32_t>(), sys::Array<sys::Array<int32_t>>());
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0][AppData::GOBJP_TYPE], AppData::GOBJTYPE_GAUGE);
  EXPECT_EQ(records[0][AppData::GOBJP_FRAME], 25);
  EXPECT_EQ(records[0][AppData::GOBJP_DEPTH], 100 * 200 + 1000);
  EXPECT_EQ(records[0][AppData::GOBJP_Y], 25 + 100 - 35);
}

TEST_F(RoomTalk, ASeatedCharactersDrinkIsDrawnBesideItWhereTheClipReaches) {
  AppData& app = App();
  auto pub = std::make_shared<orvel::ResourceManager>();
  // Sized so that RESPUB_PRESENT_BOX is the last valid index. Just the two entries this test draws
  // are filled; the others stay null, so a drink of another kind or direction would need its own
  // entry.
  pub->seb = sys::Array<std::shared_ptr<orvel::Seb>>(AppData::RESPUB_PRESENT_BOX + 1);
  pub->img = sys::Array<std::shared_ptr<orvel::Image>>(0);
  for (const int32_t n : {AppData::RESPUB_DRINK00 + 3, AppData::RESPUB_PRESENT_BOX}) {
    // Three frames per bank, each with one small picture. The frame count matters to the last
    // frame check, where the object's count_ is taken modulo 3.
    std::vector<democontent::bank::Rec> recs;
    for (int16_t f = 0; f < 3; ++f) recs.push_back(democontent::bank::Img(f, -2, -4, 4, 4, 0));
    pub->seb[n] = std::make_shared<orvel::Seb>(democontent::bank::Bank(1, 3, {recs}));
    pub->seb[n]->SetResource(pub);
  }
  app.resPub_ = pub;
  app.characters_[3]->drink_ = 1;
  // FLAG_TOUCH_ONLY keeps the body out of the list, but what belongs to the character is still
  // drawn.
  const auto obj = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(3), 100, 100,
                         RoomObject::FLAG_TOUCH_ONLY);
  // Direction and drink kind together choose the picture: drink_ 1 with dir_ 0 gives
  // RESPUB_DRINK00 + 3.
  obj->dir_ = 0;
  obj->present_ = true;
  // Chosen beyond the three frames so that wrapping shows: the present is at frame 4 % 3 = 1,
  // while the drink stays at frame 0.
  obj->count_ = 4;
  sys::Array<int32_t> front(4);
  front[0] = 0, front[1] = 0, front[2] = 240, front[3] = 255;
  app.ClearZSortObjects();
  obj->Render(0, 25, 0, 0, front, sys::Array<sys::Array<int32_t>>());
  std::vector<sys::Array<int32_t>> pictures;
  // The list can hold records of other kinds, so the pictures are picked out by type. The drink is
  // expected before the present, in the order they were added.
  for (const auto& r : Records()) {
    if (r[AppData::GOBJP_TYPE] == AppData::GOBJTYPE_PUB) pictures.push_back(r);
  }
  ASSERT_EQ(pictures.size(), 2u) << "the body is not drawn, its drink and present are";
  // Facing away: the upward drink of kind 1 at (9, -1) and 12 up.
  EXPECT_EQ(pictures[0][AppData::GOBJP_SEB], AppData::RESPUB_DRINK00 + 3);
  // 100 + 9 across; down, the view's 25 plus 100 - 1, less the 12 it is raised, gives 112.
  EXPECT_EQ(pictures[0][AppData::GOBJP_X], 109);
  EXPECT_EQ(pictures[0][AppData::GOBJP_Y], 25 + 99 - 12);
  EXPECT_EQ(pictures[0][AppData::GOBJP_FRAME], 0);
  EXPECT_EQ(pictures[1][AppData::GOBJP_SEB], AppData::RESPUB_PRESENT_BOX);
  EXPECT_EQ(pictures[1][AppData::GOBJP_FRAME], 4 % 3);
  // A clip away from the object takes none of them.
  front[0] = 1000;
  app.ClearZSortObjects();
  obj->Render(0, 25, 0, 0, front, sys::Array<sys::Array<int32_t>>());
  for (const auto& r : Records()) EXPECT_NE(r[AppData::GOBJP_TYPE], AppData::GOBJTYPE_PUB);
}

// One tap, one screen, for each kind of object, with no blueprints or recipe in stock.
// KeepersWithSomethingToHandOverAskAndTheBaseScreenKeepsTheQuestion covers the same keepers when
// there is stock.
TEST_F(RoomTalk, ATapOpensTheObjectsScreen) {
  auto floor = std::make_shared<HangarFloor>();
  // Character 8 has to be a member for the TYPE_CHARA row to lead to the character's information
  // screen.
  App().characters_[8]->state_ = game::Character::STATE_MEMBER;
  const struct {
    const char* name;
    int32_t type;
    int32_t chara;
    bool floor;
    int32_t screen;
    // The wait left on the object after the tap. A plain floor is the one row that leaves none.
    int32_t talkWait;
  } cases[] = {
      {"the quest board", RoomObject::TYPE_QUEST, -1, false, SubForm::TYPE_QUEST_LIST, 4},
      {"the store", RoomObject::TYPE_STORE, -1, false, SubForm::TYPE_BELONGINGS, 4},
      {"rubbish", RoomObject::TYPE_SWEEP, -1, true, SubForm::TYPE_SWEEP_ITEM, 4},
      {"the minstrel", RoomObject::TYPE_MINSTREL, 16, false, SubForm::TYPE_MINSTREL, 4},
      {"a mechanic", RoomObject::TYPE_MECHANIC, -1, true, SubForm::TYPE_FLOOR_INFO, 4},
      {"a floor", RoomObject::TYPE_FLOOR, -1, true, SubForm::TYPE_FLOOR_INFO, 0},
      {"the dealer without blueprints", RoomObject::TYPE_SHOP, 12, false, SubForm::TYPE_PLANE_SHOP, 4},
      {"the tool shop", RoomObject::TYPE_SHOP, 26, false, SubForm::TYPE_TOOL_SHOP, 4},
      {"the master without a recipe", RoomObject::TYPE_MASTER, 1, false, SubForm::TYPE_MERCENARY_REQUIRE, 4},
      {"a member", RoomObject::TYPE_CHARA, 8, false, SubForm::TYPE_CHARA_INFO, 4},
      {"the floor editor guest", RoomObject::TYPE_GUEST, 15, false, SubForm::TYPE_FLOOR_EDIT, 4},
  };
  for (const auto& c : cases) {
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, c.type, c.chara >= 0 ? Chara(c.chara) : c.floor ? std::make_shared<DataPack>(floor) : nullptr,
             0, 0, 0, -1, 0, RoomObject::FLAG_TALK, sys::Array<int32_t>());
    // Screens opened by earlier rows stay on the stack, so the check is on the growth by one and
    // not on a fixed number.
    const int32_t before = forms_.GetFormsNum();
    obj.Talk();
    ASSERT_EQ(forms_.GetFormsNum(), before + 1) << c.name << ": one screen opened";
    const auto top = TopMenu();
    ASSERT_NE(top, nullptr) << c.name;
    EXPECT_EQ(top->type_, c.screen) << c.name;
    EXPECT_EQ(obj.talkWait_, c.talkWait) << c.name;
    // The mechanic and the floor both lead here, and the screen must show the very floor the
    // object was given.
    if (c.screen == SubForm::TYPE_FLOOR_INFO) {
      EXPECT_EQ(top->floor_, floor) << c.name;
    }
    if (c.screen == SubForm::TYPE_CHARA_INFO) {
      ASSERT_EQ(top->list1_.Length(), 1) << c.name;
      EXPECT_EQ(top->list1_[0], 8) << c.name;
    }
  }
  // The guest was registered as met in every row that names it.
  int32_t bits = 0;
  for (int32_t i = 0; i < AppData::GUESTCHARAS.Length(); ++i) {
    if (AppData::GUESTCHARAS[i][0] == 15) bits |= 1 << i;
  }
  ASSERT_NE(bits, 0);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_REGIST_GUEST], bits);
}

TEST_F(RoomTalk, KeepersWithSomethingToHandOverAskAndTheBaseScreenKeepsTheQuestion) {
  AppData& app = App();
  const struct {
    const char* name;
    int32_t type;
    int32_t chara;
    int32_t slot;
    int32_t dialogId;
  } cases[] = {
      {"the master's recipe", RoomObject::TYPE_MASTER, 1, AppData::SAVEI_RECIPE_STOCK, GameForm::DLGID_TRANSFER_RECIPE},
      {"plane blueprints", RoomObject::TYPE_SHOP, 12, AppData::SAVEI_PLAN_PLANE_STOCK, GameForm::DLGID_TRANSFER_PLANE},
      {"weapon blueprints", RoomObject::TYPE_SHOP, 13, AppData::SAVEI_PLAN_WEAPON_STOCK,
       GameForm::DLGID_TRANSFER_WEAPON},
      {"custom blueprints", RoomObject::TYPE_SHOP, 25, AppData::SAVEI_PLAN_CUSTOM_STOCK,
       GameForm::DLGID_TRANSFER_CUSTOM},
  };
  for (const auto& c : cases) {
    // Any stock turns the tap into a question. It is put back to 0 at the end of the row so that
    // each keeper is tested with his own stock alone.
    app.save_->ints[c.slot] = 2;
    RoomObject obj;
    obj.Init(RoomObject::SCENE_PUB, c.type, Chara(c.chara), 0, 0, 0, -1, 0, 0, sys::Array<int32_t>());
    const int32_t before = forms_.GetFormsNum();
    obj.Talk();
    ASSERT_EQ(forms_.GetFormsNum(), before + 1) << c.name << ": one question";
    const auto top = TopMenu();
    ASSERT_NE(top, nullptr) << c.name;
    EXPECT_EQ(top->type_, SubForm::TYPE_DIALOG) << c.name;
    EXPECT_EQ(top->dialogId_, c.dialogId) << c.name;
    EXPECT_EQ(top->GetButtons().Length(), 2) << c.name;
    // The base screen must hold the same dialog that is on top of the stack.
    EXPECT_EQ(base_->dialog_, top) << c.name;
    app.save_->ints[c.slot] = 0;
  }
}

// The guard against a double harvest is the talk flag: picking clears it, and a search limited to
// objects that can be talked to then passes the fruit by.
TEST_F(RoomTalk, AFruitIsPickedOnce) {
  auto floor = std::make_shared<HangarFloor>();
  floor->modelId_ = HangarFloor::MODEL_POINTTREE;
  floor->param_ = {0, 0};
  const auto fruit = Place(RoomObject::SCENE_HANGAR, RoomObject::TYPE_POINT_FRUIT, std::make_shared<DataPack>(floor),
                           100, 100);
  // GetTouchObject follows the base screen's state, so the hangar must be the current scene for
  // the fruit to be found.
  base_->state_ = GameForm::STATE_HANGAR;
  ASSERT_EQ(base_->GetTouchObject(100, 100, false), fruit);
  fruit->Talk();
  EXPECT_EQ(floor->param_[1], 1) << "picked: the floor harvests it";
  EXPECT_FALSE(fruit->Check(RoomObject::FLAG_TALK));
  EXPECT_EQ(base_->GetTouchObject(100, 100, true), nullptr) << "the second tap finds nothing to talk to";
  EXPECT_EQ(forms_.GetTopForm(), base_) << "picking opens no screen";
}

// The weight rises in a straight line from 1 at 5 s to 100 at 30 s. At 17.5 s it is halfway,
// (17500 - 5000) / 25000 = 0.5, hence about 50, with a tolerance of 1 for rounding.
TEST_F(RoomTalk, ResidentLinesHeardLatelyWeighLess) {
  PutLines({Line(ResidentTalkData::TYPE_NORMAL, 5000), Line(ResidentTalkData::TYPE_NORMAL, 17500),
            Line(ResidentTalkData::TYPE_NORMAL, 30000), Line(ResidentTalkData::TYPE_GIFT, 60000),
            Line(ResidentTalkData::TYPE_NORMAL, 2000)});
  // Its type fits, so it is the state alone that shuts this line out.
  App().residentTalkData_[4]->state_ = game::BaseData::STATE_UNFINDED;
  const auto resident = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_RESIDENT, Chara(20), 0, 0);
  ASSERT_TRUE(resident->ResidentTalk(ResidentTalkData::TYPE_NORMAL));
  // A static member, filled anew by each ResidentTalk and indexed like residentTalkData_.
  const auto& w = RoomObject::residentTalkRatios_;
  ASSERT_EQ(w.Length(), 5);
  EXPECT_EQ(w[0], 1) << "5 s ago";
  EXPECT_NEAR(w[1], 50, 1) << "17.5 s ago";
  EXPECT_EQ(w[2], 100) << "30 s ago";
  EXPECT_EQ(w[3], 0) << "another talk type";
  EXPECT_EQ(w[4], 0) << "not found";
  // The chosen line was heard now, once more; its talk window names the
  // resident and carries the pages.
  int32_t heardNow = 0;
  // The pick among the first three lines is weighted, not fixed, so the test looks for whichever
  // was stamped with the present time. None of them began with that time, and each began with
  // count_ 1.
  for (int32_t i = 0; i < 3; ++i) {
    const auto& line = App().residentTalkData_[i];
    if (line->lastTalkTime_ == AppData::GetTimeMillis()) {
      ++heardNow;
      EXPECT_EQ(line->count_, 2);
    }
  }
  EXPECT_EQ(heardNow, 1);
  const auto talk = TopMenu();
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->type_, SubForm::TYPE_TALK);
  EXPECT_EQ(talk->humanCharaIndex_, 20);
  ASSERT_EQ(talk->textAry_.Length(), 2);
  EXPECT_EQ(talk->textAry_[0], orvel::String(u"page one"));
  EXPECT_EQ(talk->textAry_[1], orvel::String(u"page two"));
}

TEST_F(RoomTalk, AnUnheardImportantLineOutweighsEveryOtherUntilHeard) {
  // The value 3 gives a weight of 3000 and 2 gives 2000, a thousand per step. The last line has
  // the highest importance, 5, but has been heard, so it gains nothing from it.
  PutLines({Line(ResidentTalkData::TYPE_NORMAL, 60000), Line(ResidentTalkData::TYPE_NORMAL, -1, 3),
            Line(ResidentTalkData::TYPE_NORMAL, -1, 2), Line(ResidentTalkData::TYPE_NORMAL, 60000, 5)});
  const auto resident = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_RESIDENT, Chara(20), 0, 0);
  // One weight is above zero, so the choice is certain and the test needs no control over chance.
  ASSERT_TRUE(resident->ResidentTalk(ResidentTalkData::TYPE_NORMAL));
  // Being a reference to the static array, w shows the second talk's weights after the next call
  // without being fetched again.
  const auto& w = RoomObject::residentTalkRatios_;
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[1], 3000);
  EXPECT_EQ(w[2], 0) << "a lighter important line waits its turn";
  EXPECT_EQ(w[3], 0) << "an important line already heard is ordinary, and shut out";
  EXPECT_EQ(App().residentTalkData_[1]->count_, 1) << "the only candidate was said";
  ASSERT_TRUE(resident->ResidentTalk(ResidentTalkData::TYPE_NORMAL));
  EXPECT_EQ(w[1], 0) << "heard now";
  EXPECT_EQ(w[2], 2000);
}

TEST_F(RoomTalk, AResidentWithoutALineSaysNothingAndKeepsItsPresent) {
  PutLines({Line(ResidentTalkData::TYPE_NORMAL, 60000)});
  const auto resident = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_RESIDENT, Chara(20), 0, 0);
  EXPECT_FALSE(resident->ResidentTalk(ResidentTalkData::TYPE_GIFT));
  EXPECT_EQ(forms_.GetTopForm(), base_);
  // With a present the tap asks for a gift line, and the table holds just an ordinary one. The
  // talk has to succeed before the present is given up, otherwise it would be lost without a word
  // or a gift screen.
  resident->present_ = true;
  App().save_->ints[AppData::SAVEI_RESIDENT_PRESENT] = 1234;
  resident->Talk();
  EXPECT_EQ(forms_.GetTopForm(), base_) << "no gift line: no talk, no gift screen";
  EXPECT_TRUE(resident->present_);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_RESIDENT_PRESENT], 1234);
  // The wait is set even though nothing was said. The next tap below still works while it stands
  // at 4, so Talk itself does not refuse on it.
  EXPECT_EQ(resident->talkWait_, 4);
  resident->present_ = false;
  resident->Talk();
  ASSERT_NE(TopMenu(), nullptr);
  EXPECT_EQ(TopMenu()->type_, SubForm::TYPE_TALK) << "without a present, an ordinary line";
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Reactions that run story events, counted by the game's run counters (the
// events hold no script).
class RoomEvents : public RoomTalk {
 protected:
  void SetUp() override {
    // The base set-up comes first because App() must be ready before its event tables are
    // replaced.
    RoomTalk::SetUp();
    // 600 empty entries cover the highest event number used below, 594. An event without data
    // still raises its counter, which is what Runs reads.
    App().eventData_ = sys::Array<std::shared_ptr<game::EventData>>(600);
    App().eventNum_ = game::IntArray(600);
  }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  RoomObjectPtr Guest(int32_t chara) {
    return Place(RoomObject::SCENE_PUB, RoomObject::TYPE_GUEST, Chara(chara), 0, 0);
  }
};

// The comment depends on a comparison of the current colours with those stored at the last
// comment: 279 is the first comment, 280 a later one. Event 286 runs whether or not a comment was
// made.
TEST_F(RoomEvents, ThePainterCommentsFromTheGuestListOnlyOnAChangeOfColours) {
  auto& strs = App().save_->strs;
  strs[AppData::SAVES_PAINT_COLORS] = orvel::String(u"1,3");
  RoomObject::TalkGuest(14);
  EXPECT_EQ(Runs(279), 1) << "the first comment";
  EXPECT_EQ(Runs(280), 0);
  EXPECT_EQ(Runs(286), 1) << "no aircraft to paint";
  EXPECT_EQ(strs[AppData::SAVES_PAINT_COLORS_LAST], orvel::String(u"1,3"));
  RoomObject::TalkGuest(14);
  EXPECT_EQ(Runs(280), 0) << "the same colours";
  strs[AppData::SAVES_PAINT_COLORS] = orvel::String(u"1,3,5");
  RoomObject::TalkGuest(14);
  EXPECT_EQ(Runs(280), 1) << "a new colour";
  EXPECT_EQ(Runs(279), 1);
  // Tapped in the pub he comments every time.
  Guest(14)->Talk();
  Guest(14)->Talk();
  EXPECT_EQ(Runs(280), 3);
  // Three calls from the guest list, one of them without a comment, plus two taps make 5. Event
  // 280 ran once from the list and twice from the taps, making 3.
  EXPECT_EQ(Runs(286), 5);
}

TEST_F(RoomEvents, ThePainterStillCommentsWhenASavedColourIsDamaged) {
  // One entry is not a number at all and must not throw. The sum below accepts either comment, as
  // long as exactly one is made.
  App().save_->strs[AppData::SAVES_PAINT_COLORS] = orvel::String(u"1,x,99,3");
  EXPECT_NO_THROW(RoomObject::TalkGuest(14));
  EXPECT_EQ(Runs(279) + Runs(280), 1) << "his comment on the colours he can name";
}

// The first tap is spent on the introduction, event 202, and opens nothing; the second opens the
// shop.
TEST_F(RoomEvents, TheLotteryGuestIntroducesHimselfBeforeHisShopOpens) {
  const auto guest = Guest(10);
  guest->Talk();
  EXPECT_EQ(Runs(202), 1);
  EXPECT_EQ(forms_.GetTopForm(), base_);
  guest->Talk();
  ASSERT_NE(TopMenu(), nullptr);
  EXPECT_EQ(TopMenu()->type_, SubForm::TYPE_LOTTERY_SELECT);
  // With tickets on, one more word first.
  App().On(AppData::FLAG_LOTTERY_TICKET);
  guest->Talk();
  EXPECT_EQ(Runs(594), 1);
  // The base screen and the shop from the second tap. The tap with the ticket flag on ran its
  // event instead of opening the shop again.
  EXPECT_EQ(forms_.GetFormsNum(), 2) << "no second shop";
}

// The news value is a set of bits, and a tap delivers one of them, the lowest first: 11 becomes 10
// after event 558, then 8 after event 564. Bit 8 has no event among these two and stays behind.
TEST_F(RoomEvents, ThePostBringsEachNewsOnce) {
  int32_t& news = App().save_->ints[AppData::SAVEI_INFORMATION_NEW];
  news = 1 | 2 | 8;
  const auto post = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_POST, Chara(23), 0, 0);
  post->Talk();
  EXPECT_EQ(Runs(558), 1);
  EXPECT_EQ(Runs(564), 0);
  EXPECT_EQ(news, 2 | 8);
  post->Talk();
  EXPECT_EQ(Runs(564), 1);
  EXPECT_EQ(news, 8);
  post->Talk();
  EXPECT_EQ(Runs(558) + Runs(564), 2) << "nothing more to bring";
}

// The same two steps as the lottery guest: the first tap runs the explanation, event 582, without
// a screen, and the second opens the trunk room.
TEST_F(RoomEvents, TheTrunkRoomIsExplainedOnceWithItsCapacity) {
  const auto trunk = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_TRUNK, Chara(34), 0, 0);
  trunk->Talk();
  EXPECT_EQ(Runs(582), 1);
  EXPECT_EQ(forms_.GetTopForm(), base_);
  trunk->Talk();
  ASSERT_NE(TopMenu(), nullptr);
  EXPECT_EQ(TopMenu()->type_, SubForm::TYPE_TRUNK_ROOM);
}

TEST_F(RoomEvents, TheMedalShopsTelephoneOpensTheSecondMedalShop) {
  const auto phone = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_WAIROPHONE, Chara(31), 0, 0);
  // No introduction comes first here; the very first tap opens the shop.
  phone->Talk();
  ASSERT_NE(TopMenu(), nullptr);
  EXPECT_EQ(TopMenu()->type_, SubForm::TYPE_MEDAL_SHOP2);
}

// Two events run on the first tap: 337 comes back with each tap while he is for hire, 341 belongs
// to the first one. The contract screen opens on that same tap.
TEST_F(RoomEvents, AFreeMercenaryIntroducesHimselfAndOffersHisContract) {
  auto& chara = App().characters_[9];
  chara->level_ = 3;
  const auto mercenary = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_FREE_MERCENARY, Chara(9), 0, 0);
  mercenary->Talk();
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_TALK_CHARA], 9);
  EXPECT_EQ(Runs(337), 1);
  EXPECT_EQ(Runs(341), 1);
  auto offer = TopMenu();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->type_, SubForm::TYPE_CHARA_RECRUIT);
  ASSERT_EQ(offer->ary1_.size(), 1u);
  EXPECT_EQ(offer->ary1_[0]->GetChara(), chara);
  // The offer carries its price in opt_[0], and it must equal what the character himself asks.
  EXPECT_EQ(offer->ary1_[0]->opt_[0], chara->GetMercenaryCost());
  mercenary->Talk();
  EXPECT_EQ(Runs(337), 2);
  EXPECT_EQ(Runs(341), 1) << "the introduction runs once";
  // A member is no longer for hire.
  chara->state_ = game::Character::STATE_MEMBER;
  // Taken after the second tap, so that the check below measures just the tap on a character who
  // is already a member.
  const int32_t shown = forms_.GetFormsNum();
  mercenary->Talk();
  EXPECT_EQ(forms_.GetFormsNum(), shown);
  EXPECT_EQ(Runs(337), 2);
}

// Three answers: 336 for an empty list, 335 for quests none of which is accepted, 334 once one is.
TEST_F(RoomEvents, TheGuildCountsTheAcceptedQuests) {
  const auto guild = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_GUILD, Chara(13), 0, 0);
  guild->Talk();
  EXPECT_EQ(Runs(336), 1) << "no quest at all";
  auto quest = std::make_shared<game::Quest>();
  App().questList_.push_back(quest);
  guild->Talk();
  EXPECT_EQ(Runs(335), 1) << "quests, none accepted";
  // The list shares this object, so changing its state here changes what the guild finds.
  quest->state_ = game::Quest::STATE_ACCEPT;
  guild->Talk();
  EXPECT_EQ(Runs(334), 1) << "an accepted quest";
  // Photos taken ask for the photo request first, once.
  App().save_->ints[AppData::SAVEI_PHOTO_COUNT] = 3;
  guild->Talk();
  EXPECT_EQ(Runs(533), 1);
  EXPECT_TRUE(App().Check(AppData::FLAG_PHOTO_REQUEST));
  guild->Talk();
  EXPECT_EQ(Runs(533), 1);
  EXPECT_EQ(Runs(334), 2);
}

}  // namespace
}  // namespace gametest
