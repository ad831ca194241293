/*
 * Turns record numbers into file names or preference keys, and record data into checksummed,
 * scrambled bytes and back. A write waits for pending saves, builds the name and the stored bytes,
 * and then hands them to the Storage or, in preference mode, to OrvelPlugin; a read takes the same
 * path backwards and checks the checksum. The mode, the resource list and the shared root storage
 * are process-wide state behind one mutex, while each store object holds its number, its storage
 * and its key. Export, import, backup and the moves between files and preferences are built on top
 * of these steps.
 */
#include "framework/io/store/RecordStore.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/io/store/Storage.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

// Store 1 is an ordinary writable store until a resource list is set; from then on IsResourceStore
// turns its writes into no-ops.
constexpr int32_t kResourceStore = 1;

// Read after write: the save writes handed over before come first (on the
// save worker itself nothing waits).
void AwaitSaves() { SaveWriter::Instance().AwaitIdle(); }
constexpr int32_t kMaxStore = 9;

// Process-wide state shared by every store. The mutex guards all the other fields and is not
// recursive, so no function here may call another one that locks it while holding it. Storage and
// plug-in calls are made outside the lock.
struct RecordState {
  std::mutex mutex;
  std::shared_ptr<RecordStoreListener> listener;
  StringArray resourceFiles;
  StoragePtr rootStorage;
  bool usePreference = false;
  bool testDataAsked = false;
};

RecordState& RS() {
  static RecordState s;
  return s;
}

StoragePtr RootStorage() {
  {
    std::lock_guard lock(RS().mutex);
    if (RS().rootStorage) return RS().rootStorage;
  }
  // Setup locks the same mutex, so the block above must have released it first. The root storage
  // is then read again under a new lock.
  RecordStore::Setup();
  std::lock_guard lock(RS().mutex);
  return RS().rootStorage;
}

bool PreferenceMode() {
  std::lock_guard lock(RS().mutex);
  return RS().usePreference;
}

void CheckStore(int32_t rsId) {
  if (rsId < 0 || rsId > kMaxStore) {
    throw sys::ArgumentOutOfRangeException(String(u"A record store number must be 0 to 9: ") +
                                           String::FromUtf8(std::to_string(rsId)));
  }
}

// A name that is a record number: decimal digits only, within int32.
std::optional<int32_t> ParseNumber(std::u16string_view s) {
  // Ten digits are enough for 2147483647 and keep the sum far inside int64, so the loop cannot
  // overflow. Leading zeros count towards the ten.
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  if (v > 0x7FFFFFFF) return std::nullopt;
  return static_cast<int32_t>(v);
}

// The platform's int32 parse of a file name without extension: optional
// sign, digits, surrounding blanks.
std::optional<int32_t> ParseInt32(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == u'-' || s.front() == u'+')) {
    negative = s.front() == u'-';
    s.remove_prefix(1);
  }
  // Checked after blanks and sign are gone, so a lone "-" is refused here as empty.
  if (s.empty() || s.size() > 10) return std::nullopt;
  int64_t v = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c - u'0');
  }
  // The sign is applied in 64 bits before the range check, which lets "-2147483648" pass while
  // "2147483648" is refused.
  if (negative) v = -v;
  if (v > 0x7FFFFFFF || v < -0x80000000LL) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Cuts at the last dot of the last path part: "save/0003.dat" gives "0003", and ".dat" gives an
// empty name, which ParseInt32 refuses.
std::u16string_view FileNameWithoutExtension(std::u16string_view name) {
  const std::size_t slash = name.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos) name.remove_prefix(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  if (dot != std::u16string_view::npos) name = name.substr(0, dot);
  return name;
}

// Lets the callers treat null data as an empty record and use Length and Data without a null
// check.
ByteArray Bytes(const ByteArray& a) { return a.IsNull() ? ByteArray(0) : a; }

