// The pupil screens: the register number a new pupil takes, the empty slot
// of the register list, calling back the current or another pupil (the
// layoff, the employment and the talks), a new pupil registered and made
// current, deletion of the current pupil, backing out of a confirmation,
// and the pupil menu's entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::Character;
using game::SubForm;
using orvel::Canvas;

// Every test starts from pupils placed straight into the shared App state, then drives the real
// screens by key taps and frames. What a screen did is read back from that same state: the current
// pupil's save slot, members_, pupilList_ and the event counters.
class PupilWorld : public MenuBench {
 protected:
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Returns a reference, so tests both set and read a save slot through it.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // A created pupil, not yet registered.
  static std::shared_ptr<Character> NewPupil(const char16_t* name) {
    auto pupil = std::make_shared<Character>(0);
    pupil->type_ = Character::TYPE_PUPIL;
    pupil->name_ = orvel::String(name);
    pupil->state_ = game::BaseData::STATE_FINDED;
    // Starts above zero so that a later check for 0 proves the registration reset it.
    pupil->energy_ = 20;
    return pupil;
  }
  // A registered pupil of number.
  std::shared_ptr<Character> Register(const char16_t* name, int32_t number) {
    auto pupil = NewPupil(name);
    pupil->pupilNumber_ = number;
    // Both steps are needed: AddNewCharacter makes the pupil one of the App's characters, while
    // pupilList_ is the register that the list screens show, in the order pushed here.
    App().AddNewCharacter(pupil);
    App().pupilList_.push_back(pupil);
    return pupil;
  }
  void MakeCurrent(const std::shared_ptr<Character>& pupil) {
    // Employment and being current are recorded separately, in members_ and in the save slot. Call
    // this after Register, because the slot stores the pupil's id_.
    App().Employ(pupil);
    Int(AppData::SAVEI_CURRENT_PUPIL) = pupil->id_;
  }
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // Null when the top form is not a SubForm, so callers check the result before using it.
  std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The counter keeps growing within a test; compare it with an earlier reading or reset it first.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  bool IsMember(const std::shared_ptr<Character>& c) {
    return std::find(App().members_.begin(), App().members_.end(), c) != App().members_.end();
  }
  // The creation opened on the list's empty slot.
  std::shared_ptr<SubForm> OpenCreation(SubForm& list) {
    // The row value -1 marks the empty slot. The loop taps at most once per row, so a list without
    // such a slot ends in the failed check below and not in an endless loop.
    for (int32_t i = 0; i < list.list1_.Length() && list.list1_[list.select_] != -1; ++i) Tap(Canvas::KEY_DOWN);
    EXPECT_EQ(list.list1_[list.select_], -1);
    Tap(Canvas::KEY_SELECT);
    const auto create = TopScreen();
    EXPECT_TRUE(create && create->type_ == SubForm::TYPE_CREATE_PUPIL);
    // ASSERT macros cannot be used in a function that returns a value, so a failure is passed on
    // as null and the caller asserts on it.
    return create && create->type_ == SubForm::TYPE_CREATE_PUPIL ? create : nullptr;
  }
  // The list's cursor moved onto pupil's row and the confirmation answered:
  // "はい" (yes) or the back key.
  void Confirm(SubForm& list, int32_t id, bool yes) {
    for (int32_t i = 0; i < list.list1_.Length() && list.list1_[list.select_] != id; ++i) Tap(Canvas::KEY_DOWN);
    ASSERT_EQ(list.list1_[list.select_], id);
    Tap(Canvas::KEY_SELECT);
    const auto confirm = TopScreen();
    ASSERT_TRUE(confirm);
    // Both types are accepted because the selection list and the deletion list share this helper.
    ASSERT_TRUE(confirm->type_ == SubForm::TYPE_PUPIL_SELECT || confirm->type_ == SubForm::TYPE_PUPIL_DELETE);
    if (!yes) {
      ASSERT_TRUE(PressLabel("戻る"));
    } else {
      Tap(Canvas::KEY_SELECT);
      const auto question = TopScreen();
      ASSERT_TRUE(question);
      ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
      // Yes is at cursor 0. The question may open on the other answer, so the cursor is moved only
      // when it is not already there.
      if (question->GetCursor() != 0) Tap(Canvas::KEY_LEFT);
      Tap(Canvas::KEY_SELECT);
    }
    // The confirmation reads its answer, then the list reads the
    // confirmation's.
    Frame();
    Frame();
  }
};

