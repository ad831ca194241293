// The pack read back by the game's own readers: the packaged archives
// through the asset reader (unscrambled with the record key), the resource
// packs, list files, banks, shapes and clips through the loaders the boot
// uses.

#include <gtest/gtest.h>

#include <algorithm>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/RenderDevice.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/DepthInfo.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundBase.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageConfig.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/core/GameFront.h"
#include "game/core/GameView.h"
#include "game/core/Main.h"
#include "game/core/MyFormBase.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/DataTable.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/online/FriendForm.h"
#include "game/model/ShapeData.h"
#include "game/menus/SubForm.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"
#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/Description.h"
#include "tools/democontent/Generator.h"
#include "tools/democontent/Picture.h"
#include "tools/democontent/Shape.h"
#include "tools/democontent/Table.h"

namespace {

namespace fs = std::filesystem;
using game::AppData;
using orvel::JarInflater;
using orvel::ResourceManager;
using orvel::Seb;
using sys::ByteArray;
using sys::String;

fs::path DataDir() { return testsupport::SourceDir() / "tools" / "democontent" / "data"; }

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
class DemoContentPack : public storetest::StoreTest {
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

  // A record pack as the game reads it: no names, through the first image
  // list its archive row names ("img.inf" unless the row says otherwise).
  std::shared_ptr<ResourceManager> Record(int32_t n, int32_t nameBits = 0) {
    const auto rows = ArchiveRows();
    const auto row = rows.find(AppData::RSFILENAMESS[1][n].ToUtf8());
    const democontent::Cell* list = row != rows.end() ? democontent::FindCell(row->second, "imagelist") : nullptr;
    const std::string first = list ? list->value.substr(0, list->value.find(',')) : std::string();
    auto pack = std::make_shared<ResourceManager>(list ? String::FromUtf8(first + ".inf") : String());
    pack->SetRecordNameBits(nameBits);
    pack->Load(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n), 3);
    return pack;
  }
  // Pack `pack` of a record whose archive holds packs of their own, by its
  // lists' names and from its record, as the event screen loads an event's.
  std::shared_ptr<ResourceManager> RecordPack(int32_t n, int32_t pack) {
    const String k = String::FromUtf8(std::to_string(pack));
    auto p = std::make_shared<ResourceManager>(String(u"img") + k + u".inf", String(u"seb") + k + u".inf");
    p->SetRecordNameBits(0);
    p->Load(AppData::RS_RESOURCE, n, 3);
    return p;
  }
  std::shared_ptr<ResourceManager> Packaged(const char16_t* name) {
    auto pack = std::make_shared<ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(name)), 3);
    return pack;
  }

  std::shared_ptr<engine::SilentAudioBackend> backend_ = std::make_shared<engine::SilentAudioBackend>();
};

// The "a:b" pairs of a row's cell: the frame counts of the banks a row
// gives their own ("bankframes"), the packs of their own with their banks
// ("packs").
std::map<int32_t, int32_t> Pairs(const democontent::Row& row, const char* cell) {
  std::map<int32_t, int32_t> own;
  const democontent::Cell* c = democontent::FindCell(row, cell);
  if (c == nullptr) return own;
  std::string list = c->value;
  for (size_t at = 0; at < list.size();) {
    const size_t comma = std::min(list.find(',', at), list.size());
    const std::string pair = list.substr(at, comma - at);
    const size_t colon = pair.find(':');
    own[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
    at = comma + 1;
  }
  return own;
}
std::map<int32_t, int32_t> BankFrames(const democontent::Row& row) { return Pairs(row, "bankframes"); }

// The images a pack with drawn art holds: as many as its records show.
int32_t ShownImages(const ResourceManager& pack) {
  int32_t images = 0;
  for (int32_t b = 0; b < pack.seb.Length(); ++b) {
    for (int32_t f = 0; pack.seb[b] && f < pack.seb[b]->GetMaxFrame(); ++f) {
      const auto sprite = pack.seb[b]->GetSprite(f, 0);
      if (!sprite.IsNull()) images = std::max(images, sprite[Seb::SP_TEX_ID] + 1);
    }
  }
  EXPECT_GT(images, 0);
  return images;
}

// Every bank of a pack is there and has its frames; every image decodes.
void ExpectComplete(const ResourceManager& pack, int32_t banks, int32_t images, int32_t frames,
                    const std::map<int32_t, int32_t>& bankFrames = {}) {
  ASSERT_EQ(pack.seb.Length(), banks);
  for (int32_t i = 0; i < banks; ++i) {
    ASSERT_TRUE(pack.seb[i]) << "bank " << i;
    const auto own = bankFrames.find(i);
    EXPECT_EQ(pack.seb[i]->GetMaxFrame(), own != bankFrames.end() ? own->second : frames) << "bank " << i;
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
      ExpectComplete(*banks, Cell(rows.at(name), "banks", 0), 0, Cell(rows.at(name), "frames", 4),
                     BankFrames(rows.at(name)));
      // The boot reads only the names; each ".gif" name reaches its PNG:
      // the sheets, then the pictures of their own (the skies, the grounds
      // and the scenery rows).
      JarInflater jar(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, n));
      const auto names = game::Util::AdjustIndexedFileList(orvel::StringUtil::LoadStringArray(jar, u"img.inf", true));
      ASSERT_GT(names.Length(), Cell(rows.at(name), "sheets", 1));
      for (int32_t i = 0; i < names.Length(); ++i) {
        EXPECT_TRUE(names[i].EndsWith(u".gif")) << names[i].ToUtf8();
        const ByteArray picture = jar.GetData(names[i]);
        ASSERT_FALSE(picture.IsNull()) << names[i].ToUtf8();
        EXPECT_TRUE(orvel::Image::Load(picture, orvel::Image::Format::Default, orvel::Image::Filter::Default));
      }
      jar.Close();
      continue;
    }
    if (const auto packs = Pairs(rows.at(name), "packs"); !packs.empty()) {
      // Each pack by its own lists, holding the pictures its records show.
      for (const auto& [k, banks] : packs) {
        SCOPED_TRACE("pack " + std::to_string(k));
        const auto pack = RecordPack(n, k);
        ExpectComplete(*pack, banks, ShownImages(*pack), Cell(rows.at(name), "frames", 4), BankFrames(rows.at(name)));
      }
      continue;
    }
    const auto pack = Record(n);
    int32_t images = Cell(rows.at(name), "sheets", kind == "body" ? democontent::CLOTHES_TEXTURE + 1 : 1);
    if (democontent::art::HasPackArt(name)) {
      // A pack with drawn art holds the pictures its records show, no more.
      images = ShownImages(*pack);
      // A picture pinned to a texture of its own also keeps its first
      // place, which may end the list with no record on it.
      const democontent::Cell* pins = democontent::FindCell(rows.at(name), "textures");
      const int32_t pinned =
          pins == nullptr ? 0 : static_cast<int32_t>(std::count(pins->value.begin(), pins->value.end(), ',')) + 1;
      EXPECT_LE(pack->img.Length() - images, pinned);
      images = std::max(images, std::min(pack->img.Length(), images + pinned));
    }
    ExpectComplete(*pack, Cell(rows.at(name), "banks", 0), images, Cell(rows.at(name), "frames", 4),
                   BankFrames(rows.at(name)));
  }
}

// The event screen loads an event's pack by its lists' names and draws
// bank 0 from (29, 58) as the scene, in its box (26, 54 to 212, 199) and
// over the text from y 146, its figures clipped to the scene's inside (30,
// 59, 178 x 79); the happy and the unhappy events stand their figures on
// it, frame k for figure k of four, at x 86 and 154 or 54 points apart,
// and 138 down, the scene's last row. The result pop-ups draw bank 1 of
// the special and the aircraft packs over their scene when it is there.
TEST_F(DemoContentPack, TheEventPacksHoldTheScenesAndFiguresTheEventScreenDraws) {
  using game::SubForm;
  for (const int32_t id : {SubForm::EVENT_HAPPY, SubForm::EVENT_UNHAPPY, SubForm::EVENT_SPECIAL, SubForm::EVENT_PLANE}) {
    SCOPED_TRACE("event " + std::to_string(id));
    const auto pack = RecordPack(AppData::RSRES_EVENT, id);
    ASSERT_GE(pack->seb.Length(), 1);
    const auto& scene = pack->seb[0];
    ASSERT_TRUE(scene);
    EXPECT_GT(scene->GetMaxFrame(), 1) << "the scene moves";
    for (int32_t f = 0; f < scene->GetMaxFrame(); ++f) {
      const std::array<int16_t, 4> r = scene->GetBoundingRect(f);
      EXPECT_EQ(r[0], 0) << "frame " << f << " stands from its corner";
      EXPECT_EQ(r[1], 0) << "frame " << f;
      EXPECT_GE(r[2], 180) << "frame " << f << " covers the figures' clip and its ring";
      EXPECT_LE(r[2], 212 - 29) << "frame " << f;
      EXPECT_GE(r[3], 81) << "frame " << f;
      EXPECT_LE(r[3], 146 - 58) << "frame " << f << " ends over the text";
    }
    const bool figures = id == SubForm::EVENT_HAPPY || id == SubForm::EVENT_UNHAPPY;
    ASSERT_EQ(pack->seb.Length(), figures ? 2 : 1);
    if (!figures) continue;
    const auto& people = pack->seb[1];
    ASSERT_TRUE(people);
    EXPECT_GE(people->GetMaxFrame(), 4);
    for (int32_t k = 0; k < 4; ++k) {
      const std::array<int16_t, 4> r = people->GetBoundingRect(k);
      EXPECT_EQ(r[1] + r[3], 0) << "figure " << k << " stands on its place";
      EXPECT_LE(r[2], 54) << "figure " << k << " keeps to its column";
      EXPECT_LE(r[3], 79) << "figure " << k << " fits under the scene's top";
    }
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
  // The background tiles from the surface's corner, so it covers the whole
  // surface; the other banks stand centred on their place.
  const auto bg = load->seb[0]->GetSprite(0, 0);
  ASSERT_FALSE(bg.IsNull());
  EXPECT_EQ(bg[Seb::SP_TRANS_X], 0);
  EXPECT_EQ(bg[Seb::SP_TRANS_Y], 0);
  EXPECT_LT(load->seb[1]->GetSprite(0, 0)[Seb::SP_TRANS_X], 0);
  EXPECT_GT(load->seb[10]->GetSprite(0, 0)[Seb::SP_W], 0);  // the ground strip repeats every width
  EXPECT_GT(Packaged(u"connect.dat")->seb.Length(), 0);

  const String system = u"system.dat";
  JarInflater jar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, system));
  game::GameView::Load(jar);
  EXPECT_TRUE(game::GameView::GetImage(0));
  EXPECT_TRUE(game::GameView::GetImage(1));
}

