#pragma once
// Numbered records of a record store. Every record is a file of its own in
// the record folder (or, in preference mode, a key of the plug-in's
// preference store):
//
//   offset 0, 8 bytes: CRC64::GetValue of the data, big-endian
//   offset 8, n bytes: the data
//
// and the whole 8 + n bytes are scrambled with the store's own key when it
// has one, else with Encrypter's current key. The name of store s, record r
// is s in decimal followed by r padded with "0" to at least three digits
// ("0001", "3007", "01000").
//
// Store numbers are 0 to 9 and record numbers 0 or more: only then is every
// name the name of one record (store 1 record 1000 and store 11 record 0
// would both be "11000"). Other numbers are refused with
// sys::ArgumentOutOfRangeException.
//
// A file is replaced atomically (Storage, FileIo): a writer stopped at any
// moment leaves the old record or the new one.
//
// Saves keep copies of a record (a backup of the last one, a mirror of the
// new one), and each copy costs a file flush and a folder flush, so two
// calls make the copies cheaper without changing what a crash can leave:
//  - CopyRecord keeps the stored file of one record as another record: a
//    second name of the same file, renamed over the target and flushed with
//    its folder before the call returns, so a backup is on the disk before
//    the record it keeps is replaced. No byte is written again (the stored
//    bytes of one data are the same under every number of the store).
//  - WriteRecords writes one data as several records, the stored bytes made
//    once: each record replaced atomically in the order given (the files'
//    own flushes started together, FileIo::ReplaceFiles), one folder flush
//    after the last rename. Before that flush a power cut may keep the
//    later copy and lose the earlier one, so it is used only where no step
//    relies on one copy reaching the disk before the other (a record and its
//    mirror, which is read only when the record cannot be); the call returns
//    with all of them on the disk, before anything that depends on them is
//    written. A stored record shorter than
// its checksum, or whose checksum does not match, raises
// IllegalFileException; a record never written reads as an empty array.
//
// Store 1 can be bound to a list of packaged data assets: the read-only
// resource store.
//
// Every read and write of the other stores outside the save worker first
// waits for the save writes handed over before (SaveWriter::AwaitIdle), so
// whatever reads records sees the last save whole, and nothing is written
// or removed under a pending save.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class DataOutputStream;

// A write-error listener: given the stream whose write failed and the
// failure, it may free memory and flush the stream again; true when that
// flush succeeded. The store keeps it for its owner; the store's own writes
// do not call it.
class RecordStoreListener {
 public:
  virtual ~RecordStoreListener() = default;
  virtual bool OnWriteRecordError(DataOutputStream& dos, const std::exception& err) = 0;
};

class RecordStore;
using RecordStorePtr = std::shared_ptr<RecordStore>;

class RecordStore {
 public:
  static constexpr int32_t ADDR_EXIST_FLAG = -4;
  static constexpr int32_t ADDR_NUM_RECORDS = -8;
  static constexpr int32_t RSTORE_MAX = 5;
  static constexpr int32_t RINFO_SIZE = 25;
  static constexpr int32_t RSINFO_SIZE = 8;
  static constexpr int32_t CRC_SIZE = 8;
  // The largest stored record, checksum included. A game save is far
  // smaller; a larger file is damage, refused before it is read (a sparse
  // file of gigabytes would otherwise be read and checked whole), and a
  // larger record is refused before any byte of it is written.
  static constexpr int32_t RECORD_BYTES_MAX = 16 << 20;
  // The record numbers an export carries (0 to 999: a number's record must
  // be countable by GetNumRecords, which counts numbers modulo 1000).
  static constexpr int32_t EXPORT_RECORD_LIMIT = 1000;

  // A store over the shared record folder with no key of its own.
  explicit RecordStore(int32_t rsId);

  // Opens the record folder; true.
  static bool Setup();
  static bool CreateRecordStore() { return Setup(); }

  static RecordStorePtr OpenRecordStore(int32_t rsId);
  // A store over a contained application's record folder (assemblyName not
  // empty) with its own scramble key (may be null).
  static RecordStorePtr OpenRecordStore(int32_t rsId, const String& assemblyName, const ByteArray& encryptionKey);
  void CloseRecordStore() {}
  void Dispose() {}

  // Preference mode: use, on the device platform (APPLI_TYPE Android, not
  // in the editor), and only when the plug-in really keeps preferences.
  static void SetPreferenceMode(bool use);
  static bool IsPreferenceMode();
  static void SetListener(std::shared_ptr<RecordStoreListener> listener);

