// The result pop-ups, the technology notice and the widgets of the last
// link drawn on the menu bench: the text that opens 3 points a frame and
// only once per logic frame, the continue mark and the whole-view touch
// area, nothing under another form, the arena's points and its opponent's
// plain name, the technology's level line, the aircraft's quality stars,
// the gift's count, the salvage's crane, the bell's rows, the screens
// whose mark waits for their switch, the equipment bar, the field
// viewport, the lobby card and the unit scale of a token without a shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/LobbyPlayer.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/menus/DrawSkillKit.h"
#include "tests/support/game/DrawKit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::GameView;
using game::SubForm;
using orvel::Graphics;
using orvel::String;
using FormPtr = std::shared_ptr<SubForm>;

// Packs the channels as 0xRRGGBB, so (60, 100, 200) becomes 0x3C64C8. That is the form Seen keeps
// a colour in, and the two can be compared directly.
constexpr int32_t ResultRgb(int32_t r, int32_t g, int32_t b) { return (r << 16) | (g << 8) | b; }

// The colour a font bank's frame fills with.
int32_t Glyph(int32_t frame) { return (democontent::bank::FrameRed(frame) << 16) | 0x4080; }

// Every primitive a drawing calls, with its colour and the clip it was
// drawn under.
class Seen final : public Graphics::DrawObserver {
 public:
  // One recorded call. For a FillRect args holds x, y, width and height, for a DrawString it
  // starts with x and y, and for a DrawLine it holds the two end points. In clip the third and
  // fourth numbers are the width and the height.
  struct Item {
    std::string name, text;
    std::array<float, 4> args;
    int32_t rgb;
    std::array<int32_t, 4> clip;
  };
  // Recording starts with construction and ends with destruction. A second Seen in the same scope
  // takes over from the first, which then keeps only what was drawn before. The tests use this to
  // compare two drawings, and scope order puts the observers back in reverse.
  Seen() : previous_(Graphics::GetDrawObserver()) { Graphics::SetDrawObserver(this); }
  ~Seen() override { Graphics::SetDrawObserver(previous_); }
  // The registered observer is the address of this very object, and a copy would put the previous
  // observer back a second time, so copying is ruled out.
  Seen(const Seen&) = delete;
  Seen& operator=(const Seen&) = delete;
  // The text pointer may be null for primitives without a text and is stored as an empty string.
  // The colour loses its top byte so that it matches ResultRgb and Glyph. The call is not passed
  // on to the previous observer.
  void OnDraw(const Graphics& g, const Graphics::DrawCall& call) override {
    items.push_back({call.Name, call.Text ? call.Text->ToUtf8() : std::string(), call.Args, g.GetColor() & 0xFFFFFF,
                     g.GetClip()});
  }
  // The filled rectangles of that size, in their order.
  std::vector<Item> Fills(float w, float h) const {
    std::vector<Item> out;
    for (const Item& i : items) {
      // The sizes are small whole numbers, which a float holds exactly, so plain equality is
      // enough here.
      if (i.name == "FillRect" && i.args[2] == w && i.args[3] == h) out.push_back(i);
    }
    return out;
  }
  // The frames those rectangles show, in their order.
  std::vector<int32_t> Glyphs(float w, float h) const {
    // Reads the frames back from the colours: each rectangle's colour is compared with Glyph(0) to
    // Glyph(79). This needs a different red for each frame, as two frames with one red would both
    // be listed for a single rectangle. A colour that matches no frame adds nothing.
    std::vector<int32_t> out;
    for (const Item& i : Fills(w, h)) {
      // 80 is the number of frames Put gives a bank; a bank with more frames would need a higher
      // bound.
      for (int32_t f = 0; f < 80; ++f) {
        if (i.rgb == Glyph(f)) out.push_back(f);
      }
    }
    return out;
  }
  std::vector<Item> Texts() const {
    std::vector<Item> out;
    for (const Item& i : items) {
      // Calls with an empty text are left out, so a test that expects no text is not upset by
      // them.
      if (i.name == "DrawString" && !i.text.empty()) out.push_back(i);
    }
    return out;
  }
  std::string AllText() const {
    // The pieces are joined without a separator, so a phrase is found even when it was drawn in
    // several parts.
    std::string out;
    for (const Item& i : Texts()) out += i.text;
    return out;
  }
  std::vector<Item> items;

 private:
  // Kept only to be put back by the destructor; it has to outlive this object.
  Graphics::DrawObserver* previous_;
};

// Sizes that tell the banks apart: a font bank of that size in place of
// the bench's 6 x 6 one.
struct Mark {
  // The pair works as a fingerprint: Fills and Glyphs find a bank's output by its exact width and
  // height. A new mark therefore needs a size no other bank in the same drawing has.
  int16_t w, h;
};
constexpr Mark kContinue{9, 5};
constexpr Mark kStar{4, 4};
// The gain and loss banks are 5 x 7 and 7 x 5, so they differ only in the order of the sides. A
// search by area or by one swapped pair would mix them up.
constexpr Mark kGain{5, 7};
constexpr Mark kLoss{7, 5};
constexpr Mark kLevel{3, 9};
constexpr Mark kCount{2, 11};
constexpr Mark kMemberLevel{11, 2};
constexpr Mark kCard{150, 40};

