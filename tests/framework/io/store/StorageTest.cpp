#include "framework/io/store/Storage.h"

#include <gtest/gtest.h>

#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/util/NotPermitException.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "tests/support/RecordingAndroid.h"

namespace storetest {
namespace {

class StorageTest : public StoreTest {};

TEST_F(StorageTest, RecordFolderEndsInRsAndTheRootFolderWithoutItsSlashes) {
  const String base = String::FromUtf8(dataPath_.string());
  EXPECT_EQ(Storage::GetFolder(Storage::MEDIA_RECORDSTORE), base + u"/rs");
  EXPECT_EQ(Storage::GetFolder(Storage::MEDIA_DATAFOLDER), base + u"/files");
  EXPECT_TRUE(Storage::GetFolder(Storage::MEDIA_HEAP).IsNull());
  EXPECT_EQ(Storage::Open(Storage::MEDIA_RECORDSTORE, true)->Folder(), base + u"/rs/");
  Config::ROOT_FOLDER = String(u"a/b/");
  EXPECT_EQ(Storage::Open(Storage::MEDIA_RECORDSTORE, true)->Folder(), base + u"/rs/ab");
  EXPECT_EQ(Storage::Open(Storage::MEDIA_RECORDSTORE, true, u"guest/")->Folder(), base + u"/rs/guest");
}

TEST_F(StorageTest, SubfolderNamesCreateTheirFolderAndAreListedWithIt) {
  auto s = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
  s->Write(u"sub/x", BytesOf("xx"));
  s->Write(u"top", ByteArray());
  EXPECT_EQ(ReadFileBytes(dataPath_ / "files" / "sub" / "x"), VectorOf(BytesOf("xx")));
  const StringArray files = s->GetFiles();
  ASSERT_EQ(files.Length(), 2);
  EXPECT_EQ(files[0], String(u"sub/x"));
  EXPECT_EQ(files[1], String(u"top"));
  EXPECT_EQ(s->GetSize(u"top"), 0);
  EXPECT_TRUE(s->Exists(u"sub/"));
  s->Delete(u"sub/");
  EXPECT_FALSE(fs::exists(dataPath_ / "files" / "sub"));
}

TEST_F(StorageTest, MissingFilesReadAsNoneAndSizeMinusOne) {
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_EQ(s->GetFiles().Length(), 0);
  EXPECT_TRUE(s->Read(u"0001").IsNull());
  EXPECT_EQ(s->GetSize(u"0001"), -1);
  EXPECT_FALSE(s->Exists(u"0001"));
  s->Delete(u"0001");
  EXPECT_TRUE(Storage::Read(Storage::MEDIA_RECORDSTORE, true, u"0001").IsNull());
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
  auto s = Storage::Open(Storage::MEDIA_DATAFOLDER, false);
  const char16_t* refused[] = {u"/etc/passwd", u"C:x", u"c:/x", u"../x", u"a/../../x", u"a//b",
                               u"./x",         u"a\\b", u"",    u"..",  u"sub/./x"};
  for (const char16_t* name : refused) {
    EXPECT_THROW(s->Write(name, BytesOf("x")), sys::ArgumentException) << String(name);
    EXPECT_THROW(s->Read(name), sys::ArgumentException) << String(name);
    EXPECT_THROW(s->Exists(name), sys::ArgumentException) << String(name);
    EXPECT_THROW(s->Delete(name), sys::ArgumentException) << String(name);
    EXPECT_THROW(s->GetSize(name), sys::ArgumentException) << String(name);
  }
  EXPECT_FALSE(fs::exists(dataPath_ / "x"));
  EXPECT_FALSE(fs::exists(temp_.Path() / "x"));
}

TEST(StoragePlainNames, OnlyNamesThatStayOneFileOfTheFolderArePlain) {
  const struct {
    const char16_t* name;
    bool plain;
  } cases[] = {
      {u"gm7.png", true},       {u"gm7_b.png", true},   {u"a b&c+d.png", true}, {u"春.png", true},
      {u"x.y.png", true},       {u"", false},           {u".", false},          {u"..", false},
      {u"gm7...png", false},    {u"gm7../x.png", false}, {u"gm7/x.png", false},  {u"/x.png", false},
      {u"gm7\\x.png", false},   {u"c:x.png", false},    {u"a\tb.png", false},   {u"a\nb.png", false},
      {u"a\x7F.png", false},
  };
  for (const auto& c : cases) EXPECT_EQ(orvel::Storage::IsPlainName(c.name), c.plain) << sys::String(c.name).ToUtf8();
  EXPECT_FALSE(orvel::Storage::IsPlainName(sys::String())) << "none";
}

TEST_F(StorageTest, RootFoldersAndApplicationNamesOtherThanOneFolderAreRefused) {
  struct Case {
    const char16_t* name;
    bool refused;
  };
  const Case cases[] = {
      {u"..", true},   {u"../", true}, {u".", true},      {u"/../", true}, {u"a\\b", true},
      {u"c:x", true},  {u"a..", false}, {u"guest", false}, {u"..a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.name));
    Config::ROOT_FOLDER = String(c.name);
    if (c.refused) {
      EXPECT_THROW(Storage::Open(Storage::MEDIA_RECORDSTORE, true), sys::ArgumentException);
      EXPECT_THROW(Storage::Open(Storage::MEDIA_DATAFOLDER, true), sys::ArgumentException);
    } else {
      EXPECT_NO_THROW(Storage::Open(Storage::MEDIA_RECORDSTORE, true));
    }
    Config::ROOT_FOLDER = String(u"");
    if (c.refused) {
      EXPECT_THROW(Storage::Open(Storage::MEDIA_RECORDSTORE, true, c.name), sys::ArgumentException);
    } else {
      EXPECT_NO_THROW(Storage::Open(Storage::MEDIA_RECORDSTORE, true, c.name));
    }
  }
  // A name holding NUL.
  EXPECT_THROW(Storage::Open(Storage::MEDIA_RECORDSTORE, true, String(std::u16string(u"a\0b", 3))),
               sys::ArgumentException);
  // Empty keeps its meaning: the medium's folder itself.
  EXPECT_EQ(Storage::Open(Storage::MEDIA_RECORDSTORE, true, u"")->Folder(),
            String::FromUtf8(dataPath_.string()) + u"/rs/");
}

// No operation follows a symbolic link below the medium's folder to a file
// or folder outside it.
class StorageLinkTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    outside_ = temp_.Path() / "outside";
    WriteFileBytes(outside_ / "secret", {7, 7, 7});
    fs::create_directories(RecordFolder());
  }
  std::vector<uint8_t> Secret() const { return ReadFileBytes(outside_ / "secret"); }
  fs::path outside_;
};

TEST_F(StorageLinkTest, ALinkedFileIsNeitherReadNorWrittenThrough) {
  fs::create_symlink(outside_ / "secret", RecordFolder() / "0001");
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_THROW(s->Read(u"0001"), sys::IOException);
  EXPECT_THROW(s->Write(u"0001", BytesOf("new")), sys::IOException);
  EXPECT_THROW(s->GetSize(u"0001"), sys::IOException);
  EXPECT_EQ(s->GetFiles().Length(), 0);
  EXPECT_EQ(Secret(), (std::vector<uint8_t>{7, 7, 7}));
}

TEST_F(StorageLinkTest, ALinkedFolderOnTheWayIsRefusedForEveryOperation) {
  fs::create_directory_symlink(outside_, RecordFolder() / "sub");
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_THROW(s->Read(u"sub/secret"), sys::IOException);
  EXPECT_THROW(s->Write(u"sub/secret", BytesOf("new")), sys::IOException);
  EXPECT_THROW(s->Write(u"sub/other", BytesOf("new")), sys::IOException);
  EXPECT_THROW(s->Delete(u"sub/secret"), sys::IOException);
  EXPECT_THROW(s->Delete(u"sub/"), sys::IOException);
  EXPECT_EQ(s->GetFiles().Length(), 0);
  EXPECT_EQ(Secret(), (std::vector<uint8_t>{7, 7, 7}));
  EXPECT_FALSE(fs::exists(outside_ / "other"));
}

TEST_F(StorageLinkTest, ALinkedApplicationFolderIsRefused) {
  fs::create_directory_symlink(outside_, RecordFolder() / "guest");
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true, u"guest");
  EXPECT_THROW(s->Read(u"secret"), sys::IOException);
  EXPECT_THROW(s->Delete(u"secret"), sys::IOException);
  EXPECT_THROW(s->GetFiles(), sys::IOException);
  EXPECT_THROW(s->RemoveAllEntries(), sys::IOException);
  EXPECT_EQ(Secret(), (std::vector<uint8_t>{7, 7, 7}));
}

