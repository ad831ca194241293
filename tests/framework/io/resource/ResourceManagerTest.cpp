/*
 * Checks how a pack turns an archive or a record into numbered images, banks, sounds and text
 * lines. Most tests build a small archive in memory, load it and look at the arrays, which are
 * indexed by line id and hold null where nothing was loaded. Others cover the option syntax, atlas
 * placement, progress, reloading, the frame cache, time slicing on the UI thread and the
 * framework's own pack. Packs, atlases, audio and the clip source are static state, so the fixture
 * resets them around each test.
 */
#include "framework/io/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlas.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/PackagedClipSource.h"
#include "framework/io/resource/ResourceModule.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/resource/SoundPlayer.h"
#include "tests/framework/io/resource/JarFixture.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/OggMaker.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace orvel {

// Reads the sources and options the loader sets on an image.
class ImageTestPeer {
 public:
  static bool UseBin(const Image& image) { return image.useBin_; }
  // This is a reference into the image, valid as long as the image lives.
  static const ByteArray& Source(const Image& image) { return image.src_; }
  static int32_t RequestFormat(const Image& image) { return image.requestFormat_; }
  static int32_t RequestFilter(const Image& image) { return image.requestFilter_; }
  static int32_t RenderQueue(const Image& image) { return image.renderQueue_; }
  static int32_t StandardWidth(const Image& image) { return image.standardWidth_; }
  static int32_t ValidateFrames(const Image& image) { return image.localSourceImageValidateFrames_; }
};

}  // namespace orvel

namespace resourcetest {
namespace {

using storetest::StoreTest;

// Encodes a picture of one opaque colour, (10, 20, 30), which reads back as 0xFF0A141E; the atlas
// test relies on that value.
std::string Png(int32_t w, int32_t h) {
  engine::Texture2D tex(w, h);
  tex.SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w * h), engine::Color32(10, 20, 30, 255)));
  const auto bytes = tex.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

std::string BankBytes() {
  const auto bank = democontent::bank::Bank(1, 1, {{democontent::bank::Img(0, 1, 2)}});
  // The range is given by its two ends because bank bytes may contain zeros, at which a plain C
  // string would stop.
  return std::string(bank.Data(), bank.Data() + bank.Length());
}

class ResourceManagerTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResourceManager::ResetForTest();
    ImageAtlasManager::ResetForTest();
    engine::Audio::Install(backend_);
  }
  void TearDown() override {
    // The packs go first, while the audio backend their sounds may use is still installed.
    for (const auto& p : ResourceManager::All()) p->Dispose();
    ResourceManager::ResetForTest();
    ImageAtlasManager::ResetForTest();
    // Loading a sound list can leave a packaged clip source installed, which would otherwise carry
    // over into the next test.
    SoundOGG::SetClipSource(nullptr);
    engine::Audio::Shutdown();
    StoreTest::TearDown();
  }
  std::shared_ptr<engine::SilentAudioBackend> backend_ = std::make_shared<engine::SilentAudioBackend>();
};

// "a.png" takes 0, the blank line holds 1, "b.png" names 5 and "c.png" takes the next free id, 2.
// The final line break leaves a blank line that holds 3. The arrays run to the largest id, 5, so
// their length is 6 and the ids 1, 3 and 4 stay null.
TEST_F(ResourceManagerTest, LinesTakeTheirIdsAndTheArraysReachTheLargestId) {
  const std::string png = Png(3, 2);
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,bin\n\n5\tb.png,bin\nc.png,bin\n"), Entry("a.png", png),
                      Entry("b.png", png), Entry("c.png", png)}),
             3);
  ASSERT_EQ(pack->img.Length(), 6);
  EXPECT_EQ(pack->img[0]->GetName(), u"a.png");
  EXPECT_EQ(pack->img[5]->GetName(), u"b.png");
  EXPECT_EQ(pack->img[2]->GetName(), u"c.png");
  for (int32_t empty : {1, 3, 4}) EXPECT_EQ(pack->img[empty], nullptr) << empty;
  // The size is known before any decoding: "bin" keeps the file's bytes, and their header is
  // enough to answer.
  EXPECT_EQ(pack->img[0]->GetWidth(), 3);  // from the header of the kept bytes
  EXPECT_EQ(pack->img[0]->GetHeight(), 2);
  // The stored lines are indexed by id as well, not by their place in the file, and come without
  // the id prefix: "b.png" was the third line and sits at 5.
  const StringArray& lines = pack->GetList()[ResourceManager::RES_IMAGE];
  ASSERT_EQ(lines.Length(), 6);
  EXPECT_EQ(lines[2], u"c.png,bin");
  EXPECT_EQ(lines[5], u"b.png,bin");
  EXPECT_EQ(pack->img[0]->Resource(), pack);
}

