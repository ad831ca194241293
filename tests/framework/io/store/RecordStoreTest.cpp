/*
 * Checks how RecordStore keeps numbered records on disk, comparing what its calls return with the
 * bytes and file names found in the record folder. RecordStoreTest installs a known key and runs
 * Setup before each test, so expected file contents can be worked out by hand. Keys, configuration
 * flags, the resource list and the preference mode are set through static members, which makes the
 * order of calls inside a test matter. MemoryPreferences stands behind the Android calls when
 * records go to preferences instead of files. TestDataTest covers the question asked when a store
 * is first constructed and the files written after the answer.
 */
#include "framework/io/store/RecordStore.h"

#include <gtest/gtest.h>

#include <map>

#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/CRC64.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "tests/framework/io/store/StoreFixture.h"
#include "framework/platform/util/StringUtil.h"
#include "tests/support/Bytes.h"
#include "tests/support/RecordingAndroid.h"

namespace storetest {
namespace {

// Its length of four is repeated as the literal 4 in Plain; a key of another length needs that
// changed too.
const ByteArray kKey{0x5A, 0x13, 0xC4, 0x7E};

// Gives each test a store set up with kKey. Tests either go through the static calls, which take a
// store number and a record number, or open a store object; both reach the same files.
class RecordStoreTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The key has to be in place before a record is written or read. Clone hands over separate
    // bytes, so kKey stays as Plain needs it whatever happens to the installed key.
    Encrypter::SetEncryptionKey(kKey.Clone());
    RecordStore::Setup();
  }
  // The stored bytes of a record file, unscrambled with the test key.
  std::vector<uint8_t> Plain(const std::string& name) {
    auto bytes = ReadFileBytes(RecordFolder() / name);
    // Scrambling is an XOR with the key repeated from the first byte of the file, checksum
    // included, so the same XOR undoes it. Byte 8, the first data byte, meets key byte 8 % 4 = 0,
    // which is 0x5A.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= kKey[static_cast<int32_t>(i % 4)];
    return bytes;
  }
};

// A name is the store digit followed by the record number padded to at least three digits. Store 3
// record 7 gives "3" + "007"; record 1000 is not cut and gives the five characters "01000".
TEST_F(RecordStoreTest, RecordNamesPadTheRecordNumberToThreeDigits) {
  struct Case {
    int32_t rs, rc;
    const char16_t* name;
  } cases[] = {{0, 1, u"0001"}, {3, 7, u"3007"}, {0, 1000, u"01000"}, {2, 15, u"2015"}, {0, 1234, u"01234"},
               {9, 999, u"9999"}};
  for (const auto& c : cases) EXPECT_EQ(RecordStore::GetFileName(c.rs, c.rc), String(c.name)) << c.rs << "/" << c.rc;
}

// With the store number held to one digit, the first character of a name always tells the store,
// so no two pairs can meet in one file. Negative numbers of either kind are refused as well.
TEST_F(RecordStoreTest, NumbersThatWouldShareANameAreRefused) {
  // Store 11 record 0 and store 1 record 1000 would both be "11000".
  const std::pair<int32_t, int32_t> refused[] = {{11, 0}, {10, 0}, {-1, 5}, {0, -1}, {100, 3}};
  for (const auto& [rs, rc] : refused) {
    EXPECT_THROW(RecordStore::GetFileName(rs, rc), sys::ArgumentOutOfRangeException) << rs << "/" << rc;
  }
  EXPECT_THROW(RecordStore::OpenRecordStore(10), sys::ArgumentOutOfRangeException);
  // The pair that remains valid keeps the contested name: store 1 record 1000 is "1" + "1000".
  EXPECT_EQ(RecordStore::GetFileName(1, 1000), String(u"11000"));
}

TEST_F(RecordStoreTest, FileHoldsTheBigEndianChecksumThenTheDataAllScrambled) {
  RecordStore::WriteRecord(0, 1, BytesOf("abc"));
  // Four zero bytes lead because the checksum takes eight bytes and its value here fits in the
  // lower four. The data follows directly, with no length field; its length is the file size less
  // 8.
  EXPECT_EQ(Plain("0001"), (std::vector<uint8_t>{0, 0, 0, 0, 0x35, 0x9A, 0x67, 0xD0, 'a', 'b', 'c'}));
  EXPECT_NE(ReadFileBytes(RecordFolder() / "0001"), Plain("0001"));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(BytesOf("abc")));
  // The size counts the stored file and not the data: 8 checksum bytes + 3 data bytes = 11.
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetRecordSize(1), 11);
}

