// The pack read back by the game's own readers: the packaged archives
// through the asset reader (unscrambled with the record key), the resource
// packs, list files, banks, shapes and clips through the loaders the boot
// uses.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/PackagedAssets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/GameFront.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/model/ShapeData.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/Picture.h"
#include "tools/democontent/Table.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;
using orvel::JarInflater;
using orvel::ResourceManager;
using orvel::Seb;
using sys::ByteArray;
using sys::String;

fs::path DataDir() {
  const char* root = std::getenv("SKYBASE_SOURCE_DIR");
  return fs::path(root ? root : ".") / "tools" / "democontent" / "data";
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The pack is made once: encoding the sounds takes a moment.
const democontent::Pack& ThePack() {
  static const democontent::Pack pack = democontent::BuildPack(DataDir());
  return pack;
}

// The archive rows of the description, by archive name.
std::map<std::string, democontent::Row> ArchiveRows() {
  const fs::path path = DataDir() / "archives.txt";
  std::map<std::string, democontent::Row> rows;
  for (const auto& row : democontent::ParseRows(ReadText(path), path.string())) {
    rows[democontent::FindCell(row, "archive")->value] = row;
  }
  return rows;
}

int32_t Cell(const democontent::Row& row, const char* name, int32_t fallback) {
  return democontent::IntCellOr(row, name, "archives.txt", 0, 100000, fallback);
}

std::string Kind(const democontent::Row& row) {
  const democontent::Cell* c = democontent::FindCell(row, "kind");
  return c ? c->value : "plain";
}

// The packaged files written below the asset root, the game's key and the
// asset reader's unscrambling on, and the resource store naming its files as
// the game does.
class DemoContentPack : public orvel::storetest::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    orvel::Config::DEBUG = false;
    for (const auto& [name, bytes] : ThePack()) Package(name, bytes);
    orvel::Encrypter::SetEncryptionKey(democontent::RecordKey());
    orvel::AssetReader::SetSecurity(sys::Array<int64_t>(), true);
    orvel::RecordStore::SetResourceFiles(AppData::RSFILENAMESS[1]);
    ResourceManager::ResetForTest();
    orvel::ImageAtlasManager::ResetForTest();
    engine::Audio::Install(backend_);
  }
  void TearDown() override {
    game::GameView::ResetForTest();
    for (const auto& p : ResourceManager::All()) p->Dispose();
    ResourceManager::ResetForTest();
    orvel::ImageAtlasManager::ResetForTest();
    orvel::SoundOGG::SetClipSource(nullptr);
    engine::Audio::Shutdown();
    orvel::ScrambleSettings::ResetForTest();
    StoreTest::TearDown();
  }

  // A record pack as the boot makes it (no list overrides, no names).
  std::shared_ptr<ResourceManager> Record(int32_t n, int32_t nameBits = 0) {
    auto pack = std::make_shared<ResourceManager>();
    pack->SetRecordNameBits(nameBits);
    pack->Load(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n), 3);
    return pack;
  }
  std::shared_ptr<ResourceManager> Packaged(const char16_t* name) {
    auto pack = std::make_shared<ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(name)), 3);
    return pack;
  }

  std::shared_ptr<engine::SilentAudioBackend> backend_ = std::make_shared<engine::SilentAudioBackend>();
};

// Every bank of a pack is there and has its frames; every image decodes.
void ExpectComplete(const ResourceManager& pack, int32_t banks, int32_t images, int32_t frames) {
  ASSERT_EQ(pack.seb.Length(), banks);
  for (int32_t i = 0; i < banks; ++i) {
    ASSERT_TRUE(pack.seb[i]) << "bank " << i;
    EXPECT_EQ(pack.seb[i]->GetMaxFrame(), frames) << "bank " << i;
  }
  ASSERT_EQ(pack.img.Length(), images);
  for (int32_t i = 0; i < images; ++i) EXPECT_TRUE(pack.img[i]) << "image " << i;
}

