// Textures the game reads by their index: an archive row's `textures` puts a
// drawn frame's picture alone at a texture index of the pack, so the code
// that lays a bar out by that texture's size gets the picture's size, while
// every other texture keeps its index and every bank draws as before. Then
// the base screen's pointed-at bar drawn over the demo packs: what the
// member's bar places by those sizes stands inside the bar, on its middle
// line.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/ImageCodec.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/lang/Language.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/model/DataPack.h"
#include "tests/game/base/GameFormTestPeer.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/SceneKit.h"
#include "tests/tools/democontent/ArtChecks.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"

namespace pack_textures_test {

namespace fs = std::filesystem;
using democontent::FramePicture;
using game::AppData;
using orvel::Seb;

fs::path DataDir() { return testsupport::SourceDir() / "tools/democontent/data"; }

// A texture the game reads by index, and the frame whose picture it holds.
struct Pin {
  int32_t texture = 0;
  int32_t bank = 0;
  int32_t frame = 0;
};

// The base screen reads the height of game texture 52 (the pointed-at bar,
// bank 16, for its middle line), the size of common texture 61 (the level
// frame, which is the experience label of bank 66) and the height of common
// texture 37 (the level caption, bank 10, centred on frame 2).
const std::map<std::string, std::vector<Pin>>& ThePins() {
  static const std::map<std::string, std::vector<Pin>> pins{
      {"game", {{52, 16, 0}}},
      {"com",
       {{37, 10, 2},
        {AppData::RESCOM_IMG_EXP, AppData::RESCOM_EXP, 0},
        {AppData::RESCOM_IMG_LEVEL_MINI, AppData::RESCOM_LEVEL_MINI, 0}}},
  };
  return pins;
}

// A copy of the descriptions in a folder of its own whose archive row
// `archive` has the `textures` cell `value` (none for an empty value);
// remembers the line of that cell.
class Descriptions {
 public:
  Descriptions(const std::string& archive, const std::string& value) {
    fs::copy(DataDir(), dir_.Path() / "data", fs::copy_options::recursive);
    std::ifstream in(File());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    std::vector<std::string> out;
    bool inRow = false;
    bool found = false;
    for (const std::string& line : lines) {
      if (line.rfind("- ", 0) == 0) inRow = line == "- archive: " + archive;
      if (inRow && line.rfind("  textures:", 0) == 0) continue;
      out.push_back(line);
      if (inRow && line == "- archive: " + archive) {
        found = true;
        if (!value.empty()) {
          out.push_back("  textures: " + value);
          line_ = static_cast<int32_t>(out.size());
        }
      }
    }
    EXPECT_TRUE(found) << "no row of " << archive;
    std::ofstream o(File(), std::ios::trunc);
    for (const std::string& line : out) o << line << "\n";
  }
  fs::path Dir() const { return dir_.Path() / "data"; }
  fs::path File() const { return Dir() / "archives.txt"; }
  int32_t Line() const { return line_; }
  democontent::Files Build() const { return democontent::BuildArchives(Dir(), democontent::BuildTables(Dir())); }