// A missing record and an empty one both read as zero bytes. Callers tell them apart by
// ExistRecord, or by GetRecordSize, which is -1 for a missing record and 8 for an empty one.
TEST_F(RecordStoreTest, MissingAndAddedRecordsReadAsEmpty) {
  auto store = RecordStore::OpenRecordStore(0);
  EXPECT_EQ(store->ReadRecord(4).Length(), 0);
  EXPECT_EQ(store->GetRecordSize(4), -1);
  EXPECT_FALSE(store->ExistRecord(4));

  // The argument 100 does not become the data's length: the new record is empty. The return value
  // is the number given to the record, so the next AddRecord gets 1.
  EXPECT_EQ(store->AddRecord(100), 0);
  EXPECT_EQ(store->AddRecord(BytesOf("xy")), 1);
  // The empty record is its 8-byte checksum of nothing (0), scrambled.
  EXPECT_EQ(Plain("0000"), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(store->ReadRecord(0).Length(), 0);
  EXPECT_EQ(VectorOf(store->ReadRecord(1)), VectorOf(BytesOf("xy")));
  EXPECT_TRUE(store->ExistRecord(0));
  EXPECT_EQ(store->GetNumRecords(), 2);

  store->WriteRecord(0, ByteArray(0));
  EXPECT_EQ(store->GetRecordSize(0), 8);
  EXPECT_EQ(store->ReadRecord(0).Length(), 0);
}

TEST_F(RecordStoreTest, EveryFlippedByteRaisesIllegalFile) {
  RecordStore::WriteRecord(0, 2, BytesOf("saved game"));
  const auto good = ReadFileBytes(RecordFolder() / "0002");
  for (std::size_t i = 0; i < good.size(); ++i) {
    // One low and one high bit are tried in each position, so damage has to be noticed both in the
    // eight checksum bytes and in the data behind them.
    for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}}) {
      // Starts again from the good bytes each time, so that exactly one bit is wrong in the file
      // being read.
      auto bad = good;
      bad[i] ^= flip;
      WriteFileBytes(RecordFolder() / "0002", bad);
      EXPECT_THROW(RecordStore::ReadRecord(0, 2), IllegalFileException) << "byte " << i;
    }
  }
}

// A file of zero bytes counts as damage too. Only a file that does not exist reads as empty, since
// even an empty record stores its checksum.
TEST_F(RecordStoreTest, FilesShorterThanTheChecksumAreDamageNotEmptyRecords) {
  for (std::size_t size = 0; size < 8; ++size) {
    WriteFileBytes(RecordFolder() / "0003", std::vector<uint8_t>(size, 0x5A));
    EXPECT_THROW(RecordStore::ReadRecord(0, 3), IllegalFileException) << size << " bytes";
  }
}

TEST_F(RecordStoreTest, RecordsBeyondTheCapAreDamageAndNeverWritten) {
  // A sparse file costs no disk: only its size says it is damage.
  const auto path = RecordFolder() / "0003";
  WriteFileBytes(path, {});
  // Growing the file by resize leaves its contents as zeros. The limit applies to the whole file,
  // checksum included.
  fs::resize_file(path, static_cast<std::uintmax_t>(RecordStore::RECORD_BYTES_MAX) + 1);
  EXPECT_THROW(RecordStore::ReadRecord(0, 3), IllegalFileException);
  // 1 << 31 is 2147483648, one more than an int32_t can hold, so the size must be compared before
  // it is narrowed to 32 bits.
  fs::resize_file(path, std::uintmax_t{1} << 31);  // beyond what a size field holds
  EXPECT_THROW(RecordStore::ReadRecord(0, 3), IllegalFileException);

  // The largest record is written and read; one byte more leaves the old one.
  RecordStore::WriteRecord(0, 4, BytesOf("old"));
  // The checksum is taken off the limit, so the file comes out at exactly RECORD_BYTES_MAX bytes,
  // the largest size still accepted.
  ByteArray largest(RecordStore::RECORD_BYTES_MAX - RecordStore::CRC_SIZE);
  largest[largest.Length() - 1] = 7;
  RecordStore::WriteRecord(0, 5, largest);
  EXPECT_EQ(RecordStore::ReadRecord(0, 5).Length(), largest.Length());
  EXPECT_THROW(RecordStore::WriteRecord(0, 4, ByteArray(largest.Length() + 1)), sys::IOException);
  // Record 4 exists and record 6 does not. The refusal has to come before either is touched: 4
  // keeps its old data and no file appears for 6.
  const int32_t both[] = {4, 6};
  EXPECT_THROW(RecordStore::OpenRecordStore(0)->WriteRecords(both, ByteArray(largest.Length() + 1)), sys::IOException);
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 4)), VectorOf(BytesOf("old")));
  EXPECT_FALSE(fs::exists(RecordFolder() / "0006"));
}

