// The creation and training screens drawn over the base on the menu bench:
// the creation's name boxes with their unset mark, the choice arrows, the
// status arrows at the cap and without points, the closing command, the
// preview following the choice; the training list's colours, the energy
// clock, the figure's animation on a body bank the packs lack, the
// statuses rolling in after the training and the blinking continue marker.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "tests/game/menus/DrawCreateKit.h"

namespace gametest {
namespace {

namespace ck = drawcreatekit;
using game::AppData;
using game::Character;
using game::GameView;
using game::SubForm;
using game::TrainingData;
using orvel::TouchOption;

// Packed as 0xRRGGBB without alpha, the form in which Seen keeps a call's colour after masking it
// with 0xFFFFFF, so the two compare directly: (60, 100, 200) is 0x3C64C8.
constexpr int32_t kCkBlue = ck::Rgb(60, 100, 200);
constexpr int32_t kCkDark = ck::Rgb(30, 30, 30);
constexpr int32_t kCkGrey = ck::Rgb(128, 128, 128);

// --- creation ---

class CreateDraw : public drawcreatekit::Bench {
 protected:
  // The tests change the form's fields after this one frame and then only repaint it, so what they
  // check comes from the state they set and from the drawing itself.
  SubFormPtr Creation(int32_t type) {
    auto form = Open(type);
    Frame();
    return form;
  }
  // The row of status z on page 1.
  static int32_t StatusRow(const SubForm& form, int32_t z) {
    // A row holds its kind in [0], the status number in [1] and the points added to it in [2]. The
    // index returned is the row's place in the list, which is also its offset from VALUE_SELECT in
    // the touch areas.
    const auto& rows = form.clist1_[1];
    for (size_t r = 0; r < rows.size(); ++r) {
      if (rows[r][0] == SubForm::CREATEPC_STATUS && rows[r][1] == z) return static_cast<int32_t>(r);
    }
    // Callers must rule out -1 before they index with the result, since the cast to size_t would
    // turn it into a huge index.
    return -1;
  }
};

TEST_F(CreateDraw, NameBoxesShowTheUnsetMarkGreyAndASetNameBlack) {
  struct Case {
    const char* what;
    const char16_t* name;
    const char16_t* omit;
  } const cases[] = {
      {"both unset", u"", u""},
      {"name set", u"ミナ", u""},
      {"both set", u"ミナ", u"ミ"},
  };
  const ck::Box b = drawcreatekit::BoxOf(218, 202, 8, 24, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Creation(SubForm::TYPE_CREATE_PUPIL);
    form->chara_->name_ = orvel::String(c.name);
    form->chara_->omit_ = orvel::String(c.omit);
    // The cursor on the command: the names are not highlighted.
    form->select_ = 5;
    // The observer has to exist before the repaint. Living inside the loop, it starts every case
    // with an empty list and hands drawing back to the previous observer when the case ends.
    ck::Seen seen;
    const auto areas = Draw(form);
    const auto unset = seen.Texts("(未設定)");
    const bool nameUnset = std::u16string_view(c.name).empty();
    const bool omitUnset = std::u16string_view(c.omit).empty();
    // One mark is due for each empty name: with only the name set that is 0 + 1 = 1.
    ASSERT_EQ(unset.size(), static_cast<size_t>(nameUnset) + static_cast<size_t>(omitUnset));
    for (const auto& t : unset) EXPECT_EQ(t.rgb, kCkGrey);
    if (!nameUnset) {
      // Texts compares the whole string, so the short name "ミ" of the last case is not counted
      // here.
      const auto name = seen.Texts("ミナ");
      ASSERT_EQ(name.size(), 1u);
      EXPECT_EQ(name[0].rgb, ck::Rgb(0, 0, 0));
    }
    // The name rows' boxes, one under the other.
    const auto boxes = Of(areas, GameView::ID_DLGSEL);
    ASSERT_EQ(boxes.size(), 2u);
    for (int32_t n = 0; n < 2; ++n) {
      EXPECT_EQ(boxes[n].value, GameView::VALUE_SELECT + n);
      EXPECT_NE(boxes[n].flag & TouchOption::FLAG_TOUCH_F_RECT, 0);
    }
    EXPECT_GT(boxes[1].y, boxes[0].y);
    EXPECT_EQ(boxes[1].x, boxes[0].x);
    const auto label = seen.Texts("略称");
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].args[0], b.L + 70);
    // The rows are 24 apart, so the label of the second one stands at T + 18 + 24 - 5 = T + 37.
    EXPECT_EQ(label[0].args[1], b.T + 18 + 24 - 5);
    EXPECT_EQ(label[0].rgb, kCkBlue);
  }
}