// Stores the entries of a test-data file (after its "TEST" mark: a count,
// then names and byte arrays) as records. A name whose file part is empty is
// skipped; the storage refuses names that reach outside its folder.
void ApplyTestData(const ByteArray& data) {
  // Two levels of failure: an error while reading the stream ends the import and keeps the entries
  // already stored, while an error in storing one entry is caught inside the loop.
  try {
    auto in = std::make_shared<ByteArrayInputStream>(data);
    // Steps over the four mark bytes, which OfferTestData has already compared.
    StreamUtil::Read(in, 4);
    const int32_t count = StreamUtil::ReadInt(in);
    Storage records(Storage::GetFolder(Storage::MEDIA_RECORDSTORE), Storage::MEDIA_RECORDSTORE, false);
    for (int32_t i = 0; i < count; ++i) {
      const String name = StreamUtil::ReadString(in);
      const ByteArray bytes = StreamUtil::Read(in, true);
      if (String::IsNullOrEmpty(name) || name.EndsWith(u"/")) continue;
      try {
        // The bytes go in as they come, without passing through StoredBytes, so an entry must
        // already carry its checksum and scrambling for ReadRecord to accept it.
        if (PreferenceMode()) {
          OrvelPlugin::PutPreference(name, bytes);
        } else {
          records.Write(name, bytes);
        }
      } catch (const std::exception& e) {
        // A refused name loses only its own entry.
        Log::Info(String(u"RecordStore test data: ") + name, e);
      }
    }
  } catch (const std::exception& e) {
    Log::Info(String(u"RecordStore test data"), e);
  }
}

// Development builds offer the packaged test data ("save.bin") once per
// process for an empty first store. The in-game dialog answers later, so
// the data is applied when the answer is Yes, whenever it comes.
void OfferTestData(RecordStore& store) {
  if (!Config::DEBUG.load() || Config::OMBRA_EDITOR.load()) return;
  {
    std::lock_guard lock(RS().mutex);
    if (RS().testDataAsked) return;
  }
  // Counted without the lock, because GetNumRecords asks for the mode and so takes the mutex
  // itself. A store that has records leaves testDataAsked unset.
  if (store.GetNumRecords() != 0) return;
  {
    std::lock_guard lock(RS().mutex);
    // Another thread may have got here during the count; testing and setting the flag under one
    // lock lets a single caller go on. The flag is set before the file is read, so a missing or
    // unmarked save.bin is not looked for again.
    if (RS().testDataAsked) return;
    RS().testDataAsked = true;
  }
  const ByteArray data = Storage::Read(Storage::MEDIA_RESOURCE, false, u"save.bin");
  if (data.IsNull() || data.Length() < 4 || data[0] != 'T' || data[1] != 'E' || data[2] != 'S' || data[3] != 'T') {
    return;
  }
  auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, u"確認");
  dialog->SetText(u"テストデータを使いますか？");
  // The callback captures the array by value, since this function has returned by the time the
  // answer arrives.
  dialog->Show([data](int32_t answer) {
    if (answer == Dialog::BUTTON_YES) ApplyTestData(data);
  });
}

}  // namespace

RecordStore::RecordStore(int32_t rsId) : RecordStore(rsId, RootStorage(), ByteArray()) {}

RecordStore::RecordStore(int32_t rsId, StoragePtr storage, ByteArray key)
    : rsId_(rsId), storage_(std::move(storage)), encryptionKey_(std::move(key)) {
  CheckStore(rsId);
  // Must come last: OfferTestData counts the records of this object, which needs the number
  // checked and the storage in place. Every opening of store 0 comes through here, the static read
  // and write helpers included.
  if (rsId == 0) OfferTestData(*this);
}

bool RecordStore::Setup() {
  // Opened before the lock is taken, so a failure to open leaves the previous root storage in
  // place. Stores created earlier go on using the storage they were given.
  auto storage = Storage::Open(Storage::MEDIA_RECORDSTORE, true, String());
  std::lock_guard lock(RS().mutex);
  RS().rootStorage = std::move(storage);
  return true;
}

RecordStorePtr RecordStore::OpenRecordStore(int32_t rsId) {
  // The three-argument constructor is private, which std::make_shared could not reach, hence the
  // plain new.
  return std::shared_ptr<RecordStore>(new RecordStore(rsId, RootStorage(), ByteArray()));
}

