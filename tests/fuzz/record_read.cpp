// Reads arbitrary bytes as a stored record file. Every input must either be
// refused as damage (IllegalFileException) or give data whose record file
// (checksum, data, scrambled) is exactly the input; nothing else may happen.
//
// Input: the bytes of the record file "0001" of store 0.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/app/IApplication.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/IllegalFileException.h"

namespace {

std::filesystem::path& RecordFile() {
  static std::filesystem::path file = [] {
    char folder[] = "/tmp/skybase-fuzz-record-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    orvel::IApplication::SetDataPath(orvel::String::FromUtf8(folder));
    orvel::Encrypter::SetEncryptionKey(orvel::ByteArray{0x6B, 0x01, 0xE9, 0x33, 0x70});
    orvel::RecordStore::Setup();
    std::filesystem::create_directories(std::filesystem::path(folder) / "rs");
    static std::string made = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return std::filesystem::path(folder) / "rs" / "0001";
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto& file = RecordFile();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  orvel::ByteArray record;
  try {
    record = orvel::RecordStore::ReadRecord(0, 1);
  } catch (const orvel::IllegalFileException&) {
    if (size >= 8) {
      // Damage must really be damage: the checksum does not match.
      orvel::ByteArray plain = orvel::ByteArray::From(data, data + size);
      orvel::Encrypter::Decode(plain);
      uint64_t stored = 0;
      for (int i = 0; i < 8; ++i) stored = (stored << 8) | plain[i];
      const auto body = orvel::ByteArray::From(plain.Data() + 8, plain.Data() + plain.Length());
      if (static_cast<int64_t>(stored) == orvel::CRC64::GetValue(body)) std::abort();
    }
    return 0;
  }
  if (size < 8 || static_cast<size_t>(record.Length()) != size - 8) std::abort();
  // Rebuild the file from the data: it must be the input.
  orvel::ByteArray rebuilt(record.Length() + 8);
  const auto crc = static_cast<uint64_t>(orvel::CRC64::GetValue(record));
  for (int i = 0; i < 8; ++i) rebuilt[i] = static_cast<uint8_t>(crc >> (8 * (7 - i)));
  for (int32_t i = 0; i < record.Length(); ++i) rebuilt[i + 8] = record[i];
  orvel::Encrypter::Encode(rebuilt);
  for (size_t i = 0; i < size; ++i) {
    if (rebuilt[static_cast<int32_t>(i)] != data[i]) std::abort();
  }
  return 0;
}
