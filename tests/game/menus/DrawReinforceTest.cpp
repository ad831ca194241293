// The parts improvement drawn over the base on the menu bench: the effect
// rows an item gives a part, the plan with its slot animations, its total
// and its command, the removal choice and the result's texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/DrawLabKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GameText;
using game::GameView;
using game::IntArray;
using game::ItemData;
using game::Parts;
using game::PartsData;
using game::SubForm;
using SubFormPtr = std::shared_ptr<SubForm>;
using ReinRows = std::vector<std::array<int32_t, 4>>;

constexpr int32_t kReinMaterial = 11;
constexpr int32_t kReinModel = 7;
// The puff bank is built with this many frames, and the tests count the puff's steps against it.
constexpr int32_t kReinPuffFrames = 5;

// Adds one material item and one part model to the application's tables at fixed ids, and a puff
// bank of known length. Part makes a part of that model and Plan opens the plan screen on it; the
// tests then edit the form's lists and compare what LabSeen recorded of the drawing.
class ReinforceDraw : public LabBench {
 protected:
  void SetUp() override {
    LabBench::SetUp();
    // A failed ASSERT in the base only leaves the base's SetUp; without this line the work below
    // would go on with a half-built bench.
    if (HasFatalFailure()) return;
    AppData& app = App();
    PutBank(app.resGame_, SubForm::RESGAME_BLACK_SMOKE, FontBank(kReinPuffFrames, 6, 6));
    AddMaterial();
    auto model = std::make_shared<PartsData>(*app.partsData_[5]);
    model->id_ = kReinModel;
    // Copying the record still shares its array. The clone keeps the slot counts written here and
    // in Part out of model 5.
    model->speck_ = model->speck_.Clone();
    model->speck_[PartsData::SPECK_REINFORCE] = 2;
    model->reinforceGroup_ = 0;
    app.partsData_[kReinModel] = model;
    app.AddMoney(1'000'000);
  }
  void AddMaterial() {
    AppData& app = App();
    auto record = std::make_shared<ItemData>();
    record->id_ = kReinMaterial;
    record->name_ = orvel::String(u"軽量合金");
    record->category_ = ItemData::CATEGORY_MATERIAL;
    record->flag_ = ItemData::FLAG_REINFORCE;
    record->price_ = 1000;
    record->value_ = 3;
    record->data_ = game::IntTable{IntArray{1}};
    record->reinforceTable_ = sys::Array<game::IntTable>{game::IntTable{IntArray{ItemData::REINEFF_SPEED, 0, 20}}};
    record->combinationBits_ = IntArray(ItemData::CombinationWords(app.itemData_.Length()));
    record->findCombinationBits_ = IntArray(ItemData::FIND_COMBINATION_WORDS);
    app.itemData_[kReinMaterial] = record;
    auto stack = std::make_shared<game::Item>(record);
    stack->stock_ = 3;
    // Taken before the push, the size is the index the stack is about to get: with 10 items in the
    // list it becomes 10. The two tables below and materialIndex_ rely on id_ being that index.
    stack->id_ = static_cast<int32_t>(app.items_.size());
    app.items_.push_back(stack);
    app.itemIndexTable_[kReinMaterial] = IntArray{stack->id_};
    app.itemTable_[kReinMaterial] = sys::Array<std::shared_ptr<game::Item>>{stack};
    materialIndex_ = stack->id_;
  }

  std::shared_ptr<Parts> Part(int32_t slots = 2) {
    // The slot count belongs to the model, so it is set before the part is made, and a later call
    // changes it for the model as a whole.
    App().partsData_[kReinModel]->speck_[PartsData::SPECK_REINFORCE] = slots;
    auto part = std::make_shared<Parts>(App().partsData_[kReinModel]);
    App().AddStockParts(part, false);
    return part;
  }

  // The plan of the part over the base, on a workshop floor.
  SubFormPtr Plan(const std::shared_ptr<Parts>& part) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
    // Slots of the part must be filled before this call, since the plan is built from them. Once
    // it returns, qlist1_ has a row for each slot, and tests change those rows or select_ only
    // then.
    form->parts_ = part;
    form->floor_ = App().hangar_->BuildFloor(game::HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    Open(form);
    Frame();
    return form;
  }