class ResultDraw : public drawskillkit::FontPackBench {
 protected:
  // The base sets up the application data first, then single banks are replaced. The lobby set is
  // exchanged as a whole, so its card bank can go in only afterwards or it would be lost with the
  // old set.
  void SetUp() override {
    FontPackBench::SetUp();
    Put(App().resCom_, 42, kContinue);
    Put(App().resCom_, 73, kStar);
    Put(App().resCom_, 35, kGain);
    Put(App().resCom_, 36, kLoss);
    Put(App().resCom_, 83, kLevel);
    Put(App().resCom_, 88, kMemberLevel);
    App().resLobby_ = FontBankSet(12, 4, 6, 6);
    App().resParts_ = FontBankSet(230, 80, 6, 6);
    Put(App().resLobby_, 10, kCard);
  }
  static void Put(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank, Mark m) {
    PutBank(set, bank, FontBank(80, m.w, m.h));
  }
  // Opens the form and runs one logic frame without drawing it. The first FrameDrawn after this is
  // therefore the form's first drawing, which is why the frame counts in the tests start at 1.
  FormPtr Over(FormPtr form) {
    Open(form);
    Frame();
    return form;
  }
  // One logic frame, then the drawing, its touch areas kept.
  void FrameDrawn(const FormPtr& form) {
    // The order matters: the logic frame comes first and allows the drawing after it to move the
    // animation one step. Draw alone stands for a repaint within the same frame.
    Frame();
    Draw(form);
  }
  void Draw(const FormPtr& form) {
    // The list is replaced at each drawing, so areas describes the last one only.
    areas = RecordTouches(g, [&form](Graphics& on) { form->Draw(on); });
  }
  // The clip heights of the texts drawn inside the text box (from its top
  // at design y 146 on).
  static std::vector<int32_t> TextClipHeights(const Seen& seen) {
    // The clip width of 182 picks out the text box, and the y limit leaves out texts higher up.
    // The result has one height per text drawn, so one drawing can give several equal values.
    std::vector<int32_t> out;
    for (const auto& t : seen.Texts()) {
      if (t.args[1] >= 146 && t.clip[2] == 182) out.push_back(t.clip[3]);
    }
    return out;
  }
  // Makes a new aircraft at each call from the first model that exists. Two calls give two
  // separate objects of the same model. The result is null when there is no model, which the
  // callers check.
  std::shared_ptr<game::Airplane> APlane() {
    for (const auto& model : App().airplaneData_) {
      if (model) return std::make_shared<game::Airplane>(model);
    }
    return nullptr;
  }
  // An item of the content with a stack, of the category when given, else
  // of any category but 5.
  std::shared_ptr<game::Item> AStack(int32_t category = -1) {
    for (const auto& record : App().itemData_) {
      // With the default of -1 the second branch applies and category 5 is passed over. With
      // AStack(5) the first branch applies and everything except category 5 is passed over.
      if (!record || (category >= 0 ? record->category_ != category : record->category_ == 5)) continue;
      // GetItem may give nothing for a record; the search then goes on with the next one instead
      // of ending with null.
      if (auto stack = App().GetItem(record->id_, 0)) return stack;
    }
    return nullptr;
  }
  std::vector<TouchArea> areas;
};

// --- the pop-up's window, text, mark and touch area ---

TEST_F(ResultDraw, TheTextOpensThreePointsAFrameAndWholeFromTheSeventeenthDraw) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_GUEST);
  form->chara_ = App().characters_[0];
  Over(form);
  GameView& view = GameView::GetInstance();
  // The 18 rounds reach one step past the end of the opening. Draw 16 gives a height of 48, draw
  // 17 would give 51 and is held at 49, and draw 18 shows that it stays there.
  for (int32_t n = 1; n <= 18; ++n) {
    SCOPED_TRACE(n);
    Seen seen;
    FrameDrawn(form);
    ASSERT_EQ(form->frame_, n) << "one step per logic frame drawn";
    const auto heights = TextClipHeights(seen);
    ASSERT_FALSE(heights.empty());
    for (const int32_t h : heights) EXPECT_EQ(h, std::min(3 * n, 49));
    EXPECT_EQ(seen.Fills(kContinue.w, kContinue.h).size(), n >= 17 ? 1u : 0u) << "the continue mark from frame 17";
    // The area is looked for in each round, also before the continue mark shows, so a tap can be
    // taken from the first drawing on.
    const auto whole = WithId(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].w, view.GetGameWidth());
    EXPECT_EQ(whole[0].h, view.GetGameHeight());
  }
}

TEST_F(ResultDraw, DrawnTwiceInOneLogicFrameTheTextOpensOnce) {
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_GUEST));
  form->chara_ = App().characters_[0];
  FrameDrawn(form);
  ASSERT_EQ(form->frame_, 1);
  Seen seen;
  // Both repaints go into the same record, and each text in the box must still have the clip
  // height of step 1, which is 3.
  Draw(form);
  Draw(form);
  EXPECT_EQ(form->frame_, 1) << "a repaint within the frame does not move the animation";
  for (const int32_t h : TextClipHeights(seen)) EXPECT_EQ(h, 3);
}