// Explicit ids are set aside before the other lines are numbered, wherever they stand. In {"a",
// "0\tb", "c"} the first line therefore gets 1, because the second one names 0, and "c" gets 2.
// Two lines may name the same id, and blanks around an id or a name are trimmed.
TEST_F(ResourceManagerTest, IdAssignmentTable) {
  struct Case {
    std::vector<const char*> lines;
    std::vector<int32_t> ids;
    int32_t length;
  };
  const Case cases[] = {
      {{"a.png", "", "5\tb.png", "c.png"}, {0, 1, 5, 2}, 6},
      {{"2\tx.png", "2\ty.png"}, {2, 2}, 3},
      {{"a", "0\tb", "c"}, {1, 0, 2}, 3},
      {{}, {}, 0},
      {{"1\tb\tignored", " 0 \t a "}, {1, 0}, 2},
  };
  for (const auto& c : cases) {
    std::vector<ResourceManager::ListLine> lines;
    for (const char* l : c.lines) lines.push_back(ResourceManager::SplitLine(String(l)));
    // Starts at a value no list can give, so the empty case shows that the length is really
    // written.
    int32_t length = -1;
    EXPECT_EQ(ResourceManager::AssignIds(lines, length), c.ids) << c.lines.size();
    EXPECT_EQ(length, c.length);
  }
  // Text after a second tab is a remark and not part of the body.
  EXPECT_EQ(ResourceManager::SplitLine(u"1\tb\tignored").body, u"b");
  // A prefix that is no number is an error, not a file name.
  EXPECT_THROW(ResourceManager::SplitLine(u"x\ta.png"), sys::Exception);
}

TEST_F(ResourceManagerTest, TheLaterOfTwoLinesWithOneIdWins) {
  const std::string png = Png(1, 1);
  auto pack = std::make_shared<ResourceManager>();
  // Both lines name id 2, so the arrays have length 3 and the second file ends up in the slot.
  pack->Load(Archive({Entry("img.inf", "2\tx.png,bin\n2\ty.png,bin"), Entry("x.png", png), Entry("y.png", png)}), 3);
  ASSERT_EQ(pack->img.Length(), 3);
  EXPECT_EQ(pack->img[2]->GetName(), u"y.png");
}

