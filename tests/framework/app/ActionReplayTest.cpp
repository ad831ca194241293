// The input recorder's replay files: every layout read back, the record
// files a replay puts in place of the player's (base names only, the
// player's files kept on disk until they are back), the choice of the
// running mode and the end of a replay.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/device/DataFolders.h"
#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"

namespace orvel {

namespace {

namespace fs = std::filesystem;
using Record = ActionReplay::Record;
using Files = std::map<std::string, std::string>;

// A replay file written field by field, as its layouts define it.
class ReplayWriter {
 public:
  // Each writer appends to one buffer and returns this object, so the order of calls in a chain is
  // the order of fields in the file.
  ReplayWriter& Int(int32_t v) {
    StreamUtil::WriteInt(out_, v);
    return *this;
  }
  // Whole constants such as 5 may stand in the braces because they convert exactly; a variable int
  // needs a cast.
  ReplayWriter& Floats(std::initializer_list<float> vs) {
    for (const float v : vs) StreamUtil::WriteFloat(out_, v);
    return *this;
  }
  ReplayWriter& Bools(std::initializer_list<bool> vs) {
    for (const bool v : vs) StreamUtil::WriteBoolean(out_, v);
    return *this;
  }
  // The name is written unchecked, which lets tests build files that the loader has to refuse.
  ReplayWriter& File(const String& name, const std::string& content) {
    StreamUtil::WriteString(out_, name);
    StreamUtil::Write(out_, testsupport::BytesOf(content), true);
    return *this;
  }
  ByteArray Bytes() const { return out_->ToByteArray(); }

 private:
  std::shared_ptr<ByteArrayOutputStream> out_ = std::make_shared<ByteArrayOutputStream>();
};

// This form and the next differ in nothing but their type, so if Start treats them differently,
// the type is the reason.
class NamedForm final : public FormBase {
 public:
  NamedForm() : FormBase(0) {}
};
class TitleForm final : public FormBase {
 public:
  TitleForm() : FormBase(0) {}
};

class ActionReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes before the folders are set. Tests that reset again in the middle follow the
    // same order and have to name the replay folder anew.
    ActionReplay::ResetForTest();
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    engine::DataFolders::SetPersistentDataPath(tmp.Path() / "data");
    IApplication::SetDataPath(String::FromUtf8((tmp.Path() / "data").string()));
    engine::PreferenceStore::SetFolder(tmp.Path() / "prefs");
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    Config::OMBRA_EDITOR = true;
  }
  void TearDown() override {
    ActionReplay::ResetForTest();
    engine::Engine::ResetForTest();
    // The mode switches are kept in the preference store, so one left behind could choose a mode
    // for a later test.
    engine::PreferenceStore::DeleteAll();
    engine::DataFolders::ResetForTest();
    IApplication::SetDataPath(String());
  }
  // Adds to the folder or overwrites by name; files that are not in the map stay as they are.
  static void WriteFiles(const fs::path& folder, const Files& files) {
    fs::create_directories(folder);
    for (const auto& [name, content] : files) testsupport::WriteFileBytes(folder / name, testsupport::VectorOf(content));
  }
  static Files ReadFiles(const fs::path& folder) {
    Files files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& e : fs::directory_iterator(folder)) {
      const auto bytes = testsupport::ReadFileBytes(e.path());
      // The bytes are copied by range, so content with zero bytes is compared at full length.
      files[e.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
    return files;
  }
  // Takes the records out of the queue until Pop returns nothing, so what a Load brought in can be
  // read this way once.
  static std::vector<Record> PopAll() {
    std::vector<Record> out;
    while (const auto r = ActionReplay::Pop()) out.push_back(*r);
    return out;
  }
  // Builds a version 1 file with one record: scroll 0,0, position 5,6,0 and wheel 0, then the
  // capture flag, then three flags for each of the two buttons, with the first one pressed. The
  // number of record files and the files themselves close the layout.
  static ByteArray NewLayout(const Files& files) {
    ReplayWriter w;
    w.Int(1).Int(1).Floats({0, 0, 5, 6, 0, 0}).Bools({false}).Bools({true, true, false, false, false, false});
    w.Int(static_cast<int32_t>(files.size()));
    for (const auto& [name, content] : files) w.File(String::FromUtf8(name), content);
    return w.Bytes();
  }
  testsupport::TempFolder tmp;
};

}  // namespace