// The number of records is the highest record number plus one, not the number of files. Store 0
// has "0000" and "0002" and reports 3 although record 1 is absent; store 1 has only "1005" and
// reports 6.
TEST_F(RecordStoreTest, CountingIgnoresBackupsTemporariesAndOtherNames) {
  for (const char* name : {"0000", "0002", "0002_backup", "1005", "notes.txt", ".0007.tmp", "01000"}) {
    WriteFileBytes(RecordFolder() / name, {1});
  }
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 3);
  EXPECT_EQ(RecordStore::OpenRecordStore(1)->GetNumRecords(), 6);
  EXPECT_EQ(RecordStore::OpenRecordStore(2)->GetNumRecords(), 0);
}

// The count is no upper bound for record numbers from 1000 on: "01000" counts as number 0, which
// gives 0 + 1 = 1, yet the record can still be read under 1000.
TEST_F(RecordStoreTest, RecordOneThousandCountsAsRecordZero) {
  RecordStore::WriteRecord(0, 1000, BytesOf("far"));
  EXPECT_TRUE(fs::exists(RecordFolder() / "01000"));
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 1);
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1000)), VectorOf(BytesOf("far")));
}

// The write empties the first slot of the caller's own array. A caller that needs the block
// afterwards has to keep another handle to it.
TEST_F(RecordStoreTest, WritingPiecesClearsTheCallersFirstPiece) {
  Array<ByteArray> pieces{BytesOf("big block")};
  RecordStore::OpenRecordStore(0)->WriteRecord(5, pieces);
  EXPECT_TRUE(pieces[0].IsNull());
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 5)), VectorOf(BytesOf("big block")));
}

TEST_F(RecordStoreTest, AStoreKeyOfItsOwnScramblesInsteadOfTheCurrentKey) {
  const ByteArray own{0x11, 0x22, 0x33};
  RecordStore::OpenRecordStore(0, u"", own)->WriteRecord(1, BytesOf("mine"));
  EXPECT_EQ(VectorOf(RecordStore::OpenRecordStore(0, u"", own)->ReadRecord(1)), VectorOf(BytesOf("mine")));
  // The static call unscrambles with the current key, which yields other bytes, and the checksum
  // then fails. A wrong key therefore shows up as a damaged file, not as an error of its own.
  EXPECT_THROW(RecordStore::ReadRecord(0, 1), IllegalFileException);
}

TEST_F(RecordStoreTest, AContainedApplicationKeepsItsRecordsInItsOwnFolder) {
  // The slash is dropped from the application name, so "sub/app" becomes the single folder
  // "subapp" and not a folder inside another.
  RecordStore::OpenRecordStore(0, u"sub/app", ByteArray())->WriteRecord(1, BytesOf("guest"));
  EXPECT_TRUE(fs::exists(RecordFolder() / "subapp" / "0001"));
  EXPECT_FALSE(fs::exists(RecordFolder() / "0001"));
}

// RemoveAllRecord is not limited to its own store: called on store 0, it also deletes store 3's
// "3001" and a file in a subfolder. RemoveLastRecord takes away just the highest record, here
// "0000".
TEST_F(RecordStoreTest, RemoveAllDeletesEveryFileOfTheFolder) {
  RecordStore::WriteRecord(0, 0, BytesOf("a"));
  RecordStore::WriteRecord(3, 1, BytesOf("b"));
  WriteFileBytes(RecordFolder() / "sub" / "x", {1});
  auto store = RecordStore::OpenRecordStore(0);
  store->RemoveLastRecord();
  EXPECT_FALSE(fs::exists(RecordFolder() / "0000"));
  store->RemoveAllRecord();
  EXPECT_TRUE(store->GetNumRecords() == 0 && !fs::exists(RecordFolder() / "3001") &&
              !fs::exists(RecordFolder() / "sub" / "x"));
}