TEST_F(ResultDraw, UnderAnotherFormThePopupDrawsNothingAndTakesNoTap) {
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_GUEST));
  // Even with forceDraw_ set the covered form has to stay silent. FrameDrawn calls its Draw
  // directly, so the refusal must come from the form itself and not from whoever decides which
  // forms are drawn.
  form->forceDraw_ = true;
  Over(SubForm::MakeDialog(String(u"上の画面")));
  ASSERT_NE(Top(), form);
  Seen seen;
  FrameDrawn(form);
  EXPECT_TRUE(seen.items.empty());
  EXPECT_TRUE(WithId(areas, GameView::ID_DLGCMD).empty());
}

// --- the arena's result ---

TEST_F(ResultDraw, TheArenaPointsShowALossAsItsMagnitudeInTheLossFont) {
  // The sign of the points picks the font, and 0 counts with the gains. For -12 the frames are 11,
  // 1 and 2, so the minus is not drawn and only the font tells the loss.
  struct Case {
    int32_t points;
    Mark font;
    std::vector<int32_t> glyphs;  // ";" is frame 11, then the digits
  };
  const Case cases[] = {
      {.points = -12, .font = kLoss, .glyphs = {11, 1, 2}},
      {.points = 0, .font = kGain, .glyphs = {11, 0}},
      {.points = 7, .font = kGain, .glyphs = {11, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT));
    // The value stays 1 in all cases, so the font can only follow from value2_.
    form->value1_ = 1;
    form->value2_ = c.points;
    Seen seen;
    FrameDrawn(form);
    EXPECT_EQ(seen.Glyphs(c.font.w, c.font.h), c.glyphs);
    // The other bank must be empty as well, otherwise points drawn in both fonts would pass.
    const Mark other = c.font.w == kLoss.w ? kGain : kLoss;
    EXPECT_TRUE(seen.Fills(other.w, other.h).empty());
    // Each case opens its own form, so this one is closed and a frame is run before the next.
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ResultDraw, TheOpponentsTeamNameGoesIntoTheTextPlain) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT);
  form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
  // The name carries markup of its own. In the drawn text each \"<\" has to appear as the
  // full-width sign, which leaves the tag as readable characters, while \">\" stays as it is.
  form->arenaTeam_->teamName_ = String(u"<co=ff0000>赤</co>");
  Over(form);
  form->value1_ = 0;
  Seen seen;
  FrameDrawn(form);
  const std::string text = seen.AllText();
  EXPECT_NE(text.find("＜co=ff0000>赤＜/co>"), std::string::npos) << text;
  EXPECT_NE(text.find("敗北しました…"), std::string::npos) << "value1_ 0 is a loss";
  for (const auto& t : seen.Texts()) {
    // The colour the name asks for, ff0000, is ResultRgb(255, 0, 0); no text may be drawn in it.
    EXPECT_NE(t.rgb, ResultRgb(255, 0, 0)) << "no markup of the name takes effect: " << t.text;
  }
}

TEST_F(ResultDraw, TheTeamsNamesStandInsideThePictureTheOpponentsEndingAtItsRightEdge) {
  App().save_->strs[AppData::SAVES_NAME] = String(u"味方");
  auto form = std::make_shared<SubForm>(SubForm::TYPE_ARENA_RESULT);
  form->arenaTeam_ = std::make_shared<game::ArenaTeam>();
  form->arenaTeam_->teamName_ = String(u"敵");
  Over(form);
  Seen seen;
  FrameDrawn(form);
  // Each name is drawn three times in its shadow colour, then in front, on
  // the picture's top line (the text below names the opponent too).
  const auto starts = [&seen](const std::string& name) {
    std::vector<float> xs;
    for (const auto& t : seen.Texts()) {
      // The limit of y 70 keeps to the picture's top line, because the opponent's name can also
      // turn up in the text box further down.
      if (t.text == name && t.args[1] < 70) xs.push_back(t.args[0]);
    }
    return xs;
  };
  const auto mine = starts("味方");
  ASSERT_EQ(mine.size(), 4u);
  // The calls are stored in drawing order, so the last of the four is the name in front and the
  // three before it are its shadow.
  EXPECT_EQ(mine.back(), 31) << "the player's name from the picture's left";
  const auto theirs = starts("敵");
  ASSERT_EQ(theirs.size(), 4u);
  for (const float x : theirs) {
    EXPECT_LT(x, 207) << "the opponent's name ends at x 206, inside the picture box";
  }
  // A name of one character has to start at x 190 or later, which shows that it is set against the
  // right edge and not merely somewhere inside the picture.
  EXPECT_GE(theirs.back(), 206 - 16) << "a short name keeps to the right edge";
}

// --- the technology notice ---