// The register holds three pupils, numbered 0 to 2, and the highest unused number is given out.
// With {0} taken, 1 and 2 are free and 2 is chosen; with {2, 1} taken only 0 is left.
TEST_F(PupilWorld, ANewPupilTakesTheHighestFreeNumber) {
  struct Case {
    std::vector<int32_t> numbers;
    int32_t expected;
  } const cases[] = {{{0, 2}, 1}, {{0}, 2}, {{}, 2}, {{2, 1}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.numbers.size()) + " registered");
    App().pupilList_.clear();
    for (const int32_t n : c.numbers) Register(u"先輩", n);
    const auto list = Open(SubForm::TYPE_PUPIL_SELECT_LIST);
    ASSERT_EQ(list->list1_[list->list1_.Length() - 1], -1) << "an empty slot";
    const auto create = OpenCreation(*list);
    ASSERT_TRUE(create);
    const auto pupil = NewPupil(u"新人");
    // The creation screen is not played through. Its outcome is set by hand, the pupil in chara_
    // and the result 1, which is what the list acts on in the following frames.
    create->chara_ = pupil;
    create->Pop(1);
    Frame();
    Frame();
    EXPECT_EQ(pupil->pupilNumber_, c.expected);
    EXPECT_EQ(pupil->energy_, 0);
    ASSERT_GE(pupil->id_, 0);
    EXPECT_EQ(App().characters_[pupil->id_], pupil) << "it has an id of its own";
    EXPECT_EQ(App().pupilList_.back(), pupil);
    const size_t registered = c.numbers.size() + 1;
    // One row per pupil plus an empty slot while there is room: from {0} come 2 pupils and 3 rows,
    // from {0, 2} come 3 pupils and still 3 rows.
    ASSERT_EQ(list->list1_.Length(), static_cast<int32_t>(registered + (registered < 3 ? 1 : 0)));
    // Rows follow the order of registration, not the number: after {2, 1} the new pupil has number
    // 0 but stands in row 2.
    EXPECT_EQ(list->list1_[static_cast<int32_t>(c.numbers.size())], pupil->id_);
    if (registered < 3) {
      EXPECT_EQ(list->list1_[list->list1_.Length() - 1], -1) << "a new empty slot";
    }
    // The last row is the new empty slot, or the new pupil itself once the register is full.
    EXPECT_EQ(list->select_, list->list1_.Length() - 1);
    EXPECT_EQ(Int(AppData::SAVEI_CURRENT_PUPIL), pupil->id_) << "the new pupil is current";
    EXPECT_TRUE(IsMember(pupil));
    EXPECT_TRUE(OnStack(list)) << "the list stays after a new pupil";
    // Closes all that the registration opened above the bottom form, from the top down, so that
    // the next case opens its list on the same stack.
    while (Forms().GetFormsNum() > 1) {
      Forms().Pop(Forms().GetTopForm());
      Forms().ExecuteInitAndFinish();
    }
    // Takes the pupil out of the members again, so the next case does not start with it employed.
    App().Layoff(pupil);
  }
}