// The framework's own pack, read at start by its packaged name as the
// application reads it: the language button standing round its point, the
// account-link marks (linked, not linked), 48 pixels square from their
// corner, the transfer rows' icons (send, receive) standing one row high
// from their corner, and the screen cursor and its press; no other bank is
// in it, so the framework's other drawings stay empty.
TEST_F(DemoContentPack, TheFrameworkPackHoldsItsButtonsTheAccountMarksTheTransferIconsAndTheCursorAlone) {
  const sys::ScopeGuard forget([] { orvel::Orvellib::ResetForTest(); });
  orvel::Orvellib::LoadAtStart();
  const auto pack = orvel::Orvellib::Resource();
  ASSERT_TRUE(pack) << "Data/orvellib is packaged and reads unscrambled";
  for (int32_t bank = 0; bank <= orvel::Orvellib::REVIEW; ++bank) {
    const bool drawn = bank == orvel::Orvellib::BUTTON_LANGUAGE || bank == orvel::Orvellib::SCREEN_CURSOR ||
                       bank == orvel::Orvellib::DATA_TRANSFER || bank == orvel::Orvellib::LINKED ||
                       bank == orvel::Orvellib::UNLINKED || bank == orvel::Orvellib::BUTTON_STORAGE_DELETE;
    const auto seb = orvel::Orvellib::GetSeb(bank);
    EXPECT_EQ(seb != nullptr, drawn) << "bank " << bank;
    if (seb) {
      // The deletion button is drawn at its current frame: one frame keeps
      // it from cycling.
      EXPECT_EQ(seb->GetMaxFrame(), bank == orvel::Orvellib::BUTTON_STORAGE_DELETE ? 1 : 2) << "bank " << bank;
    }
  }
  const auto icons = orvel::Orvellib::DataTransfer();
  ASSERT_TRUE(icons);
  for (int32_t f = 0; f < 2; ++f) {
    const auto sprite = icons->GetSprite(f, 0);
    ASSERT_FALSE(sprite.IsNull());
    EXPECT_EQ(sprite[Seb::SP_TRANS_X], 0) << f;
    EXPECT_EQ(sprite[Seb::SP_TRANS_Y], 0) << f;
    EXPECT_EQ(sprite[Seb::SP_H], 18) << f;
  }
  for (const auto& mark : {orvel::Orvellib::Linked(), orvel::Orvellib::Unlinked()}) {
    ASSERT_TRUE(mark);
    const auto sprite = mark->GetSprite(0, 0);
    ASSERT_FALSE(sprite.IsNull());
    EXPECT_EQ(sprite[Seb::SP_TRANS_X], 0);
    EXPECT_EQ(sprite[Seb::SP_TRANS_Y], 0);
    EXPECT_EQ(sprite[Seb::SP_W], 48);
    EXPECT_EQ(sprite[Seb::SP_H], 48);
  }
  // The language and deletion buttons, drawn at half size, stand centred
  // on their points, where their touch areas are.
  for (const auto& button : {orvel::Orvellib::ButtonLanguage(), orvel::Orvellib::ButtonStorageDelete()}) {
    ASSERT_TRUE(button);
    const auto sprite = button->GetSprite(0, 0);
    ASSERT_FALSE(sprite.IsNull());
    EXPECT_EQ(sprite[Seb::SP_TRANS_X], -sprite[Seb::SP_W] / 2);
    EXPECT_EQ(sprite[Seb::SP_TRANS_Y], -sprite[Seb::SP_H] / 2);
  }
  for (int32_t i = 0; i < pack->img.Length(); ++i) EXPECT_TRUE(pack->img[i]) << "image " << i;
}

// The packaged language archive lets the player of the English build switch
// between English and Japanese: the start-up offers both and switches
// neither off, and the title's language button, which shows while the
// current language's settings allow the switch, shows in either language.
TEST_F(DemoContentPack, TheLanguageArchiveLetsThePlayerSwitchBetweenEnglishAndJapanese) {
  const testsupport::ConfigSnapshot config;
  const auto fresh = [] {
    orvel::Language::ResetForTest();
    orvel::LanguageConfig::ClearCache();
  };
  const sys::ScopeGuard forget(fresh);
  orvel::Config::LANGUAGE = 1;  // the English build, as the game's settings make it
  fresh();
  orvel::Language::Init();
  ASSERT_TRUE(orvel::Language::LangConfig());
  EXPECT_TRUE(orvel::Language::LangConfig()->enable_) << "Data/language.dat is packaged";
  std::vector<std::string> offered;
  for (const sys::StringArray& row : orvel::Language::SystemLangPackFiles()) offered.push_back(row[2].ToUtf8());
  EXPECT_EQ(offered, (std::vector<std::string>{"en-US", "ja-JP"})) << "English first, as the English build orders";
  EXPECT_EQ(orvel::Language::DisableLangPackFiles().Length(), 0);
  EXPECT_TRUE(orvel::Language::LangConfig()->switchable_);
  for (const int32_t language : {orvel::Language::ENGLISH, orvel::Language::JAPANESE}) {
    orvel::Language::SetPriorityLanguage(language);
    EXPECT_TRUE(orvel::Language::IsLanguageSwitch()) << orvel::Language::GetLanguageCode().ToUtf8();
  }
}

// The title draws its menu buttons and their glow at half scale centred on
// (x, h - 16) with a touch area of 100 x 40 around that point, up to three
// of them 78 points apart, and its logo at half scale from (120, y) with
// the caption band 152 points below y. The records give those pictures the
// size the layout implies: a button filling most of its touch area and
// clear of its neighbours, the glow round it and short of the neighbours'
// buttons, the logo a wide emblem hanging from its point above the band.
TEST_F(DemoContentPack, TheTitlesMenuAndLogoRecordsFitTheTitlesLayout) {
  const auto title = Record(AppData::RSRES_TITLE);
  struct Box {
    double left, top, right, bottom;
  };
  // Frame f's bounding box at half scale, in points round the bank's place.
  const auto half = [&title](int32_t bank, int32_t frame) {
    EXPECT_LT(bank, title->seb.Length());
    const auto r = title->seb[bank]->GetBoundingRect(frame);
    return Box{r[0] / 2.0, r[1] / 2.0, (r[0] + r[2]) / 2.0, (r[1] + r[3]) / 2.0};
  };
  constexpr double kPitch = 78;  // three buttons across the 236 points
  for (const int32_t frame : {0, 1}) {
    SCOPED_TRACE(frame);
    const Box button = half(game::TitleForm::BANK_BUTTON, frame);
    EXPECT_EQ(button.left, -button.right) << "centred across";
    EXPECT_EQ(button.top, -button.bottom) << "centred up and down";
    EXPECT_GE(button.left, -50);
    EXPECT_GE(button.top, -20);
    EXPECT_GE(button.right - button.left, 0.6 * 100) << "most of the touch area's width";
    EXPECT_GE(button.bottom - button.top, 0.6 * 40) << "most of its height";
    EXPECT_LE(button.right - button.left, kPitch) << "clear of the next button";
    const Box glow = half(game::TitleForm::BANK_HIGHLIGHT, frame);
    EXPECT_LE(glow.left, button.left);
    EXPECT_LE(glow.top, button.top);
    EXPECT_GE(glow.right, button.right);
    EXPECT_GT(glow.bottom, button.bottom) << "the glow shows round the button";
    EXPECT_LE(glow.right, kPitch + button.left) << "short of the next button";
  }
  const Box logo = half(game::TitleForm::BANK_LOGO, 0);
  EXPECT_EQ(logo.left, -logo.right) << "centred across";
  EXPECT_GE(logo.right - logo.left, 200);
  EXPECT_LE(logo.right - logo.left, 240);
  EXPECT_EQ(logo.top, 0) << "hanging from its point";
  EXPECT_LT(logo.bottom, 152) << "above the caption band";
}

// A status label stands from its top left on its place, as the status
// lines put it on a line's top and a status change its own width left of
// its number (the bounding box's width read back): its record is the
// picture's size, no more than a text line high and short of the line's
// bar 17 points right.
TEST_F(DemoContentPack, TheStatusLabelsStandFromTheirCornerALineHigh) {
  const auto field = Record(AppData::RSRES_FIELD);
  for (const int32_t bank :
       {AppData::RESFIELD_DURABILITY, AppData::RESFIELD_HP, AppData::RESFIELD_FUEL, AppData::RESFIELD_STEALTH}) {
    ASSERT_LT(bank, field->seb.Length());
    const auto r = field->seb[bank]->GetBoundingRect(0);
    EXPECT_EQ(r[0], 0) << "bank " << bank;
    EXPECT_EQ(r[1], 0) << "bank " << bank;
    EXPECT_LE(r[2], 16) << "bank " << bank;
    EXPECT_GE(r[3], 8) << "bank " << bank;
    EXPECT_LE(r[3], 10) << "bank " << bank;
  }
}

// The friend screen's pictures as its pages lay them out: the title's card
// of a random player drawn from its corner at the size the title registers
// as the card's touch area (150 x 53), and the match button of a friend's
// row, which the match page reads from the lobby record through its image
// list "img2.inf" (the lobby's button): four frames (not ready, pressed;
// ready, pressed), each shown by a loaded picture, drawn at half size no
// taller than the 30-point row.
TEST_F(DemoContentPack, TheFriendCardAndTheMatchButtonFitTheirPages) {
  const orvel::ByteArray friends = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"friend.dat"));
  auto card = std::make_shared<ResourceManager>();
  card->SetRecordNameBits(0);
  card->Load(friends, 3);
  ASSERT_GT(card->seb.Length(), game::FriendForm::RESFRIEND_SEB_RANDOM_BG);
  const auto box = card->seb[game::FriendForm::RESFRIEND_SEB_RANDOM_BG]->GetBoundingRect(0);
  EXPECT_EQ((std::array<int32_t, 4>{box[0], box[1], box[2], box[3]}), (std::array<int32_t, 4>{0, 0, 150, 53}));

  // As the match page loads it.
  auto lobby = std::make_shared<ResourceManager>(String(u"img2.inf"));
  lobby->Load(AppData::RS_RESOURCE, AppData::RSRES_LOBBY, 3);
  ASSERT_GT(lobby->seb.Length(), game::FriendForm::RESMATCH_SEB_BUTTON);
  const auto& button = lobby->seb[game::FriendForm::RESMATCH_SEB_BUTTON];
  ASSERT_TRUE(button);
  ASSERT_EQ(button->GetMaxFrame(), 4);
  for (int32_t f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    const auto r = button->GetBoundingRect(f);
    EXPECT_LE(r[3] / 2, 30);
    EXPECT_GT(r[2], r[3]) << "a button wider than high, for its word";
    const auto sprite = button->GetSprite(f, 0);
    ASSERT_FALSE(sprite.IsNull());
    ASSERT_LT(sprite[Seb::SP_TEX_ID], lobby->img.Length());
    EXPECT_TRUE(lobby->img[sprite[Seb::SP_TEX_ID]]);
  }
}

// The lobby and lottery records are read by two screens each through
// image lists of two names: the lobby through the default lists and the
// friend match page and the arena log through "img2.inf", the lottery
// through the default lists and its selection through "img2.inf". Read
// either way, every record of every bank shows a loaded picture.
TEST_F(DemoContentPack, TheLobbyAndLotteryPacksShowTheirPicturesThroughEitherList) {
  struct Case {
    int32_t record;
    const char16_t* list;  // null: the default lists
  } cases[] = {{AppData::RSRES_LOBBY, nullptr},
               {AppData::RSRES_LOBBY, u"img2.inf"},
               {AppData::RSRES_LOTTERY, nullptr},
               {AppData::RSRES_LOTTERY, u"img2.inf"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + (c.list ? " through img2.inf" : " through img.inf"));
    auto pack = c.list ? std::make_shared<ResourceManager>(String(c.list)) : std::make_shared<ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(AppData::RS_RESOURCE, c.record, 3);
    ASSERT_GT(pack->seb.Length(), 0);
    ASSERT_GT(pack->img.Length(), 0) << "no pictures";
    for (int32_t b = 0; b < pack->seb.Length(); ++b) {
      ASSERT_TRUE(pack->seb[b]) << "bank " << b;
      for (int32_t f = 0; f < pack->seb[b]->GetMaxFrame(); ++f) {
        const auto sprite = pack->seb[b]->GetSprite(f, 0);
        ASSERT_FALSE(sprite.IsNull()) << "bank " << b << " frame " << f;
        ASSERT_LT(sprite[Seb::SP_TEX_ID], pack->img.Length()) << "bank " << b << " frame " << f;
        EXPECT_TRUE(pack->img[sprite[Seb::SP_TEX_ID]]) << "bank " << b << " frame " << f;
      }
    }
  }
}

