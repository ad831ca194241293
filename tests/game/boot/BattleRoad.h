#pragma once
// The roads of the boot suites: from the title into the base over the demo
// content with scripted input (NewGameRoad), what a player sees of a battle
// (BattleTrace), and a sortie from the base into one battle against a demo
// creature, stepped frame by frame on one clock (BattleRoad).

#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/store/RecordStore.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/panel/MainPanel.h"
#include "game/base/GameForm.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/boot/BootForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/Main.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/JobData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/BootKit.h"
#include "tools/democontent/Generator.h"

namespace gametest {

// From the title into the base: a fresh store, the demo pack written into
// the assets, the dialogs and the text-entry panel of the game's own GUI.
class NewGameRoad : public BootWorld {
 protected:
  void SetUp() override {
    // Time is the road's: its frames and the sleeps of its own thread,
    // which is the game's UI thread. A worker that polls for the UI thread
    // while a frame is drawn goes round as often as the machine lets it,
    // so its sleeps leave time where it is: the road's steps then move time
    // by their frames alone, on any machine and under any load.
    clock_->DriveFrom(std::this_thread::get_id());
    BootWorld::SetUp();
    // The roads play on the game's own screen, with the banner's strip
    // kept below the view as the game's configuration has it (else the
    // view would shrink once the service starts, in the first run alone).
    engine::Engine::SetScreenSizeForTest(game::Main::SCREEN_WIDTH, game::Main::SCREEN_HEIGHT);
    orvel::Config::ADMOB_ENABLE = true;
    // The one command box counts its draws for its cursors: every road
    // starts from a fresh one, whatever ran before it.
    game::CommandBox::ResetForTest();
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
    orvel::Config::ADMOB_ENABLE = false;
    engine::Engine::SetScreenSizeForTest(engine::Engine::DEFAULT_SCREEN_WIDTH, engine::Engine::DEFAULT_SCREEN_HEIGHT);
    BootWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  bool FramesUntil(const std::function<bool()>& done) { return testsupport::SpinUntil(done, [this] { Frame(); }); }
  // Frames until done that leave time where it is, for a wait on a worker
  // that takes as many frames as its thread is given: the road's time after
  // the wait is the same however long the worker took.
  bool HeldFramesUntil(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { Frame(0); });
  }
  // A key pressed for one frame and let go in the next.
  void Tap(int32_t key) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    canvas.KeyDown(key, true);
    Frame();
    canvas.KeyUp(key);
    Frame();
  }
  // The title of the run: the base screen lets go of the game's own
  // reference when it starts.
  std::shared_ptr<game::TitleForm> Title() {
    return title_ ? title_ : std::dynamic_pointer_cast<game::TitleForm>(App().frmTitle_);
  }
  std::shared_ptr<game::TitleForm> title_;
  std::shared_ptr<game::SubForm> TopSub() { return std::dynamic_pointer_cast<game::SubForm>(Forms().GetTopForm()); }
  // `kept`, when given, changes the stored system save before the boot
  // reads it.
  void BootToTitle(const std::function<void(orvel::Property&)>& kept = {}) {
    auto save = game::AppData::NewSystemSave();
    save->ints[game::AppData::SYSSAVEI_VER] = 211;
    save->ints[game::AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    save->ints[game::AppData::SYSSAVEI_INTERSTITIAL] = 1;
    if (kept) kept(*save);
    orvel::RecordStore::WriteRecord(game::AppData::RS_SYSTEM, game::AppData::RSSYS_SYSSAVE, save->ToByteArray());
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
    Tap(orvel::Canvas::KEY_SELECT);
    auto creation = TopSub();
    ASSERT_NE(creation, nullptr);
    ASSERT_EQ(creation->type_, game::SubForm::TYPE_CREATE_PC);
    EXPECT_EQ(creation, Title()->newGameDialog_);

    // Row 0: the name through the text-entry panel.
    Tap(orvel::Canvas::KEY_SELECT);
    ASSERT_NO_FATAL_FAILURE(TypeName(u"ルミナ"));
    EXPECT_EQ(creation->chara_->name_, orvel::String(u"ルミナ\b"));
    EXPECT_EQ(creation->chara_->omit_, orvel::String(u"ルミ\b"));

    // Up from row 0 is the next row; then up from row 0 of page 1 the finish.
    Tap(orvel::Canvas::KEY_UP);
    Tap(orvel::Canvas::KEY_SELECT);
    ASSERT_EQ(creation->page_, 1);
    Tap(orvel::Canvas::KEY_UP);
    Tap(orvel::Canvas::KEY_SELECT);
    const auto question = TopSub();
    ASSERT_NE(question, creation) << "free points are left: the screen asks";
    Tap(orvel::Canvas::KEY_LEFT);
    Tap(orvel::Canvas::KEY_SELECT);
  }
  // The title fades into the base screen.
  void IntoTheBase() {
    ASSERT_TRUE(FramesUntil([this] {
      const auto top = TopSub();
      return Title()->GetState() == game::TitleForm::STATE_CLOSE || (top && top->type_ == game::SubForm::TYPE_DIALOG);
    }));
    ASSERT_EQ(Title()->GetState(), game::TitleForm::STATE_CLOSE) << TopSub()->GetText().ToUtf8();
    ASSERT_TRUE(FramesUntil([this] { return std::dynamic_pointer_cast<game::GameForm>(Forms().GetTopForm()) != nullptr; }));
    EXPECT_EQ(Forms().GetTopForm(), App().frmGame_);
  }
};

// What a player sees of a battle or a field map, one line per change with
// the frame it came in: the screen's state, each line the command box
// shows, each dialog or notice put on top.
class BattleTrace {
 public:
  void Observe(int32_t frame, const game::BattleForm& battle, const std::shared_ptr<orvel::FormBase>& top) {
    Observe(frame, battle.state_, top);
  }
  void Observe(int32_t frame, int32_t state, const std::shared_ptr<orvel::FormBase>& top) {
    if (state != state_) {
      state_ = state;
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
      const auto sub = std::dynamic_pointer_cast<game::SubForm>(top);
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
// store is empty. Sortie takes a new leader from the title into the base
// and out against one demo creature; the battle is then stepped and
// observed frame by frame.
class BattleRoad : public NewGameRoad {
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
    Observe();
    if (onStep_) onStep_();
  }
  // What the trace notes of a frame; the battle's, unless a road watches
  // another screen.
  virtual void Observe() { trace_.Observe(frame_, *Battle(), Forms().GetTopForm()); }
  // What a road watches after each observed frame, if anything.
  std::function<void()> onStep_;
  // Frames until done, at most kStepsMax of them: a battle that stalls
  // fails at the same frame on every machine.
  static constexpr int32_t kStepsMax = 3000;
  bool StepsUntil(const std::function<bool()>& done) {
    for (int32_t n = 0; n < kStepsMax; ++n) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void Press(int32_t key) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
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
  // What a sortie meets, all optional: the first demo creature `pick`
  // takes (any when not given); `pilot` sees the leader before it joins
  // the squad; `prepare` sees both bodies before the battle starts.
  struct Meeting {
    std::function<bool(const game::CreatureData&)> pick;
    std::function<void(game::Character& leader)> pilot;
    std::function<void(game::Fighter& member, game::Fighter& creature)> prepare;
    // The creature's level.
    int32_t level = 1;
  };
  // From the title to the base screen with a new leader, then out on the
  // demo's first stage with the leader in the first aircraft against one
  // demo creature. Returns once the battle is on top with both sides;
  // member_ and creature_ are the two units.
  void Sortie() { Sortie(Meeting()); }
  // The creation draws the leader's figures, look and job from the shared
  // generator, whose state by then depends on when the boot's and the
  // title's workers drew from it and read the clock: every road gives the
  // leader the same ones, so its battles come out the same on every run.
  static constexpr int16_t kLeaderFigure = 12;
  static void PinTheLeader(game::Character& leader) {
    for (int32_t i = 0; i < leader.status_.Length(); ++i) leader.status_[i] = kLeaderFigure;
    leader.gender_ = game::Character::GENDER_FEMALE;
    leader.head_ = game::Character::PC_HEADS[game::Character::GENDER_FEMALE].front();
    const auto& jobs = game::AppData::GetInstance().jobData_;
    for (int32_t i = 0; i < jobs.Length(); ++i) {
      if (jobs[i] && jobs[i]->grade_ < 2) {
        leader.job_ = i;
        break;
      }
    }
  }
  void Sortie(const Meeting& meeting) {
    ASSERT_NO_FATAL_FAILURE(ToTheBase());
    // The sortie: the field of the first stage.
    const auto& stages = App().stageData_;
    std::shared_ptr<game::StageData> stage;
    for (int32_t i = 0; i < stages.Length() && !stage; ++i) stage = stages[i];
    ASSERT_NE(stage, nullptr);
    auto field = std::make_shared<game::Field>();
    field->Init(stage->GetArea(), stage, nullptr, stage->GetLandform(), true);
    ASSERT_NO_FATAL_FAILURE(JoinTheSquad(field, meeting));

    // One creature of the demo met on the way.
    const auto& creatures = App().creatureData_;
    std::shared_ptr<game::CreatureData> creature;
    for (int32_t i = 0; i < creatures.Length() && !creature; ++i) {
      if (creatures[i] && (!meeting.pick || meeting.pick(*creatures[i]))) creature = creatures[i];
    }
    ASSERT_NE(creature, nullptr);
    auto enemies = std::make_shared<game::FieldGroup>();
    enemies->Init(field, nullptr, game::FieldGroup::TYPE_ENEMY);
    enemies->area_ = game::FieldUnit::AREA_LAND;
    auto body = std::make_shared<game::Fighter>();
    body->Init(1, creature, meeting.level, 100, creature->IsFlying(), game::Fighter::DIR_LEFT);
    body->SetArea(enemies->area_);
    body->SetShockRange();
    body->SetShapeParts();
    creature_ = std::make_shared<game::FieldUnit>();
    creature_->Init(game::FieldUnit::TYPE_ENEMY, body);
    enemies->SetFrontUnit(creature_, 0);
    ReadyTheCreature(*creature);
    App().LoadPhotoStageImages(*field);
    if (meeting.prepare) meeting.prepare(*member_->fighter_, *body);
    ASSERT_NO_FATAL_FAILURE(IntoTheBattle(nullptr, enemies));
  }
  // From the title to the base screen with a new leader, until the base
  // takes the player's choices.
  void ToTheBase() {
    ASSERT_NO_FATAL_FAILURE(BootToTitle());
    ASSERT_NO_FATAL_FAILURE(CreateLeader());
    ASSERT_NO_FATAL_FAILURE(IntoTheBase());
    const auto base = std::dynamic_pointer_cast<game::GameForm>(App().frmGame_);
    ASSERT_TRUE(FramesUntil([&] { return base->state_ == game::GameForm::STATE_PUB && Forms().GetTopForm() == App().frmGame_; }));
  }
  // The sortie's field becomes the application's; the leader, with the
  // demo's first aircraft as its own, joins the squad on the field map and
  // a status panel stands on each member slot. member_ is the leader's unit.
  void JoinTheSquad(const std::shared_ptr<game::Field>& field, const Meeting& meeting) {
    App().field_ = field;
    auto& map = dynamic_cast<game::FieldForm&>(*App().frmField_);
    map.myGroup_->Init(field, nullptr, game::FieldGroup::TYPE_MY);
    const auto& leader = App().characters_[game::AppData::CHARA_LEADER];
    const auto& models = App().airplaneData_;
    for (int32_t i = 0; i < models.Length() && leader->planeModel_ == -1; ++i) {
      if (models[i]) leader->planeModel_ = i;
    }
    PinTheLeader(*leader);
    if (meeting.pilot) meeting.pilot(*leader);
    App().JoinFieldSquadron(map, leader);
    ASSERT_FALSE(map.myGroup_->units_.empty());
    member_ = map.myGroup_->units_[0];
    ASSERT_NE(member_, nullptr) << "the leader flies the first aircraft";
    // The sortie's start puts a status panel on each member slot, bound to
    // the squad's unit of that slot.
    auto& panels = App().statusBox_;
    for (size_t i = 0; i < panels.size(); ++i) {
      panels[i] = std::make_shared<game::StatusBox>(static_cast<int32_t>(i));
      const auto& units = map.myGroup_->units_;
      panels[i]->SetUnit(i < units.size() ? units[i] : nullptr);
    }
  }
  // What the sortie's loading readies for a creature's battles: its action
  // data and pictures.
  void ReadyTheCreature(game::CreatureData& creature) {
    creature.Use();
    App().LoadPhotoCreatureImages(creature);
  }
  // The field map enters the battle with the group, at the chip (none for
  // a meeting on the way). Returns once the battle is on top with both
  // sides.
  void IntoTheBattle(const std::shared_ptr<game::FieldChip>& chip, const std::shared_ptr<game::FieldGroup>& group) {
    // The battle seeds its draws from the clock: it starts at the same
    // moment however long the new game took to build on the worker.
    clock_->Set(kBattleClock);
    // The screens' idle animations (the pilots' auras) run on the form
    // manager's loop count, which the workers' frames on the way in moved
    // as their threads were scheduled.
    Forms().loopCounter_ = 0;
    dynamic_cast<game::FieldForm&>(*App().frmField_).EnterBattle(chip, group);
    const auto battle = Battle();
    ASSERT_TRUE(StepsUntil([&] { return Forms().GetTopForm() == App().frmBattle_ && battle->groups_.size() == 2; }));
  }
  BattleTrace trace_;
  int32_t frame_ = 0;
  std::shared_ptr<game::FieldUnit> member_;
  std::shared_ptr<game::FieldUnit> creature_;
};

// Runs a road that is no gtest fixture: its set-up, then, unless that
// failed fatally, the road itself (a throw counts as a failure); then
// onFailure when anything failed, and the tear-down in any case.
template <class Road>
void RunRoad(Road& road, const std::function<void()>& onFailure = {}) {
  road.SetUp();
  if (!testing::Test::HasFatalFailure()) {
    try {
      road.Road();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the road threw: " << e.what();
    }
  }
  if (onFailure && testing::Test::HasFailure()) onFailure();
  road.TearDown();
}

}  // namespace gametest