TEST_F(DemoContentPack, EveryRecordOfTheResourceStoreLoadsWithAllItsBanksAndImages) {
  const auto rows = ArchiveRows();
  for (int32_t n = 0; n < AppData::RSRES_END; ++n) {
    const std::string name = AppData::RSFILENAMESS[1][n].ToUtf8();
    SCOPED_TRACE(name);
    ASSERT_TRUE(rows.count(name)) << "no archive row";
    const std::string kind = Kind(rows.at(name));
    if (kind == "tables" || kind == "shape" || kind == "sound") continue;  // read by their own readers below
    if (kind == "stage") {
      // As the boot loads it: banks only; the pictures are named in its list.
      auto banks = std::make_shared<ResourceManager>(String(u""));
      banks->SetRecordNameBits(0);
      banks->Load(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n), 3);
      ExpectComplete(*banks, Cell(rows.at(name), "banks", 0), 0, Cell(rows.at(name), "frames", 4));
      // The boot reads only the names; each ".gif" name reaches its PNG.
      JarInflater jar(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n));
      const auto names = game::Util::AdjustIndexedFileList(orvel::StringUtil::LoadStringArray(jar, u"img.inf", true));
      ASSERT_EQ(names.Length(), Cell(rows.at(name), "sheets", 1));
      for (int32_t i = 0; i < names.Length(); ++i) {
        EXPECT_TRUE(names[i].EndsWith(u".gif")) << names[i].ToUtf8();
        const ByteArray picture = jar.GetData(names[i]);
        ASSERT_FALSE(picture.IsNull()) << names[i].ToUtf8();
        EXPECT_TRUE(orvel::Image::Load(picture, orvel::Image::Format::Default, orvel::Image::Filter::Default));
      }
      jar.Close();
      continue;
    }
    const auto pack = Record(n);
    ExpectComplete(*pack, Cell(rows.at(name), "banks", 0), Cell(rows.at(name), "sheets", kind == "body" ? 2 : 1),
                   Cell(rows.at(name), "frames", 4));
  }
}

TEST_F(DemoContentPack, TheBootScreenPacksHoldWhatTheBootDraws) {
  const auto load = Packaged(u"load.dat");
  // Bank: the highest frame drawn.
  const std::map<int32_t, int32_t> drawn = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {10, 0}, {11, 3}, {12, 1}};
  for (const auto& [bank, frame] : drawn) {
    ASSERT_LT(bank, load->seb.Length());
    ASSERT_TRUE(load->seb[bank]) << bank;
    EXPECT_GT(load->seb[bank]->GetMaxFrame(), frame) << bank;
  }
  EXPECT_FALSE(load->seb[0]->GetSprite(0, 0).IsNull());
  EXPECT_GT(load->seb[10]->GetSprite(0, 0)[Seb::SP_W], 0);  // the ground strip repeats every width
  EXPECT_GT(Packaged(u"connect.dat")->seb.Length(), 0);

  const String system = u"system.dat";
  JarInflater jar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, system));
  game::GameView::Load(jar);
  EXPECT_TRUE(game::GameView::GetImage(0));
  EXPECT_TRUE(game::GameView::GetImage(1));
}

TEST_F(DemoContentPack, BodyBanksGiveTheirHeadHeightAndPartBanksTheirBulletPoints) {
  const auto body = Record(AppData::RSRES_BODY);
  ASSERT_GT(body->seb.Length(), 0);
  for (int32_t i = 0; i < body->seb.Length(); ++i) {
    // As the boot measures it: the last texture-0 record of frame 0.
    int32_t height = 0;
    const auto& sprites = body->seb[i]->GetSprites(0);
    for (int32_t k = 0; k < sprites.Length(); ++k) {
      if (!sprites[k].IsNull() && sprites[k][Seb::SP_TEX_ID] == 0) height = -sprites[k][Seb::SP_TRANS_Y];
    }
    EXPECT_EQ(height, democontent::HEAD_HEIGHT) << "body " << i;
  }
  const auto parts = Record(AppData::RSRES_PARTS);
  ASSERT_GT(parts->seb.Length(), 0);
  for (int32_t i = 0; i < parts->seb.Length(); ++i) {
    int32_t points = 0, images = 0;
    const auto& sprites = parts->seb[i]->GetSprites(0);
    for (int32_t k = 0; k < sprites.Length(); ++k) {
      if (sprites[k].IsNull()) continue;
      points += sprites[k][Seb::SP_TEX_ID] == democontent::BULLET_POINT ? 1 : 0;
      images += sprites[k][Seb::SP_TEX_ID] >= 0 ? 1 : 0;
    }
    EXPECT_EQ(points, 2) << "part " << i;
    EXPECT_EQ(images, 1) << "part " << i;
  }
}

