// The evaluation of a consort, the aircraft book's index and the card
// overwrite drawn over the base on the menu bench: the record's shares and
// places, the opening window, the rating buttons and their stars, when the
// friend request button shows, other players' names as plain text, the
// index's rows, count, cursor and footer, the cards lifted with their touch
// areas, and the chain handing these types to their screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/command/Card.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/online/MyFriend.h"
#include "tests/game/menus/DrawBookKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using drawbookkit::RefArea;
using drawbookkit::RefBox;
using drawbookkit::RefBoxOf;
using drawskillkit::Shown;
using game::AppData;
using game::Card;
using game::Character;
using game::FieldUnit;
using game::GameView;
using game::IntArray;
using game::String;
using game::SubForm;
using orvel::TouchOption;
using SubFormPtr = std::shared_ptr<SubForm>;

// Colours are 0xRRGGBB without alpha, the form in which the recorded items give theirs; the game's
// own colour constants are masked with 0xFFFFFF before they are compared.
constexpr int32_t kBlue = 0x3C64C8;
constexpr int32_t kBlack = 0x1E1E1E;
constexpr int32_t kGrey = 0x808080;

// Layout sums are integers and recorded arguments are floats. Integers of this size convert
// exactly, so the tests can compare with plain equality.
float F(int32_t v) { return static_cast<float>(v); }

// Each test builds a form with its fields set by hand, creates a Shown, draws, and then reads the
// recorded texts, fills and images from the Shown and the touch areas from the result of Draw. The
// Shown has to exist before the draw it is to record.
class EvaluationDraw : public drawbookkit::ReferenceBench {
 protected:
  void TearDown() override {
    // -1 stands for an unknown count. The application outlives the form, so the counts a case sets
    // are put back here.
    App().advMyFriendNum_ = -1;
    App().advConsortFriendNum_ = -1;
    ReferenceBench::TearDown();
  }
  // The evaluation shown (mode 1) of a copy of the leader with these records
  // and places, belonging to team (-1 none).
  SubFormPtr Evaluation(const std::array<int32_t, 9>& records, int64_t team = -1) {
    auto form = Over(SubForm::TYPE_CONSORT_RESULT);
    auto unit = std::make_shared<FieldUnit>();
    // All nine records are copied, so the unit's own array must have room for at least nine, in
    // the order named in the table of the record test.
    std::copy(records.begin(), records.end(), unit->records_.begin());
    // The pilot is a copy, so the type, the team and the names that tests change do not reach the
    // leader held by the application.
    auto pilot = std::make_shared<Character>(*App().characters_[AppData::CHARA_LEADER]);
    pilot->type_ = Character::TYPE_NETWORK;
    pilot->belongTeamId_ = team;
    pilot->belongTeam_ = String(u"Wings");
    form->unit_ = unit;
    form->chara_ = pilot;
    // The places are all different, and record k holds place k + 1, so a place read from the wrong
    // entry shows up as a wrong number.
    form->list1_ = IntArray{1, 2, 3, 4, 5, 6, 7, 8, 9};
    form->mode_ = 1;
    // select_ 0 makes the rating row the active one, and select2_ counts the ratings from 0, so 1
    // is the middle button.
    form->select_ = 0;
    form->select2_ = 1;
    return form;
  }
  // The first item with exactly this text, or null. The pointer goes into shown.items, so it must
  // not be used after that Shown is gone. Where a text can be drawn more than once, the tests use
  // Texts and look at the places.
  static const Shown::Item* Find(const Shown& shown, const std::string& text) {
    for (const auto& i : shown.items) {
      if (i.text == text) return &i;
    }
    return nullptr;
  }
  // The widest fill of a bare window of that size.
  float PlainWindowWidest(SubForm& form, int32_t w, int32_t h) {
    // The window is drawn directly, without the evaluation's contents, which gives a width to
    // compare with. The third argument of a fill is its width; with no fill the result stays 0.
    Shown shown;
    form.DrawWindow(g, w, h, String(u"戦績評価"), 5, 10, 8, 0);
    float widest = 0;
    for (const auto& i : shown.items) {
      if (i.name == "FillRect") widest = std::max(widest, i.args[2]);
    }
    return widest;
  }
  // The images drawn {x, y, w, h}.
  static std::vector<std::array<float, 4>> Images(const Shown& shown) {
    std::vector<std::array<float, 4>> out;
    for (const auto& i : shown.items) {
      if (i.name == "DrawImage") out.push_back(i.args);
    }
    return out;
  }
  // All four numbers must match exactly. As synthetic frames differ in width, a match also tells
  // which frame was drawn.
  static bool HasImage(const Shown& shown, std::array<float, 4> want) {
    const auto all = Images(shown);
    return std::find(all.begin(), all.end(), want) != all.end();
  }
};

