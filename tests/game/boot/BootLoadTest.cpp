// The boot's loader over a set of packaged files, and the worker from the
// boot screen to the title screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/serial/Property.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/boot/BootForm.h"
#include "game/boot/SpForm.h"
#include "game/boot/TitleForm.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"
#include "game/online/FriendForm.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"

namespace gametest {
namespace {

using game::AppData;
using game::BootForm;
using game::FormManager;
using orvel::String;

// Runs the loader directly on the test's thread, without the form stack, and then looks at what it
// left in the app and in the form's counters.
class BootLoad : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    // The pictograph table is static and outlives a test, so it is emptied on both sides: a
    // leftover entry could satisfy a lookup that this test's load never filled.
    orvel::TextLayout::ClearPictographs();
  }
  void TearDown() override {
    orvel::TextLayout::ClearPictographs();
    BootWorld::TearDown();
  }
  // Writes the content and runs the loader as the worker does.
  void Load() {
    // The files must be on disk before the loader looks for them, so a test edits content_ first
    // and calls this afterwards; later edits are not seen. The system save is set up in between
    // because the load also leaves its mark there, such as the character block.
    content_.Write();
    AppData& app = App();
    app.InitSystemSaveData();
    boot_.Load(1);
  }
  // The loader's failure, with the step code it left.
  std::string LoadFailure() {
    try {
      Load();
    } catch (const std::exception& e) {
      return sys::ExceptionText(e).ToUtf8();
    }
    return "";
  }

  BootForm boot_;
};

TEST_F(BootLoad, EveryPackAndTableLoadsIn34Of35Steps) {
  Load();
  EXPECT_EQ(boot_.GetLoadMax(), 35);
  EXPECT_EQ(boot_.GetLoadCnt(), 34);
  // The same code that a missing pictograph bank fails with below, so the pictographs are the last
  // step to set a code.
  EXPECT_EQ(boot_.GetErrLine(), 256);
  AppData& app = App();
  for (const auto* pack : {&app.resCom_, &app.resBody_, &app.resHead_, &app.resCap_, &app.resResident_,
                           &app.resSound_, &app.resTitle_, &app.resDeco_, &app.resGame_, &app.resBilling_,
                           &app.resPub_, &app.resHangar_, &app.resBattle_, &app.resField_, &app.resMapChip_,
                           &app.resStage_, &app.resRunway_, &app.resCreature_, &app.resAirplane_, &app.resParts_,
                           &app.resLottery_, &app.resBullet_, &app.resEffect_, &app.resResult_}) {
    EXPECT_NE(*pack, nullptr);
  }
  ASSERT_EQ(app.nextExpTable_.Length(), 160);
  // The samples at 99 and 100 stand on either side of the jump from 7205 to 14790, so a table
  // shifted by one entry fails here.
  EXPECT_EQ(app.nextExpTable_[0], 30);
  EXPECT_EQ(app.nextExpTable_[99], 7205);
  EXPECT_EQ(app.nextExpTable_[100], 14790);
  EXPECT_EQ(app.nextExpTable_[141], 15185);
  // The character block is as long as the character table.
  EXPECT_EQ(app.sysSave_->bins[AppData::SYSSAVEB_CHARAS].Length(), app.characters_.Length());
  EXPECT_TRUE(orvel::Graphics::IsAutoTextLayout());
}