// The lobby as its screen reads the pack: the buttons (112 x 34, two
// over the halves of the screen, their feet a point above the view's
// foot), the partner's bar, the list's panel, the teams' rows and the
// request's scene stand from their corners, where it lays them out; the
// backdrop runs the view's
// width; the list's heading balloon stands on the panel's top (its place),
// centred, over the heading written 24 points above; the request's band
// runs the width from the view's top over its words (to 28 points down),
// and the antenna (its place 12 points down) and the waves (9 points down)
// stay within the band's rows.
TEST_F(DemoContentPack, TheLobbysPiecesStandWhereTheLobbyLaysThemOut) {
  using game::SubForm;
  auto pack = std::make_shared<ResourceManager>();
  pack->SetRecordNameBits(0);
  pack->Load(AppData::RS_RESOURCE, SubForm::LOBBY_RES_RECORD, SubForm::LOBBY_RES_MODE);
  ASSERT_GT(pack->seb.Length(), SubForm::RESLOBBY_COOP_BG);
  const auto box = [&](int32_t bank, int32_t frame) {
    const std::array<int16_t, 4> r = pack->seb[bank]->GetBoundingRect(frame);
    return std::array<int32_t, 4>{r[0], r[1], r[2], r[3]};
  };
  for (const int32_t bank : {SubForm::RESLOBBY_BUTTON, SubForm::RESLOBBY_COOP_BAR, SubForm::RESLOBBY_LOBBY_BG,
                             SubForm::RESLOBBY_USER_BAR, SubForm::RESLOBBY_COOP_BG}) {
    for (int32_t f = 0; f < pack->seb[bank]->GetMaxFrame(); ++f) {
      const auto r = box(bank, f);
      EXPECT_EQ(r[0], 0) << "bank " << bank << " frame " << f << " stands from its corner";
      EXPECT_EQ(r[1], 0) << "bank " << bank << " frame " << f;
    }
  }
  for (int32_t f = 0; f < pack->seb[SubForm::RESLOBBY_BUTTON]->GetMaxFrame(); ++f) {
    EXPECT_EQ(box(SubForm::RESLOBBY_BUTTON, f), (std::array<int32_t, 4>{0, 0, 112, 34})) << "button frame " << f;
  }
  EXPECT_EQ(box(SubForm::RESLOBBY_BG, 0)[2], 240);
  const auto balloon = box(SubForm::RESLOBBY_FUKIDASHI, 0);
  EXPECT_EQ(balloon[1] + balloon[3], 0) << "the balloon stands on its place";
  EXPECT_EQ(balloon[0], -balloon[2] / 2);
  EXPECT_LE(balloon[1], -24) << "over the heading";
  EXPECT_GE(balloon[2], 200) << "as wide as the heading";
  const auto band = box(SubForm::RESLOBBY_ELECTRIC_WAVE_BAR, 0);
  EXPECT_EQ(band[2], 240);
  EXPECT_GE(band[3], 29);
  for (const auto& [bank, place] :
       {std::pair{SubForm::RESLOBBY_ANTENNA, 12}, std::pair{SubForm::RESLOBBY_ELECTRIC_WAVE, 9}}) {
    for (int32_t f = 0; f < pack->seb[bank]->GetMaxFrame(); ++f) {
      const auto r = box(bank, f);
      EXPECT_GE(place + r[1], 0) << "bank " << bank << " frame " << f;
      EXPECT_LE(place + r[1] + r[3], band[3]) << "bank " << bank << " frame " << f;
    }
  }
}

// The game view's sheet of controls: as wide as the view's table of regions
// is measured on (so the regions are read pixel for pixel), every control
// drawn in its region and nothing between them, so no control shows a
// piece of its neighbour; the notes picture, which no screen draws, the
// neutral frame at the size the table reads it by.
TEST_F(DemoContentPack, TheViewsControlsStandEachInItsRegionOfTheSheet) {
  using game::GameView;
  JarInflater jar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"system.dat")));
  const auto decode = [&jar](int32_t i) {
    return engine::DecodeImage(jar.GetData(String(GameView::FILENAMES[static_cast<size_t>(i)])).ToVector(), 4096);
  };
  const engine::DecodedImage sheet = decode(0);
  ASSERT_EQ(sheet.width, GameView::IMAGE_WIDTH[0]);
  std::vector<bool> inside(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), false);
  const auto alpha = [&sheet](int32_t x, int32_t y) {
    return sheet.rgba[(static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)) * 4 + 3];
  };
  for (size_t t = 0; t < GameView::TEXTURES.size(); ++t) {
    const auto& r = GameView::TEXTURES[t];
    if (r[GameView::T_IMG] != 0) continue;
    SCOPED_TRACE("region " + std::to_string(t));
    ASSERT_LE(r[GameView::T_U] + r[GameView::T_W], sheet.width);
    ASSERT_LE(r[GameView::T_V] + r[GameView::T_H], sheet.height);
    int32_t lit = 0;
    for (int32_t y = r[GameView::T_V]; y < r[GameView::T_V] + r[GameView::T_H]; ++y) {
      for (int32_t x = r[GameView::T_U]; x < r[GameView::T_U] + r[GameView::T_W]; ++x) {
        inside[static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)] = true;
        lit += alpha(x, y) != 0;
      }
    }
    EXPECT_GT(lit, r[GameView::T_W] * r[GameView::T_H] / 8) << "a control fills its region in part at least";
  }
  for (int32_t y = 0; y < sheet.height; ++y) {
    for (int32_t x = 0; x < sheet.width; ++x) {
      if (!inside[static_cast<size_t>(y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x)]) {
        ASSERT_EQ(alpha(x, y), 0) << "drawn outside every region at " << x << "," << y;
      }
    }
  }
  // The marker's middle is stretched across: the same all along each row.
  const auto& mid = GameView::TEXTURES[GameView::TEX_MARKER_CENTER];
  for (int32_t y = mid[GameView::T_V]; y < mid[GameView::T_V] + mid[GameView::T_H]; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(sheet.width);
    for (int32_t x = mid[GameView::T_U] + 1; x < mid[GameView::T_U] + mid[GameView::T_W]; ++x) {
      for (size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(sheet.rgba[(row + static_cast<size_t>(x)) * 4 + k],
                  sheet.rgba[(row + static_cast<size_t>(mid[GameView::T_U])) * 4 + k])
            << x << "," << y;
      }
    }
  }
  const engine::DecodedImage notes = decode(1);
  democontent::art::Canvas neutral(GameView::IMAGE_WIDTH[1], GameView::TEXTURES[GameView::TEX_NOTES][GameView::T_H]);
  democontent::art::DrawNeutral(neutral);
  EXPECT_EQ(notes.width, neutral.Width());
  EXPECT_EQ(notes.height, neutral.Height());
  EXPECT_EQ(notes.rgba, neutral.Rgba8());
}

// The line-up's pictures and band as the line-up screen shows them: each
// entry's picture an icon of the line-up's size, rounded (its corners
// clear), the entries' icons told apart; the band the same along each row
// (the screen stretches it across), dark behind the entry's white text in
// its top rows (the screen's touch area for the entry) and opaque behind the
// screen's button at its foot.
TEST_F(DemoContentPack, TheLineUpsIconsAndBandAreDrawnForTheLineUpScreen) {
  JarInflater jar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"lineup.dat")));
  std::set<std::vector<uint8_t>> icons;
  for (const char* name : {"gm501.png", "gm502.png"}) {
    SCOPED_TRACE(name);
    const engine::DecodedImage icon = engine::DecodeImage(jar.GetData(String::FromUtf8(name)).ToVector(), 4096);
    ASSERT_EQ(icon.width, democontent::LINEUP_PICTURE_SIZE);
    ASSERT_EQ(icon.height, democontent::LINEUP_PICTURE_SIZE);
    const int32_t s = icon.width;
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{s - 1, 0}, std::pair{0, s - 1}, std::pair{s - 1, s - 1}}) {
      EXPECT_EQ(icon.rgba[(static_cast<size_t>(y) * s + x) * 4 + 3], 0) << "corner " << x << "," << y;
    }
    EXPECT_EQ(icon.rgba[(static_cast<size_t>(s / 2) * s + s / 2) * 4 + 3], 255) << "the middle";
    icons.insert(icon.rgba);
  }
  EXPECT_EQ(icons.size(), 2u);
  jar.Close();

  const auto layout = Packaged(u"lineup_layout.dat");
  ASSERT_GT(layout->seb.Length(), 0);
  const auto sprite = layout->seb[0]->GetSprite(0, 0);
  ASSERT_FALSE(sprite.IsNull());
  EXPECT_EQ(sprite[Seb::SP_W], democontent::LAYOUT_WIDTH);
  EXPECT_EQ(sprite[Seb::SP_H], democontent::LAYOUT_HEIGHT);
  JarInflater bandJar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"lineup_layout.dat")));
  const engine::DecodedImage band = engine::DecodeImage(bandJar.GetData(String(u"img_000.png")).ToVector(), 4096);
  ASSERT_EQ(band.width, democontent::LAYOUT_WIDTH);
  ASSERT_EQ(band.height, democontent::LAYOUT_HEIGHT);
  const auto px = [&band](int32_t x, int32_t y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(band.width) + static_cast<size_t>(x)) * 4;
    return std::array<uint8_t, 4>{band.rgba[i], band.rgba[i + 1], band.rgba[i + 2], band.rgba[i + 3]};
  };
  for (int32_t y = 0; y < band.height; ++y) {
    for (int32_t x = 1; x < band.width; ++x) ASSERT_EQ(px(x, y), px(0, y)) << x << "," << y;
  }
  // The entry's text stands in rows 10 to 68 (its layout's 58 rows from
  // the band's top + 10); the button in rows 109 to 146.
  for (int32_t y = 10; y < 68; ++y) {
    const auto p = px(0, y);
    EXPECT_EQ(p[3], 255) << y;
    EXPECT_LT(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2], 110) << "dark behind white text at row " << y;
  }
  for (int32_t y = 109; y < 147; ++y) EXPECT_EQ(px(0, y)[3], 255) << y;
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
    // A standing person's head is the body's height above the feet on the
    // place, the bust's its shoulders' height (rows 16 to 20 of its cell,
    // row 21 on the place), as the resident's bust stands on its lower
    // edge; every other body keeps its neck there.
    const bool standing =
        i == AppData::RESBODY_STAND_R || i == AppData::RESBODY_STAND_D || i == AppData::RESBODY_HAPPY_R;
    const int32_t lift = standing                     ? democontent::BODY_FEET_ROW - democontent::CELL_SIZE / 2
                         : i == AppData::RESBODY_BUSTUP ? 21 - democontent::CELL_SIZE / 2
                                                        : 0;
    EXPECT_EQ(height, lift + democontent::HEAD_HEIGHT) << "body " << i;
  }
  // The resident standing to talk, turned right, and the bust stand on
  // the place by their lowest row, as the screens put a client on the
  // bottom of a row or a bar; the seated and walking banks keep the
  // figure's middle there.
  const auto resident = Record(AppData::RSRES_RESIDENT);
  ASSERT_GT(resident->seb.Length(), AppData::RESRESIDENT_WALK_D);
  for (const int32_t i : {AppData::RESRESIDENT_TALK, AppData::RESRESIDENT_BUSTUP, AppData::RESRESIDENT_TALK_R,
                          AppData::RESRESIDENT_SIT_U, AppData::RESRESIDENT_WALK_D}) {
    const auto& sprites = resident->seb[i]->GetSprites(0);
    int32_t bottom = -1000;
    for (int32_t k = 0; k < sprites.Length(); ++k) {
      if (sprites[k].IsNull() || sprites[k][Seb::SP_TEX_ID] < 0) continue;
      bottom = std::max(bottom, sprites[k][Seb::SP_TRANS_Y] + sprites[k][Seb::SP_H]);
    }
    const bool standing =
        i == AppData::RESRESIDENT_TALK || i == AppData::RESRESIDENT_BUSTUP || i == AppData::RESRESIDENT_TALK_R;
    EXPECT_EQ(bottom, standing ? 1 : democontent::CELL_SIZE / 2) << "resident bank " << i;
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
  // Each bank's poses carry one firing point, at the mouth, where the
  // creature's actions shoot from.
  for (int32_t i = democontent::MODEL_BANK_BASE; i < shapes.Length(); ++i) {
    if (String::IsNullOrEmpty(shapes[i])) continue;
    for (int32_t frame = 0; frame < 2; ++frame) {
      std::vector<std::array<int32_t, 2>> points;
      const auto& sprites = pack->seb[i]->GetSprites(frame);
      for (int32_t k = 0; k < sprites.Length(); ++k) {
        if (sprites[k][Seb::SP_TEX_ID] == democontent::BULLET_POINT) {
          points.push_back({sprites[k][Seb::SP_TRANS_X], sprites[k][Seb::SP_TRANS_Y]});
        }
      }
      EXPECT_EQ(points, (std::vector<std::array<int32_t, 2>>{
                            {democontent::CREATURE_MOUTH_X,
                             democontent::CREATURE_MOUTH_Y - democontent::MODEL_HEIGHT / 2}}))
          << "bank " << i << " frame " << frame;
    }
  }
  // The game reads it as the creature's action point of both poses.
  {
    const sys::ScopeGuard reset([] { AppData::ResetForTest(); });
    AppData::GetInstance().resCreature_ = pack;
    game::CreatureData creature;
    creature.seb_ = 0;
    creature.Use();
    EXPECT_EQ(creature.GetActionPointNum(0), 1);
    EXPECT_EQ(creature.GetActionPointNum(1), 1);
  }
  jar.Close();
}