TEST_F(CreateDraw, TheChoicesHaveArrowsAndThePreviewFollowsTheChosenFace) {
  auto form = Creation(SubForm::TYPE_CREATE_PC);
  // With a single face the step below would wrap back to it, (0 + 1) % 1 = 0, and the preview
  // check would pass without the drawing having done anything.
  ASSERT_GE(form->qlist1_[1].Length(), 2);
  // A reference into the form's own table: writing to it changes the choice itself, with no key
  // press or touch involved.
  auto& faceRow = form->clist1_[0][3];
  ASSERT_EQ(faceRow[0], SubForm::CREATEPC_FACE);
  faceRow[1] = (faceRow[1] + 1) % form->qlist1_[1].Length();
  ck::Seen seen;
  const auto areas = Draw(form);
  // The row holds an index into the face list, not the head, so the check looks the head up there.
  // No frame ran since the choice changed, so the repaint has to be what brings the figure up to
  // date.
  EXPECT_EQ(form->chara_->head_, form->qlist1_[1][faceRow[1]]) << "the figure shows the face chosen";
  const auto less = Of(areas, GameView::ID_ARROWPRESS_L);
  const auto more = Of(areas, GameView::ID_ARROWPRESS_R);
  ASSERT_EQ(less.size(), 3u);
  ASSERT_EQ(more.size(), 3u);
  // Rows 0 and 1 are the two names and take no arrows, hence the offset of 2.
  for (int32_t n = 0; n < 3; ++n) {
    EXPECT_EQ(less[n].value, GameView::VALUE_SELECT + 2 + n) << "gender, face and job";
    EXPECT_EQ(more[n].value, GameView::VALUE_SELECT + 2 + n);
    EXPECT_NE(less[n].flag & TouchOption::FLAG_MAX_PRIORITY, 0);
  }
  // Faces are counted from 1 on the screen: index 1 is shown as "2".
  EXPECT_EQ(seen.Texts(std::to_string(faceRow[1] + 1)).size(), 1u) << "the face's number";
  EXPECT_EQ(seen.Texts("外見と職業を設定しましょう").size(), 1u);
  const auto next = Of(areas, GameView::ID_DLGCMD);
  ASSERT_EQ(next.size(), 1u);
  // The command is the last row of the page, so its value follows from the length of the list.
  EXPECT_EQ(next[0].value, GameView::VALUE_SELECT + static_cast<int32_t>(form->clist1_[0].size()) - 1);
  EXPECT_NE(next[0].flag & TouchOption::FLAG_MIN_PRIORITY, 0);
  EXPECT_EQ(seen.Texts("次へ").size(), 1u);
}