RecordStorePtr RecordStore::OpenRecordStore(int32_t rsId, const String& assemblyName, const ByteArray& encryptionKey) {
  // A null or empty assemblyName means the shared folder, here combined with the caller's own key.
  // Records written with that key need the same key to be read again.
  StoragePtr storage = String::IsNullOrEmpty(assemblyName)
                           ? RootStorage()
                           : Storage::Open(Storage::MEDIA_RECORDSTORE, true, assemblyName);
  return std::shared_ptr<RecordStore>(new RecordStore(rsId, std::move(storage), encryptionKey));
}

void RecordStore::SetPreferenceMode(bool use) {
  // Every condition must hold, and the plug-in is asked last, only on a device build that wants
  // the mode. The result replaces the old mode, so a refused request also switches it off.
  const bool on = use && Config::APPLI_TYPE.load() == Config::APPLITYPE_ANDROID && !Config::OMBRA_EDITOR.load() &&
                  OrvelPlugin::HasPreferenceStore();
  std::lock_guard lock(RS().mutex);
  RS().usePreference = on;
}

bool RecordStore::IsPreferenceMode() { return PreferenceMode(); }

void RecordStore::SetListener(std::shared_ptr<RecordStoreListener> listener) {
  std::lock_guard lock(RS().mutex);
  RS().listener = std::move(listener);
}

void RecordStore::SetResourceFiles(const StringArray& files) {
  std::lock_guard lock(RS().mutex);
  RS().resourceFiles = files;
}

int32_t RecordStore::CreateResource(const String& file) {
  std::lock_guard lock(RS().mutex);
  StringArray& list = RS().resourceFiles;
  const int32_t n = list.IsNull() ? 0 : list.Length();
  // The list is replaced by a copy one longer, and the old length becomes the new number: with two
  // files registered, the third gets 2. On a null list this also makes store 1 read-only.
  StringArray grown(n + 1);
  for (int32_t i = 0; i < n; ++i) grown[i] = list[i];
  grown[n] = file;
  list = grown;
  return n;
}

void RecordStore::RegistResource(int32_t id, const String& file) {
  if (id < 0) throw sys::ArgumentOutOfRangeException(u"A resource number must not be negative.");
  std::lock_guard lock(RS().mutex);
  StringArray& list = RS().resourceFiles;
  const int32_t n = list.IsNull() ? 0 : list.Length();
  // Grows the list just far enough: number 5 in a list of two gives six slots, with 2 to 4 left at
  // their default. A number already in the list is overwritten.
  if (id >= n) {
    StringArray grown(id + 1);
    for (int32_t i = 0; i < n; ++i) grown[i] = list[i];
    list = grown;
  }
  list[id] = file;
}

String RecordStore::GetResourceFile(int32_t id) {
  std::lock_guard lock(RS().mutex);
  const StringArray& list = RS().resourceFiles;
  // A null list, a negative number and one past the end all give String(), which GetFileName turns
  // into an exception.
  if (list.IsNull() || id < 0 || id >= list.Length()) return String();
  return list[id];
}

bool RecordStore::IsResourceStore() const {
  // Other stores leave before the lock. For store 1 a list that exists but is empty still counts
  // as bound.
  if (rsId_ != kResourceStore) return false;
  std::lock_guard lock(RS().mutex);
  return !RS().resourceFiles.IsNull();
}

String RecordStore::GetFileName(int32_t rsId, int32_t rcId) {
  bool resource;
  {
    // The lock covers just this test, because GetResourceFile below locks again.
    std::lock_guard lock(RS().mutex);
    resource = rsId == kResourceStore && !RS().resourceFiles.IsNull();
  }
  if (resource) {
    const String file = GetResourceFile(rcId);
    if (file.IsNull()) {
      throw sys::ArgumentOutOfRangeException(String(u"No packaged resource has the number ") +
                                             String::FromUtf8(std::to_string(rcId)));
    }
    // Assets may be registered with or without the extension: "map" and "map.dat" both give
    // "map.dat".
    return file.EndsWith(u".dat") ? file : file + u".dat";
  }
  CheckStore(rsId);
  if (rcId < 0) {
    throw sys::ArgumentOutOfRangeException(String(u"A record number must not be negative: ") +
                                           String::FromUtf8(std::to_string(rcId)));
  }
  std::string rc = std::to_string(rcId);
  // Pads to three digits and never cuts: store 3 with record 7 gives "3007", store 0 with record
  // 1000 gives "01000". With a single store digit in front, the rest of the name is always the
  // record number.
  if (rc.size() < 3) rc.insert(0, 3 - rc.size(), '0');
  return String::FromUtf8(std::to_string(rsId) + rc);
}

