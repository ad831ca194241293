// The base's own menus walked from the base screen over the demo content,
// every frame drawn as the game draws it: a new player who has found the
// forest trail and flies with the leader opens the main menu on its soft
// key, chooses 探検, a field on the field list and one of its stages, and
// that stage's sortie plan comes up with the cursor on the departure and
// the leader in the party; backed out with 戻る, the base takes keys
// again. Without an aircraft 探検 shows the hangar hint over the menu, and
// the walk stops there naming it.

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "tests/game/boot/BaseMenus.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;

class BaseMenusRoad : public KeptRoad {
 public:
  void SetUp() override {
    KeptRoad::SetUp();
    onStep_ = [this] { Repaint(); };
  }
  // The menu screens that came on top, by type, in their order.
  void Observe() override {
    const auto top = Forms().GetTopForm();
    if (top == top_) return;
    top_ = top;
    if (const auto sub = std::dynamic_pointer_cast<SubForm>(top)) screens_.push_back(sub->type_);
    trace_.Observe(frame_, -1, top);
  }
  // The forms on the stack, bottom first: a menu screen by its type, the
  // base screen as -1, any other form as -2.
  std::vector<int32_t> Stack() {
    std::vector<int32_t> stack;
    for (int32_t i = 0; i < Forms().GetFormsNum(); ++i) {
      const auto form = Forms().GetForm(i);
      const auto sub = std::dynamic_pointer_cast<SubForm>(form);
      stack.push_back(sub ? sub->type_ : form == App().frmGame_ ? -1 : -2);
    }
    return stack;
  }
  std::vector<int32_t> screens_;
  std::shared_ptr<orvel::FormBase> top_;
};

TEST_F(BaseMenusRoad, ANewPlayerWithAnAircraftOpensEachForestAndPlainStagesSortiePlanFromTheBase) {
  ASSERT_NO_FATAL_FAILURE(ToTheBase());
  const auto trail = FindTheTrail();
  ASSERT_NE(trail, nullptr) << "the demo has the forest trail";
  ASSERT_NO_FATAL_FAILURE(BoardTheLeader());
  const auto forest = trail->GetArea();
  const auto gate = game::RecordAt(App().stageData_, forest->stages_[0]);
  // The plain, the first field of a new game, is listed under the forest.
  const auto plain = App().areaData_[0];
  ASSERT_TRUE(plain && plain->IsAppear() && plain->number_ < forest->number_);
  const auto plainStage = game::RecordAt(App().stageData_, plain->stages_[0]);
  ASSERT_TRUE(plainStage && plainStage->IsAppear());
  const auto leader = App().characters_[AppData::CHARA_LEADER];
  const auto plane = App().sortiePlanes_[0];

  struct Case {
    const char* what;
    std::shared_ptr<game::StageData> stage;
  };
  // The trail is where the forest's list opens; its gate is a page right
  // of it; the plain's field is a row down the field list.
  const std::vector<Case> cases = {
      {"the trail", trail}, {"the forest's gate", gate}, {"the plain's first stage", plainStage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    screens_.clear();
    ASSERT_NO_FATAL_FAILURE(OpenTheSortiePlan(*this, c.stage)) << trace_.Text();
    EXPECT_EQ(screens_, (std::vector<int32_t>{SubForm::TYPE_MAIN_MENU, SubForm::TYPE_FIELD_SELECT,
                                              SubForm::TYPE_STAGE_SELECT, SubForm::TYPE_ADVENTURE_PLAN}))
        << "no other screen came on the way";
    EXPECT_EQ(Stack(), (std::vector<int32_t>{-1, SubForm::TYPE_FIELD_SELECT, SubForm::TYPE_STAGE_SELECT,
                                             SubForm::TYPE_ADVENTURE_PLAN}))
        << "the main menu closed as the field list opened";
    const auto plan = TopMenuScreen();
    ASSERT_FALSE(plan->qlist1_.empty());
    EXPECT_EQ(plan->qlist1_[0][0], leader->id_) << "the leader's place is the first";
    ASSERT_GE(plan->qlist1_[0][1], 0);
    ASSERT_LT(static_cast<size_t>(plan->qlist1_[0][1]), App().airplanes_.size());
    EXPECT_EQ(App().airplanes_[static_cast<size_t>(plan->qlist1_[0][1])], plane) << "in the leader's aircraft";

    // 戻る on the plan, the stage list and the field list: the base again.
    for (int32_t i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(PressSoftLabel(*this, AppData::SOFT_MODORU));
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmGame_; })) << TopScreenText();
    EXPECT_EQ(Stack(), (std::vector<int32_t>{-1}));
  }
}

TEST_F(BaseMenusRoad, WithoutAnAircraftExploringShowsTheHangarHintAndTheWalkStopsThereNamingIt) {
  ASSERT_NO_FATAL_FAILURE(ToTheBase());
  const auto trail = FindTheTrail();
  ASSERT_NE(trail, nullptr);
  ASSERT_TRUE(App().airplanes_.empty()) << "a new game owns no aircraft";

  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    OpenTheSortiePlan(*this, trail);
  }
  ASSERT_EQ(failures.size(), 1) << "the walk stops at the first screen that does not come";
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
  EXPECT_NE(message.find("探検 opens the field list; on top: screen " + std::to_string(SubForm::TYPE_TALK)),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("格納庫"), std::string::npos) << "the failure quotes the hint: " << message;

  // The hint is the guide's talk over the main menu, typed out while the
  // walk waited: the decide key closes it, back on the menu, and 戻る
  // closes the menu onto the base.
  EXPECT_EQ(Stack(), (std::vector<int32_t>{-1, SubForm::TYPE_MAIN_MENU, SubForm::TYPE_TALK}));
  const auto talk = TopMenuScreen();
  ASSERT_EQ(talk->textAry_.Length(), 1);
  EXPECT_NE(talk->textAry_[0].ToUtf8().find("格納庫"), std::string::npos) << talk->textAry_[0].ToUtf8();
  for (int32_t i = 0; i <= talk->textAry_.Length() && Forms().GetTopForm() == talk; ++i) Press(Canvas::KEY_SELECT);
  ASSERT_TRUE(MenuComes(*this, SubForm::TYPE_MAIN_MENU)) << TopScreenText();
  ASSERT_NO_FATAL_FAILURE(PressSoftLabel(*this, AppData::SOFT_MODORU));
  EXPECT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmGame_; })) << TopScreenText();
  EXPECT_EQ(Stack(), (std::vector<int32_t>{-1}));
}

}  // namespace
}  // namespace gametest
