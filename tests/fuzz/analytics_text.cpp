// Reads arbitrary text as the analytics tracker's stored queue. Every input
// must give the hits of the lines before the first line that does not read;
// those hits must write to a text that reads back whole, to the same hits,
// and writes again to the same text; an input that read whole holds as many
// lines as hits (one line for the format character alone); and the
// host check answers for every hit's address without failing.
//
// Input: the stored text (UTF-8).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/service/AnalyticsTracker.h"

namespace {

using orvel::String;
using orvel::analytics::AnalyticsTracker;

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const String text = String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const AnalyticsTracker::StoredQueue read = AnalyticsTracker::ReadStoredForm(text);
  if (read.complete && text.Length() > 1) {
    size_t lines = 1;
    for (char16_t c : text.View().substr(1)) lines += c == u'\n' ? 1 : 0;
    Require(read.hits.size() == lines);
  }
  if (!read.complete) Require(text.Length() > 1);
  const String written = AnalyticsTracker::MakeStoredForm(read.hits);
  Require(written.Length() >= 1 && written[0] == u'1');
  const AnalyticsTracker::StoredQueue again = AnalyticsTracker::ReadStoredForm(written);
  Require(again.complete);
  Require(again.hits == read.hits);
  Require(AnalyticsTracker::MakeStoredForm(again.hits) == written);
  for (const auto& hit : read.hits) {
    Require(hit.Url.View().find(u'\n') == std::u16string_view::npos);
    Require(hit.Url.View().find(u'\t') == std::u16string_view::npos);
    (void)AnalyticsTracker::IsBuildHost(hit.Url);
  }
  return 0;
}