TEST_F(DemoContentPack, TheAircraftFolderGivesSixteenColourPicturesAndBanksWithAPilotAndTwoDepthGroups) {
  JarInflater jar(String(u"airplane"));
  auto pack = std::make_shared<ResourceManager>();
  pack->SetRecordNameBits(0);
  pack->Load(jar, 3);
  ASSERT_EQ(pack->img.Length(), 11);
  EXPECT_TRUE(pack->img[0]) << "the pilot picture, texture 0 of the banks";
  EXPECT_TRUE(pack->img[10]) << "the wheel picture, texture 10 of the banks";
  democontent::art::Canvas tyre(democontent::art::TYRE_WIDTH, 2 * democontent::art::TYRE_ROWS);
  democontent::art::DrawAircraftTyre(tyre);
  const std::vector<uint8_t> tyrePixels = tyre.Rgba8();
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
      bool pilot = false;
      sys::IntArray body;
      for (int32_t layer = 0; layer < bank.GetLayersNum(); ++layer) {
        const auto r = bank.GetSprite(frame, layer);
        pilot = pilot || (!r.IsNull() && r[Seb::SP_TEX_ID] == 0);
        if (!r.IsNull() && r[Seb::SP_TEX_ID] == t && body.IsNull()) body = r;
      }
      EXPECT_TRUE(pilot) << "frame " << frame;
      ASSERT_FALSE(body.IsNull()) << "frame " << frame;
      // The aircraft lies ahead of its place from its column
      // STANDING_PLACE_X in both poses, as its shape's; on the ground
      // (frame 0) it stands on the place, in flight it is centred on it
      // upright.
      EXPECT_EQ(body[Seb::SP_TRANS_X], -democontent::STANDING_PLACE_X) << "frame " << frame;
      EXPECT_EQ(body[Seb::SP_TRANS_Y], frame == 0 ? -democontent::MODEL_HEIGHT : -democontent::MODEL_HEIGHT / 2)
          << "frame " << frame;
      // The wheels' lines (textures 10 to 19, which the game slides out as
      // the wheels come down and the salvage's crane hooks on to): two, each
      // showing the leg and hub the model's picture has under it.
      democontent::art::Canvas picture(democontent::MODEL_WIDTH, democontent::MODEL_HEIGHT);
      democontent::art::DrawAircraftModel(picture, t, 0);
      const std::vector<uint8_t> under = picture.Rgba8();
      int32_t wheels = 0;
      for (int32_t layer = 0; layer < bank.GetLayersNum(); ++layer) {
        const auto r = bank.GetSprite(frame, layer);
        if (r.IsNull() || r[Seb::SP_TEX_ID] < 10 || r[Seb::SP_TEX_ID] > 19) continue;
        ++wheels;
        int32_t shown = 0;
        for (int32_t y = 0; y < r[Seb::SP_H]; ++y) {
          for (int32_t x = 0; x < r[Seb::SP_W]; ++x) {
            const size_t from = 4 * static_cast<size_t>((r[Seb::SP_V] + y) * tyre.Width() + r[Seb::SP_U] + x);
            // The leg and the hub: the outline round them meets the body's.
            const bool outline = tyrePixels[from] == democontent::art::palette::OUTLINE.r &&
                                 tyrePixels[from + 1] == democontent::art::palette::OUTLINE.g &&
                                 tyrePixels[from + 2] == democontent::art::palette::OUTLINE.b;
            if (tyrePixels[from + 3] == 0 || outline) continue;
            ++shown;
            const int32_t px = r[Seb::SP_TRANS_X] - body[Seb::SP_TRANS_X] + x;
            const int32_t py = r[Seb::SP_TRANS_Y] - body[Seb::SP_TRANS_Y] + y;
            ASSERT_TRUE(px >= 0 && py >= 0 && px < democontent::MODEL_WIDTH && py < democontent::MODEL_HEIGHT);
            const size_t to = 4 * static_cast<size_t>(py * democontent::MODEL_WIDTH + px);
            EXPECT_TRUE(std::equal(under.begin() + static_cast<std::ptrdiff_t>(to),
                                   under.begin() + static_cast<std::ptrdiff_t>(to + 4),
                                   tyrePixels.begin() + static_cast<std::ptrdiff_t>(from)))
                << "frame " << frame << " layer " << layer << " at " << px << "," << py;
          }
        }
        EXPECT_GT(shown, 0) << "frame " << frame << " layer " << layer;
      }
      EXPECT_EQ(wheels, 2) << "frame " << frame;
      const auto groups = bank.GetDepthInfo(frame, 200, 0);
      ASSERT_EQ(groups.Length(), 2) << "frame " << frame;
      EXPECT_EQ(groups[1]->depth, 200 * democontent::WING_DEPTH);
    }
  }
  EXPECT_GT(models, 0);
  jar.Close();
}

// The entries of the master data the game of a language reads: the asset
// reader takes the copy in the language's folder where there is one.
std::map<std::string, std::string> XlsEntries(int32_t language) {
  orvel::Language::SetPriorityLanguage(language);
  JarInflater jar(orvel::RecordStore::ReadRecord(AppData::RS_RESOURCE, AppData::RSRES_XLS));
  std::map<std::string, std::string> read;
  for (const String& name : jar.GetFiles()) {
    const ByteArray data = jar.GetData(name);
    read[name.ToUtf8()] = std::string(data.Data(), data.Data() + data.Length());
  }
  jar.Close();
  return read;
}

bool IsAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The entries the two copies hold apart: those the English copy translates,
// and the language tables, whose rows only the English copy has; every other
// one is the Japanese archive's.
const std::set<std::string> kTranslatedEntries{"manual.txt",    "airplanes.txt", "technology.txt", "floors.txt",
                                                "jobs.txt",      "areas.txt",     "stages.txt",     "charas.txt",
                                                "talk.txt",      "creatures.txt", "skills.txt",     "parts.txt",
                                                "items.txt",     "text.txt",      "softkey.txt"};

// The master data an English game reads: the asset reader takes the copy
// in the language's folder, which holds the English manual pages in the
// Japanese pages' places and every other table but the translated ones
// as the Japanese archive.
TEST_F(DemoContentPack, AnEnglishGameReadsTheTablesWithTheEnglishManual) {
  const sys::ScopeGuard japanese([] { orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE); });
  const auto ja = XlsEntries(orvel::Language::JAPANESE);
  const auto en = XlsEntries(orvel::Language::ENGLISH);
  ASSERT_TRUE(ja.count("manual.txt"));
  ASSERT_TRUE(en.count("manual.txt"));
  for (const auto& [name, text] : ja) {
    ASSERT_TRUE(en.count(name)) << name;
    if (kTranslatedEntries.count(name) == 0) {
      EXPECT_EQ(en.at(name), text) << name;
    }
  }
  EXPECT_EQ(en.size(), ja.size());
  // As the boot splits them: page for page, the title, attribute and about
  // pages where the Japanese ones stand, the help pages in English.
  const auto pages = [](const std::string& text) {
    return orvel::StringUtil::Split(String::FromUtf8(text), u"|", true, false, false);
  };
  const auto jaPages = pages(ja.at("manual.txt"));
  const auto enPages = pages(en.at("manual.txt"));
  ASSERT_EQ(enPages.Length(), jaPages.Length());
  ASSERT_GE(enPages.Length(), 3);
  for (int32_t i = 1; i + 1 < enPages.Length(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(enPages[i] == String(u"(attr)"), jaPages[i] == String(u"(attr)"));
    const std::string page = enPages[i].ToUtf8();
    EXPECT_TRUE(IsAscii(page)) << page;
  }
}

