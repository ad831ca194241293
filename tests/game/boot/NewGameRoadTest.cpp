// From the title into the base over the demo content, with scripted input:
// start on an empty slot opens the leader creation, a name typed into the
// text-entry panel names the leader, the two pages are finished, the new
// game is built on the worker and the title fades into the base screen;
// saved and continued, the title fades into the base again with that
// leader. Out on the first stage against one creature, a heal card, the
// creature's answer, the escape and "はい" retreat into the base; the battle's
// trace of states, messages and screens is the same on every run and is
// kept beside the battle's tests.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/base/GameForm.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/base/RoomObject.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/game/DrawKit.h"
#include "tools/democontent/Generator.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::SubForm;
using game::TitleForm;
using orvel::Canvas;
using orvel::String;

class NewGameRoad : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    orvel::Config::GUI_DIALOG = true;
    orvel::Config::GUI_INPUTPANEL = true;
    orvel::TextLayout::ClearPictographs();
    App();
    orvel::RecordStore::CreateRecordStore();
    democontent::WritePack(
        democontent::BuildPack(testsupport::SourceDir() / "tools" / "democontent" / "data"), temp_.Path() / "assets");
  }
  void TearDown() override {
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    orvel::panel::FepPanel::ResetForTest();
    orvel::TextLayout::ClearPictographs();
    orvel::Config::GUI_INPUTPANEL = false;
    BootWorld::TearDown();
  }
  static FormManager& Forms() { return FormManager::GetInstance(); }
  bool FramesUntil(const std::function<bool()>& done) { return testsupport::SpinUntil(done, [this] { Frame(); }); }
  // A key pressed for one frame and let go in the next.
  void Tap(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    Frame();
    canvas.KeyUp(key);
    Frame();
  }
  // The title of the run: the base screen lets go of the game's own
  // reference when it starts.
  std::shared_ptr<TitleForm> Title() {
    return title_ ? title_ : std::dynamic_pointer_cast<TitleForm>(App().frmTitle_);
  }
  std::shared_ptr<TitleForm> title_;
  std::shared_ptr<SubForm> TopSub() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  void BootToTitle() {
    auto save = AppData::NewSystemSave();
    save->ints[AppData::SYSSAVEI_VER] = 211;
    save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
    Forms().ChangeCurrentForm(App().frmBoot_, false);
    ASSERT_TRUE(FramesUntil([this] {
      return Forms().GetTopForm() == App().frmTitle_ ||
             dynamic_cast<game::BootForm&>(*App().frmBoot_).GetState() == game::BootForm::STATE_ERROR;
    }));
    ASSERT_EQ(Forms().GetTopForm(), App().frmTitle_);
    title_ = Title();
  }
  // Enters the text into the open text-entry panel and presses its OK, as
  // the panel's own button does (the engine takes typed text only under
  // the host's frame loop); then the window's panel closes and the forms
  // run again.
  void TypeName(const char16_t* text) {
    const auto panel = std::dynamic_pointer_cast<orvel::panel::MainPanel>(orvel::panel::FepPanel::Current());
    ASSERT_NE(panel, nullptr) << "the text-entry panel is open";
    EXPECT_EQ(app_.GetGUI_Mode(), orvel::IApplication::GUI_MODE_INPUT);
    panel->txtBox->SetText(text);
    panel->ComponentAction(panel->btn, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    orvel::panel::FepPanel::ResetForTest();
    app_.EndGUI_InputOK();
    Frame();
  }
  // Start on the empty slot: the leader named "ルミナ" through the
  // text-entry panel, both pages finished and the question about the free
  // points answered; the new game is then built.
  void CreateLeader() {
    // Start on the empty slot opens the leader creation.
    Tap(Canvas::KEY_SELECT);
    auto creation = TopSub();
    ASSERT_NE(creation, nullptr);
    ASSERT_EQ(creation->type_, SubForm::TYPE_CREATE_PC);
    EXPECT_EQ(creation, Title()->newGameDialog_);

    // Row 0: the name through the text-entry panel.
    Tap(Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(TypeName(u"ルミナ"));
    EXPECT_EQ(creation->chara_->name_, String(u"ルミナ\b"));
    EXPECT_EQ(creation->chara_->omit_, String(u"ルミ\b"));

    // Up from row 0 is the next row; then up from row 0 of page 1 the finish.
    Tap(Canvas::KEY_UP);
    Tap(Canvas::KEY_SELECT);
    ASSERT_EQ(creation->page_, 1);
    Tap(Canvas::KEY_UP);
    Tap(Canvas::KEY_SELECT);
    const auto question = TopSub();
    ASSERT_NE(question, creation) << "free points are left: the screen asks";
    Tap(Canvas::KEY_LEFT);
    Tap(Canvas::KEY_SELECT);
  }
  // The title fades into the base screen.
  void IntoTheBase() {
    ASSERT_TRUE(FramesUntil([this] {
      const auto top = TopSub();
      return Title()->GetState() == TitleForm::STATE_CLOSE || (top && top->type_ == SubForm::TYPE_DIALOG);
    }));
    ASSERT_EQ(Title()->GetState(), TitleForm::STATE_CLOSE) << TopSub()->GetText().ToUtf8();
    ASSERT_TRUE(FramesUntil([this] { return std::dynamic_pointer_cast<game::GameForm>(Forms().GetTopForm()) != nullptr; }));
    EXPECT_EQ(Forms().GetTopForm(), App().frmGame_);
  }
};

TEST_F(NewGameRoad, ANamedLeaderStartsANewGameAndAContinuedGameReturnsToTheBase) {
  ASSERT_NO_FATAL_FAILURE(BootToTitle());
  ASSERT_NO_FATAL_FAILURE(CreateLeader());

  // The new game is built and the title fades into the base.
  ASSERT_NO_FATAL_FAILURE(IntoTheBase());
  ASSERT_NE(App().save_, nullptr);
  const auto leader = App().characters_[AppData::CHARA_LEADER];
  ASSERT_NE(leader, nullptr);
  EXPECT_EQ(leader->name_, String(u"ルミナ\b"));
  EXPECT_EQ(leader, Title()->playerChara_);

  // The opening leads into the pub the demo content fills: the seat
  // table, the master behind the counter, the aircraft shop's keeper
  // seated, the quest board, the leader at the end of its walk; the first
  // visit's event runs once and nothing is left covering the base.
  const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
  ASSERT_NE(base, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return base->state_ == game::GameForm::STATE_PUB; }));
  for (int32_t i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(Forms().GetTopForm(), App().frmGame_);
  EXPECT_EQ(App().eventNum_[100], 1);
  int32_t seats = 0;
  for (const auto& table : base->seatTable_) seats += static_cast<int32_t>(table.size());
  EXPECT_EQ(seats, 14);
  const auto find = [&](int32_t type, int32_t chara) -> game::RoomObjectPtr {
    for (const auto& o : App().pubObjects_) {
      if (!o || o->type_ != type) continue;
      const auto c = o->GetChara();
      if (chara < 0 || (c && c->id_ == chara)) return o;
    }
    return nullptr;
  };
  const auto master = find(game::RoomObject::TYPE_MASTER, 5);
  ASSERT_NE(master, nullptr);
  EXPECT_EQ((std::array<float, 2>{master->x_, master->y_}), (std::array<float, 2>{21, 42}));
  const auto keeper = find(game::RoomObject::TYPE_SHOP, AppData::CHARA_PLANE_SHOP);
  ASSERT_NE(keeper, nullptr);
  EXPECT_NE(keeper->sitTableIndex_, -1);
  const auto board = find(game::RoomObject::TYPE_QUEST, -1);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ((std::array<float, 2>{board->x_, board->y_}), (std::array<float, 2>{122, 177}));
  const auto walker = find(game::RoomObject::TYPE_CHARA, AppData::CHARA_LEADER);
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ((std::array<float, 2>{walker->x_, walker->y_}), (std::array<float, 2>{70, 195}));

  // Saved and continued: the base again, with the same leader.
  App().OnSaveGame();
  EXPECT_EQ(App().frmTitle_, nullptr) << "the base screen keeps no title";
  App().frmTitle_ = title_;
  Forms().ChangeCurrentForm(App().frmTitle_, false);
  // The title's set-up lets go of the game in play.
  ASSERT_TRUE(FramesUntil([this] { return Forms().GetTopForm() == App().frmTitle_ && !App().save_; }));
  Frame();
  Tap(Canvas::KEY_SELECT);
  ASSERT_NO_FATAL_FAILURE(IntoTheBase());
  EXPECT_EQ(App().characters_[AppData::CHARA_LEADER]->name_, String(u"ルミナ\b"));
}