// These are the numbers of the window at its full size. Every expected place of the evaluation is
// measured from this box, so they must stay the ones the screen opens its window with.
const RefBox kEval = RefBoxOf(212, 205, 5, 10, 8);

// --- the evaluation ---

TEST_F(EvaluationDraw, TheRecordShowsSharesTruncatedAndDashesWhereNothingWasShared) {
  // The hit rate is hits over shots: 3 / (3 + 1) = 75%. Evasion is evades over evades and
  // defences: 1 / (1 + 2) = 33%, cut and not rounded. Four misses give 0% criticals and not
  // dashes, so that share also depends on shots having been fired; 2 of 3 gives 66%.
  struct Case {
    const char* name;
    std::array<int32_t, 9> records;  // hit, miss, critical, defence, evade, turn, fall, damage, defeat
    const char* hit;
    const char* critical;
    const char* evade;
  } cases[] = {
      {"nothing shot, nothing met", {0, 0, 0, 0, 0, 0, 0, 0, 0}, "--", "--", "--"},
      {"shots all missed", {0, 4, 0, 1, 0, 2, 0, 0, 0}, "0%", "0%", "0%"},
      {"hits without criticals", {3, 1, 0, 0, 2, 1, 0, 10, 1}, "75%", "0%", "100%"},
      {"thirds truncated", {3, 0, 2, 2, 1, 5, 0, 1234, 2}, "100%", "66%", "33%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Evaluation(c.records);
    Shown shown;
    Draw(form);
    const std::array<std::pair<std::string, const char*>, 3> left = {
        {{"命中率", c.hit}, {"ｸﾘﾃｨｶﾙ", c.critical}, {"回避率", c.evade}}};
    for (int32_t k = 0; k < 3; ++k) {
      const float y = F(kEval.T + 49 + 15 * k);
      const auto* label = Find(shown, left[static_cast<size_t>(k)].first);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->args[0], kEval.L + 10);
      EXPECT_EQ(label->args[1], y);
      EXPECT_EQ(label->rgb, kBlue);
      // Several rows can show the same text, such as three times "--" or "0%", so every item with
      // the text is searched for one at this row's place and colour.
      const auto values = shown.Texts(left[static_cast<size_t>(k)].second);
      const bool placed = std::any_of(values.begin(), values.end(), [y](const Shown::Item& i) {
        return i.args[0] == 90 && i.args[1] == y && i.rgb == kBlack;
      });
      EXPECT_TRUE(placed) << left[static_cast<size_t>(k)].second << " right of x 90 on row " << k;
    }
  }
  auto form = Evaluation({3, 0, 2, 2, 1, 5, 0, 1234, 2});
  Shown shown;
  Draw(form);
  struct Right {
    const char* value;
    const char* place;
    int32_t row;
  } rights[] = {{"1234pt", "8位", 0}, {"5回", "6位", 1}, {"2体", "9位", 2}};
  // With the places 1 to 9, damage is entry 7 and so eighth, turns entry 5 and sixth, defeats
  // entry 8 and ninth.
  for (const Right& r : rights) {
    SCOPED_TRACE(r.value);
    const float y = F(kEval.T + 49 + 15 * r.row);
    const auto* value = Find(shown, r.value);
    ASSERT_NE(value, nullptr);
    // For a text the third argument is the anchor, so comparing all four also checks that the
    // value is aligned to the right at R - 40.
    EXPECT_EQ(value->args, (std::array<float, 4>{F(kEval.R - 40), y, F(orvel::Graphics::ANCHOR_RIGHT | 16), 0}));
    EXPECT_EQ(value->rgb, kBlack);
    const auto* place = Find(shown, r.place);
    ASSERT_NE(place, nullptr) << "the place of the record's own entry";
    EXPECT_EQ(place->args[0], kEval.R - 10);
    EXPECT_EQ(place->args[1], y);
    EXPECT_EQ(place->rgb, kBlue);
  }
}