String RecordStore::NameOf(int32_t rcId) const { return GetFileName(rsId_, rcId); }

ByteArray RecordStore::Key() const { return encryptionKey_; }

int32_t RecordStore::GetNumRecords() {
  if (IsResourceStore()) return 0;
  AwaitSaves();
  const StringArray names = PreferenceMode() ? OrvelPlugin::GetPreferenceKeys() : storage_->GetFiles();
  if (names.IsNull()) return 0;
  // Store numbers end at 9, so the first character alone tells the stores in a shared folder
  // apart.
  const char16_t first = static_cast<char16_t>(u'0' + rsId_);
  int32_t count = 0;
  for (int32_t i = 0; i < names.Length(); ++i) {
    const String& name = names[i];
    if (name.IsNull() || name.Length() == 0 || name[0] != first) continue;
    // Names that are not plain numbers drop out here, such as the "0007_backup" that Backup
    // writes.
    const auto value = ParseInt32(FileNameWithoutExtension(name.View()));
    if (!value) continue;
    // Removes the store digit: "3007" is 3007, leaving 7 and a result of 8. The result is the
    // highest number plus one, not a tally: a lone "0005" gives 6. "01000" leaves 0, so numbers
    // from 1000 up do not raise the result as such.
    const int32_t number = *value % 1000;
    if (number + 1 > count) count = number + 1;
  }
  return count;
}

bool RecordStore::ExistRecord(int32_t rcId) {
  // A bound resource store answers true for any number, without looking whether the asset is
  // listed.
  if (IsResourceStore()) return true;
  AwaitSaves();
  const String name = NameOf(rcId);
  if (PreferenceMode()) return !OrvelPlugin::GetPreference(name).IsNull();
  return storage_->Exists(name);
}

int32_t RecordStore::AddRecord(int32_t /*size*/) {
  if (IsResourceStore()) return -1;
  const int32_t rcId = GetNumRecords();
  // The empty record still has its checksum stored, so the name exists and the next GetNumRecords
  // includes it.
  WriteRecord(rcId, ByteArray(0));
  return rcId;
}

int32_t RecordStore::AddRecord(const ByteArray& data) {
  if (IsResourceStore()) return -1;
  // Two writes: the empty record claims the number, then the data replaces it. If the second write
  // fails, the empty record stays.
  const int32_t rcId = AddRecord(0);
  WriteRecord(rcId, data);
  return rcId;
}

ByteArray RecordStore::StoredBytes(const ByteArray& data) const {
  const ByteArray body = Bytes(data);
  const int32_t n = body.Length();
  // Compared by subtraction so that a huge n cannot overflow CRC_SIZE + n. The limit is 16777216
  // bytes, which leaves 16777208 for the data.
  if (n > RECORD_BYTES_MAX - CRC_SIZE) throw sys::IOException(u"The record is too large.");
  ByteArray bytes(CRC_SIZE + n);
  // Taken over the plain data before scrambling, so ReadRecord has to decode first and compare
  // afterwards.
  const auto crc = static_cast<uint64_t>(CRC64::GetValue(body));
  // Highest byte first: i = 0 shifts by 56 and i = 7 by 0. ReadRecord puts the bytes together in
  // the same order.
  for (int32_t i = 0; i < CRC_SIZE; ++i) bytes[i] = static_cast<uint8_t>(crc >> (8 * (CRC_SIZE - 1 - i)));
  if (n > 0) std::memcpy(bytes.Data() + CRC_SIZE, body.Data(), static_cast<std::size_t>(n));
  // Encode works in place on the new array, so the caller's data is not scrambled. The choice of
  // key must match the one in ReadRecord.
  if (!encryptionKey_.IsNull()) {
    Encrypter::Encode(bytes, encryptionKey_);
  } else {
    Encrypter::Encode(bytes);
  }
  return bytes;
}