TEST_F(PupilWorld, ANewPupilIsEmployedWithItsTalks) {
  const auto list = Open(SubForm::TYPE_PUPIL_SELECT_LIST);
  const int32_t firstJoins = Runs(AppData2::EVENT_PUPIL_FIRST_JOIN);
  const auto create = OpenCreation(*list);
  ASSERT_TRUE(create);
  const auto pupil = NewPupil(u"新人");
  create->chara_ = pupil;
  create->Pop(1);
  Frame();
  Frame();
  EXPECT_GE(Runs(AppData2::EVENT_PUPIL_REGIST_FIN), 1);
  EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_FIRST_JOIN), firstJoins + 1);
  EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_RETURN), 0) << "nobody was current before";
  bool employed = false;
  // The whole stack is searched, since the employment screen need not be the top form when talks
  // are open as well.
  for (const auto& f : Forms().GetForms()) {
    const auto s = std::dynamic_pointer_cast<SubForm>(f);
    if (s && s->type_ == SubForm::TYPE_EMPLOY) {
      employed = true;
      EXPECT_EQ(s->chara_, pupil);
      EXPECT_EQ(s->arg1_, 1) << "a new pupil";
    }
  }
  EXPECT_TRUE(employed);
}

TEST_F(PupilWorld, CallingBackAPupilLaysTheCurrentOneOffFirst) {
  struct Case {
    const char* what;
    bool chooseCurrent;
    bool second;
    // The multi event is expected whenever a second pupil is registered, whichever of the two is
    // chosen.
    int32_t multiRuns;
  } const cases[] = {
      {"the current and only pupil again", true, false, 0},
      {"another pupil instead of the current one", false, true, 1},
      {"the current pupil again beside another", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().pupilList_.clear();
    // The checks below expect exact counts, so runs from the previous case must not remain.
    App().eventNum_[AppData2::EVENT_PUPIL_MULTI] = 0;
    App().eventNum_[AppData2::EVENT_PUPIL_RECALL] = 0;
    App().eventNum_[AppData2::EVENT_PUPIL_RETURN] = 0;
    const auto current = Register(u"今の弟子", 0);
    const auto other = c.second ? Register(u"次の弟子", 1) : nullptr;
    MakeCurrent(current);
    const auto chosen = c.chooseCurrent ? current : other;
    chosen->energy_ = 30;
    const auto list = Open(SubForm::TYPE_PUPIL_SELECT_LIST);
    Confirm(*list, chosen->id_, true);
    // Unlike a new registration, which leaves the list open, a call back closes it with result 1.
    EXPECT_FALSE(OnStack(list));
    EXPECT_EQ(list->result_, 1);
    EXPECT_EQ(Int(AppData::SAVEI_CURRENT_PUPIL), chosen->id_);
    EXPECT_EQ(chosen->energy_, 0);
    EXPECT_TRUE(IsMember(chosen));
    // When the current pupil is chosen it is laid off and employed again, so it ends as a member;
    // only a replaced pupil is gone from the members.
    if (!c.chooseCurrent) {
      EXPECT_FALSE(IsMember(current)) << "laid off";
    }
    EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_RECALL), 1);
    EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_RETURN), 1) << "the one before says goodbye";
    EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_MULTI), c.multiRuns);
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), current->id_) << "the last talk is the one laid off";
    while (Forms().GetFormsNum() > 1) {
      Forms().Pop(Forms().GetTopForm());
      Forms().ExecuteInitAndFinish();
    }
    App().Layoff(chosen);
  }
}