TEST_F(ActionReplayTest, EveryLayoutIsReadBack) {
  Record a;
  a.scrollDelta = {1, 2};
  a.position = {3, 4, 5};
  a.wheel = 0.5f;
  a.button = {true, false};
  a.buttonDown = {true, false};
  a.buttonUp = {false, true};
  Record b = a;
  b.capture = true;
  Record old = a;  // the old layout has no wheel and no second button
  // What the old layout cannot store must come back as zero or false, so the wheel's 0.5 and the
  // second button's release are expected to be gone.
  old.wheel = 0;
  old.button = {true, false};
  old.buttonDown = {true, false};
  old.buttonUp = {false, false};
  // The capture flag sits between the floats and the buttons, and version 0 leaves it out. The
  // button flags are grouped by button: true, true, false is the first one pressed, and false,
  // false, true is the second one released.
  auto newRecord = [](ReplayWriter& w, bool withCapture, bool capture) {
    w.Floats({1, 2, 3, 4, 5, 0.5f});
    if (withCapture) w.Bools({capture});
    w.Bools({true, true, false, false, false, true});
  };
  ReplayWriter v0, v1, oldLayout;
  v0.Int(0).Int(1);
  newRecord(v0, false, false);
  v0.Int(0);
  v1.Int(1).Int(2);
  newRecord(v1, true, false);
  newRecord(v1, true, true);
  v1.Int(0);
  // The first number has two meanings: 0 and 1 name a layout version, while 11 or more is itself
  // the count of old records. Here 11 is followed at once by eleven records of five floats and
  // three flags, with no list of files at the end.
  oldLayout.Int(11);
  for (int i = 0; i < 11; ++i) oldLayout.Floats({1, 2, 3, 4, 5}).Bools({true, true, false});
  struct Case {
    const char* name;
    ByteArray data;
    std::vector<Record> want;
    bool old;
  } const cases[] = {
      {"version 0: no capture flags", v0.Bytes(), {a}, false},
      {"version 1: capture flags", v1.Bytes(), {a, b}, false},
      {"11 or more: the old layout with that many records", oldLayout.Bytes(), std::vector<Record>(11, old), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionReplay::Load(c.data);
    EXPECT_EQ(ActionReplay::IsOldVersion(), c.old);
    EXPECT_EQ(PopAll(), c.want);
  }
}

TEST_F(ActionReplayTest, ASavedRecordingLoadsBackWithItsRecordFiles) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  // The length is given because the content starts with a zero byte; built from the bare literal,
  // the string would be empty.
  WriteFiles(rs, {{"save0", "alpha"}, {"sys", std::string("\0\1\2", 3)}});
  engine::InputState& in = engine::Input::State();
  in.MouseMove(10, 20);
  in.MouseButtonDown(engine::MouseButton::Left);
  ActionReplay::Push(false);
  // Starting a new frame ends the "just pressed" state but not the hold. That is why the second
  // record has button[0] set and buttonDown[0] clear.
  in.BeginFrame(1.0f / 60);
  in.MouseMove(11, 21);
  in.MouseButtonDown(engine::MouseButton::Right);
  ActionReplay::Push(true);
  // Kept as a separate copy, so loading the file later cannot change what the result is compared
  // with.
  const std::vector<Record> recorded = ActionReplay::GetRecords();
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_TRUE(recorded[0].buttonDown[0]);
  EXPECT_FALSE(recorded[1].buttonDown[0]);
  EXPECT_TRUE(recorded[1].button[0]);
  EXPECT_TRUE(recorded[1].buttonDown[1]);
  EXPECT_EQ(recorded[1].position[0], 11);

  const ByteArray file = ActionReplay::Save();
  // Changed after saving, so "alpha" can come back only from the saved file.
  WriteFiles(rs, {{"save0", "changed"}});
  ActionReplay::Load(file);
  EXPECT_EQ(PopAll(), recorded);
  EXPECT_EQ(ReadFiles(rs), (Files{{"save0", "alpha"}, {"sys", std::string("\0\1\2", 3)}}));
}

TEST_F(ActionReplayTest, TheRestoredFilesAreTheOnesBeforeTheReplay) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  const Files player{{"save0", "player save"}, {"save1", "second slot"}};
  WriteFiles(rs, player);
  ActionReplay::Load(NewLayout({{"save0", "replay save"}}));
  // The replay's files replace the whole set and are not merged into it: save1 is gone although
  // the replay has no file of that name.
  EXPECT_EQ(ReadFiles(rs), (Files{{"save0", "replay save"}}));
  EXPECT_EQ(ReadFiles(ActionReplay::GetBackupFolder()), player) << "the player's files are on disk during the replay";
  ActionReplay::Restore();
  EXPECT_EQ(ReadFiles(rs), player);
  EXPECT_TRUE(ReadFiles(ActionReplay::GetBackupFolder()).empty());
  // A second call finds no backup. If it cleared the record folder all the same, the player's
  // saves would be lost.
  ActionReplay::Restore();  // nothing held back any more
  EXPECT_EQ(ReadFiles(rs), player);
}

