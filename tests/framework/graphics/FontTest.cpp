/*
 * Checks how a font arrives at its pixel size, its face and the width of a text. A requested size
 * passes through presets and a global scale, may be shrunk for translated languages, and is then
 * measured with the engine face chosen for the current language. Scale, language, faces and the
 * stack of localize settings are shared state, so the order of setting them and creating a font
 * matters in many cases. Fixed-width faces keep the expected widths to simple products of
 * characters and cell width.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/graphics/TextFormat.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

using FontTest = TextFixture;

TEST_F(FontTest, NewFontIsSmallPlainProportional) {
  // Size 0 is a preset and resolves to 12 pixels, with 6 pixel cells in the fixed face.
  Font f;
  EXPECT_EQ(f.GetSize(), 0);
  EXPECT_EQ(f.GetHeight(), 12);
  EXPECT_EQ(f.GetFace(), Font::FACE_PROPORTIONAL);
  EXPECT_EQ(f.GetStyle(), Font::STYLE_PLAIN);
  EXPECT_FLOAT_EQ(f.GetWidth(), 6.0f);
  EXPECT_NE(f.GetGUIStyle(), nullptr);
}

TEST_F(FontTest, SizesResolveThroughPresetsAndRequestedScale) {
  struct Case {
    int32_t scale, size;
    bool preset;
    int32_t used;
  };
  const Case cases[] = {
      {100, 1, true, 24}, {100, 2, true, 30}, {100, 2, false, 2}, {100, 7, true, 7},
      {100, 0, true, 12}, {90, 1, true, 21},  {90, 20, false, 18},
  };
  for (const Case& c : cases) {
    // Set before the font is made, because a font keeps the scale that was current at its
    // creation.
    Font::SetScale(c.scale);
    Font f;
    f.SetSize(c.size, c.preset);
    EXPECT_EQ(f.GetHeight(), c.used) << c.scale << " " << c.size << " " << c.preset;
    EXPECT_EQ(f.GetGUIFontSize(), c.used);
  }
}

TEST_F(FontTest, UpdateFontScaleTakesANewRequest) {
  Font f;
  f.SetSize(1, true);
  Font::SetScale(50);
  EXPECT_EQ(f.GetHeight(), 24) << "resolved with the scale of its creation";
  f.AdjustFontSize(200);
  EXPECT_EQ(f.GetHeight(), 12);
  EXPECT_FLOAT_EQ(f.GetScale(), 2.0f);
  // Unlike the scale, a new offset shows in an existing font without any adjusting call.
  Font::SetOffset(3);
  EXPECT_FLOAT_EQ(f.GetOffset(), 3.0f);
}

TEST_F(FontTest, LocalizeScaleShrinksTranslatedText) {
  Config::ASIA_FONT_SCALE = true;
  struct Case {
    const char16_t* code;
    int32_t used, want;
  };
  const Case cases[] = {{u"en-US", 24, 20}, {u"ko-KR", 24, 23}, {u"zh-CN", 24, 23},
                        {u"en-US", 8, 7},   {u"en-US", 12, 10}, {u"fr-FR", 9, 8}};
  // A new font per case, made after the language change. The result is a size in pixels, not a
  // factor: English takes 24 to 20, while Korean and Chinese with the Asian switch lose only one
  // pixel.
  for (const Case& c : cases) {
    UseCode(c.code);
    Font f;
    f.SetSize(c.used, false);
    EXPECT_EQ(f.GetLocalizeScale(), c.want) << String(c.code) << " " << c.used;
  }
  Config::ASIA_FONT_SCALE = false;
  UseCode(u"ko-KR");
  Font f;
  f.SetSize(24, false);
  EXPECT_EQ(f.GetLocalizeScale(), 20) << "without the Asian switch Korean shrinks like the rest";
}

TEST_F(FontTest, LocalizeScaleDecision) {
  Config::LOCALIZE_FONT_SCALE = true;
  UseCode(u"en-US");
  Font f;
  EXPECT_TRUE(f.IsNeedLocalizeScale());
  // Five is too small to be shrunk further; six is set next so that the checks after it depend on
  // the lock and the stack instead of the size.
  f.SetSize(5, false);
  EXPECT_FALSE(f.IsNeedLocalizeScale()) << "size 5";
  f.SetSize(6, false);
  Font::LockLocalizeSetting();
  EXPECT_FALSE(f.IsNeedLocalizeScale()) << "locked";
  Font::UnlockLocalizeSetting();
  Font::PushLocalizeSetting(false);
  EXPECT_FALSE(f.IsNeedLocalizeScale()) << "the top setting wins over the switch";
  // Only the top of the stack counts: this true hides the false below it.
  Font::PushLocalizeSetting(true);
  EXPECT_TRUE(f.IsNeedLocalizeScale());
  Font::PopLocalizeSetting();
  Font::PopLocalizeSetting();
  Font::PopLocalizeSetting();
  EXPECT_EQ(Font::GetLocalizeSettingCount(), 0) << "a pop on an empty stack changes nothing";
  // The stack is empty again, so the global switch decides from here on. Japanese is exempt even
  // with the switch on.
  Config::LOCALIZE_FONT_SCALE = false;
  EXPECT_FALSE(f.IsNeedLocalizeScale());
  Config::LOCALIZE_FONT_SCALE = true;
  UseCode(u"ja-JP");
  Font japanese;
  EXPECT_FALSE(japanese.IsNeedLocalizeScale());
}

// A worker's settings stay its own while the UI thread pushes, pops and
// resets its own (as each of its paints does), and the measuring it hands
// to the UI thread runs under them.
TEST_F(FontTest, LocalizeSettingsBelongToTheCallingThread) {
  Config::LOCALIZE_FONT_SCALE = true;
  UseCode(u"en-US");
  Font f;
  f.SetSize(16, false);  // twice the fixed face; shrunk to 13, once
  const float shrunk = f.StringWidthF(u"ABCD");
  Font::PushLocalizeSetting(false);
  const float whole = f.StringWidthF(u"ABCD");
  Font::PopLocalizeSetting();
  // The two settings must give different widths, or the later comparison could not tell whose
  // setting was used.
  ASSERT_GT(whole, shrunk);
  std::atomic<int> step{0};
  std::atomic<bool> done{false};
  float measured = 0;
  int32_t workerCount = -1;
  // Step 1 means the worker has pushed its setting, step 2 lets it measure. Between the two the UI
  // thread changes its own stack, so a shared stack would show up in the result.
  std::thread worker([&] {
    Font::PushLocalizeSetting(false);
    step = 1;
    while (step != 2) std::this_thread::yield();
    measured = f.StringWidthF(u"ABCD");
    workerCount = Font::GetLocalizeSettingCount();
    Font::PopLocalizeSetting();
    done = true;
  });
  while (step != 1) std::this_thread::yield();
  EXPECT_EQ(Font::GetLocalizeSettingCount(), 0) << "the worker's push is not the UI thread's";
  Font::ClearLocalizeSettings();
  Font::PushLocalizeSetting(true);
  // The worker's measuring waits for the UI thread, so this thread has to run the queued methods
  // until the worker is done. Joining first would leave both waiting for each other.
  step = 2;
  while (!done) app_->ExecuteUIMethods();
  worker.join();
  EXPECT_FLOAT_EQ(measured, whole) << "measured under the worker's setting, not the UI thread's";
  EXPECT_EQ(workerCount, 1);
  EXPECT_EQ(Font::GetLocalizeSettingCount(), 1) << "the UI thread's stack is back after the handed work";
  EXPECT_TRUE(f.IsNeedLocalizeScale());
  Font::ClearLocalizeSettings();
}

TEST_F(FontTest, MeasuresWithTheEngineFace) {
  Font f;
  struct Case {
    const char16_t* text;
    int32_t want;
  };
  // A text of several lines is as wide as its widest: "bcd" gives 3 x 6 = 18. The Japanese
  // characters take one 6 pixel cell each in this face.
  const Case cases[] = {{u"", 0}, {u"A", 6}, {u"ABCD", 24}, {u"あい", 12}, {u"a\nbcd", 18}};
  for (const Case& c : cases) {
    EXPECT_EQ(f.StringWidth(String(c.text)), c.want) << String(c.text);
    EXPECT_FLOAT_EQ(f.StringWidthF(String(c.text)), static_cast<float>(c.want));
  }
  EXPECT_EQ(f.StringWidth(String()), 0) << "null";
  f.SetSize(1, true);
  EXPECT_EQ(f.StringWidth(u"AB"), 36) << "24 pixels: a 3x fixed font";
}

TEST_F(FontTest, BlankIsMeasuredAsADot) {
  // A face whose blank is narrower than its dot shows the replacement.
  engine::FontAsset::Register("Fonts/default", [](int32_t) {
    struct Narrow final : engine::Font {
      // GetGlyph returns a reference, so the glyph is kept as a member; the next call overwrites
      // it.
      engine::Glyph g;
      int32_t GetPixelSize() const override { return 12; }
      int32_t GetAscent() const override { return 10; }
      int32_t GetDescent() const override { return 2; }
      int32_t GetLineHeight() const override { return 12; }
      const engine::Glyph& GetGlyph(char32_t cp) override {
        g = engine::Glyph{};
        g.codePoint = cp;
        g.present = true;
        g.advance = cp == U' ' ? 1 : cp == U'.' ? 4 : 7;
        return g;
      }
    };
    return std::unique_ptr<engine::Font>(std::make_unique<Narrow>());
  });
  Font::ResetStatics();
  Font f;
  // 7 + 4 + 7 = 18, the blank counted with the dot's advance; its own advance of 1 would give 15.
  EXPECT_EQ(f.StringWidth(u"a b"), 18);
  EXPECT_EQ(f.StringWidth(u"a.b"), 18);
}

TEST_F(FontTest, TaggedTextGoesToTheLayoutOnlyWithAutomaticLayout) {
  Font f;
  EXPECT_EQ(f.StringWidth(u"<co=ff0000>AB"), 78) << "13 characters as they stand";
  Graphics::SetAutoTextLayout(true);
  EXPECT_EQ(f.StringWidth(u"<co=ff0000>AB"), 12) << "the tag takes no space";
  // The size tag covers two characters of 18 pixels, and the closing tag returns to 6 for the
  // last: 36 + 6 = 42.
  EXPECT_FLOAT_EQ(f.StringWidthF(u"<si=24>AB</si>C"), 42.0f);
  Graphics::PushAutoTextLayout(false);
  EXPECT_EQ(f.StringWidth(u"<co=ff0000>AB"), 78);
  // The pop returns the value it removes, false, although the global switch is on; with nothing
  // left it returns that switch.
  EXPECT_FALSE(Graphics::PopAutoTextLayout());
  EXPECT_TRUE(Graphics::PopAutoTextLayout()) << "nothing pushed: the global switch";
}

TEST_F(FontTest, FormatSizeOverridesOutsideJapanese) {
  UseCode(u"en-US");
  Config::LOCALIZE_FONT_SCALE = false;
  Font f;
  // The format carries size 24, so two characters take 2 x 18 = 36 pixels for this one
  // measurement.
  TextFormat lf(u"24");
  EXPECT_EQ(f.StringWidth(&lf, u"AB"), 36);
  EXPECT_EQ(f.GetHeight(), 12) << "the size is restored";
  UseCode(u"ja-JP");
  Font japanese;
  EXPECT_EQ(japanese.StringWidth(&lf, u"AB"), 12) << "a format is ignored in Japanese";
}

TEST_F(FontTest, DisposedFontMeasuresNothing) {
  Font f;
  // A disposed font is still callable: widths come out as 0 and the style as null instead of
  // failing.
  f.Dispose();
  EXPECT_EQ(f.StringWidth(u"AB"), 0);
  EXPECT_EQ(f.StringWidthF2(u"AB"), 0);
  EXPECT_EQ(f.GetGUIStyle(), nullptr);
}

TEST_F(FontTest, DefaultFaceFollowsTheLanguage) {
  engine::FontAsset::Register("Fonts/default-ja", engine::FontAsset::FixedFactory());
  engine::FontAsset::Register("Fonts/default-fr", engine::FontAsset::FixedFactory());
  engine::FontAsset::Register("Fonts/default-zh-tw", engine::FontAsset::FixedFactory());
  struct Case {
    const char16_t* code;
    const char16_t* key;
  };
  // French finds a face by language alone and Taiwan's Chinese by language and region; English has
  // none registered and falls back to the plain default.
  const Case cases[] = {
      {u"ja-JP", u"default-ja"}, {u"fr-FR", u"default-fr"}, {u"zh-TW", u"default-zh-tw"}, {u"en-US", u"default"}};
  for (const Case& c : cases) {
    Font::ResetStatics();
    UseCode(c.code);
    EXPECT_EQ(Font::GetFontKey(Font::GetDefaultGUIFont()), String(c.key)) << String(c.code);
  }
  engine::FontAsset::Unregister("Fonts/default");
  // The default face is remembered, so removing it from the registry shows only after the statics
  // are reset.
  Font::ResetStatics();
  UseCode(u"en-US");
  EXPECT_EQ(Font::GetDefaultGUIFont(), nullptr);
  EXPECT_EQ(Font::GetFontKey(nullptr), String(u"*"));
}

TEST_F(FontTest, LanguageChangeRepointsFontsAtTheNewFace) {
  engine::FontAsset::Register("Fonts/default-ja", engine::FontAsset::FixedFactory());
  engine::FontAsset::Register("Fonts/default-fr", engine::FontAsset::FixedFactory());
  UseCode(u"ja-JP");
  Font f;
  const int32_t japaneseId = f.GetGUIStyleId();
  EXPECT_EQ(Font::GetFontKey(f.GetFont()), String(u"default-ja"));
  UseCode(u"fr-FR");
  Font copied;
  // Copy takes the style id as it stands, even though the language has changed since; building
  // from another font looks the face up again.
  copied.Copy(f);
  EXPECT_EQ(copied.GetGUIStyleId(), japaneseId) << "a verbatim copy keeps the old style id";
  Font set(f);
  EXPECT_NE(set.GetGUIStyleId(), japaneseId) << "Set follows the language change";
  EXPECT_EQ(Font::GetFontKey(set.GetFont()), String(u"default-fr"));
  // Measuring is what moves an existing font to the new language's face. It then shares the style
  // id of the other French font, since ids belong to faces.
  f.StringWidth(u"A");
  EXPECT_EQ(Font::GetFontKey(f.GetFont()), String(u"default-fr"));
  EXPECT_EQ(f.GetGUIStyleId(), set.GetGUIStyleId());
  Font::FONT_CANCEL = true;
  EXPECT_EQ(f.UpdateGUIFont(), nullptr);
}

TEST_F(FontTest, StyleTableHasOneEntryPerFace) {
  auto a = engine::FontAsset::Load("Fonts/default");
  const int32_t id = Font::GetGUIStyleId(a);
  EXPECT_EQ(Font::GetGUIStyleId(a), id);
  EXPECT_EQ(Font::GetGUIStyle(id)->font, a);
  // An id outside the table, above or below, yields null instead of an error.
  EXPECT_EQ(Font::GetGUIStyle(id + 100), nullptr);
  EXPECT_EQ(Font::GetGUIStyle(-1), nullptr);
}

TEST_F(FontTest, EqualsComparesFaceSizeAndStyle) {
  Font a;
  Font b;
  EXPECT_TRUE(a.Equals(b));
  b.SetStyle(Font::STYLE_BOLD);
  EXPECT_FALSE(a.Equals(b));
  EXPECT_EQ(b.GetFontStyle(), engine::FontStyle::Bold);
  // Back to plain, so that the face is the one difference left for the last comparison.
  b.SetStyle(Font::STYLE_PLAIN);
  b.SetFace(Font::FACE_MONOSPACE);
  EXPECT_FALSE(a.Equals(b));
}

TEST_F(FontTest, FontTextureScaleFollowsTheEditorSwitch) {
  Config::OMBRA_EDITOR = true;
  EXPECT_EQ(Font::GetFontTextureScale(), 75);
  Config::OMBRA_EDITOR = false;
  EXPECT_EQ(Font::GetFontTextureScale(), 100);
}

}  // namespace
}  // namespace graphicstest