// An option line is the file name followed by options in any order, separated by commas. The table
// shows that blanks and letter case do not matter, as in " 32 " and "TRI", and that format, filter
// and atlas stay -1 when they are not given.
TEST_F(ResourceManagerTest, ImageOptionsAreParsed) {
  const auto o = ResourceManager::ParseImageLine(u"title.png,bin,565,pt,q-2,@1,e480x320");
  EXPECT_EQ(o.file, u"title.png");
  EXPECT_TRUE(o.bin);
  EXPECT_EQ(o.format, 7);
  EXPECT_EQ(o.filter, 0);
  EXPECT_EQ(o.renderQueue, -2);
  EXPECT_EQ(o.atlasId, 1);
  // "e" sizes apply only outside Japanese.
  EXPECT_EQ(o.standardWidth, Language::English() ? 480 : 0);
  EXPECT_FALSE(o.unknownOption);

  struct Case {
    const char* line;
    int32_t format, filter, queue, atlas, width, height;
    bool res, unknown;
    const char* palette;
  };
  const Case cases[] = {
      {.line = "a.png,24,bi", .format = 3, .filter = 1, .queue = 0, .atlas = -1, .width = 0, .height = 0, .res = false,
       .unknown = false, .palette = ""},
      {.line = "a.png, 32 ,TRI", .format = 5, .filter = 2, .queue = 0, .atlas = -1, .width = 0, .height = 0,
       .res = false, .unknown = false, .palette = ""},
      {.line = "a.png,4444,q+3,@", .format = 2, .filter = -1, .queue = 3, .atlas = 0, .width = 0, .height = 0,
       .res = false, .unknown = false, .palette = ""},
      {.line = "a.png,res,640x480", .format = -1, .filter = -1, .queue = 0, .atlas = -1, .width = 640, .height = 480,
       .res = true, .unknown = false, .palette = ""},
      {.line = "a.png,Red.PAL,foo", .format = -1, .filter = -1, .queue = 0, .atlas = -1, .width = 0, .height = 0,
       .res = false, .unknown = true, .palette = "Red.PAL"},
  };
  for (const auto& c : cases) {
    const auto p = ResourceManager::ParseImageLine(String(c.line));
    EXPECT_EQ(p.format, c.format) << c.line;
    EXPECT_EQ(p.filter, c.filter) << c.line;
    EXPECT_EQ(p.renderQueue, c.queue) << c.line;
    EXPECT_EQ(p.atlasId, c.atlas) << c.line;
    EXPECT_EQ(p.standardWidth, c.width) << c.line;
    EXPECT_EQ(p.standardHeight, c.height) << c.line;
    EXPECT_EQ(p.res, c.res) << c.line;
    EXPECT_EQ(p.unknownOption, c.unknown) << c.line;
    // The palette name is a null string when the line has none, so it is turned into an empty one
    // before comparing. Its letter case is kept.
    EXPECT_EQ(p.paletteFile.IsNull() ? std::string() : p.paletteFile.ToUtf8(), c.palette) << c.line;
  }
  // A queue option with a bad number throws, whereas an unknown word such as "foo" merely sets a
  // flag.
  EXPECT_THROW(ResourceManager::ParseImageLine(u"a.png,q+x"), sys::Exception);
}

TEST_F(ResourceManagerTest, TheOptionLineIsAppliedToTheLoadedImage) {
  // Without atlases the image named for atlas 1 keeps its own texture.
  ImageAtlasManager::GetInstance()->SetEnable(false);
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "title.png,bin,565,pt,q-2,@1,e480x320"), Entry("title.png", Png(4, 4))}), 3);
  const auto image = pack->img[0];
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(ImageTestPeer::UseBin(*image));
  // Having source bytes while IsLoaded is still false is the state "bin" asks for: nothing is
  // decoded before the first Use.
  EXPECT_FALSE(ImageTestPeer::Source(*image).IsNull());
  EXPECT_FALSE(image->IsLoaded());
  EXPECT_EQ(ImageTestPeer::RequestFormat(*image), 7);
  EXPECT_EQ(ImageTestPeer::RequestFilter(*image), 0);
  EXPECT_EQ(ImageTestPeer::RenderQueue(*image), -2);
  EXPECT_EQ(image->ImageAtlasId(), 1);
  EXPECT_EQ(ImageTestPeer::StandardWidth(*image), Language::English() ? 480 : 0);
  // Kept bytes decode on use.
  image->Use();
  EXPECT_TRUE(image->IsLoaded());
  EXPECT_EQ(image->GetWidth(), 4);
  EXPECT_EQ(image->GetTexture2D()->GetFormat(), engine::TextureFormat::RGB565) << "the line's format";
  EXPECT_EQ(image->GetTexture2D()->GetFilterMode(), engine::FilterMode::Point);
}

// Option-file bytes of one 1 x 1 grid block with a piece from pack image 1.
std::string OptionFile() {
  // The list is built from single characters, so the zero bytes stay in the string.
  return std::string{2, 2, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2};
}