// What a player sees of a battle, one line per change with the frame it
// came in: the battle's state, each line the command box shows, each dialog
// or notice put on top.
class BattleTrace {
 public:
  void Observe(int32_t frame, const game::BattleForm& battle, const std::shared_ptr<orvel::FormBase>& top) {
    if (battle.state_ != state_) {
      state_ = battle.state_;
      Line(frame, "state " + std::to_string(state_));
    }
    std::vector<std::string> lines;
    for (const auto& line : game::CommandBox::GetInstance().messageLines_) lines.push_back(line.text.ToUtf8());
    // Lines scroll up: what is new is behind the longest tail of the last
    // view that the box still starts with.
    size_t kept = std::min(lines_.size(), lines.size());
    while (kept > 0 && !std::equal(lines_.end() - static_cast<std::ptrdiff_t>(kept), lines_.end(), lines.begin())) --kept;
    for (size_t k = kept; k < lines.size(); ++k) Line(frame, "message " + lines[k]);
    lines_ = std::move(lines);
    if (top != top_) {
      top_ = top;
      const auto sub = std::dynamic_pointer_cast<SubForm>(top);
      if (sub) Line(frame, "form " + std::to_string(sub->type_) + " " + sub->GetText().ToUtf8());
    }
  }
  // A text's own line breaks are written as "\n": one line per change.
  void Line(int32_t frame, const std::string& text) {
    text_ += std::to_string(frame) + " ";
    for (const char c : text) text_ += c == '\n' ? std::string("\\n") : std::string(1, c);
    text_ += "\n";
  }
  const std::string& Text() const { return text_; }