TEST_F(EvaluationDraw, WhileOpeningOnlyTheGrowingWindowIsDrawn) {
  auto form = Evaluation({1, 1, 1, 1, 1, 1, 1, 1, 1}, 12);
  // One draw at a given mode and frame, returning the widest fill, whether the record's first
  // label appeared, and the number of selectable areas. The same form is reused, so only these two
  // fields differ between draws.
  const auto widest = [&](int32_t mode, int32_t frame) {
    form->mode_ = mode;
    form->frame_ = frame;
    Shown shown;
    const auto areas = Draw(form);
    float w = 0;
    for (const auto& i : shown.items) {
      if (i.name == "FillRect") w = std::max(w, i.args[2]);
    }
    const bool record = Find(shown, "命中率") != nullptr;
    return std::make_tuple(w, record, Of(areas, GameView::ID_DLGSEL).size());
  };
  const auto [w0, record0, touches0] = widest(0, 0);
  const auto [w5, record5, touches5] = widest(0, 5);
  const auto [w10, record10, touches10] = widest(0, 10);
  // In mode 1 the window is at full size even with the frame at 0, which makes this draw the
  // measure for the tenth opening frame.
  const auto [shownW, shownRecord, shownTouches] = widest(1, 0);
  EXPECT_FALSE(record0 || record5 || record10) << "no record while opening";
  EXPECT_EQ(touches0 + touches5 + touches10, 0u);
  // A tenth of the full size, cut to whole points: 212 / 10 = 21 and 205 / 10 = 20.
  EXPECT_EQ(w0, PlainWindowWidest(*form, 21, 20)) << "the window starts 21 wide";
  EXPECT_GT(w5, w0);
  EXPECT_LT(w5, w10);
  EXPECT_EQ(w10, shownW) << "full size at the tenth frame";
  EXPECT_TRUE(shownRecord);
  EXPECT_EQ(shownTouches, 4u) << "three ratings and the friend request";
}

TEST_F(EvaluationDraw, TheRatingButtonsRegisterTheirValuesTheChosenOneFilledWithItsStarsLit) {
  // Frame n of such a bank is n wider than the base width, so here a dark star, frame 0, is 7 wide
  // and a lit one, frame 1, is 8.
  SheetBanks({{180, 7, 7}});
  auto form = Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0});
  for (const int32_t active : {0, 1}) {
    SCOPED_TRACE(active);
    form->select_ = active == 0 ? 0 : 1;
    form->select2_ = 2;
    Shown shown;
    const auto areas = Draw(form);
    std::vector<RefArea> want;
    for (int32_t i = 1; i <= 3; ++i) {
      // The third number of the division is the centre of the slot. The 55 wide button starts 27
      // left of it, and its stars start at -22, -7 and +8 from it.
      const int32_t cx = AppData::GetEvenlyDivisionArea(kEval.L + 3, kEval.R - 3, 0, i - 1, 3)[2];
      want.push_back({GameView::ID_DLGSEL, GameView::VALUE_SELECT2 | (i - 1), cx - 27, kEval.B - 24, 55, 17,
                      TouchOption::FLAG_TOUCH_RECT});
      for (int32_t j = 0; j < 3; ++j) {
        // Button i lights its first i stars: the second button has widths 8, 8 and 7.
        const float w = j < i ? 8 : 7;
        EXPECT_TRUE(HasImage(shown, {F(cx + 15 * j - 22), F(kEval.B - 22), w, 7}))
            << "button " << i << " star " << j << (j < i ? " lit" : " dark");
      }
    }
    const auto ratings = Of(areas, GameView::ID_DLGSEL);
    ASSERT_GE(ratings.size(), 3u);
    // The friend request is registered under the same id, so the three ratings are compared as the
    // first three areas and not as the whole list.
    EXPECT_EQ(std::vector<RefArea>(ratings.begin(), ratings.begin() + 3), InView(*form, want));
    const auto fills = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
    // select2_ is 2, so the fill belongs to the third slot, index 2 of the division.
    const int32_t third = AppData::GetEvenlyDivisionArea(kEval.L + 3, kEval.R - 3, 0, 2, 3)[2] - 27;
    if (active == 0) {
      ASSERT_EQ(fills.size(), 1u);
      EXPECT_EQ(fills[0].args, (std::array<float, 4>{F(third), F(kEval.B - 24), 55, 17}));
    } else {
      EXPECT_TRUE(fills.empty()) << "no choice shows while the row is not active";
    }
  }
}