// An option file belongs to the image with the same base name, so "a.opt" serves "a.png". The
// record's leading 1 is an index into the pack's img array, here "b.png". The image must refer to
// that very array, not to a copy, so that the index means the same in both.
TEST_F(ResourceManagerTest, OptionFilesOfThePackIndexThePacksImages) {
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,bin\nb.png\nc.png"), Entry("a.png", Png(2, 2)), Entry("a.opt", OptionFile()),
                      Entry("b.png", Png(1, 1)), Entry("c.png", Png(1, 1)), Entry("c.opt", "\x02")}),
             3);
  const auto& a = pack->img[0];
  ASSERT_TRUE(a->HasOptimize());
  EXPECT_TRUE(ReferenceEquals(a->GetOptimizeImages(), pack->img));
  EXPECT_EQ(a->GetOptimize(0, 0, 0), (Image::OptimizeRecord{1, 0, 0, 0, 0, 2, 2}));
  EXPECT_FALSE(pack->img[1]->HasOptimize());
  // A file of a single byte is too short to be read, and the failure must stay with that one
  // image.
  EXPECT_NE(pack->img[2], nullptr) << "a damaged option file leaves the image and the pack loaded";
  EXPECT_TRUE(pack->IsLoaded());
}

// The highest atlas id named is 2, so the manager counts three atlases although number 1 has no
// images and stays null. Image "d.png" names none and gets no region.
TEST_F(ResourceManagerTest, ImagesNamedForAnAtlasArePlacedWhenThePackLoads) {
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,@0\nb.png,bin,@0\nc.png,@2\nd.png"), Entry("a.png", Png(4, 3)),
                      Entry("b.png", Png(5, 6)), Entry("c.png", Png(2, 2)), Entry("d.png", Png(2, 2))}),
             3);
  const auto manager = ImageAtlasManager::GetInstance();
  ASSERT_EQ(manager->GetAtlasCount(), 3);
  for (int32_t i : {0, 1, 2}) {
    const auto& region = pack->img[i]->GetAtlasRegion();
    ASSERT_NE(region, nullptr) << i;
    EXPECT_TRUE(region->Valid) << i;
    EXPECT_FALSE(pack->img[i]->IsLoaded()) << "drawn from the atlas";
  }
  EXPECT_EQ(pack->img[0]->GetAtlasRegion()->Atlas, manager->GetAtlas(0).get());
  // "b.png" is 6 high and "a.png" 3, so "b.png" is placed first and starts at x 0 although it
  // comes second in the list.
  EXPECT_EQ(pack->img[1]->GetAtlasRegion()->X, 0) << "the taller image first";
  EXPECT_EQ(pack->img[2]->GetAtlasRegion()->Atlas, manager->GetAtlas(2).get());
  EXPECT_EQ(manager->GetAtlas(1), nullptr);
  EXPECT_EQ(pack->img[3]->GetAtlasRegion(), nullptr);
  // (3, 2) is the last pixel of the 4 x 3 picture, so this reads through the atlas up to the far
  // corner.
  EXPECT_EQ(static_cast<uint32_t>(pack->img[0]->GetARGBPixel(3, 2)), 0xFF0A141Eu);
}

TEST_F(ResourceManagerTest, APreBuiltAtlasServesTheImagesItHolds) {
  const auto manager = ImageAtlasManager::GetInstance();
  const std::string sheetPng = Png(16, 16);
  const auto sheet = Image::Load(ByteArray::From(std::vector<uint8_t>(sheetPng.begin(), sheetPng.end())),
                                 Image::Format::ARGB32, Image::Filter::Point);
  // The atlas has to be in place before the pack loads, because the images look for their entry
  // during the load. One name carries the folder prefix and one does not, to cover both look-ups;
  // "c.png" is missing from the table.
  manager->LoadImageAtlas(0, sheet, u"0\n2\nui/a.png,4,4,3,2,0\nb.png,0,0,2,2,0", StringArray());
  auto pack = std::make_shared<ResourceManager>();
  // The folder name is what turns "a.png" into "ui/a.png" for the look-up, so it is set before
  // Load.
  pack->SetFolderName(u"ui");
  pack->Load(Archive({Entry("img.inf", "a.png\nb.png\nc.png"), Entry("a.png", Png(3, 2)), Entry("b.png", Png(2, 2)),
                      Entry("c.png", Png(2, 2))}),
             3);
  EXPECT_EQ(pack->img[0]->GetTexture2D(), sheet->GetTexture2D()) << "found under the folder's name";
  EXPECT_EQ(pack->img[0]->GetAtlasRegion()->X, 4);
  EXPECT_EQ(pack->img[1]->GetTexture2D(), sheet->GetTexture2D()) << "found under the file's own name";
  EXPECT_NE(pack->img[2]->GetTexture2D(), sheet->GetTexture2D()) << "decoded itself";
  EXPECT_EQ(pack->img[2]->GetWidth(), 2);
}

