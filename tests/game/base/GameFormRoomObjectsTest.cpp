// The base screen's registry of room objects: search order over the two
// scenes, data by identity, the pub's additions, the nearest object under a
// point, and the depth lists a box reaches.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/runtime/lang/JInteger.h"
#include "tests/game/base/RoomKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

// Checks the calls that find, add and hit-test room objects, and the ones that put draw records
// into the five depth lists. The tests place objects in a scene's list, pick the shown scene
// through the state on base_, then query GameForm, which works on the same App() data. Order
// within a list matters, since searches and equal hit distances both go to the earlier object. The
// later tests follow a box through clip rectangles to a mask of lists, and from that mask to the
// stored records and their indices.
class RoomRegistry : public RoomWorld {};

TEST_F(RoomRegistry, SearchesTakeTheShownScenesListFirst) {
  // Both scenes hold a TYPE_SHOP object, so the state alone decides which one a search without a
  // scene finds first.
  const auto pubShop = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_SHOP, Chara(12), 0, 0);
  const auto hangarShop = Place(RoomObject::SCENE_HANGAR, RoomObject::TYPE_SHOP, Chara(13), 0, 0);
  const auto hangarPlain = Place(RoomObject::SCENE_HANGAR, RoomObject::TYPE_STORE, nullptr, 0, 0);
  const struct {
    const char* name;
    int32_t state;
    RoomObjectPtr first;
    std::vector<RoomObjectPtr> all;
  } cases[] = {
      {"the pub shown", GameForm::STATE_PUB, pubShop, {pubShop, hangarShop}},
      {"the opening shows the pub", GameForm::STATE_OPEN, pubShop, {pubShop, hangarShop}},
      {"the hangar shown", GameForm::STATE_HANGAR, hangarShop, {hangarShop, pubShop}},
  };
  for (const auto& c : cases) {
    base_->state_ = c.state;
    EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_SHOP), c.first) << c.name;
    EXPECT_EQ(GameForm::GetRoomObjects(RoomObject::TYPE_SHOP), c.all) << c.name;
    EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_SHOP, RoomObject::SCENE_PUB), pubShop) << c.name;
    EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_SHOP, RoomObject::SCENE_HANGAR), hangarShop) << c.name;
    // One scene's search never reaches the other list.
    EXPECT_EQ(GameForm::GetRoomObject(-1, App().characters_[13], RoomObject::SCENE_PUB), nullptr) << c.name;
    // Character 13 is held only in the hangar, so with the pub shown this search has to go on to
    // the second list.
    EXPECT_EQ(GameForm::GetRoomObject(App().characters_[13]), hangarShop) << c.name;
    // Null data is a value to match, not a wildcard: hangarShop sits earlier in the list but holds
    // a character, so it is passed over for hangarPlain.
    EXPECT_EQ(GameForm::GetRoomObject(nullptr, RoomObject::SCENE_HANGAR), hangarPlain) << c.name;
    EXPECT_FALSE(GameForm::ExistRoomObject(RoomObject::TYPE_GUEST)) << c.name;
    EXPECT_TRUE(GameForm::GetRoomObjects(RoomObject::TYPE_GUEST).empty()) << c.name;
  }
  // A scene number outside the two scenes throws instead of giving null.
  EXPECT_THROW(GameForm::GetRoomObject(RoomObject::TYPE_SHOP, 2), sys::ArgumentOutOfRangeException);
}

