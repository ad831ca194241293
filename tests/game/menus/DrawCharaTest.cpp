// The scroll bars' touch areas, the character list's rows (how many, where
// they register, the selection band of a filled and an empty slot, the
// unaffordable price) and the list screens' windows.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/DrawCharaKit.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::MyFormBase;

// Every text a drawing shows, with the colour (RGB) it is drawn in.
class ListTexts final : public orvel::Graphics::DrawObserver {
 public:
  // One text as it was drawn: the string in UTF-8, the call's four arguments (the tests read
  // args[0] as x and args[1] as y) and the colour without its alpha.
  struct Text {
    std::string text;
    std::array<float, 4> args;
    int32_t rgb;
  };
  // Takes the observer's place for the object's lifetime. The destructor puts the former one back,
  // so nested observers must end in reverse order, as scoped locals do.
  ListTexts() : previous_(orvel::Graphics::GetDrawObserver()) { orvel::Graphics::SetDrawObserver(this); }
  ~ListTexts() override { orvel::Graphics::SetDrawObserver(previous_); }
  ListTexts(const ListTexts&) = delete;
  ListTexts& operator=(const ListTexts&) = delete;
  // The colour is read from g during the call, because the next text may be drawn in another one.
  // Calls without text, such as fills and images, are dropped, and nothing is passed on to the
  // previous observer.
  void OnDraw(const orvel::Graphics& g, const orvel::Graphics::DrawCall& call) override {
    if (call.Text != nullptr) texts.push_back({call.Text->ToUtf8(), call.Args, g.GetColor() & 0xFFFFFF});
  }
  std::vector<Text> texts;

 private:
  orvel::Graphics::DrawObserver* previous_;
};

class DrawChara : public DrawCharaBench {
 protected:
  // The list window's layout of the member list.
  static MyFormBase::WindowLayout ListWindow(int32_t height = 186) {
    // The edges are relative to the window. They fit as they stand when a test calls DrawCharaList
    // or DrawScroll itself; after a whole Draw the window's position has to be added.
    return MyFormBase::GetWindowLayout(222, height, 8, 24, 21);
  }
  // A screen of type opened on the bench, its list the pilots given.
  std::shared_ptr<SubForm> ListScreen(int32_t type, const game::IntArray& list) {
    // The frame runs before the fields are set, so that whatever opening leaves in them gives way
    // to the test's list, scroll and selection.
    auto form = Open(type);
    Frame();
    form->list1_ = list;
    form->scrollValue_ = 0;
    form->select_ = 0;
    return form;
  }
  // The y a row's text is drawn at; its touch area and band begin one point higher. The row is the
  // place on the page, not the index in the list: with a scroll of 1, entry 2 is at place 1, so
  // BOX_TOP + 9 + 19 = BOX_TOP + 28.
  static int32_t RowTop(const MyFormBase::WindowLayout& wnd, int32_t row) {
    return wnd[MyFormBase::WNDRET_BOX_TOP] + 9 + 19 * row;
  }
};