TEST_F(DemoContentPack, EveryBulletBankHasASizeFileOfOneRowAFrame) {
  // Named banks, so that the size file is found from the bank's name.
  const auto bullets = Record(AppData::RSRES_BULLET, 2);
  ASSERT_GT(bullets->seb.Length(), 0);
  JarInflater jar(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_BULLET));
  for (int32_t i = 0; i < bullets->seb.Length(); ++i) {
    const String name = bullets->seb[i]->GetName();
    ASSERT_FALSE(String::IsNullOrEmpty(name)) << i;
    const String size = name.Substring(0, name.LastIndexOf(u'.')) + u"_size.txt";
    ASSERT_TRUE(jar.Exist(size)) << size.ToUtf8();
    const auto lines = orvel::StringUtil::Split(orvel::JString::New(jar.GetData(size)), u"\n");
    ASSERT_EQ(lines.Length(), bullets->seb[i]->GetMaxFrame());
    for (int32_t k = 0; k < lines.Length(); ++k) EXPECT_EQ(game::Util::GetIntArray(lines[k]).Length(), 4);
  }
}

// A list of a packaged folder archive as the boot reads it: blank lines
// dropped, indexed lines put in place.
sys::Array<String> IndexedList(JarInflater& jar, const char16_t* name) {
  return game::Util::AdjustIndexedFileList(orvel::StringUtil::LoadStringArray(jar, String(name), true));
}

TEST_F(DemoContentPack, TheCreatureFolderListsDefaultShapesAndGifNamesThatLoadAsPng) {
  JarInflater jar(String(u"creature"));
  auto pack = std::make_shared<ResourceManager>(String(u""));
  pack->Load(jar, 3);
  const auto shapes = IndexedList(jar, u"seb.inf");
  const auto images = IndexedList(jar, u"img.inf");
  ASSERT_GT(shapes.Length(), democontent::MODEL_BANK_BASE);
  int32_t models = 0;
  for (int32_t i = democontent::MODEL_BANK_BASE; i < shapes.Length(); ++i) {
    if (String::IsNullOrEmpty(shapes[i])) continue;
    ++models;
    EXPECT_EQ(game::Util::GetFileNameWithoutExtension(shapes[i]), AppData::GetDefaultCreatureShapeFile(i));
    ASSERT_LT(i, pack->seb.Length());
    EXPECT_TRUE(pack->seb[i]) << i;
    ASSERT_LT(i, images.Length());
    EXPECT_EQ(images[i], AppData::GetDefaultCreatureImageFile(i));
    // The ".gif" name reaches the PNG stored under the converted name.
    const ByteArray picture = jar.GetData(images[i]);
    ASSERT_FALSE(picture.IsNull()) << images[i].ToUtf8();
    EXPECT_TRUE(orvel::Image::Load(picture, orvel::Image::Format::Default, orvel::Image::Filter::Default));
  }
  EXPECT_GT(models, 0);
  EXPECT_EQ(pack->img.Length(), 0);  // no image list is read for creatures
  jar.Close();
}