TEST_F(RoomRegistry, DataIsMatchedByTheObjectItHoldsAndTheTypeNarrowsIt) {
  const auto guest = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_GUEST, Chara(4), 0, 0);
  const auto chara = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, Chara(7), 0, 0);
  const auto plain = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_CHARA, nullptr, 0, 0);
  const auto& charas = App().characters_;
  EXPECT_EQ(GameForm::GetRoomObject(charas[4]), guest) << "another pack of the same character";
  // The guest holds character 4, but a given type has to match as well, so the right data alone is
  // not enough.
  EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_CHARA, charas[4]), nullptr);
  EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_CHARA, charas[7]), chara);
  // A null pointer typed as sys::Object also looks for an object without data; chara comes earlier
  // but holds character 7.
  EXPECT_EQ(GameForm::GetRoomObject(RoomObject::TYPE_CHARA, std::shared_ptr<sys::Object>()), plain);
  EXPECT_FALSE(GameForm::ExistRoomObject(charas[8]));
  EXPECT_TRUE(GameForm::ExistRoomObject(RoomObject::TYPE_GUEST, charas[4], RoomObject::SCENE_PUB));
  EXPECT_FALSE(GameForm::ExistRoomObject(RoomObject::TYPE_GUEST, charas[4], RoomObject::SCENE_HANGAR));

  // Touchable: found, talkative and visible.
  EXPECT_TRUE(GameForm::CheckTouchableRoomObject(RoomObject::TYPE_GUEST));
  // The guest passed the check just above, so the invisible flag alone turns the next result to
  // false.
  guest->FlagOn(RoomObject::FLAG_INVISIBLE);
  EXPECT_FALSE(GameForm::CheckTouchableRoomObject(charas[4]));
  chara->FlagOff(RoomObject::FLAG_TALK);
  EXPECT_FALSE(GameForm::CheckTouchableRoomObject(RoomObject::TYPE_CHARA));
  EXPECT_FALSE(GameForm::CheckTouchableRoomObject(RoomObject::TYPE_MASTER)) << "none there";
}

TEST_F(RoomRegistry, AdditionsGoToThePubWhateverIsShown) {
  base_->state_ = GameForm::STATE_HANGAR;
  sys::Array<int32_t> var(2);
  var[0] = 7;
  // The three forms of AddRoomObject differ in argument count: six here, seven with a height
  // before the flags, eight with seb and frame before the flags.
  const auto quest = GameForm::AddRoomObject(RoomObject::TYPE_QUEST, nullptr, 30, 40, RoomObject::FLAG_TALK, var);
  const auto lifted = GameForm::AddRoomObject(RoomObject::TYPE_IMAGE, std::make_shared<DataPack>(2), 1, 2, 5.0f, 0,
                                              sys::Array<int32_t>());
  const auto posed = GameForm::AddRoomObject(RoomObject::TYPE_IMAGE, std::make_shared<DataPack>(2), 1, 2, 3, 4, 0,
                                             sys::Array<int32_t>());
  const auto view = GameForm::AddRoomViewObject(RoomObject::VIEWOBJ_YACHT, 50, 60, 2, 1, 1000);
  EXPECT_EQ(App().pubObjects_, (std::vector<RoomObjectPtr>{quest, lifted, posed, view}));
  EXPECT_TRUE(App().hangar_->roomObjects_.empty());
  EXPECT_EQ(quest->scene_, RoomObject::SCENE_PUB);
  EXPECT_EQ(quest->var_[0], 7);
  EXPECT_EQ(quest->count_, 0) << "only characters start at random";
  EXPECT_FLOAT_EQ(lifted->h_, 5);
  EXPECT_EQ(lifted->seb_, 0);
  EXPECT_EQ(posed->seb_, 3);
  EXPECT_EQ(posed->frame_, 4);
  EXPECT_FLOAT_EQ(posed->h_, 0);
  EXPECT_EQ(view->type_, RoomObject::TYPE_VIEWOBJECT);
  // The kind of view is kept as a boxed integer in data_, while type_ is TYPE_VIEWOBJECT. The 2, 1
  // and 1000 passed above come back as h_, dir_ and scroll_.
  EXPECT_EQ(view->data_->GetInteger()->IntValue(), RoomObject::VIEWOBJ_YACHT);
  EXPECT_EQ(view->dir_, 1);
  EXPECT_EQ(view->scroll_, 1000);
  EXPECT_FLOAT_EQ(view->h_, 2);
  // Characters added together start their idle counters apart, within 0-19.
  bool apart = false;
  // -1 lies outside 0-19, so it can mark that no count has been taken yet.
  int32_t firstCount = -1;
  for (int i = 0; i < 20; ++i) {
    const auto c = GameForm::AddRoomObject(RoomObject::TYPE_CHARA, Chara(i), 0, 0, 0, sys::Array<int32_t>());
    EXPECT_GE(c->count_, 0);
    EXPECT_LT(c->count_, 20);
    if (firstCount == -1) firstCount = c->count_;
    // One count that differs from the first is enough. With an even draw from twenty values, all
    // twenty counts would be equal only once in 20 to the power of 19 runs.
    apart = apart || c->count_ != firstCount;
  }
  EXPECT_TRUE(apart);
}

