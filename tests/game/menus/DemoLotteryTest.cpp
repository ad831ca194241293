// The lottery over the demo content's own prizes, as a player of a new game
// meets it: every lot of the content draws prizes of its kind from the
// records the content marks as prizes (the deluxe aircraft lot rare models
// only, the parts lot the parts a new game can acquire, never a ticket), and a
// draw of each lot, paid with points or tickets, runs from the roulette to
// the hand-over and leaves its prizes in the player's belongings.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLottery.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::LotData;
using game::SubForm;
using orvel::Canvas;
using Lottery = SubForm::Lottery;

class DemoLottery : public MenuBench {
 protected:
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The content's lots, in id order.
  std::vector<std::shared_ptr<LotData>> Lots() {
    std::vector<std::shared_ptr<LotData>> lots;
    for (const auto& lot : App().lotData_) {
      if (lot) lots.push_back(lot);
    }
    return lots;
  }
  // Pieces of the content's prize items held, and the parts and aircraft.
  int64_t PrizesHeld() {
    int64_t held = 0;
    for (const auto& record : App().itemData_) {
      if (record && record->isLottery_) held += record->GetStock();
    }
    return held + static_cast<int64_t>(App().parts_.size()) + static_cast<int64_t>(App().airplanes_.size());
  }
  static int32_t Row(const SubForm& form, int32_t kind) {
    for (size_t i = 0; i < form.qlist3_.size(); ++i) {
      if (form.qlist3_[i][0] == kind) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // Frames each drawn once while the screen is on top in mode from.
  void RunWhile(SubForm& form, int32_t from, int32_t limit = 400) {
    orvel::Graphics g;
    for (int32_t i = 0; i < limit && form.mode_ == from && OnStack(Top()) && Top().get() == &form; ++i) {
      Frame();
      form.Draw(g);
    }
  }
};

TEST_F(DemoLottery, EveryLotDrawsPrizesOfItsKindFromTheContentsPrizeRecords) {
  const auto lots = Lots();
  std::set<int32_t> ids;
  for (const auto& lot : lots) ids.insert(lot->id_);
  ASSERT_EQ(ids, (std::set<int32_t>{LotData::ID_ITEM, LotData::ID_PLANE, LotData::ID_PARTS, LotData::ID_PLANE_DX}));
  for (const auto& lot : lots) {
    SCOPED_TRACE("lot " + std::to_string(lot->id_));
    std::set<std::pair<int32_t, int32_t>> models;
    bool material = false;
    bool tool = false;
    for (int32_t i = 0; i < 200; ++i) {
      std::shared_ptr<DataPack> prize;
      ASSERT_NO_THROW(prize = Lottery::MakeLotteryItem(*lot, i % 2 == 1, false)) << "draw " << i;
      ASSERT_TRUE(prize);
      // A premium lot marks every prize, an ordinary one its lucky prizes.
      EXPECT_EQ(prize->optL_[0], lot->rare_ > 0 || i % 2 == 1 ? 2 : 0) << "the bonus mark";
      if (const auto plane = prize->GetPlane()) {
        ASSERT_EQ(lot->type_, LotData::TYPE_AIRPLANE);
        const auto& model = plane->GetData();
        EXPECT_TRUE(model->isLottery_);
        if (lot->id_ == LotData::ID_PLANE_DX) {
          EXPECT_GE(model->rare_, 1) << "the deluxe lot draws rare models";
        }
        models.insert({2, model->id_});
      } else if (const auto parts = prize->GetParts()) {
        ASSERT_NE(lot->type_, LotData::TYPE_AIRPLANE);
        const auto& model = parts->GetData();
        EXPECT_TRUE(model->isLottery_ && model->isEnable_);
        EXPECT_TRUE(model->CheckAcquirePossible()) << "a part a new game can acquire";
        models.insert({0, model->id_});
      } else {
        const auto item = prize->GetItem();
        ASSERT_TRUE(item) << "a prize of no known kind";
        ASSERT_EQ(lot->id_, LotData::ID_ITEM) << "items come from the item lot alone";
        const auto& record = item->GetData();
        EXPECT_TRUE(record->isLottery_);
        EXPECT_NE(record->id_, LotData::ITEM_PARTS_TICKET);
        EXPECT_NE(record->id_, LotData::ITEM_PLANE_TICKET);
        material = material || record->category_ == game::ItemData::CATEGORY_MATERIAL;
        tool = tool || record->category_ == game::ItemData::CATEGORY_ITEM;
        models.insert({1, record->id_});
      }
    }
    EXPECT_GE(models.size(), 3u) << "a pool of several prizes";
    if (lot->id_ == LotData::ID_ITEM) {
      EXPECT_TRUE(material && tool) << "the item lot draws materials and tools";
    }
  }
}

TEST_F(DemoLottery, ADrawOfEachLotPaidWithPointsOrTicketsHandsItsPrizesOver) {
  AppData& app = App();
  struct Case {
    int32_t lot;
    int32_t pay;
    int32_t count;
  } cases[] = {
      {LotData::ID_ITEM, Lottery::PAY_POINT, 5},
      {LotData::ID_PLANE, Lottery::PAY_POINT, 2},
      {LotData::ID_PARTS, Lottery::PAY_TICKET, 5},
      {LotData::ID_PLANE_DX, Lottery::PAY_TICKET, 3},
  };
  app.save_->ints[AppData::SAVEI_POINT] = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE("lot " + std::to_string(c.lot));
    const auto lot = app.lotData_[c.lot];
    if (const auto ticket = lot->GetTicket()) ticket->AddStock(c.count);
    const int64_t held = PrizesHeld();
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
    form->lot_ = lot;
    Open(form);
    ASSERT_TRUE(testsupport::SpinUntil([&] {
      Frame();
      return form->mode_ != 0;
    })) << "the samples never came in";
    ASSERT_EQ(form->mode_, 1);
    EXPECT_GE(form->lotSampleItems_.size(), 3u) << "the carousel shows the lot's prizes";
    const int32_t row = Row(*form, c.pay);
    ASSERT_GE(row, 0) << "no payment row of kind " << c.pay;
    Touch(game::GameView::VALUE_SELECTS, row);
    for (int32_t i = 1; i < c.count; ++i) {
      Press(Canvas::KEY_RIGHT);
      Frame();
    }
    Touch(game::GameView::VALUE_SELECTS, (1 << 8) | row);
    Press(Canvas::KEY_SELECT);
    if (form->mode_ == 1 && TopScreen() != form) {
      // A hangar too small for the aircraft asks first; go on with the draw.
      Press(Canvas::KEY_SELECT);
      Frame();
    }
    ASSERT_EQ(form->mode_, 2) << "the draw is decided";
    EXPECT_EQ(Lottery{*form}.count(), c.count);
    Frames(10);
    ASSERT_EQ(form->mode_, 3) << "the roulette turns";
    Press(Canvas::KEY_SELECT);
    ASSERT_TRUE(testsupport::SpinUntil([&] {
      if (form->mode_ == 3) Frame();
      return form->mode_ != 3;
    }));
    ASSERT_EQ(form->mode_, 4) << "the roulette stopped and the prizes were drawn";
    EXPECT_EQ(app.lotteryGiftBuffer_.size(), static_cast<size_t>(c.count));
    if (const auto ticket = lot->GetTicket()) {
      EXPECT_EQ(ticket->GetStock(), 0) << "the tickets paid";
    }
    if (lot->type_ == LotData::TYPE_AIRPLANE) {
      for (int32_t k = 0; k < c.count; ++k) {
        SCOPED_TRACE("aircraft " + std::to_string(k));
        RunWhile(*form, 4);
        const auto shown = TopScreen();
        ASSERT_TRUE(shown && shown->type_ == SubForm::TYPE_GET_AIRPLANE);
        ASSERT_TRUE(shown->airplane_);
        if (c.lot == LotData::ID_PLANE_DX) {
          EXPECT_GE(shown->airplane_->GetData()->rare_, 1);
        }
        EXPECT_EQ(PrizesHeld(), held + k + 1);
        Forms().Pop(shown);
        Forms().ExecuteInitAndFinish();
      }
    } else {
      RunWhile(*form, 4);
      ASSERT_EQ(form->mode_, 5);
      // The window takes its opening frames before the select closes it.
      orvel::Graphics g;
      for (int32_t i = 0; i < 10 && !form->switch1_; ++i) {
        Frame();
        form->Draw(g);
      }
      Press(Canvas::KEY_SELECT);
    }
    EXPECT_EQ(form->mode_, 6);
    EXPECT_TRUE(app.lotteryGiftBuffer_.empty());
    EXPECT_EQ(PrizesHeld(), held + c.count) << "every prize handed over";
    RunWhile(*form, 6);
    EXPECT_EQ(form->mode_, 1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_POINT], 1000 - 5 * 4 - 2 * 8)
      << "five item draws at four points, two aircraft draws at eight";
}

}  // namespace
}  // namespace gametest