// A file whose name is no record name is deleted all the same, but is mentioned on the console;
// the proper record "0001" goes without a message. The bytes 0xFF 0xFE are not valid UTF-8, so a
// name that cannot be decoded must not stop the removal.
TEST_F(RecordStoreTest, RemoveAllDeletesStrayNamesTooAndReportsThem) {
  RecordStore::WriteRecord(0, 1, BytesOf("a"));
  RecordStore::WriteRecord(0, 3, BytesOf("b"));
  WriteFileBytes(RecordFolder() / "0002:old", {1});
  WriteFileBytes(RecordFolder() / "0004\xff\xfe", {1});
  testsupport::ConsoleCapture console;
  RecordStore::OpenRecordStore(0)->RemoveAllRecord();
  EXPECT_TRUE(fs::is_empty(RecordFolder()));
  EXPECT_TRUE(console.Contains(u"0002:old"));
  EXPECT_TRUE(console.Contains(u"0004"));
  EXPECT_FALSE(console.Contains(u"0001"));
}

// Opening itself throws, so there is no store object through which RemoveAllRecord could reach the
// parent folder. With the slash dropped, "../" is ".." again, which is why the check has to hold
// for both spellings.
TEST_F(RecordStoreTest, ADotDotApplicationNameIsRefusedBeforeAnythingIsDeleted) {
  WriteFileBytes(dataPath_ / "files" / "keep", {1});
  RecordStore::WriteRecord(0, 1, BytesOf("a"));
  EXPECT_THROW(RecordStore::OpenRecordStore(3, u"..", ByteArray()), sys::ArgumentException);
  EXPECT_THROW(RecordStore::OpenRecordStore(3, u"../", ByteArray()), sys::ArgumentException);
  EXPECT_TRUE(fs::exists(dataPath_ / "files" / "keep"));
  EXPECT_TRUE(fs::exists(RecordFolder() / "0001"));
}

// Adds a bool parameter to the record fixture: whether the export is compressed.
class RecordExportTest : public RecordStoreTest, public ::testing::WithParamInterface<bool> {};

// An export is one flag byte, 1 for compressed and 0 for plain, and then the entries. The excluded
// record 1 has no entry, but import fills the gap below record 2 with an empty record, so the
// count is 3 again.
TEST_P(RecordExportTest, ExportSkipsExcludedNumbersAndImportRecreatesThemEmpty) {
  const bool compress = GetParam();
  RecordStore::WriteRecord(0, 0, BytesOf("zero"));
  RecordStore::WriteRecord(0, 1, BytesOf("one"));
  RecordStore::WriteRecord(0, 2, BytesOf("two"));
  const ByteArray exported = RecordStore::ReadAllRecords(IntArray{1}, compress);
  // Stops the test before the flag byte is read from an export that might be empty.
  ASSERT_GT(exported.Length(), 1);
  EXPECT_EQ(exported[0], compress ? 1 : 0);
  if (!compress) {
    // 0, "zero", 2, "two": number, length, bytes, big-endian.
    const std::vector<uint8_t> plain{0, 0, 0, 0, 0, 0, 0, 4, 'z', 'e', 'r', 'o',
                                     0, 0, 0, 2, 0, 0, 0, 3, 't', 'w', 'o'};
    const auto all = VectorOf(exported);
    EXPECT_EQ(std::vector<uint8_t>(all.begin() + 1, all.end()), plain);
  }

  // Clears the folder so that whatever is found below was made by the import.
  RecordStore::OpenRecordStore(0)->RemoveAllRecord();
  RecordStore::WriteAllRecords(exported);
  auto store = RecordStore::OpenRecordStore(0);
  EXPECT_EQ(store->GetNumRecords(), 3);
  EXPECT_EQ(VectorOf(store->ReadRecord(0)), VectorOf(BytesOf("zero")));
  EXPECT_TRUE(store->ExistRecord(1));
  EXPECT_EQ(store->ReadRecord(1).Length(), 0);
  EXPECT_EQ(VectorOf(store->ReadRecord(2)), VectorOf(BytesOf("two")));
}

// Runs the test body twice, with false and with true; a TEST_P does not run without an
// instantiation.
INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, RecordExportTest, ::testing::Bool());