TEST_F(RoomRegistry, TheNearestObjectUnderThePointWinsAndTiesGoToTheEarlier) {
  // Margin-0 objects measured from their feet: 13 and 10 both give a whole
  // root of 3; 16 gives 4.
  const auto thirteen = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 102, 97);
  // CheckHit gives squared distances: 2*2 + 3*3 = 13 for the first object and 1*1 + 3*3 = 10 here.
  // This one is nearer, yet both compare as 3, so the object placed first still wins.
  const auto ten = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 99, 97);
  EXPECT_EQ(thirteen->CheckHit(100, 100), 13);
  EXPECT_EQ(ten->CheckHit(100, 100), 10);
  EXPECT_EQ(base_->GetTouchObject(100, 100, false), thirteen) << "equal roots: the earlier in the list";
  App().pubObjects_.clear();
  const auto sixteen = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 100, 96);
  // sixteen stands earlier in the list but its root is 4 against 3 here, so list order counts only
  // between equal roots.
  const auto nine = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 100, 97);
  EXPECT_EQ(base_->GetTouchObject(100, 100, false), nine) << "a smaller root wins";
  // The last argument decides about objects with a talkWait_ left: false skips them and takes the
  // next nearest, true still returns them.
  nine->talkWait_ = 4;
  EXPECT_EQ(base_->GetTouchObject(100, 100, false), sixteen);
  EXPECT_EQ(base_->GetTouchObject(100, 100, true), nine);
  EXPECT_EQ(base_->GetTouchObject(300, 300, true), nullptr) << "nothing there";
  // Only the shown scene's objects are hit.
  base_->state_ = GameForm::STATE_HANGAR;
  EXPECT_EQ(base_->GetTouchObject(100, 100, true), nullptr);
  const auto floor = Place(RoomObject::SCENE_HANGAR, RoomObject::TYPE_FLOOR, nullptr, 100, 100);
  EXPECT_EQ(base_->GetTouchObject(100, 100, true), floor);
}

TEST_F(RoomRegistry, NothingIsTouchedUnderAMenuDuringADragOrWithoutFocus) {
  const auto board = Place(RoomObject::SCENE_PUB, RoomObject::TYPE_QUEST, nullptr, 50, 60);
  // The one-argument form takes its point from the shown scene's cursor, so this has to lie on the
  // board.
  base_->cursor_[RoomObject::SCENE_PUB] = {50, 60};
  EXPECT_EQ(base_->GetTouchObject(false), board);
  // A non-empty touchCameraPoint_ counts as a drag in progress. It is cleared again before the
  // focus check so that each null result has a single cause.
  base_->touchCameraPoint_.push_back({3, 0});
  EXPECT_EQ(base_->GetTouchObject(false), nullptr) << "a camera drag";
  base_->touchCameraPoint_.clear();
  app_.OnFocusChange(false);
  EXPECT_EQ(base_->GetTouchObject(50, 60, false), nullptr) << "no focus";
  // Focus comes back first, so only the form pushed on top can block the next touch.
  app_.OnFocusChange(true);
  forms_.Push(std::make_shared<SubForm>(SubForm::TYPE_MAIN_MENU));
  EXPECT_EQ(base_->GetTouchObject(50, 60, false), nullptr) << "a menu over the base";
}