// The left arrow needs points added in this form, the right one needs points left and a total
// below 50. A base of 47 with 3 added makes 50, so the right arrow goes although 5 points remain,
// while the left one stays because those 3 can be taken back.
TEST_F(CreateDraw, StatusArrowsStopAtTheCapWithoutPointsAndWithoutAddedPoints) {
  struct Case {
    const char* what;
    int16_t base;
    int32_t added, points;
    bool less, more;
  } const cases[] = {
      {"room and points", 20, 0, 5, false, true},
      {"points added", 20, 3, 5, true, true},
      {"at 49 with points", 49, 0, 5, false, true},
      {"at 50 with points", 47, 3, 5, true, false},
      {"no points left", 20, 2, 0, true, false},
  };
  const ck::Box b = drawcreatekit::BoxOf(178, 250, 8, 24, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Creation(SubForm::TYPE_CREATE_PC);
    // The page is set directly, so the command that leads from the first page to this one is not
    // exercised here. This page also has a window size of its own, 178 x 250.
    form->page_ = 1;
    form->select_ = 0;
    // The third main status, which is why its value is looked for two lines of 24 below the first.
    // z indexes status_, while row indexes the list and gives the touch value; the two must not be
    // mixed up.
    const int32_t z = Character::MAIN_STATUS[2];
    const int32_t row = StatusRow(*form, z);
    ASSERT_GE(row, 0);
    form->chara_->status_[z] = c.base;
    form->clist1_[1][static_cast<size_t>(row)][2] = c.added;
    form->value1_ = c.points;
    ck::Seen seen;
    const auto areas = Draw(form);
    const int32_t value = GameView::VALUE_SELECT + row;
    // Other status rows may have arrows of their own, so the area must match this row's value as
    // well as the arrow's id.
    EXPECT_EQ(Has(Of(areas, GameView::ID_ARROWPRESS_L), GameView::ID_ARROWPRESS_L, value), c.less);
    EXPECT_EQ(Has(Of(areas, GameView::ID_ARROWPRESS_R), GameView::ID_ARROWPRESS_R, value), c.more);
    const auto shown = seen.Texts(std::to_string(c.base + c.added));
    // Another text may show the same number, so one match at the right place is enough and the
    // count is left open.
    bool onLine = false;
    for (const auto& t : shown) onLine = onLine || (t.args[0] == b.R - 45 && t.args[1] == b.T + 39 + 24 * 2);
    EXPECT_TRUE(onLine) << "the value with the points added, centred on its line";
  }
}

TEST_F(CreateDraw, TheLastPageClosesWithTheCommandOfItsType) {
  struct Case {
    const char* what;
    int32_t type, arg1;
    const char* command;
  } const cases[] = {
      {"a new game's leader", SubForm::TYPE_CREATE_PC, 0, "ゲームを開始する"},
      {"a leader made again", SubForm::TYPE_CREATE_PC, 1, "作成完了"},
      {"a pupil", SubForm::TYPE_CREATE_PUPIL, 0, "作成完了"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Creation(c.type);
    form->page_ = 1;
    form->arg1_ = c.arg1;
    form->select_ = static_cast<int32_t>(form->clist1_[1].size()) - 1;
    ck::Seen seen;
    const auto areas = Draw(form);
    const auto command = seen.Texts(c.command);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(seen.Texts(c.type == SubForm::TYPE_CREATE_PUPIL ? "弟子の作成" : "リーダーの作成").size(), 1u);
    EXPECT_TRUE(Has(areas, GameView::ID_DLGCMD, GameView::VALUE_SELECT + form->select_));
    // On this page the first row under ID_DLGSEL is the random deal; on the first page the same id
    // and value belong to the name box.
    EXPECT_TRUE(Has(areas, GameView::ID_DLGSEL, GameView::VALUE_SELECT)) << "the random deal";
  }
}

// --- training ---

class TrainingDraw : public drawcreatekit::Bench {
 protected:
  void SetUp() override {
    Bench::SetUp();
    // A fatal assertion in the base set-up only leaves that function, so without this check the
    // lines below would go on with a bench that is not ready.
    if (HasFatalFailure()) return;
    App().save_->lngs[AppData::SAVEL_MONEY] = 1'000'000;
    pilot = App().GetLeader();
    pilot->energy_ = pilot->GetEnergyMax();
    pilot->energyHealTime_ = AppData::GetTimeMillis();
    pilot->auraLevel_ = -1;
    pilot->useAuraType_ = -1;
  }
  // Adds one training and rebuilds the app's array from all those put so far. The array shares the
  // objects with the vector. Tests call it before opening the form, with ids counting from 0, so
  // that id and index agree.
  std::shared_ptr<TrainingData> Put(int32_t id, int32_t cost, int32_t energy, int32_t animation) {
    auto t = std::make_shared<TrainingData>();
    t->id_ = id;
    t->name_ = orvel::String(u"訓練") + orvel::JString::ValueOf(id);
    t->effect_ = game::IntTable(TrainingData::EFFID_END);
    // Every effect gets a row of two numbers, so that code reading any of them finds both; only
    // EFFID_TOUGH is then given a gain, 3.
    for (int32_t e = 0; e < TrainingData::EFFID_END; ++e) t->effect_[e] = game::IntArray{0, 0};
    t->effect_[TrainingData::EFFID_TOUGH] = game::IntArray{3, 0};
    t->cost_ = cost;
    t->energy_ = energy;
    t->animation_ = animation;
    t->execText_ = orvel::String(u"走り込み");
    t->state_ = game::BaseData::STATE_FINDED;
    trainings.push_back(t);
    App().trainingData_ = sys::Array<std::shared_ptr<TrainingData>>(static_cast<int32_t>(trainings.size()));
    for (size_t i = 0; i < trainings.size(); ++i) App().trainingData_[static_cast<int32_t>(i)] = trainings[i];
    return t;
  }
  SubFormPtr Training() {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_TRAINING);
    // The character is set before the form is opened. The form holds the same object as the
    // fixture, so a test can still change the pilot's energy afterwards and have the repaint show
    // it.
    form->chara_ = pilot;
    Open(form);
    Frame();
    return form;
  }
  std::shared_ptr<Character> pilot;
  std::vector<std::shared_ptr<TrainingData>> trainings;
};