TEST_F(ResultDraw, TheTechnologyNoticeShowsTheOldLevelOnlyFromLevelTwo) {
  struct Case {
    int32_t level;
    std::vector<int32_t> glyphs;
    std::vector<float> xs;  // where each number stands, the old one by its right edge
  };
  // The old level is the new one less 1. Level 3 shows 2 and then 3, while level 1 would give an
  // old level of 0 and shows its own number alone.
  const Case cases[] = {
      {.level = 1, .glyphs = {1}, .xs = {152}},
      {.level = 3, .glyphs = {2, 3}, .xs = {110, 152}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP);
    form->technology_ = std::make_shared<game::TechnologyData>();
    form->technology_->name_ = String(u"溶接");
    Over(form);
    // The level is set after the opening, so the numbers checked below come from the value at the
    // time of drawing.
    form->technology_->level_ = c.level;
    // Frame 40 is late enough for the whole notice to be open. Only Draw follows, without a logic
    // frame, so the counter stays where it was put.
    form->frame_ = 40;
    Seen seen;
    Draw(form);
    const auto fills = seen.Fills(kLevel.w, kLevel.h);
    EXPECT_EQ(seen.Glyphs(kLevel.w, kLevel.h), c.glyphs);
    ASSERT_EQ(fills.size(), c.xs.size());
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_EQ(fills[i].args[0], c.xs[i]);
    EXPECT_EQ(form->frame_, 40) << "the notice's update counts its frames, its drawing does not";
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ResultDraw, TheTechnologyTextStaysShutUntilFrameTwentyAndNeverTakesANegativeClip) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP);
  form->technology_ = std::make_shared<game::TechnologyData>();
  form->technology_->name_ = String(u"溶接");
  Over(form);
  // The height is 3 points for each frame after 20, held between 0 and 49. Frame 21 gives 3, frame
  // 40 would give 60 and is cut to 49, and frame -5 would give -75 and is raised to 0.
  for (const auto& [frame, height] : {std::pair{-5, 0}, std::pair{20, 0}, std::pair{21, 3}, std::pair{40, 49}}) {
    SCOPED_TRACE(frame);
    form->frame_ = frame;
    Seen seen;
    Draw(form);
    const auto heights = TextClipHeights(seen);
    ASSERT_FALSE(heights.empty());
    for (const int32_t h : heights) EXPECT_EQ(h, height);
  }
  // frame_ is still 40 from the last round, so the text is fully open and the switch is the only
  // thing that differs between the two drawings.
  form->switch1_ = false;
  Seen shut;
  Draw(form);
  EXPECT_TRUE(shut.Fills(kContinue.w, kContinue.h).empty()) << "the mark waits for the switch";
  form->switch1_ = true;
  Seen open;
  Draw(form);
  EXPECT_EQ(open.Fills(kContinue.w, kContinue.h).size(), 1u);
}

// --- pictures ---

TEST_F(ResultDraw, QualityStarsStandTenApartAroundTheCentre) {
  const auto plane = APlane();
  ASSERT_NE(plane, nullptr);
  // With n stars the first stands 5 * (n - 1) points left of x 120. For 3 that is 110, followed by
  // 120 and 130.
  for (const auto& [quality, xs] : {std::pair{0, std::vector<float>{}}, std::pair{1, std::vector<float>{120}},
                                    std::pair{3, std::vector<float>{110, 120, 130}}}) {
    SCOPED_TRACE(quality);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_GET_AIRPLANE);
    form->airplane_ = plane;
    form->arg1_ = 2;
    Over(form);
    // The one aircraft is shared by all cases, so its quality is set anew in each before the
    // drawing.
    plane->quality_ = quality;
    Seen seen;
    FrameDrawn(form);
    std::vector<float> got;
    for (const auto& star : seen.Fills(kStar.w, kStar.h)) {
      // A fill is recorded by its left edge. Half the star's width of 4 is added to get its
      // centre, so an edge at 118 stands for 120.
      got.push_back(star.args[0] + kStar.w / 2);
      EXPECT_EQ(star.args[1], 124) << "centred across, hanging from the line";
    }
    EXPECT_EQ(got, xs);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ResultDraw, AGiftShowsItsCountFromTwoButNeverForItemsOfCategoryFive) {
  const auto stack = AStack();
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(stack->GetData()->category_, 5);
  struct Case {
    std::shared_ptr<game::Item> item;
    int32_t count;
    std::vector<int32_t> glyphs;  // "=" is frame 13
  };
  // The count starts to show at 2, and frame 13 comes before the digit.
  std::vector<Case> cases = {{stack, 1, {}}, {stack, 2, {13, 2}}, {stack, 5, {13, 5}}};
  // The content may have no stack of category 5; the case is then left out rather than failing.
  if (const auto five = AStack(5)) cases.push_back({five, 5, {}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto form = std::make_shared<SubForm>(SubForm::TYPE_GIFT);
    form->data_ = std::make_shared<DataPack>(c.item);
    // The count travels as the pack's option, not in the item.
    form->data_->SetOption(c.count);
    Over(form);
    Seen seen;
    FrameDrawn(form);
    EXPECT_EQ(seen.Glyphs(kGain.w, kGain.h), c.glyphs);
    form->Pop(-1);
    Frame();
  }
}

TEST_F(ResultDraw, AGiftWithoutANameOrAGiverNamesItsCountAlone) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_GIFT);
  form->data_ = std::make_shared<DataPack>();
  Over(form);
  form->data_->SetOption(3);
  // The inner call turns 3 into the count with its counter word, and the outer call puts that into
  // the coloured phrase where a name would otherwise stand.
  EXPECT_EQ(form->ResultGainedText(), game::GameText::LT(u"<co=3c64c8><0></co>を", game::GameText::LT(u"<0>個", 3)));
  EXPECT_EQ(form->ResultText(), game::GameText::LT(u"<0>\n貰いました!!", form->ResultGainedText()));
  form->data_->SetOption(1);
  EXPECT_EQ(form->ResultGainedText(), String(u"")) << "a count of 1 adds no count";
}