TEST_F(DemoContentPack, TheAircraftFolderGivesSixteenColourPicturesAndBanksWithAPilotAndTwoDepthGroups) {
  JarInflater jar(String(u"airplane"));
  auto pack = std::make_shared<ResourceManager>();
  pack->SetRecordNameBits(0);
  pack->Load(jar, 3);
  ASSERT_EQ(pack->img.Length(), 1);
  EXPECT_TRUE(pack->img[0]) << "the pilot picture, texture 0 of the banks";
  const auto work = IndexedList(jar, u"work_img.inf");
  int32_t models = 0;
  for (int32_t t = democontent::MODEL_BANK_BASE; t < work.Length(); ++t) {
    if (String::IsNullOrEmpty(work[t])) continue;
    ++models;
    SCOPED_TRACE(work[t].ToUtf8());
    // The boot's rule: the name up to its first "_", then each colour suffix.
    const String base = game::Util::GetFileNameWithoutExtension(work[t]);
    ASSERT_GE(base.IndexOf(u'_'), 0);
    const String prefix = base.Substring(0, base.IndexOf(u'_'));
    for (const char16_t* colour : game::AirplaneData::COLORFILE) {
      const String name = prefix + u"_" + colour + u".png";
      const ByteArray picture = jar.GetData(name);
      ASSERT_FALSE(picture.IsNull()) << name.ToUtf8();
      EXPECT_TRUE(orvel::Image::Load(picture, orvel::Image::Format::Default, orvel::Image::Filter::Default));
    }
    ASSERT_LT(t, pack->seb.Length());
    ASSERT_TRUE(pack->seb[t]);
    Seb& bank = *pack->seb[t];
    for (int32_t frame : {0, 1}) {
      bool pilot = false, model = false;
      for (int32_t layer = 0; layer < bank.GetLayersNum(); ++layer) {
        const auto r = bank.GetSprite(frame, layer);
        pilot = pilot || (!r.IsNull() && r[Seb::SP_TEX_ID] == 0);
        model = model || (!r.IsNull() && r[Seb::SP_TEX_ID] == t);
      }
      EXPECT_TRUE(pilot) << "frame " << frame;
      EXPECT_TRUE(model) << "frame " << frame;
      const auto groups = bank.GetDepthInfo(frame, 200, 0);
      ASSERT_EQ(groups.Length(), 2) << "frame " << frame;
      EXPECT_EQ(groups[1]->depth, 200 * democontent::WING_DEPTH);
    }
  }
  EXPECT_GT(models, 0);
  jar.Close();
}

TEST_F(DemoContentPack, EveryModelHasAShapeWithLandAndFlightPatternsReadByShapeData) {
  JarInflater shapes(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_SHAPE));
  struct Folder {
    const char16_t* name;
    String (*defaultName)(int32_t);
    bool pilot;
  };
  for (const Folder& folder : {Folder{u"airplane", &AppData::GetDefaultAirplaneShapeFile, true},
                               Folder{u"creature", &AppData::GetDefaultCreatureShapeFile, false}}) {
    SCOPED_TRACE(String(folder.name).ToUtf8());
    JarInflater jar{String(folder.name)};
    auto pack = std::make_shared<ResourceManager>(String(u""));
    pack->Load(jar, 3);
    const auto list = IndexedList(jar, u"seb.inf");
    int32_t read = 0;
    for (int32_t i = democontent::MODEL_BANK_BASE; i < list.Length(); ++i) {
      if (String::IsNullOrEmpty(list[i])) continue;
      const ByteArray data = shapes.GetData(folder.defaultName(i) + u".bin");
      ASSERT_FALSE(data.IsNull()) << i;
      game::ShapeData shape;
      ASSERT_NO_THROW(shape.Load(data)) << i;
      shape.UpdateSeb(pack->seb[i].get());
      EXPECT_TRUE(shape.CheckExclusiveLand()) << i;
      const auto& flight = shape.patterns_[game::ShapePattern::TYPE_FLIGHT];
      ASSERT_TRUE(flight);
      EXPECT_GT(flight->wingDepth_, 0);
      EXPECT_EQ(flight->pilotX_ != game::ShapePattern::PILOT_UNSET, folder.pilot);
      for (int32_t type = 0; type < game::ShapePoint::TYPE_END; ++type) {
        EXPECT_FALSE((*flight->points_)[static_cast<size_t>(type)].empty()) << "point type " << type;
      }
      ++read;
    }
    EXPECT_GT(read, 0);
    jar.Close();
  }
  shapes.Close();
}