TEST_F(ActionReplayTest, AReplayAfterOneThatDidNotEndKeepsThePlayersBackup) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  const Files player{{"save0", "player save"}};
  WriteFiles(rs, player);
  ActionReplay::Load(NewLayout({{"save0", "first replay"}}));
  // The run dies here: nothing is restored, the memory is gone.
  ActionReplay::ResetForTest();
  ActionReplay::SetReplayFolder(tmp.Path() / "replay");
  // At this point the record folder holds the first replay's save0. Backing that up again would
  // overwrite the one remaining copy of the player's save, so the backup already on disk has to
  // win.
  ActionReplay::Load(NewLayout({{"save0", "second replay"}}));
  EXPECT_EQ(ReadFiles(rs), (Files{{"save0", "second replay"}}));
  ActionReplay::Restore();
  EXPECT_EQ(ReadFiles(rs), player);
}

TEST_F(ActionReplayTest, StartingWithoutAReplayPutsALeftBackupBack) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  const Files player{{"save0", "player save"}};
  WriteFiles(rs, player);
  ActionReplay::Load(NewLayout({{"save0", "replay save"}}));
  ActionReplay::ResetForTest();
  ActionReplay::SetReplayFolder(tmp.Path() / "replay");
  // No switch is set, so no replay is chosen. Create and Init between them must still notice the
  // backup and put it back.
  ActionReplay::Create();
  ActionReplay::Init();
  EXPECT_EQ(ReadFiles(rs), player);
  EXPECT_TRUE(ReadFiles(ActionReplay::GetBackupFolder()).empty());
}

TEST_F(ActionReplayTest, RecordFileNamesWithAFolderPartRefuseTheWholeFile) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  const Files player{{"save0", "player save"}};
  // Covers parent steps, both slashes, a drive prefix, the dot names, an empty name and null. The
  // backslash and the drive prefix have to be refused on every platform, including those where
  // they are legal in a file name.
  const String names[] = {u"../outside", u"sub/save0", u"..", u".", u"", u"C:save", u"a\\b", String()};
  for (const String& name : names) {
    SCOPED_TRACE(name.IsNull() ? std::string("(null)") : name.ToUtf8());
    WriteFiles(rs, player);
    ReplayWriter w;
    // The bad name comes second on purpose: a loader that wrote files while reading would already
    // have replaced save0. All names have to be checked before the first change on disk.
    w.Int(1).Int(0).Int(2).File(u"save0", "replay").File(name, "evil");
    EXPECT_THROW(ActionReplay::Load(w.Bytes()), IllegalFileException);
    EXPECT_EQ(ReadFiles(rs), player) << "nothing changes on disk";
    // This is where "../outside" would land, seen from the record folder.
    EXPECT_FALSE(fs::exists(rs.parent_path() / "outside"));
    EXPECT_TRUE(ReadFiles(ActionReplay::GetBackupFolder()).empty());
  }
}

TEST_F(ActionReplayTest, AFileShorterThanItsCountsEndsWithAnEndOfStreamAndChangesNothing) {
  const fs::path rs = ActionReplay::GetRecordFolder();
  const Files player{{"save0", "player save"}};
  WriteFiles(rs, player);
  const ByteArray whole = NewLayout({{"save0", "replay save"}});
  // The last cut lacks a single byte, so the record and the file's name can still be read and the
  // error comes at the very end. Even then nothing may have been written yet.
  for (const int32_t cut : {2, 6, 20, whole.Length() - 1}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ActionReplay::Load(ByteArray::From(whole.Span().first(static_cast<size_t>(cut)))), EOFException);
    EXPECT_EQ(ReadFiles(rs), player);
  }
}