// Each hidden case breaks one condition and leaves the others met, so a failing row names the
// condition. Five friends on both sides still allow a request, six on either side do not, and an
// unknown count does not hide the button.
TEST_F(EvaluationDraw, TheFriendRequestShowsOnlyForATeamThatCanStillBeAsked) {
  struct Case {
    const char* name;
    int64_t team;
    int32_t requested, mine, theirs;
    bool shown;
  } cases[] = {
      {"a team, counts unknown", 12, 0, -1, -1, true},
      {"a team, both below six", 12, 0, 5, 5, true},
      {"no team", -1, 0, 0, 0, false},
      {"already asked", 12, 1, 0, 0, false},
      {"the player's team is full", 12, 0, 6, 0, false},
      {"the consort's team is full", 12, 0, 0, 6, false},
  };
  // The button lies 10 below the window's bottom edge, so that edge is taken from the layout with
  // the same numbers as kEval.
  const int32_t wb = game::MyFormBase::GetWindowLayout(212, 205, 5, 10, 8)[game::MyFormBase::WNDRET_BOTTOM];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0}, c.team);
    form->value4_ = c.requested;
    App().advMyFriendNum_ = c.mine;
    App().advConsortFriendNum_ = c.theirs;
    Shown shown;
    const auto areas = Draw(form);
    std::vector<RefArea> button;
    for (const RefArea& a : Of(areas, GameView::ID_DLGSEL)) {
      // The ratings share the button's id, so its value is what tells it apart.
      if (a.value == GameView::VALUE_DUMMY) button.push_back(a);
    }
    EXPECT_EQ(Find(shown, "申請してみる") != nullptr, c.shown);
    if (!c.shown) {
      EXPECT_TRUE(button.empty());
      continue;
    }
    ASSERT_EQ(button.size(), 1u);
    // The form's window position is added by hand to get the place in the view, and the size has
    // to come out as exactly 130 x 25.
    EXPECT_EQ(button[0], (RefArea{GameView::ID_DLGSEL, GameView::VALUE_DUMMY, 55 + form->GetWindowPosition()[0],
                                  wb + 10 + form->GetWindowPosition()[1], 130, 25, TouchOption::FLAG_TOUCH_LIGHT}))
        << "no margins";
    bool keyed = false;
    // The key is not part of RefArea, so it is looked up in the components that the last draw left
    // registered in the game view.
    for (const auto& comp : GameView::GetInstance().GetComponents()) {
      if (comp->value == GameView::VALUE_DUMMY && comp->option && !comp->option->keys.IsNull()) {
        keyed = comp->option->keys.Length() == 1 && comp->option->keys[0] == orvel::Canvas::KEY_USER1;
      }
    }
    EXPECT_TRUE(keyed) << "the button answers the user key";
  }
}

TEST_F(EvaluationDraw, TheFriendRequestHidesForATeamThatIsAlreadyAFriend) {
  OnlineScope online;
  // Declared after the online scope, the guard runs before that scope ends, and it runs even when
  // an assertion leaves the test early.
  const sys::ScopeGuard reset([] { game::MyFriend::ResetForTest(); });
  game::MyFriend::GetInstance().SetFriendName(u"Ace");
  // After the OK line the friend's row starts with the team id, 12, which is the number
  // CheckFriend is asked for below.
  Answer("friend/friend_get.php", "OK\n12|Bo|3|5|0");
  game::MyFriend::GetInstance().CgiGetFriendList();
  ASSERT_TRUE(App().CheckFriend(12));
  // Team 13 is not in the list. It shows that the button hides because of the friendship and not
  // because the list was fetched.
  for (const int64_t team : {12, 13}) {
    SCOPED_TRACE(team);
    auto form = Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0}, team);
    Shown shown;
    Draw(form);
    EXPECT_EQ(Find(shown, "申請してみる") != nullptr, team == 13);
  }
}

