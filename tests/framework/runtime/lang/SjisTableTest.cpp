// Cross-checks the decoder's table against glibc iconv's CP932 converter for
// every code the decoder can form.
#include <gtest/gtest.h>
#include <iconv.h>

#include <set>

#include "framework/runtime/lang/JString.h"

using namespace orvel;

namespace {

// The UTF-16 unit iconv gives for one code, or -1 when it gives none (or more).
int32_t IconvUnit(iconv_t cd, int32_t code) {
  // An input is one byte or two, so the array needs no more room; inLeft tells iconv how many of
  // them count.
  char in[2];
  std::size_t inLeft = 0;
  if (code > 0xFF) {
    in[0] = static_cast<char>(code >> 8);
    in[1] = static_cast<char>(code & 0xFF);
    inLeft = 2;
  } else {
    in[0] = static_cast<char>(code);
    inLeft = 1;
  }
  char out[8];
  char* ip = in;
  char* op = out;
  std::size_t outLeft = sizeof out;
  // Null buffers put the converter back in its initial state, so nothing left from a rejected
  // earlier code can affect this one. The caller uses one cd for its whole loop.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return -1;
  // The 8 byte buffer leaves room for longer results, so a single unit (2 bytes) can be told from
  // a surrogate pair (4 bytes), which counts as none.
  if (op - out != 2) return -1;
  // UTF-16LE puts the low byte first: bytes 0x42 0x30 give 0x3042. The uint8_t casts stop a
  // negative char from setting the upper bits.
  return static_cast<uint8_t>(out[0]) | (static_cast<uint8_t>(out[1]) << 8);
}

// Codes under any other lead are expected to give 0, whatever iconv makes of them.
bool InTableLeads(int lead) {
  return (lead >= 0x81 && lead <= 0x84) || (lead >= 0x87 && lead <= 0x9F) ||
         (lead >= 0xE0 && lead <= 0xEA) || lead == 0xED || lead == 0xEE || (lead >= 0xFA && lead <= 0xFC);
}

}  // namespace

TEST(SjisTable, ShapeOfTheTable) {
  ASSERT_EQ(JString::SJIS_UNICODE.size(), 104u);
  std::size_t codes = 0;
  int32_t previousLast = 0;
  for (const auto& r : JString::SJIS_UNICODE) {
    ASSERT_GE(r.size(), 3u);
    EXPECT_GT(r[0], previousLast) << "ranges sorted and disjoint";
    // A range holds its first code, its last code and then one unit per code, so a range of 3
    // codes has 5 entries.
    EXPECT_EQ(r.size(), static_cast<std::size_t>(r[1] - r[0] + 1) + 2);
    for (std::size_t i = 2; i < r.size(); ++i) EXPECT_NE(r[i], 0xFFFD);
    previousLast = r[1];
    codes += r.size() - 2;
  }
  EXPECT_EQ(codes, 7914u);
}

TEST(SjisTable, EveryCodeAgreesWithIconv) {
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  int mismatches = 0;
  for (int32_t code = 0; code <= 0xFFFF; ++code) {
    const int lead = code >> 8;
    int32_t want = 0;
    if (code <= 0xFF) {
      if (code >= 0x01 && code <= 0x7F) {
        want = code;  // ASCII as it stands, backslash and tilde included
      } else if (code >= 0xA1 && code <= 0xDF) {
        want = IconvUnit(cd, code);
      }
    } else if (InTableLeads(lead) && (code & 0xFF) >= 0x40) {
      const int32_t u = IconvUnit(cd, code);
      want = (u < 0 || u == 0xFFFD) ? 0 : u;
    }
    const int32_t got = JString::GetUnicode(code);
    // Counting goes on past 10 and only the printing stops, so the last check reports the full
    // number.
    if (got != want && ++mismatches <= 10) {
      ADD_FAILURE() << std::hex << "code 0x" << code << ": table 0x" << got << ", iconv 0x" << want;
    }
  }
  iconv_close(cd);
  EXPECT_EQ(mismatches, 0);
}