// Imported numbers must lie in 0 to 999, the range that GetNumRecords counts correctly, although
// WriteRecord itself accepts 1000.
TEST_F(RecordStoreTest, ImportRefusesRecordNumbersOutsideTheCountableRangeAndWritesNothing) {
  for (int32_t bad : {1000, 5000, -1}) {
    // Record 0 is fine, then the bad number: nothing at all may be written.
    const std::vector<uint8_t> payload =
        testsupport::Concat({{0, 0, 0, 0, 0, 0, 0, 0, 1, 'a'}, testsupport::BigEndian32(bad), {0, 0, 0, 0}});
    EXPECT_THROW(RecordStore::WriteAllRecords(ByteArray::From(payload)), IllegalFileException) << bad;
    EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 0) << bad;
  }
}

TEST_F(RecordStoreTest, ADamagedCompressedExportIsIllegalAndWritesNothing) {
  // The leading 1 marks both as compressed, so what follows goes to decompression, and a failure
  // there has to reach the caller as IllegalFileException.
  const ByteArray damaged[] = {ByteArray{1, 0, 0, 0, 0}, ByteArray{1, 0xFF, 0xFF, 0xFF, 0xFF, 7}};
  for (const ByteArray& data : damaged) {
    SCOPED_TRACE(data.Length());
    EXPECT_THROW(RecordStore::WriteAllRecords(data), IllegalFileException);
    // The folder may not have been created at all, and is_empty throws on a missing path, so
    // existence is tested first.
    EXPECT_FALSE(fs::exists(RecordFolder()) && !fs::is_empty(RecordFolder()));
  }
}

TEST_F(RecordStoreTest, ACutExportRaisesAndWritesNothing) {
  // Flag 0, number 2, length 9, but a single data byte follows. Running out of input raises
  // EOFException, unlike a bad number, which raises IllegalFileException.
  const std::vector<uint8_t> cut{0, 0, 0, 0, 2, 0, 0, 0, 9, 'a'};
  EXPECT_THROW(RecordStore::WriteAllRecords(ByteArray::From(cut)), EOFException);
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 0);
}

TEST_F(RecordStoreTest, ImportStopsWhenRecordsCannotBeWritten) {
  ActionReplay::Mode = ActionReplay::MODE_REPLAY;
  // A well-formed payload, flag 0, number 3, length 0, so the exception can only come from the
  // writing. An import must not report success while replay mode keeps records from being stored.
  const std::vector<uint8_t> payload{0, 0, 0, 0, 3, 0, 0, 0, 0};
  EXPECT_THROW(RecordStore::WriteAllRecords(ByteArray::From(payload)), sys::IOException);
}

TEST_F(RecordStoreTest, BackupCopiesTheScrambledFileAndRestoreRemovesIt) {
  // Without a record there is nothing to copy: the call returns false and leaves no backup file
  // behind.
  EXPECT_FALSE(RecordStore::Backup(0, 1));
  EXPECT_FALSE(fs::exists(RecordFolder() / "0001_backup"));

  RecordStore::WriteRecord(0, 1, BytesOf("first"));
  ASSERT_TRUE(RecordStore::Backup(0, 1));
  EXPECT_EQ(RecordStore::GetBackupFileName(0, 1), String(u"0001_backup"));
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0001_backup"), ReadFileBytes(RecordFolder() / "0001"));
  EXPECT_TRUE(RecordStore::ExistBackup(0, 1));
  // Record 1 is the highest, which gives 2; the backup file beside it adds nothing.
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 2);

  RecordStore::WriteRecord(0, 1, BytesOf("second"));
  // Restoring uses the backup up, so a second Restore returns false and leaves the record alone.
  ASSERT_TRUE(RecordStore::Restore(0, 1));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 1)), VectorOf(BytesOf("first")));
  EXPECT_FALSE(RecordStore::ExistBackup(0, 1));
  EXPECT_FALSE(RecordStore::Restore(0, 1));
}

TEST_F(RecordStoreTest, BackupsNeedAPhoneApplicationType) {
  RecordStore::WriteRecord(0, 1, BytesOf("x"));
  const std::pair<int32_t, bool> types[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, false}};
  for (const auto& [type, supported] : types) {
    Config::APPLI_TYPE = type;
    EXPECT_EQ(RecordStore::IsSupportsBackup(), supported) << type;
    EXPECT_EQ(RecordStore::Backup(0, 1), supported) << type;
    // Lets each type start without a backup from the one before. For types that made none,
    // fs::remove simply returns false.
    fs::remove(RecordFolder() / "0001_backup");
  }
}