// Both bars take the same place, 3 wide, starting 2 right of the box and 1 below its top. They
// differ in id and in the value they report, and expand lengthens the bar downwards without moving
// its top.
TEST_F(DrawChara, TheScrollBarsRegisterRightOfTheBoxWithTheListsLengthAndPage) {
  const auto form = Open(SubForm::TYPE_CHARALIST);
  const auto wnd = ListWindow();
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  // The bar stops one point short of the box at each end, hence the 2.
  const int32_t height = wnd[MyFormBase::WNDRET_BOX_BOTTOM] - top - 2;
  struct Case {
    const char* what;
    bool second;
    int32_t expand;
    int32_t id, value, h;
  } cases[] = {
      {"the first bar", false, 0, GameView::ID_VSCROLLBAR, GameView::VALUE_SCROLL, height},
      {"the first bar, longer", false, 7, GameView::ID_VSCROLLBAR, GameView::VALUE_SCROLL, height + 7},
      {"the second bar, its own value", true, 0, GameView::ID_VSCROLLBAR2, GameView::VALUE_SCROLL_SELECT,
       height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Areas returns copies, which matters here: Reference goes through Areas too and clears the
    // view's components before the two results are compared.
    const auto areas = Areas([&] {
      if (c.second) {
        form->DrawScroll2(g, wnd, 9, 4, c.expand, GameView::VALUE_SELECT2, GameView::VALUE_SCROLL_SELECT);
      } else {
        form->DrawScroll(g, wnd, 9, 4, c.expand, GameView::VALUE_SELECT2);
      }
    });
    EXPECT_EQ(areas, Reference(c.id, right + 2, top + 1, 3, c.h, c.value, {9, 4, GameView::VALUE_SELECT2}));
    EXPECT_EQ(ScrollArgs(c.id), (std::vector<int32_t>{9, 4, GameView::VALUE_SELECT2}));
  }
}

// The page is cut at the smaller of scroll + showMax and the list's length. A scroll at or beyond
// the end must leave the rows out, yet still draw the header and register the bar.
TEST_F(DrawChara, AListDrawsTheRowsOfItsPageAndNoneFromItsEndOn) {
  const int32_t a = AddChara(Character::TYPE_NPC_PILOT);
  const int32_t b = AddChara(Character::TYPE_NPC_PILOT);
  const int32_t c = AddChara(Character::TYPE_NPC_PILOT);
  const auto form = ListScreen(SubForm::TYPE_CHARALIST, game::IntArray{a, b, c});
  const auto wnd = ListWindow();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
  struct Case {
    const char* what;
    int32_t scroll, showMax;
    std::vector<int32_t> rows;
  } cases[] = {
      {"three of a page of six", 0, 6, {0, 1, 2}},
      {"a page of two", 0, 2, {0, 1}},
      {"from the second on", 1, 6, {1, 2}},
      {"at the end: the header alone", 3, 6, {}},
      {"past the end", 5, 6, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Written straight into the form, so that a scroll past the end (5 in a list of 3) reaches the
    // drawing as it is.
    form->scrollValue_ = k.scroll;
    std::vector<Area> want;
    for (const int32_t row : k.rows) {
      // The place follows the scroll but the value does not. With a scroll of 1, entry 1 is at
      // place 0, its area starting at BOX_TOP + 8, and still reports VALUE_SELECT + 1, so a tap
      // names the list entry.
      const int32_t e = RowTop(wnd, row - k.scroll);
      const auto one = Reference(GameView::ID_SLIST, left + 9, e - 1, right - left - 18, 14, GameView::VALUE_SELECT + row);
      want.insert(want.end(), one.begin(), one.end());
    }
    // Drawn after all the references, since each of those empties the view; the scroll arguments
    // checked below are therefore this drawing's.
    const auto areas = Areas([&] { form->DrawCharaList(g, wnd, SubForm::CHARALISTPAGE_MAIN, form->list1_, k.showMax); });
    // Rows side by side share their edge: the view trims the lower one's.
    const auto rows = Only(areas, GameView::ID_SLIST);
    ASSERT_EQ(rows.size(), want.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      // Id, value, x and width must match exactly. Each reference was registered alone, without a
      // neighbour to trim it, so y may differ by one and the height is not compared.
      EXPECT_EQ((std::array<int32_t, 3>{rows[i][0], rows[i][1], rows[i][2]}),
                (std::array<int32_t, 3>{want[i][0], want[i][1], want[i][2]}));
      EXPECT_EQ(rows[i][4], want[i][4]);
      EXPECT_NEAR(rows[i][3], want[i][3], 1);
    }
    EXPECT_EQ(ScrollArgs(GameView::ID_VSCROLLBAR), (std::vector<int32_t>{3, k.showMax, GameView::VALUE_SELECT}));
    // The header stands above the box; the rows inside it.
    EXPECT_GT(Lit(left, top - 16, right - left, 15), 0) << "the header";
    // Compared as a yes or no, so a page without rows must leave the inside of the box wholly
    // dark. The strip spans six rows, the largest page used here.
    EXPECT_EQ(Lit(left, top + 4, right - left, 19 * 6) > 0, !k.rows.empty()) << "rows drawn";
  }
}

// An entry of -1 is the empty slot. It keeps its touch area like any other row, but its band
// begins at left + 9, where a pupil's begins at left + 29.
TEST_F(DrawChara, AnEmptySlotIsSelectableWithItsBandTwentyPointsFurtherLeft) {
  const int32_t a = AddChara(Character::TYPE_PUPIL);
  const auto form = ListScreen(SubForm::TYPE_PUPIL_SELECT_LIST, game::IntArray{-1, a});
  const auto wnd = ListWindow(148);
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  // The pixel test compares red, green and blue only, so the alpha byte is masked off.
  const int32_t band = AppData::COLOR_SELECT_BG & 0xFFFFFF;
  struct Case {
    const char* what;
    int32_t select;
    int32_t bandLeft;
  } cases[] = {{"the empty slot", 0, left + 9}, {"a pupil", 1, left + 29}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form->select_ = c.select;
    const auto areas = Areas([&] { form->DrawCharaList(g, wnd, SubForm::CHARALISTPAGE_MAIN, form->list1_, 4); });
    const auto rows = Only(areas, GameView::ID_SLIST);
    ASSERT_EQ(rows.size(), 2u) << "both rows take taps";
    EXPECT_EQ(rows[0][1], GameView::VALUE_SELECT + 0);
    const int32_t e = RowTop(wnd, c.select);
    // Two single columns pin the band's left edge: none of its colour just before it, and at least
    // 10 of the 14 pixels on it, which leaves room for a few covered by other drawing.
    EXPECT_EQ(Count(c.bandLeft - 1, e - 1, 1, 14, band), 0) << "nothing left of the band";
    EXPECT_GE(Count(c.bandLeft, e - 1, 1, 14, band), 10) << "the band's first column";
  }
}

// The money, 1000, lies between the two prices, 500 and 1,000,000, so one drawing shows both the
// normal and the red price.
TEST_F(DrawChara, AnApplicantThePlayerCannotPayShowsItsPriceInRedAndTheRestInTheNormalColour) {
  const auto& leader = App().characters_[AppData::CHARA_LEADER];
  auto form = Open(SubForm::TYPE_RECRUIT_LIST);
  // Emptied first, so that rows 0 and 1 are exactly the two applicants added below.
  form->ary1_.clear();
  App().save_->lngs[AppData::SAVEL_MONEY] = 1000;
  for (const int32_t price : {500, 1'000'000}) {
    // Each pack holds its own copy of the leader; setting the type and name on it leaves the
    // leader in characters_ as it was.
    auto pack = std::make_shared<game::DataPack>(std::make_shared<Character>(*leader));
    pack->GetChara()->type_ = Character::TYPE_NPC_PILOT;
    pack->GetChara()->omit_ = orvel::String(u"Ace");
    pack->opt_ = {price};
    form->ary1_.push_back(pack);
  }
  form->scrollValue_ = 0;
  form->select_ = 5;  // no row selected: every row in its own colours
  const auto wnd = ListWindow();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  const int32_t right = wnd[MyFormBase::WNDRET_BOX_RIGHT];
  // Called for its cleared screen, not for the areas it returns: the pixel counts below must see
  // this drawing alone. The applicants come from ary1_, so the id list passed is an empty one.
  Areas([&] { form->DrawCharaList(g, wnd, SubForm::CHARALISTPAGE_RECRUIT, game::IntArray(), 6); });
  for (int32_t row = 0; row < 2; ++row) {
    SCOPED_TRACE(row == 0 ? "affordable" : "too dear");
    const int32_t e = RowTop(wnd, row);
    const int32_t priceReds = Reds(right - 70, e, 60, 13);
    if (row == 0) {
      EXPECT_EQ(priceReds, 0);
    } else {
      EXPECT_GT(priceReds, 10);
    }
    // Checked for both rows: the red must be confined to the price and not carry over into the
    // columns from left + 30 to left + 119.
    EXPECT_EQ(Reds(left + 30, e, 90, 13), 0) << "the name and team columns";
  }
}

TEST_F(DrawChara, TheNewPupilsRowShowsItsOwnHintOnEveryPageKind) {
  const int32_t pupil = AddChara(Character::TYPE_PUPIL);
  const auto form = ListScreen(SubForm::TYPE_PUPIL_SELECT_LIST, game::IntArray{-1, pupil});
  // page_ counts through these tabs, so pages 0 to 2 in the loop are the main page and the two
  // status pages.
  form->tabs_ = game::IntArray{SubForm::CHARALISTPAGE_MAIN, SubForm::CHARALISTPAGE_STATUS1,
                               SubForm::CHARALISTPAGE_STATUS2};
  // Draws the whole form and returns those of the two hints that appeared, in drawing order. The
  // recorder is local, so each call starts with nothing recorded.
  const auto hints = [&] {
    DrawRecorder recorder;
    form->Draw(g);
    std::vector<std::string> out;
    for (const auto& t : recorder.Named("DrawString")) {
      if (t.text == "タッチして新弟子を作成します" || t.text == "タッチで詳細を見ます") out.push_back(t.text);
    }
    return out;
  };
  for (int32_t page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    form->page_ = page;
    form->select_ = 0;
    // The whole list is compared, so the detail hint appearing beside the new pupil's hint would
    // fail too.
    EXPECT_EQ(hints(), std::vector<std::string>{"タッチして新弟子を作成します"});
    // A pupil's row: the detail hint on the main page, its summary on the
    // status pages.
    form->select_ = 1;
    EXPECT_EQ(hints().size(), page == 0 ? 1u : 0u);
  }
}

// The team's colour depends on type and state together. The third applicant is neither case and
// shows the ordinary dark text colour.
TEST_F(DrawChara, AnApplicantsTeamIsGreyForAPilotForHireAndBlueForAMemberOfAnotherTeam) {
  const auto& leader = App().characters_[AppData::CHARA_LEADER];
  auto form = Open(SubForm::TYPE_RECRUIT_LIST);
  form->ary1_.clear();
  struct Case {
    const char* what;
    int32_t type, state, rgb;
  } cases[] = {{"a pilot for hire", Character::TYPE_NPC_PILOT, 0, 0x808080},
               {"a member of another team", Character::TYPE_NETWORK, Character::STATE_MEMBER, 0x0000FF},
               {"anyone else", Character::TYPE_PC, 0, 0x1E1E1E}};
  for (const Case& c : cases) {
    auto pack = std::make_shared<game::DataPack>(std::make_shared<Character>(*leader));
    pack->GetChara()->type_ = c.type;
    pack->GetChara()->state_ = c.state;
    pack->opt_ = {0};
    form->ary1_.push_back(pack);
  }
  form->scrollValue_ = 0;
  form->select_ = 5;  // no row selected
  const auto wnd = ListWindow();
  const int32_t left = wnd[MyFormBase::WNDRET_BOX_LEFT];
  // Set up only now, so it records nothing but the list drawn next. Colours come from the draw
  // calls, not the pixels, so no screen needs clearing.
  ListTexts seen;
  form->DrawCharaList(g, wnd, SubForm::CHARALISTPAGE_RECRUIT, game::IntArray(), 6);
  for (int32_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(cases[row].what);
    const int32_t e = RowTop(wnd, row);
    std::vector<int32_t> teams;
    for (const auto& t : seen.texts) {
      // A team is known by its place alone: the text starting at left + 86 on the row's own line.
      // Comparing with a list of one colour also fails if the team is missing or drawn twice.
      if (t.args[0] == left + 86 && t.args[1] == e) teams.push_back(t.rgb);
    }
    EXPECT_EQ(teams, std::vector<int32_t>{cases[row].rgb});
  }
}

// Eight pilots are more than either page holds, so the count of rows is set by the page and not by
// the list's end.
TEST_F(DrawChara, TheMemberListsShowSixRowsInATallWindowAndThePupilListsFour) {
  game::IntArray list(8);
  for (int32_t i = 0; i < 8; ++i) list[i] = AddChara(Character::TYPE_PUPIL);
  struct Case {
    int32_t type;
    int32_t height, rows;
  } cases[] = {{SubForm::TYPE_CHARALIST, 186, 6},
               {SubForm::TYPE_PUPIL_SELECT_LIST, 148, 4},
               {SubForm::TYPE_PUPIL_DELETE_LIST, 148, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const auto form = ListScreen(c.type, list);
    auto areas = Areas([&] { form->Draw(g); });
    // Draw places the window on the screen, so the reference adds this origin to the layout's
    // window-relative edges.
    const auto origin = form->GetWindowPosition();
    const auto wnd = ListWindow(c.height);
    const int32_t top = wnd[MyFormBase::WNDRET_BOX_TOP];
    const auto bar = Only(areas, GameView::ID_VSCROLLBAR);
    EXPECT_EQ(bar, Reference(GameView::ID_VSCROLLBAR, origin[0] + wnd[MyFormBase::WNDRET_BOX_RIGHT] + 2,
                             origin[1] + top + 1, 3, wnd[MyFormBase::WNDRET_BOX_BOTTOM] - top - 2,
                             GameView::VALUE_SCROLL, {8, c.rows, GameView::VALUE_SELECT}));
    // Reference has replaced the view's areas with its own, so the form is drawn again before its
    // scroll arguments and rows are read.
    areas = Areas([&] { form->Draw(g); });
    EXPECT_EQ(ScrollArgs(GameView::ID_VSCROLLBAR), (std::vector<int32_t>{8, c.rows, GameView::VALUE_SELECT}));
    EXPECT_EQ(Only(areas, GameView::ID_SLIST).size(), static_cast<size_t>(c.rows));
    // Pop must close this very form; it is popped and a frame run so that the next case opens its
    // screen without this one over it.
    ASSERT_TRUE(Top() == form);
    form->Pop(-1);
    Frame();
  }
}

// A list row's pilot is a bust standing on the row's place (L + 17,
// e + 13) by its shoulders' lower edge, its head beside the row's text:
// from the clip's top (e - 5) it ends with the row's band (e - 1 to
// e + 13), so it hangs neither below the highlighted row nor into the
// next one. The card's header shows the same bust on its line, above the
// portrait's frame. Whichever body, so however low the head sits.
TEST_F(PackedPilots, AListRowsPilotIsABustThatEndsBeforeTheNextRow) {
  // With e at 100 the list row's bust must lie within 95 to 113 and the header's within 95 to 125.
  constexpr int32_t x = 60, e = 100;
  const struct {
    const char* what;
    int32_t frame, place, top, bottom;
  } cases[] = {
      {"a list row, inside the row's band (e - 1, 14 high)", 1, e + 13, e - 5, e + 13},
      {"the card's header (HY + 14, the frame at T + 9 = HY + 25)", 2, e + 14, e - 5, e + 25},
  };
  for (const auto& c : cases) {
    for (const int32_t body : {0, 1, 2, 5}) {
      SCOPED_TRACE(std::string(c.what) + ", body " + std::to_string(body));
      leader_->body_ = game::IntArray{body};
      const auto r = Figure(AppData::RESBODY_BUSTUP, c.frame, x, c.place);
      // A right bound of -1 means nothing was lit. Without this stop the bounds below would be
      // judged on an empty picture.
      ASSERT_NE(r[2], -1) << "the pilot shows";
      EXPECT_GE(r[1], c.top);
      EXPECT_LE(r[3], c.bottom);
      // The limits above would also pass a bust cut down to a sliver. The least height, and a top
      // at least 10 above the place (103 or higher up for the list row), make sure that the head
      // shows.
      EXPECT_GE(r[3] - r[1], 14) << "the head over the shoulders";
      EXPECT_LE(r[1], c.place - 10) << "the head above the place";
    }
  }
}

}  // namespace
}  // namespace gametest
