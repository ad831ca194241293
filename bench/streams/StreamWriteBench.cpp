// Writes through the framework's streams against a plain append of the same
// bytes into a byte vector.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/sys/Utf.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataOutputStream.h"

using namespace orvel;

namespace {

constexpr int kInts = 4096;

void BM_DataOutputStreamWriteInt(benchmark::State& state) {
  for (auto _ : state) {
    auto out = std::make_shared<ByteArrayOutputStream>();
    DataOutputStream d(out);
    for (int i = 0; i < kInts; ++i) d.WriteInt(i);
    benchmark::DoNotOptimize(out->Size());
  }
  state.SetItemsProcessed(state.iterations() * kInts);
  state.SetBytesProcessed(state.iterations() * kInts * 4);
}
BENCHMARK(BM_DataOutputStreamWriteInt);

void BM_MemcpyAppendInt(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> out;
    for (int i = 0; i < kInts; ++i) {
      const uint32_t be = __builtin_bswap32(static_cast<uint32_t>(i));
      const std::size_t at = out.size();
      out.resize(at + 4);
      std::memcpy(out.data() + at, &be, 4);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kInts);
  state.SetBytesProcessed(state.iterations() * kInts * 4);
}
BENCHMARK(BM_MemcpyAppendInt)->Name("BM_DataOutputStreamWriteInt_PeerMemcpyAppend");

const String& SampleText() {
  static const String s("セーブデータの名前とプレイヤーの記録 save-slot 01");
  return s;
}

constexpr int kTexts = 512;

void BM_StreamUtilWriteString(benchmark::State& state) {
  const String& text = SampleText();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = std::make_shared<ByteArrayOutputStream>();
    for (int i = 0; i < kTexts; ++i) StreamUtil::WriteString(out, text);
    bytes = static_cast<std::size_t>(out->Size());
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_StreamUtilWriteString);

void BM_MemcpyAppendString(benchmark::State& state) {
  const String& text = SampleText();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<uint8_t> out;
    for (int i = 0; i < kTexts; ++i) {
      // the same work as the stream: encode, then length and bytes
      const std::string utf8 = sys::utf::Utf16ToUtf8(text.View());
      const uint32_t be = __builtin_bswap32(static_cast<uint32_t>(utf8.size()));
      const std::size_t at = out.size();
      out.resize(at + 4 + utf8.size());
      std::memcpy(out.data() + at, &be, 4);
      std::memcpy(out.data() + at + 4, utf8.data(), utf8.size());
    }
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kTexts);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyAppendString)->Name("BM_StreamUtilWriteString_PeerMemcpyAppend");

}  // namespace