 private:
  testsupport::TempFolder dir_;
  int32_t line_ = 0;
};

// An archive's banks and textures as the game's readers take them.
struct Pack {
  std::vector<Seb> banks;
  std::vector<engine::DecodedImage> images;
};

Pack ReadPack(const democontent::Files& files, const std::string& archive) {
  orvel::JarInflater jar(sys::ByteArray::From(files.at(archive + ".dat")));
  Pack out;
  const sys::StringArray banks = orvel::StringUtil::LoadStringArray(jar, u"seb.inf");
  for (int32_t i = 0; i < banks.Length(); ++i) out.banks.emplace_back(jar.GetData(banks[i]));
  const sys::StringArray images = orvel::StringUtil::LoadStringArray(jar, u"img.inf");
  for (int32_t i = 0; i < images.Length(); ++i) {
    const std::vector<uint8_t> png = jar.GetData(images[i]).ToVector();
    out.images.push_back(engine::DecodeImage(png, 4096));
  }
  jar.Close();
  return out;
}

// The pack as described, and as built without any row's `textures`, read
// once per archive.
const democontent::Files& Described() {
  static const democontent::Files files = democontent::BuildArchives(DataDir(), democontent::BuildTables(DataDir()));
  return files;
}
const Pack& Plain(const std::string& archive) {
  static std::map<std::string, Pack> packs;
  auto it = packs.find(archive);
  if (it == packs.end()) it = packs.emplace(archive, ReadPack(Descriptions(archive, "").Build(), archive)).first;
  return it->second;
}

bool Same(const engine::DecodedImage& a, const engine::DecodedImage& b) {
  return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// A frame's record: where it stands, and the pixels it shows of its texture.
struct Shown {
  int32_t tex = -1, u = 0, v = 0, x = 0, y = 0, w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

Shown ShownBy(const Pack& pack, int32_t bank, int32_t frame) {
  Seb copy(pack.banks.at(static_cast<size_t>(bank)));
  const sys::IntArray sp = copy.GetSpriteLocal(frame, 0);
  Shown s;
  if (sp.IsNull()) return s;
  s = {sp[Seb::SP_TEX_ID], sp[Seb::SP_U], sp[Seb::SP_V], sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y],
       sp[Seb::SP_W],      sp[Seb::SP_H], {}};
  if (s.tex < 0 || s.tex >= static_cast<int32_t>(pack.images.size())) return s;
  const engine::DecodedImage& image = pack.images[static_cast<size_t>(s.tex)];
  for (int32_t y = s.v; y < s.v + s.h && y < image.height; ++y) {
    for (int32_t x = s.u; x < s.u + s.w && x < image.width; ++x) {
      const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4;
      s.rgba.insert(s.rgba.end(), image.rgba.begin() + static_cast<ptrdiff_t>(at),
                    image.rgba.begin() + static_cast<ptrdiff_t>(at + 4));
    }
  }
  return s;
}

engine::DecodedImage NeutralFrame() {
  democontent::art::Canvas c(democontent::CELL_SIZE, democontent::CELL_SIZE);
  democontent::art::DrawNeutral(c);
  return {c.Width(), c.Height(), c.Rgba8()};
}

std::string PinsText(const std::vector<Pin>& pins) {
  std::string text;
  for (const Pin& p : pins) {
    text += (text.empty() ? "" : ", ") + std::to_string(p.texture) + ":" + std::to_string(p.bank) + ":" +
            std::to_string(p.frame);
  }
  return text;
}

// The pack built with `pins` against the pack built without them: each
// pinned texture is its frame's picture alone and that frame's record shows
// all of it; every other texture of the plain pack keeps its index and
// pixels, a texture that stood at a pinned index is found again after the
// plain pack's textures, and what else the list grew by is neutral frames;
// every frame of every bank stands where it stood and shows what it showed.
void ExpectPinned(const std::string& archive, const std::vector<Pin>& pins, const Pack& plain, const Pack& pinned) {
  const std::vector<std::vector<FramePicture>>& pictures = artchecks::PackBanks(archive);
  std::set<int32_t> indices;
  for (const Pin& p : pins) {
    SCOPED_TRACE("texture " + std::to_string(p.texture));
    indices.insert(p.texture);
    ASSERT_LT(static_cast<size_t>(p.texture), pinned.images.size());
    const engine::DecodedImage& texture = pinned.images[static_cast<size_t>(p.texture)];
    const FramePicture& picture = pictures.at(static_cast<size_t>(p.bank)).at(static_cast<size_t>(p.frame));
    EXPECT_EQ(texture.width, picture.width);
    EXPECT_EQ(texture.height, picture.height);
    EXPECT_EQ(texture.rgba, picture.rgba) << "the frame's picture alone";
    const Shown s = ShownBy(pinned, p.bank, p.frame);
    EXPECT_EQ(s.tex, p.texture) << "the frame draws from the texture the code reads";
    EXPECT_EQ(s.u, 0);
    EXPECT_EQ(s.v, 0);
    EXPECT_EQ(s.w, texture.width);
    EXPECT_EQ(s.h, texture.height);
  }
  for (size_t i = 0; i < plain.images.size(); ++i) {
    if (indices.count(static_cast<int32_t>(i)) != 0) continue;
    ASSERT_LT(i, pinned.images.size());
    EXPECT_TRUE(Same(plain.images[i], pinned.images[i])) << "texture " << i << " changed";
  }
  const auto past = [&](const engine::DecodedImage& image) {
    for (size_t i = plain.images.size(); i < pinned.images.size(); ++i) {
      if (indices.count(static_cast<int32_t>(i)) == 0 && Same(image, pinned.images[i])) return true;
    }
    return false;
  };
  std::vector<const engine::DecodedImage*> moved;
  for (const int32_t n : indices) {
    if (static_cast<size_t>(n) >= plain.images.size()) continue;
    const engine::DecodedImage& was = plain.images[static_cast<size_t>(n)];
    if (Same(was, pinned.images[static_cast<size_t>(n)])) continue;  // the picture stood there already
    moved.push_back(&was);
    EXPECT_TRUE(past(was)) << "texture " << n << " is kept after the plain pack's textures";
  }
  const engine::DecodedImage neutral = NeutralFrame();
  for (size_t i = plain.images.size(); i < pinned.images.size(); ++i) {
    if (indices.count(static_cast<int32_t>(i)) != 0) continue;
    bool known = Same(pinned.images[i], neutral);
    for (const engine::DecodedImage* m : moved) known = known || Same(pinned.images[i], *m);
    EXPECT_TRUE(known) << "texture " << i << " is neither padding nor a moved texture";
  }
  ASSERT_EQ(plain.banks.size(), pinned.banks.size());
  for (size_t b = 0; b < plain.banks.size(); ++b) {
    Seb copy(plain.banks[b]);
    for (int32_t f = 0; f < copy.GetMaxFrame(); ++f) {
      const Shown was = ShownBy(plain, static_cast<int32_t>(b), f);
      const Shown is = ShownBy(pinned, static_cast<int32_t>(b), f);
      const std::string where = "bank " + std::to_string(b) + " frame " + std::to_string(f);
      EXPECT_EQ(std::vector<int32_t>({was.x, was.y, was.w, was.h}), std::vector<int32_t>({is.x, is.y, is.w, is.h}))
          << where;
      EXPECT_FALSE(is.rgba.empty()) << where;
      EXPECT_EQ(was.rgba, is.rgba) << where;
    }
  }
}

// ---- the packs' textures -----------------------------------------------------

// The demo packs as described hold the pictures the base screen and the
// turn-order strip read at
// the indices it reads them, against the same packs without the cell.
TEST(PackTextures, TheDescribedPacksHoldTheBarsPicturesAtTheIndicesTheScreenReads) {
  for (const auto& [archive, pins] : ThePins()) {
    SCOPED_TRACE(archive);
    ExpectPinned(archive, pins, Plain(archive), ReadPack(Described(), archive));
  }
}

// The cell's cases: past the end of the list (padded), over pictures of
// their own and over a sheet (moved to the end), several frames of one
// bank, two frames showing one picture, each at its own index, and a
// picture already at its index.
TEST(PackTextures, APinnedTextureLeavesEveryOtherTextureAndBankAsItWas) {
  struct Case {
    std::string archive;
    std::vector<Pin> pins;
  };
  const Case cases[] = {
      {"game", {{0, 16, 0}}},
      {"game", {{30, 54, 1}, {45, 54, 0}, {46, 16, 0}}},
      {"game", {{25, 16, 0}, {26, 52, 0}}},
      {"com", {{37, 10, 2}, {61, 66, 0}}},
      {"com", {{0, 66, 0}, {250, 10, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive + " " + PinsText(c.pins));
    const Descriptions with(c.archive, PinsText(c.pins));
    ExpectPinned(c.archive, c.pins, Plain(c.archive), ReadPack(with.Build(), c.archive));
  }
  // Pinning the texture a frame already stands on changes nothing.
  const Pack& plain = Plain("game");
  const Shown at = ShownBy(plain, 16, 0);
  const Descriptions again("game", std::to_string(at.tex) + ":16");
  const Pack same = ReadPack(again.Build(), "game");
  ASSERT_EQ(same.images.size(), plain.images.size());
  for (size_t i = 0; i < plain.images.size(); ++i) EXPECT_TRUE(Same(plain.images[i], same.images[i])) << i;
  EXPECT_EQ(ShownBy(same, 16, 0).tex, at.tex);
}

TEST(PackTextures, ABadTexturesCellNamesItsFileAndLine) {
  const struct {
    const char* archive;
    const char* value;
    const char* what;
  } cases[] = {
      {"game", "52", "no bank"},
      {"game", "52:", "an empty bank"},
      {"game", "x:16", "a texture that is no number"},
      {"game", "1000:16", "a texture past 999"},
      {"game", "-1:16", "a negative texture"},
      {"game", "52:120", "a bank past the pack's banks"},
      {"game", "52:16:99", "a frame the bank lacks"},
      {"game", "52:16:-1", "a negative frame"},
      {"game", "52:16:0:1", "a fourth number"},
      {"game", "52:16, 52:54", "a texture twice"},
      {"game", "52:0", "a bank of neutral cells, no picture of its own"},
      {"head", "0:0", "a pack read by whole sheet"},
      {"airplane", "0:0", "a folder of models"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.archive) + " " + c.value + ": " + c.what);
    const Descriptions d(c.archive, c.value);
    try {
      d.Build();
      ADD_FAILURE() << "accepted";
    } catch (const democontent::DescriptionError& e) {
      EXPECT_EQ(e.File(), d.File().string());
      EXPECT_EQ(e.Line(), d.Line());
      EXPECT_NE(std::string(e.what()).find("textures"), std::string::npos) << e.what();
    }
  }
}

// ---- the pointed-at bar over the demo packs ----------------------------------

constexpr int32_t H = 280;
constexpr int64_t kNow = 1700000000000;

// A language pack that only names its code.
class CodePack : public orvel::LanguagePackSource {
 public:
  explicit CodePack(const char16_t* code) : code_(code) {}
  orvel::String PackCode() const override { return code_; }

 private:
  orvel::String code_;
};

// A placed picture on the screen.
struct Found {
  int32_t x = 0, y = 0;
};

class DemoBars : public gametest::SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    clock_ = std::make_shared<testsupport::HeldClock>(kNow);
    scoped_.emplace(clock_);
    orvel::ClockTime::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    kept_ = orvel::Language::PackHooks();
    AppData& world = App();
    world.InitSystemSaveData();
    world.save_ = AppData::NewGameSave();
    game::GameView::GetInstance().SetScaleRatio(100);
    game::GameView::GetInstance().SetSize(240, H);
    gametest::PutFloorModels(world, 5);
    world.hangar_ = std::make_shared<game::Hangar>();
    world.hangar_->floors_ = sys::Array<sys::Array<game::HangarFloorPtr>>(0);
    world.resGame_ = Load(Described(), "game");
    world.resCom_ = Load(Described(), "com");
    base_ = std::make_shared<game::GameForm>();
    base_->state_ = game::GameForm::STATE_PUB;
    world.frmGame_ = base_;
    game::FormManager::GetInstance().Push(base_);
  }
  void TearDown() override {
    orvel::Language::SetPackHooks(kept_);
    App().frmGame_.reset();
    base_.reset();
    for (auto* set : {&App().resGame_, &App().resCom_}) {
      if (*set) (*set)->Dispose();
      set->reset();
    }
    scoped_.reset();
    orvel::ClockTime::ResetForTest();
    SceneWorld::TearDown();
  }

  static std::shared_ptr<orvel::ResourceManager> Load(const democontent::Files& files, const std::string& archive) {
    auto set = std::make_shared<orvel::ResourceManager>();
    set->SetRecordNameBits(0);
    set->Load(sys::ByteArray::From(files.at(archive + ".dat")), 3);
    return set;
  }

  // A squadron member under the pub's cursor.
  void PointAtMember() {
    auto chara = std::make_shared<game::Character>(3);
    chara->level_ = 3;
    chara->state_ = game::Character::STATE_MEMBER;
    auto obj = std::make_shared<game::RoomObject>();
    obj->Init(game::RoomObject::SCENE_PUB, game::RoomObject::TYPE_CHARA, std::make_shared<game::DataPack>(chara), 100,
              100, 0, -1, 0, game::RoomObject::FLAG_TALK, sys::Array<int32_t>());
    obj->boundSeb_ = obj->seb_;
    obj->boundFrame_ = obj->frame_;
    obj->boundRect_ = {-20, -30, 40, 40};
    App().pubObjects_.push_back(obj);
    base_->cursor_[static_cast<size_t>(game::RoomObject::SCENE_PUB)] = {100, 90};
  }

  // Every place of the screen where the picture's opaque pixels stand.
  static std::vector<Found> FindOnScreen(const FramePicture& p) {
    std::vector<Found> out;
    for (int32_t y = 0; y + p.height <= H; ++y) {
      for (int32_t x = 0; x + p.width <= 240; ++x) {
        bool match = true;
        int32_t opaque = 0;
        for (int32_t py = 0; match && py < p.height; ++py) {
          for (int32_t px = 0; match && px < p.width; ++px) {
            const size_t at = (static_cast<size_t>(py) * static_cast<size_t>(p.width) + static_cast<size_t>(px)) * 4;
            if (p.rgba[at + 3] != 255) continue;
            ++opaque;
            const engine::Color32 c = At(x + px, y + py);
            match = c.r == p.rgba[at] && c.g == p.rgba[at + 1] && c.b == p.rgba[at + 2];
          }
        }
        if (match && opaque > 0) out.push_back({x, y});
      }
    }
    return out;
  }

  std::shared_ptr<testsupport::HeldClock> clock_;
  std::optional<sys::ScopedClock> scoped_;
  std::shared_ptr<game::GameForm> base_;
  std::shared_ptr<orvel::LanguagePackSource> kept_;
};

// The member's bar places its level frame on the bar's middle line (read
// from the bar's texture) by the frame's texture, and in Simplified Chinese
// its caption by the caption's texture: over the demo packs each stands
// inside the pointed-at bar, the centred ones as far from its top as from
// its foot (within a row).
TEST_F(DemoBars, TheMemberBarsLevelFrameAndCaptionStandInsideTheBarOnItsMiddleLine) {
  const auto& com = artchecks::PackBanks("com");
  const auto& gamePack = artchecks::PackBanks("game");
  const FramePicture& bar = gamePack.at(16).at(0);
  const int32_t barTop = H - 26;  // where the screen lays the pointed-at bar
  const struct {
    const char16_t* language;
    int32_t bank, frame;
    bool centred;
    const char* what;
  } cases[] = {
      {u"ja-JP", AppData::RESCOM_EXP, 0, true, "the level frame"},
      {u"ja-JP", 10, 0, false, "the caption at its own row"},
      {u"zh-CN", AppData::RESCOM_EXP, 0, true, "the level frame"},
      {u"zh-CN", 10, 2, true, "the caption centred by its texture"},
  };
  PointAtMember();
  // The experience gauge runs from the level frame's right edge on; left
  // out, so nothing drawn later covers the pieces looked for.
  gametest::PutBank(App().resCom_, AppData::RESCOM_GAUGE, gametest::PieceBank(6, {{}}));
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.language[0] == u'z' ? " (zh-CN)" : " (ja)"));
    orvel::Language::SetPackHooks(std::make_shared<CodePack>(c.language));
    ClearScreen();
    game::GameFormTestPeer::DrawBottomBar(*base_, g);
    const FramePicture& piece = com.at(static_cast<size_t>(c.bank)).at(static_cast<size_t>(c.frame));
    const std::vector<Found> found = FindOnScreen(piece);
    ASSERT_EQ(found.size(), 1u);
    const int32_t above = found[0].y - barTop;
    const int32_t below = barTop + bar.height - (found[0].y + piece.height);
    EXPECT_GE(above, 0) << "inside the bar's top";
    EXPECT_GE(below, 0) << "inside the bar's foot";
    EXPECT_GE(found[0].x, 0);
    EXPECT_LE(found[0].x + piece.width, bar.width);
    if (c.centred) {
      EXPECT_LE(std::abs(above - below), 1) << "on the middle line: " << above << " above, " << below << " below";
    }
  }
}

