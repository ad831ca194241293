// Reads arbitrary bytes as the two answers of the ranking screen, through
// its own readers: a registration (the rank and total of four periods) and
// a ranking page (page, next page and rows). Properties: damage gives the
// system's errors only; the stored all-time rank is two decimal integers
// around one "/" and reads back from an answer written from it; a page
// holds no more rows than its line has pieces, each score is the decimal
// text of an integer with thousands separators, and a page written again
// from what was read (the names as Base64 of their UTF-8) reads to the same
// page.
//
// Input: the first byte picks the reader (even: registration, odd:
// ranking); the rest is the answer as the service sends it after "OK".

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Base64.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/online/RankForm.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

using game::RankForm;
using orvel::ByteArray;
using orvel::String;
using orvel::StringUtil;

ByteArray Utf8(const String& text) {
  const std::string s = text.ToUtf8();
  ByteArray bytes(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) bytes[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return bytes;
}

bool SamePage(const RankForm::RankingPage& a, const RankForm::RankingPage& b) {
  return a.page == b.page && a.next == b.next && a.rows == b.rows;
}

void CheckRegistration(const ByteArray& answer) {
  RankForm::Registration read;
  try {
    read = RankForm::ReadRegistration(answer);
  } catch (const sys::Exception&) {
    return;  // too few periods, a number that is no decimal
  }
  const String& all = read.all;
  const int32_t slash = all.IndexOf(u'/');
  fuzz::Check(slash > 0 && all.LastIndexOf(u'/') == slash);
  const int64_t rank = orvel::JLong::ParseLong(all.Substring(0, slash));
  const int64_t total = orvel::JLong::ParseLong(all.Substring(slash + 1));
  fuzz::Check(all == orvel::JString::ValueOf(rank) + u"/" + orvel::JString::ValueOf(total));
  for (const String& text : read.ranks) fuzz::Check(!text.IsNull());
  const String again = String(u"0|0,0|0,0|0,") + StringUtil::Replace(all, u"/", u"|") + u"\n";
  const RankForm::Registration reread = RankForm::ReadRegistration(Utf8(again));
  fuzz::Check(reread.all == all && reread.ranks[3] == read.ranks[3]);
}

void CheckRanking(const ByteArray& answer) {
  RankForm::RankingPage read;
  try {
    read = RankForm::ReadRanking(answer);
  } catch (const sys::Exception&) {
    return;  // a missing page number, a row without its three cells, a bad score
  }
  const String text =
      String::FromUtf8(std::string_view(reinterpret_cast<const char*>(answer.Data()), static_cast<size_t>(answer.Length())));
  const auto lines = StringUtil::Split(text, u"\n");
  const int32_t pieces = lines.Length() > 1 ? StringUtil::Split(lines[1], u",").Length() : 0;
  fuzz::Check(read.rows.size() <= static_cast<size_t>(pieces));
  String rows(u"");
  bool plain = true;
  for (size_t i = 0; i < read.rows.size(); ++i) {
    const auto& row = read.rows[i];
    const String digits = StringUtil::Replace(row[1], u",", u"");
    fuzz::Check(game::AppData::CommaSeparate(orvel::JLong::ParseLong(digits)) == row[1]);
    plain = plain && String::FromUtf8(row[2].ToUtf8()) == row[2];
    if (i > 0) rows = rows + u",";
    rows = rows + row[0] + u"|" + digits + u"|" + orvel::Base64::Encode(row[2]);
  }
  const String head = orvel::JString::ValueOf(static_cast<int64_t>(read.page)) + u"," +
                      orvel::JString::ValueOf(static_cast<int64_t>(read.next)) + u"\n";
  const RankForm::RankingPage empty = RankForm::ReadRanking(Utf8(head));
  fuzz::Check(empty.page == read.page && empty.next == read.next && empty.rows.empty());
  if (!plain) return;  // a name whose text does not survive UTF-8 (a lone surrogate)
  fuzz::Check(SamePage(RankForm::ReadRanking(Utf8(head + rows)), read));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ByteArray answer(static_cast<int32_t>(size - 1));
  for (size_t i = 1; i < size; ++i) answer[static_cast<int32_t>(i - 1)] = data[i];
  if (data[0] % 2 == 0) {
    CheckRegistration(answer);
  } else {
    CheckRanking(answer);
  }
  return 0;
}
