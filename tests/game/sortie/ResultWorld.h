#pragma once
// The world of the result screen's tests: the game's form stack with a
// screen standing for the battle below and one for the screen after, a
// result screen opened over the battle with its pilots and items, and its
// updates with or without a tap (the select key).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/forms/FormBase.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Quest.h"
#include "game/sortie/ResultForm.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {

// A screen that stands for the one below the result or after it.
class PlainScreen : public orvel::FormBase {
 public:
  explicit PlainScreen(int32_t id) : orvel::FormBase(id) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class ResultWorld : public StockWorld {
 protected:
  using Row = std::array<int32_t, game::ResultForm::INFOP_END>;
  using PilotExp = std::pair<std::shared_ptr<game::Character>, int32_t>;

  void SetUp() override {
    StockWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    // The game's form stack is the one the screens reach.
    game::FormManager::ResetForTest();
    Forms().Push(std::make_shared<PlainScreen>(game::AppData::FORMID_BATTLE));
    Forms().ExecuteInitAndFinish();
    next_ = std::make_shared<PlainScreen>(game::AppData::FORMID_FIELD);
  }
  void TearDown() override {
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    App().battleArenaTeam_.reset();
    game::FormManager::ResetForTest();
    StockWorld::TearDown();
  }

  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }

  // The screen over the battle, its next screen next_ (or none), set up.
  std::shared_ptr<game::ResultForm> Open(const std::vector<PilotExp>& pilots,
                                         const std::vector<std::shared_ptr<game::DataPack>>& items = {},
                                         int32_t type = game::ResultForm::RESULTTYPE_BATTLE_WIN,
                                         bool withNext = true) {
    result_ = std::make_shared<game::ResultForm>();
    result_->Start(withNext ? next_ : nullptr, type, nullptr, nullptr, quest_);
    for (const auto& [pilot, exp] : pilots) result_->AddPilot(pilot, exp);
    for (const auto& pack : items) result_->AddItem(pack);
    Forms().Push(result_);
    Forms().ExecuteInitAndFinish();
    return result_;
  }
  // Pops the screen, which finishes it.
  void Close() {
    Forms().Pop(result_);
    Forms().ExecuteInitAndFinish();
  }
  // One update of the screen, with a tap or without, and the form stack's
  // changes.
  void Frame(bool tap = false) {
    orvel::Canvas& canvas = orvel::Canvas::GetInstance();
    if (tap) canvas.KeyClick(orvel::Canvas::KEY_SELECT);
    canvas.DecideKeyState();
    result_->Update();
    if (tap) canvas.DecideKeyState();
    Forms().ExecuteInitAndFinish();
  }
  // Updates until the fade-in has passed.
  void PastTheStart() {
    for (int32_t n = 0; n < 30 && result_->state_ == game::ResultForm::STATE_START; ++n) Frame();
    ASSERT_EQ(result_->state_, game::ResultForm::STATE_NORMAL);
  }
  bool Showing() const { return Forms().GetTopForm() == result_; }
  const Row& Info(size_t i) const { return result_->info_[i]; }

  std::shared_ptr<PlainScreen> next_;
  std::shared_ptr<game::ResultForm> result_;
  std::shared_ptr<game::Quest> quest_;
};

}  // namespace gametest