// A negative cost is a reward, drawn with a plus sign. The name and the reward turn at different
// points: at exactly 10 energy for a training that takes 10, the name is still dark but the reward
// is no longer blue; at 9 the name is grey too. The third training takes 30, more than any case
// has.
TEST_F(TrainingDraw, ListRowsColourNamesAndRewardsByEnergyAndCursor) {
  const ck::Box b = drawcreatekit::BoxOf(218, 190, 8, 24, 37);
  Put(0, -500, 10, TrainingData::ANIMATION_RUN);
  Put(1, -500, 10, TrainingData::ANIMATION_RUN);
  Put(2, 100, 30, TrainingData::ANIMATION_RUN);
  struct Case {
    const char* what;
    int32_t energy, select;
    int32_t name0, reward0, name2;
  } const cases[] = {
      {"enough energy, off the cursor", 20, 1, kCkDark, ck::Rgb(0, 0, 255), kCkGrey},
      {"enough energy, on the cursor", 20, 0, AppData::COLOR_SELECT_TEXT & 0xFFFFFF,
       AppData::COLOR_SELECT_TEXT & 0xFFFFFF, kCkGrey},
      {"exactly the energy", 10, 1, kCkDark, kCkDark, kCkGrey},
      {"too little energy", 9, 1, kCkGrey, kCkDark, kCkGrey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Training();
    pilot->energy_ = c.energy;
    form->select_ = c.select;
    ck::Seen seen;
    const auto areas = Draw(form);
    const auto name = seen.Texts("訓練0");
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].rgb, c.name0);
    EXPECT_EQ(name[0].args[0], b.L + 65);
    EXPECT_EQ(name[0].args[1], b.T + 22 - 13);
    const auto paid = seen.Texts("訓練2");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].rgb, c.name2) << "a training above the energy is grey";
    int32_t rewards = 0;
    for (const auto& call : seen.calls) {
      // Keeps texts that begin with a plus sign and stand on the first row's line; the second
      // training has a reward as well, one row lower.
      if (call.text.rfind("+", 0) != 0 || call.args[1] != b.T + 22 - 13) continue;
      ++rewards;
      EXPECT_EQ(call.rgb, c.reward0);
      EXPECT_EQ(call.args[0], b.R - 10);
    }
    EXPECT_EQ(rewards, 1) << "the reward of the first row";
    std::vector<Area> raw;
    // Five rows though only three trainings exist: the empty ones take a touch too. Their tops run
    // from T + 8 for the first to T + 88 for the last.
    for (int32_t k = 0; k < 5; ++k) {
      raw.push_back({GameView::ID_LIST, GameView::VALUE_SELECT + k, b.L + 64, b.T + 22 + 20 * k - 14, b.R - b.L - 73,
                     14, TouchOption::FLAG_MARKER});
    }
    // Expected replaces the areas the view keeps, which is harmless here because the drawn ones
    // were already copied into areas.
    EXPECT_EQ(Of(areas, GameView::ID_LIST), Of(Expected(*form, raw), GameView::ID_LIST))
        << "every row of the page takes a touch";
  }
}