// The game looks every text up in the language tables of the archive its
// language reads, in every language: the Japanese game shows the title's
// menu, a main-menu row and a soft key as they are written, the English
// game their translations.
TEST_F(DemoContentPack, EachLanguagesGameShowsTheTitleMenuAndSoftKeysInItsLanguage) {
  const sys::ScopeGuard reset([] {
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    orvel::Language::ClearTextTable();
    orvel::Language::ClearSoftLabelTable();
    orvel::Language::ClearCache();
  });
  orvel::Language::SetTranslateEnable(true);
  struct Case {
    int32_t language;
    const char* texts[4];  // "スタート", "ﾃﾞｰﾀ移行", "探検" and "通信に失敗しました" as shown
    const char* label;     // the soft key "決定" as shown
  } cases[] = {
      {orvel::Language::JAPANESE, {"スタート", "ﾃﾞｰﾀ移行", "探検", "通信に失敗しました"}, "決定"},
      {orvel::Language::ENGLISH, {"Start", "Transfer", "Explore", "Could not connect"}, "OK"},
  };
  const char16_t* sources[] = {u"スタート", u"ﾃﾞｰﾀ移行", u"探検", u"通信に失敗しました"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    orvel::Language::SetPriorityLanguage(c.language);
    orvel::Language::ClearCache();
    game::Main::LoadTextTables();
    for (size_t i = 0; i < std::size(sources); ++i) {
      EXPECT_EQ(orvel::Language::TranslateText(String(sources[i]), false).ToUtf8(), c.texts[i]);
    }
    EXPECT_EQ(orvel::Language::TranslateSoftLabel(String(u"決定")).ToUtf8(), c.label);
  }
}

// An English row keeps every cell of its Japanese row but the translated
// columns'.
void ExpectUntranslatedCellsKept(const std::vector<democontent::Column>& columns, const std::set<std::string>& translated,
                                 const String& jaLine, const String& enLine) {
  const auto jaCells = orvel::StringUtil::Split(jaLine, u"\t", true, false, false);
  const auto enCells = orvel::StringUtil::Split(enLine, u"\t", true, false, false);
  ASSERT_EQ(jaCells.Length(), static_cast<int32_t>(columns.size()));
  ASSERT_EQ(enCells.Length(), jaCells.Length());
  for (size_t c = 0; c < columns.size(); ++c) {
    const int32_t k = static_cast<int32_t>(c);
    if (translated.count(columns[c].name) == 0) {
      EXPECT_EQ(enCells[k], jaCells[k]) << columns[c].name;
    }
  }
}

// An English game reads every aircraft model's name and explanation in
// English through the game's record class; each model is otherwise the
// Japanese one, cell for cell, and the Japanese game keeps its names and
// explanations.
TEST_F(DemoContentPack, AnEnglishGameReadsEveryAircraftModelsNameAndExplanationInEnglish) {
  const sys::ScopeGuard japanese([] { orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE); });
  const auto ja = XlsEntries(orvel::Language::JAPANESE);
  const auto en = XlsEntries(orvel::Language::ENGLISH);
  const std::string entry = "airplanes.txt";
  ASSERT_TRUE(ja.count(entry) && en.count(entry));
  EXPECT_EQ(ja.at(entry), democontent::BuildTables(DataDir()).at(entry)) << "the Japanese description as it stands";
  const auto lines = [](const std::string& text) {
    return game::DataTable::Lines(orvel::StringUtil::Split(String::FromUtf8(text), u"\n", true, false, false));
  };
  const auto jaLines = lines(ja.at(entry));
  const auto enLines = lines(en.at(entry));
  ASSERT_EQ(enLines.Length(), jaLines.Length());
  ASSERT_GE(jaLines.Length(), 8) << "the title's model, the prototype and the lottery's six";
  const std::set<std::string> translated{"name", "explain"};
  const auto& columns = democontent::FindSchema(entry)->columns;
  for (int32_t i = 0; i < jaLines.Length(); ++i) {
    const game::AirplaneData jaModel(jaLines[i]);
    const game::AirplaneData enModel(enLines[i]);
    SCOPED_TRACE(jaModel.GetName().ToUtf8());
    EXPECT_EQ(enModel.id_, jaModel.id_);
    for (const String& text : {enModel.GetName(), enModel.GetExplain()}) {
      EXPECT_FALSE(String::IsNullOrEmpty(text));
      EXPECT_TRUE(IsAscii(text.ToUtf8())) << text.ToUtf8();
    }
    EXPECT_FALSE(IsAscii(jaModel.name_.ToUtf8())) << "the Japanese name";
    EXPECT_FALSE(IsAscii(jaModel.GetExplain().ToUtf8())) << "the Japanese explanation";
    ExpectUntranslatedCellsKept(columns, translated, jaLines[i], enLines[i]);
  }
}

// The English tables of the hangar, the pilots, the people, the fields,
// the creatures, skills, parts and items: each row's name, as the game's
// record class reads it, is English and its own, and every other cell but
// the people's short names and the texts the battle and the lists show is
// the Japanese row's.
TEST_F(DemoContentPack, AnEnglishGameReadsTheNamesOfItsTablesRecordsInEnglish) {
  const sys::ScopeGuard japanese([] { orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE); });
  const sys::ScopeGuard reset([] { AppData::ResetForTest(); });
  const auto ja = XlsEntries(orvel::Language::JAPANESE);
  const auto en = XlsEntries(orvel::Language::ENGLISH);
  using NameOf = std::function<String(int32_t, const String&)>;
  const struct {
    std::string entry;
    NameOf name;
    std::set<std::string> translated = {"name"};
  } cases[] = {
      {"technology.txt", [](int32_t i, const String& l) { return game::TechnologyData(i, l).name_; }},
      {"floors.txt", [](int32_t, const String& l) { return game::FloorData(l).name_; }},
      {"jobs.txt", [](int32_t i, const String& l) { return game::JobData(i, l).name_; }},
      {"charas.txt", [](int32_t i, const String& l) { return game::Character(i, l).name_; }, {"name", "omit"}},
      {"areas.txt", [](int32_t, const String& l) { return game::AreaData(l).name_; }},
      {"stages.txt", [](int32_t i, const String& l) { return game::StageData(i, l).name_; }},
      {"creatures.txt", [](int32_t i, const String& l) { return game::CreatureData(i, l).name_; },
       {"name", "explain", "actionText"}},
      {"skills.txt", [](int32_t, const String& l) { return game::SkillData(l).name_; }, {"name", "explain", "textUse"}},
      {"parts.txt", [](int32_t, const String& l) { return game::PartsData(l).name_; }, {"name", "explain"}},
      {"items.txt", [](int32_t, const String& l) { return game::ItemData(l).name_; }, {"name", "explain"}},
  };
  // Untrimmed, as the boot reads them: a row's empty last cells stay.
  const auto lines = [](const std::string& text) {
    return game::DataTable::Lines(orvel::StringUtil::Split(String::FromUtf8(text), u"\n", false, false, false));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    ASSERT_TRUE(ja.count(c.entry) && en.count(c.entry));
    const auto jaLines = lines(ja.at(c.entry));
    const auto enLines = lines(en.at(c.entry));
    ASSERT_EQ(enLines.Length(), jaLines.Length());
    ASSERT_GE(jaLines.Length(), 1);
    std::set<std::string> names;
    for (int32_t i = 0; i < jaLines.Length(); ++i) {
      const std::string jaName = c.name(i, jaLines[i]).ToUtf8();
      const std::string enName = c.name(i, enLines[i]).ToUtf8();
      SCOPED_TRACE(jaName);
      EXPECT_FALSE(IsAscii(jaName)) << "the Japanese name";
      EXPECT_FALSE(enName.empty());
      EXPECT_TRUE(IsAscii(enName)) << enName;
      EXPECT_TRUE(names.insert(enName).second) << enName << " names two rows";
      ExpectUntranslatedCellsKept(democontent::FindSchema(c.entry)->columns, c.translated, jaLines[i], enLines[i]);
    }
  }
}

// The talk windows (the explore menu's hint, the arena's guide, the
// guests' thanks) read the English talk records: as many as the Japanese
// ones, each its speaker, kind and follower kept and its text in English
// with the Japanese line breaks' count.
TEST_F(DemoContentPack, AnEnglishGameReadsTheTalkLinesInEnglish) {
  const sys::ScopeGuard japanese([] { orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE); });
  const auto ja = XlsEntries(orvel::Language::JAPANESE);
  const auto en = XlsEntries(orvel::Language::ENGLISH);
  ASSERT_TRUE(ja.count("talk.txt") && en.count("talk.txt"));
  const auto records = [](const std::string& text) {
    return orvel::StringUtil::Split(String::FromUtf8(text), u"|", false, false, false);
  };
  const auto jaRecords = records(ja.at("talk.txt"));
  const auto enRecords = records(en.at("talk.txt"));
  ASSERT_EQ(enRecords.Length(), jaRecords.Length());
  ASSERT_GE(jaRecords.Length(), 1);
  const auto breaks = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("<br>"); at != std::string::npos; at = text.find("<br>", at + 1)) ++n;
    return n;
  };
  for (int32_t i = 0; i < jaRecords.Length(); ++i) {
    const std::string jaText = jaRecords[i].ToUtf8();
    const std::string enText = enRecords[i].ToUtf8();
    SCOPED_TRACE(jaText);
    EXPECT_FALSE(IsAscii(jaText)) << "the Japanese line";
    EXPECT_TRUE(IsAscii(enText)) << enText;
    ExpectUntranslatedCellsKept(democontent::FindSchema("talk.txt")->columns, {"text"}, jaRecords[i], enRecords[i]);
    const size_t jaBreaks = breaks(jaText);
    EXPECT_GE(breaks(enText), jaBreaks) << enText;
    EXPECT_LE(breaks(enText), jaBreaks + 1) << enText;
  }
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
      // Each pose's rectangle is its picture's (frame 0 of the bank on the
      // ground, frame 1 in flight): an aircraft's stands on its place, a
      // creature's is centred on it. An aircraft's poses start at one x, so
      // the landing's change of pose leaves the body where it was.
      const auto& land = shape.patterns_[game::ShapePattern::TYPE_LAND];
      ASSERT_TRUE(land && land->renderRect_);
      ASSERT_TRUE(flight->renderRect_);
      const auto& rect = *land->renderRect_;
      EXPECT_EQ(rect[1] + rect[3], folder.pilot ? 0 : democontent::MODEL_HEIGHT / 2) << i;
      EXPECT_EQ(rect[0], (*flight->renderRect_)[0]) << i;
      Seb& bank = *pack->seb[i];
      for (const auto& [frame, pose] : {std::pair{0, land}, std::pair{1, flight}}) {
        const auto& poseRect = *pose->renderRect_;
        bool body = false;
        for (int32_t layer = 0; layer < bank.GetLayersNum() && !body; ++layer) {
          const auto r = bank.GetSprite(frame, layer);
          if (r.IsNull() || r[Seb::SP_TEX_ID] != i) continue;
          body = true;
          EXPECT_EQ((std::array<int32_t, 4>{r[Seb::SP_TRANS_X], r[Seb::SP_TRANS_Y], r[Seb::SP_W], r[Seb::SP_H]}),
                    poseRect)
              << i << " frame " << frame;
        }
        EXPECT_TRUE(body) << i << " frame " << frame;
      }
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