TEST_F(EvaluationDraw, TheFriendCountsShowDashesWhenACountIsUnknown) {
  auto form = Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0}, 12);
  const float y = F(kEval.T + 113);
  struct Case {
    int32_t count;
    const char* text;
    int32_t rgb;
  } cases[] = {{-1, "--", kGrey}, {4, "4件", kBlack}};
  // Either team's count, the other one known: the player's at x 115, the
  // consort's at the window's right less 10.
  for (const bool consorts : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(consorts ? "the consort's " : "the player's ") + c.text);
      // The side not under test is always 3, a number neither case uses, so its text occurs once
      // and its place can be checked without a search.
      App().advMyFriendNum_ = consorts ? 3 : c.count;
      App().advConsortFriendNum_ = consorts ? c.count : 3;
      Shown shown;
      Draw(form);
      const auto other = shown.Texts("3件");
      ASSERT_EQ(other.size(), 1u);
      EXPECT_EQ(other[0].args[0], consorts ? 115 : kEval.R - 10);
      EXPECT_EQ(other[0].args[1], y);
      // With an empty record the three shares show "--" as well, so an unknown count is recognised
      // by place and colour and not by its text alone.
      const auto theirs = shown.Texts(c.text);
      const float x = consorts ? F(kEval.R - 10) : 115.0f;
      const bool placed = std::any_of(theirs.begin(), theirs.end(), [&](const Shown::Item& i) {
        return i.args[0] == x && i.args[1] == y && i.rgb == c.rgb;
      });
      EXPECT_TRUE(placed);
    }
  }
}

TEST_F(EvaluationDraw, TheConsortsNameAndTeamDrawAsPlainText) {
  auto form = Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0}, 12);
  // The tab goes from both strings. In the name the opening bracket becomes a wide one and the
  // closing one stays, while in the team's name both become wide.
  form->chara_->name_ = String(u"<co=255,0,0>\tAce");
  form->chara_->belongTeam_ = String(u"<1>Wings\t");
  Shown shown;
  Draw(form);
  const auto* name = Find(shown, "＜co=255,0,0>Ace");
  ASSERT_NE(name, nullptr) << "the markup and the tab of the name do not survive";
  EXPECT_EQ(name->args[0], kEval.L + 60);
  const auto teams = shown.Texts("＜1＞Wings");
  ASSERT_EQ(teams.size(), 2u) << "on the card and in the friend counts";
  EXPECT_EQ(teams[0].rgb, kBlue);
  // Only the id is changed and the team's name is kept, so the grey has to come from the id.
  form->chara_->belongTeamId_ = -1;
  Shown teamless;
  Draw(form);
  const auto grey = teamless.Texts("＜1＞Wings");
  ASSERT_FALSE(grey.empty());
  EXPECT_EQ(grey[0].rgb, kGrey) << "a consort of no team is greyed";
}

// --- the aircraft book's index ---

class BookIndexDraw : public EvaluationDraw {
 protected:
  void SetUp() override {
    EvaluationDraw::SetUp();
    // Kept before the assertions below, so that TearDown puts the content's models back even if
    // the set-up stops halfway.
    saved_ = App().airplaneData_;
    ASSERT_FALSE(saved_.IsNull());
    // Two models of the content as models 0 (found) and 1 (not found).
    std::vector<std::shared_ptr<game::AirplaneData>> models;
    // Empty slots of the content are passed over. The models are copied, so setting their found
    // flag does not alter the content's own.
    for (int32_t i = 0; i < saved_.Length() && models.size() < 2; ++i) {
      if (!saved_[i]) continue;
      models.push_back(std::make_shared<game::AirplaneData>(*saved_[i]));
      // The size is read after the push, so it is 1 for the first model, which is marked found,
      // and 2 for the second, which is not.
      models.back()->isAcquire_ = models.size() == 1;
    }
    ASSERT_EQ(models.size(), 2u);
    App().airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>{models[0], models[1]};
  }
  void TearDown() override {
    App().airplaneData_ = saved_;
    EvaluationDraw::TearDown();
  }
  // One page of type 3: the found model, an empty line, the unfound model.
  SubFormPtr Index(int32_t select) {
    auto form = Over(SubForm::TYPE_AIRPLANE_BOOKLIST);
    form->list1_ = IntArray{3};
    // One array per page, each entry a model's index, with -1 for an empty line. Row numbers
    // therefore differ from model numbers: model 1 is on row 2.
    form->qlist1_ = {IntArray{0, -1, 1}};
    form->page_ = 0;
    form->scrollValue_ = 0;
    form->select_ = select;
    return form;
  }
  sys::Array<std::shared_ptr<game::AirplaneData>> saved_;
};