  // The primitives one frame of a common bank draws.
  int32_t CommonCalls(int32_t bank, int32_t frame) {
    // The count serves as a unit: calls beyond those of the bare screen, divided by this, give the
    // number of icons drawn.
    LabSeen seen;
    RecordTouches(g, [&](orvel::Graphics& on) { App().resCom_->DrawSeb(on, 0, 0, bank, frame); });
    return seen.calls;
  }

  // Index of the material's stack in items_, not its item id; the form's slot rows and removal
  // records use it.
  int32_t materialIndex_ = -1;
};

// --- the effect rows ---

struct ReinEffectCase {
  const char* what;
  ReinRows rows;
  // 0 sets two rows side by side on one line; 12 gives one column with 12 points from row to row.
  int32_t rowStep;
  IntArray jump;
  int32_t find;
  // Texts expected {text, x, y, rgb}, in drawing order.
  std::vector<std::tuple<std::string, float, float, int32_t>> texts;
};

TEST_F(ReinforceDraw, EffectRowsPlaceTheirLabelsAndValuesAndColourTheBadOnesRed) {
  const auto part = Part();
  // The kinds in the rows do not number like this table: kind 0 is expected with name 2, kind 9
  // with name 0 and kind 2 with name 4.
  const std::string ap = LabLt(PartsData::SPECKNAMES[2]);
  const std::string weight = LabLt(PartsData::SPECKNAMES[0]);
  const std::string speed = LabLt(PartsData::SPECKNAMES[4]);
  const int32_t label = LabRgb(60, 100, 200), black = AppData::COLOR_FONT_BLACK & 0xFFFFFF;
  // ReinRows from x 100 to 200: the halves are 100-147 and 152-200.
  const std::vector<ReinEffectCase> cases{
      {"find 0 hides the list", {{0, -5, 0, 0}}, 0, IntArray(), 0, {{LabLt(u"？？？"), 200, 50, LabRgb(128, 128, 128)}}},
      {"no rows", {}, 0, IntArray(), 1, {{LabLt(u"効果なし"), 200, 50, black}}},
      {"a lighter part is good, a lower AP bad",
       {{9, -3, 0, 0}, {0, -5, 0, 0}},
       0,
       IntArray(),
       1,
       {{weight, 100, 50, label},
        {AppData::GetWeight(-3).ToUtf8(), 124, 50, black},
        {ap, 152, 50, label},
        {"-5", 176, 50, LabRgb(255, 0, 0)}}},
      {"a third row takes the second half",
       {{0, 5, 0, 0}, {2, 1, 0, 0}, {2, 7, 0, 0}},
       0,
       IntArray(),
       1,
       {{ap, 100, 50, label}, {"+5", 124, 50, black}, {speed, 152, 50, label}, {"+1", 176, 50, black},
        {speed, 152, 50, label}, {"+7", 176, 50, black}}},
      {"one column steps down",
       {{0, 5, 0, 0}, {2, 1, 0, 0}, {2, 7, 0, 0}},
       12,
       IntArray(),
       1,
       {{ap, 100, 50, label}, {"+5", 170, 50, black}, {speed, 100, 62, label}, {"+1", 170, 62, black},
        {speed, 100, 74, label}, {"+7", 170, 74, black}}},
      {"a jump lifts only its value",
       {{0, 5, 0, 0}, {2, 1, 0, 0}},
       0,
       IntArray{0, 4},
       1,
       {{ap, 100, 50, label}, {"+5", 124, 50, black}, {speed, 152, 50, label}, {"+1", 176, 46, black}}},
  };
  auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LabSeen seen;
    // With step 0 the values stand 24 points right of their labels, at 124 and 176; in one column
    // they stand at 170. Step 12 puts three rows at y 50, 62 and 74. A jump of {0, 4} moves the
    // second value to 50 - 4 = 46.
    form->DrawReinforceEffect(g, c.rows, part, 100, 50, 100, c.rowStep, false, c.find, c.jump);
    // Must stop on a wrong count, as the loop indexes the recorded texts by the expected ones, in
    // drawing order.
    ASSERT_EQ(seen.texts.size(), c.texts.size());
    for (size_t i = 0; i < c.texts.size(); ++i) {
      const auto& [text, x, y, rgb] = c.texts[i];
      EXPECT_EQ(seen.texts[i].text, text) << i;
      EXPECT_EQ(seen.texts[i].x, x) << i;
      EXPECT_EQ(seen.texts[i].y, y) << i;
      EXPECT_EQ(seen.texts[i].rgb, rgb) << i;
    }
  }
}