// Every bank constant of the game's constant headers (AppData, GameFront),
// by its pack: each is a bank of the pack with its first frame.
TEST_F(DemoContentPack, EveryBankTheGameNamesIsInItsPack) {
  struct Bank {
    const char* what;
    int32_t bank;
  };
  struct Group {
    int32_t record;  // a record of the resource store, or one of the two below
    std::vector<Bank> banks;
  };
  constexpr int32_t kConnect = -1;   // the connecting window's packaged file
  constexpr int32_t kAirplane = -2;  // the aircraft folder
#define NAMED(constant) Bank{#constant, AppData::constant}
#define FRONT(constant) Bank{#constant, game::GameFront::constant}
  const Group groups[] = {
      {AppData::RSRES_COM,
       {NAMED(RESCOM_NUM_BLACK), NAMED(RESCOM_NUM_RED), NAMED(RESCOM_NUM5), NAMED(RESCOM_NUM_SE1),
        NAMED(RESCOM_NUM_SE2), NAMED(RESCOM_NUM24), NAMED(RESCOM_SE_ICON), NAMED(RESCOM_SE_ICON_BG),
        NAMED(RESCOM_NUM33), NAMED(RESCOM_NUM_LEVEL), NAMED(RESCOM_NUM_DMG1), NAMED(RESCOM_NUM_DMG2),
        NAMED(RESCOM_ICON), NAMED(RESCOM_NUM5_MONEY), NAMED(RESCOM_NUM22), NAMED(RESCOM_NUM30), NAMED(RESCOM_POINT),
        NAMED(RESCOM_CASKET10), NAMED(RESCOM_MISS), NAMED(RESCOM_ITEM_USE_SUCCESS), NAMED(RESCOM_CASKET00),
        NAMED(RESCOM_FUKIDASHI_BASE), NAMED(RESCOM_FUKIDASHI), NAMED(RESCOM_FUKIBOX), NAMED(RESCOM_TITLEBAR),
        NAMED(RESCOM_SIDE_FUKIDASHI), NAMED(RESCOM_AURA), NAMED(RESCOM_WAPPEN_AURA), NAMED(RESCOM_FINGER_L),
        NAMED(RESCOM_FINGER_R), NAMED(RESCOM_SCROLL_UI), NAMED(RESCOM_NEW), NAMED(RESCOM_MINI_CARD),
        NAMED(RESCOM_MINI_CARD_NUM), NAMED(RESCOM_MEDAL), NAMED(RESCOM_POINT_BG), NAMED(RESCOM_MEDAL_BG),
        NAMED(RESCOM_MEDAL_PLUS), NAMED(RESCOM_GAUGE), NAMED(RESCOM_STATUS_GAUGE), NAMED(RESCOM_DURABLE_GAUGE_BG),
        NAMED(RESCOM_DURABLE_GAUGE), NAMED(RESCOM_PAYLOAD_BG), NAMED(RESCOM_PAYLOAD_GAUGE_BG),
        NAMED(RESCOM_PAYLOAD_GAUGE), NAMED(RESCOM_NUM_WEIGHT1), NAMED(RESCOM_NUM_WEIGHT2),
        NAMED(RESCOM_NUM_DURA_MINI1), NAMED(RESCOM_NUM_DURA_MINI2), NAMED(RESCOM_ENERGY_GAUGE),
        NAMED(RESCOM_AREA_COMPATI), NAMED(RESCOM_AREA_COMPATI_RANK), NAMED(RESCOM_POWERUP_GAUGE),
        NAMED(RESCOM_NUM_TURN3), NAMED(RESCOM_NUM_TURN1), NAMED(RESCOM_NUM_TURN2), NAMED(RESCOM_BULLET_METER),
        NAMED(RESCOM_ICON_BG), NAMED(RESCOM_NUM18), NAMED(RESCOM_ICON_SKILL), NAMED(RESCOM_BATSU),
        NAMED(RESCOM_ICON_LEVEL), NAMED(RESCOM_NUM_ICON_LEVEL), NAMED(RESCOM_AURA_LIGHT), NAMED(RESCOM_AURA_GAUGE),
        NAMED(RESCOM_PHOTO_GAGUE), NAMED(RESCOM_BAR_TECH), NAMED(RESCOM_NUM33B), NAMED(RESCOM_STAMINA),
        NAMED(RESCOM_EXP), NAMED(RESCOM_IMG_EXP), NAMED(RESCOM_PARTS_ICON), NAMED(RESCOM_PARTS_ICON_BG),
        NAMED(RESCOM_STAR), NAMED(RESCOM_ARMS_ATTRIBUTE), NAMED(RESCOM_MAGA_GAUGE), NAMED(RESCOM_ARMS_UP_EFFECT),
        NAMED(RESCOM_ICON_BG_MINI), NAMED(RESCOM_REINFORCE_SLOT), NAMED(RESCOM_DAZOVA_BAR), NAMED(RESCOM_SAVE),
        FRONT(RESCOM_POINTER)}},
      {AppData::RSRES_BODY,
       {NAMED(RESBODY_HEAD), NAMED(RESBODY_BUSTUP), NAMED(RESBODY_STAND_R), NAMED(RESBODY_STAND_D),
        NAMED(RESBODY_ESCAPE), NAMED(RESBODY_HAPPY_R), NAMED(RESBODY_HAPPY_D), NAMED(RESBODY_RUN),
        NAMED(RESBODY_SIT_R), NAMED(RESBODY_SIT_D), NAMED(RESBODY_SIT_U), NAMED(RESBODY_SIT_L),
        NAMED(RESBODY_LEARNING), NAMED(RESBODY_ARBEIT), NAMED(RESBODY_MISS), NAMED(RESBODY_LEARNING_MISS),
        NAMED(RESBODY_BANZAI_D), NAMED(RESBODY_BANZAI_R), NAMED(RESBODY_AURA_R), NAMED(RESBODY_AURA_D),
        NAMED(RESBODY_DRINK_R), NAMED(RESBODY_DRINK_D), NAMED(RESBODY_DRINK_U), NAMED(RESBODY_DRINK_L),
        NAMED(RESBODY_BUSTUP_MINI), NAMED(RESBODY_LEARNING_IDLE), NAMED(RESBODY_LEARNING_OK), NAMED(RESBODY_MISS_R)}},
      {AppData::RSRES_FIELD,
       {NAMED(RESFIELD_DURABILITY), NAMED(RESFIELD_KIRAKIRA), NAMED(RESFIELD_EXPLOSION_S),
        NAMED(RESFIELD_EXPLOSION_L), NAMED(RESFIELD_FUEL), NAMED(RESFIELD_HP), NAMED(RESFIELD_STEALTH),
        NAMED(RESFIELD_SELECT_FRAME), NAMED(RESFIELD_ATTRIBUTE_GAUGE), NAMED(RESFIELD_SCREEN_FRAME),
        NAMED(RESFIELD_TURN), NAMED(RESFIELD_FUKI_TIMELIMIT), NAMED(RESFIELD_AURA_GAUGE), FRONT(RESFIELD_CARDRESET),
        FRONT(RESFIELD_CARDRESET_COST)}},
      {AppData::RSRES_EFFECT,
       {NAMED(RESEFFECT_BELL)}},
      {AppData::RSRES_GAME,
       {NAMED(RESGAME_NOTICE), NAMED(RESGAME_WORK_GAUGE), NAMED(RESGAME_RIREKI), NAMED(RESGAME_CART),
        NAMED(RESGAME_INFOBAR_ICON), NAMED(RESGAME_LABO_BAR)}},
      {AppData::RSRES_PARTS,
       {NAMED(RESPARTS_EMBLEM)}},
      {AppData::RSRES_RESIDENT,
       {NAMED(RESRESIDENT_TALK), NAMED(RESRESIDENT_BUSTUP), NAMED(RESRESIDENT_TALK_R), NAMED(RESRESIDENT_SIT_U),
        NAMED(RESRESIDENT_SIT_L), NAMED(RESRESIDENT_SIT_ACT_U), NAMED(RESRESIDENT_SIT_ACT_L),
        NAMED(RESRESIDENT_WALK_R), NAMED(RESRESIDENT_WALK_D), NAMED(RESRESIDENT_DRINK_U), NAMED(RESRESIDENT_DRINK_R),
        NAMED(RESRESIDENT_DRINK_D), NAMED(RESRESIDENT_DRINK_L)}},
      {AppData::RSRES_STAGE,
       {NAMED(RESSTAGE_THUNDER_SKY), NAMED(RESSTAGE_THUNDER_CLOUD), NAMED(RESSTAGE_THUNDER_BOLT),
        NAMED(RESSTAGE_THUNDER_SPARK), NAMED(RESSTAGE_NIGHT_STAR)}},
      {AppData::RSRES_DECO,
       {NAMED(RESDECO_DECORATION), NAMED(RESDECO_RIBBONS), NAMED(RESDECO_CASE), NAMED(RESDECO_GRASS)}},
      {AppData::RSRES_BATTLE,
       {NAMED(RESBATTLE_CRITICAL)}},
      {AppData::RSRES_HANGAR,
       {NAMED(RESHANGAR_LABO_MSG), NAMED(RESHANGAR_LABO_STR)}},
      {kConnect,
       {NAMED(RESCONNECT_BG), NAMED(RESCONNECT_PLANE), NAMED(RESCONNECT_FONT)}},
  };
#undef NAMED
#undef FRONT
  std::map<int32_t, std::shared_ptr<ResourceManager>> packs;
  auto pack = [&](int32_t record) -> ResourceManager& {
    if (!packs.count(record)) {
      if (record == kAirplane) {
        JarInflater jar(String(u"airplane"));
        packs[record] = std::make_shared<ResourceManager>();
        packs[record]->SetRecordNameBits(0);
        packs[record]->Load(jar, 3);
        jar.Close();
      } else {
        packs[record] = record == kConnect ? Packaged(u"connect.dat") : Record(record);
      }
    }
    return *packs[record];
  };
  for (const Group& group : groups) {
    const ResourceManager& p = pack(group.record);
    for (const Bank& c : group.banks) {
      SCOPED_TRACE(c.what);
      ASSERT_LT(c.bank, p.seb.Length());
      ASSERT_TRUE(p.seb[c.bank]);
      EXPECT_GT(p.seb[c.bank]->GetMaxFrame(), 0);
      // A number font draws digits 0 to 9 and its signs from frame 10 on.
      if (std::string(c.what).rfind("RESCOM_NUM", 0) == 0) {
        EXPECT_GE(p.seb[c.bank]->GetMaxFrame(), 12);
      }
    }
  }
  // RESAIRPLANE_00 is where the aircraft models' banks begin: every model
  // of the tables has its bank at RESAIRPLANE_00 + its image.
  const auto tables = democontent::BuildTables(DataDir());
  const auto images =
      democontent::ColumnValues(*democontent::FindSchema("airplanes.txt"), tables.at("airplanes.txt"), "image");
  ASSERT_FALSE(images.empty());
  const ResourceManager& airplanes = pack(kAirplane);
  for (const std::string& image : images) {
    const int32_t bank = AppData::RESAIRPLANE_00 + std::stoi(image);
    ASSERT_LT(bank, airplanes.seb.Length()) << "image " << image;
    EXPECT_TRUE(airplanes.seb[bank]) << "image " << image;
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

// Every image and frame 0 of every bank of the pack (the resource store's
// archives, the boot's packs, the line-up band, the banners and line-up
// pictures, the creature and aircraft folders with their pictures, the
// surfaces' pictures and the pictures below "images") drawn
// through Graphics, cell by cell, onto one contact sheet:
// $SKYBASE_CONTACT_SHEET when set (to look at), else a file of the test's
// folder. Every cell shows something.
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

  // The middle of a picture, where a placeholder's label stands; where the
  // middle is clear (a drawn sheet its frames fill only in part, a box's
  // edge along the left or the top of its picture), the first cell from
  // the top left that shows something.
  void DrawPicture(const std::string& what, const std::shared_ptr<orvel::Image>& image) {
    ASSERT_TRUE(image) << what;
    std::vector<std::array<int32_t, 2>> windows{
        {std::max(0, image->GetWidth() / 2 - kCell / 2), std::max(0, image->GetHeight() / 2 - kCell / 2)}};
    for (int32_t v = 0; v + kCell <= image->GetHeight(); v += kCell) {
      for (int32_t u = 0; u + kCell <= image->GetWidth(); u += kCell) windows.push_back({u, v});
    }
    auto at = windows.front();
    for (const auto& w : windows) {
      if (Shows([&](orvel::Graphics& g, float x, float y) {
            g.DrawImage(image, x - kCell / 2.0f, y - kCell / 2.0f, w[0], w[1], std::min(kCell, image->GetWidth()),
                        std::min(kCell, image->GetHeight()));
          })) {
        at = w;
        break;
      }
    }
    DrawCell(what, [&](orvel::Graphics& g, float x, float y) {
      g.DrawImage(image, x - kCell / 2.0f, y - kCell / 2.0f, at[0], at[1], std::min(kCell, image->GetWidth()),
                  std::min(kCell, image->GetHeight()));
    });
  }
  // True when `draw` lights a pixel of a cleared cell.
  bool Shows(const std::function<void(orvel::Graphics&, float, float)>& draw) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.ResetRender();
    draw(g_, kCell / 2.0f, kCell / 2.0f);
    for (int32_t y = 0; y < kCell; ++y) {
      for (int32_t x = 0; x < kCell; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        if ((p.r | p.g | p.b) != 0) return true;
      }
    }
    return false;
  }
  static std::shared_ptr<orvel::Image> Decode(const ByteArray& bytes) {
    return orvel::Image::Load(bytes, orvel::Image::Format::Default, orvel::Image::Filter::Default);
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
    for (int32_t i = 0; i < pack->img.Length(); ++i) DrawPicture(name + " image " + std::to_string(i), pack->img[i]);
    for (int32_t i = 0; i < pack->seb.Length(); ++i) {
      ASSERT_TRUE(pack->seb[i]) << name << " bank " << i;
      // At its place, or else around the middle of what the frame covers: a
      // record may stand far from its picture (a machine in a room, put at
      // the room's place).
      const auto r = pack->seb[i]->GetBoundingRect(0);
      const auto at = [&](float dx, float dy) {
        return [&pack, i, dx, dy](orvel::Graphics& g, float x, float y) { pack->seb[i]->Draw(g, x + dx, y + dy, 0, -1); };
      };
      const auto place = at(0, 0);
      DrawCell(name + " bank " + std::to_string(i),
               Shows(place) ? std::function<void(orvel::Graphics&, float, float)>(place)
                            : at(-(r[0] + r[2] / 2.0f), -(r[1] + r[3] / 2.0f)));
    }
  };
  for (int32_t n = 0; n < AppData::RSRES_END; ++n) {
    const std::string name = AppData::RSFILENAMESS[1][n].ToUtf8();
    const std::string kind = Kind(rows.at(name));
    if (kind == "tables" || kind == "shape" || kind == "sound") continue;
    const auto packs = Pairs(rows.at(name), "packs");
    for (const auto& [k, banks] : packs) drawPack(name + " " + std::to_string(k), RecordPack(n, k));
    if (packs.empty()) drawPack(name, Record(n));  // the stage's ".gif" lines load their PNGs
  }
  drawPack("load", Packaged(u"load.dat"));
  drawPack("connect", Packaged(u"connect.dat"));
  drawPack("lineup_layout", Packaged(u"lineup_layout.dat"));
  // The pictures of the banner and line-up archives, by the names their
  // descriptions give.
  for (const char* archive : {"banner", "lineup"}) {
    const String file = String::FromUtf8(std::string(archive) + ".dat");
    JarInflater jar(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, file));
    std::vector<std::string> names;
    if (std::string(archive) == "banner") {
      for (const auto& n : {"friend_banner_00.png", "park_banner_00.png", "park_banner_01.png", "park_banner_02.png",
                            "park_banner_03.png", "park_banner_04.png"}) {
        names.push_back(n);
      }
    } else {
      const fs::path path = DataDir() / "lineup.txt";
      for (const auto& row : democontent::ParseRows(ReadText(path), path.string())) {
        // The picture as the line-up looks it up: "gm" + app + variant + ".png".
        const democontent::Cell* variant = democontent::FindCell(row, "file");
        names.push_back("gm" + democontent::FindCell(row, "app")->value + (variant ? variant->value : "") + ".png");
      }
    }
    ASSERT_FALSE(names.empty()) << archive;
    for (const std::string& n : names) {
      DrawPicture(std::string(archive) + " " + n, Decode(jar.GetData(String::FromUtf8(n))));
    }
    jar.Close();
  }
  // The folders: the aircraft folder's pilot picture, then each model's
  // bank over its own picture (the creature's named picture, the aircraft's
  // first colour with the pilot as texture 0), then the pictures by name.
  JarInflater creature(String(u"creature"));
  JarInflater airplane(String(u"airplane"));
  auto folderPack = [](JarInflater& jar, bool named) {
    auto pack = named ? std::make_shared<ResourceManager>(String(u"")) : std::make_shared<ResourceManager>();
    pack->SetRecordNameBits(0);
    pack->Load(jar, 3);
    return pack;
  };
  const auto creatures = folderPack(creature, true);
  const auto airplanes = folderPack(airplane, false);
  ASSERT_EQ(airplanes->img.Length(), 11);
  DrawPicture("airplane pilot.png", airplanes->img[0]);
  DrawPicture("airplane tyre.png", airplanes->img[10]);
  const auto creatureImages = IndexedList(creature, u"img.inf");
  const auto work = IndexedList(airplane, u"work_img.inf");
  std::vector<String> colours;
  for (int32_t t = democontent::MODEL_BANK_BASE; t < work.Length(); ++t) {
    if (String::IsNullOrEmpty(work[t])) continue;
    const String base = game::Util::GetFileNameWithoutExtension(work[t]);
    for (const char16_t* c : game::AirplaneData::COLORFILE) colours.push_back(base.Substring(0, base.IndexOf(u'_')) + u"_" + c + u".png");
  }
  struct Folder {
    std::string name;
    std::shared_ptr<ResourceManager> pack;
    std::function<std::shared_ptr<orvel::Image>(int32_t)> picture;  // texture `model` of the model's bank
  };
  const Folder folders[] = {
      {"creature", creatures,
       [&](int32_t m) { return m < creatureImages.Length() ? Decode(creature.GetData(creatureImages[m])) : nullptr; }},
      {"airplane", airplanes,
       [&](int32_t m) { return m < work.Length() ? Decode(airplane.GetData(work[m])) : nullptr; }},
  };
  for (const Folder& folder : folders) {
    int32_t models = 0;
    for (int32_t m = democontent::MODEL_BANK_BASE; m < folder.pack->seb.Length(); ++m) {
      if (!folder.pack->seb[m]) continue;
      ++models;
      orvel::Seb::ImageTable textures(m + 1);
      if (folder.pack->img.Length() > 0) textures[0] = folder.pack->img[0];
      textures[m] = folder.picture(m);
      ASSERT_TRUE(textures[m]) << folder.name << " model " << m;
      DrawCell(folder.name + " bank " + std::to_string(m),
               [&](orvel::Graphics& g, float x, float y) { folder.pack->seb[m]->DrawFrame(g, x, y, textures, 0, -1); });
    }
    EXPECT_GT(models, 0) << folder.name;
  }
  const std::pair<std::string, std::function<ByteArray(const String&)>> named[] = {
      {"creature", [&](const String& f) { return creature.GetData(f); }},
      {"airplane", [&](const String& f) { return airplane.GetData(f); }},
  };
  const sys::Array<String> files[] = {creatureImages, sys::Array<String>::From(colours)};
  for (size_t k = 0; k < std::size(named); ++k) {
    for (int32_t i = 0; i < files[k].Length(); ++i) {
      if (String::IsNullOrEmpty(files[k][i])) continue;
      DrawPicture(named[k].first + " " + files[k][i].ToUtf8(), Decode(named[k].second(files[k][i])));
    }
  }
  creature.Close();
  airplane.Close();
  // The surfaces' two pictures of "system.dat", as the game view loads them.
  JarInflater system(orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, String(u"system.dat")));
  game::GameView::Load(system);
  system.Close();
  for (int32_t i : {0, 1}) DrawPicture("system image " + std::to_string(i), game::GameView::GetImage(i));
  // The pictures below "images".
  int32_t pictures = 0;
  for (const auto& [name, bytes] : ThePack()) {
    if (name.rfind("images/", 0) != 0) continue;
    ++pictures;
    DrawPicture(name, Decode(ByteArray::From(bytes)));
  }
  EXPECT_GT(pictures, 0);

  const char* target = std::getenv("SKYBASE_CONTACT_SHEET");
  const fs::path out = target ? fs::path(target) : temp_.Path() / "contact.png";
  const auto png = Sheet().Png();
  std::ofstream(out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  const engine::DecodedImage back = engine::DecodeImage(testsupport::ReadFileBytes(out), 4096);
  EXPECT_EQ(back.width, kColumns * kCell);
  EXPECT_EQ(back.height, static_cast<int32_t>((cells_.size() + kColumns - 1) / kColumns) * kCell);
}

