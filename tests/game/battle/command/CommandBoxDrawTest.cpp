// The command box drawn on the software screen under a battle on top of the
// form stack: what it collects (late icons, touch areas) by mode and
// state, and the combo bonus it writes, read back from kit banks whose
// frames are told apart by their red.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/core/GameView.h"
#include "game/data/SkillData.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/ScreenPixels.h"

namespace gametest {
namespace {

using game::Card;
using game::CommandBox;
using game::GameView;

constexpr int32_t kTop = 100;  // the box's top edge

class CommandBoxDraw : public BattleScreenWorld {
 protected:
  void SetUp() override {
    BattleScreenWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    Forms().Push(battle_);
    Forms().ExecuteInitAndFinish();
    battle_->groups_ = {mine_, enemies_};
    battle_->script_.clear();
    App().frmBattle_ = battle_;
    box().Init(CommandBox::SCENE_BATTLE);
    ClearScreen();
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().frmBattle_.reset();
    App().field_.reset();
    App().cards_.clear();
    BattleScreenWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static CommandBox& box() { return CommandBox::GetInstance(); }
  // A hand of `n` attack cards of value 3 on their slots.
  void Hand(int32_t n) {
    App().cards_.clear();
    for (int32_t i = 0; i < n; ++i) {
      auto card = std::make_shared<Card>(Card::TYPE_ATTACK, 3);
      card->x_ = i * CommandBox::CARD_STEP;
      App().cards_.push_back(card);
    }
  }
  static std::vector<std::array<int32_t, 2>> Areas() {
    std::vector<std::array<int32_t, 2>> areas;
    for (const auto& a : box().touchBuffer_) areas.push_back({a.id, a.value});
    return areas;
  }
};

TEST_F(CommandBoxDraw, AHiddenBoxCollectsNothingAndDrawsNothing) {
  auto skill = std::make_shared<game::SkillData>();
  skill->name_ = u"試し";
  box().skill_ = skill;
  box().SetMode(CommandBox::MODE_CARD_SKILL, false);
  box().Draw(g, 0, kTop, true);
  ASSERT_EQ(box().delayRenderBuffer_.size(), 1u) << "the skill header's icon";
  EXPECT_EQ(box().delayRenderBuffer_[0].kind, CommandBox::DELAY_SKILL);
  const int32_t frame = box().drawFrame_;

  box().SetMode(CommandBox::MODE_MESSAGE, false);
  box().SetVisible(false);
  ClearScreen();
  box().Draw(g, 0, kTop, true);
  EXPECT_TRUE(box().delayRenderBuffer_.empty());
  EXPECT_TRUE(box().touchBuffer_.empty()) << "not even the message mode's whole-screen area";
  EXPECT_EQ(box().drawFrame_, frame) << "a hidden box does not count its draws";
  box().DrawDelay(g);
  box().AddTouch(g, 0, 0);
  EXPECT_EQ(testsupport::ScreenLitBounds()[2], -1);

  box().SetVisible(true);
  box().Draw(g, 0, kTop, true);
  EXPECT_EQ(Areas(), (std::vector<std::array<int32_t, 2>>{{GameView::ID_DLGCMD, 0}}));
  EXPECT_TRUE(box().touchBuffer_[0].whole);
}

TEST_F(CommandBoxDraw, RowsAndCardsCollectAreasOnlyWhileTheBoxIsIdle) {
  Hand(2);
  box().commandTable_ = {{CommandBox::COMMAND_BATTLE, CommandBox::COMMAND_IDLE, CommandBox::COMMAND_ESCAPE}};
  const std::vector<std::array<int32_t, 2>> idle{{GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0},
                                                 {GameView::ID_DLGSEL, GameView::VALUE_SELECT | 1},
                                                 {GameView::ID_DLGSEL, GameView::VALUE_SELECT | 2},
                                                 {GameView::ID_CARD, 0},
                                                 {GameView::ID_CARD, 1}};
  box().Draw(g, 0, kTop, true);
  EXPECT_EQ(Areas(), idle);
  const auto& second = box().touchBuffer_[4];
  EXPECT_EQ((std::array<int32_t, 4>{second.x, second.y, second.w, second.h}),
            (std::array<int32_t, 4>{66 + CommandBox::CARD_STEP, kTop + 6, 33, 50}));
  EXPECT_TRUE(second.option);
  EXPECT_EQ(second.args, (std::vector<int32_t>{66, kTop + 6}));

  // Inactive, or with a step queued: no row or card area.
  box().Draw(g, 0, kTop, false);
  EXPECT_TRUE(box().touchBuffer_.empty());
  box().AddScriptWait(5);
  box().Draw(g, 0, kTop, true);
  EXPECT_TRUE(box().touchBuffer_.empty());
}

TEST_F(CommandBoxDraw, EveryTargetCellCollectsItsColumnAndRow) {
  auto skill = std::make_shared<game::SkillData>();
  skill->target_ = 0;
  std::vector<std::vector<std::shared_ptr<game::BattleTarget>>> table(2);
  for (auto& row : table) {
    for (int32_t c = 0; c < 3; ++c) {
      auto cell = std::make_shared<game::BattleTarget>();
      cell->skill_ = skill;
      cell->group_ = enemies_;
      row.push_back(cell);
    }
  }
  table[1][1] = nullptr;  // an empty cell still collects its area
  box().SetMode(CommandBox::MODE_TARGET);
  box().SetTargetTable(table);
  box().AddScriptWait(5);  // the list's areas do not wait for the queue
  box().Draw(g, 0, kTop, true);
  std::vector<int32_t> values;
  for (const auto& a : box().touchBuffer_) {
    EXPECT_EQ(a.id, GameView::ID_DLGSEL);
    EXPECT_EQ(a.flag, orvel::TouchOption::FLAG_MARKER);
    values.push_back(a.value - GameView::VALUE_SELECTS);
  }
  EXPECT_EQ(values, (std::vector<int32_t>{0x000, 0x100, 0x200, 0x001, 0x101, 0x201}));
}

TEST_F(CommandBoxDraw, TheComboBonusWritesItsRatioAsAMultiplier) {
  PutBank(App().resBattle_, game::AppData::RESBATTLE_NUM_COMBO, FontBank(11, 4, 6));
  PutBank(App().resBattle_, game::AppData::RESBATTLE_COMBO_DAMAGE, FontBank(1, 20, 7));
  const struct {
    int32_t level;
    std::string shown;
    int32_t p;  // where the multiplier mark stands
  } cases[] = {{1, "1.1", 60}, {2, "1.15", 56}, {3, "1.2", 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    // The newest `level` logged cards share the value 3 (of another type,
    // so only the value makes the combo), the older ones do not.
    for (int32_t i = 0; i < 3; ++i) App().AddCardLog(Card::TYPE_SKILL, 5);
    for (int32_t i = 0; i < c.level; ++i) App().AddCardLog(Card::TYPE_SKILL, 3);
    Hand(1);
    box().SetMode(CommandBox::MODE_CARD, false);
    box().cardSelect_ = 0;
    ClearScreen();
    box().Draw(g, 0, kTop, true);
    const int32_t p = c.p;
    EXPECT_EQ(FrameAt(p + 1, kTop + 46), 0) << "the multiplier mark";
    std::string read;
    for (const int32_t dx : {25, 30, 36, 44}) {
      const int32_t f = FrameAt(p + dx + 1, kTop + 47);
      if (f == 10) read += '.';
      if (f >= 0 && f <= 9) read += static_cast<char>('0' + f);
    }
    EXPECT_EQ(read, c.shown);
  }
  // A box that is not idle writes no bonus.
  ClearScreen();
  box().AddScriptWait(5);
  box().Draw(g, 0, kTop, true);
  EXPECT_EQ(FrameAt(61, kTop + 46), -1);
}

}  // namespace
}  // namespace gametest