 private:
  int32_t state_ = -1;
  std::vector<std::string> lines_;
  std::shared_ptr<orvel::FormBase> top_;
  std::string text_;
};

// One world of its own per run: its clock starts at the same time and its
// store is empty.
class RetreatRoad : public NewGameRoad {
 public:
  void TestBody() override {}
  static constexpr int64_t kBattleClock = 2'000'000;
  using NewGameRoad::SetUp;
  using NewGameRoad::TearDown;

  std::shared_ptr<game::BattleForm> Battle() { return std::dynamic_pointer_cast<game::BattleForm>(App().frmBattle_); }
  // One frame, observed.
  void Step() {
    Frame();
    ++frame_;
    trace_.Observe(frame_, *Battle(), Forms().GetTopForm());
  }
  bool StepsUntil(const std::function<bool()>& done) { return testsupport::SpinUntil(done, [this] { Step(); }); }
  void Press(int32_t key) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyDown(key, true);
    Step();
    canvas.KeyUp(key);
    Step();
  }
  // The command box takes the active member's command: its own steps
  // (the hand's cards coming in) are done.
  bool AwaitsCommand() {
    const auto battle = Battle();
    const auto& box = game::CommandBox::GetInstance();
    return battle->state_ == game::BattleForm::STATE_COMMAND && battle->IsCmdBoxEnable() &&
           Forms().GetTopForm() == App().frmBattle_ && box.mode_ == game::CommandBox::MODE_COMMAND && box.IsEmptyScript();
  }
  // From the title to the base screen with a new leader, then out on the
  // demo's first stage with the leader in the first aircraft against one
  // demo creature; the battle runs to its end on scripted keys.
  void Road() {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_NO_FATAL_FAILURE(CreateLeader());
    ASSERT_NO_FATAL_FAILURE(IntoTheBase());
    const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    ASSERT_TRUE(FramesUntil([&] { return base->state_ == game::GameForm::STATE_PUB && Forms().GetTopForm() == App().frmGame_; }));

    // The sortie: the field of the first stage; the leader, with the
    // demo's first aircraft as its own, joins the squad on the field map.
    const auto& stages = App().stageData_;
    std::shared_ptr<game::StageData> stage;
    for (int32_t i = 0; i < stages.Length() && !stage; ++i) stage = stages[i];
    ASSERT_NE(stage, nullptr);
    auto field = std::make_shared<game::Field>();
    field->Init(stage->GetArea(), stage, nullptr, stage->GetLandform(), true);
    App().field_ = field;
    auto& map = dynamic_cast<game::FieldForm&>(*App().frmField_);
    map.myGroup_->Init(field, nullptr, game::FieldGroup::TYPE_MY);
    const auto& leader = App().characters_[AppData::CHARA_LEADER];
    const auto& models = App().airplaneData_;
    for (int32_t i = 0; i < models.Length() && leader->planeModel_ == -1; ++i) {
      if (models[i]) leader->planeModel_ = i;
    }
    App().JoinFieldSquadron(map, leader);
    ASSERT_FALSE(map.myGroup_->units_.empty());
    ASSERT_NE(map.myGroup_->units_[0], nullptr) << "the leader flies the first aircraft";

    // One creature of the demo's first row met on the way.
    const auto& creatures = App().creatureData_;
    std::shared_ptr<game::CreatureData> creature;
    for (int32_t i = 0; i < creatures.Length() && !creature; ++i) creature = creatures[i];
    ASSERT_NE(creature, nullptr);
    auto enemies = std::make_shared<game::FieldGroup>();
    enemies->Init(field, nullptr, game::FieldGroup::TYPE_ENEMY);
    enemies->area_ = game::FieldUnit::AREA_LAND;
    auto body = std::make_shared<game::Fighter>();
    body->Init(1, creature, 1, 100, creature->IsFlying(), game::Fighter::DIR_LEFT);
    body->SetArea(enemies->area_);
    body->SetShockRange();
    body->SetShapeParts();
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::TYPE_ENEMY, body);
    enemies->SetFrontUnit(unit, 0);
    // The battle seeds its draws from the clock: it starts at the same
    // moment however long the new game took to build on the worker.
    clock_->Set(kBattleClock);
    map.EnterBattle(nullptr, enemies);

    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmBattle_ && battle->groups_.size() == 2; }));
    // The heal card, the last of the new game's hand, from the battle
    // command: the hand opens on its first card and left wraps to the last.
    ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand() || battle->activeUnit_ == unit; }));
    ASSERT_TRUE(AwaitsCommand()) << "the member has the first turn";
    ASSERT_EQ(App().cards_.back()->type_, game::Card::TYPE_HEAL);
    Press(Canvas::KEY_SELECT);
    Press(Canvas::KEY_LEFT);
    Press(Canvas::KEY_SELECT);
    trace_.Line(frame_, "heal card played");
    // The creature's turn: it answers by its choice (an attack may be over
    // within the step that began it); then the member's turn again.
    ASSERT_TRUE(StepsUntil([&] { return unit->turnCount_ >= 1; }));
    trace_.Line(frame_, "creature's turn");
    ASSERT_TRUE(StepsUntil([&] { return AwaitsCommand(); }));
    // Escape: the sortie retreats on "はい".
    ASSERT_EQ(Canvas::GetInstance().GetSoftLabelR(), AppData::softLabels_[AppData::SOFT_ESCAPE]);
    Press(Canvas::KEY_SOFT2);
    const auto dialog = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetText(), String(u"戦闘から離脱し、\n探検を中止します"));
    Press(Canvas::KEY_SELECT);
    // The banner holds until the select key takes it away.
    ASSERT_TRUE(StepsUntil([&] {
      const auto top = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
      return top && top->type_ == SubForm::TYPE_NOTICE;
    }));
    EXPECT_EQ(std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm())->GetText(), String(u"撤退しました"));
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmGame_; }));
    EXPECT_EQ(Forms().GetCurrentForm(), App().frmGame_);
    EXPECT_EQ(battle->battleResult_, game::BattleForm::BATTLERESULT_RETREAT);
    trace_.Line(frame_, "result " + std::to_string(battle->battleResult_));
  }
  BattleTrace trace_;
  int32_t frame_ = 0;
};

TEST(RetreatRoadTest, AHealCardTheCreaturesAnswerAndAnEscapeRetreatIntoTheBaseTheSameWayTwice) {
  std::string traces[2];
  for (std::string& trace : traces) {
    RetreatRoad road;
    road.SetUp();
    road.Road();
    trace = road.trace_.Text();
    road.TearDown();
    ASSERT_FALSE(testing::Test::HasFatalFailure()) << trace;
  }
  const std::string& first = traces[0];
  EXPECT_NE(first.find("撤退しました"), std::string::npos) << first;
  EXPECT_EQ(traces[1], first) << "the same clock and the same keys give the same battle";

  const auto golden = testsupport::SourceDir() / "tests" / "game" / "boot" / "golden" / "retreat.trace";
  if (WritingGoldens()) {
    std::filesystem::create_directories(golden.parent_path());
    std::ofstream(golden, std::ios::binary) << first;
    return;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << golden << " (SKYBASE_WRITE_GOLDEN=1 writes it)";
  std::stringstream stored;
  stored << in.rdbuf();
  EXPECT_EQ(first, stored.str());
}

}  // namespace
}  // namespace gametest