// The exchange names the currency by the text-table entry, and what it
// gave in its own line.
TEST_F(ResultDraw, TheMedalExchangeNamesTheCurrencyByItsTextEntry) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_WAIRO_GIFT);
  form->data_ = std::make_shared<DataPack>();
  Over(form);
  form->data_->SetOption(3);
  // The expected text calls ResultGainedText itself, so this checks the order of the lines and the
  // currency's name, not the wording of the gained part.
  EXPECT_EQ(form->ResultText(), String(game::GameText::MEDAL_NAME) + u"と\n" + form->ResultGainedText() + u"\n交換しました!!");
}

TEST_F(ResultDraw, TheSalvagesCraneStepsOncePerLogicFrameAndRebuildsOnlyForAnotherAircraft) {
  // Both aircraft are made from the same model. A body that was rebuilt only for a different model
  // would still show the first one at the end, so the test asks for the object itself.
  const auto first = APlane();
  const auto second = APlane();
  ASSERT_NE(first, nullptr);
  auto form = std::make_shared<SubForm>(SubForm::TYPE_SALVAGE);
  form->ary1_ = {std::make_shared<DataPack>(first), std::make_shared<DataPack>(second)};
  Over(form);
  FrameDrawn(form);
  ASSERT_NE(form->fighter_, nullptr) << "made on the first draw";
  EXPECT_EQ(form->fighter_->airplane_, first);
  const auto made = form->fighter_;
  // The step is read after the first drawing and not assumed, so the checks below measure only the
  // difference: none for a repaint, one for a frame.
  const int32_t step = form->frame2_;
  Draw(form);
  EXPECT_EQ(form->frame2_, step) << "a repaint within the frame";
  FrameDrawn(form);
  EXPECT_EQ(form->frame2_, step + 1);
  EXPECT_EQ(form->fighter_, made) << "the same aircraft keeps its body";
  // select_ is the index into ary1_, and moving it to 1 is enough for the next drawing to replace
  // the body.
  form->select_ = 1;
  FrameDrawn(form);
  ASSERT_NE(form->fighter_, nullptr);
  EXPECT_EQ(form->fighter_->airplane_, second);
}

TEST_F(ResultDraw, TheBellsRowsShowTheIncreaseThenTheAmountAndFinallyTheEnemysNewLevel) {
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_BELL_EXEC));
  // Row 0 the enemy's level {before, after, increase}, row 1 a count that
  // stays.
  form->qlist1_ = {game::IntArray{5, 7, 2}, game::IntArray{3, 3, 0}};
  // Asks for rows 0 and 1 of two with the same helper, so that the expected right edges follow the
  // division and are not written out as numbers.
  const auto [l0, r0, c0] = AppData::GetEvenlyDivisionArea(58, 180, 35, 0, 2);
  const auto [l1, r1, c1] = AppData::GetEvenlyDivisionArea(58, 180, 35, 1, 2);
  // Only the right edges are used; the casts keep the compiler from warning about the other
  // bindings.
  static_cast<void>(l0), static_cast<void>(c0), static_cast<void>(l1), static_cast<void>(c1);
  // From here on the counter is set by hand and only Draw is called, so each drawing shows exactly
  // the chosen moment: 45, 90 and 98.
  form->frame_ = 45;
  form->switch1_ = false;
  Seen early;
  Draw(form);
  std::vector<std::pair<std::string, float>> increases;
  for (const auto& t : early.Texts()) {
    // At this moment blue marks the increases, which separates them from the rows' other texts.
    if (t.rgb == ResultRgb(0, 0, 255)) increases.push_back({t.text, t.args[0]});
  }
  // At frame 45 the increase of 2 stands 5 points left of its row's right edge, while the increase
  // of 0 stands on the edge.
  EXPECT_EQ(increases, (std::vector<std::pair<std::string, float>>{{"+2", float(r0 - 5)}, {"+0", float(r1)}}));
  EXPECT_TRUE(early.Glyphs(kMemberLevel.w, kMemberLevel.h).empty()) << "no amount yet";
  form->frame_ = 90;
  Seen late;
  Draw(form);
  EXPECT_EQ(late.Glyphs(kMemberLevel.w, kMemberLevel.h), std::vector<int32_t>{7}) << "the level after, risen";
  const auto texts = late.Texts();
  // Finds the second row's amount by a text that begins with 3, as its amount is the same before
  // and after.
  const auto kept = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text.find("3") == 0; });
  ASSERT_NE(kept, texts.end());
  EXPECT_EQ(kept->rgb, ResultRgb(30, 30, 30)) << "an amount that did not rise stands in grey";
  EXPECT_FALSE(form->switch1_);
  EXPECT_TRUE(late.Fills(kContinue.w, kContinue.h).empty());
  form->frame_ = 98;
  Seen done;
  Draw(form);
  // The drawing sets this switch itself. At frame 90 it was still off, so closing waits until the
  // rows have been shown.
  EXPECT_TRUE(form->switch1_) << "the update may close the pop-up from here";
  EXPECT_NE(done.AllText().find("敵のレベルが上がった!!"), std::string::npos);
  EXPECT_EQ(done.Fills(kContinue.w, kContinue.h).size(), 1u);
}