TEST_F(StorageLinkTest, APlantedTemporaryLinkIsReplacedNotWrittenThrough) {
  fs::create_symlink(outside_ / "secret", RecordFolder() / ".0001.tmp");
  Storage::Open(Storage::MEDIA_RECORDSTORE, true)->Write(u"0001", BytesOf("new"));
  EXPECT_EQ(Secret(), (std::vector<uint8_t>{7, 7, 7}));
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0001"), VectorOf(BytesOf("new")));
  EXPECT_FALSE(fs::is_symlink(RecordFolder() / "0001"));
}

TEST_F(StorageLinkTest, RemovingEverythingRemovesLinksAsLinks) {
  fs::create_symlink(outside_ / "secret", RecordFolder() / "0001");
  fs::create_directory_symlink(outside_, RecordFolder() / "sub");
  Storage::Open(Storage::MEDIA_RECORDSTORE, true)->RemoveAllEntries();
  EXPECT_TRUE(fs::is_empty(RecordFolder()));
  EXPECT_EQ(Secret(), (std::vector<uint8_t>{7, 7, 7}));
}

// Fails the removal of one file name.
class RefusingRemoveIo : public FileIo {
 public:
  explicit RefusingRemoveIo(std::string name) : name_(std::move(name)) {}
  void Remove(const fs::path& path) override {
    if (path.filename() == name_) ThrowErrno(EBUSY, "cannot delete", path);
    FileIo::Remove(path);
  }

