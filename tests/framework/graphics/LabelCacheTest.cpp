// The frame context's label cache: a label served from it draws exactly as a
// freshly rasterised one, a change of any input that shapes the pixels draws
// anew, and the cache keeps its bound and empties with the material manager.

#include "framework/graphics/LabelCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graphics/MaterialManager.h"
#include "framework/runtime/lang/JString.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

// What one label draw takes: the text, the font size, the colour, the
// position and the clip it is drawn under (0 x 0: none).
struct Label {
  std::u16string text = u"AB12";
  int32_t size = 12;
  int32_t color = static_cast<int32_t>(0xFFFFFFFFu);
  float x = 20, y = 30;
  float clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

class LabelCacheTest : public ScreenTextFixture {
 protected:
  static LabelCache& Cache() { return LabelCache::Shared(); }

  // The screen after drawing the label on a cleared screen.
  std::vector<engine::Color32> Draw(const Label& l) {
    ClearScreen();
    g.PushFont(l.size);
    g.SetColor(l.color);
    if (l.clipW > 0) g.SetClip(l.clipX, l.clipY, l.clipW, l.clipH);
    g.DrawString(String(l.text), l.x, l.y, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    if (l.clipW > 0) g.ClearClip();
    g.PopFont();
    return Screen();
  }
  // The same with nothing cached before it.
  std::vector<engine::Color32> DrawFresh(const Label& l) {
    Cache().Clear();
    return Draw(l);
  }
};

TEST_F(LabelCacheTest, ALabelServedFromTheCacheDrawsAsAFreshOne) {
  struct Case {
    const char* name;
    Label label;
  };
  const Case cases[] = {
      {"whole", {}},
      {"coloured", {.color = static_cast<int32_t>(0x80FF8020u)}},
      {"large", {.text = u"Wq", .size = 24}},
      {"cut by the clip", {.x = 5, .y = 3, .clipX = 10, .clipY = 6, .clipW = 14, .clipH = 5}},
      {"past the screen's corner", {.x = -7, .y = -3}},
  };
  for (const Case& c : cases) {
    const auto fresh = DrawFresh(c.label);
    ASSERT_EQ(Cache().Rasterised(), 1u) << c.name;
    const auto cached = Draw(c.label);
    EXPECT_EQ(Cache().Rasterised(), 1u) << c.name << ": drawn again from the cache";
    EXPECT_EQ(Cache().Built(), 1u) << c.name << ": its texture is reused";
    EXPECT_TRUE(cached == fresh) << c.name;
    EXPECT_GT(Lit(), 0) << c.name;
  }
}

// Each change is drawn after the base label is cached; what it draws must be
// what it draws with nothing cached, and must differ from the base.
TEST_F(LabelCacheTest, AChangedInputIsNotServedFromTheCache) {
  const Label base{.x = 4, .y = 4, .clipX = 0, .clipY = 0, .clipW = 200, .clipH = 200};
  struct Case {
    const char* name;
    Label label;
  };
  auto with = [&base](auto change) {
    Label l = base;
    change(l);
    return l;
  };
  const Case cases[] = {
      {"text", with([](Label& l) { l.text = u"AB13"; })},
      {"size", with([](Label& l) { l.size = 16; })},
      {"colour", with([](Label& l) { l.color = static_cast<int32_t>(0xFF00FF00u); })},
      {"alpha", with([](Label& l) { l.color = static_cast<int32_t>(0x40FFFFFFu); })},
      {"the part under the clip", with([](Label& l) { l.clipX = 8, l.clipY = 6; })},
      {"position", with([](Label& l) { l.x = 9; })},
  };
  for (const Case& c : cases) {
    const auto before = DrawFresh(base);
    const auto changed = Draw(c.label);
    const auto fresh = DrawFresh(c.label);
    EXPECT_TRUE(changed == fresh) << c.name;
    EXPECT_FALSE(changed == before) << c.name << " changes nothing drawn";
  }
}

TEST_F(LabelCacheTest, TheLeastRecentlyDrawnLabelsGoFirstBeyondTheBound) {
  Cache().Clear();
  auto label = [](size_t i) { return Label{.text = std::u16string(JString::ValueOf(static_cast<int32_t>(i)).View())}; };
  Draw(label(0));
  Draw(label(1));
  for (size_t i = 2; i < LabelCache::kMaxEntries + 8; ++i) {
    Draw(label(i));
    Draw(label(1));  // kept in use
  }
  EXPECT_EQ(Cache().Count(), LabelCache::kMaxEntries);
  const size_t rasterised = Cache().Rasterised();
  Draw(label(1));
  EXPECT_EQ(Cache().Rasterised(), rasterised) << "the label in use is kept";
  Draw(label(LabelCache::kMaxEntries + 7));
  EXPECT_EQ(Cache().Rasterised(), rasterised) << "the last new label is kept";
  Draw(label(0));
  EXPECT_EQ(Cache().Rasterised(), rasterised + 1) << "the oldest label was evicted";
}

TEST_F(LabelCacheTest, ALabelLargerThanTheTexelBoundIsStillDrawnAndHeldAlone) {
  Cache().Clear();
  Draw({.text = u"a"});
  // 300 x 400 pixels a character at size 400 (the fixed font's 6 x 8 cell
  // at 50 times): 36 of them hold more texels than the bound.
  const std::u16string wide(36, u'W');
  const auto drawn = Draw({.text = wide, .size = 400, .x = 0, .y = 0});
  EXPECT_GT(Lit(), 0);
  EXPECT_EQ(Cache().Count(), 1u) << "the smaller labels make room";
  EXPECT_TRUE(Draw({.text = wide, .size = 400, .x = 0, .y = 0}) == drawn);
}

TEST_F(LabelCacheTest, TheMaterialManagersClearEmptiesTheCache) {
  Draw({});
  ASSERT_EQ(Cache().Count(), 1u);
  MaterialManager::GetInstance().Clear();
  EXPECT_EQ(Cache().Count(), 0u);
  Draw({});
  EXPECT_EQ(Cache().Rasterised(), 1u) << "drawn anew after the clear";
}

}  // namespace
}  // namespace graphicstest