TEST_F(RoomRegistry, ABoxReachesTheListsOfTheClipsItTouchesEdgesIncluded) {
  sys::Array<int32_t> front(4);
  // A clip is x, y, width, height, so this one spans x 0 to 240 and y 25 to 280, both ends
  // included. A box at x -5 with width 5 ends on 0 and touches; at -6 it ends on -1 and misses.
  front[0] = 0, front[1] = 25, front[2] = 240, front[3] = 255;
  sys::Array<int32_t> far(4);
  far[0] = 500, far[1] = 0, far[2] = 10, far[3] = 10;
  // The front clip maps to bit 0 and back clip i to bit i + 1, so a hit on the first back clip
  // gives 2 and on the second gives 4.
  sys::Array<sys::Array<int32_t>> back(2);
  back[0] = front;
  back[1] = far;
  const struct {
    const char* name;
    int32_t x, y, w, h;
    int32_t frontBits, backBits;
  } cases[] = {
      {"inside", 10, 30, 5, 5, 1, 2},
      {"touching the left edge", -5, 30, 5, 5, 1, 2},
      {"touching the top edge", 10, 15, 5, 10, 1, 2},
      {"touching the right edge", 240, 30, 5, 5, 1, 2},
      {"touching the bottom edge", 10, 280, 5, 5, 1, 2},
      {"one point off the left", -6, 30, 5, 5, 0, 0},
      {"one point below", 10, 281, 5, 5, 0, 0},
      {"the second back clip", 505, 5, 1, 1, 0, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GameForm::GetZListBitsFront(front, c.x, c.y, c.w, c.h), c.frontBits) << c.name;
    EXPECT_EQ(GameForm::GetZListBitsBack(back, c.x, c.y, c.w, c.h), c.backBits) << c.name;
  }
  EXPECT_EQ(GameForm::GetZListBitsFront(sys::Array<int32_t>(), 10, 30, 5, 5), 0) << "no front clip";
  EXPECT_EQ(GameForm::GetZListBitsBack(sys::Array<sys::Array<int32_t>>(), 10, 30, 5, 5), 0) << "no back clips";
  EXPECT_EQ(GameForm::GetZListBitsBack(sys::Array<sys::Array<int32_t>>(0), 10, 30, 5, 5), 0) << "empty back clips";

  AppData& app = App();
  app.ClearZSortObjects();
  // The first argument is a mask of lists: 1 | 4 selects lists 0 and 2.
  GameForm::InsertGameObjectLayer(1 | 4, AppData::GOBJTYPE_PUB, -1, 77, 6, 1, 10, 20, 0, 0x0500, 128);
  for (int32_t list = 0; list < 5; ++list) {
    const int32_t expected = list == 0 || list == 2 ? 1 : 0;
    // This assert is fatal, so a record is read below only once its list is known to hold one.
    ASSERT_EQ(app.gameObjectSize_[list], expected) << list;
    if (expected == 0) continue;
    const auto& r = app.gameObjects_[list][0];
    EXPECT_EQ(r[AppData::GOBJP_DEPTH], 77);
    EXPECT_EQ(r[AppData::GOBJP_LAYER], 0x0500);
    EXPECT_EQ(r[AppData::GOBJP_ALPHA], 128);
    // No scale was passed; 100 is what the insert fills in.
    EXPECT_EQ(r[AppData::GOBJP_SCALE_X], 100);
  }
}