TEST_F(DemoContentPack, EverySoundLoadsAndDecodesToItsLength) {
  auto sounds = std::make_shared<ResourceManager>();
  sounds->Load(String(u"sound"), 3);
  ASSERT_EQ(sounds->sound.Length(), AppData::RESSOUND_END);
  for (int32_t i = 0; i < sounds->sound.Length(); ++i) EXPECT_TRUE(sounds->sound[i]) << "sound " << i;

  JarInflater jar(String(u"sound"));
  const auto list = IndexedList(jar, u"snd.inf");
  jar.Close();
  ASSERT_EQ(list.Length(), AppData::RESSOUND_END);
  auto length = [&](int32_t i) {
    const ByteArray ogg = engine::PackagedAssets::Load(u"Data/sound/" + list[i]);
    if (ogg.IsNull()) return -1.0f;
    return engine::AudioClip::Load(list[i], std::span<const uint8_t>(ogg.Data(), static_cast<size_t>(ogg.Length())))
        ->GetLength();
  };
  EXPECT_NEAR(length(0), 3.0f, 0.05f);   // the jingle
  EXPECT_NEAR(length(AppData::RESSOUND_TITLE_USHIRO), 4.0f, 0.05f);  // the title music
  // Every clip as long as its description says.
  const fs::path path = DataDir() / "sounds.txt";
  int32_t checked = 0;
  for (const auto& row : democontent::ParseRows(ReadText(path), path.string())) {
    const std::string index = democontent::FindCell(row, "index")->value;
    const auto dash = index.find('-');
    const int32_t first = std::stoi(index.substr(0, dash));
    const int32_t last = dash == std::string::npos ? first : std::stoi(index.substr(dash + 1));
    const democontent::Cell* seconds = democontent::FindCell(row, "seconds");
    const float expected = seconds ? std::stof(seconds->value) : 0.3f;
    for (int32_t i = first; i <= last; ++i, ++checked) EXPECT_NEAR(length(i), expected, 0.05f) << "sound " << i;
  }
  EXPECT_EQ(checked, AppData::RESSOUND_END);
}

struct Pictograph {
  int32_t record;
  int32_t bank;
  int32_t frame;
};

TEST_F(DemoContentPack, EveryBankTheGameNamesIsInItsPack) {
  struct Named {
    const char* what;
    int32_t record;  // -1: the connecting window's packaged file
    int32_t bank;
  };
  const Named cases[] = {
      {"RESCOM_NUM33B", AppData::RSRES_COM, AppData::RESCOM_NUM33B},
      {"RESBODY_MISS_R", AppData::RSRES_BODY, AppData::RESBODY_MISS_R},
      {"RESFIELD_CARDRESET_COST", AppData::RSRES_FIELD, game::GameFront::RESFIELD_CARDRESET_COST},
      {"RESEFFECT_BELL", AppData::RSRES_EFFECT, AppData::RESEFFECT_BELL},
      {"RESGAME_RIREKI", AppData::RSRES_GAME, AppData::RESGAME_RIREKI},
      {"RESPARTS_EMBLEM", AppData::RSRES_PARTS, AppData::RESPARTS_EMBLEM},
      {"RESRESIDENT_DRINK_L", AppData::RSRES_RESIDENT, AppData::RESRESIDENT_DRINK_L},
      {"RESSTAGE_THUNDER_SPARK", AppData::RSRES_STAGE, AppData::RESSTAGE_THUNDER_SPARK},
      {"RESDECO_GRASS", AppData::RSRES_DECO, AppData::RESDECO_GRASS},
      {"RESBATTLE_CRITICAL", AppData::RSRES_BATTLE, AppData::RESBATTLE_CRITICAL},
      {"RESCONNECT_FONT", -1, AppData::RESCONNECT_FONT},
  };
  std::map<int32_t, std::shared_ptr<ResourceManager>> packs;
  auto pack = [&](int32_t record) -> ResourceManager& {
    if (!packs.count(record)) packs[record] = record < 0 ? Packaged(u"connect.dat") : Record(record);
    return *packs[record];
  };
  for (const Named& c : cases) {
    const ResourceManager& p = pack(c.record);
    ASSERT_LT(c.bank, p.seb.Length()) << c.what;
    EXPECT_TRUE(p.seb[c.bank]) << c.what;
  }
  // The landforms' background layers come from the stage pack.
  const ResourceManager& stage = pack(AppData::RSRES_STAGE);
  for (int32_t l = 0; l < game::AreaData::LANDFORM_END; ++l) {
    const auto& row = game::AreaData::LANDFORMRESOURCES[l];
    for (int32_t k = 0; k < row.Length(); ++k) {
      if (row[k] < 0) continue;
      ASSERT_LT(row[k], stage.seb.Length()) << "landform " << l;
      EXPECT_TRUE(stage.seb[row[k]]) << "landform " << l;
    }
  }
}

