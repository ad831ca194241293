// Resource readiness: default model file names, shared strings, the form
// stack test, the image walk of a bank and the shape loading from the shape
// archive.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/RecordStore.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/model/ShapeData.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/SceneKit.h"
#include "tools/jarpack/JarWriter.h"

namespace orvel {

// Gives an image the encoded source it can decode again after a release.
class ImageTestPeer {
 public:
  static void SetSource(Image& image, const ByteArray& src) { image.src_ = src; }
};

}  // namespace orvel

namespace gametest {
namespace {

using game::AppData;
using orvel::String;

// Within a band the number in the name is the id less the band's first id, plus one, padded to two
// digits. 119 lies in the band from 100 and gives 119 - 100 + 1 = 20, and 290 in the band from 180
// gives 111, so a name may grow to three digits.
TEST(DefaultModelFiles, FollowTheIndexBands) {
  struct Case {
    int32_t id;
    const char16_t* plane;
  } planes[] = {{99, nullptr}, {100, u"j01"}, {119, u"j20"}, {120, u"f01"}, {139, u"f20"},
                {140, u"a01"}, {160, u"b01"}, {179, u"b20"}, {180, u"x01"}, {290, u"x111"}};
  for (const auto& c : planes) {
    const String name = AppData::GetDefaultAirplaneShapeFile(c.id);
    // A null entry asks for a null name, which is a different result from a name that is merely
    // empty, hence IsNull instead of a comparison.
    if (!c.plane) {
      EXPECT_TRUE(name.IsNull()) << c.id;
    } else {
      EXPECT_EQ(name, String(c.plane)) << c.id;
    }
  }
  // Creature names count from zero: 112 - 100 gives 12, and 205 gives 105. Ids under 100 have no
  // default.
  EXPECT_TRUE(AppData::GetDefaultCreatureShapeFile(99).IsNull());
  EXPECT_EQ(AppData::GetDefaultCreatureShapeFile(100), String(u"en_00"));
  EXPECT_EQ(AppData::GetDefaultCreatureShapeFile(112), String(u"en_12"));
  EXPECT_TRUE(AppData::GetDefaultCreatureImageFile(50).IsNull());
  EXPECT_EQ(AppData::GetDefaultCreatureImageFile(112), String(u"en_12.gif"));
  EXPECT_EQ(AppData::GetDefaultCreatureImageFile(205), String(u"en_105.gif"));
}

TEST(RegistString, GivesTheFirstEqualInstance) {
  // The concatenation builds its own object, so the two strings are equal in text but not in
  // identity. The assertion below secures that premise, without which the later checks would prove
  // nothing. The text must also be new to the register, or the first call would return an older
  // instance.
  const String first = String(u"registered-") + String(u"text");
  const String second = String(u"registered-text");
  ASSERT_FALSE(ReferenceEquals(first, second));
  const String a = AppData::RegistString(first);
  const String b = AppData::RegistString(second);
  EXPECT_TRUE(ReferenceEquals(a, first));
  EXPECT_TRUE(ReferenceEquals(b, first));
  // C++ leaves the order of the two calls open. It does not matter here: whichever registers the
  // text first supplies the instance that both return.
  EXPECT_TRUE(ReferenceEquals(AppData::RegistString(String(u"other-text")), AppData::RegistString(u"other-text")));
}

class FormStack : public SceneWorld {
 protected:
  // The tests push forms into the shared FormManager instance. Without the reset, a form left by
  // one test could satisfy CheckForm in the next.
  void TearDown() override {
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
};

TEST_F(FormStack, CheckFormLooksThroughTheWholeStackAndMenuTypes) {
  AppData app;
  // With nothing pushed the answer is false, even though -1 accepts any argument.
  EXPECT_FALSE(app.CheckForm(AppData::FORMID_FIELD, -1));
  auto& forms = game::FormManager::GetInstance();
  // The field form goes to the bottom and the news menu to the middle, so both are found only if
  // the search goes on below the top form.
  forms.Push(std::make_shared<game::FieldForm>());
  forms.Push(std::make_shared<game::SubForm>(game::SubForm::TYPE_NEWS));
  forms.Push(std::make_shared<game::SubForm>(game::SubForm::TYPE_TALK));
  EXPECT_TRUE(app.CheckForm(AppData::FORMID_FIELD, -1));
  EXPECT_TRUE(app.CheckForm(AppData::FORMID_FIELD, 5));  // the argument is only read for menu screens
  EXPECT_FALSE(app.CheckForm(AppData::FORMID_BATTLE, -1));
  EXPECT_TRUE(app.CheckForm(AppData::FORMID_SUB, -1));
  EXPECT_TRUE(app.CheckForm(AppData::FORMID_SUB, game::SubForm::TYPE_NEWS));
  EXPECT_TRUE(app.CheckForm(AppData::FORMID_SUB, game::SubForm::TYPE_TALK));
  EXPECT_FALSE(app.CheckForm(AppData::FORMID_SUB, game::SubForm::TYPE_MAIN_MENU));
}

// Each call encodes a 2 x 2 picture and decodes it again into a new image, so use and release of
// one image cannot affect another.
std::shared_ptr<orvel::Image> PngImage() {
  engine::Texture2D tex(2, 2);
  tex.SetPixels32(std::vector<engine::Color32>(4, engine::Color32(10, 20, 30, 255)));
  const auto bytes = tex.EncodeToPNG();
  orvel::ByteArray data(static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), data.Data());
  auto image = orvel::Image::Load(data, orvel::Image::Format::Default, orvel::Image::Filter::Default);
  // UseSebImages has to bring a released image back, and that needs the encoded bytes kept here.
  orvel::ImageTestPeer::SetSource(*image, data);
  return image;
}

TEST_F(FormStack, SebImagesWalkEveryFrameAndSkipShapesAndMissingImages) {
  auto set = MakeSet(1, 4);
  for (int32_t i = 0; i < 4; ++i) set->img[i] = PngImage();
  // Frame 0 names image 0 and a filled rectangle; frame 1 image 2 and image
  // 9, past the set's images.
  auto bank =
      PieceBank(2, {{Piece(0, 0, 0, 0, 0, 0, 2, 2), Piece(1, 2, 0, 0, 0, 0, 2, 2)},
                    {democontent::bank::Img(0, 0, 0, 2, 2, orvel::Seb::TEXID_FRECT), Piece(1, 9, 0, 0, 0, 0, 2, 2)}});
  PutBank(set, 0, bank);
  // One use for each image, so a single release is enough to unload it. Images 1 and 3 are not
  // named by the bank and must keep their use.
  for (int32_t i = 0; i < 4; ++i) set->img[i]->Use();
  ASSERT_TRUE(set->img[0]->IsLoaded());
  AppData::UnuseSebImages(*bank);
  EXPECT_FALSE(set->img[0]->IsLoaded());
  EXPECT_TRUE(set->img[1]->IsLoaded());
  EXPECT_FALSE(set->img[2]->IsLoaded());
  EXPECT_TRUE(set->img[3]->IsLoaded());
  AppData::UseSebImages(*bank);
  EXPECT_TRUE(set->img[0]->IsLoaded());
  EXPECT_TRUE(set->img[2]->IsLoaded());
}

TEST_F(FormStack, BackToTheBaseDisposesEveryCreatureImage) {
  AppData app;
  // Slot 1 stays empty, so the disposal also has to pass over a null entry.
  app.creatureImages_ = AppData::ImageTable(3);
  app.creatureImages_[0] = PngImage();
  app.creatureImages_[2] = PngImage();
  // A second reference keeps the image alive after the table drops it, so that IsDisposed can
  // still be asked.
  const auto first = app.creatureImages_[0];
  app.ReadyResource(true);  // the sortie keeps them
  EXPECT_TRUE(app.creatureImages_[0]);
  app.ReadyResource(false);
  EXPECT_TRUE(first->IsDisposed());
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(app.creatureImages_[i]) << i;
}

// A shape file with a flight pattern only: render rectangle {x, -20, 30, 20}
// and no points, outline or scorch marks.
std::vector<uint8_t> FlightShape(int16_t x) {
  std::vector<uint8_t> b = {1, 1};
  // Values are stored high byte first. For example -20 is 0xFFEC as an unsigned 16-bit value and
  // is written as 0xFF, 0xEC. The cast comes before the shift so that the shift works on a
  // non-negative number.
  for (int16_t v : {x, int16_t{-20}, int16_t{30}, int16_t{20}, int16_t{0}, int16_t{0}, int16_t{0}}) {
    b.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
    b.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  b.push_back(0);  // points
  b.push_back(0);  // outline
  b.push_back(0);  // scorch marks
  return b;
}

class ShapeLoading : public FormStack {
 protected:
  void SetUp() override {
    FormStack::SetUp();
    // The tables are indexed by model id, so their lengths set the highest id: 199 for airplanes
    // and 119 for creatures.
    app_.airplaneShapeFiles_ = game::StringArray(200);
    app_.airplaneShape_ = sys::Array<std::shared_ptr<game::ShapeData>>(200);
    app_.creatureShapeFiles_ = game::StringArray(120);
    app_.creatureShape_ = sys::Array<std::shared_ptr<game::ShapeData>>(120);
  }
  // Packs the files into a jar and stores it as the shape record that LoadShapeData is expected to
  // read. Call it before loading; a later call puts another archive in the same record.
  static void WriteArchive(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    std::vector<jarpack::JarEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({.name = name, .content = bytes, .flag = 0, .size = std::nullopt});
    const auto bytes = jarpack::WriteJar(entries).bytes;
    orvel::ByteArray data(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), data.Data());
    orvel::RecordStore::WriteRecord(AppData::RS_RESOURCE, AppData::RSRES_SHAPE, data);
  }
  // Gives the x that FlightShape wrote, which tells the test files apart. The pointers are
  // followed unchecked, so assert first that the shape was loaded.
  static int32_t RenderX(const std::shared_ptr<game::ShapeData>& shape) {
    return (*shape->patterns_[game::ShapePattern::TYPE_FLIGHT]->renderRect_)[0];
  }

  AppData app_;
};

TEST_F(ShapeLoading, LoadsListedShapesOnceUnderTheirDefaultOrOwnNames) {
  app_.airplaneShapeFiles_[130] = u"";
  app_.airplaneShapeFiles_[131] = u"custom";
  app_.creatureShapeFiles_[101] = u"";
  WriteArchive({{"f11.bin", FlightShape(-11)}, {"custom.bin", FlightShape(-31)}, {"en_01.bin", FlightShape(-1)}});
  // 130 is listed twice to show that a repeated id does no harm. It is read from f11.bin, since
  // 130 - 120 + 1 = 11, while 131 is read from the entry with its own name.
  app_.LoadShapeData(game::IntArray{130, 131, 130}, game::IntArray{101});
  ASSERT_TRUE(app_.airplaneShape_[130]);
  ASSERT_TRUE(app_.airplaneShape_[131]);
  ASSERT_TRUE(app_.creatureShape_[101]);
  EXPECT_EQ(RenderX(app_.airplaneShape_[130]), -11);
  EXPECT_EQ(RenderX(app_.airplaneShape_[131]), -31);
  EXPECT_EQ(RenderX(app_.creatureShape_[101]), -1);
  const auto kept = app_.airplaneShape_[130];

  // Loaded shapes are not read again: an archive without them changes nothing.
  WriteArchive({{"other.bin", FlightShape(0)}});
  app_.LoadShapeData(game::IntArray{130, 131}, game::IntArray());
  // This compares pointers, so a second load with equal contents would fail as well.
  EXPECT_EQ(app_.airplaneShape_[130], kept);
}

TEST_F(ShapeLoading, ModelsWithoutAShapeNameAreNeverLoaded) {
  WriteArchive({{"f11.bin", FlightShape(-11)}});
  // 250 is past the 200 entries and -1 is before them; the call must get past both. The archive
  // does hold f11.bin, so it is the unset name that keeps 130 from loading.
  app_.LoadShapeData(game::IntArray{130, 250, -1}, game::IntArray());
  EXPECT_FALSE(app_.airplaneShape_[130]);
}

TEST_F(ShapeLoading, AFailureEndsTheCallKeepingEarlierShapes) {
  for (int32_t i : {130, 132, 131}) app_.airplaneShapeFiles_[i] = u"";
  app_.creatureShapeFiles_[101] = u"";
  // 132 maps to f13.bin, whose three bytes end inside the first value of the render rectangle. The
  // other entries are whole, so only the order of loading decides which shapes appear.
  WriteArchive({{"f11.bin", FlightShape(-11)}, {"f12.bin", FlightShape(-12)}, {"en_01.bin", FlightShape(-1)},
                {"f13.bin", {1, 1, 0}}});  // cut short
  // The ids are taken in the order given, airplanes before creatures: 130 loads, 132 fails, and
  // neither 131 nor creature 101 is reached although their entries are good.
  app_.LoadShapeData(game::IntArray{130, 132, 131}, game::IntArray{101});
  EXPECT_TRUE(app_.airplaneShape_[130]);
  EXPECT_FALSE(app_.airplaneShape_[132]);
  EXPECT_FALSE(app_.airplaneShape_[131]);
  EXPECT_FALSE(app_.creatureShape_[101]);

  // A missing archive entry fails the same way.
  app_.airplaneShapeFiles_[132] = u"absent";
  app_.LoadShapeData(game::IntArray{132, 131}, game::IntArray());
  EXPECT_FALSE(app_.airplaneShape_[131]);
}

}  // namespace
}  // namespace gametest