TEST_F(RoomRegistry, InsertsReportTheIndexOfTheirRecordPerListAndMinusOneElsewhere) {
  AppData& app = App();
  app.ClearZSortObjects();
  // Here the first argument is a list number, not a mask, so list 1 already holds one record. That
  // is why the first insert with 1 | 2 reports index 0 in list 0 but index 1 in list 1.
  app.InsertGameObject(1, AppData::GOBJTYPE_PUB, -1, 0, 0, 0, 0, 0);
  const struct {
    const char* name;
    int32_t bits;
    std::array<int32_t, 5> result;
  } cases[] = {
      {"no list", 0, {-1, -1, -1, -1, -1}},
      {"lists 0 and 1", 1 | 2, {0, 1, -1, -1, -1}},
      {"list 4 alone", 16, {-1, -1, -1, -1, 0}},
      {"lists 0 and 1 again", 1 | 2, {1, 2, -1, -1, -1}},
  };
  for (const auto& c : cases) {
    const auto& r = GameForm::InsertGameObject(c.bits, AppData::GOBJTYPE_PUB, -1, 5, 2, 0, 10, 20);
    // Entries of lists outside the mask are set back to -1 on each call: the case for list 4 alone
    // no longer shows the 0 and 1 of the case before it.
    EXPECT_EQ(r.ToVector(), std::vector<int32_t>(c.result.begin(), c.result.end())) << c.name;
  }
  const auto& whole = app.gameObjects_[0][1];
  EXPECT_EQ(whole[AppData::GOBJP_LAYER], -1) << "a whole frame";
  EXPECT_EQ(whole[AppData::GOBJP_ALPHA], 255);
  // Mask 2 is list 1, which by now holds records 0 to 2, so the new one gets index 3.
  const auto& layered = GameForm::InsertGameObjectLayer(2, AppData::GOBJTYPE_PUB, -1, 5, 2, 0, 10, 20, 0x0300);
  EXPECT_EQ(layered.ToVector(), (std::vector<int32_t>{-1, 3, -1, -1, -1}));
  EXPECT_EQ(GameForm::insertGameObject_result.ToVector(), (std::vector<int32_t>{1, 2, -1, -1, -1}))
      << "each kind keeps its own buffer";
  EXPECT_EQ(app.gameObjects_[1][3][AppData::GOBJP_LAYER], 0x0300);
}

TEST_F(RoomRegistry, FrontAndBackInsertsCullTheFramesBoxAgainstTheirClips) {
  AppData& app = App();
  // The checks in this test are non-fatal, so a failed one still reaches the line at the end that
  // puts the set back.
  const auto saved = app.resHangar_;
  auto set = MakeSet(4, 0);
  // The frame is 10 wide: at x -10 its right edge is 0, where the clip begins, and at -11 it is
  // -1, just outside.
  PutBank(set, 3, FontBank(2, 10, 6));
  app.resHangar_ = set;
  sys::Array<int32_t> clip{0, 25, 240, 255};
  sys::Array<sys::Array<int32_t>> backs{clip};
  const struct {
    const char* name;
    int32_t x;
    bool inside;
  } cases[] = {{"right edge on the clip's left edge", -10, true}, {"one point further left", -11, false}};
  for (const auto& c : cases) {
    app.ClearZSortObjects();
    const auto front = GameForm::InsertGameObjectFront(clip, AppData::GOBJTYPE_HANGAR, -1, 0, 3, 1, c.x, 40);
    // Read before the back insert, which rewrites the shared buffer and turns front[0] into -1. A
    // culled insert returns a null array with nothing to index, hence the -2.
    const int32_t frontIndex = front.IsNull() ? -2 : front[0];
    const auto back = GameForm::InsertGameObjectBack(backs, AppData::GOBJTYPE_HANGAR, -1, 0, 3, 1, c.x, 40);
    EXPECT_EQ(front.IsNull(), !c.inside) << c.name;
    EXPECT_EQ(back.IsNull(), !c.inside) << c.name;
    EXPECT_EQ(app.gameObjectSize_[0], c.inside ? 1 : 0) << c.name;
    EXPECT_EQ(app.gameObjectSize_[1], c.inside ? 1 : 0) << c.name;
    if (c.inside) {
      EXPECT_EQ(frontIndex, 0) << c.name;
      EXPECT_EQ(back[1], 0) << c.name;
      EXPECT_EQ(front[0], -1) << "the front insert's buffer is the one the back insert rewrote";
    }
  }
  app.ClearZSortObjects();
  // The point 10, 40 lies inside the clip, so the null result comes from asking for sprite 2,
  // while the bank was put at 3, and not from culling.
  EXPECT_TRUE(GameForm::InsertGameObjectFront(clip, AppData::GOBJTYPE_HANGAR, -1, 0, 2, 0, 10, 40).IsNull())
      << "a sprite the bank lacks";
  EXPECT_EQ(app.gameObjectSize_[0], 0);
  app.resHangar_ = saved;
}

}  // namespace
}  // namespace gametest