TEST_F(BootLoad, TheFriendScreensPicturesLoadAheadAndTheirLackFailsNothing) {
  struct Case {
    const char* name;
    bool shipped;
  } cases[] = {{"friend.dat shipped", true}, {"friend.dat missing", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The friend pack is reached through a static getter and would survive into the next pass,
    // where the missing file has to give null.
    game::FriendForm::ResetForTest();
    // Erasing an archive from the content only keeps it from being written. The friend.dat of the
    // first pass would still be on disk, so the whole folder goes first.
    std::filesystem::remove_all(temp_.Path() / "assets" / "Data");
    BootContent content(temp_.Path() / "assets");
    if (!c.shipped) content.archives.erase("friend");
    content.Write();
    App().InitSystemSaveData();
    BootForm boot;
    boot.Load(1);
    EXPECT_EQ(game::FriendForm::GetResource() != nullptr, c.shipped);
    EXPECT_EQ(boot.GetLoadCnt(), 34) << "the step counts either way";
    orvel::TextLayout::ClearPictographs();
  }
  game::FriendForm::ResetForTest();
}

TEST_F(BootLoad, PictographsShowTheirBanksWithTheirScales) {
  Load();
  AppData& app = App();
  // Each row points to the app's own pack pointer, and the picture is compared with that pack's
  // bank itself, so an equal picture from another pack does not pass.
  struct Case {
    const char16_t* key;
    std::shared_ptr<orvel::ResourceManager>* pack;
    int32_t bank, frame;
  };
  const Case cases[] = {{u"star", &app.resCom_, 174, -1},
                        {u"golf_fruit", &app.resHangar_, 42, -1},
                        {u"medalman", &app.resGame_, 109, -1},
                        {u"medal", &app.resCom_, 145, 1},
                        {u"pltwpn", &app.resCom_, 206, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.key).ToUtf8());
    const auto p = orvel::TextLayout::GetPictograph(c.key);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Seb, (*c.pack)->seb[c.bank]);
    EXPECT_EQ(p->Frame, c.frame);
    EXPECT_EQ(p->Scale, 100);
  }
  // The medal's half size is in its transform; its Scale stays 100 like that of the others. The
  // star has the default matrix, which shows that the halving is not applied to all of them.
  EXPECT_EQ(orvel::TextLayout::GetPictograph(u"medal")->Transform, orvel::Matrix::Scale(0.5f, 0.5f));
  EXPECT_EQ(orvel::TextLayout::GetPictograph(u"star")->Transform, orvel::Matrix());
}

TEST_F(BootLoad, StageImagesAreNamedByTheirFileAtTheirIndexes) {
  Load();
  AppData& app = App();
  // The length is the largest index plus one: files at 0 and 2 give three slots, and the unused
  // index 1 stays null. The image slots have the same length but are still empty after the load.
  ASSERT_EQ(app.stageImageFiles_.Length(), 3);
  EXPECT_EQ(app.stageImageFiles_[0], String(u"a.png"));
  EXPECT_TRUE(app.stageImageFiles_[1].IsNull());
  EXPECT_EQ(app.stageImageFiles_[2], String(u"b.png"));
  EXPECT_EQ(app.stageImages_.Length(), 3);
  EXPECT_EQ(app.resStage_->img.Length(), 3);
  EXPECT_EQ(app.stageImages_[0], nullptr);
}

TEST_F(BootLoad, CreatureShapesFromIndex100NameTheirFileOrTheDefault) {
  // Shapes and images follow different rules below index 100. Shape 3 gives no name at all, while
  // image 0 keeps its full file name. From 100 on, c100.seb gives c100 without its extension, and
  // the two en_ names do not come back as themselves.
  content_.folders["creature"]["seb.txt"] = "3\tlow.seb\n100\tc100.seb\n101\ten_01.seb\n";
  content_.folders["creature"]["img.txt"] = "0\tcr0.png\n100\ten_00.gif\n";
  Load();
  AppData& app = App();
  // 102 is the largest listed index, 101, plus one; the indexes that the list skips still have a
  // slot.
  ASSERT_EQ(app.creatureShapeFiles_.Length(), 102);
  EXPECT_TRUE(app.creatureShapeFiles_[3].IsNull());
  EXPECT_EQ(app.creatureShapeFiles_[100], String(u"c100"));
  EXPECT_EQ(app.creatureShapeFiles_[101], String(u""));
  ASSERT_EQ(app.creatureImageFiles_.Length(), 101);
  EXPECT_EQ(app.creatureImageFiles_[0], String(u"cr0.png"));
  EXPECT_EQ(app.creatureImageFiles_[100], String(u""));
  EXPECT_EQ(app.creatureImages_.Length(), 101);
  // The shapes themselves are read later: one empty slot per shape file.
  ASSERT_EQ(app.creatureShape_.Length(), 102);
  EXPECT_EQ(app.creatureShape_[100], nullptr);
}

TEST_F(BootLoad, AShortCreatureListLeavesEveryShapeNone) {
  std::string list;
  // These lines have no index column, so a line's position is its index: 0 to 99. The list
  // therefore ends just below 100, where shape names begin, and the loader must not reach past its
  // end.
  for (int i = 0; i < 100; ++i) list += "s" + std::to_string(i) + ".seb\n";
  content_.folders["creature"]["seb.txt"] = list;
  Load();
  const auto& files = App().creatureShapeFiles_;
  ASSERT_EQ(files.Length(), 100);
  for (int32_t i = 0; i < files.Length(); ++i) EXPECT_TRUE(files[i].IsNull()) << i;
}