// The new field's picture flies the leader's aircraft in from the left
// over 30 frames and holds it at x 118.
TEST_F(ResultDraw, TheNewFieldFliesTheLeadersAircraftInFromTheLeft) {
  const auto leader = App().GetLeader();
  ASSERT_TRUE(leader);
  // The leader needs an aircraft before the form opens, because the unit and its token are checked
  // straight after the opening. One he already has is kept.
  if (!leader->plane_) leader->plane_ = APlane();
  if (std::find(App().members_.begin(), App().members_.end(), leader) == App().members_.end()) {
    App().members_.push_back(leader);
  }
  auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_FIELD);
  form->area_ = App().areaData_[1];
  Over(form);
  ASSERT_TRUE(form->unit_);
  ASSERT_TRUE(form->unit_->token_) << "the unit flies its token";
  EXPECT_EQ(form->unit_->token_->airplane_, leader->plane_);
  FrameDrawn(form);
  const float early = form->unit_->token_->x_;
  EXPECT_LT(early, 118) << "still coming in from the left";
  // With the drawing before it this makes 41 steps, more than the flight's 30, so the position
  // read next is the one where the aircraft rests.
  for (int32_t i = 0; i < 40; ++i) FrameDrawn(form);
  EXPECT_EQ(form->unit_->token_->x_, 118);
  EXPECT_EQ(form->unit_->token_->y_, 118);
}

// --- the screens whose mark waits for their switch, and their texts ---

TEST_F(ResultDraw, TheNewFieldOutOfItsFirstModeShowsNoTextAndItsMarkWaitsForTheSwitch) {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_FIELD);
  for (const auto& area : App().areaData_) {
    if (area) {
      form->area_ = area;
      break;
    }
  }
  ASSERT_NE(form->area_, nullptr);
  Over(form);
  // 20 drawings carry the form past frame 17, where a plain pop-up would show its mark. If none
  // appears now, it is the switch that holds it back.
  for (int32_t i = 0; i < 20; ++i) FrameDrawn(form);
  form->mode_ = 1;
  form->switch1_ = false;
  Seen shut;
  Draw(form);
  EXPECT_TRUE(TextClipHeights(shut).empty()) << "no text outside mode 0";
  EXPECT_TRUE(shut.Fills(kContinue.w, kContinue.h).empty()) << "frame 17 is not enough";
  // Mode and switch are turned back together, and the same form then shows both its text, with the
  // area's name in it, and its mark.
  form->mode_ = 0;
  form->switch1_ = true;
  Seen open;
  Draw(form);
  EXPECT_NE(open.AllText().find(form->area_->name_.ToUtf8()), std::string::npos);
  EXPECT_EQ(open.Fills(kContinue.w, kContinue.h).size(), 1u);
}

TEST_F(ResultDraw, TheRankUpsStaminaLineSaysWhetherTheLimitRose) {
  int32_t higher = -1;
  // Looks for the first rank from 2 on whose stamina limit is above that of the rank before. The
  // test thus follows the table and does not depend on a fixed rank.
  for (int32_t rank = 2; rank < 100 && higher < 0; ++rank) {
    if (AppData::GetStaminaMax(rank) > AppData::GetStaminaMax(rank - 1)) higher = rank;
  }
  ASSERT_GT(higher, 0);
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_RANKUP));
  form->mode_ = 1;
  // The two values are the ranks before and after. When they are equal the limit cannot have
  // risen, and with one rank less in value1_ it has.
  form->value1_ = higher;
  form->value2_ = higher;
  EXPECT_EQ(form->ResultText(), game::GameText::LT(u"<co=60,100,200>ｽﾀﾐﾅ</co>も回復しました!!"));
  form->value1_ = higher - 1;
  EXPECT_EQ(form->ResultText(), game::GameText::LT(u"<co=60,100,200>ｽﾀﾐﾅ</co>も回復し、\nさらに限界値もアップ!!"));
}

// --- the equipment bar ---

