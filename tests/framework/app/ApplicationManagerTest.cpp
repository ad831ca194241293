/*
 * Modules are registered as small plug-in factories under a name, and the static
 * ApplicationManager is then asked to boot them, open their folder and key, move their records and
 * call them. Much of the checking rests on Config::ROOT_FOLDER, which a call into a module
 * switches and has to put back, also when the call fails. A second fixture registers a set of
 * static fields and checks their back-up and restore. The manager and its helpers keep static
 * state, so both fixtures reset it before and after each test.
 */
#include "framework/app/ApplicationManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/device/DataFolders.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/ReflectionUtil.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using testsupport::BytesOf;
using testsupport::VectorOf;

class KeyPlugin : public IContainerPlugin {
 public:
  explicit KeyPlugin(ByteArray key) : key_(std::move(key)) {}
  // Answers with its first argument as the only key, or "none" without arguments, so a test can
  // see that its arguments arrived. The values are null because just the keys are checked.
  std::map<String, std::shared_ptr<sys::Object>> GetGamePlayData(const StringArray& args) override {
    seenFolder = Config::ROOT_FOLDER.Get();
    return {{args.Length() > 0 ? args[0] : String(u"none"), nullptr}};
  }
  ByteArray GetEncryptionKey() override { return key_; }
  // Static because the manager makes the plug-in through a factory and the tests hold no instance
  // to ask. It keeps its value between tests, so clear it first where an old value could mislead.
  static inline String seenFolder;

 private:
  ByteArray key_;
};

class ApplicationManagerTest : public ::testing::Test {
 protected:
  // Starts each test with empty managers and stores, the root folder, and data paths inside the
  // test's own temporary folder. The encryption key is set last, after the reset of Encrypter.
  void SetUp() override {
    ApplicationManager::ResetForTest();
    Encrypter::ResetForTest();
    Storage::ResetForTest();
    RecordStore::ResetForTest();
    Config::ROOT_FOLDER = String(u"");
    const auto data = temp_.Path() / "data";
    std::filesystem::create_directories(data);
    IApplication::SetDataPath(String::FromUtf8(data.string()));
    engine::DataFolders::SetPersistentDataPath(temp_.Path() / "persistent");
    Encrypter::SetEncryptionKey(ByteArray{0x11, 0x22, 0x33});
  }
  // Members are destroyed after TearDown, so temp_ still exists while the stores are reset and the
  // paths into it are withdrawn.
  void TearDown() override {
    ApplicationManager::ResetForTest();
    Encrypter::ResetForTest();
    Storage::ResetForTest();
    RecordStore::ResetForTest();
    IApplication::SetDataPath(String());
    engine::DataFolders::ResetForTest();
  }
  // Registers a module that has a container plug-in but no root plug-in. The factory captures the
  // key by value, because it may run long after this function has returned.
  static void Contained(const char16_t* name, ByteArray key) {
    ApplicationManager::RegisterModule(
        name, {.ContainerPlugin = [key] { return std::make_shared<KeyPlugin>(key); }, .RootPlugin = {}});
  }

  testsupport::ConfigSnapshot config_;
  testsupport::TempFolder temp_;
};