 private:
  std::string name_;
};

TEST_F(StorageTest, RemovingEverythingGoesOnPastAFailureAndNamesIt) {
  for (const char* name : {"0001", "0002", "0003"}) WriteFileBytes(RecordFolder() / name, {1});
  FileIo::Install(std::make_shared<RefusingRemoveIo>("0002"));
  try {
    Storage::Open(Storage::MEDIA_RECORDSTORE, true)->RemoveAllEntries();
    ADD_FAILURE() << "no failure was raised";
  } catch (const sys::IOException& e) {
    EXPECT_TRUE(e.Message().Contains(String::FromUtf8((RecordFolder() / "0002").string()))) << e.Message();
  }
  EXPECT_FALSE(fs::exists(RecordFolder() / "0001"));
  EXPECT_TRUE(fs::exists(RecordFolder() / "0002"));
  EXPECT_FALSE(fs::exists(RecordFolder() / "0003"));
}

TEST_F(StorageTest, MediaWithoutFoldersAndTheHeap) {
  EXPECT_EQ(Storage::Open(Storage::MEDIA_MEMORY, false), nullptr);
  EXPECT_EQ(Storage::Open(17, false), nullptr);
  auto heap = Storage::Open(Storage::MEDIA_HEAP, false);
  const ByteArray data = BytesOf("kept by reference");
  heap->Write(u"a", data);
  heap->Write(u"b", BytesOf("b"));
  EXPECT_EQ(heap->Read(u"a").Data(), data.Data());
  EXPECT_EQ(heap->searchHeapFile(u"b"), 1);
  heap->Write(u"a", BytesOf("new"));
  EXPECT_EQ(heap->GetSize(u"a"), 3);
  heap->Delete(u"a");
  EXPECT_EQ(heap->GetFiles().Length(), 1);
  EXPECT_EQ(heap->searchHeapFile(u"a"), -1);

  Config::USE_HEAP_STORAGE = false;
  try {
    Storage::Open(Storage::MEDIA_HEAP, false);
    FAIL() << "opened the heap without its switch";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"media not found"));
  }
}

TEST_F(StorageTest, FileNamesOfTheEightThreeRule) {
  const Storage s(Storage::MEDIA_DATAFOLDER, false);
  const std::pair<const char16_t*, bool> cases[] = {
      {u"abcdefgh", true}, {u"abcdefghi", false}, {u"a.txt", true}, {u"a.text", false},
      {u".txt", false},    {u"", false},          {u"abcdefgh.a", true}, {u"abcdefghi.a", false}};
  for (const auto& [name, fits] : cases) EXPECT_EQ(s._filenameCheck(name), fits) << String(name);
}

TEST_F(StorageTest, NothingIsWrittenWhileInputIsRecordedOrReplayed) {
  for (int32_t mode : {1, 2}) {
    ActionReplay::Mode = mode;
    Storage::Write(Storage::MEDIA_RECORDSTORE, true, u"0001", BytesOf("x"));
    EXPECT_FALSE(fs::exists(RecordFolder() / "0001")) << mode;
  }
}

class DenyingIo : public FileIo {
 public:
  int OpenForWrite(const fs::path& path) override {
    ++opens;
    ThrowErrno(EACCES, "cannot create", path);
  }
  int opens = 0;
};

TEST_F(StorageTest, AccessDenialBecomesTheStoragePermissionError) {
  FileIo::Install(std::make_shared<DenyingIo>());
  try {
    Storage::Write(Storage::MEDIA_RECORDSTORE, true, u"0001", BytesOf("x"));
    FAIL() << "the write went through";
  } catch (const NotPermitException& e) {
    EXPECT_EQ(e.Type(), PermissionType::Storage);
    EXPECT_TRUE(e.Message().EndsWith(u"/Write:0001")) << e.Message();
    EXPECT_TRUE(static_cast<bool>(e.InnerException()));
  }
}

