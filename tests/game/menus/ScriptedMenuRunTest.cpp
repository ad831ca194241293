// A scripted run over the demo content: a new game's base screen, offline
// on the phone view under a held clock, with a seeded generator, keys
// pressed frame by frame as the player presses them. From the base,
// "メニュー", "行動" and "ｱｲﾃﾑ解析" while the only laboratory analyses
// open that floor's information, and its "戻る" leads back to the base.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/app/Canvas.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tools/democontent/GameData.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;
using game::HangarFloor;
using game::SubForm;
using orvel::Canvas;

class ScriptedMenuRun : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    // The clock stands still: the analysis and the base's timers stay
    // where the run put them.
    clock_ = std::make_shared<testsupport::HeldClock>(1798588800000);
    scoped_.emplace(clock_);
    orvel::ClockTime::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(true);
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    AppData& app = App();
    app.InitSystemSaveData();
    democontent::InstallGameData(app, testsupport::SourceDir() / "tools/democontent/data");
    game::Util::Randomize(20261230);
    auto leader = std::make_shared<game::Character>(*app.characters_[game::Character::ID_LEADER]);
    leader->name_ = orvel::String(u"Ace");
    app.NewGame(0, leader);
    app.save_->strs[AppData::SAVES_NAME] = orvel::String(u"Run");
    // Past the opening story: its first visits have run.
    for (const int32_t id : {100, 346, 552, 553}) {
      if (id < app.eventNum_.Length()) app.eventNum_[id] = 1;
    }
    game::GameView::GetInstance().SetSize(240, 280);
    FormManager::GetInstance().SetTargetFps(20);
  }
  void TearDown() override {
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
    App().frmGame_.reset();
    base_.reset();
    FormManager::ResetForTest();
    orvel::OrvelBase::SetOfflineMode(false);
    scoped_.reset();
    orvel::ClockTime::ResetForTest();
    GameWorld::TearDown();
  }

  // The laboratory, built, analysing a stack of an analysable item.
  game::HangarFloorPtr BusyLaboratory() {
    AppData& app = App();
    app.On(AppData::FLAG_LABORATORY);
    auto lab = app.hangar_->BuildFloor(HangarFloor::MODEL_LABORATORY, nullptr, true, 0);
    // The demo content analyses nothing: its item of category 1 becomes
    // analysable into its item of category 0.
    const auto analysable = RecordOfCategory(1);
    const auto yield = RecordOfCategory(0);
    if (!lab || !analysable || !yield) return nullptr;
    analysed_ = analysable;
    analysable->analyzeItem_ = yield->id_;
    analysable->analyzeItemNum_ = 1;
    analysable->analyzeRatio_ = 100;
    app.AddStockItem(analysable->id_, 3);
    game::LaboTask& task = lab->laboTask_;
    task.Init(game::LaboTask::TYPE_ANALYZE, game::DataPack());
    task.AddWorkTaskAnalyze(std::make_shared<game::DataPack>(app.GetItem(analysable->id_, 0)), 3600000);
    task.Start();
    return lab;
  }

  std::shared_ptr<game::ItemData> RecordOfCategory(int32_t category) {
    for (const auto& record : App().itemData_) {
      if (record && record->category_ == category) return record;
    }
    return nullptr;
  }

  // The base made current and entered, as the title makes it.
  bool EnterBase() {
    base_ = std::make_shared<GameForm>();
    base_->openPub_ = false;
    App().frmGame_ = base_;
    FormManager::GetInstance().Push(base_);
    FormManager::GetInstance().ExecuteInitAndFinish();
    const bool entered = testsupport::SpinUntil([&] { return base_->ThState() != GameForm::THSTATE_RUN; }, [&] {
      if (base_->ThState() == GameForm::THSTATE_RUN) {
        Frame();
      } else {
        app_.ExecuteUIMethods();
      }
    });
    for (int32_t i = 0; i < 3; ++i) Frame();
    return entered;
  }

  // One frame of the top screen: the keys decided, its update, the soft
  // keys it shows, the UI thread's queue, the stack's set-ups and closes.
  void Frame() {
    Canvas& canvas = Canvas::GetInstance();
    canvas.DecideKeyState();
    if (const auto top = FormManager::GetInstance().GetTopForm()) top->Update();
    canvas.UpdateSoftLabel();
    app_.ExecuteUIMethods();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    Frame();
    canvas.KeyUp(key);
    Frame();
  }
  // Presses the soft key that shows label; false when none shows it.
  bool PressSoft(const char* label) {
    static constexpr int32_t keys[] = {Canvas::KEY_SOFT1, Canvas::KEY_SOFT2, Canvas::KEY_SOFT3, Canvas::KEY_SOFT4};
    for (int32_t i = 0; i < 4; ++i) {
      const auto shown = Canvas::GetInstance().GetSoftLabel(i);
      if (!shown.IsNull() && shown.ToUtf8() == label) {
        Press(keys[i]);
        return true;
      }
    }
    return false;
  }
  // Moves the top menu's cursor down to the entry captioned caption and
  // selects it; false when the menu has no such entry.
  bool PressEntry(const char* caption) {
    const auto menu = Top();
    if (!menu) return false;
    for (int32_t tries = 0; tries < menu->menus_.Length(); ++tries) {
      if (SubForm::MENU_STR[menu->menus_[menu->select_][0]].ToUtf8() == caption) {
        Press(Canvas::KEY_SELECT);
        return true;
      }
      Press(Canvas::KEY_DOWN);
    }
    return false;
  }
  static std::shared_ptr<SubForm> Top() {
    return std::dynamic_pointer_cast<SubForm>(FormManager::GetInstance().GetTopForm());
  }

  std::shared_ptr<testsupport::HeldClock> clock_;
  std::optional<sys::ScopedClock> scoped_;
  std::shared_ptr<GameForm> base_;
  // The item the laboratory analyses.
  std::shared_ptr<game::ItemData> analysed_;
};