TEST_F(ApplicationManagerTest, BootInTheRootApplicationRecordsTheBootAndKeepsTheRoot) {
  // A null name and an empty name both mean the root application. The stored flags are the given
  // ones with 32, the BackToRoot bit, added: Default gives 1 | 32 = 33, AdMob 4 | 32 = 36, and
  // BackToRoot alone stays 32.
  struct Case {
    String name;
    int32_t arg;
    BootFlags flags;
    int32_t storedFlags;
  } cases[] = {
      {.name = String(), .arg = 3, .flags = BootFlags::Default, .storedFlags = 1 | 32},
      {.name = String(u""), .arg = -1, .flags = BootFlags::AdMob, .storedFlags = 4 | 32},
      {.name = String(u""), .arg = 0, .flags = BootFlags::BackToRoot, .storedFlags = 32},
  };
  for (const auto& c : cases) {
    ApplicationManager::Boot(c.name, c.arg, c.flags);
    EXPECT_EQ(ApplicationManager::BootArg(), c.arg);
    EXPECT_EQ(static_cast<int32_t>(ApplicationManager::BootFlag()), c.storedFlags);
    EXPECT_TRUE(ApplicationManager::IsRootApplication());
    EXPECT_EQ(ApplicationManager::currentAssemblyName(), String(u"Assembly-Vestra"));
  }
  // Goes back to plain Default, without the BackToRoot bit that the boots above added.
  ApplicationManager::ResetBootFlag();
  EXPECT_EQ(ApplicationManager::BootFlag(), BootFlags::Default);
}

TEST_F(ApplicationManagerTest, BootIntoAModuleThatCannotRunFailsAndTheRootStays) {
  // "Mini" is known but has a container plug-in alone, while "Missing" is not registered. The two
  // reasons for failing must give different messages.
  Contained(u"Mini", ByteArray{1});
  struct Case {
    const char16_t* name;
    const char16_t* message;
  } cases[] = {{u"Missing", u"「Missing」のDLLが見つかりません。"}, {u"Mini", u"「Mini」の Main クラスが見つかりません。"}};
  for (const auto& c : cases) {
    // A try block instead of EXPECT_THROW, because the message is compared too. An exception of
    // another type would leave the test body and fail the test.
    try {
      ApplicationManager::Boot(c.name, 7, BootFlags::Default);
      ADD_FAILURE() << "no failure for " << String(c.name).ToUtf8();
    } catch (const OrvelException& e) {
      EXPECT_EQ(e.DisplayMessage(), String(c.message));
    }
    EXPECT_TRUE(ApplicationManager::IsRootApplication());
    // The argument is recorded before the boot fails, so it reads 7 even though the root
    // application stays.
    EXPECT_EQ(ApplicationManager::BootArg(), 7);
    EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u""));
  }
}

TEST_F(ApplicationManagerTest, BootFlagsHaveEveryBitOfTheFlag) {
  // The flags combine to 1 | 4 = 5. HasFlag asks for every bit: 5 has all of 4, but 4 lacks the 1
  // of 5, so the reversed question is false.
  const BootFlags both = BootFlags::Default | BootFlags::AdMob;
  EXPECT_TRUE(BootFlagsExtension::HasFlag(both, BootFlags::AdMob));
  EXPECT_TRUE(BootFlagsExtension::HasFlag(both, both));
  EXPECT_FALSE(BootFlagsExtension::HasFlag(BootFlags::AdMob, both));
  EXPECT_FALSE(BootFlagsExtension::HasFlag(both, BootFlags::BackToRoot));
}

TEST_F(ApplicationManagerTest, TheContainerBracketSetsAndRestoresFolderAndKey) {
  Contained(u"Mini", ByteArray{9, 8});
  Contained(u"Assembly-Vestra", ByteArray{7});
  // A folder other than the empty root, so that putting the old folder back can be told from
  // merely clearing it.
  Config::ROOT_FOLDER = String(u"outer/");
  struct Case {
    // A module's folder is its name with a slash, while the root assembly maps to the empty
    // folder.
    const char16_t* name;
    const char16_t* folder;
  } cases[] = {{u"Mini", u"Mini/"}, {u"Assembly-Vestra", u""}};
  for (const auto& c : cases) {
    ASSERT_NE(ApplicationManager::BeginContainerPlugin(c.name), nullptr);
    EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(c.folder));
    // Each successful Begin needs this call, which brings the outer folder back.
    ApplicationManager::EndAssemblyCall();
    EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"outer/"));
  }
  // For an unknown module no bracket is opened: the result is null, the folder is unchanged, and
  // EndAssemblyCall must not follow.
  EXPECT_EQ(ApplicationManager::BeginContainerPlugin(u"Missing"), nullptr);
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"outer/"));

  // This call opens and closes the bracket by itself. The plug-in saw "Mini/" while it ran, and
  // "outer/" is back afterwards.
  const auto data = ApplicationManager::GetGamePlayData(u"Mini", StringArray{String(u"level")});
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->count(String(u"level")), 1u);
  EXPECT_EQ(KeyPlugin::seenFolder, String(u"Mini/"));
  EXPECT_EQ(ApplicationManager::GetGamePlayData(u"Missing", StringArray()), nullptr);
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"outer/"));
}