void RecordStore::WriteRecord(int32_t rcId, const ByteArray& data) {
  if (IsResourceStore()) return;
  AwaitSaves();
  // Name and stored bytes are both made before the write, so a bad number or too large a record
  // throws while the old record is still untouched.
  const String name = NameOf(rcId);
  const ByteArray bytes = StoredBytes(data);
  if (PreferenceMode()) {
    OrvelPlugin::PutPreference(name, bytes);
  } else {
    storage_->Write(name, bytes);
  }
}

void RecordStore::WriteRecord(int32_t rcId, const Array<ByteArray>& pieces) {
  const ByteArray first = pieces[0];
  // Cleared before the write, so the caller's slot is empty even when the write throws or the
  // store is read-only; first keeps the data until then. The array needs at least one piece, and
  // pieces after the first are not written.
  pieces[0] = ByteArray();
  WriteRecord(rcId, first);
}

void RecordStore::WriteRecords(std::span<const int32_t> rcIds, const ByteArray& data,
                               const std::function<void(int32_t)>& written) {
  if (IsResourceStore() || rcIds.empty()) return;
  AwaitSaves();
  std::vector<String> names;
  // All names are built up front, so one bad number in the list stops the call before any record
  // changes.
  for (int32_t rcId : rcIds) names.push_back(NameOf(rcId));
  const ByteArray bytes = StoredBytes(data);
  const auto told = [&](std::size_t i) {
    // The callback is optional, and calling an empty std::function would throw.
    if (written) written(rcIds[i]);
  };
  if (PreferenceMode()) {
    // Each key gets an array of its own: the preference store keeps what
    // it is given.
    for (std::size_t i = 0; i < names.size(); ++i) {
      OrvelPlugin::PutPreference(names[i], ByteArray::From(std::span<const uint8_t>(bytes.Data(), bytes.Length())));
      told(i);
    }
    return;
  }
  storage_->WriteCopies(names, bytes, told);
}

void RecordStore::WriteRecordSet(const std::vector<std::pair<int32_t, ByteArray>>& writes,
                                 const std::vector<int32_t>& removals) {
  if (IsResourceStore()) return;
  AwaitSaves();
  // Every record is made before anything is written.
  std::vector<std::pair<String, ByteArray>> files;
  for (const auto& [rcId, data] : writes) files.emplace_back(NameOf(rcId), StoredBytes(data));
  std::vector<String> removed;
  for (const int32_t rcId : removals) removed.push_back(NameOf(rcId));
  if (PreferenceMode()) {
    // Puts come before removals, so in preference mode a number found in both lists ends up
    // removed. A failure part way leaves the keys already written as they are.
    for (const auto& [name, bytes] : files) OrvelPlugin::PutPreference(name, bytes);
    for (const String& name : removed) OrvelPlugin::RemovePreference(name);
    return;
  }
  storage_->WriteSet(files, removed);
}

bool RecordStore::FinishPendingSet() {
  // Preference mode writes its keys directly and leaves no set to complete.
  if (IsResourceStore() || PreferenceMode()) return false;
  AwaitSaves();
  return storage_->FinishSet();
}

void RecordStore::CopyRecord(int32_t fromId, int32_t toId) {
  if (IsResourceStore()) return;
  AwaitSaves();
  // The stored bytes are copied without being decoded or checked; the copy is readable because
  // name and number are not part of the checksum or the scrambling.
  const String from = NameOf(fromId);
  const String to = NameOf(toId);
  if (PreferenceMode()) {
    const ByteArray stored = OrvelPlugin::GetPreference(from);
    if (stored.IsNull()) throw sys::FileNotFoundException(u"The record to copy is missing: " + from);
    OrvelPlugin::PutPreference(to, ByteArray::From(std::span<const uint8_t>(stored.Data(), stored.Length())));
    return;
  }
  storage_->CopyFile(from, to);
}