TEST_F(ResourceManagerTest, UnrecognisedOptionsAreLoggedAndTheImageStillLoads) {
  // The log prints only with its switch on.
  const bool savedPrint = Config::PRINT.exchange(true);
  // The guard runs even when an ASSERT leaves the test early, so the static switch does not stay
  // on for later tests.
  sys::ScopeGuard restorePrint([&] { Config::PRINT.store(savedPrint); });
  testsupport::ConsoleCapture console;
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,foo"), Entry("a.png", Png(2, 2))}), 3);
  ASSERT_NE(pack->img[0], nullptr);
  EXPECT_TRUE(pack->img[0]->IsLoaded());  // decoded at once
  EXPECT_TRUE(console.Contains(u"のどれにも当てはまりません:a.png,foo"));
}

// Neither bad line takes a slot or a number: "c.png" gets id 0, the array has length 1 and the
// total to load is 1. The largest 32-bit id must be refused before a length is made from it, since
// adding one would overflow.
TEST_F(ResourceManagerTest, OutOfRangeIdsAreLoggedAndSkipped) {
  // The log prints only with its switch on.
  const bool savedPrint = Config::PRINT.exchange(true);
  sys::ScopeGuard restorePrint([&] { Config::PRINT.store(savedPrint); });
  testsupport::ConsoleCapture console;
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "-1\ta.png,bin\n2147483647\tb.png,bin\nc.png,bin"), Entry("a.png", Png(1, 1)),
                      Entry("b.png", Png(1, 1)), Entry("c.png", Png(1, 1))}),
             3);
  ASSERT_EQ(pack->img.Length(), 1);
  EXPECT_EQ(pack->img[0]->GetName(), u"c.png");
  EXPECT_TRUE(console.Contains(u"id out of range, line skipped:-1\ta.png,bin"));
  EXPECT_TRUE(console.Contains(u"id out of range, line skipped:2147483647\tb.png,bin"));
  EXPECT_EQ(pack->GetProgTotal(), 1);
}

// Both lines name the same file, yet each gets an object of its own, because the options belong to
// the line. The second is flipped and the first must not be, while the frame count is the same for
// both.
TEST_F(ResourceManagerTest, ABankNamedTwiceIsLoadedOnceAndShared) {
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("seb.inf", "walk.seb\nwalk.seb,u,c4"), Entry("walk.seb", BankBytes())}), 3);
  ASSERT_EQ(pack->seb.Length(), 2);
  ASSERT_NE(pack->seb[0], nullptr);
  ASSERT_NE(pack->seb[1], nullptr);
  EXPECT_NE(pack->seb[0], pack->seb[1]);
  EXPECT_FALSE(pack->seb[0]->IsFlipHorizontal());
  EXPECT_TRUE(pack->seb[1]->IsFlipHorizontal());
  EXPECT_EQ(pack->seb[1]->GetMaxFrame(), pack->seb[0]->GetMaxFrame());
  EXPECT_EQ(pack->seb[1]->GetName(), u"walk.seb");
  EXPECT_EQ(pack->seb[1]->Resource(), pack);
}

// The list names "BGM.mld" but the packaged clip is "bgm.ogg": the name is lowered and its
// extension replaced. The other two lines give no sound and still keep their slots, so the array
// has length 3.
TEST_F(ResourceManagerTest, SoundLinesLoadPackagedOggClips) {
  Package("bgm.ogg", testsupport::MakeOggTone(1, 8000, 800));
  Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("snd.inf", "BGM.mld\nse.wav\nreadme")}), 3);
  ASSERT_EQ(pack->sound.Length(), 3);
  ASSERT_NE(pack->sound[0], nullptr);
  EXPECT_NE(pack->sound[0]->GetState(), SoundBase::NO_DATA);
  EXPECT_EQ(pack->sound[0]->GetName(), u"bgm.ogg");
  EXPECT_EQ(pack->sound[1], nullptr);
  EXPECT_EQ(pack->sound[2], nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<PackagedClipSource>(SoundOGG::GetClipSource()), nullptr);
}

