// Speed of the record checksum, the scrambler and the Huffman compressor,
// measured against zlib and memcpy on the same buffers. Each BM_X runs beside
// its peer BM_X_Peer<What> with the same arguments (see bench/README.md).

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/Encrypter.h"

namespace {

using orvel::ByteArray;

ByteArray RandomBytes(int32_t n) {
  std::mt19937 rng(2024);
  ByteArray a(n);
  for (auto& b : a) b = static_cast<uint8_t>(rng());
  return a;
}

// Bytes shaped like a game save: big-endian records of small counters and ids,
// 64-bit times, length-prefixed texts and flag arrays, long runs of zeros.
ByteArray SaveLikeBytes(int32_t n) {
  std::mt19937 rng(7);
  std::vector<uint8_t> out;
  auto int32 = [&out](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  const char* names[] = {"ハヤブサ", "Falcon", "slot", "hangar floor", "pilot", "機体"};
  while (static_cast<int32_t>(out.size()) < n) {
    int32(static_cast<uint32_t>(rng() % 64));           // record kind
    int32(static_cast<uint32_t>(rng() % 1000));         // id
    int32(static_cast<uint32_t>(rng() % 100000));       // money-like counter
    int32(0);                                           // high half of a time
    int32(static_cast<uint32_t>(1700000000u + rng() % 86400));
    const std::string text = names[rng() % 6];
    int32(static_cast<uint32_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    const int flags = static_cast<int>(rng() % 24);
    int32(static_cast<uint32_t>(flags));
    for (int i = 0; i < flags; ++i) out.push_back(rng() % 5 == 0 ? 1 : 0);
  }
  out.resize(static_cast<std::size_t>(n));
  return ByteArray::From(out);
}

// Reported as the counter "MB" per second (and bytes_per_second).
void SetMegabytes(benchmark::State& state, int64_t bytesPerIteration) {
  state.SetBytesProcessed(state.iterations() * bytesPerIteration);
  state.counters["MB"] = benchmark::Counter(static_cast<double>(state.iterations() * bytesPerIteration) / 1e6,
                                              benchmark::Counter::kIsRate);
}

void BM_CRC64(benchmark::State& state) {
  const ByteArray data = RandomBytes(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(orvel::CRC64::GetValue(data));
  SetMegabytes(state, data.Length());
}

// The portable path, as on a CPU without carry-less multiplication.
void BM_CRC64Portable(benchmark::State& state) {
  const ByteArray data = RandomBytes(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        orvel::CRC64::UpdateWith(orvel::CRC64::Method::PORTABLE, 0xFFFFFFFFLL, data, data.Length()));
  }
  SetMegabytes(state, data.Length());
}

void BM_ZlibCrc32(benchmark::State& state) {
  const ByteArray data = RandomBytes(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, data.Data(), static_cast<uInt>(data.Length())));
  SetMegabytes(state, data.Length());
}

void BM_Memcpy(benchmark::State& state) {
  const ByteArray data = RandomBytes(static_cast<int32_t>(state.range(0)));
  std::vector<uint8_t> copy(data.begin(), data.end());
  for (auto _ : state) {
    std::memcpy(copy.data(), data.Data(), copy.size());
    benchmark::ClobberMemory();
  }
  SetMegabytes(state, data.Length());
}

void BM_Scramble44ByteKey(benchmark::State& state) {
  const ByteArray data = RandomBytes(static_cast<int32_t>(state.range(0)));
  const ByteArray key = RandomBytes(44);
  for (auto _ : state) {
    orvel::Encrypter::Encode(data, key);
    benchmark::ClobberMemory();
  }
  SetMegabytes(state, data.Length());
}

// The step timings go to the log only while both switches are on; the coder
// is measured without them.
void QuietCompressor() { orvel::Config::LOG_COMPRESS = false; }

void BM_Compress(benchmark::State& state) {
  QuietCompressor();
  const ByteArray data = SaveLikeBytes(static_cast<int32_t>(state.range(0)));
  int32_t packed = 0;
  for (auto _ : state) {
    const ByteArray block = orvel::Compressor::Compress(data);
    packed = block.Length();
    benchmark::DoNotOptimize(block.Data());
  }
  SetMegabytes(state, data.Length());
  state.counters["ratio"] = static_cast<double>(packed) / data.Length();
}

void BM_Expand(benchmark::State& state) {
  QuietCompressor();
  const ByteArray data = SaveLikeBytes(static_cast<int32_t>(state.range(0)));
  const ByteArray block = orvel::Compressor::Compress(data);
  for (auto _ : state) {
    const ByteArray out = orvel::Compressor::Expand(block);
    if (out.Length() != data.Length()) state.SkipWithError("expand lost bytes");
    benchmark::DoNotOptimize(out.Data());
  }
  SetMegabytes(state, data.Length());
}

// zlib's Huffman-only deflate: the closest standard match of the block coder.
std::vector<uint8_t> ZlibHuffmanOnly(const ByteArray& data) {
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_HUFFMAN_ONLY);
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.Length())));
  zs.next_in = data.Data();
  zs.avail_in = static_cast<uInt>(data.Length());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

void BM_ZlibHuffmanOnlyCompress(benchmark::State& state) {
  const ByteArray data = SaveLikeBytes(static_cast<int32_t>(state.range(0)));
  std::size_t packed = 0;
  for (auto _ : state) {
    const auto out = ZlibHuffmanOnly(data);
    packed = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  SetMegabytes(state, data.Length());
  state.counters["ratio"] = static_cast<double>(packed) / data.Length();
}

void BM_ZlibHuffmanOnlyExpand(benchmark::State& state) {
  const ByteArray data = SaveLikeBytes(static_cast<int32_t>(state.range(0)));
  const auto packed = ZlibHuffmanOnly(data);
  std::vector<uint8_t> out(static_cast<std::size_t>(data.Length()));
  for (auto _ : state) {
    uLongf outLen = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &outLen, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        outLen != out.size()) {
      state.SkipWithError("zlib inflate failed");
    }
    benchmark::ClobberMemory();
  }
  SetMegabytes(state, data.Length());
}

BENCHMARK(BM_CRC64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ZlibCrc32)->Name("BM_CRC64_PeerZlibCrc32")->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_CRC64Portable)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_ZlibCrc32)->Name("BM_CRC64Portable_PeerZlibCrc32")->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Scramble44ByteKey)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Memcpy)->Name("BM_Scramble44ByteKey_PeerMemcpy")->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Compress)->Arg(16 << 10)->Arg(256 << 10);
BENCHMARK(BM_ZlibHuffmanOnlyCompress)->Name("BM_Compress_PeerZlibHuffmanOnly")->Arg(16 << 10)->Arg(256 << 10);
BENCHMARK(BM_Expand)->Arg(16 << 10)->Arg(256 << 10);
BENCHMARK(BM_ZlibHuffmanOnlyExpand)->Name("BM_Expand_PeerZlibInflate")->Arg(16 << 10)->Arg(256 << 10);

}  // namespace