TEST_F(ReinforceDraw, AnItemTheModelHasNotFoundShowsOnlyTheUnknownMarkInTheSelectColourWhenSelected) {
  const auto part = Part();
  const auto item = App().items_[static_cast<size_t>(materialIndex_)];
  auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_PARTS);
  {
    LabSeen seen;
    // This overload gets the rows from the item. The model has not found it yet, so this half has
    // to run before SetFindReinforce.
    form->DrawReinforceEffect(g, 0, item, 0, part, 100, 50, 100, 0, true);
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(seen.texts[0].text, LabLt(u"？？？"));
    EXPECT_EQ(seen.texts[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
  }
  part->GetData()->SetFindReinforce(kReinMaterial, true);
  LabSeen seen;
  form->DrawReinforceEffect(g, 0, item, 0, part, 100, 50, 100, 0, false);
  EXPECT_TRUE(seen.Find(LabLt(u"？？？")).empty());
  EXPECT_EQ(seen.Find(LabLt(PartsData::SPECKNAMES[4])).size(), 1u) << "the speed row shows";
}

// --- the plan ---

TEST_F(ReinforceDraw, APlanWithNothingChangedHasAGreyCommandWithoutAreaAndAZeroTotal) {
  auto form = Plan(Part());
  LabSeen seen;
  const auto areas = Draw(form);
  const auto command = seen.Find(LabLt(u"スタートする"));
  ASSERT_FALSE(command.empty());
  EXPECT_EQ(command.back()->rgb, LabRgb(128, 128, 128));
  EXPECT_TRUE(WithId(areas, GameView::ID_DLGCMD).empty());
  ASSERT_EQ(seen.Find(GameText::YEN(0).ToUtf8()).size(), 1u);
  const auto rows = WithId(areas, GameView::ID_LIST);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value, GameView::VALUE_SELECT | 0);
  EXPECT_EQ(rows[1].value, GameView::VALUE_SELECT | 1);
  EXPECT_GT(rows[1].y, rows[0].y);
}

