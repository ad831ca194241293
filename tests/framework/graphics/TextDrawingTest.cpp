/*
 * Runs TextLayout both as an object that reveals its text over time and through its static Draw,
 * which lays out, caches and paints in one call. Time is under the tests' control: a virtual clock
 * and the application's frame number move only when a test moves them. The cache, the table of
 * inline pictures and the Config values are shared static state, so tests clear or restore them
 * where a later drawing would otherwise see an earlier one's setting.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "framework/graphics/Pictograph.h"
#include "framework/runtime/lang/JString.h"
#include "tests/framework/graphics/TextFixture.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace graphicstest {
namespace {

// Adds a controllable clock and a known frame number to the screen fixture.
class TextDrawingTest : public ScreenTextFixture {
 protected:
  void SetUp() override {
    ScreenTextFixture::SetUp();
    // The base SetUp runs first, then the frame number is fixed at 10, from which the tests count
    // on: 11 is the next frame, and 13 leaves two frames idle in between.
    app().SetTotalFrames(10);
  }
  testsupport::TestApplication& app() { return *app_; }
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(100000);
  // Declared after clock_ because members are initialised in order and this one is built from it.
  // It is also destroyed first, while the clock still exists.
  sys::ScopedClock scoped_{clock_};
};

TEST_F(TextDrawingTest, TheTypewriterShowsOneCharacterPerFrameAtTheDefaultSpeed) {
  TextLayout layout(false, true);
  layout.SetColor(Graphics::WHITE);
  layout.SetText(u"ABCD");
  g.SetColor(Graphics::WHITE);
  layout.Draw(g, 0, 0);
  EXPECT_EQ(Lit(), 0) << "nothing before the first Frame";
  layout.Frame();
  // The position counts in thousandths of a character: 1000 is one character shown, 2000 two.
  EXPECT_EQ(layout.GetPos(), 1000);
  clock_->Advance(50);
  app().SetTotalFrames(11);
  layout.Frame();
  EXPECT_EQ(layout.GetPos(), 2000);
  layout.Draw(g, 0, 0);
  const auto two = LitBox();
  ASSERT_TRUE(two);
  EXPECT_LT(two->right, 12) << "two characters shown";
  // The width covers the two characters shown, 2 x 6 = 12, not the 24 of the full text.
  EXPECT_EQ(layout.StringWidth(), 12);
  // Neither the clock nor the frame number has moved since the last call, yet the text advances by
  // another character.
  layout.Frame();
  EXPECT_EQ(layout.GetPos(), 3000) << "a second call in one frame fast-forwards a frame";
  EXPECT_FALSE(layout.IsEnd());
  layout.Flush();
  EXPECT_TRUE(layout.IsEnd());
  clock_->Advance(50);
  app().SetTotalFrames(12);
  layout.Frame();
  EXPECT_TRUE(layout.IsEnd()) << "a flushed text stays whole";
  layout.Reset();
  EXPECT_EQ(layout.GetPos(), 0);
  EXPECT_FALSE(layout.IsEnd());
}

TEST_F(TextDrawingTest, SpeedAndBlink) {
  TextLayout layout(false, true);
  layout.SetSpeed(1000);
  EXPECT_EQ(layout.GetSpeed(), 1000) << "Japanese words are short";
  UseCode(u"en-US");
  layout.SetSpeed(1000);
  // Outside Japanese the speed reads back half as high again: 1000 becomes 1500.
  EXPECT_EQ(layout.GetSpeed(), 1500);
  layout.SetSpeed(0);
  layout.SetText(u"AB");
  EXPECT_NO_THROW(layout.Flush()) << "a speed of 0 divides nothing";
  UseCode(u"ja-JP");

  TextLayout blink(false, true);
  blink.SetColor(Graphics::WHITE);
  blink.SetText(u"<bl=10>A");
  // Flush reveals the whole text, so from here on only the blinking can hide the A.
  blink.Flush();
  std::vector<bool> shown;
  for (int32_t frame = 0; frame < 20; ++frame) {
    blink.Frame();
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    blink.Draw(g, 0, 0);
    shown.push_back(Lit() > 0);
  }
  // The counter runs 1..19, 0: shown while below 10.
  for (int32_t frame = 0; frame < 20; ++frame) {
    // Pass i sees the counter at i + 1: pass 8 has 9 and shows the text, pass 9 has 10 and hides
    // it, and pass 19 has wrapped to 0 and shows it again.
    EXPECT_EQ(shown[static_cast<size_t>(frame)], frame < 9 || frame == 19) << frame;
  }
}

TEST_F(TextDrawingTest, StaticDrawingWrapsOnlyWithALineSpace) {
  g.SetColor(Graphics::WHITE);
  // The fourth number after the text is a height and the third a width of 30, but with a line
  // space of 0 the width does not break the line: 10 x 6 = 60.
  const RectF single = TextLayout::Draw(g, u"ABCDEFGHIJ", 0, 0, 30, 40, Graphics::WHITE, 0, 17, false);
  EXPECT_FLOAT_EQ(single.Width, 60) << "one line runs on";
  // The line space of 4 turns wrapping on: five characters of 6 pixels fill the width of 30.
  const RectF wrapped = TextLayout::Draw(g, u"ABCDEFGHIJ", 0, 0, 30, 40, Graphics::WHITE, 4, 17, false);
  EXPECT_FLOAT_EQ(wrapped.Width, 30);
  const RectF empty = TextLayout::Draw(g, u"", 5, 6, 30, 40, Graphics::WHITE, 0, 17, false);
  EXPECT_FLOAT_EQ(empty.Y, 6);
  // An empty text has no extent to measure, and its width comes back infinite, so a caller has to
  // test for that before calculating with it.
  EXPECT_TRUE(std::isinf(empty.Width));
}

TEST_F(TextDrawingTest, TheCacheKeepsTextsOfTheLastTwoFramesAndGrows) {
  // Starting from a single slot makes each reuse and each growth visible in the cache size.
  TextLayout::SetCacheSize(1);
  TextLayout::Draw(g, u"A", 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  TextLayout::Draw(g, u"A", 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  EXPECT_EQ(TextLayout::GetCacheSize(), 1) << "the second draw found the first";
  TextLayout::Draw(g, u"A", 0, 0, -1, -1, Graphics::RED, 0, 17, false);
  EXPECT_EQ(TextLayout::GetCacheSize(), 2) << "another colour is another entry";
  // The entries above were last used in frame 10, so in frame 13 the B can take over one of them
  // and the size stays at 2.
  app().SetTotalFrames(13);
  TextLayout::Draw(g, u"B", 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  EXPECT_EQ(TextLayout::GetCacheSize(), 2) << "an entry idle for two frames is taken";

  TextLayout::SetCacheSize(TextLayout::DEFAULT_CACHE_SIZE);
  for (int32_t i = 0; i < 21; ++i) {
    // The 21 different texts are drawn in one frame, so none is idle and none may be replaced by
    // the next.
    TextLayout::Draw(g, JString::ValueOf(i), 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  }
  EXPECT_EQ(TextLayout::GetCacheSize(), 21);
}

TEST_F(TextDrawingTest, EmphasisAndRubyAreDrawnAboveJapaneseTextOnly) {
  struct Case {
    const char* label;
    const char16_t* code;
    const char16_t* text;
    bool ruby;
    bool above;
  };
  const Case cases[] = {
      {"emphasis in Japanese", u"ja-JP", u"<em>AB</em>", false, true},
      {"emphasis elsewhere", u"en-US", u"<em>AB</em>", false, false},
      {"ruby in Japanese", u"ja-JP", u"<ruby=よ>A</ruby>", true, true},
      {"ruby elsewhere", u"en-US", u"<ruby=よ>A</ruby>", true, false},
  };
  for (const Case& c : cases) {
    UseCode(c.code);
    Config::LOCALIZE_FONT_SCALE = false;
    // The same text with the same colour comes up in two languages in a row. Without clearing, the
    // second could be served from the layout made for the first.
    TextLayout::ClearCache();
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    TextLayout::Draw(g, c.text, 20, 40, -1, -1, Graphics::WHITE, 0, 17, c.ruby);
    const auto box = LitBox();
    ASSERT_TRUE(box) << c.label;
    // The text's line starts at y = 40, so ink above that row belongs to the emphasis marks or the
    // ruby.
    EXPECT_EQ(box->top < 40, c.above) << c.label;
  }
}

TEST_F(TextDrawingTest, AMalformedPictureTagInATranslationIsLeftOutAndLoggedOnce) {
  // A null picture is enough here, because the test counts layout blocks and looks only at the
  // letters.
  TextLayout::AddPictograph(u"medal", nullptr, 0, 1, 0, 0, 0, 100, false);
  Config::PRINT = true;
  testsupport::ConsoleCapture console;
  g.SetColor(Graphics::WHITE);
  // Counts the picture blocks in a layout, which tells a tag that was accepted from one that was
  // left out.
  auto items = [](const TextLayout& layout) {
    int32_t n = 0;
    for (const auto& b : layout.GetTextBlocks()) n += b->IsPictograph() ? 1 : 0;
    return n;
  };
  TextLayout valid(false, true);
  valid.SetText(u"A<pic=medal,0,2,0,-6>B");
  EXPECT_EQ(items(valid), 1);
  // A wait or y part that is no number would fail at every draw: the tag is
  // left out when the text is laid out, and the rest still shows.
  for (const char16_t* text : {u"A<pic=medal,,x>B", u"A<pic=medal,,,,y>B"}) {
    // Each text is laid out again on every pass, so a message written per layout would appear
    // several times; the count at the end allows one for each of the two tags.
    for (int32_t frame = 0; frame < 3; ++frame) {
      TextLayout layout(false, true);
      layout.SetText(text);
      EXPECT_EQ(items(layout), 0) << String(text);
      EXPECT_EQ(layout.GetLength(), 2) << String(text);
      ClearScreen();
      EXPECT_NO_THROW(TextLayout::Draw(g, text, 0, 0, -1, -1, Graphics::WHITE, 0, 17, false)) << String(text);
      const auto box = LitBox();
      ASSERT_TRUE(box);
      EXPECT_LT(box->right, 12) << "A and B side by side";
    }
  }
  int32_t logged = 0;
  // The two commas in a row occur in both malformed tags but not in the valid one, so only
  // messages about the malformed tags are counted.
  for (const auto& line : console.Lines()) logged += line.IndexOf(u"<pic=medal,,") >= 0 ? 1 : 0;
  EXPECT_EQ(logged, 2) << "each malformed tag once";
}

}  // namespace
}  // namespace graphicstest
#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "tests/framework/io/resource/SebWriter.h"

namespace graphicstest {
namespace {

TEST_F(TextDrawingTest, InlinePicturesDrawTheirFrameBetweenTheCharacters) {
  auto pack = std::make_shared<ResourceManager>();
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  texture->SetPixels32(std::vector<engine::Color32>(16, engine::Color32(255, 0, 0, 255)));
  pack->img = Array<std::shared_ptr<Image>>(1);
  pack->img[0] = std::make_shared<Image>(texture);
  auto seb = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{democontent::bank::Img(0, 0, 0, 4, 4, 0)}}));
  seb->SetResource(pack);
  TextLayout::AddPictograph(u"red", seb, 0, 1, 0, 0, 0, 100, false);
  g.SetColor(Graphics::WHITE);
  const int32_t frame = Config::checkCount_.load();
  // A distinctive count is in force for this one drawing, so finding it on the image proves that
  // the drawing marked it. The saved count is put back straight away.
  Config::checkCount_ = 321;
  TextLayout::Draw(g, u"A<pic=red>B", 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  Config::checkCount_ = frame;
  EXPECT_EQ(pack->img[0]->GetCheckCount(), 321) << "drawn as an image, the picture counts as used";
  int32_t red = 0;
  for (int32_t y = 0; y < 4; ++y) {
    // The picture follows the 6-pixel A, so it covers x from 6 to 9 and y from 0 to 3, which is 16
    // pixels.
    for (int32_t x = 6; x < 10; ++x) red += Pixel(x, y).r == 255 && Pixel(x, y).g == 0 ? 1 : 0;
  }
  EXPECT_EQ(red, 16) << "the 4 x 4 picture after the 6-pixel A";
  ClearScreen();
  TextLayout::SetPictographVisible(false);
  TextLayout::Draw(g, u"A<pic=red>B", 0, 0, -1, -1, Graphics::WHITE, 0, 17, false);
  // Static switch: turned on again before the checks, so later layouts show their pictures.
  TextLayout::SetPictographVisible(true);
  red = 0;
  for (const auto& p : Screen()) red += p.r == 255 && p.g == 0 ? 1 : 0;
  EXPECT_EQ(red, 0) << "switched off: only the white letters";
}

TEST_F(TextDrawingTest, InlinePicturesBlendByTheirRecordOrTakeTheDrawingColour) {
  struct Case {
    const char* label;
    uint8_t blend;
    uint32_t recordColor;  // ARGB; its alpha is the blend's source ratio
    bool enableColor;
    engine::Color32 texel;
    engine::Color32 want;  // over a grey 100 background
  };
  // Over grey 100, adding gives 100 + 200, capped at 255, and subtracting gives 100 - 200, held at
  // 0. Alpha 0x80 is about half: 200 / 2 + 100 / 2 = 150, and 50 where the picture has 0. In the
  // last row the white texel multiplied by green gives pure green.
  const Case cases[] = {
      {"no blend: the picture as it is", 0, 0xFF000000u, false, {200, 0, 0, 255}, {200, 0, 0, 255}},
      {"blend 2 adds", 2, 0xFF000000u, false, {200, 0, 0, 255}, {255, 100, 100, 255}},
      {"blend 3 subtracts", 3, 0xFF000000u, false, {200, 0, 0, 255}, {0, 100, 100, 255}},
      {"blend 1 mixes by the record's alpha", 1, 0x80000000u, false, {200, 0, 0, 255}, {150, 50, 50, 255}},
      {"a colour-enabled plain record takes the colour", 0, 0xFF000000u, true, {255, 255, 255, 255}, {0, 255, 0, 255}},
  };
  const int32_t green = Graphics::GetColorOfRGB(0, 255, 0);
  for (const Case& c : cases) {
    auto pack = std::make_shared<ResourceManager>();
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    texture->SetPixels32(std::vector<engine::Color32>(16, c.texel));
    // Point filtering keeps neighbouring texels and edges from mixing into the pixel that is read.
    texture->SetFilterMode(engine::FilterMode::Point);
    pack->img = Array<std::shared_ptr<Image>>(1);
    pack->img[0] = std::make_shared<Image>(texture);
    pack->img[0]->SetAlphaType(Image::ALPHATYPE_OPAQUE);
    democontent::bank::Rec rec = democontent::bank::Img(0, 0, 0, 4, 4, 0);
    rec.blend = c.blend;
    rec.color = c.recordColor;
    auto seb = std::make_shared<Seb>(democontent::bank::Bank(1, 1, {{rec}}));
    seb->SetResource(pack);
    TextLayout::AddPictograph(u"pic", seb, 0, 1, 0, 0, 0, 100, c.enableColor);
    ClearScreen();
    g.FillRect(0, 0, 40, 20, Graphics::GetColorOfRGB(100, 100, 100));
    // Green is the drawing colour in every case, so a record without colour enabled would betray
    // any tinting by a wrong green value.
    g.SetColor(green);
    TextLayout::Draw(g, u"<pic=pic>", 0, 0, -1, -1, green, 0, 17, false);
    const auto p = Pixel(1, 1);
    EXPECT_NEAR(p.r, c.want.r, 2) << c.label;
    EXPECT_NEAR(p.g, c.want.g, 2) << c.label;
    EXPECT_NEAR(p.b, c.want.b, 2) << c.label;
    // x = 6 lies beyond the picture's four columns, so it must still show the background.
    EXPECT_EQ(Pixel(6, 1).r, 100) << c.label << ": only the picture's cells change";
    EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL) << c.label << ": the render mode is restored";
    EXPECT_EQ(g.GetBlendMode(), Graphics::BLEND_NONE) << c.label << ": the blend mode is restored";
  }
  // The table of pictures is static, so the entry is taken out again to keep its name from
  // resolving in later layouts.
  TextLayout::RemovePictograph(u"pic");
}

}  // namespace
}  // namespace graphicstest