// The time left is the heal time minus the time since the last point: heal - (heal - 150'000)
// leaves 150 seconds, shown as 2 minutes and the digits 3 and 0. With 15 seconds left the digits
// are 1 and 5 and no minutes are drawn.
TEST_F(TrainingDraw, TheEnergyClockShowsTheTimeToTheNextPointAndNoneOnceItHasPassed) {
  const ck::Box b = drawcreatekit::BoxOf(218, 190, 8, 24, 37);
  Put(0, 100, 10, TrainingData::ANIMATION_RUN);
  const int64_t heal = pilot->GetEnergyHealTime();
  struct Case {
    const char* what;
    int64_t since;  // how long ago the last point came back
    std::vector<int32_t> seconds;
    bool minutes;
  } const cases[] = {
      {"two minutes and more to go", heal - 150'000, {3, 0}, true},
      {"seconds to go", heal - 15'000, {1, 5}, false},
      // The heal time has passed without the update counting it: no
      // time left, never a negative count.
      {"passed", heal + 15'000, {0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Training();
    // One below the maximum, so that a next point is still due. Energy and time are set after
    // Training() has run its frame, which therefore cannot alter them.
    pilot->energy_ = pilot->GetEnergyMax() - 1;
    pilot->energyHealTime_ = AppData::GetTimeMillis() - c.since;
    ck::Seen seen;
    Draw(form);
    // The seconds right-aligned at L + 53, the minutes at L + 37, on the
    // clock's line: a number's glyphs each stand at its place.
    const auto seconds = seen.FramesAt(static_cast<float>(b.L + 53), static_cast<float>(b.HY - 7));
    EXPECT_EQ(seconds, c.seconds) << "the digits' frames";
    EXPECT_EQ(seen.SpritesAt(static_cast<float>(b.L + 37), static_cast<float>(b.HY - 7)) > 0, c.minutes);
    const auto energy = seen.Texts(std::to_string(pilot->energy_));
    ASSERT_FALSE(energy.empty());
    EXPECT_EQ(seen.Texts("-10").size(), 1u) << "the energy the training takes";
  }
}

TEST_F(TrainingDraw, ARunningTrainingOnABodyBankThePacksLackStillDrawsItsBar) {
  Put(0, 100, 10, TrainingData::ANIMATION_RUN);
  // A run bank of no pictures: the animation's frame count is 0, and the
  // frame sums divide by it unless they are guarded.
  PutBank(App().resBody_, AppData::RESBODY_RUN, FontBank(0, 6, 6));
  const ck::Box b = drawcreatekit::BoxOf(218, 190, 8, 24, 37);
  // The middle of the view to the right of the list's left margin. The halving is a whole-number
  // division: were R - L 202, 127 / 2 would give 63 and xc would be L + 128.
  const int32_t xc = b.L + 65 + (b.R - b.L - 75) / 2;
  for (const int32_t frame : {5, 20, 39}) {
    SCOPED_TRACE(frame);
    auto form = Training();
    form->training_ = trainings[0];
    form->mode_ = 1;
    form->frame_ = frame;
    ck::Seen seen;
    const auto areas = Draw(form);
    EXPECT_GE(seen.SpritesAt(static_cast<float>(xc - 40), static_cast<float>(b.T + 59)), 1) << "the bar";
    // The training's own execText_ from Put, with 中 added by the drawing.
    const auto line = seen.Texts("走り込み中");
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].args[0], xc);
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), 1u) << "the whole view";
  }
}