  // The resource store's packaged asset names.
  static void SetResourceFiles(const StringArray& files);
  static int32_t CreateResource(const String& file);
  static void RegistResource(int32_t id, const String& file);
  static String GetResourceFile(int32_t id);

  // Largest record number (modulo 1000) of this store's names + 1; 0 for
  // the resource store.
  int32_t GetNumRecords();
  bool ExistRecord(int32_t rcId);
  // Writes an empty record (its 8-byte checksum) under GetNumRecords() and
  // returns that number; -1 for the resource store.
  int32_t AddRecord(int32_t size);
  int32_t AddRecord(const ByteArray& data);
  void WriteRecord(int32_t rcId, const ByteArray& data);
  // Writes the first piece and clears it in the caller's array.
  void WriteRecord(int32_t rcId, const Array<ByteArray>& pieces);
  // Writes data as each record of rcIds, in order (see above); written, when
  // set, is told each number as soon as that record is replaced. A failure
  // leaves the record it hit and those after it as they were.
  void WriteRecords(std::span<const int32_t> rcIds, const ByteArray& data,
                    const std::function<void(int32_t)>& written = {});
  // Writes records and removes others all or nothing (Storage::WriteSet):
  // a stop at any moment leaves every old record or, once FinishPendingSet
  // has run, every new one. In preference mode the keys are written one
  // after the other.
  void WriteRecordSet(const std::vector<std::pair<int32_t, ByteArray>>& writes, const std::vector<int32_t>& removals);
  // Completes or drops a set a stop left (Storage::FinishSet); true when one
  // was completed. Run at start, before any record is read.
  bool FinishPendingSet();
  // Makes record toId hold the stored bytes of record fromId (see above).
  // Raises sys::FileNotFoundException when fromId is missing; a failure
  // leaves toId as it was.
  void CopyRecord(int32_t fromId, int32_t toId);
  ByteArray ReadRecord(int32_t rcId);
  // Stored bytes (checksum included), -1 when missing; 0 for the resource store.
  int32_t GetRecordSize(int32_t rcId);
  void RemoveLastRecord();
  // Deletes every entry of the store's folder (other stores sharing it,
  // subfolders and entries of names no record has included, the latter
  // reported on the console), or every preference key of the application. A
  // failure does not stop the others; the failures are raised at the end.
  void RemoveAllRecord();

  int32_t GetSizeAvailable() const { return 1048576; }
  int32_t GetCapacity() const { return 1048576; }
  int32_t GetSize() const { return 0; }
  static int32_t GetRecordInfoSize() { return RSINFO_SIZE + RINFO_SIZE; }
  int32_t GetDataWriteSize(int32_t size) const { return size + 9; }

  int32_t RsId() const { return rsId_; }
  bool IsResourceStore() const;

  static String GetFileName(int32_t rsId, int32_t rcId);
  static void WriteRecord(int32_t rsId, int32_t rcId, const ByteArray& data);
  static ByteArray ReadRecord(int32_t rsId, int32_t rcId);

  // The export of store 0: a flag byte (1 compressed, 0 plain), then for
  // each record number not in exclude its int32 number and its data behind
  // an int32 length (compressed as a whole when compress).
  static ByteArray ReadAllRecords(const IntArray& exclude, bool compress);
  // Imports an export into store 0. The whole export is read and checked
  // before anything is written: record numbers outside 0 to 999 raise
  // IllegalFileException, a cut export the reader's EOFException.
  static void WriteAllRecords(const ByteArray& data);

  static bool IsSupportsBackup();
  static String GetBackupFileName(int32_t rsId, int32_t rcId);
  static bool Backup(int32_t rsId, int32_t rcId);
  static bool Restore(int32_t rsId, int32_t rcId);
  static bool ExistBackup(int32_t rsId, int32_t rcId);

  static void PreferencesToFile();
  static void FileToPreferences();

  // Forgets the folder, the resource list and preference mode.
  static void ResetForTest();

 private:
  RecordStore(int32_t rsId, StoragePtr storage, ByteArray key);
  ByteArray Key() const;
  // The stored form of data: its checksum and the data, scrambled.
  ByteArray StoredBytes(const ByteArray& data) const;
  String NameOf(int32_t rcId) const;

  int32_t rsId_;
  StoragePtr storage_;
  ByteArray encryptionKey_;
};

}  // namespace orvel