TEST_F(ReinforceDraw, ThePlanCountsOnlyNewlyInsertedItemsAndOffersTheCommandThen) {
  const auto part = Part();
  part->SetReinforceSlot(1, App().items_[static_cast<size_t>(materialIndex_)]);
  auto form = Plan(part);
  const int64_t cost = App().items_[static_cast<size_t>(materialIndex_)]->GetReinforceCost();
  ASSERT_GT(cost, 0);
  // Slot 0 gets the item anew; slot 1 keeps it.
  form->qlist1_[0] = IntArray{materialIndex_, 0, 0};
  // The middle number is 1 for a slot that keeps its item; slot 0 above was given 0 to count as
  // newly filled.
  ASSERT_EQ(form->qlist1_[1][1], 1);
  // The command comes after the slot rows 0 and 1, so its index is 2.
  form->select_ = 2;
  LabSeen seen;
  const auto areas = Draw(form);
  EXPECT_EQ(seen.Find(GameText::YEN(cost).ToUtf8()).size(), 2u) << "the row's cost and the total";
  const auto command = WithId(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(command.size(), 1u);
  EXPECT_EQ(command[0].value, GameView::VALUE_SELECT | 2);
  const auto start = seen.Find(LabLt(u"スタートする"));
  ASSERT_FALSE(start.empty());
  EXPECT_NE(start.back()->rgb, LabRgb(128, 128, 128));
}

TEST_F(ReinforceDraw, APartWithoutSlotsDrawsNoRowsInAWindowTwoRowsShorter) {
  // The footer of a two-slot plan, then of a plan without slots: the
  // window, centred, loses 42 points, its footer 21.
  float footer = 0;
  {
    auto form = Plan(Part(2));
    LabSeen seen;
    Draw(form);
    ASSERT_FALSE(seen.Find(LabLt(u"費用")).empty());
    footer = seen.Find(LabLt(u"費用")).back()->y;
    form->Pop(-1);
    Frame();
  }
  auto form = Plan(Part(0));
  // Without slot rows the command itself has index 0.
  form->select_ = 0;
  LabSeen seen;
  const auto areas = Draw(form);
  EXPECT_TRUE(WithId(areas, GameView::ID_LIST).empty());
  ASSERT_FALSE(seen.Find(LabLt(u"費用")).empty());
  // A row is 21 points high, so two fewer take 42 off the window; centred, its lower edge rises by
  // half of that.
  EXPECT_EQ(seen.Find(LabLt(u"費用")).back()->y, footer - 21);
}

TEST_F(ReinforceDraw, ATakenOutItemFliesForEightFramesAndMovesOncePerFrameHoweverOftenItIsDrawn) {
  const auto part = Part();
  part->SetReinforceSlot(0, App().items_[static_cast<size_t>(materialIndex_)]);
  auto form = Plan(part);
  const auto item = App().items_[static_cast<size_t>(materialIndex_)];
  const int32_t icon = CommonCalls(AppData::RESCOM_ICON, item->GetIcon());
  ASSERT_GT(icon, 0);
  // The fields are the slot, the kind (1 a thrown item, 0 a puff), the steps done and the index of
  // the item; a thrown item has four more numbers for its motion.
  std::vector<IntArray> records{IntArray{0, 1, 0, materialIndex_, 0, 0, 0, 0}};
  int32_t flights = 0;
  for (int32_t frame = 0; frame < 12; ++frame) {
    // The counter marks a new frame. Repaints under the same value must not move the record.
    ++form->loopCounter_;
    // The same frame without the record, then with it, three repaints.
    int32_t base = 0;
    {
      LabSeen seen;
      Draw(form);
      // Calls of the bare screen in this frame. Drawing it must not use up the step: the first
      // repaint with the record still has to move it.
      base = seen.calls;
    }
    form->reinforceRemoveEffects_ = records;
    const int32_t sounds = App().playSeCount_;
    for (int32_t repaint = 0; repaint < 3; ++repaint) {
      LabSeen seen;
      Draw(form);
      // Counted on the first repaint alone: in frame 7 that one still draws the icon although the
      // record is gone by the end of the frame. Each of frames 0 to 7 adds 1, which makes 8.
      if (repaint == 0) flights += (seen.calls - base) / icon;
      if (!form->reinforceRemoveEffects_.empty()) {
        EXPECT_EQ(form->reinforceRemoveEffects_[0][2], frame + 1) << "one step a frame";
      }
    }
    EXPECT_EQ(App().playSeCount_ - sounds, frame == 0 ? 1 : 0) << "the throw sounds once, on its first frame";
    EXPECT_EQ(form->reinforceRemoveEffects_.empty(), frame >= 7) << "frame " << frame;
    records = form->reinforceRemoveEffects_;
    form->reinforceRemoveEffects_.clear();
  }
  EXPECT_EQ(flights, 8);
}

TEST_F(ReinforceDraw, FlyingIconsFollowTheirThrowAndFinishedRecordsLeaveAfterTheWalk) {
  const auto part = Part();
  auto form = Plan(part);
  // A deletion puff that ends on this step between two flights.
  form->reinforceRemoveEffects_ = {IntArray{0, 1, 0, materialIndex_, 0, 0, 0, 0},
                                   IntArray{1, 0, kReinPuffFrames - 1, materialIndex_},
                                   IntArray{1, 1, 0, materialIndex_, 0, 0, 0, 0}};
  // This step takes the puff from 4 to 5, its frame count, so it ends between two flights. Taking
  // it out in the middle of the walk could shift the second flight and make it miss its step.
  ++form->loopCounter_;
  LabSeen seen;
  Draw(form);
  ASSERT_EQ(form->reinforceRemoveEffects_.size(), 2u);
  for (const IntArray& r : form->reinforceRemoveEffects_) {
    EXPECT_EQ(r[1], 1);
    // Both flights began with the same zeros, so one step must leave the same numbers in both; a
    // skipped record would still show 0 in the step field and a doubled one 2.
    EXPECT_EQ((std::vector<int32_t>{r[2], r[4], r[5], r[6], r[7]}), (std::vector<int32_t>{1, 3, -8, 3, -6}));
  }
}

TEST_F(ReinforceDraw, AnInsertedItemsPuffLastsThePuffsFrameCountAndSoundsOnce) {
  auto form = Plan(Part());
  form->reinforceRemoveEffects_.push_back(IntArray{0, 0, 0, materialIndex_});
  const int32_t sounds = App().playSeCount_;
  for (int32_t frame = 0; frame < kReinPuffFrames; ++frame) {
    // The record is still there at the start of each frame: steps 1 to 4 keep it, and only the
    // fifth, in frame 4, removes it.
    EXPECT_FALSE(form->reinforceRemoveEffects_.empty()) << frame;
    ++form->loopCounter_;
    // Two repaints of the frame: the puff moves and sounds as in one.
    for (int32_t repaint = 0; repaint < 2; ++repaint) {
      LabSeen seen;
      Draw(form);
    }
    if (!form->reinforceRemoveEffects_.empty()) {
      EXPECT_EQ(form->reinforceRemoveEffects_[0][2], frame + 1);
    }
  }
  EXPECT_EQ(App().playSeCount_ - sounds, 1);
  EXPECT_TRUE(form->reinforceRemoveEffects_.empty());
}

TEST_F(ReinforceDraw, ASlotToEmptyTellsWhetherItsItemIsDeletedOrReused) {
  const auto part = Part();
  part->SetReinforceSlot(0, App().items_[static_cast<size_t>(materialIndex_)]);
  part->SetReinforceSlot(1, App().items_[static_cast<size_t>(materialIndex_)]);
  auto form = Plan(part);
  form->qlist1_[0] = IntArray{-1, 0, 0};
  form->qlist1_[1] = IntArray{-1, 0, 1};
  // The third number differs between the two removals: -1 for the deleted item, 20 for the reused
  // one.
  form->reinforceRemovals_ = {IntArray{0, materialIndex_, -1}, IntArray{1, materialIndex_, 20}};
  LabSeen seen;
  Draw(form);
  const auto deleted = seen.Find(LabLt(u"予定：削除"));
  const auto reused = seen.Find(LabLt(u"予定：ｱｲﾃﾑの再利用"));
  ASSERT_EQ(deleted.size(), 1u);
  ASSERT_EQ(reused.size(), 1u);
  EXPECT_EQ(reused[0]->y - deleted[0]->y, 21);
  EXPECT_EQ(deleted[0]->rgb, LabRgb(128, 128, 128));
}

// --- the removal ---

TEST_F(ReinforceDraw, TheRemovalOffersReuseOnlyOnceItIsUnlocked) {
  const auto part = Part();
  part->SetReinforceSlot(0, App().items_[static_cast<size_t>(materialIndex_)]);
  // The pass without reuse has to come first: the flag is switched on in the second and not taken
  // back.
  for (const bool reuse : {false, true}) {
    SCOPED_TRACE(reuse ? "reuse" : "no reuse");
    if (reuse) App().On(AppData::FLAG_REUSE_MATERIAL);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_REMOVE);
    form->parts_ = part;
    form->item_ = App().items_[static_cast<size_t>(materialIndex_)];
    // An aliasing pointer: it points to the slot inside the part but shares ownership of the part,
    // so the slot stays valid as long as the form holds it.
    form->reinSlot_ = std::shared_ptr<game::PartsReinforceSlot>(part, &part->reinforceSlot_[0]);
    Open(form);
    Frame();
    form->select_ = 0;
    LabSeen seen;
    const auto areas = Draw(form);
    const auto choices = WithId(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(choices.size(), reuse ? 2u : 1u);
    EXPECT_EQ(choices[0].value, GameView::VALUE_SELECT | 0);
    if (reuse) {
      EXPECT_EQ(choices[1].value, GameView::VALUE_SELECT | 1);
      EXPECT_GT(choices[1].y, choices[0].y);
    }
    EXPECT_EQ(seen.Find(LabLt(u"削除する")).size(), 1u);
    EXPECT_EQ(seen.Find(LabLt(u"使って再利用")).size(), reuse ? 1u : 0u);
    EXPECT_TRUE(seen.Find("null").empty()) << "an item without an explanation shows none";
    form->Pop(-1);
    Frame();
  }
}

// --- the result ---

class ReinforceResult : public ReinforceDraw {
 protected:
  // The result screen of part with the speck rows {shown, after, before}
  // and per slot {before, after, changed, taken out}.
  SubFormPtr Result(const std::shared_ptr<Parts>& part, std::vector<IntArray> specks, std::vector<IntArray> slots) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_REINFORCE_FINISH);
    Open(form);
    // Puts the whole result state in place. It runs twice, because the update needs lists to work
    // on and may also change them; the second run undoes that.
    const auto fill = [&] {
      form->parts_ = part;
      form->reinforceShown_ = part;
      // The rows are shared arrays: each fill gets copies of its own.
      form->qlist2_.clear();
      for (const IntArray& row : specks) form->qlist2_.push_back(row.Clone());
      form->qlist1_.clear();
      for (const IntArray& row : slots) form->qlist1_.push_back(row.Clone());
      form->reinforceSlots_.assign(2, {});
      form->reinforceSteps_.clear();
      form->reinforceEffects_.clear();
      form->mode_ = 2;
    };
    // One update lets the screen show; what it moved is put back.
    fill();
    Frame();
    fill();
    return form;
  }
};

