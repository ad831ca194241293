// Reads arbitrary text as a trophy line. Every input must either raise the
// integer parser's FormatException or OverflowException and leave the record
// as it was, or set the fields so that the line written back from them reads
// to the same record.
//
// Input: the line as UTF-8.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "framework/runtime/util/TrophyData.h"

namespace {

bool Same(const orvel::TrophyData& a, const orvel::TrophyData& b) {
  return a.id == b.id && a.grade == b.grade && a.hide == b.hide && a.title == b.title && a.explain == b.explain &&
         a.getDate == b.getDate;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvel::String line =
      orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  orvel::TrophyData before;
  before.id = 7;
  before.grade = 2;
  before.title = u"kept";
  orvel::TrophyData loaded = before;
  try {
    loaded.Load(line);
  } catch (const sys::FormatException&) {
    if (!Same(loaded, before)) std::abort();
    return 0;
  } catch (const sys::OverflowException&) {
    if (!Same(loaded, before)) std::abort();
    return 0;
  }
  // The fields hold no tab (tabs separate them), so the line written back
  // has the same five fields.
  if (loaded.title.Contains(u"\t") || loaded.explain.Contains(u"\t")) std::abort();
  const orvel::String again = orvel::String::FromUtf8(std::to_string(loaded.id)) + u"\t" +
                              orvel::String::FromUtf8(std::to_string(loaded.grade)) + u"\t" +
                              (loaded.hide ? u"1" : u"0") + u"\t" + loaded.title + u"\t" + loaded.explain;
  orvel::TrophyData reread;
  reread.Load(again);
  if (!Same(reread, loaded)) std::abort();
  return 0;
}