TEST_F(PupilWorld, BackingOutOfAConfirmationOnlyMovesTheCursor) {
  for (const int32_t type : {SubForm::TYPE_PUPIL_SELECT_LIST, SubForm::TYPE_PUPIL_DELETE_LIST}) {
    SCOPED_TRACE(type);
    App().pupilList_.clear();
    const auto a = Register(u"一", 0);
    const auto b = Register(u"二", 1);
    const auto list = Open(type);
    // The confirmation pages to the second pupil before it is left.
    Tap(Canvas::KEY_SELECT);
    const auto confirm = TopScreen();
    ASSERT_TRUE(confirm);
    // Moves the confirmation from a to b. The list's cursor must follow to row 1, while the
    // register and the current pupil stay untouched.
    Tap(Canvas::KEY_RIGHT);
    ASSERT_TRUE(PressLabel("戻る"));
    Frame();
    Frame();
    EXPECT_TRUE(OnStack(list));
    EXPECT_EQ(list->select_, 1);
    EXPECT_EQ(App().pupilList_.size(), 2u);
    EXPECT_EQ(Int(AppData::SAVEI_CURRENT_PUPIL), -1);
    Forms().Pop(list);
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(PupilWorld, DeletingTheCurrentPupilLaysItOffAndAnEmptiedListCloses) {
  const auto pupil = Register(u"弟子", 0);
  MakeCurrent(pupil);
  const auto list = Open(SubForm::TYPE_PUPIL_DELETE_LIST);
  Confirm(*list, pupil->id_, true);
  // The deletion list has no empty slot, so removing its only pupil leaves no row to show.
  EXPECT_FALSE(OnStack(list));
  EXPECT_EQ(App().GetPupil(), nullptr) << "no pupil is current";
  EXPECT_FALSE(IsMember(pupil));
  EXPECT_EQ(pupil->state_, Character::STATE_REMOVE);
  EXPECT_TRUE(App().pupilList_.empty());
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), pupil->id_);
  EXPECT_GE(Runs(AppData2::EVENT_PUPIL_DELETE_FIN), 1);
}

TEST_F(PupilWorld, DeletingOneOfTwoKeepsTheListWithTheCursorInside) {
  const auto a = Register(u"一", 0);
  const auto b = Register(u"二", 1);
  const auto list = Open(SubForm::TYPE_PUPIL_DELETE_LIST);
  // The cursor stands on row 1 when b is deleted. One row remains, so it has to move back to 0 to
  // stay in range.
  Confirm(*list, b->id_, true);
  ASSERT_TRUE(OnStack(list));
  ASSERT_EQ(list->list1_.Length(), 1);
  EXPECT_EQ(list->list1_[0], a->id_);
  EXPECT_EQ(list->select_, 0);
  EXPECT_EQ(App().pupilList_, (std::vector<std::shared_ptr<Character>>{a}));
}

TEST_F(PupilWorld, TheMenuRefusesDeletionWithoutPupilsAndSaysGoodbye) {
  const auto menu = Open(SubForm::TYPE_PUPIL_MANAGER);
  EXPECT_GE(Runs(AppData2::EVENT_PUPIL_ENTER), 1);
  ASSERT_EQ(menu->qlist1_.size(), 2u);
  // The second value of the entry tells whether it can be used: 0 here, 1 once a pupil is
  // registered.
  EXPECT_EQ(menu->qlist1_[1][1], 0) << "nothing to delete";
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  auto top = TopScreen();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->GetText().ToUtf8(), "弟子はいません");
  Forms().Pop(top);
  Forms().ExecuteInitAndFinish();
  // With a pupil the entry opens the deletion list; back on the menu it
  // follows the register again.
  const auto pupil = Register(u"弟子", 0);
  Tap(Canvas::KEY_LEFT);
  Tap(Canvas::KEY_SELECT);
  top = TopScreen();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->type_, SubForm::TYPE_PUPIL_SELECT_LIST);
  ASSERT_TRUE(PressLabel("戻る"));
  // Gives the menu a frame on top again, in which it brings its entries up to date.
  Frame();
  EXPECT_EQ(menu->qlist1_[1][1], 1);
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  top = TopScreen();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->type_, SubForm::TYPE_PUPIL_DELETE_LIST);
  ASSERT_TRUE(PressLabel("戻る"));
  Frame();
  const int32_t farewells = Runs(AppData2::EVENT_PUPIL_EXIT);
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(menu));
  EXPECT_EQ(Runs(AppData2::EVENT_PUPIL_EXIT), farewells + 1);
}

}  // namespace
}  // namespace gametest