TEST_F(ActionReplayTest, TheSwitchesChooseTheMode) {
  fs::create_directories(ActionReplay::GetReplayFolder());
  const ByteArray replay = NewLayout({{"save0", "replay save"}});
  testsupport::WriteFileBytes(ActionReplay::GetReplayFolder() / "run1.bin", std::vector<uint8_t>(replay.Span().begin(), replay.Span().end()));
  // Each row gives the switches and the state expected after Init. The play switch names a file
  // without its extension, so "run1" finds run1.bin, while "run2" finds nothing and leaves the
  // mode off without an error. When recording over a replay, records is 0 because the replay lends
  // its files but not its input.
  struct Case {
    const char* name;
    const char16_t* record;
    const char16_t* play;
    bool editor;
    int32_t mode;
    ActionReplay::Modes reserve;
    size_t records;
  } const cases[] = {
      {"nothing", u"off", u"", true, ActionReplay::MODE_OFF, ActionReplay::Modes::None, 0},
      {"a replay file", u"off", u"run1", true, ActionReplay::MODE_REPLAY, ActionReplay::Modes::Play, 1},
      {"a missing replay file", u"off", u"run2", true, ActionReplay::MODE_OFF, ActionReplay::Modes::None, 0},
      {"recording over a replay: only its files", u"on", u"run1", true, ActionReplay::MODE_RECORD,
       ActionReplay::Modes::Record, 0},
      {"outside the editor no replay file is found", u"off", u"run1", false, ActionReplay::MODE_OFF,
       ActionReplay::Modes::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder's state is static, so without a reset each case would start from the one before
    // it.
    ActionReplay::ResetForTest();
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    Config::OMBRA_EDITOR = c.editor;
    // Switched on before each case, so that a mode turning it off can be seen.
    Config::DEBUG = true;
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, c.record);
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, c.play);
    ActionReplay::Create();
    ActionReplay::Init();
    EXPECT_EQ(ActionReplay::Mode.load(), c.mode);
    EXPECT_EQ(ActionReplay::ReserveMode(), c.reserve);
    EXPECT_EQ(ActionReplay::ReplayCount(), c.records);
    EXPECT_EQ(Config::DEBUG.load(), c.mode == ActionReplay::MODE_OFF) << "debug displays go off with a mode";
    EXPECT_EQ(ActionReplay::RunningMode(), ActionReplay::Modes::None) << "fixed only when a screen starts";
    // Starting a screen turns the reserved mode into the running one; until then it stays None,
    // whatever Init chose.
    ActionReplay::Start(NamedForm());
    EXPECT_EQ(ActionReplay::RunningMode(), c.reserve);
    // Puts the record files back, so the next case does not start with this one's save0 in the
    // folder.
    ActionReplay::Restore();
  }
  // TearDown resets neither of these two settings, so the test does it.
  Config::OMBRA_EDITOR = true;
  Config::DEBUG = false;
}

TEST_F(ActionReplayTest, AReplayThatRunsOutEndsThePlayButNotTheRecording) {
  struct Case {
    const char* name;
    const char16_t* record;
    bool quits;
  } const cases[] = {{"playing", u"off", true}, {"recording", u"on", false}};
  // One record and no files: the first step can use the record up, and the second finds the queue
  // empty.
  const ByteArray replay = NewLayout({});
  fs::create_directories(ActionReplay::GetReplayFolder());
  testsupport::WriteFileBytes(ActionReplay::GetReplayFolder() / "run.bin",
                              std::vector<uint8_t>(replay.Span().begin(), replay.Span().end()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionReplay::ResetForTest();
    engine::Engine::ResetForTest();
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, c.record);
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, u"run");
    ActionReplay::Create();
    ActionReplay::Init();
    ActionReplay::Start(NamedForm());
    bool capture = false;
    const auto first = ActionReplay::FrameStep(false, false, capture);
    EXPECT_EQ(first.has_value(), c.quits) << "a recording discards the replay's records";
    // Taking the last record does not yet end the run; the quit comes with the next step, so the
    // last recorded frame is still played.
    EXPECT_FALSE(engine::Engine::IsQuitRequested());
    ActionReplay::FrameStep(false, false, capture);
    EXPECT_EQ(engine::Engine::IsQuitRequested(), c.quits);
    // A recording adds one record per step, which makes two, and it goes on when the replay has
    // nothing to give.
    EXPECT_EQ(ActionReplay::GetRecords().size(), c.quits ? 0u : 2u);
    ActionReplay::Restore();
  }
}