TEST_F(BootLoad, AircraftImagesFromIndex100GetTheirSixteenColours) {
  // Index 5 lies below 100 and gets no names although its file has an underscore. For 100 the
  // folder and the part after the underscore are dropped and a colour number is put in, so
  // dir/a_b.png gives a_02.png for colour 0 and a_00.png for colour 5. A name without an
  // underscore, at 101, gives one entry and no colours.
  content_.folders["airplane"]["work_img.txt"] = "5\tlow_x.png\n100\tdir/a_b.png\n101\tsolo.png\n";
  Load();
  const auto& files = App().airplaneImageFiles_;
  ASSERT_EQ(files.Length(), 102);
  for (int32_t c = 0; c < 16; ++c) EXPECT_TRUE(files[5][c].IsNull()) << c;
  // The position is the colour and the text is the number in the file name. The order is not
  // sorted, so it must stay as it is: colour 3 reads file 04 and colour 2 reads file 05.
  const char* colours[] = {"02", "03", "05", "04", "01", "00", "10", "11", "08", "12", "13", "06", "14", "09", "15", "07"};
  ASSERT_EQ(files[100].Length(), 16);
  for (int32_t c = 0; c < 16; ++c) EXPECT_EQ(files[100][c].ToUtf8(), std::string("a_") + colours[c] + ".png") << c;
  ASSERT_EQ(files[101].Length(), 1);
  EXPECT_EQ(files[101][0], String(u"solo.png"));
  EXPECT_EQ(App().airplaneImages_.Length(), 102);
  EXPECT_EQ(App().airplaneImages_[100].Length(), 16);
}

TEST_F(BootLoad, ABulletBankWithASizeFileGetsOneRowOfIntsPerLine) {
  // shot_size.txt belongs to shot.seb by its name; plain.seb has no such file, so its entry is
  // null. The text mixes both kinds of line break and has none after the last row. The byte order
  // mark is a literal of its own because a hex escape would otherwise take in the digit 1 that
  // follows it.
  content_.archives["bullet"] = {{"seb.inf", "0\tshot.seb\n1\tplain.seb"},
                                 {"shot.seb", Bank()},
                                 {"plain.seb", Bank()},
                                 {"shot_size.txt", "\xEF\xBB\xBF" "1,2\n3,4,5\r\n6"}};
  Load();
  const auto& domains = App().resBulletDomains_;
  ASSERT_EQ(domains.Length(), 2);
  ASSERT_EQ(domains[0].Length(), 3);
  EXPECT_EQ(domains[0][0].Length(), 2);
  // Row 1 is "3,4,5", so its third value is 5. The carriage return after it must not spoil the
  // number, and rows may differ in length.
  EXPECT_EQ(domains[0][1][2], 5);
  EXPECT_EQ(domains[0][2][0], 6);
  EXPECT_TRUE(domains[1].IsNull());
}

TEST_F(BootLoad, EachBodyGetsTheHeightOfItsLastHeadLayer) {
  // The first number of a pair is the layer's kind, 0 for the head, and the second is its
  // position. In body0 the heads are at -5 and -12: the last one counts and its sign is turned,
  // giving 12, while -20 belongs to another kind. body1 has no head layer and gets 0.
  content_.archives["body"] = {{"seb.inf", "0\tbody0.seb\n1\tbody1.seb"},
                               {"body0.seb", Bank({{0, -5}, {3, -20}, {0, -12}})},
                               {"body1.seb", Bank({{3, -7}})}};
  Load();
  const auto& heights = App().bodyHeadHeight_;
  ASSERT_EQ(heights.Length(), 2);
  EXPECT_EQ(heights[0], 12);
  EXPECT_EQ(heights[1], 0);
}

