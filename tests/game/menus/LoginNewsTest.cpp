// The daily bulletin: nothing to tell before the garden keeper's story flag,
// so it closes at once; after it the day's bonus under the date, the garden
// floors' fruit by how long ago they were planted, the five frames before a
// key closes it and the scroll kept inside the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/ScreenWorld.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::HangarFloor;
using game::SubForm;
using orvel::Canvas;

// Wednesday, 30 December, noon.
const sys::Array<int32_t> kWednesday{2026, 12, 30, 3, 12, 0, 0, 0};
constexpr int64_t kMinute = 60'000;

// Fixture for the bulletin form, driven without its drawing. Tests plant trees and set the story
// flag first, because the form reads both in its set-up, which runs inside Open.
class LoginNews : public ScreenWorld {
 protected:
  void SetUp() override {
    ScreenWorld::SetUp();
    App().hangar_ = std::make_shared<game::Hangar>();
  }
  void TearDown() override {
    ScreenWorld::TearDown();
  }
  // ORs the bit in, so the other flags of the slot keep their value.
  void Yarrow() { App().save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_YARROW; }
  // A row of the hangar with a tree of the model planted `ago` ms before now.
  void Tree(int32_t model, int64_t ago, int32_t state = HangarFloor::STATE_BUILT) {
    auto floor = std::make_shared<HangarFloor>();
    floor->modelId_ = model;
    floor->state_ = state;
    // The first long parameter is the planting time, not an age. A negative ago therefore puts the
    // planting in the future: -600 * kMinute plants ten hours from now.
    floor->paramL_ = {AppData::GetTimeMillis() - ago};
    auto& floors = App().hangar_->floors_;
    // The floor table can't grow in place, so a table one row longer takes over the old rows and
    // the new tree goes in its last row. The row's second cell stays null.
    sys::Array<sys::Array<std::shared_ptr<HangarFloor>>> grown(floors.Length() + 1);
    for (int32_t i = 0; i < floors.Length(); ++i) grown[i] = floors[i];
    grown[floors.Length()] = sys::Array<std::shared_ptr<HangarFloor>>{floor, nullptr};
    floors = grown;
  }
  std::shared_ptr<SubForm> Open() {
    auto news = std::make_shared<SubForm>(SubForm::TYPE_LOGIN_NEWS);
    // The date must be set before the set-up runs, since the heading and the weekday's bonus are
    // taken from it.
    news->list1_ = kWednesday;
    Forms().Push(news);
    Forms().ExecuteInitAndFinish();
    return news;
  }
  static bool InStack(const std::shared_ptr<SubForm>& form) { return Forms().GetFormIndex(form) >= 0; }
  // Runs one frame by hand. The key state is decided before the update so that the form sees the
  // click, and again after it so that the click is spent before the next press. A key of 0 gives a
  // frame without a click.
  static void Press(const std::shared_ptr<SubForm>& form, int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    if (key != 0) canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
};

TEST_F(LoginNews, BeforeTheStoryFlagItHasNothingToTellAndClosesAtOnce) {
  // Bit 3 is set beforehand, so the 0 expected at the end can only come from the set-up clearing
  // it.
  App().calendarBonus_ = 0x8;
  Tree(HangarFloor::MODEL_GOLDTREE, 13 * 60 * kMinute);
  const auto news = Open();
  EXPECT_TRUE(news->GetText().IsEmpty());
  // The set-up asks for the finish, but the form leaves the stack only with the next
  // ExecuteInitAndFinish.
  EXPECT_EQ(news->GetProcessMode(), orvel::FormManagerBase::MODE_FINISH) << "closed in its set-up";
  Forms().ExecuteInitAndFinish();
  EXPECT_FALSE(InStack(news));
  EXPECT_EQ(news->result_, -1);
  EXPECT_EQ(App().calendarBonus_, 0) << "no bonus is on before the bulletin has one";
}

TEST_F(LoginNews, TheDaysBonusStandsUnderTheDate) {
  Yarrow();
  const auto news = Open();
  ASSERT_TRUE(InStack(news));
  const std::string text = news->GetText().ToUtf8();
  // rfind with position 0 looks for a match at the start alone, so this checks that the text
  // begins with the two heading lines.
  EXPECT_EQ(text.rfind("<co=60,100,200>12月30日(水)</co>\n<co=60,100,200>〜 水 曜日ﾎﾞｰﾅｽ 〜</co>\n", 0), 0u) << text;
  EXPECT_NE(text.find(AppData::CALBONUSTEXT[3].ToUtf8()), std::string::npos);
  EXPECT_EQ(text.find("園芸日誌"), std::string::npos) << "no garden floor, no garden diary";
  EXPECT_EQ(text.substr(text.size() - std::string("\n・・・・・・・・・・").size()), "\n・・・・・・・・・・");
  // Weekday 3 of kWednesday picks both CALBONUSTEXT[3] and bit 3, so the flag value is 8.
  EXPECT_EQ(App().calendarBonus_, 1 << 3);
}

TEST_F(LoginNews, TheGardenDiaryShowsTheFruitOfEachPlantedTree) {
  // The number after the picture name is 10 plus the stage: 13 hours is stage 2 and shows 12, 20
  // hours is stage 3 and shows 13. The pair of 199 and 201 minutes brackets the moment the first
  // fruit appears.
  const struct {
    const char* what;
    int32_t model;
    int64_t ago;
    int32_t state;
    const char* shown;
  } cases[] = {
      {"a gold tree 13 hours on bears stage 2", HangarFloor::MODEL_GOLDTREE, 13 * 60 * kMinute, 0,
       "\n<pic=golf_fruit,12>\nが収穫出来ますよ"},
      {"a point tree 401 minutes on bears stage 1", HangarFloor::MODEL_POINTTREE, 401 * kMinute, 0,
       "\n<pic=point_fruit,11>\nが収穫出来ますよ"},
      {"20 hours is the last stage", HangarFloor::MODEL_GOLDTREE, 20 * 60 * kMinute, 0,
       "\n<pic=golf_fruit,13>\nが収穫出来ますよ"},
      {"201 minutes bear the first stage", HangarFloor::MODEL_GOLDTREE, 201 * kMinute, 0,
       "\n<pic=golf_fruit,10>\nが収穫出来ますよ"},
      {"199 minutes bear nothing yet", HangarFloor::MODEL_GOLDTREE, 199 * kMinute, 0,
       "\n\nまだ実がなっていません\nが収穫出来ますよ"},
      {"a clock set back bears nothing", HangarFloor::MODEL_POINTTREE, -600 * kMinute, 0,
       "\n\nまだ実がなっていません\nが収穫出来ますよ"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Tree appends a row, so without a new hangar the trees of earlier cases would still be in the
    // diary.
    App().hangar_ = std::make_shared<game::Hangar>();
    Yarrow();
    Tree(c.model, c.ago, c.state);
    const auto news = Open();
    const std::string text = news->GetText().ToUtf8();
    const std::string diary = "\n\n<co=60,100,200>〜 やろうの園芸日誌<pic=yarrow,0> 〜</co>";
    const auto at = text.find(diary);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(at + diary.size(), std::string(c.shown).size()), c.shown) << text;
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(LoginNews, ATreeStillBeingBuiltKeepsTheDiaryShut) {
  Yarrow();
  // This age bears fruit in the diary test, so it is the building state that hides the tree here.
  Tree(HangarFloor::MODEL_GOLDTREE, 13 * 60 * kMinute, HangarFloor::STATE_BUILD);
  const auto news = Open();
  EXPECT_EQ(news->GetText().ToUtf8().find("園芸日誌"), std::string::npos);
}

TEST_F(LoginNews, KeysCloseItOnlyAfterFiveFrames) {
  Yarrow();
  const auto news = Open();
  // Presses one to five are ignored. By the fifth the form is in mode 1, and the sixth closes it.
  for (int32_t frame = 1; frame <= 5; ++frame) {
    SCOPED_TRACE(frame);
    Press(news, Canvas::KEY_SELECT);
    EXPECT_TRUE(InStack(news));
  }
  EXPECT_EQ(news->mode_, 1);
  Press(news, Canvas::KEY_SELECT);
  EXPECT_FALSE(InStack(news));
  EXPECT_EQ(news->result_, -1);
}

TEST_F(LoginNews, TheScrollStaysInsideTheText) {
  Yarrow();
  const auto news = Open();
  Press(news, Canvas::KEY_DOWN);
  EXPECT_EQ(news->scrollValue_, 0) << "no scroll before the drawing has laid the text out";
  // Laid out as the drawing does: a box of 60 over a text taller than it.
  news->textLay_ = SubForm::CreateTextLayout(200, 60, 1000, 0, 6, orvel::String(u"1\n2\n3\n4\n5\n6"));
  const int32_t end = news->textLay_->GetHeight() - news->textLay_->GetRenderingHeight();
  // These bounds make the third step in each direction the clamped one. Going down, 18 and 36 fit
  // but 54 would pass the end; going up, end - 36 is still above 0 but end - 54 is not.
  ASSERT_GT(end, 36);
  ASSERT_LT(end, 54);
  const struct {
    int32_t key;
    int32_t value;
  } steps[] = {{Canvas::KEY_DOWN, 18},      {Canvas::KEY_DOWN, 36},      {Canvas::KEY_DOWN, end},
               {Canvas::KEY_UP, end - 18}, {Canvas::KEY_UP, end - 36}, {Canvas::KEY_UP, 0}};
  for (const auto& s : steps) {
    Press(news, s.key);
    EXPECT_EQ(news->scrollValue_, s.value);
  }
  news->textLay_ = SubForm::CreateTextLayout(200, 60, 1000, 0, 6, orvel::String(u"short"));
  Press(news, Canvas::KEY_DOWN);
  EXPECT_EQ(news->scrollValue_, 0) << "a text inside its box does not scroll";
}

}  // namespace
}  // namespace gametest
