// Imports arbitrary bytes as a record export into an empty store 0. Every
// input must either be refused (IllegalFileException, the reader's
// EOFException or OverflowException) with no record written, or import so
// that exporting the store and importing that export into an empty store
// gives the same export again.
//
// Input: the export (flag byte, then the records).

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/app/IApplication.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace {

namespace fs = std::filesystem;

// Flushing to the disk proves nothing about the import and would make an
// export of a thousand records take seconds.
class NoFlushIo : public orvel::FileIo {
 public:
  void Sync(int) override {}
  void SyncFolder(const fs::path&) override {}
};

const fs::path& RecordFolder() {
  static const fs::path folder = [] {
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm/skybase-fuzz-import-XXXXXX"
                                                     : "/tmp/skybase-fuzz-import-XXXXXX";
    static std::string made = base;
    if (!mkdtemp(made.data())) std::abort();
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8(made));
    orvel::Encrypter::SetEncryptionKey(orvel::ByteArray{0x6B, 0x01, 0xE9, 0x33, 0x70});
    orvel::RecordStore::Setup();
    orvel::FileIo::Install(std::make_shared<NoFlushIo>());
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    return fs::path(made) / "rs";
  }();
  return folder;
}

void Empty() {
  std::error_code ec;
  fs::remove_all(RecordFolder(), ec);
  fs::create_directories(RecordFolder());
}

bool Equal(const orvel::ByteArray& a, const orvel::ByteArray& b) {
  if (a.Length() != b.Length()) return false;
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Empty();
  try {
    orvel::RecordStore::WriteAllRecords(orvel::ByteArray::From(data, data + size));
  } catch (const orvel::IllegalFileException&) {
    if (!fs::is_empty(RecordFolder())) std::abort();
    return 0;
  } catch (const orvel::EOFException&) {
    if (!fs::is_empty(RecordFolder())) std::abort();
    return 0;
  } catch (const sys::OverflowException&) {
    if (!fs::is_empty(RecordFolder())) std::abort();
    return 0;
  }
  const orvel::ByteArray first = orvel::RecordStore::ReadAllRecords(orvel::IntArray(), false);
  Empty();
  orvel::RecordStore::WriteAllRecords(first);
  if (!Equal(orvel::RecordStore::ReadAllRecords(orvel::IntArray(), false), first)) std::abort();
  return 0;
}