TEST_F(BootLoad, AMissingFileFailsNamingItWithTheCodeOfItsStep) {
  struct Case {
    const char* name;
    std::function<void(BootContent&)> remove;
    int32_t code;
    const char* text;
  };
  // Each row names one thing to spoil, the step code the loader must stop at and a piece of the
  // message. The aircraft list is removed as work_img.txt but reported as work_img.inf, the name
  // the loader asks for. Index 2147483647 is the largest int32_t, so a table one longer than it
  // could not even be counted. The last com pack has the other pictograph banks but lacks 206, the
  // one for pltwpn.
  const Case cases[] = {
      {"com", [](BootContent& c) { c.archives.erase("com"); }, 203, "com.dat"},
      {"stage", [](BootContent& c) { c.archives.erase("stage"); }, 218, "stage.dat"},
      {"bullet", [](BootContent& c) { c.archives.erase("bullet"); }, 233, "bullet.dat"},
      {"aircraft list", [](BootContent& c) { c.folders["airplane"].erase("work_img.txt"); }, 229, "work_img.inf"},
      {"master data", [](BootContent& c) { c.archives.erase("xls"); }, 240, "xls.dat"},
      {"index past the largest id", [](BootContent& c) { c.folders["creature"]["img.txt"] = "2147483647\tx.png"; }, 224,
       "creature: list \"img.inf\""},
      {"pictograph bank", [](BootContent& c) { c.archives["com"] = PackWithBanks({100, 106, 117, 145, 174}); }, 256,
       "bank 206"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the full set with one thing taken away.
    std::filesystem::remove_all(temp_.Path() / "assets" / "Data");
    // A content of its own for each case, since a removal from the fixture's content_ would carry
    // over into the cases after it.
    BootContent content(temp_.Path() / "assets");
    c.remove(content);
    content.Write();
    App().InitSystemSaveData();
    BootForm boot;
    // Stays empty when nothing is thrown, so a load that wrongly succeeds fails the search below.
    std::string text;
    try {
      boot.Load(1);
    } catch (const std::exception& e) {
      text = sys::ExceptionText(e).ToUtf8();
    }
    EXPECT_NE(text.find(c.text), std::string::npos) << text;
    EXPECT_EQ(boot.GetErrLine(), c.code);
    // The load may have registered some pictographs before it threw; they must not reach the next
    // case.
    orvel::TextLayout::ClearPictographs();
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using game::AppData;
using game::BootForm;
using game::FormManager;
using orvel::String;

// The whole boot on the game's form stack: frames run until a condition
// holds, serving the worker's hand-overs to the UI thread meanwhile.
class BootRun : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    StartOnGameDialogs();
  }
  void TearDown() override {
    EndOnGameDialogs();
    BootWorld::TearDown();
  }
  // A system save of the given version, agreed to the terms or not.
  static void SavedSystem(int32_t version, int32_t agreed, const sys::ByteArray& service = sys::ByteArray()) {
    // The record is written straight to the store, where the boot finds it as if an earlier run
    // had left it. The ad mark is set to 1 so that only the test that clears it again sees an ad.
    // Without service bytes the block stays as a new save has it.
    auto save = AppData::NewSystemSave();
    if (!service.IsNull()) save->bins[AppData::SYSSAVEB_ORVEL_SERVICE] = service;
    save->ints[AppData::SYSSAVEI_VER] = version;
    save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = agreed;
    save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  }
  BootForm& Boot() { return dynamic_cast<BootForm&>(*App().frmBoot_); }
  void Start() {
    // Writes the files and only then asks for the boot form. The form itself begins when the form
    // stack next runs, so a failure at its start comes out of that run and not out of this call.
    content_.Write();
    FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
  }
  // Frames until done() holds; false when a bound of frames went by first
  // (the worker's sleeps move the virtual clock, so it never waits long).
  bool RunUntil(const std::function<bool()>& done) {
    // The condition is tested between frames, and each frame also runs what the worker has handed
    // to the UI thread; without frames the worker could wait for an answer that never comes.
    return testsupport::SpinUntil(done, [this] { Frame(); });
  }
  std::string Describe() {
    // Only evaluated when an assertion fails, as the text streamed behind it. It allows for a null
    // error and an empty form stack, so it works at whatever point the boot stopped.
    const BootForm& boot = Boot();
    const auto top = FormManager::GetInstance().GetTopForm();
    return "state " + std::to_string(boot.GetState()) + " code " + std::to_string(boot.GetErrLine()) + " error " +
           (boot.GetError().IsNull() ? std::string("none") : boot.GetError().ToUtf8()) + " top " +
           (top ? top->ToString().ToUtf8() : std::string("none"));
  }
  // The title can be on top while the boot's worker is still finishing. A test that reads what the
  // worker leaves behind, or that starts again, also waits for IsWorking to turn false.
  bool TitleShown() { return FormManager::GetInstance().GetTopForm() == App().frmTitle_; }
};

TEST_F(BootRun, ALaterStartLoadsEverythingAndHandsOverToTheTitle) {
  SavedSystem(200, 1);
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  BootForm& boot = Boot();
  EXPECT_EQ(boot.GetState(), BootForm::STATE_FINISH);
  EXPECT_EQ(boot.GetErrLine(), 30);
  EXPECT_EQ(boot.GetLoadMax(), 35);
  // The loader's 34 and five more steps after it. The maximum stays 35, so the count may pass it
  // and must not be taken as bounded by it.
  EXPECT_EQ(boot.GetLoadCnt(), 39);
  EXPECT_FALSE(boot.IsFirstBoot());
  ASSERT_TRUE(RunUntil([&boot] { return !boot.IsWorking(); }));
  // The version mark reached the stored save; the boot pack went with the
  // screen.
  auto stored = AppData::NewSystemSave();
  // Reads the record and not the save in memory, so the mark counts only if it was really stored.
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_VER], 211);
  EXPECT_EQ(App().resLoad_, nullptr);
  EXPECT_NE(App().resConnect_, nullptr);
  EXPECT_TRUE(orvel::OrvelBase::OfflineMode());
}