// The window layout of the menu screens keeps a title band of 16 above the
// body (MyFormBase: top = 136 - height / 2), while the common window draws
// its body under the title-bar tile at its own height. With the pack's tile
// the body's fill starts on the layout's top row, so a text laid out from the
// box top stands inside the body; the transfer window's row icons stand in
// their 18-high rows from the row's corner.
TEST_F(DemoContentSheet, TheCommonWindowsBodyStartsWhereTheWindowLayoutPutsIt) {
  const sys::ScopeGuard reset([] { AppData::ResetForTest(); });
  AppData& app = AppData::GetInstance();
  app.resCom_ = Record(AppData::RSRES_COM);
  // 20 lower than the design place, so the title band lies on the screen.
  constexpr int32_t kDown = 20;
  const auto layout = game::MyFormBase::GetWindowLayout(218, 246, 6, 6, 6);
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  g_.ResetRender();
  app.DrawWindow(g_, 218 + 3, 246, kDown, String(u""));
  auto body = [](int32_t y) {
    const engine::Color32 p = testsupport::ScreenAt(60, y);
    return p.r == 212 && p.g == 220 && p.b == 113;
  };
  const int32_t top = layout[game::MyFormBase::WNDRET_TOP] + kDown;
  EXPECT_FALSE(body(top - 1)) << "the title band";
  EXPECT_TRUE(body(top));
  EXPECT_TRUE(body(layout[game::MyFormBase::WNDRET_BOX_TOP] + kDown));
  const auto icon = app.resCom_->seb[game::TitleForm::RESCOM_DATA_TRANSFER]->GetSprite(1, 0);
  ASSERT_FALSE(icon.IsNull());
  EXPECT_EQ((std::array<int32_t, 3>{icon[Seb::SP_TRANS_X], icon[Seb::SP_TRANS_Y], icon[Seb::SP_H]}),
            (std::array<int32_t, 3>{0, 0, 18}));
}