class EquipBar : public ResultDraw {
 protected:
  void SetUp() override {
    ResultDraw::SetUp();
    form = Over(std::make_shared<SubForm>(SubForm::TYPE_DIALOG));
    // The expected edges are taken from the same layout that Bar passes to the form, so the checks
    // stay relative to the box.
    wnd = game::MyFormBase::GetWindowLayout(218, 200, 8, 24, 21);
    L = wnd[game::MyFormBase::WNDRET_BOX_LEFT];
    R = wnd[game::MyFormBase::WNDRET_BOX_RIGHT];
    y0 = wnd[game::MyFormBase::WNDRET_BOX_BOTTOM];
    // Takes the first equipment the content can make an item of. If there is none, equip stays
    // null, and the tests that need it stop at their first check.
    for (const auto& record : App().itemData_) {
      if (record && record->IsEquip() && App().GetItem(record->id_, 0)) {
        equip = App().GetItem(record->id_, 0);
        break;
      }
    }
  }
  void Bar(const std::shared_ptr<game::Item>& item, const std::shared_ptr<game::Character>& chara = nullptr) {
    // Calls the bar's drawing directly and not through the form's Draw, so a record holds the bar
    // alone and its lines can be counted.
    form->DrawEquipInfo(g, wnd, item, chara, 0);
  }
  std::vector<Seen::Item> Named(const Seen& seen, const std::string& name) const {
    std::vector<Seen::Item> out;
    for (const auto& i : seen.items) {
      if (i.name == name) out.push_back(i);
    }
    return out;
  }
  // The left edge of cell i of n across the entries' area.
  int32_t Cell(int32_t i, int32_t n) const { return AppData::GetEvenlyDivisionArea(L + 54, R - 15, 0, i, n)[0]; }
  std::string StatusName(int32_t id) const {
    return game::GameText::LT(game::Character::STATUSNAME[static_cast<size_t>(id)]).ToUtf8();
  }

  FormPtr form;
  game::MyFormBase::WindowLayout wnd{};
  int32_t L = 0, R = 0, y0 = 0;
  std::shared_ptr<game::Item> equip;
};

TEST_F(EquipBar, NoItemOrOneThatIsNoEquipmentShowsOnlyTheRuledLines) {
  std::shared_ptr<game::Item> plain;
  for (const auto& record : App().itemData_) {
    // The loop runs to the end, so the last item that is no equipment is the one used.
    if (record && !record->IsEquip() && App().GetItem(record->id_, 0)) plain = App().GetItem(record->id_, 0);
  }
  ASSERT_NE(plain, nullptr);
  for (const auto& item : {std::shared_ptr<game::Item>(), plain}) {
    Seen seen;
    Bar(item);
    const auto lines = Named(seen, "DrawLine");
    ASSERT_EQ(lines.size(), 2u);
    // The two lines are a horizontal one 21 points above the box's bottom and a vertical one at L
    // + 40, which goes from it down to 3 points above the bottom.
    EXPECT_EQ(lines[0].args, (std::array<float, 4>{float(L + 2), float(y0 - 21), float(R - 3), float(y0 - 21)}));
    EXPECT_EQ(lines[1].args, (std::array<float, 4>{float(L + 40), float(y0 - 21), float(L + 40), float(y0 - 3)}));
    EXPECT_TRUE(seen.Texts().empty());
  }
}

TEST_F(EquipBar, ALoneStatusKeepsTheLeftHalfAndANegativeValueIsRed) {
  ASSERT_NE(equip, nullptr);
  // A row begins with the status id and ends with its value, here status 1 with -3. The tests
  // write this into the item's data, which the bar reads when it draws.
  equip->GetData()->equipStatus_ = game::IntTable{game::IntArray{1, 0, -3}};
  equip->GetData()->equipPotentText_ = String(u"");
  Seen seen;
  Bar(equip);
  bool named = false, valued = false;
  for (const auto& t : seen.Texts()) {
    if (t.text == StatusName(1)) {
      named = true;
      // The area is divided in two even for a single entry, so the name starts at the first cell
      // of two.
      EXPECT_EQ(t.args[0], Cell(0, 2)) << "the first of two cells";
      EXPECT_EQ(t.rgb, ResultRgb(60, 100, 200));
    }
    if (t.text == "-3") {
      valued = true;
      EXPECT_EQ(t.rgb, ResultRgb(200, 0, 0));
    }
  }
  EXPECT_TRUE(named);
  EXPECT_TRUE(valued);
}