// The total is one image line plus three figure lines, 4. Only the image has been processed, which
// gives 1 of 4, or 25 percent. An archive without lists has a total of 0 and must answer 0 rather
// than divide by it.
TEST_F(ResourceManagerTest, ProgressCountsProcessedLines) {
  auto empty = std::make_shared<ResourceManager>();
  empty->Load(Archive({}), 3);
  EXPECT_EQ(empty->GetProgLevel(), 0);
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,bin"), Entry("a.png", Png(1, 1)), Entry("fig.inf", "f1\nf2\nf3")}), 3);
  EXPECT_EQ(pack->GetProgTotal(), 4);
  EXPECT_EQ(pack->GetProgNow(), 1);
  EXPECT_EQ(pack->GetProgLevel(), 25);
  EXPECT_EQ(pack->GetList()[ResourceManager::RES_FIGURE][2], u"f3");
}

// The first archive lacks the file from "../common/", so slot 1 stays null while its line is kept.
// The second archive has no list at all: the pack goes by the lines it already holds and finds the
// shared picture under its bare name, "s.png".
TEST_F(ResourceManagerTest, ALaterLoadLoadsOnlySharedLinesAndDisposeStartsOver) {
  const std::string png = Png(2, 2);
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(Archive({Entry("img.inf", "a.png,bin\n../common/s.png,bin"), Entry("a.png", png)}), 3);
  ASSERT_EQ(pack->img.Length(), 2);
  EXPECT_EQ(pack->img[1], nullptr);
  const auto first = pack->img[0];
  pack->Load(Archive({Entry("s.png", Png(5, 5)), Entry("a.png", png)}), 3);
  EXPECT_EQ(pack->img[0], first);  // not loaded again
  ASSERT_NE(pack->img[1], nullptr);
  EXPECT_EQ(pack->img[1]->GetWidth(), 5);
  // Dispose also disposes the images held elsewhere, as "first" shows, and takes the pack out of
  // the manager's list. The pack object can be used again: the next load reads its list from
  // scratch.
  pack->Dispose();
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_EQ(pack->img.Length(), 0);
  EXPECT_TRUE(ResourceManager::All().empty());
  pack->Load(Archive({Entry("img.inf", "b.png,bin"), Entry("b.png", png)}), 3);
  EXPECT_EQ(pack->img[0]->GetName(), u"b.png");
}

// The byte and stream forms refuse before they look at their argument, so an empty array and a
// null stream give the same kind of error. A wave file asked for by name yields null instead of an
// exception.
TEST_F(ResourceManagerTest, SingleSoundsFromBytesOrStreamsAreRefused) {
  EXPECT_EQ(MessageOf([] { ResourceManager::LoadSound(ByteArray(1), ResourceManager::SOUND_OGG); }),
            "loadSound:バイナリからのロードは対応していません。");
  EXPECT_EQ(MessageOf([] { ResourceManager::LoadSound(InputStreamPtr(), ResourceManager::SOUND_OGG); }),
            "loadSound:ストリームからのロードは対応していません。");
  EXPECT_EQ(ResourceManager::LoadSound(String(u"x.wav"), ResourceManager::SOUND_WAVE), nullptr);
}

