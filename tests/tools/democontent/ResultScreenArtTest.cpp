// The result screen's pictures as the screen lays them out: the tiles of
// the background and the panel from their corners, the title band hanging
// from the view's top above the panel, the item band, its rail and an
// item's slot from their corners at the places the items are written at,
// the level-up mark narrow enough over a pilot's head to leave the name
// clear, and the grounds light or dark under the texts written on them.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/StringUtil.h"
#include "tests/support/SourceDir.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Generator.h"

namespace result_screen_art_test {

using democontent::FramePicture;
using democontent::Rgba;
using orvel::Seb;

struct Placed {
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// Bank `bank` frame 0's first record in an archive, from its place.
Placed RecordOf(const std::string& archive, int32_t bank) {
  static std::map<std::string, std::vector<Seb>> read;
  auto it = read.find(archive);
  if (it == read.end()) {
    static const democontent::Files files = democontent::BuildArchives(
        testsupport::SourceDir() / "tools/democontent/data",
        democontent::BuildTables(testsupport::SourceDir() / "tools/democontent/data"));
    orvel::JarInflater jar(sys::ByteArray::From(files.at(archive + ".dat")));
    std::vector<Seb> banks;
    const sys::StringArray names = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
    for (int32_t i = 0; i < names.Length(); ++i) banks.emplace_back(jar.GetData(names[i]));
    jar.Close();
    it = read.emplace(archive, std::move(banks)).first;
  }
  Seb copy(it->second.at(static_cast<size_t>(bank)));
  const sys::IntArray sp = copy.GetSpriteLocal(0, 0);
  if (sp.IsNull()) return {};
  return {sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y], sp[Seb::SP_W], sp[Seb::SP_H]};
}

const FramePicture& PictureOf(const std::string& archive, int32_t bank) {
  return artchecks::PackBanks(archive).at(static_cast<size_t>(bank)).at(0);
}

int32_t Luma(const FramePicture& p, int32_t x, int32_t y) {
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4;
  return (299 * p.rgba[at] + 587 * p.rgba[at + 1] + 114 * p.rgba[at + 2]) / 1000;
}

// The view the screen is laid out on, and where it puts its pieces.
constexpr int32_t kW = 240;
constexpr int32_t kPanelTop = 45;
// The item band is drawn 51 points over the view's foot, its rail 8 above
// it; the slots of the first row 12 points down the band.
constexpr int32_t kBandHeight = 51;
constexpr int32_t kRailAbove = 8;
constexpr int32_t kFirstSlot = 12;
// The level-up mark is centred on x 28 and ends up hanging from 13 points
// over the top of the name, which starts at x 35.
constexpr int32_t kMarkX = 28;
constexpr int32_t kNameX = 35;
constexpr int32_t kMarkToName = 13;

TEST(ResultScreenArt, ThePiecesStandWhereTheScreenLaysThemOut) {
  for (const int32_t tile : {0, 6}) {
    SCOPED_TRACE("tile " + std::to_string(tile));
    const Placed r = RecordOf("result", tile);
    EXPECT_EQ(r.x, 0) << "from its corner";
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.w, democontent::CELL_SIZE);
    EXPECT_EQ(r.h, democontent::CELL_SIZE);
  }
  const Placed title = RecordOf("result", 4);
  EXPECT_EQ(title.w, kW) << "the whole width";
  EXPECT_LE(std::abs(2 * title.x + title.w), 1) << "centred on the view's middle";
  EXPECT_EQ(title.y, 0) << "hanging from its place";
  EXPECT_LE(1 + title.h, kPanelTop) << "above the panel";

  const Placed band = RecordOf("result", 2);
  EXPECT_EQ(band.x, 0);
  EXPECT_EQ(band.y, 0);
  EXPECT_EQ(band.w, kW - 4) << "two points in from each side";
  EXPECT_EQ(band.h, kBandHeight) << "down to the view's foot";
  const Placed rail = RecordOf("result", 1);
  EXPECT_EQ(rail.x, 0);
  EXPECT_EQ(rail.y, 0);
  EXPECT_EQ(rail.w, kW);
  EXPECT_LE(rail.h, kRailAbove + kFirstSlot) << "clear of the first row's slots";
  const Placed slot = RecordOf("result", 3);
  EXPECT_EQ(slot.x, 0);
  EXPECT_EQ(slot.y, 0);
  EXPECT_GE(slot.w, 17) << "an item's icon stands a point in";
  EXPECT_LE(slot.w, 20) << "its name starts 20 points on";

  const Placed mark = RecordOf("com", 11);
  EXPECT_LE(std::abs(2 * mark.x + mark.w), 1) << "centred across its place";
  EXPECT_EQ(mark.y, 0) << "hanging from its place";
  EXPECT_LE(kMarkX + mark.w - mark.w / 2, kNameX) << "clear of the name";
  EXPECT_LE(mark.h, kMarkToName);
}

TEST(ResultScreenArt, TheGroundsAreLightUnderDarkTextAndDarkUnderWhiteText) {
  // The pilots' names and experience are written in (30, 30, 30) on the
  // panel; the banner, the items' names and the battle's experience in
  // white on the title band's ribbon and plate and on the item band.
  constexpr int32_t kDark = 30;
  const FramePicture& panel = PictureOf("result", 6);
  for (int32_t y = 0; y < panel.height; y += 5) {
    for (int32_t x = 0; x < panel.width; x += 5) ASSERT_GT(Luma(panel, x, y), kDark + 120) << x << "," << y;
  }
  const FramePicture& title = PictureOf("result", 4);
  for (const auto& [x, y] : {std::pair{60, 10}, std::pair{120, 12}, std::pair{180, 30}, std::pair{220, 34}}) {
    EXPECT_LT(Luma(title, x, y), 255 - 120) << x << "," << y;
  }
  const FramePicture& band = PictureOf("result", 2);
  for (const auto& [x, y] : {std::pair{30, 16}, std::pair{60, 34}, std::pair{150, 16}, std::pair{200, 34}}) {
    EXPECT_LT(Luma(band, x, y), 255 - 120) << x << "," << y;
  }
}

}  // namespace result_screen_art_test
