#pragma once
// The table of every screen type that runs: each row opens its type by its
// number over the base on the menu bench, drives it as a player drives it
// and says whether it closes, with what, and what else its close leaves.
// A type joins with one row of its family's rows (a bare screen of its
// number when no maker is given, five frames when no drive is given).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {

class ScreenTable : public MenuBench {
 protected:
  using AppData = game::AppData;
  using GameView = game::GameView;
  using SubForm = game::SubForm;
  using Canvas = orvel::Canvas;
  using String = orvel::String;
  using SubFormPtr = std::shared_ptr<SubForm>;

  static constexpr int64_t HOUR = 3'600'000;

  // An article of n lines.
  static String Lines(int32_t n) {
    std::u16string text;
    for (int32_t i = 0; i < n; ++i) text += i == 0 ? u"line" : u"\nline";
    return String(text);
  }

  struct Row {
    int32_t type;
    const char* what;
    std::function<SubFormPtr(ScreenTable&)> make;
    std::function<void(ScreenTable&, SubForm&)> drive;
    // Whether the drive closes the screen, and the result it closes with.
    bool closes;
    int32_t result;
    // What else the close leaves, checked after it.
    std::function<void(ScreenTable&, const SubForm&)> check;
    // The labels {left, right} on opening where the type's label rule
    // changes its row's; none: the row's.
    std::vector<std::string> openLabels = {};
    // The result when it depends on the content (a stack's index): instead of
    // result.
    std::function<int32_t(ScreenTable&)> resultOf = {};
  };

  static std::vector<Row> Rows();
  // The rows of each family of screens, each in its own file.
  static std::vector<Row> ShopRows();
  static std::vector<Row> PlaneInfoRows();
  static std::vector<Row> PlaneListRows();
  static std::vector<Row> EquipRows();
  static std::vector<Row> ResultRows();
  static std::vector<Row> BattleMenuRows();
  static std::vector<Row> AdventurePlanRows();
  static std::vector<Row> FieldSelectRows();
  static std::vector<Row> CharaRows();
  static std::vector<Row> ImproveRows();
  static std::vector<Row> AnalyzeRows();
  static std::vector<Row> ReinforceRows();
  static std::vector<Row> QuestsRows();
  static std::vector<Row> AdventureResultRows();
  static std::vector<Row> TrainingRows();
  static std::vector<Row> PupilsRows();
  static std::vector<Row> RecruitRows();
  static std::vector<Row> ConsortsRows();
  static std::vector<Row> SkillsRows();
  static std::vector<Row> ToolsRows();
  static std::vector<Row> FloorEditRows();
  static std::vector<Row> PrizeRows();
  static std::vector<Row> TownRows();
  static std::vector<Row> ArenaRows();
  static std::vector<Row> LobbyRows();
  static std::vector<Row> ComposeRows();
  static std::vector<Row> MedalShopRows();
  static std::vector<Row> BelongingsRows();
  static std::vector<Row> BooksRows();
  static std::vector<Row> LotteryRows();
  // A screen that only runs the head: it stays and shows its labels.
  static Row Stays(int32_t type, const char* what) { return {type, what, nullptr, nullptr, false, -1, nullptr}; }

  SubFormPtr Make(const Row& row) { return row.make ? row.make(*this) : std::make_shared<SubForm>(row.type); }
  void Drive(const Row& row, SubForm& form) {
    if (row.drive) {
      row.drive(*this, form);
    } else {
      Frames(5);
    }
  }
  // The label texts of the type's row: {left, right}.
  static std::vector<std::string> ConfiguredLabels(int32_t type) {
    const auto& row = SubForm::configData_[type];
    return {AppData::softLabels_[row[0]].ToUtf8(), AppData::softLabels_[row[1]].ToUtf8()};
  }
  static std::vector<std::string> ShownLabels() {
    return {Label(Canvas::SOFT_KEY_1), Label(Canvas::SOFT_KEY_1 + 1)};
  }
  // The floor of the new game's hangar a floor information shows.
  static std::shared_ptr<game::HangarFloor> AFloor() {
    const auto floors = AppData::GetInstance().hangar_->GetFloors(game::HangarFloor::MODEL_PARKING, true);
    return floors.empty() ? nullptr : floors[0];
  }
  // A player's tap: the key clicked for a frame and let go for the next
  // (a key clicked in two frames in a row reads as held in the second).
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // Moves the menu's cursor down onto the entry of menu id and selects it.
  void ChooseEntry(const SubForm& menu, int32_t id) {
    for (int32_t i = 0; i < menu.menus_.Length() && menu.menus_[menu.select_][0] != id; ++i) Tap(Canvas::KEY_DOWN);
    ASSERT_EQ(menu.menus_[menu.select_][0], id) << "menu " << id << " is no entry of type " << menu.type_;
    Tap(Canvas::KEY_SELECT);
  }
  // Frames each drawn once, as the screen's animations count them.
  void DrawnFrames(SubForm& form, int32_t n) {
    orvel::Graphics g;
    for (int32_t i = 0; i < n; ++i) {
      Frame();
      form.Draw(g);
    }
  }
  // The event animations' banks for the event ids 0 to 6.
  void PutEventBanks() {
    std::vector<jarpack::JarEntry> lists;
    for (int32_t id = 0; id < 7; ++id) {
      for (const char* kind : {"img", "seb"}) {
        lists.push_back({.name = kind + std::to_string(id) + ".inf", .content = {}, .flag = 0, .size = std::nullopt});
      }
    }
    WriteResourceArchive(temp_.Path(), "event", lists);
  }
  // A laboratory analysing for ten hours, none of them worked yet.
  static std::shared_ptr<game::HangarFloor> BusyLab() {
    auto lab = std::make_shared<game::HangarFloor>();
    lab->modelId_ = game::HangarFloor::MODEL_LABORATORY;
    game::LaboTask& task = lab->laboTask_;
    task.Init(game::LaboTask::TYPE_ANALYZE, game::DataPack());
    task.AddWorkTask(-1, -1, static_cast<int32_t>(10 * HOUR));
    task.start_ = true;
    task.totalTime_ = 10 * HOUR;
    return lab;
  }
  // The stamina item's record, which the demo content lacks.
  static void PutStaminaItem(ScreenTable& b) {
    auto stamina = std::make_shared<game::ItemData>();
    stamina->id_ = game::ItemData::ID_STAMINA_HEAL;
    stamina->medalCost_ = b.App().GetMedal() + 10;
    Put(b.App().itemData_, game::ItemData::ID_STAMINA_HEAL, stamina);
  }
  // The notice of too few medals is on top; select dismisses it.
  static void TellsTooFewMedals(ScreenTable& b) {
    const auto notice = std::dynamic_pointer_cast<SubForm>(Top());
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetText().ToUtf8(), "ルミナメダルが足りません");
    b.Press(Canvas::KEY_SELECT);
  }
  // A count a row's check compares with, taken when its screen is made:
  // the medals held, the articles read or the runs of an event.
  int32_t count_ = 0;
};

}  // namespace gametest