TEST_F(ResourceManagerTest, RecordPacksLoadImagesThroughTheFrameCache) {
  ASSERT_TRUE(RecordStore::Setup());
  RecordStore::WriteRecord(1, 3, Archive({Entry("img.inf", "a.png"), Entry("a.png", Png(6, 3))}));
  auto pack = std::make_shared<ResourceManager>();
  pack->Load(1, 3, 3);
  const auto image = pack->img[0];
  ASSERT_NE(image, nullptr);
  // A picture from a record is not read during the load; it reports the placeholder size until Use
  // fetches it.
  EXPECT_EQ(image->GetWidth(), Image::UNLOADED_SIZE);
  image->Use();
  EXPECT_EQ(image->GetWidth(), 6);
  // Use opened the record's archive and left it in the cache. Asking for the same record again
  // returns the same archive, until CloseJarCache empties the cache at the end of a frame's work.
  EXPECT_EQ(ResourceManager::JarCacheSize(), 1u);
  EXPECT_EQ(ResourceManager::OpenJarCache(1, 3), ResourceManager::OpenJarCache(1, 3));
  ResourceManager::CloseJarCache();
  EXPECT_EQ(ResourceManager::JarCacheSize(), 0u);
}

// A clip source whose every look-up takes 100 ms of virtual time.
class SlowClipSource final : public SoundClipSource {
 public:
  explicit SlowClipSource(std::shared_ptr<sys::VirtualClock> clock) : clock_(std::move(clock)) {}
  std::shared_ptr<engine::AudioClip> FindClip(const String&) override {
    // Time moves before the call is counted, so whoever sees the new count also sees the time it
    // cost. Returning null leaves the sound unset, which does not stop the load.
    clock_->Advance(100);
    calls.fetch_add(1);
    return nullptr;
  }
  std::atomic<int32_t> calls{0};

 private:
  std::shared_ptr<sys::VirtualClock> clock_;
};

// The pack is loaded on a worker thread while this thread plays the UI thread and runs the steps
// the loader hands over. Counting the clip look-ups before and after a step tells how many lines
// that step took.
TEST_F(ResourceManagerTest, NoUiThreadStepRunsPastTheSliceByMoreThanOneLine) {
  auto clock = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped(clock);
  testsupport::TestApplication app;
  auto slow = std::make_shared<SlowClipSource>(clock);
  SoundOGG::SetClipSource(slow);
  auto pack = std::make_shared<ResourceManager>();
  const ByteArray data = Archive({Entry("snd.inf", "s1.ogg\ns2.ogg\ns3.ogg\ns4.ogg\ns5.ogg")});
  std::atomic<bool> done{false};
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      pack->Load(data, 3);
    } catch (...) {
      // An exception that leaves a std::thread ends the whole program, so it is kept here and
      // checked after the join.
      failure = std::current_exception();
    }
    // Set on both paths, so the loop below also ends when the load has failed.
    done = true;
  });
  std::vector<int32_t> linesPerStep;
  ASSERT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] {
    const int32_t before = slow->calls.load();
    // Steps that looked up no clip are left out, as they say nothing about the slice.
    if (app.ExecuteUIMethods() > 0 && slow->calls.load() > before) linesPerStep.push_back(slow->calls.load() - before);
  }));
  worker.join();
  ASSERT_FALSE(failure);
  EXPECT_EQ(slow->calls.load(), 5);
  // 150 ms slices of 100 ms lines: the line that crosses the slice ends the
  // step, so no step holds more than two lines. (The waiting worker's polls
  // also move the virtual clock, so a step may end after one line.)
  ASSERT_GE(linesPerStep.size(), 3u);
  // Five lines at no more than two per step need at least three steps, which is the lower bound
  // checked above.
  for (int32_t n : linesPerStep) EXPECT_LE(n, 2);
}