ByteArray RecordStore::ReadRecord(int32_t rcId) {
  const String name = NameOf(rcId);
  // Packaged assets come back as they are: no checksum, no unscrambling and no size limit apply.
  // NameOf has already thrown for a number without an asset.
  if (IsResourceStore()) return Storage::Read(Storage::MEDIA_RESOURCE, false, name);
  AwaitSaves();
  ByteArray bytes;
  if (PreferenceMode()) {
    const ByteArray stored = OrvelPlugin::GetPreference(name);
    // The preference store may hand out its own array: unscramble a copy.
    if (!stored.IsNull()) bytes = ByteArray::From(std::span<const uint8_t>(stored.Data(), stored.Length()));
  } else {
    // Asks for the size before any byte is loaded. A missing file reports -1, passes this test and
    // ends as the empty array below.
    if (storage_->GetSize(name) > RECORD_BYTES_MAX) throw IllegalFileException();
    bytes = storage_->Read(name);
  }
  if (bytes.IsNull()) return ByteArray(0);
  // Repeats the limit for bytes that came from the preference store, where no size was asked
  // beforehand.
  if (bytes.Length() > RECORD_BYTES_MAX) throw IllegalFileException();
  // Shorter than its checksum: the write of this record never finished.
  if (bytes.Length() < CRC_SIZE) throw IllegalFileException();
  if (!encryptionKey_.IsNull()) {
    Encrypter::Decode(bytes, encryptionKey_);
  } else {
    Encrypter::Decode(bytes);
  }
  uint64_t stored = 0;
  // Rebuilds the number StoredBytes split, each step moving the earlier bytes up by eight bits.
  for (int32_t i = 0; i < CRC_SIZE; ++i) stored = (stored << 8) | bytes[i];
  ByteArray data(bytes.Length() - CRC_SIZE);
  if (data.Length() > 0) {
    std::memcpy(data.Data(), bytes.Data() + CRC_SIZE, static_cast<std::size_t>(data.Length()));
  }
  // Fails for damaged bytes and normally for a wrong key too, since either changes the decoded
  // data or checksum. A record of exactly 8 bytes is an empty one and is checked as well.
  if (static_cast<int64_t>(stored) != CRC64::GetValue(data)) throw IllegalFileException();
  return data;
}

int32_t RecordStore::GetRecordSize(int32_t rcId) {
  if (IsResourceStore()) return 0;
  AwaitSaves();
  const String name = NameOf(rcId);
  if (PreferenceMode()) {
    const ByteArray stored = OrvelPlugin::GetPreference(name);
    // Unlike ReadRecord, which gives an empty array for both, this tells a missing record (-1)
    // from an empty one (8).
    return stored.IsNull() ? -1 : stored.Length();
  }
  return storage_->GetSize(name);
}

void RecordStore::RemoveLastRecord() {
  if (IsResourceStore()) return;
  AwaitSaves();
  const int32_t n = GetNumRecords();
  if (n <= 0) return;
  // Removes the highest number, and the count can fall by more than one: with "0001" and "0005" it
  // goes from 6 to 2.
  const String name = NameOf(n - 1);
  if (PreferenceMode()) {
    OrvelPlugin::RemovePreference(name);
  } else {
    storage_->Delete(name);
  }
}

void RecordStore::RemoveAllRecord() {
  if (IsResourceStore()) return;
  AwaitSaves();
  if (PreferenceMode()) {
    const StringArray keys = OrvelPlugin::GetPreferenceKeys();
    for (int32_t i = 0; i < keys.Length(); ++i) OrvelPlugin::RemovePreference(keys[i]);
    return;
  }
  // By host names: a stray entry no record name reaches ("0002:old", a name
  // that is not UTF-8) must not stop the others from going.
  for (const std::string& stray : storage_->RemoveAllEntries()) {
    Log::DebugLog(String(u"RemoveAllRecord: removed a stray entry ") + String::FromUtf8(stray));
  }
}

void RecordStore::WriteRecord(int32_t rsId, int32_t rcId, const ByteArray& data) {
  // Opens a fresh store over the shared folder with no key of its own, so records written with a
  // private key cannot be read through these helpers.
  OpenRecordStore(rsId)->WriteRecord(rcId, data);
}

ByteArray RecordStore::ReadRecord(int32_t rsId, int32_t rcId) { return OpenRecordStore(rsId)->ReadRecord(rcId); }