// The experience label in Simplified Chinese is texture 61 drawn whole at
// the label's size: the same pixels as the label's bank in other languages.
TEST_F(DemoBars, TheChineseExperienceLabelShowsWhatTheLabelsBankShows) {
  const auto capture = [this](const char16_t* language) {
    orvel::Language::SetPackHooks(std::make_shared<CodePack>(language));
    ClearScreen();
    App().DrawExp(g, 40, 40);
    std::vector<uint32_t> pixels;
    for (int32_t y = 30; y < 60; ++y) {
      for (int32_t x = 30; x < 70; ++x) {
        const engine::Color32 c = At(x, y);
        pixels.push_back(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
      }
    }
    return pixels;
  };
  const std::vector<uint32_t> bank = capture(u"ja-JP");
  const std::vector<uint32_t> texture = capture(u"zh-CN");
  EXPECT_NE(bank, std::vector<uint32_t>(bank.size(), 0u)) << "the label is drawn";
  EXPECT_EQ(texture, bank);
}

// The common gauge's pieces stand from their corner: a gauge drawn at x
// and w long covers the columns x to x + w - 1 and no more, with its track
// cut shorter or stretched longer than its picture.
TEST_F(DemoBars, TheCommonGaugeCoversExactlyItsLengthFromItsPoint) {
  for (const int32_t w : {20, 50, 120}) {
    SCOPED_TRACE(w);
    ClearScreen();
    std::vector<engine::Color32> before;
    for (int32_t y = 90; y < 110; ++y) {
      for (int32_t x = 0; x < 240; ++x) before.push_back(At(x, y));
    }
    App().DrawGauge(g, 60, 96, w, 1, 2, 0);
    int32_t first = 240, last = -1;
    size_t k = 0;
    for (int32_t y = 90; y < 110; ++y) {
      for (int32_t x = 0; x < 240; ++x, ++k) {
        const engine::Color32 c = At(x, y);
        const engine::Color32& b = before[k];
        if (c.r == b.r && c.g == b.g && c.b == b.b) continue;
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    EXPECT_EQ(first, 60);
    EXPECT_EQ(last, 60 + w - 1);
  }
}

}  // namespace pack_textures_test