// The frames sit on both sides of each change: 12 and 13, 22 and 23, 52 and 53, 57 and 58. The
// gain shows, goes out, is back by 34 and ends at 53, when the unchanged statuses appear; the
// changed one follows at 58.
TEST_F(TrainingDraw, ChangedStatusesRollInFrom58AndUnchangedOnesShowFrom53) {
  const ck::Box b = drawcreatekit::BoxOf(218, 190, 8, 24, 37);
  Put(0, 100, 10, TrainingData::ANIMATION_RUN);
  struct Case {
    int32_t frame;
    bool changeShown, rolling, unchangedShown;
  } const cases[] = {
      {12, false, false, false}, {13, true, false, false}, {22, true, false, false}, {23, false, false, false},
      {34, true, false, false},  {52, true, false, false}, {53, false, false, true}, {57, false, false, true},
      {58, false, true, true},   {80, false, true, true},
  };
  // list3_ is indexed by status, not by effect, so the first effect has to be turned into its
  // status number. That status fills cell 0 of the five, and cell 1 stands for one that did not
  // change.
  const int32_t changed = TrainingData::EFFIDSTATUS[0];
  const auto cellChanged = AppData::GetEvenlyDivisionArea(b.L + 2, b.R, 5, 0, 3);
  const auto cellSame = AppData::GetEvenlyDivisionArea(b.L + 2, b.R, 5, 1, 3);
  const auto layout = game::MyFormBase::GetWindowLayout(218, 190, 8, 24, 37);
  const int32_t y = layout[game::MyFormBase::WNDRET_BOTTOM] - 33;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    auto form = Training();
    form->training_ = trainings[0];
    form->mode_ = 2;
    form->value2_ = 1;
    form->list3_ = game::IntArray(Character::STATUS_END);
    form->list3_[changed] = 3;
    form->frame_ = c.frame;
    ck::Seen seen;
    Draw(form);
    const auto plus = seen.Texts("+3");
    EXPECT_EQ(plus.size(), c.changeShown ? 1u : 0u);
    if (!plus.empty()) {
      EXPECT_EQ(plus[0].rgb, ck::Rgb(0, 0, 255));
      EXPECT_EQ(plus[0].args[0], cellChanged[1] - 10);
    }
    // The rolling value's digits stand below the line while they roll up,
    // on it once they are in.
    EXPECT_EQ(seen.SpritesInColumn(static_cast<float>(cellChanged[1] - 10), static_cast<float>(y + 1),
                                   static_cast<float>(y + 13)) > 0,
              c.rolling);
    EXPECT_EQ(seen.SpritesAt(static_cast<float>(cellSame[1] - 10), static_cast<float>(y + 1)) > 0, c.unchangedShown);
  }
}

TEST_F(TrainingDraw, TheContinueMarkerBlinksTwelveFramesOnAndOffForAsLongAsItShows) {
  Put(0, 100, 10, TrainingData::ANIMATION_RUN);
  const ck::Box b = drawcreatekit::BoxOf(218, 190, 8, 24, 37);
  auto form = Training();
  form->training_ = trainings[0];
  form->mode_ = 2;
  form->value2_ = 1;
  form->list3_ = game::IntArray(Character::STATUS_END);
  // Starts just ahead of the marker: after the very first Frame() switch1_ must be set, and it
  // must stay set through the whole loop.
  form->frame_ = 69;
  std::string pattern;
  // The pattern looked for takes 36 frames, off, on and off, so 50 leave 14 to spare for the point
  // in the blink at which the loop begins.
  for (int32_t i = 0; i < 50; ++i) {
    Frame();
    ASSERT_TRUE(form->switch1_);
    ck::Seen seen;
    Draw(form);
    pattern += seen.SpritesAt(static_cast<float>(b.Right - 12), static_cast<float>(b.Bottom - 8)) > 0 ? '1' : '0';
  }
  // Twelve frames on, twelve off, and on again: the clock never stops.
  const std::string on(12, '1'), off(12, '0');
  // Finding 12 lit frames between two dark runs fixes the lit length at exactly 12. The next check
  // limits the dark runs, as 13 dark frames in a row would mean that the blink had stopped or
  // slowed.
  EXPECT_NE(pattern.find(off + on + off), std::string::npos) << pattern;
  EXPECT_EQ(pattern.find(std::string(13, '0')), std::string::npos) << pattern;
}

}  // namespace
}  // namespace gametest