ByteArray RecordStore::ReadAllRecords(const IntArray& exclude, bool compress) {
  auto store = OpenRecordStore(0);
  auto os = std::make_shared<ByteArrayOutputStream>();
  // GetNumRecords counts modulo 1000, so it never exceeds 1000 and the numbers written stay within
  // what WriteAllRecords accepts.
  const int32_t count = store->GetNumRecords();
  for (int32_t rcId = 0; rcId < count; ++rcId) {
    bool skip = false;
    for (int32_t i = 0; !exclude.IsNull() && i < exclude.Length(); ++i) skip = skip || exclude[i] == rcId;
    if (skip) continue;
    StreamUtil::WriteInt(os, rcId);
    // A gap in the numbering is exported as an empty record, because ReadRecord gives an empty
    // array for it. A damaged record throws and ends the export.
    StreamUtil::Write(os, store->ReadRecord(rcId), true);
  }
  ByteArray body = os->ToByteArray();
  if (compress) body = Compressor::Compress(body);
  if (body.IsNull()) throw sys::IOException(u"The records could not be packed.");
  ByteArray out(body.Length() + 1);
  // The flag stays outside the compressed part so that the import can tell how to read the rest.
  // Plain, with just record 2 holding 3 bytes, the export is 1 + 4 + 4 + 3 = 12 bytes.
  out[0] = compress ? 1 : 0;
  if (body.Length() > 0) std::memcpy(out.Data() + 1, body.Data(), static_cast<std::size_t>(body.Length()));
  return out;
}

void RecordStore::WriteAllRecords(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) throw IllegalFileException(u"The record export is empty.");
  ByteArray payload(data.Length() - 1);
  if (payload.Length() > 0) {
    std::memcpy(payload.Data(), data.Data() + 1, static_cast<std::size_t>(payload.Length()));
  }
  // Any flag other than 1 is read as plain data.
  if (data[0] == 1) {
    // The export comes from outside: whatever stops the expander is damage.
    try {
      payload = Compressor::Expand(payload);
    } catch (const std::exception&) {
      // A throwing expander and one that returns null end in the same exception below.
      payload = ByteArray();
    }
    if (payload.IsNull()) throw IllegalFileException(u"The record export is damaged.");
  }
  // Read and check everything before the first write, so that a damaged
  // export changes nothing.
  std::vector<std::pair<int32_t, ByteArray>> records;
  auto in = std::make_shared<ByteArrayInputStream>(payload);
  while (in->Available() > 0) {
    const int32_t rcId = StreamUtil::ReadInt(in);
    if (rcId < 0 || rcId >= EXPORT_RECORD_LIMIT) {
      throw IllegalFileException(String(u"The record export holds the record number ") +
                                 String::FromUtf8(std::to_string(rcId)) + u", outside 0 to 999.");
    }
    records.emplace_back(rcId, Bytes(StreamUtil::Read(in, true)));
  }
  auto store = OpenRecordStore(0);
  int32_t count = store->GetNumRecords();
  bool checked = false;
  // Written in the order of the export, so a number that appears twice keeps its last data.
  // Records of the store that the export does not mention stay.
  for (const auto& [rcId, bytes] : records) {
    if (rcId >= count) {
      // The first added record shows whether writes are stored at all (the
      // input recorder holds them back); the folder is not counted again,
      // which would make an import of many records quadratic.
      if (!checked) {
        store->AddRecord(0);
        if (store->GetNumRecords() <= count) throw sys::IOException(u"The records cannot be written now.");
        checked = true;
      }
      // Fills the numbers in between with empty records. With count 2 and record 5 first,
      // AddRecord makes 2, this loop writes 2 to 4, then 5 is written and count becomes 6; a
      // record 3 that follows just replaces its filler.
      for (int32_t gap = count; gap < rcId; ++gap) store->WriteRecord(gap, ByteArray(0));
      count = rcId + 1;
    }
    store->WriteRecord(rcId, bytes);
  }
}

bool RecordStore::IsSupportsBackup() {
  if (PreferenceMode()) return false;
  const int32_t type = Config::APPLI_TYPE.load();
  return type == Config::APPLITYPE_ANDROID || type == Config::APPLITYPE_IPHONE;
}

String RecordStore::GetBackupFileName(int32_t rsId, int32_t rcId) {
  const String name = GetFileName(rsId, rcId);
  const int32_t dot = name.LastIndexOf(u'.');
  // The suffix goes before the extension: "0007" gives "0007_backup" and "map.dat" gives
  // "map_backup.dat".
  if (dot < 0) return name + u"_backup";
  return name.Substring(0, dot) + u"_backup" + name.Substring(dot);
}