TEST_F(ActionReplayTest, AnOldReplayFeedsRecordsOnlyFromTheFirstScreenPastTheTitle) {
  ReplayWriter w;
  // 12 is at least 11, so it is read as the count of old records. Each record carries its index as
  // the first position value, which later shows which one was handed out.
  w.Int(12);
  for (int i = 0; i < 12; ++i) w.Floats({0, 0, static_cast<float>(i), 0, 0}).Bools({false, false, false});
  fs::create_directories(ActionReplay::GetReplayFolder());
  const ByteArray bytes = w.Bytes();
  testsupport::WriteFileBytes(ActionReplay::GetReplayFolder() / "old.bin",
                              std::vector<uint8_t>(bytes.Span().begin(), bytes.Span().end()));
  engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, u"old");
  ActionReplay::Create();
  ActionReplay::Init();
  // The title screen must neither take records nor count as the end of the replay, although a step
  // there returns nothing.
  ActionReplay::Start(TitleForm());
  bool capture = false;
  EXPECT_FALSE(ActionReplay::FrameStep(false, false, capture).has_value());
  EXPECT_FALSE(engine::Engine::IsQuitRequested()) << "old records are still held back";
  ActionReplay::Start(NamedForm());
  const auto r = ActionReplay::FrameStep(false, false, capture);
  ASSERT_TRUE(r.has_value());
  // Index 0 shows that the title screen used up no record, and 12 - 1 leaves 11 in the queue.
  EXPECT_EQ(r->position[0], 0);
  EXPECT_EQ(ActionReplay::ReplayCount(), 11u);
}

TEST_F(ActionReplayTest, CapturesFollowTheRecordingOnlyWhenAsked) {
  ReplayWriter w;
  w.Int(1).Int(1).Floats({0, 0, 0, 0, 0, 0}).Bools({true}).Bools({false, false, false, false, false, false}).Int(0);
  fs::create_directories(ActionReplay::GetReplayFolder());
  const ByteArray bytes = w.Bytes();
  testsupport::WriteFileBytes(ActionReplay::GetReplayFolder() / "cap.bin",
                              std::vector<uint8_t>(bytes.Span().begin(), bytes.Span().end()));
  // Set once, before the loop, and the second pass needs it again: starting a replay must leave
  // this switch in place.
  engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, u"cap");
  for (const bool captureSwitch : {false, true}) {
    SCOPED_TRACE(captureSwitch);
    ActionReplay::ResetForTest();
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_CAPTURE, captureSwitch ? u"on" : u"off");
    ActionReplay::Create();
    ActionReplay::Init();
    ActionReplay::Start(NamedForm());
    bool capture = false;
    // Without a record the capture flag would prove nothing, so the test stops here if none was
    // handed out.
    ASSERT_TRUE(ActionReplay::FrameStep(false, false, capture).has_value());
    EXPECT_EQ(capture, captureSwitch) << "the recorded capture replaces this frame's only when asked";
    ActionReplay::Restore();
  }
}

TEST_F(ActionReplayTest, WhileTheScreenIsCapturedNothingIsRecordedOrReplayed) {
  ReplayWriter w;
  w.Int(1).Int(1).Floats({0, 0, 0, 0, 0, 0}).Bools({false}).Bools({false, false, false, false, false, false}).Int(0);
  fs::create_directories(ActionReplay::GetReplayFolder());
  const ByteArray bytes = w.Bytes();
  testsupport::WriteFileBytes(ActionReplay::GetReplayFolder() / "one.bin",
                              std::vector<uint8_t>(bytes.Span().begin(), bytes.Span().end()));
  struct Case {
    const char* name;
    const char16_t* record;
    // The counts follow the steps: a captured frame leaves the recording at 0 in both cases, and
    // the normal frame after it adds 1 when recording and none when playing.
    size_t replayed, recordsAfterCapture, recordsAfter;
  } const cases[] = {{"playing", u"off", 1, 0, 0}, {"recording", u"on", 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActionReplay::ResetForTest();
    engine::Engine::ResetForTest();
    ActionReplay::SetReplayFolder(tmp.Path() / "replay");
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_RECORD, c.record);
    engine::PreferenceStore::SetString(ActionReplay::DEVCMD_REPLAY_PLAY, u"one");
    ActionReplay::Create();
    ActionReplay::Init();
    ActionReplay::Start(NamedForm());
    const size_t replayBefore = ActionReplay::ReplayCount();
    ASSERT_EQ(replayBefore, c.replayed);
    bool capture = false;
    // The second argument marks the screen as captured. The empty result must not be taken for the
    // end of the replay, which is why no quit may be requested below.
    EXPECT_FALSE(ActionReplay::FrameStep(false, true, capture).has_value());
    EXPECT_EQ(ActionReplay::ReplayCount(), replayBefore) << "no record is taken";
    EXPECT_EQ(ActionReplay::GetRecords().size(), c.recordsAfterCapture);
    EXPECT_FALSE(engine::Engine::IsQuitRequested());
    // The same step without the capture works as usual, so the frame before it was skipped and the
    // mode was not ended.
    ActionReplay::FrameStep(false, false, capture);
    EXPECT_EQ(ActionReplay::GetRecords().size(), c.recordsAfter);
    ActionReplay::Restore();
  }
}

}  // namespace orvel