TEST_F(ApplicationManagerTest, APluginThatCannotGiveItsKeyLeavesTheBracketClosed) {
  // Notes the folder and then throws, which shows both when the key is asked for and what is left
  // behind by the failure.
  class KeylessPlugin : public KeyPlugin {
   public:
    KeylessPlugin() : KeyPlugin(ByteArray()) {}
    ByteArray GetEncryptionKey() override {
      seenFolder = Config::ROOT_FOLDER.Get();
      throw sys::IOException(u"no key");
    }
  };
  ApplicationManager::RegisterModule(
      u"Keyless", {.ContainerPlugin = [] { return std::make_shared<KeylessPlugin>(); }, .RootPlugin = {}});
  Config::ROOT_FOLDER = String(u"outer/");
  // Cleared because the field is static and may still hold a folder from an earlier plug-in call.
  KeyPlugin::seenFolder = String();
  EXPECT_THROW(ApplicationManager::BeginContainerPlugin(u"Keyless"), sys::IOException);
  EXPECT_EQ(KeyPlugin::seenFolder, String(u"Keyless/")) << "the key is asked inside the bracket";
  // The folder is back without a call of EndAssemblyCall: a Begin that throws undoes its own
  // change.
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"outer/"));
  // The bracket still opens for a plug-in that has its key.
  Contained(u"Mini", ByteArray{9, 8});
  ASSERT_NE(ApplicationManager::BeginContainerPlugin(u"Mini"), nullptr);
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"Mini/"));
  ApplicationManager::EndAssemblyCall();
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"outer/"));
}

TEST_F(ApplicationManagerTest, KeysAreRegisteredOnceAndFoundByTheirBytes) {
  Contained(u"A", ByteArray{1, 2});
  Contained(u"B", ByteArray{3, 4});
  // Without a key argument the key comes from the module's container plug-in, here {1, 2}.
  ApplicationManager::RegisterEncryptionKey(u"A");
  ApplicationManager::RegisterEncryptionKey(u"A", ByteArray{5});  // the first key stays
  // A key that is passed in goes before the plug-in's own, so B gets {1, 2, 3} and not {3, 4}. A
  // blank name, as used below, registers nothing.
  ApplicationManager::RegisterEncryptionKey(u"B", ByteArray{1, 2, 3});
  ApplicationManager::RegisterEncryptionKey(u"Missing", ByteArray{6});  // no container plug-in
  ApplicationManager::RegisterEncryptionKey(u"  ", ByteArray{6});
  EXPECT_EQ(VectorOf(ApplicationManager::GetEncryptionKey(u"A")), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(VectorOf(ApplicationManager::GetEncryptionKey(u"B")), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_TRUE(ApplicationManager::GetEncryptionKey(u"Missing").IsNull());
  // The search compares whole keys. A's {1, 2} is a prefix of B's {1, 2, 3}, yet each finds its
  // own module, and {1} alone finds none and gives null.
  EXPECT_EQ(ApplicationManager::SearchKeyAssembly(ByteArray{1, 2, 3}), String(u"B"));
  EXPECT_EQ(ApplicationManager::SearchKeyAssembly(ByteArray{1, 2}), String(u"A"));
  EXPECT_TRUE(ApplicationManager::SearchKeyAssembly(ByteArray{1}).IsNull());
}

TEST_F(ApplicationManagerTest, SystemRecordsRoundTripThroughThePayload) {
  Contained(u"Mini", ByteArray{0x5A, 0xA5});
  ApplicationManager::RegisterEncryptionKey(u"Mini");
  // A module without records gives a count of zero in four bytes, not null; null is kept for a
  // module that is not registered, as checked further down.
  EXPECT_EQ(VectorOf(ApplicationManager::ReadSystemRecord(u"Mini")), (std::vector<uint8_t>{0, 0, 0, 0}));

  // Two records: "ab" and the empty record.
  const ByteArray payload{0, 0, 0, 2, 0, 0, 0, 2, 'a', 'b', 0, 0, 0, 0};
  // The payload is a big-endian 32-bit count followed by a 32-bit length and the bytes of each
  // record. Here that is a count of 2, length 2 with "ab", then length 0, 14 bytes in all. An
  // empty record therefore keeps its place.
  ApplicationManager::WriteSystemRecord(u"Mini", payload);
  EXPECT_EQ(VectorOf(ApplicationManager::ReadSystemRecord(u"Mini")), VectorOf(payload));
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u""));
  EXPECT_TRUE(ApplicationManager::ReadSystemRecord(u"Missing").IsNull());

  // A cut payload writes nothing.
  EXPECT_ANY_THROW(ApplicationManager::WriteSystemRecord(u"Mini", ByteArray{0, 0, 0, 3, 0, 0, 0, 1, 'x'}));
  // The cut payload announced three records but held just "x". The old records are still whole, so
  // the payload is checked to its end before anything is stored.
  EXPECT_EQ(VectorOf(ApplicationManager::ReadSystemRecord(u"Mini")), VectorOf(payload));
}

