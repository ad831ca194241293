// The reward, notice, emblem, technology and belongings screens drawn over
// the base on the menu bench: every type from a bare screen with its stacks
// balanced and the save untouched; the belongings' empty stock; the
// technologies' costs; the mercenary notice's prices and their 64-bit
// product; the notice and the registration hidden while their worker runs;
// the registration's and emblem
// choice's previews, which never reach the save, also when the drawing
// fails or the save is packed between them; the activity report's rating,
// new counts, greeting and scrolling; the quest reward only on top.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/game/menus/DrawBonusKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameText;
using game::GameView;
using game::ItemData;
using game::SubForm;
using sys::String;
using SubFormPtr = std::shared_ptr<SubForm>;
using Call = SortieRecorder::Call;
using drawbonuskit::Rgb;

// The recorder reports colours without alpha, so these are 24-bit values. The text's black is (30,
// 30, 30) and not zero.
constexpr int32_t kBlack = Rgb(30, 30, 30);
constexpr int32_t kGrey = Rgb(128, 128, 128);
constexpr int32_t kRed = Rgb(255, 0, 0);
constexpr int32_t kBlue = Rgb(0, 0, 255);
// Banks told apart by their size: the use button and the rating stars.
constexpr int32_t kUse = 216, kStar = 180;
// A café tool of the content (a tonic used on a pilot) and a material.
constexpr int32_t kTonic = 723;

// The colour a font bank's frame f fills with.
constexpr int32_t FrameRgb(int32_t f) { return ((8 + f * 4) << 16) | 0x4080; }

// A snapshot of the save's int and long arrays, compared by value, length included.
struct SaveInts {
  std::vector<int32_t> ints;
  std::vector<int64_t> lngs;
  bool operator==(const SaveInts&) const = default;
};

// Bench for the reward screens: it adds the emblem pack and the two sized banks to the bonus
// bench, and helpers for loose item stacks, save snapshots and touch areas with a given value.
class RewardDraw : public drawbonuskit::BonusBench {
 protected:
  void SetUp() override {
    BonusBench::SetUp();
    // The emblem sheet's pack, which every game has loaded.
    App().resParts_ = FontBankSet(230, 80, 6, 6);
    // The use button and the stars get sizes of their own, so that the recorder's lookup by size
    // finds nothing else.
    Sized(App().resCom_, kUse, 1, 30, 12);
    Sized(App().resCom_, kStar, 3, 11, 9);
  }
  // Opens the type and runs one frame. Tests change the form's fields after this call, so that the
  // opening and its first update cannot overwrite them.
  SubFormPtr Over(int32_t type) {
    auto form = Open(type);
    Frame();
    return form;
  }
  // Copies the values out, so a later write to the save shows up as a difference from the
  // snapshot.
  SaveInts Saved() {
    SaveInts s;
    const auto& save = *App().save_;
    for (int32_t i = 0; i < save.ints.Length(); ++i) s.ints.push_back(save.ints[i]);
    for (int32_t i = 0; i < save.lngs.Length(); ++i) s.lngs.push_back(save.lngs[i]);
    return s;
  }
  // A loose stack of the item (no stack of the table), stock items.
  std::shared_ptr<DataPack> Stack(int32_t id, int32_t stock) {
    auto item = std::make_shared<game::Item>(App().itemData_[id], 0);
    // The id is set to -1 after construction, so the item does not pass for one of the table's own
    // stacks.
    item->id_ = -1;
    item->stock_ = stock;
    return std::make_shared<DataPack>(item);
  }
  // Stricter than filtering by id alone: buttons that share an id are told apart by their value.
  static std::vector<Area> WithValue(const std::vector<Area>& areas, int32_t id, int32_t value) {
    std::vector<Area> out;
    for (const Area& a : areas) {
      if (a.id == id && a.value == value) out.push_back(a);
    }
    return out;
  }
  // The recorder is asked for texts in UTF-8, so the game's strings are converted before the
  // lookup.
  static std::string Text(const String& s) { return s.ToUtf8(); }
};

// --- every type ---