TEST_F(RecordStoreTest, TheResourceStoreReadsPackagedArchivesAndIgnoresWrites) {
  RecordStore::SetResourceFiles(StringArray{String(u"tbl"), String(u"img.dat")});
  // Two names occupy 0 and 1, so the created one gets 2. Registering at 4 leaves a gap at 3, which
  // reads as null just like 5, past the end.
  EXPECT_EQ(RecordStore::CreateResource(u"snd"), 2);
  RecordStore::RegistResource(4, u"late");
  EXPECT_EQ(RecordStore::GetResourceFile(4), String(u"late"));
  EXPECT_TRUE(RecordStore::GetResourceFile(3).IsNull());
  EXPECT_TRUE(RecordStore::GetResourceFile(5).IsNull());
  // With a resource list set, store 1 takes its names from that list instead of from digits.
  // ".dat" is appended where it is missing, and "img.dat" stays as it is.
  EXPECT_EQ(RecordStore::GetFileName(1, 0), String(u"tbl.dat"));
  EXPECT_EQ(RecordStore::GetFileName(1, 1), String(u"img.dat"));

  // Packaged archives are stored scrambled with the record key.
  ByteArray archive = BytesOf("table");
  // Encodes in place with the key installed by SetUp; the store undoes this when it reads the
  // archive.
  Encrypter::Encode(archive);
  Package("Data/tbl.dat", VectorOf(archive));
  AssetReader::SetSecurity(LongArray(), true);

  auto store = RecordStore::OpenRecordStore(1);
  EXPECT_EQ(VectorOf(store->ReadRecord(0)), VectorOf(BytesOf("table")));
  // Store 1 is now read-only: adding returns -1 and writing is ignored without an exception. Its
  // other answers are not a guide to its contents, as the count is 0 although record 0 can be
  // read, and record 9 exists although no name was registered for it.
  EXPECT_EQ(store->AddRecord(BytesOf("no")), -1);
  store->WriteRecord(0, BytesOf("no"));
  EXPECT_EQ(store->GetNumRecords(), 0);
  EXPECT_TRUE(store->ExistRecord(9));
  EXPECT_FALSE(fs::exists(RecordFolder()));
}

// The plug-in's preference store as the Android side would keep it, behind
// a recording device.
class MemoryPreferences {
 public:
  MemoryPreferences() {
    auto& android = *device_.android;
    // The handlers capture this, so the object has to stay at one address while they are
    // installed.
    android.Handle(kUtility, "existPreference",
                   [this](const JavaArgs& a) { return JavaValue(values.count(key(a)) > 0); });
    android.Handle(kUtility, "getPreference", [this](const JavaArgs& a) {
      auto it = values.find(key(a));
      // A missing key gives an empty JavaValue, which differs from a key that holds a byte array
      // of length zero.
      return it == values.end() ? JavaValue() : JavaValue(it->second);
    });
    android.Handle(kUtility, "putPreference", [this](const JavaArgs& a) {
      values[key(a)] = std::get<ByteArray>(a.at(1));
      return JavaValue();
    });
    android.Handle(kUtility, "removePreference", [this](const JavaArgs& a) {
      values.erase(key(a));
      return JavaValue();
    });
    android.Handle(kUtility, "getPreferenceKeys", [this](const JavaArgs&) {
      std::vector<String> keys;
      for (const auto& [k, v] : values) keys.push_back(String(k));
      // The keys travel as one joined string, since the handler returns a single value.
      return JavaValue(native::util::StringUtil::GetString(StringArray::From(keys)));
    });
  }
  // Public so that tests can look at, plant or damage stored bytes without passing through
  // RecordStore.
  std::map<std::u16string, ByteArray> values;

 private:
  static constexpr const char* kUtility = "orvel.android.plugin.Utility";
  static std::u16string key(const JavaArgs& a) { return std::u16string(std::get<String>(a.at(0)).View()); }
  // Declared after values and so destroyed before it: the map outlives the device whose handlers
  // use it.
  testsupport::ScopedAndroid device_;
};