TEST_F(BootRun, TheFirstStartWaitsForTheTermsBeforeTheServiceStarts) {
  Start();
  // Gives the top form only when it is a SubForm showing the terms, and null for any other form or
  // an empty stack. It looks again at each call, so it follows the stack as it changes.
  auto terms = [] {
    auto sub = std::dynamic_pointer_cast<game::SubForm>(FormManager::GetInstance().GetTopForm());
    return sub && sub->type_ == game::SubForm::TYPE_KIYAKU ? sub : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return terms() != nullptr; })) << Describe();
  BootForm& boot = Boot();
  EXPECT_TRUE(boot.IsFirstBoot());
  EXPECT_EQ(boot.GetErrLine(), 21);
  // Frames go by while the window is open; the boot stays where it was.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(boot.GetErrLine(), 21);
  EXPECT_EQ(boot.GetState(), BootForm::STATE_LOAD);
  // The player agrees and the window closes.
  App().sysSave_->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
  // No frame runs between setting the flag and closing the window, so the boot never sees the
  // window gone without the consent.
  terms()->Pop(0);
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  EXPECT_EQ(boot.GetLoadCnt(), 39);
  // A first start shows no full-screen ad.
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_INTERSTITIAL], 0);
}

TEST_F(BootRun, AnInvitationCreditOfflineCountsATryButIsNotMarkedGiven) {
  SavedSystem(211, 1);
  auto save = AppData::NewSystemSave();
  // Changes the record that SavedSystem has just written. A new save with only the invitation in
  // it would lose the version and the consent, and the boot would stop at the terms.
  save->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  save->ints[AppData::SYSSAVEI_FRIEND_INVITATION_ID] = 12;
  orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_FRIEND_INVITATION_TRY], 1);
  // Offline the row goes nowhere: the next boot must try again.
  EXPECT_EQ(App().sysSave_->ints[AppData::SYSSAVEI_FRIEND_INVITATION_SEND], 0);
}

TEST_F(BootRun, ALaterStartBeforeAnyAdShowsOneAndMarksIt) {
  SavedSystem(211, 1);
  auto save = AppData::NewSystemSave();
  save->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  // SavedSystem marks the ad as shown, so the mark is taken back here. After the start the stored
  // mark is 1 again, whereas a first start leaves it at 0.
  save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 0;
  orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  EXPECT_EQ(stored->ints[AppData::SYSSAVEI_INTERSTITIAL], 1);
}

TEST_F(BootRun, AfterATransferOnlyTheServiceWorkRunsAndTheBarFillsTo30) {
  // Nothing is loaded on this path: only the boot packs are there.
  const auto load = content_.archives.at("load");
  const auto connect = content_.archives.at("connect");
  // The two packs were copied out above because this assignment destroys the map's old entries;
  // references to them would dangle.
  content_.archives = {{"load", load}, {"connect", connect}};
  content_.folders.clear();
  SavedSystem(211, 1);
  // Set before the start, since the boot chooses its path by it. The boot clears it again, so the
  // next start loads everything as usual.
  Boot().migrationReboot_ = true;
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  BootForm& boot = Boot();
  EXPECT_EQ(boot.GetLoadMax(), 30);
  EXPECT_EQ(boot.GetLoadCnt(), 30);
  EXPECT_FALSE(boot.migrationReboot_);
  // Still null, which shows that the bar reached 30 of 30 without the loader having run.
  EXPECT_EQ(App().resCom_, nullptr);
}