TEST_F(EquipBar, WithAPilotTheValueTakesTheColourOfTheComparisonWithTheWornItem) {
  ASSERT_NE(equip, nullptr);
  const auto model = equip->GetData();
  model->equipPotentText_ = String(u"");
  auto pilot = std::make_shared<game::Character>(0);
  form->arg1_ = 0;
  // With nothing worn in the slot, the item's own value decides the colour.
  pilot->equips_[0] = nullptr;
  // The shown text carries a plus only above 0: 4 appears as +4, while 0 appears without a sign.
  struct Case {
    int32_t value;
    int32_t rgb;
    const char* shown;
  };
  // Against nothing worn: better above 0, worse below, equal at 0.
  for (const Case& c : {Case{4, ResultRgb(0, 0, 200), "+4"}, Case{-2, ResultRgb(200, 0, 0), "-2"}, Case{0, ResultRgb(30, 30, 30), "0"}}) {
    SCOPED_TRACE(c.value);
    model->equipStatus_ = game::IntTable{game::IntArray{1, 0, c.value}};
    Seen seen;
    Bar(equip, pilot);
    int32_t found = 0;
    for (const auto& t : seen.Texts()) {
      if (t.text != c.shown) continue;
      ++found;
      EXPECT_EQ(t.rgb, c.rgb);
    }
    // Exactly one text may match; without this count a value that was not drawn at all would pass.
    EXPECT_EQ(found, 1);
  }
}

TEST_F(EquipBar, ASpecialTextAloneTakesTheWholeArea) {
  ASSERT_NE(equip, nullptr);
  // A table without rows leaves the special text as the only entry.
  equip->GetData()->equipStatus_ = game::IntTable(0);
  equip->GetData()->equipPotentText_ = String(u"特殊");
  Seen seen;
  Bar(equip);
  const auto texts = seen.Texts();
  const auto special = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "特殊"; });
  ASSERT_NE(special, texts.end());
  EXPECT_GE(special->args[0], L + 54);
  EXPECT_EQ(special->rgb, ResultRgb(30, 30, 30));
  // Now a status joins the special text. The second record takes over the observing, so it holds
  // only the drawing with both entries.
  equip->GetData()->equipStatus_ = game::IntTable{game::IntArray{1, 0, 2}};
  Seen both;
  Bar(equip);
  for (const auto& t : both.Texts()) {
    if (t.text == StatusName(1)) {
      EXPECT_EQ(t.args[0], Cell(0, 2)) << "two entries, two cells";
    }
  }
}

// --- the field viewport ---

TEST_F(ResultDraw, TheViewportTakesTheRectangleItIsDrawnIn) {
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_DIALOG));
  form->viewport_ = std::make_shared<game::Viewport>();
  // The second rectangle shows that the viewport follows each call and does not hold on to the
  // first one.
  for (const auto& rect : {std::array<int32_t, 4>{30, 59, 177, 78}, std::array<int32_t, 4>{5, 6, 100, 46}}) {
    form->DrawViewport(g, rect[0], rect[1], rect[2], rect[3], false);
    EXPECT_EQ(form->viewport_->GetViewRect(), rect);
  }
}

// --- the lobby card ---

TEST_F(ResultDraw, ALobbyCardLeavesAnEmptyMembersCellEmptyAndKeepsTheOtherInPlace) {
  auto form = Over(std::make_shared<SubForm>(SubForm::TYPE_DIALOG));
  auto player = std::make_shared<game::LobbyPlayer>();
  player->teamName_ = String(u"相手");
  auto member = std::make_shared<game::Character>(0);
  member->level_ = 7;
  // The array has two places and only the second is filled, so the card has to cope with a null
  // member in front of a real one.
  player->members_ = sys::Array<std::shared_ptr<game::Character>>(2);
  player->members_[1] = member;
  Seen seen;
  form->DrawLobbyPlayer(g, 10, 20, player, false);
  const auto levels = seen.Glyphs(kMemberLevel.w, kMemberLevel.h);
  EXPECT_EQ(levels, std::vector<int32_t>{7}) << "one member, one level";
  const auto cards = seen.Fills(kCard.w, kCard.h);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].rgb, Glyph(0)) << "without the focus the card's first frame";
  const auto texts = seen.Texts();
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& t) { return t.text == "相手"; }));
  // The same member now stands in both places, which gives the level 7 twice.
  player->members_[0] = member;
  Seen both;
  form->DrawLobbyPlayer(g, 10, 20, player, true);
  EXPECT_EQ(both.Glyphs(kMemberLevel.w, kMemberLevel.h), (std::vector<int32_t>{7, 7}));
  ASSERT_EQ(both.Fills(kCard.w, kCard.h).size(), 1u);
  EXPECT_EQ(both.Fills(kCard.w, kCard.h)[0].rgb, Glyph(1)) << "the focused card's frame";
  const auto first = seen.Fills(kMemberLevel.w, kMemberLevel.h);
  const auto second = both.Fills(kMemberLevel.w, kMemberLevel.h);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 2u);
  // The first record still holds only the drawing with the empty cell. Its single level is
  // therefore compared with the second level of the full card, which shows that an empty cell
  // keeps its room.
  EXPECT_EQ(first[0].args[0], second[1].args[0]) << "the second cell stays where it was";
  EXPECT_LT(second[0].args[0], second[1].args[0]);
}

// --- the unit scale ---

TEST_F(ResultDraw, ATokenWithoutAShapeHasNoWidthAndUnitScaleZero) {
  // A token made by default has no shape, so the scale has no width to work from, and the expected
  // answer is exactly 0.
  game::Fighter token;
  EXPECT_EQ(game::FieldForm::GetUnitScale(token), 0);
}

}  // namespace
}  // namespace gametest
