// Decoding of Japanese text: the framework's Shift_JIS decoder and UTF-8
// decoding against glibc iconv on the same bytes.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "engine/sys/Encoding.h"
#include "framework/runtime/lang/JString.h"

using namespace orvel;

namespace {

const String& Text() {
  static const String text = [] {
    String s;
    for (int i = 0; i < 200; ++i) {
      s += String("今日はいい天気ですね。ｶﾀｶﾅ混じりの文章と ASCII text, 数字 12345 を含む。");
    }
    return s;
  }();
  return text;
}

const ByteArray& SjisBytes() {
  static const ByteArray b = sys::Encoding::GetEncoding(u"Shift_JIS").GetBytes(Text());
  return b;
}

const ByteArray& Utf8Bytes() {
  static const ByteArray b = sys::Encoding::UTF8().GetBytes(Text());
  return b;
}

void IconvDecode(benchmark::State& state, const char* from, const ByteArray& bytes) {
  iconv_t cd = iconv_open("UTF-16LE", from);
  std::vector<char> out(static_cast<std::size_t>(bytes.Length()) * 4 + 16);
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(bytes.Data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.Length());
    char* o = out.data();
    std::size_t oLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &oLeft);
    // the decoded units become a text, as with the framework's decoders
    String s(std::u16string_view(reinterpret_cast<const char16_t*>(out.data()), (out.size() - oLeft) / 2));
    benchmark::DoNotOptimize(s);
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * bytes.Length());
}

void BM_SjisFramework(benchmark::State& state) {
  const ByteArray& b = SjisBytes();
  for (auto _ : state) benchmark::DoNotOptimize(JString::New(b, u"Shift_JIS"));
  state.SetBytesProcessed(state.iterations() * b.Length());
}
BENCHMARK(BM_SjisFramework);

void BM_SjisIconv(benchmark::State& state) { IconvDecode(state, "CP932", SjisBytes()); }
BENCHMARK(BM_SjisIconv)->Name("BM_SjisFramework_PeerIconv");

void BM_Utf8Framework(benchmark::State& state) {
  const ByteArray& b = Utf8Bytes();
  for (auto _ : state) benchmark::DoNotOptimize(JString::New(b));
  state.SetBytesProcessed(state.iterations() * b.Length());
}
BENCHMARK(BM_Utf8Framework);

void BM_Utf8Iconv(benchmark::State& state) { IconvDecode(state, "UTF-8", Utf8Bytes()); }
BENCHMARK(BM_Utf8Iconv)->Name("BM_Utf8Framework_PeerIconv");

}  // namespace