TEST_F(ReinforceResult, EverySlotEndedEmptySaysTheItemsWereTakenOut) {
  const auto part = Part();
  // The vector copies one array into each place and the copies share their numbers; the clones in
  // fill make the rows separate.
  std::vector<IntArray> specks(PartsData::SPECK_END, IntArray{1, 1, 1});
  auto form = Result(part, specks, {IntArray{materialIndex_, -1, 1, 1}, IntArray{-1, -1, 0, 0}});
  LabSeen seen;
  const auto areas = Draw(form);
  EXPECT_EQ(seen.Find(LabLt(u"ｱｲﾃﾑを取り外しました")).size(), 1u);
  EXPECT_TRUE(seen.Find(LabLt(u"ﾊﾟｰﾂ改良が完了しました")).empty());
  ASSERT_FALSE(WithId(areas, GameView::ID_DLGCMD).empty()) << "a tap anywhere closes it";

  // One slot ending with an item is enough for the other text, even with slot 0 still taken out.
  // Only drawing follows, so the row can be changed in the open form.
  form->qlist1_[1] = IntArray{-1, materialIndex_, 1, 0};
  LabSeen done;
  Draw(form);
  EXPECT_EQ(done.Find(LabLt(u"ﾊﾟｰﾂ改良が完了しました")).size(), 1u);
}