TEST_F(RewardDraw, EveryTypeDrawsFromABareScreenWithItsStacksBalancedAndNoSaveWritten) {
  // Nothing is filled in beyond what opening does, so each of these types has to cope with its own
  // empty or default lists.
  for (const int32_t type : {SubForm::TYPE_QUEST_PRIZE, SubForm::TYPE_LVUP_TECHNOLOGY_LIST, SubForm::TYPE_BELONGINGS,
                             SubForm::TYPE_MERCENARY_REQUIRE, SubForm::TYPE_TEAM_REGIST, SubForm::TYPE_EMBLEM_SELECT,
                             SubForm::TYPE_LOGIN, SubForm::TYPE_SWEEP_ITEM}) {
    SCOPED_TRACE(type);
    const auto form = Over(type);
    // Taken after the opening frame, since only writes made by the drawing are of interest here.
    const SaveInts before = Saved();
    // The graphics' stack depths before the drawing. Anything pushed and not popped would carry
    // over into the next form's drawing and shows as a difference here.
    const Depths depths = DepthsOf(g);
    SortieRecorder rec;
    ASSERT_NO_THROW(Draw(form));
    EXPECT_EQ(DepthsOf(g), depths) << Describe(DepthsOf(g));
    EXPECT_TRUE(Saved() == before) << "the drawing wrote the save";
    // A drawing that returned at once would pass the checks above, so something must have been
    // drawn.
    EXPECT_FALSE(rec.calls.empty()) << "the link drew nothing of the type";
    // Pops the form and finishes the change at once without running a frame, so the next type
    // opens over the bare base again.
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// --- the belongings ---

TEST_F(RewardDraw, BelongingsGreyAnEmptyStockAndOfferNoUseButtonForIt) {
  // The two cases differ in stock alone: with none left the count is grey and the row has no
  // button, with two it is black and has one.
  struct Case {
    int32_t stock;
    int32_t colour;
    size_t buttons;
  };
  for (const Case c : {Case{0, kGrey, 0}, Case{2, kBlack, 1}}) {
    SCOPED_TRACE(c.stock);
    const auto form = Over(SubForm::TYPE_BELONGINGS);
    const auto pack = Stack(kTonic, c.stock);
    // One tab holding one row; list1_ names the tab that goes with it.
    form->aryList_ = {{pack}};
    form->list1_ = game::IntArray{SubForm::BELONGINGS_TAB_ALL};
    form->page_ = 0;
    // The cursor is set away from row 0, the only one, so that the count's colour comes from the
    // stock and not from a selection.
    form->select_ = 5;
    SortieRecorder rec;
    const auto areas = Draw(form);
    const auto count = rec.Texts(Text(pack->GetItem()->GetNumText(c.stock)));
    ASSERT_EQ(count.size(), 1u);
    EXPECT_EQ(count[0].rgb, c.colour);
    // The value carries the row number in its low part, so this is the use button of row 0. Area
    // and sprite must appear or be missing together.
    EXPECT_EQ(WithValue(areas, GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0).size(), c.buttons);
    EXPECT_EQ(rec.Sized(30, 12).size(), c.buttons) << "the use button's sprite";
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(RewardDraw, BelongingsLeaveTheReadMarkForTheUpdate) {
  const auto form = Over(SubForm::TYPE_BELONGINGS);
  const auto pack = Stack(kTonic, 1);
  const auto& model = App().itemData_[kTonic];
  // Cleared only after the opening frame, and before the row is handed to the form, so the drawing
  // starts with an unread item.
  model->read_ = false;
  form->aryList_ = {{pack}};
  form->list1_ = game::IntArray{SubForm::BELONGINGS_TAB_ALL};
  Draw(form);
  EXPECT_FALSE(model->read_) << "the drawing set the mark itself";
  // The same row is still shown, but now the update runs and sets the mark. Together with the
  // check before it, this fixes which of the two steps may write.
  Frame();
  EXPECT_TRUE(model->read_) << "the update sets the mark of the row shown";
}

// --- the technologies ---

TEST_F(RewardDraw, TechnologyRowsShowTheNextCostInRedWhenShortAndNoneAtTheLastLevel) {
  const auto& tech = App().technologyData_[0];
  // The last case counts the steps, and the first step is read just below, so the table must not
  // be empty.
  ASSERT_TRUE(tech && tech->levelups_.Length() >= 2) << "the content's first technology has two steps";
  // A step begins with the material's item number and then the amount it needs.
  const int32_t material = tech->levelups_[0][0];
  const int32_t need = tech->levelups_[0][1];
  const auto& record = App().itemData_[material];
  struct Case {
    int32_t level;
    int64_t stock;
    int32_t colour;  // -1: no cost shown
  };
  // A stock exactly equal to the need is already enough. A level equal to the number of steps is
  // the last one, so there is no next step to price.
  for (const Case c : {Case{0, 0, kRed}, Case{0, need, kBlack}, Case{tech->levelups_.Length(), 0, -1}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.stock));
    tech->level_ = c.level;
    // Adds the difference, which brings the stock to the exact value wanted: with 3 held and 0
    // wanted it adds -3.
    record->AddStock(0, c.stock - record->GetStock(0));
    const auto form = Over(SubForm::TYPE_LVUP_TECHNOLOGY_LIST);
    // The first row is empty, marked by -1, and the second shows technology 0. The cursor stays on
    // the empty row, so it cannot recolour the cost that is checked.
    form->qlist1_ = {game::IntArray{-1, 0}};
    form->page_ = 0;
    form->select_ = 0;
    SortieRecorder rec;
    const auto areas = Draw(form);
    EXPECT_EQ(WithId(areas, GameView::ID_LIST).size(), 2u) << "an empty row stays selectable";
    EXPECT_EQ(rec.Texts(Text(tech->name_)).size(), 1u);
    // The text looked for is the needed amount, not the stock held, so it is the same in all three
    // cases.
    const auto cost = rec.Texts(Text(record->GetNumText(need)));
    if (c.colour == -1) {
      EXPECT_TRUE(cost.empty());
    } else {
      ASSERT_EQ(cost.size(), 1u);
      EXPECT_EQ(cost[0].rgb, c.colour);
    }
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// --- the mercenary notice ---

TEST_F(RewardDraw, RecruitSharesAreTakenFromALongProductAndCutToFifties) {
  // The form is never opened: the fee depends only on the fields set here, so a bare object is
  // enough.
  SubForm form(SubForm::TYPE_MERCENARY_REQUIRE);
  struct Case {
    int32_t base, line, choice, fee;
  };
  // A share is the base times the choice's weight over 100, cut down to a multiple of 50: 199 at
  // full weight gives 150. For a base of 30,000,000 the product is 3,000,000,000, more than 32
  // bits with a sign can hold, so it has to be formed in 64 bits.
  for (const Case c : {Case{199, 0, 0, 0}, Case{199, 1, 1, 0}, Case{199, 1, 2, 50}, Case{199, 0, 1, 150},
                       Case{30'000'000, 0, 1, 30'000'000}, Case{2'147'483'647, 1, 4, 2'147'483'600}}) {
    SCOPED_TRACE(std::to_string(c.base) + " " + std::to_string(c.line) + " " + std::to_string(c.choice));
    form.value1_ = c.base;
    EXPECT_EQ(form.GetMercenaryRequireCost(c.line, c.choice), c.fee);
  }
  form.value1_ = 2'147'483'647;
  // Both lines are chosen at full weight. Their sum, 2 x 2,147,483,600 = 4,294,967,200, does not
  // fit the result and is held at the largest 32-bit value.
  form.list1_ = game::IntArray{1, 4};
  EXPECT_EQ(form.GetMercenaryRequireCost(), 2'147'483'647) << "two huge shares stay the largest fee";
}

TEST_F(RewardDraw, RecruitChoicesOfASmallBaseShowNoPriceForLightWeights) {
  const auto form = Over(SubForm::TYPE_MERCENARY_REQUIRE);
  form->value1_ = 199;
  form->mode_ = 1;
  form->select_ = 0;
  // The cursor stands on the last of the four choices, the one of weight 75: 199 x 75 / 100 is
  // 149, cut down to 100.
  form->select2_ = 3;
  SortieRecorder rec;
  const auto areas = Draw(form);
  EXPECT_EQ(WithId(areas, GameView::ID_LIST).size(), 4u);
  // A share below 50 is cut to 0, and the price is then left out instead of being written as zero.
  EXPECT_TRUE(rec.Texts(Text(GameText::YEN(0))).empty()) << "a choice that costs nothing shows no price";
  EXPECT_EQ(rec.Texts(Text(GameText::YEN(150))).size(), 1u) << "weight 100";
  const auto chosen = rec.Texts(Text(GameText::YEN(100)));
  ASSERT_EQ(chosen.size(), 1u) << "weight 75, under the cursor";
  // The colour constant is masked to 24 bits, as the recorder reports no alpha.
  EXPECT_EQ(chosen[0].rgb, AppData::COLOR_SELECT_TEXT & 0xFFFFFF);
}

// The recruiting screen's hands run their own animation: the lines' hand
// (pointing left) and the choices' (pointing right) at the frames their
// animations stand on.
TEST_F(RewardDraw, RecruitHandsShowTheirRunningFrames) {
  // Two banks of eight frames with swapped sides, 7 x 5 and 5 x 7, tell the lines' hand from the
  // choices' hand.
  PutBank(App().resCom_, 1, FontBank(8, 7, 5));
  PutBank(App().resCom_, 2, FontBank(8, 5, 7));
  const auto form = Over(SubForm::TYPE_MERCENARY_REQUIRE);
  form->value1_ = 199;
  form->select_ = 0;
  form->select2_ = 3;
  struct Case {
    int32_t mode;
    int32_t bank;
    int16_t w, h;
  };
  // Mode 0 shows the hand of bank 1 at the lines and mode 1 the hand of bank 2 at the choices,
  // each drawn once.
  for (const Case c : {Case{0, 1, 7, 5}, Case{1, 2, 5, 7}}) {
    form->mode_ = c.mode;
    for (const int32_t frame : {0, 5}) {
      SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(frame));
      // The frame is set on the shared bank itself, and no update runs before the drawing, so the
      // hand must show this very frame. Frame 5 rules out a hand that is fixed at frame 0.
      App().resCom_->seb[c.bank]->SetCurFrame(frame);
      SortieRecorder rec;
      Draw(form);
      const auto hands = rec.Sized(c.w, c.h);
      ASSERT_EQ(hands.size(), 1u);
      EXPECT_EQ(hands[0].rgb >> 16, FrameRed(frame));
    }
  }
}

TEST_F(RewardDraw, RecruitNoticeShowsAnUnaffordableTotalInRedWithItsButtonInPlace) {
  const auto form = Over(SubForm::TYPE_MERCENARY_REQUIRE);
  // Emptied after the opening frame, so any fee above zero is out of reach when the total is
  // drawn.
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  form->value1_ = 10000;
  {
    SortieRecorder rec;
    const auto areas = Draw(form);
    // The expected text is built from the form's own sum, so the check is about the colour and
    // does not repeat the price rules.
    const auto total = rec.Texts(Text(GameText::YEN(form->GetMercenaryRequireCost())));
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0].rgb, kRed);
    // Value 2 marks the start button. It keeps its touch area when the money is short; the drawing
    // only colours the total.
    EXPECT_EQ(WithValue(areas, GameView::ID_DLGCMD, GameView::VALUE_SELECT | 2).size(), 1u)
        << "the button stays in place";
  }
  game::FormManager::GetInstance().Pop(form);
  game::FormManager::GetInstance().ExecuteInitAndFinish();
}

TEST_F(RewardDraw, NoticeAndRegistrationShowNothingOfThemselvesWhileTheirWorkerRuns) {
  struct Case {
    int32_t type;
    const char16_t* button;
  };
  // Each type is paired with the caption of its own confirming button, whose presence stands for
  // the screen being shown.
  for (const Case c : {Case{SubForm::TYPE_MERCENARY_REQUIRE, u"募集を開始する"}, Case{SubForm::TYPE_TEAM_REGIST, u"確定する"}}) {
    SCOPED_TRACE(c.type);
    const auto form = Over(c.type);
    {
      SortieRecorder rec;
      Draw(form);
      // Checked in the idle state first, so that the missing caption afterwards is due to the
      // worker's state and not to a wrong text.
      EXPECT_EQ(rec.Texts(Text(GameText::LT(c.button))).size(), 1u) << "idle, the button shows";
    }
    // Only the state is set; no thread is started. The drawing has nothing but this flag to go by.
    form->thState_.store(SubForm::THSTATE_RUN);
    {
      SortieRecorder rec;
      const auto areas = Draw(form);
      EXPECT_TRUE(rec.Texts(Text(GameText::LT(c.button))).empty());
      EXPECT_TRUE(WithId(areas, GameView::ID_DLGSEL).empty());
    }
    // Put back before the form is closed, so that closing does not meet a worker that seems to be
    // running.
    form->thState_.store(SubForm::THSTATE_NONE);
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// --- the registration and the emblem choice ---

TEST_F(RewardDraw, RegistrationGreysAMissingNameAndSaysNoneForAnEmptyEmblemPlace) {
  struct Case {
    const char16_t* name;
    std::string shown;
    int32_t colour;
  };
  // An empty name is replaced by a grey placeholder, while a real name is drawn in black as it
  // stands.
  for (const Case& c : {Case{u"", "(未設定)", kGrey}, Case{u"翼団", "翼団", kBlack}}) {
    const auto form = Over(SubForm::TYPE_TEAM_REGIST);
    form->text_ = String(c.name);
    // The body's place is -1, meaning no emblem, and the wing's holds emblem 0, which is a real
    // emblem and must not be taken for an empty place.
    form->list1_ = game::IntArray{-1, 0};
    // Keeps the cursor off the name, whose colour is then its own.
    form->select_ = 3;
    SortieRecorder rec;
    const auto areas = Draw(form);
    const auto name = rec.Texts(c.shown);
    ASSERT_EQ(name.size(), 1u) << c.shown;
    EXPECT_EQ(name[0].rgb, c.colour);
    EXPECT_EQ(rec.Texts("無し").size(), 1u) << "only the body's place is empty";
    EXPECT_EQ(WithValue(areas, GameView::ID_DLGSEL, GameView::VALUE_SELECT | 0).size(), 1u)
        << "the name stays selectable";
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(RewardDraw, EmblemPreviewsLeaveTheSavedEmblemsAlsoWhenTheirDrawingFails) {
  // The saved pair is 0 and 1 while the forms below preview 1 and -1. Both places differ, so a
  // preview value left in the save shows in either of them.
  App().save_->ints[AppData::SAVEI_BODY_EMBELM] = 0;
  App().save_->ints[AppData::SAVEI_WING_EMBELM] = 1;
  // Each screen fails at each of its primitives in turn, the airplane's
  // among them.
  const auto failEach = [this](const SubFormPtr& form) {
    SCOPED_TRACE(form->type_);
    // Draws the form again and again, each time failing at the next primitive, and checks the save
    // after each run. A preview put into the save and taken back only at the normal end of the
    // drawing would be caught here.
    const FailureRun run = FailEachPrimitive(
        g, [&] { form->Draw(g); }, [](size_t i, size_t) { return i + 1; },
        [&](bool, const DrawRecorder&) {
          EXPECT_EQ(App().save_->ints[AppData::SAVEI_BODY_EMBELM], 0);
          EXPECT_EQ(App().save_->ints[AppData::SAVEI_WING_EMBELM], 1);
        });
    // If nothing were drawn there would be nothing to fail, and the checks would never have run.
    EXPECT_GT(run.primitives, 0u);
  };
  const auto regist = Over(SubForm::TYPE_TEAM_REGIST);
  regist->list1_ = game::IntArray{1, -1};
  ASSERT_TRUE(regist->airplane_) << "the content has the registration's show aircraft";
  // Runs while the registration is still on top, before the emblem choice opens over it.
  failEach(regist);
  auto choice = std::make_shared<SubForm>(SubForm::TYPE_EMBLEM_SELECT);
  // The choice gets its lists and the show aircraft before it opens, as its opener would hand them
  // over; mode and rows follow only after the first frame.
  choice->list1_ = game::IntArray{1, -1};
  choice->value1_ = 1;
  choice->airplane_ = regist->airplane_;
  choice = Open(choice);
  Frame();
  choice->mode_ = 1;
  choice->qlist2_ = {game::IntArray{1, -1}};
  choice->selects_ = {0, 0};
  failEach(choice);
}

TEST_F(RewardDraw, ASavePackedBetweenTheRegistrationAndTheChoiceKeepsTheStoredEmblems) {
  // The stored emblems are 0 and none, while both screens preview emblem 1 in both places.
  App().save_->ints[AppData::SAVEI_BODY_EMBELM] = 0;
  App().save_->ints[AppData::SAVEI_WING_EMBELM] = -1;
  const auto regist = Over(SubForm::TYPE_TEAM_REGIST);
  regist->list1_ = game::IntArray{1, 1};
  Draw(regist);
  // The save is packed right after the registration has drawn its preview, the moment when a
  // leaked value would be stored for good.
  App().SaveGame(false, true);
  // The record is written by a separate writer, so the test waits until it is idle before reading
  // the record back.
  orvel::SaveWriter::Instance().AwaitIdle();
  auto choice = std::make_shared<SubForm>(SubForm::TYPE_EMBLEM_SELECT);
  choice->list1_ = game::IntArray{1, 1};
  choice = Open(choice);
  Frame();
  choice->mode_ = 1;
  choice->qlist2_ = {game::IntArray{1}};
  Draw(choice);
  const auto saved = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(saved.IsNull());
  auto& forms = game::FormManager::GetInstance();
  // The forms are removed before loading, so none of them is left holding state of the game that
  // is about to be replaced.
  forms.RemoveAllForms();
  forms.ExecuteInitAndFinish();
  // A value that is neither the stored one nor the previewed one: finding 0 afterwards proves that
  // it came from the loaded record.
  App().save_->ints[AppData::SAVEI_BODY_EMBELM] = 7;
  App().LoadGame(0, saved);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_BODY_EMBELM], 0);
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_WING_EMBELM], -1);
}

// --- the activity report ---

TEST_F(RewardDraw, ReportRatingsShowHundredthsWithTwoDigits) {
  struct Case {
    int32_t rating;
    const char* text;
  };
  // The rating is held in hundredths: 245 splits into 2 and 45. The case 7 needs the leading zero,
  // giving 0.07 and not 0.7, and 110 needs the trailing one.
  for (const Case c : {Case{245, "(2.45)"}, Case{7, "(0.07)"}, Case{0, "(0.00)"}, Case{300, "(3.00)"},
                       Case{110, "(1.10)"}}) {
    EXPECT_EQ(SubForm::EstimateRatingText(c.rating).ToUtf8(), c.text);
  }
}

TEST_F(RewardDraw, ReportShowsThePupilsRatingStarsAndTheNewCounts) {
  const auto leader = App().characters_[AppData::CHARA_LEADER];
  // 55 marks of two and 45 of three add up to 110 + 135 = 245 over 100 marks, which is an average
  // of 2.45.
  leader->estimation_ = {0, 55, 45};
  ASSERT_EQ(leader->GetEstimateRating(), 245);
  App().save_->ints[AppData::SAVEI_CURRENT_PUPIL] = AppData::CHARA_LEADER;
  // These counts are compared with the saved ones of the last report: 5 contracts against 3 give
  // the +2, and 2 helps against 2 give nothing. They are set before the screen opens.
  App().pupilLoginInfo_[0] = 5;
  App().pupilLoginInfo_[1] = 2;
  App().save_->ints[AppData::SAVEI_PUPIL_MERCENARY] = 3;
  App().save_->ints[AppData::SAVEI_PUPIL_HELPER] = 2;
  const auto form = Over(SubForm::TYPE_LOGIN);
  SortieRecorder rec;
  Draw(form);
  EXPECT_EQ(rec.Texts("(2.45)").size(), 1u);
  const auto stars = rec.Sized(11, 9);
  ASSERT_EQ(stars.size(), 3u);
  // 245: the first two full, the third empty (a half needs 250).
  EXPECT_EQ(stars[0].rgb, FrameRgb(1) & 0xFFFFFF);
  // Frame 1 is the full star and fills with 0x0C4080, frame 0 the empty one with 0x084080.
  EXPECT_EQ(stars[1].rgb, FrameRgb(1) & 0xFFFFFF);
  EXPECT_EQ(stars[2].rgb, FrameRgb(0) & 0xFFFFFF);
  const auto fresh = rec.Texts("+2");
  // A single match also proves that the unchanged count has no mark of its own.
  ASSERT_EQ(fresh.size(), 1u) << "two contracts since the last report, no new help";
  EXPECT_EQ(fresh[0].rgb, kBlue);
}

TEST_F(RewardDraw, ReportGreetsByTheEarningsAndScrollsFromFourRewards) {
  struct Greeting {
    int32_t value;
    const char* text;
  };
  const auto form = Over(SubForm::TYPE_LOGIN);
  // The values sit on both sides of the two limits: from 40 the middle greeting is used and from
  // 80 the highest.
  for (const Greeting c : {Greeting{39, "軽く仕事してきました。"}, Greeting{40, "けっこう頑張りました。"},
                           Greeting{79, "けっこう頑張りました。"}, Greeting{80, "ガッツリ稼ぎました!!"}}) {
    form->value1_ = c.value;
    SortieRecorder rec;
    Draw(form);
    EXPECT_EQ(rec.Texts(c.text).size(), 1u) << c.value;
  }
  // Four different items, so that each row has a text of its own.
  const int32_t ids[] = {5, 10, 20, kTonic};
  for (const size_t rows : {3u, 4u}) {
    SCOPED_TRACE(rows);
    form->ary1_.clear();
    for (size_t i = 0; i < rows; ++i) {
      auto row = std::make_shared<DataPack>(App().itemData_[ids[i]]);
      // The amounts run from 1, so the last row's amount equals the number of rows, and the lookup
      // below relies on that.
      row->SetOption(std::vector<int32_t>{static_cast<int32_t>(i) + 1});
      form->ary1_.push_back(row);
    }
    SortieRecorder rec;
    const auto areas = Draw(form);
    // Three rows fit without a bar. With four the bar appears, and the fourth row lies below the
    // visible part, so its text is not drawn.
    EXPECT_EQ(WithId(areas, GameView::ID_VSCROLLBAR).empty(), rows < 4) << "a scroll bar from four rewards";
    const auto& last = App().itemData_[ids[rows - 1]];
    EXPECT_EQ(rec.Texts(Text(last->GetNumText(static_cast<int64_t>(rows)))).size(), rows < 4 ? 1u : 0u)
        << "three rows show";
  }
}

// --- the quest reward ---

TEST_F(RewardDraw, QuestRewardDrawsOnlyOnTopAsOneWholeViewArea) {
  const auto form = Over(SubForm::TYPE_QUEST_PRIZE);
  {
    SortieRecorder rec;
    const auto areas = Draw(form);
    // The whole view is one area that takes the tap. This first drawing also proves that the form
    // draws when it is on top, which gives the empty result below its meaning.
    EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), 1u);
    EXPECT_FALSE(rec.calls.empty());
  }
  const auto over = Over(SubForm::TYPE_LOGIN);
  SortieRecorder rec;
  // The covered form is drawn directly, so it is its own check for being on top that must keep it
  // from drawing and from laying an area that would take taps meant for the report above.
  const auto areas = Draw(form);
  EXPECT_TRUE(rec.calls.empty()) << "under another form nothing is drawn";
  EXPECT_TRUE(areas.empty());
}

}  // namespace
}  // namespace gametest
