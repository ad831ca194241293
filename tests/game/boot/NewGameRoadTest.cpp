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
#include <string>

#include "game/base/RoomObject.h"
#include "game/battle/command/Card.h"
#include "game/menus/SubForm.h"
#include "tests/game/boot/BattleRoad.h"
#include "tests/support/SourceDir.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::SubForm;
using orvel::Canvas;
using orvel::String;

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

// The retreat: a heal card, the creature's answer, the escape.
class RetreatRoad : public BattleRoad {
 public:
  void Road() {
    ASSERT_NO_FATAL_FAILURE(Sortie());
    const auto battle = Battle();
    const auto& unit = creature_;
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