TEST_F(BootRun, EveryBootRegistersThePushTokenOnce) {
  struct Case {
    const char* name;
    bool afterTransfer;
  } cases[] = {{"later start", false}, {"after a transfer", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The device holds no token, so nothing is posted.
    testsupport::ScopedAndroid device;
    SavedSystem(211, 1);
    Boot().migrationReboot_ = c.afterTransfer;
    Start();
    ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
    // The title may be up before the token is asked for, hence the wait for the first call. The
    // ten frames after it give a second, unwanted call time to show up before the exact count is
    // checked.
    ASSERT_TRUE(RunUntil([&device] { return device->CountOf("getGCMRegistrationId") >= 1; }));
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(device->CountOf("getGCMRegistrationId"), 1u);
    // The worker must have ended before the forms are removed and the recording device goes out of
    // scope at the end of the pass.
    ASSERT_TRUE(RunUntil([this] { return !Boot().IsWorking(); }));
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// A boot that cannot load ends in its error state and tells the player the
// failure with the code of the step that failed.
class BootFailure : public BootRun {
 protected:
  void ExpectLoadFailure(int32_t code) {
    // A caller spoils content_ before calling this, because Start writes it to disk. The saved
    // version and consent keep the terms window from stopping the boot before it loads.
    SavedSystem(211, 1);
    Start();
    BootForm& boot = Boot();
    // Waits for the worker too, so that the error text and the step code are final when they are
    // read.
    ASSERT_TRUE(RunUntil([&boot] { return boot.GetState() == BootForm::STATE_ERROR && !boot.IsWorking(); }))
        << Describe();
    EXPECT_EQ(boot.GetError(), String(u"読み込みに失敗しました。"));
    EXPECT_EQ(boot.GetErrLine(), code);
    ASSERT_TRUE(RunUntil([] { return orvel::Dialog::Current() != nullptr; }));
    const std::string text = orvel::Dialog::Current()->GetText().ToUtf8();
    const std::string expected = "読み込みに失敗しました。\nｴﾗｰｺｰﾄﾞ(" + std::to_string(code) + ")";
    // Searching at position 0 only makes this a test of the beginning: for code 203 the text must
    // start with the message and (203), and whatever follows is left open.
    EXPECT_EQ(text.rfind(expected, 0), 0u) << text;
  }
};

TEST_F(BootFailure, AMissingPackEndsTheBootWithItsStepCode) {
  content_.archives.erase("com");
  ExpectLoadFailure(203);
}

TEST_F(BootFailure, ATableThatDoesNotReadEndsTheBootWithItsStepCode) {
  // The xls pack itself is there, so the boot gets past 240, the code for a missing pack, and
  // fails at the step of this one table.
  content_.archives["xls"]["news.txt"] = "x\ta\tb";
  ExpectLoadFailure(243);
}

// A support endpoint that keeps the report of every upload.
struct SupportReports {
  // Guards both fields below: the server's handler fills them on its own thread while the test
  // reads them on another.
  std::mutex mutex;
  std::vector<std::string> infos;
  int saves = 0;
};

SupportReports& Reports() {
  // One object for the whole program, so reports of an earlier test would still be in it; a test
  // clears the list before it sends.
  static SupportReports r;
  return r;
}

testsupport::LoopbackServer& SupportServer() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Post("/sp/save.php", [](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(Reports().mutex);
      // Keeps the body of the info upload only; other uploads are just counted.
      if (req.get_param_value("file") == "info") {
        Reports().infos.push_back(req.body);
      } else {
        ++Reports().saves;
      }
      res.set_content("OK\n", "text/plain");
    });
  });
  return server;
}