TEST_F(DemoContentPack, ThePictographBanksExistWithTheirFrames) {
  const Pictograph cases[] = {
      {AppData::RSRES_COM, 174, 0}, {AppData::RSRES_COM, 117, 0}, {AppData::RSRES_HANGAR, 42, 0},
      {AppData::RSRES_HANGAR, 45, 0}, {AppData::RSRES_GAME, 81, 0}, {AppData::RSRES_GAME, 109, 0},
      {AppData::RSRES_COM, 106, 0}, {AppData::RSRES_COM, 145, 1}, {AppData::RSRES_COM, 100, 0},
      {AppData::RSRES_COM, 206, 1}, {AppData::RSRES_COM, 214, 0}, {AppData::RSRES_GAME, 100, 0},
      {AppData::RSRES_COM, 215, 0}, {AppData::RSRES_COM, 223, 0},
  };
  std::map<int32_t, std::shared_ptr<ResourceManager>> packs;
  for (const Pictograph& c : cases) {
    if (!packs.count(c.record)) packs[c.record] = Record(c.record);
    const auto& pack = *packs[c.record];
    ASSERT_LT(c.bank, pack.seb.Length()) << c.record << ":" << c.bank;
    ASSERT_TRUE(pack.seb[c.bank]);
    EXPECT_FALSE(pack.seb[c.bank]->GetSprite(c.frame, 0).IsNull()) << c.record << ":" << c.bank;
  }
}

// Every image and frame 0 of every bank of the grid archives drawn through
// Graphics, cell by cell, onto one contact sheet: $SKYBASE_CONTACT_SHEET when
// set (to look at), else a file of the test's folder. Every cell shows
// something.
class DemoContentSheet : public DemoContentPack {
 protected:
  static constexpr int32_t kCell = 32;
  static constexpr int32_t kColumns = 64;

  void SetUp() override {
    DemoContentPack::SetUp();
    engine::RenderDevice::ResetForTest();
    orvel::MaterialManager::ResetForTest();
    orvel::Graphics::InitGUIGroup();
    g_.Init();
  }
  void TearDown() override {
    g_.Dispose(false);
    orvel::MaterialManager::ResetForTest();
    DemoContentPack::TearDown();
  }

  // Draws one item at the centre of a cleared cell and keeps the cell.
  void DrawCell(const std::string& what, const std::function<void(orvel::Graphics&, float, float)>& draw) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.ResetRender();
    draw(g_, kCell / 2.0f, kCell / 2.0f);
    std::vector<democontent::Rgba> cell;
    bool lit = false;
    for (int32_t y = 0; y < kCell; ++y) {
      for (int32_t x = 0; x < kCell; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        lit = lit || (p.r | p.g | p.b) != 0;
        cell.push_back({p.r, p.g, p.b, 255});
      }
    }
    EXPECT_TRUE(lit) << what << " draws nothing";
    cells_.push_back(std::move(cell));
  }

  democontent::Picture Sheet() const {
    const auto n = static_cast<int32_t>(cells_.size());
    democontent::Picture sheet(kColumns * kCell, std::max(1, (n + kColumns - 1) / kColumns) * kCell);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t ox = (i % kColumns) * kCell, oy = (i / kColumns) * kCell;
      for (int32_t k = 0; k < kCell * kCell; ++k) {
        sheet.Fill(ox + k % kCell, oy + k / kCell, 1, 1, cells_[static_cast<size_t>(i)][static_cast<size_t>(k)]);
      }
    }
    return sheet;
  }

  testsupport::TestApplication app_;
  orvel::Graphics g_;
  std::vector<std::vector<democontent::Rgba>> cells_;
};