// A number drawn in the pack's fonts through the game's number drawing
// takes its digits' widths: 42 set in the composition's experience font,
// the damage fonts, the debug overlay's and the turn limit's lights the
// columns of two glyph steps from its point to its right (not two cells'
// 64), and the rows of one glyph from its top; centred, the damage stands
// across its point; right-aligned, the limit ends on it.
TEST_F(DemoContentSheet, ANumberInTheCommonFontsTakesItsDigitsWidths) {
  const sys::ScopeGuard reset([] { AppData::ResetForTest(); });
  AppData& app = AppData::GetInstance();
  app.resCom_ = Record(AppData::RSRES_COM);
  constexpr int32_t kX = 100, kY = 40;
  // The lit screen's columns and rows, {left, right, top, bottom}.
  const auto lit = [] {
    std::array<int32_t, 4> box{1000, -1, 1000, -1};
    for (int32_t y = 0; y < 120; ++y) {
      for (int32_t x = 0; x < 240; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        if ((p.r | p.g | p.b) == 0) continue;
        box = {std::min(box[0], x), std::max(box[1], x), std::min(box[2], y), std::max(box[3], y)};
      }
    }
    return box;
  };
  const struct {
    int32_t font, anchor;
  } cases[] = {
      {113, 0}, {134, orvel::Graphics::ANCHOR_CENTER}, {135, orvel::Graphics::ANCHOR_CENTER}, {26, 0},
      {147, orvel::Graphics::ANCHOR_RIGHT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("font " + std::to_string(c.font));
    const orvel::Rect glyph = app.resCom_->seb[c.font]->GetBRect(0, 0);
    ASSERT_LT(glyph.Width, kCell);
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.ResetRender();
    app.DrawNumImage(g_, c.font, 42, kX, kY, 0, c.anchor);
    const std::array<int32_t, 4> box = lit();
    const int32_t left = c.anchor == orvel::Graphics::ANCHOR_CENTER ? kX - glyph.Width
                         : c.anchor == orvel::Graphics::ANCHOR_RIGHT ? kX - 2 * glyph.Width
                                                                      : kX;
    EXPECT_GE(box[0], left);
    EXPECT_LE(box[0], left + 1);
    EXPECT_LE(box[1], left + 2 * glyph.Width - 1);
    EXPECT_GE(box[1], left + 2 * glyph.Width - 2);
    EXPECT_GE(box[2], kY);
    EXPECT_LE(box[3], kY + glyph.Height - 1);
  }
}

// The common scroll bar's track and thumb bodies (frames 2, 5 and 8) are
// tiled by the game view from the records of layers 2, 5 and 8 at frame 0
// (`tilelayers`): there they stand as those frames' records, and drawing
// frame 0 whole still shows the top cap alone.
TEST_F(DemoContentSheet, TheScrollBarsTilesStandOnTheirLayersAtFrameZeroHiddenFromItsDrawing) {
  constexpr int32_t kScrollBar = 45;
  const auto com = Record(AppData::RSRES_COM);
  Seb& bank = *com->seb[kScrollBar];
  const int32_t frames = bank.GetMaxFrame();
  ASSERT_EQ(bank.GetLayersNum(), frames);
  const auto cut = [](const sys::IntArray& sp) {
    return std::array<int32_t, 7>{sp[Seb::SP_TEX_ID], sp[Seb::SP_U],       sp[Seb::SP_V],      sp[Seb::SP_W],
                                  sp[Seb::SP_H],      sp[Seb::SP_TRANS_X], sp[Seb::SP_TRANS_Y]};
  };
  for (const int32_t k : {2, 5, 8}) {
    const sys::IntArray own = bank.GetSprite(k, 0);
    const sys::IntArray piece = bank.GetSprite(0, k);
    ASSERT_FALSE(own.IsNull()) << "frame " << k;
    ASSERT_FALSE(piece.IsNull()) << "layer " << k;
    EXPECT_GE(own[Seb::SP_TEX_ID], 0) << "frame " << k;
    EXPECT_GT(own[Seb::SP_H], 0) << "frame " << k;
    EXPECT_EQ(cut(piece), cut(own)) << "layer " << k << " at frame 0 is frame " << k << "'s cell";
  }
  // The copies are frame 0's alone: no other frame gains a record.
  for (int32_t f = 1; f < frames; ++f) {
    for (int32_t k = 1; k < frames; ++k) EXPECT_TRUE(bank.GetSprite(f, k).IsNull()) << "frame " << f << " layer " << k;
  }
  // Frame 0 drawn whole lights what its own layer lights, nothing more.
  const auto screen = [this](const std::function<void()>& draw) {
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g_.ResetRender();
    draw();
    std::vector<std::array<int32_t, 3>> pixels;
    for (int32_t y = 0; y < kCell; ++y) {
      for (int32_t x = 0; x < kCell; ++x) {
        const engine::Color32 p = testsupport::ScreenAt(x, y);
        pixels.push_back({p.r, p.g, p.b});
      }
    }
    return pixels;
  };
  const auto whole = screen([&] { bank.Draw(g_, 10, 10, 0, -1); });
  const auto cap = screen([&] { bank.Draw(g_, 10, 10, 0, 0); });
  EXPECT_EQ(whole, cap);
  const sys::IntArray top = bank.GetSprite(0, 0);
  int32_t lit = 0;
  for (int32_t i = 0; i < kCell * kCell; ++i) {
    const auto& p = whole[static_cast<size_t>(i)];
    if ((p[0] | p[1] | p[2]) == 0) continue;
    ++lit;
    const int32_t x = i % kCell - 10 - top[Seb::SP_TRANS_X], y = i / kCell - 10 - top[Seb::SP_TRANS_Y];
    EXPECT_TRUE(x >= 0 && x < top[Seb::SP_W] && y >= 0 && y < top[Seb::SP_H])
        << "lit outside the cap at (" << i % kCell << ", " << i / kCell << ")";
  }
  EXPECT_GT(lit, 0) << "the cap shows";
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

TEST_F(DemoContentDescriptions, ABadArchiveSoundOrLineUpFailsAtItsLine) {
  const BadDescription cases[] = {
      {"archives.txt", "- archive: com\n- archive: bad\n  kind: nothing\n", 3},
      {"archives.txt", "- archive: com\n- archive: com\n", 2},
      {"archives.txt", "- archive: ../x\n", 1},
      {"archives.txt", "- archive: body\n  kind: body\n  sheets: 1\n", 1},
      {"archives.txt", "- archive: com\n  banks: many\n", 2},
      {"archives.txt", "- archive: sys\n  files: a.gif\n", 2},
      {"archives.txt", "- archive: sys\n  files: a.png\n", 2},
      {"archives.txt", "- archive: com\n  colour: red\n", 2},
      {"archives.txt", "- archive: com\n  banks: 2\n  tiles: 2\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  tiles: 0, x\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  heights: 2:10\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  heights: 1:33\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  heights: 1\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  heights: 1:4, 1:5\n", 3},
      {"archives.txt", "- archive: com\n  cellrows: 8\n", 2},
      {"archives.txt", "- archive: resident\n  cellrows: 0\n", 2},
      {"archives.txt", "- archive: com\n  banks: 2\n  headrows: 1:1\n", 3},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  headrows: 1:4\n", 4},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  headrows: 2:1\n", 4},
      {"archives.txt", "- archive: com\n  banks: 2\n  standing: 1\n", 3},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  standing: 2\n", 4},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  standing: 1, 1\n", 4},
      {"archives.txt", "- archive: com\n  banks: 2\n  standrows: 1:20\n", 3},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  standrows: 1:16\n", 4},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  standrows: 1:33\n", 4},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  standing: 1\n  standrows: 1:20\n", 5},
      {"archives.txt", "- archive: head\n  banks: 2\n  depths: 0:0:-5\n", 3},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 0:5:-5\n", 3},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 0:0:-5, 0:0:-6\n", 3},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 0:0\n", 3},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 2:0:-5\n", 3},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 1:0:-5, 1:40:-6\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  tilelayers: 2\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  tilelayers: 1, 1\n", 3},
      {"archives.txt", "- archive: com\n  banks: 2\n  tilelayers: -1\n", 3},
      {"archives.txt", "- archive: parts\n  kind: parts\n  banks: 2\n  tilelayers: 1\n", 4},
      {"archives.txt", "- archive: body\n  kind: body\n  banks: 2\n  tilelayers: 1\n", 4},
      {"archives.txt", "- archive: pub\n  banks: 2\n  depths: 1:0:-5\n  tilelayers: 1\n", 4},
      // Packs of their own: pack:banks pairs, each pack once and within the
      // archive's banks, of a plain pack with drawn art whose cells name no
      // texture or layers of the whole archive.
      {"archives.txt", "- archive: event\n  banks: 2\n  packs: 0:3\n", 3},
      {"archives.txt", "- archive: event\n  banks: 2\n  packs: 0:0\n", 3},
      {"archives.txt", "- archive: event\n  banks: 2\n  packs: 0:1, 0:2\n", 3},
      {"archives.txt", "- archive: event\n  banks: 2\n  packs: 1\n", 3},
      {"archives.txt", "- archive: event\n  banks: 2\n  packs: 100:1\n", 3},
      {"archives.txt", "- archive: head\n  banks: 2\n  packs: 0:1\n", 3},
      {"archives.txt", "- archive: parts\n  kind: parts\n  banks: 2\n  packs: 0:1\n", 4},
      {"archives.txt", "- archive: com\n  banks: 2\n  tilelayers: 1\n  packs: 0:1\n", 4},
      {"sounds.txt", "- index: 0\n  name: a\n- index: 0\n  name: b\n", 3},
      {"sounds.txt", "- index: 2-1\n  name: a\n", 1},
      {"sounds.txt", "- index: 0\n  name: A b\n", 2},
      {"sounds.txt", "- index: 0\n  name: a\n  notes: 440, high\n", 3},
      {"sounds.txt", "- index: 0\n  name: a\n  wave: saw\n", 3},
      {"sounds.txt", "- index: 0\n  name: a\n  seconds: 0\n", 3},
      {"archives.txt", "- archive: banner\n  kind: banner\n", 1},
      {"lineup.txt", "- app: 1\n  explain: a@b\n  explain1: c\n  url: u\n  file: a\n  weights: 0:1\n", 2},
      {"lineup.txt", "- app: 1\n  explain: a\n  explain1: c\n  url: u\n  file: ../a\n  weights: 0:1\n", 5},
      {"lineup.txt", "- app: 1\n  explain: a\n  explain1: c\n  url: u\n  file: a\n  weights: 0,1\n", 6},
      {"lineup.txt", "- app: 1\n  explain: a\n  explain1: c\n  url: u\n  file: a\n", 1},
      {"lineup.txt", "- app: 1\n  explain: a\n  url: u\n  file: a\n  weights: 0:1\n", 1},
      {"lineup.txt",
       "- app: 1\n  explain: a\n  explain1: c\n  url: u\n  file: a\n  weights: 0:1\n- app: 1\n  explain: a\n"
       "  explain1: c\n  url: u\n  file: b\n  weights: 0:1\n",
       7},
  };
  const std::string archives = ReadText(dir_.Path() / "data" / "archives.txt");
  const std::string sounds = ReadText(dir_.Path() / "data" / "sounds.txt");
  const std::string lineup = ReadText(dir_.Path() / "data" / "lineup.txt");
  for (const BadDescription& c : cases) {
    SCOPED_TRACE(c.text);
    Write("archives.txt", archives);
    Write("sounds.txt", sounds);
    Write("lineup.txt", lineup);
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