const RefBox kBook = RefBoxOf(218, 186, 8, 24, 21);

TEST_F(BookIndexDraw, LinesRegisterTheirHighlightTheEmptyOneShorterAndTheCountIgnoresIt) {
  auto form = Index(1);
  Shown shown;
  Draw(form);
  const auto rows = WithId(FlaggedAreas(), GameView::ID_SLIST);
  // The expected areas go through AddTouch like the drawn ones, so whatever the view does to a
  // rectangle on registering it applies to both sides.
  const auto want = ExpectedAreas(
      g, form->GetWindowPosition(),
      [](orvel::Graphics& on) {
        for (int32_t i = 0; i < 3; ++i) {
          // The empty line starts 20 further left than a model's line. As the width is R - x0 -
          // 80, its area is R - L - 90 wide and a model's R - L - 110.
          const int32_t x0 = i == 1 ? kBook.L + 10 : kBook.L + 30;
          GameView::AddTouch(on, GameView::ID_SLIST, x0 - 1, kBook.T + 9 + 19 * i - 1, kBook.R - x0 - 80, 14,
                             GameView::VALUE_SELECT | i);
        }
      },
      true);
  EXPECT_EQ(rows, WithId(want, GameView::ID_SLIST)) << "each line valued by its row, the empty one from L + 9";
  const auto fills = shown.Fills(AppData::COLOR_SELECT_BG & 0xFFFFFF);
  ASSERT_EQ(fills.size(), 1u);
  // This is the empty row's own rectangle: x is L + 10 - 1 and y is T + 9 + 19 - 1 = T + 27.
  EXPECT_EQ(fills[0].args, (std::array<float, 4>{F(kBook.L + 9), F(kBook.T + 27), F(kBook.R - kBook.L - 90), 14}));
  const auto* count = Find(shown, "1 / 3種類");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->args[0], kBook.R - 55);
  EXPECT_EQ(Find(shown, "タッチで詳細を確認します"), nullptr) << "no footer on an empty line";
  EXPECT_EQ(Find(shown, "この機体は未発見です"), nullptr);
}

TEST_F(BookIndexDraw, TheFooterAndTheHiddenNameFollowTheSelectedLine) {
  struct Case {
    int32_t select;
    const char* footer;
    int32_t footerRgb;
    // The unfound model's dashes are grey while another line is selected and take the selection's
    // text colour when the cursor is on them, as in the second case.
    int32_t hiddenRgb;
  } cases[] = {{0, "タッチで詳細を確認します", kBlack, kGrey},
               {2, "この機体は未発見です", kBlue, AppData::COLOR_SELECT_TEXT & 0xFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select);
    auto form = Index(c.select);
    Shown shown;
    Draw(form);
    const auto* footer = Find(shown, c.footer);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->args[0], 120);
    EXPECT_EQ(footer->args[1], kBook.FY);
    EXPECT_EQ(footer->rgb, c.footerRgb);
    const auto* hidden = Find(shown, "------------");
    ASSERT_NE(hidden, nullptr);
    // Row 2 lies two steps of 19 below the first, hence 38.
    EXPECT_EQ(hidden->args[1], kBook.T + 9 + 38);
    EXPECT_EQ(hidden->rgb, c.hiddenRgb);
    const String name = App().airplaneData_[0]->GetName();
    EXPECT_NE(Find(shown, name.ToUtf8()), nullptr) << "the found model is named";
    EXPECT_EQ(Find(shown, App().airplaneData_[1]->GetName().ToUtf8()), nullptr) << "the unfound one is not";
  }
}

