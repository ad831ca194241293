// A full record write of 1 MB (checksum, scramble, temporary file, fsync,
// rename, folder fsync) against a plain write and fsync of the same bytes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "framework/app/IApplication.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/RecordStore.h"

namespace {

namespace fs = std::filesystem;
using orvel::ByteArray;

constexpr int32_t kSize = 1 << 20;

// The fixed seed gives the same bytes on every call, so both benchmarks write identical data; each
// byte is the low 8 bits of one 32-bit draw.
ByteArray RandomBytes(int32_t n) {
  std::mt19937 rng(2024);
  ByteArray a(n);
  for (auto& b : a) b = static_cast<uint8_t>(rng());
  return a;
}

// A data folder for the run, removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    const fs::path base = fs::temp_directory_path();
    // mkdtemp overwrites the six X characters in place with a unique suffix, so the pattern has to
    // be a writable string, and path_ takes it only after the call.
    std::string pattern = (base / "skybase-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~BenchFolder() {
    // The error_code overload reports a failed removal through ec instead of throwing out of the
    // destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void BM_RecordWrite(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it and the folder outlives the store
  // handle.
  BenchFolder folder;
  orvel::IApplication::SetDataPath(orvel::String::FromUtf8(folder.Path().string()));
  orvel::Encrypter::SetEncryptionKey(ByteArray{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x0F, 0x1E, 0x2D});
  orvel::RecordStore::Setup();
  const ByteArray data = RandomBytes(kSize);
  auto store = orvel::RecordStore::OpenRecordStore(0);
  for (auto _ : state) store->WriteRecord(1, data);
  state.SetBytesProcessed(state.iterations() * kSize);
  // These settings are static and would otherwise carry over into later benchmarks, with the data
  // path naming a removed folder.
  orvel::Encrypter::ResetForTest();
  orvel::RecordStore::ResetForTest();
  orvel::IApplication::SetDataPath(orvel::String());
}
// Waiting on the disk uses little CPU time, so wall-clock time drives the iteration count and the
// byte rate.
BENCHMARK(BM_RecordWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawWriteAndFsync(benchmark::State& state) {
  BenchFolder folder;
  const ByteArray data = RandomBytes(kSize);
  const fs::path file = folder.Path() / "raw";
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
      state.SkipWithError("open failed");
      break;
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked: after a first 4096, the next call starts at offset
    // 4096 and asks for 1044480.
    while (done < static_cast<std::size_t>(kSize)) {
      const ssize_t n = ::write(fd, data.Data() + done, kSize - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * kSize);
}
BENCHMARK(BM_RawWriteAndFsync)->Name("BM_RecordWrite_PeerRawWriteFsync")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