// The first bytes a cut line keeps: its head must say the whole count and
// the kept count, and the Base64 must be the record's first bytes.
void ExpectCutLine(const std::string& text, const sys::ByteArray& record) {
  const std::string head = "svc_rec(" + std::to_string(record.Length()) + ",first ";
  ASSERT_EQ(text.rfind(head, 0), 0u) << text.substr(0, 40);
  const size_t close = text.find("):");
  ASSERT_NE(close, std::string::npos);
  // The kept count stands between "first " and the closing bracket, as in "svc_rec(3829,first N):"
  // with N for the number. The Base64 begins two characters after the bracket and runs to the line
  // break.
  const int32_t count = std::stoi(text.substr(head.size(), close - head.size()));
  const size_t end = text.find('\n', close);
  ASSERT_NE(end, std::string::npos);
  const sys::ByteArray kept = orvel::Base64::Decode(String::FromUtf8(text.substr(close + 2, end - close - 2)));
  ASSERT_EQ(kept.Length(), count);
  // A floor, so that a cut that throws away far more than it needs to does not pass as correct.
  EXPECT_GT(count, 3000);
  EXPECT_TRUE(std::equal(kept.Data(), kept.Data() + kept.Length(), record.Data()));
}

sys::ByteArray Counting(int32_t n) {
  sys::ByteArray out(n);
  // The values go 0, 7, 14 and so on, cut to a byte, and repeat only after 256 bytes. Bytes taken
  // from a slightly wrong place therefore do not match.
  for (int32_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i * 7);
  return out;
}

TEST(BootDamagedRecord, TheLogLineKeepsTheBytesAndTheirCountWithinHalfTheLog) {
  EXPECT_EQ(BootForm::DamagedRecordLog(sys::ByteArray{1, 2, 3, 0xFF}), String(u"svc_rec(4):AQID/w==\n"));
  EXPECT_EQ(BootForm::DamagedRecordLog(sys::ByteArray()), String(u"svc_rec(0):\n"));
  // "svc_rec(3828):", 1276 x 4 characters and the break are 5119 of the
  // 5120: the largest record kept whole; one byte more and the line is cut.
  EXPECT_EQ(BootForm::DamagedRecordLog(Counting(3828)).Length(), 5119);
  EXPECT_EQ(BootForm::DamagedRecordLog(Counting(3828)).ToUtf8().rfind("svc_rec(3828):", 0), 0u);
  // The extra byte opens a new Base64 group of four characters: 15 + 1277 x 4 is 5123, past the
  // limit of 5120.
  ExpectCutLine(BootForm::DamagedRecordLog(Counting(3829)).ToUtf8(), Counting(3829));
  // A record of 20 KB keeps its first bytes and says it was cut.
  const sys::ByteArray big = Counting(20000);
  const String line = BootForm::DamagedRecordLog(big);
  EXPECT_LE(line.Length(), BootForm::RECORD_LOG_MAX);
  ExpectCutLine(line.ToUtf8(), big);
}