TEST_F(ScriptedMenuRun, TheBusyLaboratoryOpensItsFloorInformationFromTheMenuAndItsBackKeyReturnsToTheBase) {
  const auto lab = BusyLaboratory();
  ASSERT_TRUE(lab) << "no laboratory built, or no item of category 0 or 1";
  const int64_t held = App().GetStockItem(analysed_->id_);
  ASSERT_TRUE(EnterBase());
  ASSERT_EQ(FormManager::GetInstance().GetTopForm(), base_);

  ASSERT_TRUE(PressSoft("メニュー"));
  ASSERT_TRUE(Top());
  ASSERT_EQ(Top()->type_, SubForm::TYPE_MAIN_MENU);
  ASSERT_TRUE(PressEntry("行動"));
  const auto action = Top();
  ASSERT_TRUE(action);
  ASSERT_EQ(action->type_, SubForm::TYPE_ACTION_MENU);
  int32_t analysis = -2;
  for (int32_t i = 0; i < action->menus_.Length(); ++i) {
    if (action->menus_[i][0] == SubForm::MENU_ANALYZE) analysis = action->menus_[i][1];
  }
  EXPECT_EQ(analysis, 0) << "the analysis waits for its busy laboratory";
  ASSERT_TRUE(PressEntry("ｱｲﾃﾑ解析"));

  const auto info = Top();
  ASSERT_TRUE(info);
  ASSERT_EQ(info->type_, SubForm::TYPE_FLOOR_INFO);
  EXPECT_EQ(info->floor_, lab);
  EXPECT_EQ(FormManager::GetInstance().GetFormsNum(), 2) << "the menus closed under it";

  ASSERT_TRUE(PressSoft("戻る"));
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_);
  EXPECT_EQ(info->result_, -1);
  EXPECT_EQ(lab->laboTask_.type_, game::LaboTask::TYPE_ANALYZE) << "looking leaves the work running";
  EXPECT_EQ(App().GetStockItem(analysed_->id_), held) << "and its item in the work";
}

TEST_F(ScriptedMenuRun, StoppingTheBusyLaboratoryFromItsFloorInformationLosesItsItems) {
  const auto lab = BusyLaboratory();
  ASSERT_TRUE(lab) << "no laboratory built, or no item of category 0 or 1";
  const int64_t held = App().GetStockItem(analysed_->id_);
  ASSERT_TRUE(EnterBase());
  const int32_t stops = App().eventNum_[game::AppData2::EVENT_LABO_CANCEL];

  ASSERT_TRUE(PressSoft("メニュー"));
  ASSERT_TRUE(PressEntry("行動"));
  ASSERT_TRUE(PressEntry("ｱｲﾃﾑ解析"));
  const auto info = Top();
  ASSERT_TRUE(info);
  ASSERT_EQ(info->type_, SubForm::TYPE_FLOOR_INFO);

  // The stop button of the busy floor, then "はい" on its question.
  game::GameView::Set(info.get(), game::GameView::VALUE_SELECT2, 1, nullptr);
  Press(Canvas::KEY_SELECT);
  const auto question = Top();
  ASSERT_TRUE(question);
  ASSERT_NE(question, info);
  ASSERT_EQ(question->GetButtons().Length(), 2);
  EXPECT_EQ(question->GetButtons()[0].ToUtf8(), "はい");
  while (question->GetCursor() != 0) Press(Canvas::KEY_LEFT);
  Press(Canvas::KEY_SELECT);
  for (int32_t i = 0; i < 3 && Top() != info; ++i) Frame();
  ASSERT_EQ(Top(), info) << "the question closed";
  Frame();

  EXPECT_EQ(App().eventNum_[game::AppData2::EVENT_LABO_CANCEL], stops + 1);
  EXPECT_EQ(lab->laboTask_.type_, game::LaboTask::TYPE_NONE) << "the work stopped";
  EXPECT_EQ(App().GetStockItem(analysed_->id_), held) << "its items are lost, not given back";

  // The stop's event may show its talk over the floor information; the
  // back key leads to the base once it is the top screen again.
  for (int32_t i = 0; i < 20 && Top() != info; ++i) Press(Canvas::KEY_SELECT);
  ASSERT_EQ(Top(), info);
  ASSERT_TRUE(PressSoft("戻る"));
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_);
}

}  // namespace
}  // namespace gametest