TEST_F(ApplicationManagerTest, ARecordScrambledWithAnotherRegisteredKeyIsReadWithThatKey) {
  Contained(u"Mini", ByteArray{0x5A, 0xA5});
  Contained(u"Other", ByteArray{0x0F, 0xF0, 0x33});
  ApplicationManager::RegisterEncryptionKey(u"Other");
  // Written under Other's key into Mini's folder; Mini has no registered key.
  RecordStore::OpenRecordStore(0, u"Mini", ByteArray{0x0F, 0xF0, 0x33})->WriteRecord(0, BytesOf("hi"));
  EXPECT_EQ(VectorOf(ApplicationManager::ReadSystemRecord(u"Mini")),
            (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 2, 'h', 'i'}));

  // The key {0x44} belongs to no registered module, so record 1 cannot be read. Record 0 is still
  // fine, but one unreadable record fails the whole read instead of giving a partial payload.
  RecordStore::OpenRecordStore(0, u"Mini", ByteArray{0x44})->WriteRecord(1, BytesOf("no"));
  EXPECT_THROW(ApplicationManager::ReadSystemRecord(u"Mini"), IllegalFileException);
  // The folder is put back on the throwing path as well.
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u""));
}

class Purse : public IRootPlugin {
 public:
  int32_t GetCoin() override { return 42; }
  bool CheckCoin(int32_t num) override { return num <= 42; }
  bool UseCoin(int32_t) override { return false; }
};