// A request that cannot be met leaves the mode off without an exception, so callers have to ask
// IsPreferenceMode afterwards. The third call succeeds once MemoryPreferences answers for the
// device.
TEST_F(RecordStoreTest, PreferenceModeNeedsThePhoneAndAPreferenceStore) {
  RecordStore::SetPreferenceMode(true);  // in the editor
  EXPECT_FALSE(RecordStore::IsPreferenceMode());
  Config::OMBRA_EDITOR = false;
  RecordStore::SetPreferenceMode(true);  // the phone, but nothing keeps preferences
  EXPECT_FALSE(RecordStore::IsPreferenceMode());
  MemoryPreferences prefs;
  RecordStore::SetPreferenceMode(true);
  EXPECT_TRUE(RecordStore::IsPreferenceMode());
  RecordStore::SetPreferenceMode(false);
  EXPECT_FALSE(RecordStore::IsPreferenceMode());
}

TEST_F(RecordStoreTest, PreferenceModeKeepsRecordsUnderTheirNames) {
  auto prefs = std::make_unique<MemoryPreferences>();
  RecordStore::SetPreferenceMode(true);
  RecordStore::WriteRecord(0, 2, BytesOf("pref"));
  EXPECT_EQ(prefs->values.count(u"0002"), 1u);
  EXPECT_FALSE(fs::exists(RecordFolder() / "0002"));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 2)), VectorOf(BytesOf("pref")));
  EXPECT_EQ(RecordStore::OpenRecordStore(0)->GetNumRecords(), 3);
  // Index 9 lies behind the eight checksum bytes, on the second data byte, the 'r' of "pref". The
  // checksum guards preferences just as it guards files.
  prefs->values[u"0002"][9] ^= 1;
  EXPECT_THROW(RecordStore::ReadRecord(0, 2), IllegalFileException);
  EXPECT_FALSE(RecordStore::IsSupportsBackup());
}

TEST_F(RecordStoreTest, InPreferenceModeAnOversizedRecordIsDamageToo) {
  auto prefs = std::make_unique<MemoryPreferences>();
  RecordStore::SetPreferenceMode(true);
  prefs->values[u"0002"] = ByteArray(RecordStore::RECORD_BYTES_MAX + 1);
  EXPECT_THROW(RecordStore::ReadRecord(0, 2), IllegalFileException);
}

// Three keys, "settings" among them, are left where they are; with five the move happens. Bytes go
// over as they stand, without a checksum test, as the one-byte values show.
TEST_F(RecordStoreTest, PreferencesMoveToFilesOnlyFromFourKeysOn) {
  auto prefs = std::make_unique<MemoryPreferences>();
  prefs->values[u"0000"] = BytesOf("a");
  prefs->values[u"0001"] = BytesOf("b");
  prefs->values[u"settings"] = BytesOf("c");
  RecordStore::PreferencesToFile();
  EXPECT_EQ(prefs->values.size(), 3u);
  EXPECT_FALSE(fs::exists(RecordFolder() / "0000"));

  prefs->values[u"01000"] = BytesOf("d");
  // An empty value produces no file, but its key is still removed. Only "settings", which is no
  // record name, remains at the end.
  prefs->values[u"2003"] = ByteArray(0);
  RecordStore::PreferencesToFile();
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0000"), VectorOf(BytesOf("a")));
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "0001"), VectorOf(BytesOf("b")));
  // The key is the record's name: store 0 record 1000 stays itself.
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "01000"), VectorOf(BytesOf("d")));
  EXPECT_FALSE(fs::exists(RecordFolder() / "1000"));
  EXPECT_FALSE(fs::exists(RecordFolder() / "2003"));
  EXPECT_EQ(prefs->values.size(), 1u);
  EXPECT_EQ(prefs->values.count(u"settings"), 1u);
}

TEST_F(RecordStoreTest, FilesMoveToPreferencesInPreferenceMode) {
  // The last digit of each name is the record number, so "0002" is written as record 2. This has
  // to come before the preference mode is switched on, or there would be no files to move.
  for (const char* name : {"0000", "0001", "0002", "0003"}) RecordStore::WriteRecord(0, name[3] - '0', BytesOf(name));
  auto prefs = std::make_unique<MemoryPreferences>();
  RecordStore::SetPreferenceMode(true);
  RecordStore::FileToPreferences();
  EXPECT_EQ(prefs->values.size(), 4u);
  EXPECT_FALSE(fs::exists(RecordFolder() / "0002"));
  EXPECT_EQ(VectorOf(RecordStore::ReadRecord(0, 2)), VectorOf(BytesOf("0002")));
}

}  // namespace
}  // namespace storetest