// On the phone the record folder sits under data/data/<package>.
class DeviceStorageTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    device_ = std::make_unique<testsupport::ScopedAndroid>();
    IApplication::SetDataPath(u"/storage/emulated/0/Android/data/com.example.game/files");
  }
  void TearDown() override {
    device_.reset();
    StoreTest::TearDown();
  }
  fs::path Device() const { return temp_.Path() / "device"; }
  std::unique_ptr<testsupport::ScopedAndroid> device_;
};

TEST_F(DeviceStorageTest, RecordFolderLiesUnderThePackageFolderOrTheUsersFolder) {
  EXPECT_EQ(Storage::GetFolder(Storage::MEDIA_RECORDSTORE), String(u"data/data/com.example.game/rs"));
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_EQ(s->Folder(), String(u"data/data/com.example.game/rs/"));
  s->Write(u"0001", BytesOf("x"));
  EXPECT_TRUE(fs::exists(Device() / "data/data/com.example.game/rs/0001"));
  EXPECT_EQ(engine::PreferenceStore::GetInt(u"_storage_path", -1), 1);
  Config::MULTI_USER_ENABLE = true;  // the owner keeps the package folder
  EXPECT_EQ(Storage::GetFolder(Storage::MEDIA_DATAFOLDER), String(u"data/data/com.example.game/files"));
}

TEST_F(DeviceStorageTest, AnUnwritableFolderMovesUnderThePersistentPathAndIsRemembered) {
  auto denying = std::make_shared<DenyingIo>();
  FileIo::Install(denying);
  Config::ROOT_FOLDER = String(u"app/");
  auto s = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_EQ(s->Folder(), String::FromUtf8((temp_.Path() / "persistent").string()) + u"/rs/app");
  EXPECT_EQ(denying->opens, 1);
  EXPECT_EQ(PlayerPrefs::GetInt(u"_storage_path", -1), 0);
  EXPECT_EQ(engine::PreferenceStore::GetInt(u"app__storage_path", -1), 0);

  // A later start takes the remembered answer without testing again.
  Storage::ResetForTest();
  FileIo::Install(nullptr);
  engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
  auto again = Storage::Open(Storage::MEDIA_RECORDSTORE, true);
  EXPECT_EQ(again->Folder(), s->Folder());
  EXPECT_FALSE(fs::exists(Device() / "data/data/com.example.game/rs/app/storage_test.bin"));
}

TEST(PlayerPrefsKeys, TheApplicationsPrefixComesFirst) {
  struct Case {
    const char16_t* root;
    bool multiple;
    const char16_t* key;
  } cases[] = {{u"a/b/", false, u"a_b_x"}, {u"a/b/", true, u"a_b_x"}, {u"", true, u"root_x"}, {u"", false, u"x"}};
  for (const auto& c : cases) {
    Config::ROOT_FOLDER = String(c.root);
    Config::MULTIPLE_PACKAGE = c.multiple;
    EXPECT_EQ(PlayerPrefs::GetKey(u"x"), String(c.key)) << String(c.root) << c.multiple;
  }
  Config::ROOT_FOLDER = String(u"");
  Config::MULTIPLE_PACKAGE = false;
}

TEST_F(StorageTest, PlayerPrefsStoreUnderTheKeyAndDeleteAllIsRefusedWhenShared) {
  Config::ROOT_FOLDER = String(u"g/");
  PlayerPrefs::SetInt(u"n", 7);
  PlayerPrefs::SetString(u"s", u"text");
  PlayerPrefs::SetFloat(u"f", 1.5f);
  EXPECT_EQ(engine::PreferenceStore::GetInt(u"g_n", 0), 7);
  EXPECT_EQ(PlayerPrefs::GetString(u"s"), String(u"text"));
  EXPECT_EQ(PlayerPrefs::GetFloat(u"f"), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(u"missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetString(u"missing"), String(u""));
  EXPECT_EQ(PlayerPrefs::GetInt(u"missing", 9), 9);
  PlayerPrefs::DeleteKey(u"s");
  EXPECT_FALSE(PlayerPrefs::HasKey(u"s"));

  Config::MULTIPLE_PACKAGE = true;
  try {
    PlayerPrefs::DeleteAll();
    FAIL() << "DeleteAll ran in a shared store";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), String(u"DeleteAll は使えません。"));
  }
  EXPECT_TRUE(PlayerPrefs::HasKey(u"n"));
  Config::MULTIPLE_PACKAGE = false;
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey(u"n"));
  EXPECT_FALSE(PlayerPrefs::IsFileSystem());
}

}  // namespace
}  // namespace storetest