bool RecordStore::Backup(int32_t rsId, int32_t rcId) {
  if (!IsSupportsBackup()) return false;
  AwaitSaves();
  auto storage = OpenRecordStore(rsId)->storage_;
  const ByteArray bytes = storage->Read(GetFileName(rsId, rcId));
  // With nothing to keep, an older backup is left alone.
  if (bytes.IsNull() || bytes.Length() == 0) return false;
  // The stored bytes move as they are, still scrambled, so Restore can put them back without
  // knowing the key.
  storage->Write(GetBackupFileName(rsId, rcId), bytes);
  return true;
}

bool RecordStore::ExistBackup(int32_t rsId, int32_t rcId) {
  if (!IsSupportsBackup()) return false;
  AwaitSaves();
  return OpenRecordStore(rsId)->storage_->Exists(GetBackupFileName(rsId, rcId));
}

bool RecordStore::Restore(int32_t rsId, int32_t rcId) {
  if (!ExistBackup(rsId, rcId)) return false;
  auto storage = OpenRecordStore(rsId)->storage_;
  const String backup = GetBackupFileName(rsId, rcId);
  const ByteArray bytes = storage->Read(backup);
  if (bytes.IsNull() || bytes.Length() == 0) return false;
  storage->Write(GetFileName(rsId, rcId), bytes);
  // Deleted only after the record has been written, so a failed write still leaves the backup for
  // another try.
  storage->Delete(backup);
  return true;
}

void RecordStore::PreferencesToFile() {
  if (PreferenceMode()) return;
  AwaitSaves();
  const StringArray keys = OrvelPlugin::GetPreferenceKeys();
  if (keys.IsNull() || keys.Length() < 4) return;
  std::vector<std::pair<String, ByteArray>> moves;
  for (int32_t i = 0; i < keys.Length(); ++i) {
    // Only keys made of digits alone are taken for records; other preferences stay where they are.
    if (keys[i].IsNull() || !ParseNumber(keys[i].View())) continue;
    moves.emplace_back(keys[i], OrvelPlugin::GetPreference(keys[i]));
  }
  const auto storage = RootStorage();
  for (const auto& [key, bytes] : moves) {
    try {
      // The key is the record's name; the bytes move unchanged (scrambled).
      if (!storage->Exists(key) && !bytes.IsNull() && bytes.Length() > 0) storage->Write(key, bytes);
      // Reached only when the write did not throw, so a key whose move failed is kept, and the
      // remaining keys still get their turn.
      OrvelPlugin::RemovePreference(key);
    } catch (const std::exception& e) {
      Log::Info(String(u"PreferencesToFile:") + key, e);
    }
  }
}

void RecordStore::FileToPreferences() {
  // The counterpart of PreferencesToFile: each one runs only in the mode it moves records into, so
  // calling both in turn moves them one way.
  if (!PreferenceMode()) return;
  AwaitSaves();
  const auto storage = RootStorage();
  const StringArray files = storage->GetFiles();
  if (files.IsNull() || files.Length() < 4) return;
  for (int32_t i = 0; i < files.Length(); ++i) {
    const String& name = files[i];
    if (name.IsNull() || !ParseNumber(name.View())) continue;
    try {
      const ByteArray bytes = storage->Read(name);
      // An existing preference wins over the file. The file is deleted after the put, so an
      // exception before that keeps it for a later call.
      if (OrvelPlugin::GetPreference(name).IsNull() && !bytes.IsNull() && bytes.Length() > 0) {
        OrvelPlugin::PutPreference(name, bytes);
      }
      storage->Delete(name);
    } catch (const std::exception& e) {
      Log::Info(String(u"FileToPreferences:") + name, e);
    }
  }
}

void RecordStore::ResetForTest() {
  // Clears the shared state only: stores already open keep their storage and key, and the next
  // RootStorage call opens the folder again.
  std::lock_guard lock(RS().mutex);
  RS().listener.reset();
  RS().resourceFiles = StringArray();
  RS().rootStorage.reset();
  RS().usePreference = false;
  RS().testDataAsked = false;
}

}  // namespace orvel
