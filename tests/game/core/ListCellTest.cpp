// The list-cell parsers of the master-data tables, as one table of cells.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/core/Util.h"

namespace gametest {
namespace {

using game::Util;
using orvel::String;

// "{1,2}" for flat lists, nested braces for deeper ones.
template <class T>
std::string Show(const sys::Array<T>& a) {
  // Each call peels one array level, so the braces show the depth: one block holding the rows 1,2
  // and 3 prints as {{{1,2},{3}}}, and an empty array at any level prints as {}.
  std::string out = "{";
  for (int32_t i = 0; i < a.Length(); ++i) {
    if (i > 0) out += ",";
    if constexpr (std::is_arithmetic_v<T>) {
      // The cast sends elements of every width through one overload, so a byte of 255 prints as
      // the number 255 and not as a character.
      out += std::to_string(static_cast<int64_t>(a[i]));
    } else {
      out += Show(a[i]);
    }
  }
  return out + "}";
}

using Parser = std::function<std::string(const String&)>;

// The parsers return arrays of different element types and depths. Wrapping each result in Show
// reduces them to one signature, so they fit in one table.
template <class F>
Parser Of(F f) {
  return [f](const String& s) { return Show(f(s)); };
}

enum class Fails { No, Format, Overflow };

struct Cell {
  const char* parser;
  Parser parse;
  const char16_t* text;  // null: a null cell
  // Read in the Fails::No case alone; the failing rows leave it empty.
  const char* want;      // the result when it does not fail
  Fails fails = Fails::No;
};

TEST(ListCells, EveryCellOfTheGrammar) {
  const Parser ints = Of(Util::GetIntArray), shorts = Of(Util::GetShortArray), sbytes = Of(Util::GetSByteArray),
               bytes = Of(Util::GetByteArray), int2 = Of(Util::GetInt2Array), int3 = Of(Util::GetInt3Array),
               int5 = Of(Util::GetInt5Array);
  // From the innermost level outwards the separators are , & @ # and $. In the int3 cell 1,2&3@4,5
  // the @ makes two blocks, the & splits the first into two rows and the commas split the numbers.
  // An empty piece between separators is an empty row in a nested list, but a format failure where
  // a number is due, so 1,2& parses as int2 while 1,2, fails as int.
  const Cell cells[] = {
      {"int", ints, nullptr, "{}"},
      {"int", ints, u"", "{}"},
      {"int5", int5, u"", "{}"},
      {"int", ints, u"5", "{5}"},
      {"int", ints, u"-3,+7,007", "{-3,7,7}"},
      {"int", ints, u" ", "", Fails::Format},
      {"int2", int2, u" ", "{{}}"},
      {"int2", int2, u"&", "{{},{}}"},
      {"int", ints, u"1,2,", "", Fails::Format},
      {"int", ints, u"1,,2", "", Fails::Format},
      {"int2", int2, u"1,2&", "{{1,2},{}}"},
      {"int2", int2, u"1,2&&3", "{{1,2},{},{3}}"},
      {"int2", int2, u" 1 , 2 & 3 ", "{{1,2},{3}}"},
      {"int", ints, u"1&2", "", Fails::Format},
      {"int3", int3, u"1,2&3", "{{{1,2},{3}}}"},
      {"sbyte", sbytes, u"127,-128", "{127,-128}"},
      {"sbyte", sbytes, u"128", "", Fails::Overflow},
      {"byte", bytes, u"255", "{255}"},
      {"byte", bytes, u"-1", "", Fails::Overflow},
      {"byte", bytes, u"256", "", Fails::Overflow},
      {"short", shorts, u"32767", "{32767}"},
      {"short", shorts, u"32768", "", Fails::Overflow},
      {"int", ints, u"2147483648", "", Fails::Overflow},
      {"int", ints, u"1.5", "", Fails::Format},
      {"int", ints, u"0x10", "", Fails::Format},
      {"int5", int5, u"1$2", "{{{{{1}}}},{{{{2}}}}}"},
      {"int3", int3, u"1,2&3@4,5", "{{{1,2},{3}},{{4,5}}}"},
      {"short2", Of(Util::GetShort2Array), u"1&-2", "{{1},{-2}}"},
      {"int4", Of(Util::GetInt4Array), u"1#2@3", "{{{{1}}},{{{2}},{{3}}}}"},
  };
  for (const Cell& c : cells) {
    // A null String and an empty one are separate inputs, so the null pointer must not go through
    // the text constructor.
    const String text = c.text != nullptr ? String(c.text) : String();
    const std::string label = std::string(c.parser) + " [" + (c.text ? text.ToUtf8() : "null") + "]";
    switch (c.fails) {
      case Fails::No:
        EXPECT_EQ(c.parse(text), c.want) << label;
        break;
      case Fails::Format:
        EXPECT_THROW(c.parse(text), sys::FormatException) << label;
        break;
      case Fails::Overflow:
        EXPECT_THROW(c.parse(text), sys::OverflowException) << label;
        break;
    }
  }
}

TEST(ListCells, ResultsAreNeverNull) {
  EXPECT_FALSE(Util::GetInt2Array(String()).IsNull());
  EXPECT_FALSE(Util::GetByteArray(String()).IsNull());
  // Index 1 is the empty piece after the &. It has to be an array of length 0, so that a caller
  // can loop over it without a null check.
  EXPECT_EQ(Util::GetInt2Array(u"7,20&")[1].Length(), 0);
  EXPECT_FALSE(Util::GetInt2Array(u"7,20&")[1].IsNull());
}

}  // namespace
}  // namespace gametest