TEST_F(ReinforceResult, OnlyChangedSpecksShowADifferenceAndALighterWeightHasOnlyItsOwnMinus) {
  const auto part = Part();
  std::vector<IntArray> specks(PartsData::SPECK_END, IntArray{7, 7, 7});
  // After 40, before 45: the difference is 40 - 45 = -5. This puts a new array in the weight's
  // place and leaves the shared 7s alone.
  specks[PartsData::SPECK_WEIGHT] = IntArray{40, 40, 45};
  auto form = Result(part, specks, {IntArray{-1, -1, 0, 0}, IntArray{-1, -1, 0, 0}});
  LabSeen seen;
  Draw(form);
  const std::string diff = AppData::GetWeight(-5).ToUtf8();
  // rfind from position 0 matches only at the start, so this asks whether the text begins with a
  // plus. The weight's own text must not, or the last check below would fail on it.
  ASSERT_EQ(diff.rfind('+', 0), std::string::npos);
  const auto shown = seen.Find(diff);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->rgb, LabRgb(0, 0, 255)) << "lighter is good";
  // Nothing else carries a sign: the unchanged specks show none.
  for (const auto& t : seen.texts) EXPECT_NE(t.text.rfind('+', 0), 0u) << t.text;
}

}  // namespace
}  // namespace gametest