TEST_F(DemoContentSheet, EveryImageAndTheFirstFrameOfEveryBankAreDrawnOnAContactSheet) {
  const auto rows = ArchiveRows();
  auto drawPack = [&](const std::string& name, const std::shared_ptr<ResourceManager>& pack) {
    for (int32_t i = 0; i < pack->img.Length(); ++i) {
      const auto image = pack->img[i];
      ASSERT_TRUE(image) << name << " image " << i;
      DrawCell(name + " image " + std::to_string(i), [&](orvel::Graphics& g, float x, float y) {
        // The middle of the picture, where its label stands.
        g.DrawImage(image, x - kCell / 2.0f, y - kCell / 2.0f, std::max(0, image->GetWidth() / 2 - kCell / 2),
                    std::max(0, image->GetHeight() / 2 - kCell / 2), kCell, kCell);
      });
    }
    for (int32_t i = 0; i < pack->seb.Length(); ++i) {
      ASSERT_TRUE(pack->seb[i]) << name << " bank " << i;
      DrawCell(name + " bank " + std::to_string(i), [&](orvel::Graphics& g, float x, float y) { pack->seb[i]->Draw(g, x, y, 0, -1); });
    }
  };
  for (int32_t n = 0; n < AppData::RSRES_END; ++n) {
    const std::string name = AppData::RSFILENAMESS[1][n].ToUtf8();
    const std::string kind = Kind(rows.at(name));
    if (kind == "tables" || kind == "shape" || kind == "sound") continue;
    drawPack(name, Record(n));  // the stage's ".gif" lines load their PNGs
  }
  drawPack("load", Packaged(u"load.dat"));
  drawPack("connect", Packaged(u"connect.dat"));
  // The pictures the game reads by name: creatures, aircraft colours.
  struct Named {
    std::string name;
    std::function<ByteArray(const String&)> read;
    sys::Array<String> files;
  };
  JarInflater creature(String(u"creature"));
  JarInflater airplane(String(u"airplane"));
  std::vector<String> colours;
  const auto work = IndexedList(airplane, u"work_img.inf");
  for (int32_t t = democontent::MODEL_BANK_BASE; t < work.Length(); ++t) {
    if (String::IsNullOrEmpty(work[t])) continue;
    const String base = game::Util::GetFileNameWithoutExtension(work[t]);
    for (const char16_t* c : game::AirplaneData::COLORFILE) colours.push_back(base.Substring(0, base.IndexOf(u'_')) + u"_" + c + u".png");
  }
  const Named named[] = {
      {"creature", [&](const String& f) { return creature.GetData(f); }, IndexedList(creature, u"img.inf")},
      {"airplane", [&](const String& f) { return airplane.GetData(f); }, sys::Array<String>::From(colours)},
  };
  for (const Named& list : named) {
    for (int32_t i = 0; i < list.files.Length(); ++i) {
      if (String::IsNullOrEmpty(list.files[i])) continue;
      const auto image = orvel::Image::Load(list.read(list.files[i]), orvel::Image::Format::Default, orvel::Image::Filter::Default);
      ASSERT_TRUE(image) << list.files[i].ToUtf8();
      DrawCell(list.name + " " + list.files[i].ToUtf8(), [&](orvel::Graphics& g, float x, float y) {
        g.DrawImage(image, x - kCell / 2.0f, y - kCell / 2.0f, std::max(0, image->GetWidth() / 2 - kCell / 2),
                    std::max(0, image->GetHeight() / 2 - kCell / 2), kCell, kCell);
      });
    }
  }
  creature.Close();
  airplane.Close();

  const char* target = std::getenv("SKYBASE_CONTACT_SHEET");
  const fs::path out = target ? fs::path(target) : temp_.Path() / "contact.png";
  const auto png = Sheet().Png();
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const engine::DecodedImage back = engine::DecodeImage(testsupport::ReadFileBytes(out), 4096);
  EXPECT_EQ(back.width, kColumns * kCell);
  EXPECT_EQ(back.height, static_cast<int32_t>((cells_.size() + kColumns - 1) / kColumns) * kCell);
}

// A data folder of the committed descriptions, for cases that change one file.
class DemoContentDescriptions : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy(DataDir(), dir_.Path() / "data", fs::copy_options::recursive); }
  void Write(const char* name, const std::string& text) { std::ofstream(dir_.Path() / "data" / name, std::ios::binary) << text; }
  // The line a build of the folder fails at, or 0 when it does not fail.
  int32_t FailingLine(const char* file) {
    try {
      democontent::BuildFiles(dir_.Path() / "data");
    } catch (const democontent::DescriptionError& e) {
      EXPECT_NE(e.File().find(file), std::string::npos) << e.what();
      return e.Line();
    }
    return 0;
  }
  testsupport::TempFolder dir_;
};