TEST_F(ResourceManagerTest, TheFrameworkPackLoadsFromItsModuleWithImagesExpiringAfterFortyFrames) {
  const int32_t savedFrame = Config::checkCount_.load();
  // The pack is disposed while Orvellib still holds it; after the reset it could no longer be
  // reached from here. The frame counter is static too and goes back to its old value.
  const auto restore = sys::ScopeGuard([savedFrame] {
    if (const auto pack = Orvellib::Resource()) pack->Dispose();
    Orvellib::ResetForTest();
    Config::checkCount_.store(savedFrame);
  });
  ResourceModule module(u"OrvelFramework");
  // Two pictures that keep their bytes and one the pack decodes at once.
  module.Add(u"OrvelFramework.Resources.orvellib.bytes",
             Archive({Entry("img.inf", "a.png,bin\nb.png,bin\nc.png"), Entry("a.png", Png(2, 2)),
                      Entry("b.png", Png(3, 3)), Entry("c.png", Png(4, 4)), Entry("seb.inf", "balloon.seb"),
                      Entry("balloon.seb", BankBytes())}));
  Orvellib::Load(module);
  const auto pack = Orvellib::Resource();
  ASSERT_TRUE(pack);
  ASSERT_EQ(pack->img.Length(), 3);
  for (int32_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(pack->img[i]) << i;
    EXPECT_TRUE(pack->img[i]->IsExpiration()) << i;
    // The limit of 40 frames is set on the pictures that keep their bytes, as those can be decoded
    // again after being dropped.
    EXPECT_EQ(ImageTestPeer::ValidateFrames(*pack->img[i]), 40) << i;
  }
  EXPECT_TRUE(Orvellib::GetSeb(0)) << "the pack's banks by index";
  EXPECT_FALSE(Orvellib::GetSeb(1));

  // Forty-one repaints that draw none of them: the kept-bytes pictures
  // leave the cache and load again when drawn; the at-once picture, which
  // could never load again, stays.
  const std::shared_ptr<Image> atOnce = pack->img[2];
  ASSERT_TRUE(atOnce && atOnce->IsLoaded());
  // This use decodes the picture and marks the frame from which its expiry is counted.
  pack->img[0]->CheckUse();
  for (int32_t frame = 0; frame < 42; ++frame) {
    // The counter stands in for repaints. It has to move before each sweep, since the sweep
    // compares it with the frame of last use; 42 passes carry it beyond the limit of 40.
    Config::checkCount_.store(Config::checkCount_.load() + 1);
    Image::UnuseExpirationImages();
  }
  EXPECT_FALSE(pack->img[0]->IsLoaded()) << "an expired picture with its bytes is unloaded";
  // Expiry drops the decoded texture but must not dispose the image, or the next CheckUse could
  // not bring it back.
  EXPECT_FALSE(pack->img[0]->IsDisposed());
  pack->img[0]->CheckUse();
  EXPECT_TRUE(pack->img[0]->IsLoaded()) << "and loads again when drawn";
  EXPECT_EQ(pack->img[0]->GetWidth(), 2);
  EXPECT_FALSE(atOnce->IsDisposed());
  EXPECT_TRUE(atOnce->IsLoaded());
  EXPECT_EQ(atOnce->GetWidth(), 4);
}

TEST_F(ResourceManagerTest, StartUpWithoutTheFrameworkArchiveLogsAndLeavesThePackUnset) {
  const bool savedPrint = Config::PRINT.exchange(true);
  const auto restore = sys::ScopeGuard([savedPrint] {
    Config::PRINT.store(savedPrint);
    Orvellib::ResetForTest();
  });
  testsupport::ConsoleCapture console;
  // The test rests on the framework module having no embedded resources in this program; otherwise
  // the start would find an archive there.
  ASSERT_TRUE(Orvellib::FrameworkModule().GetManifestResourceNames().Length() == 0);
  // A missing archive must not stop the start: it is reported in the log, and Resource stays
  // unset.
  EXPECT_NO_THROW(Orvellib::LoadAtStart());
  EXPECT_FALSE(Orvellib::Resource());
  EXPECT_TRUE(console.Contains(u"No resource assmbly. \"orvellib\""));
}

TEST_F(ResourceManagerTest, StartUpReadsThePackagedFrameworkArchiveWhenTheModuleHasNone) {
  const auto restore = sys::ScopeGuard([] {
    if (const auto pack = Orvellib::Resource()) pack->Dispose();
    Orvellib::ResetForTest();
  });
  // The same archive format is accepted from the package under "Data/orvellib" when the module
  // offers nothing. One bank is enough to show that the pack was loaded and can be reached through
  // GetSeb.
  Package("Data/orvellib", jarpack::WriteJar({Entry("seb.inf", "a.seb"), Entry("a.seb", BankBytes())}).bytes);
  Orvellib::LoadAtStart();
  ASSERT_TRUE(Orvellib::Resource());
  EXPECT_TRUE(Orvellib::GetSeb(0));
}

}  // namespace
}  // namespace resourcetest