TEST_F(BootRun, ADamagedClientRecordStartsTheClientEmptyAndKeepsItsBytesForSupport) {
  testsupport::ConfigSnapshot config;
  const sys::ByteArray damaged{0, 0, 0, 1, 0x7F, 0x7F, 0x7F, 0x7F};
  // The eight damaged bytes as Base64: three groups of four characters, the last one padded
  // because it holds only two bytes.
  const std::string line = "svc_rec(8):AAAAAX9/f38=\n";
  SavedSystem(211, 1, damaged);
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  EXPECT_TRUE(orvel::OrvelBase::GetInstance().IsInit());
  ASSERT_TRUE(RunUntil([this] { return !Boot().IsWorking(); }));
  // A system save writes the fresh record over the damaged one; the bytes
  // stay in the stored error log.
  App().SaveSystem();
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  const sys::ByteArray block = stored->bins[AppData::SYSSAVEB_ORVEL_SERVICE];
  // The lengths are compared first, so std::equal reads the damaged bytes only when both blocks
  // are equally long and never runs past their end.
  EXPECT_FALSE(block.Length() == damaged.Length() && std::equal(block.Data(), block.Data() + block.Length(),
                                                                damaged.Data()));
  EXPECT_EQ(stored->strs[AppData::SYSSAVES_ERROR].ToUtf8(), line);

  // A restart reads the stored save; its record reads, so nothing is added.
  FormManager::GetInstance().RemoveAllForms();
  FormManager::GetInstance().ExecuteInitAndFinish();
  // Replaces the save in memory, so that what the second start finds can only have come from the
  // store.
  App().sysSave_ = AppData::NewSystemSave();
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  ASSERT_TRUE(RunUntil([this] { return !Boot().IsWorking(); }));
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_ERROR].ToUtf8(), line);

  // The support send carries the bytes, and a sent log is cleared.
  orvel::Config::HTTPS = false;  // the loopback endpoint speaks plain HTTP
  orvel::Config::POST_MARK = false;
  orvel::Config::URL_SP = String::FromUtf8(SupportServer().Url("/sp/save.php?pid=25"));
  {
    std::lock_guard lock(Reports().mutex);
    Reports().infos.clear();
  }
  auto support = std::make_shared<game::SpForm>(String(u"x: y"), true);
  FormManager::GetInstance().Push(support);
  FormManager::GetInstance().ExecuteInitAndFinish();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.KeyDown(game::SpForm::KEY_SELECT, true);
  // A key event counts for the form only once the key state is decided, so this stands between
  // each event and the next Update. The release is decided as well, so the second Update does not
  // see the key still held.
  canvas.DecideKeyState();
  support->Update();
  canvas.KeyUp(game::SpForm::KEY_SELECT);
  canvas.DecideKeyState();
  // The form is not driven by frames here: only the work handed to the UI thread is run while the
  // send goes on, and Update is called by hand once it has ended.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return !support->IsRunning(); }, [&] { app_.ExecuteUIMethods(); }));
  support->Update();
  {
    std::lock_guard lock(Reports().mutex);
    ASSERT_EQ(Reports().infos.size(), 1u);
    // The line break before err= makes sure that the log starts its own line in the report.
    EXPECT_NE(Reports().infos[0].find("\nerr=" + line), std::string::npos) << Reports().infos[0];
  }
  EXPECT_EQ(App().sysSave_->strs[AppData::SYSSAVES_ERROR], String(u""));
}

TEST_F(BootRun, ALargeDamagedClientRecordKeepsItsHeadWhenFailureLinesFollow) {
  // 20 KB that the client cannot read: a version, then a length past the end.
  sys::ByteArray damaged = Counting(20000);
  const uint8_t start[] = {0, 0, 0, 1, 0x7F, 0x7F, 0x7F, 0x7F};
  // Overwrites the first eight bytes only; the counting pattern goes on behind them. The length
  // they give, 0x7F7F7F7F, is far beyond the 20000 bytes there are.
  std::copy(std::begin(start), std::end(start), damaged.Data());
  SavedSystem(211, 1, damaged);
  Start();
  ASSERT_TRUE(RunUntil([this] { return TitleShown(); })) << Describe();
  ASSERT_TRUE(RunUntil([this] { return !Boot().IsWorking(); }));
  // A failed start's lines after it, with a long failure text.
  App().AddErrorLog(u"ｴﾗｰｺｰﾄﾞ:30\n");
  App().AddErrorLog(u"国ｺｰﾄﾞ:JP\n");
  // The long line puts pressure on the log: with the record's line, itself close to
  // RECORD_LOG_MAX, both the head and the last line have to fit.
  App().AddErrorLog(u"e:" + String(std::u16string(3000, u'x')) + u"\n");
  App().AddErrorLog(u"http_utl:http://example.invalid/a.php\n");
  App().AddErrorLog(u"http_err:\n");
  // Read from the store with no SaveSystem before it, so the lines must have been stored when they
  // were added.
  auto stored = AppData::NewSystemSave();
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  const std::string log = stored->strs[AppData::SYSSAVES_ERROR].ToUtf8();
  ExpectCutLine(log, damaged);
  EXPECT_NE(log.find("http_err:\n"), std::string::npos) << "the lines after it stay too";
}

TEST_F(BootRun, WithoutTheBootPackTheStartFailsNamingIt) {
  content_.archives.erase("load");
  Start();
  try {
    // The exception comes out of the form stack on the test's own thread and not through the error
    // state, as failures of the later packs do. The boot pack is needed before the worker begins,
    // which is why no worker is running afterwards.
    FormManager::GetInstance().Execute();
    FAIL() << "the start went on";
  } catch (const orvel::IllegalFileException& e) {
    EXPECT_NE(sys::ExceptionText(e).ToUtf8().find("load.dat"), std::string::npos);
  }
  EXPECT_FALSE(Boot().IsWorking());
}

}  // namespace
}  // namespace gametest