TEST_F(BookIndexDraw, TheCursorShowsOnlyWhileTheIndexIsOnTop) {
  SheetBanks({{AppData::RESCOM_FINGER_R, 9, 9}});
  auto form = Index(2);
  // The finger follows the selected row: 38 down for row 2 and 10 more within the line. Its size
  // of 9 x 9 is that of the bank's first frame.
  const std::array<float, 4> finger{F(kBook.L + 4), F(kBook.T + 9 + 38 + 10), 9, 9};
  {
    Shown shown;
    Draw(form);
    EXPECT_TRUE(HasImage(shown, finger));
  }
  // The index is still drawn directly after this, so the cursor goes missing because of the screen
  // above it and not because the index was left undrawn.
  Open(std::make_shared<SubForm>(SubForm::TYPE_DIALOG));
  Shown shown;
  Draw(form);
  EXPECT_FALSE(HasImage(shown, finger)) << "a screen over the index takes the cursor";
}

// --- the card overwrite ---

TEST_F(EvaluationDraw, TheOfferedCardsLiftTheChosenOneWithTouchAreasWhereTheyAreDrawn) {
  // Face frames 30 + type wide, digit frames 9 + value - 1 wide.
  SheetBanks({{Card::RESFIELD_CARD, 30, 40}, {Card::RESFIELD_CARDNUM, 9, 9}});
  // The card pictures are looked up in the field set, so it is pointed at the common set, where
  // the synthetic banks were put.
  App().resField_ = App().resCom_;
  const RefBox b = RefBoxOf(212, 144, 8, 24, 21);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_CARD_REPAINT);
  // The source shows the face 30 wide, frame 0, and the digit of value 3 in a frame 9 + 3 - 1 = 11
  // wide.
  form->card_ = std::make_shared<Card>(Card::TYPE_ATTACK, 3);
  Over(form);
  // The test does not fill this list; opening the screen does. It offers the three types other
  // than the source's own.
  ASSERT_EQ(std::vector<int32_t>(form->list1_.begin(), form->list1_.end()), (std::vector<int32_t>{1, 2, 3}));
  form->select_ = 1;
  Shown shown;
  const auto areas = Of(Draw(form), GameView::ID_DLGSEL);
  EXPECT_TRUE(HasImage(shown, {F(b.L + 6), F(b.T + 14), 30, 40})) << "the source's face";
  EXPECT_TRUE(HasImage(shown, {F(b.L + 23), F(b.T + 18), 11, 9})) << "the source's value";
  std::vector<RefArea> want;
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const int32_t x = b.L + 66 + 37 * i;
    // The chosen card sits 4 higher than its neighbours, and its digit and touch area are measured
    // from the same y, so they rise with it.
    const int32_t y = i == 1 ? b.T + 10 : b.T + 14;
    EXPECT_TRUE(HasImage(shown, {F(x + 1), F(y), F(30 + i + 1), 40})) << "the face of type " << i + 1;
    EXPECT_TRUE(HasImage(shown, {F(x + 18), F(y + 4), 11, 9})) << "the source's value on it";
    want.push_back({GameView::ID_DLGSEL, GameView::VALUE_SELECT | i, x, y - 1, 35, 52, TouchOption::FLAG_MARKER});
  }
  EXPECT_EQ(areas, Of(InView(*form, want), GameView::ID_DLGSEL));
  const auto* footer = Find(shown, "タッチで実行します");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->args[1], b.FY);
}

// --- the chain ---

TEST_F(EvaluationDraw, TheChainHandsTheseTypesToTheirScreensAndPassesOthersOn) {
  struct Case {
    int32_t type;
    const char* title;
  } cases[] = {{SubForm::TYPE_CONSORT_RESULT, "今回の評価を送信しましょう"},
               {SubForm::TYPE_AIRPLANE_BOOKLIST, "機体図鑑 索引"},
               {SubForm::TYPE_CARD_REPAINT, "どのカードへ上書きしますか？"},
               {SubForm::TYPE_ATTRIBUTE_CHART, "属性相性"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The evaluation needs a unit and a pilot to draw, so it comes from the helper; the other
    // types are simply opened.
    auto form = c.type == SubForm::TYPE_CONSORT_RESULT ? Evaluation({0, 0, 0, 0, 0, 0, 0, 0, 0}) : Over(c.type);
    Shown shown;
    Draw(form);
    // Only the start of the text has to match, so a title that carries more after it still counts.
    const bool drawn = std::any_of(shown.items.begin(), shown.items.end(),
                                   [&c](const Shown::Item& i) { return i.text.find(c.title) == 0; });
    EXPECT_TRUE(drawn);
  }
}

}  // namespace
}  // namespace gametest