namespace storetest {
namespace {

// Prepares the conditions under which the first store asks about test data: dialogs on and the
// editor flag off.
class TestDataTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Kept so that TearDown can put the dialog setting back for tests that run later in the same
    // process.
    guiDialog_ = Config::GUI_DIALOG.load();
    Config::GUI_DIALOG = true;
    Config::OMBRA_EDITOR = false;
    RecordStore::Setup();
  }
  void TearDown() override {
    Config::GUI_DIALOG = guiDialog_;
    StoreTest::TearDown();
  }
  // A test-data file: "TEST", a count, then names and byte arrays.
  static std::vector<uint8_t> TestData(const std::vector<std::pair<String, ByteArray>>& entries) {
    auto out = std::make_shared<ByteArrayOutputStream>();
    StreamUtil::Write(out, ByteArray{'T', 'E', 'S', 'T'});
    StreamUtil::WriteInt(out, static_cast<int32_t>(entries.size()));
    for (const auto& [name, bytes] : entries) {
      StreamUtil::WriteString(out, name);
      StreamUtil::Write(out, bytes, true);
    }
    return VectorOf(out->ToByteArray());
  }
  // Answers the question the empty first store asked.
  static void Answer(int32_t select) {
    const std::shared_ptr<Dialog> question = Dialog::Current();
    // A fatal assertion leaves only this function; the calling test goes on.
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetTitle(), String(u"確認"));
    EXPECT_EQ(question->GetText(), String(u"テストデータを使いますか？"));
    DialogForm form(Dialog::DIALOG_YESNO, u"", u"", String(), false);
    form.SetSelect(select);
    form.Decide();
    question->Finish();
  }
  bool guiDialog_ = false;
};

TEST_F(TestDataTest, YesWritesTheEntriesInsideTheRecordFolderOnly) {
  // The entries that must be refused stand before "001", so its presence shows that the loop
  // carries on past them. "folder/" ends in a slash and names no file, so not even the folder is
  // made.
  Package("Data/save.bin", TestData({{u"000", ByteArray{1, 2}},
                                {u"sub/a.bin", ByteArray{3}},
                                {u"folder/", ByteArray{4}},
                                {u"../outside.bin", ByteArray{5}},
                                {u"001", ByteArray{6}}}));
  RecordStore store(0);
  Answer(0);
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "000"), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "sub" / "a.bin"), (std::vector<uint8_t>{3}));
  EXPECT_FALSE(fs::exists(RecordFolder() / "folder"));
  EXPECT_FALSE(fs::exists(dataPath_ / "outside.bin")) << "a name reaching outside is refused";
  EXPECT_EQ(ReadFileBytes(RecordFolder() / "001"), (std::vector<uint8_t>{6})) << "a refused entry loses only itself";

  RecordStore again(0);
  EXPECT_EQ(Dialog::Current(), nullptr) << "asked once per process";
}

TEST_F(TestDataTest, NoOrAFileWithoutTheMarkWritesNothing) {
  Package("Data/save.bin", TestData({{u"000", ByteArray{1}}}));
  RecordStore store(0);
  Answer(1);
  EXPECT_FALSE(fs::exists(RecordFolder() / "000"));

  // The question is asked once per process. Without this reset, the missing dialog below would
  // follow from the first store having asked already and would say nothing about the file.
  RecordStore::ResetForTest();
  RecordStore::Setup();
  // Three bytes, one short of the four-byte mark, so the length has to be checked before the mark
  // is compared.
  Package("Data/save.bin", {'T', 'E', 'S'});
  RecordStore short3(0);
  EXPECT_EQ(Dialog::Current(), nullptr);
  RecordStore::ResetForTest();
  RecordStore::Setup();
  Config::DEBUG = false;
  // The file is valid again, which leaves the DEBUG flag as the only reason for no question.
  Package("Data/save.bin", TestData({{u"000", ByteArray{1}}}));
  RecordStore release(0);
  EXPECT_EQ(Dialog::Current(), nullptr) << "only development builds ask";
}

}  // namespace
}  // namespace storetest