TEST_F(ApplicationManagerTest, TheRootPluginIsCalledInTheRootFolderAndCached) {
  int made = 0;
  // Counts how often the factory runs. The factory refers to the local counter, so it must not be
  // called once this test has ended.
  ApplicationManager::RegisterModule(u"Assembly-Vestra", {.ContainerPlugin = {}, .RootPlugin = [&made] {
                                                            ++made;
                                                            return std::make_shared<Purse>();
                                                          }});
  // Starts from a module's folder, so the switch to the root and the way back can both be seen.
  Config::ROOT_FOLDER = String(u"Mini/");
  String folder;
  // The callback takes a pointer and handles null itself; -1 would show that no root plug-in was
  // found.
  const int32_t coins = ApplicationManager::InvokeRootPlugin<int32_t>([&folder](IRootPlugin* p) {
    folder = Config::ROOT_FOLDER.Get();
    return p ? p->GetCoin() : -1;
  });
  EXPECT_EQ(coins, 42);
  EXPECT_EQ(folder, String(u""));
  EXPECT_EQ(Config::ROOT_FOLDER.Get(), String(u"Mini/"));
  EXPECT_EQ(ApplicationManager::GetRootPlugin(), ApplicationManager::GetRootPlugin());
  // One instance serves InvokeRootPlugin and both GetRootPlugin calls, so the factory ran once.
  EXPECT_EQ(made, 1);
  EXPECT_THROW(ApplicationManager::InvokeRootPlugin<int32_t>(nullptr), sys::ArgumentNullException);
}

}  // namespace
}  // namespace orvel

namespace orvel {
namespace {

// One field of each kind that a back-up has to handle: a plain value, an array, an array of arrays
// and a string.
struct Statics {
  static inline int32_t count = 0;
  static inline IntArray table;
  static inline Array<IntArray> grid;
  static inline String name;
};

class StaticStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ApplicationManager::ResetForTest();
    ReflectionUtil::ResetForTest();
    // Registers the addresses of the fields under the root assembly's name, which is how the
    // manager finds them when given a null or empty name.
    ReflectionUtil::Register(ReflectedType(u"Assembly-Vestra", u"game.Statics")
                                 .StaticField(u"count", &Statics::count)
                                 .StaticField(u"table", &Statics::table)
                                 .StaticField(u"grid", &Statics::grid)
                                 .StaticField(u"name", &Statics::name));
    // Static fields keep their values between tests, so each test starts from these known ones.
    Statics::count = 3;
    Statics::table = IntArray{1, 2};
    Statics::grid = Array<IntArray>{IntArray{5}};
    Statics::name = String(u"start");
  }
  void TearDown() override {
    ApplicationManager::ResetForTest();
    ReflectionUtil::ResetForTest();
    Statics::table = IntArray();
    Statics::grid = Array<IntArray>();
  }
};

TEST_F(StaticStateTest, RestoringGivesTheBackedUpValuesAndFreshArrays) {
  // Nothing is backed up yet. The null name used here and below stands for "Assembly-Vestra", and
  // a back-up belongs to one module, so "Mini" still has none afterwards.
  EXPECT_FALSE(ApplicationManager::CheckBackupedStaticFields(String()));
  ApplicationManager::BackupStaticFields(String());
  EXPECT_TRUE(ApplicationManager::CheckBackupedStaticFields(u"Assembly-Vestra"));
  EXPECT_FALSE(ApplicationManager::CheckBackupedStaticFields(u"Mini"));

  // Changes after the back-up, in place and by replacement.
  Statics::count = 9;
  // Writes into the existing array. If the back-up had kept the same array instead of a copy, the
  // 100 would be in it too, and the restore could not give 1 back.
  Statics::table[0] = 100;
  // The same one level deeper: the inner arrays must be copied as well, not just the outer one.
  Statics::grid[0][0] = 500;
  Statics::name = String(u"changed");
  ApplicationManager::RestoreStaticFields(String());
  EXPECT_EQ(Statics::count, 3);
  EXPECT_EQ(Statics::table[0], 1);
  EXPECT_EQ(Statics::grid[0][0], 5);
  EXPECT_EQ(Statics::name, String(u"start"));

  // The restored arrays are copies: changing them leaves the back-up alone.
  Statics::table[1] = 200;
  Statics::grid[0][0] = 600;
  // A second restore from the same back-up. It gives 2 and 5 again, so the first restore neither
  // used the back-up up nor handed out its own arrays.
  ApplicationManager::RestoreStaticFields(u"");
  EXPECT_EQ(Statics::table[1], 2);
  EXPECT_EQ(Statics::grid[0][0], 5);
}

}  // namespace
}  // namespace orvel