struct BadDescription {
  const char* file;
  const char* text;
  int32_t line;
};

TEST_F(DemoContentDescriptions, ABadArchiveOrSoundFailsAtItsLine) {
  const BadDescription cases[] = {
      {"archives.txt", "- archive: com\n- archive: bad\n  kind: nothing\n", 3},
      {"archives.txt", "- archive: com\n- archive: com\n", 2},
      {"archives.txt", "- archive: ../x\n", 1},
      {"archives.txt", "- archive: body\n  kind: body\n  sheets: 1\n", 1},
      {"archives.txt", "- archive: com\n  banks: many\n", 2},
      {"archives.txt", "- archive: sys\n  files: a.gif\n", 2},
      {"archives.txt", "- archive: com\n  colour: red\n", 2},
      {"sounds.txt", "- index: 0\n  name: a\n- index: 0\n  name: b\n", 3},
      {"sounds.txt", "- index: 2-1\n  name: a\n", 1},
      {"sounds.txt", "- index: 0\n  name: A b\n", 2},
      {"sounds.txt", "- index: 0\n  name: a\n  notes: 440, high\n", 3},
      {"sounds.txt", "- index: 0\n  name: a\n  wave: saw\n", 3},
      {"sounds.txt", "- index: 0\n  name: a\n  seconds: 0\n", 3},
  };
  const std::string archives = ReadText(dir_.Path() / "data" / "archives.txt");
  const std::string sounds = ReadText(dir_.Path() / "data" / "sounds.txt");
  for (const BadDescription& c : cases) {
    SCOPED_TRACE(c.text);
    Write("archives.txt", archives);
    Write("sounds.txt", sounds);
    Write(c.file, c.text);
    EXPECT_EQ(FailingLine(c.file), c.line);
  }
}

TEST(DemoContentElements, AnElementCellIsTheGamesPackedNumberAndABadOneFailsAtItsLine) {
  const democontent::TableSchema* events = democontent::FindSchema("events.txt");
  ASSERT_NE(events, nullptr);
  const std::string text =
      democontent::RenderTable(*events, democontent::ParseRows("- id: 1\n  execs: 34,element(2,-1,-1,127)&5\n", "e"), "e");
  const std::string execs = democontent::ColumnValues(*events, text, "execs")[0];
  ASSERT_EQ(execs.rfind("34,", 0), 0u) << execs;
  const auto info = AppData::UnpackElementsInfo(std::stoi(execs.substr(3)));
  ASSERT_TRUE(info);
  EXPECT_EQ((*info)[0], AppData::ELEMENT_AIRPLANE);
  EXPECT_EQ((*info)[3], 127);
  EXPECT_EQ(execs.substr(execs.find('&')), "&5");
  for (const char* bad : {"element(2,-1,-1)", "element(2,-1,-1,x)", "element(2,-1,-1,5", "element(99,-1,-1,5)",
                          "element(2,-1,-1,70000)"}) {
    SCOPED_TRACE(bad);
    try {
      democontent::RenderTable(*events, democontent::ParseRows(std::string("- id: 1\n  execs: 34,") + bad + "\n", "e"), "e");
      ADD_FAILURE() << "accepted";
    } catch (const democontent::DescriptionError& e) {
      EXPECT_EQ(e.Line(), 2);
    }
  }
}

TEST_F(DemoContentDescriptions, AChangedSoundChangesOnlyItsClip) {
  const democontent::Files before = democontent::BuildFiles(dir_.Path() / "data");
  std::string sounds = ReadText(dir_.Path() / "data" / "sounds.txt");
  const auto at = sounds.find("notes: 2000");
  ASSERT_NE(at, std::string::npos);
  sounds.replace(at, 11, "notes: 1500");
  Write("sounds.txt", sounds);
  const democontent::Files after = democontent::BuildFiles(dir_.Path() / "data");
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [name, bytes] : before) EXPECT_EQ(bytes == after.at(name), name != "sound/gun.ogg") << name;
}

}  // namespace
