/*
 * Checks which client answers GetInstance and how strictly ParseTime reads a decimal time. The
 * registered client is shared by the whole program, so the first test takes its own out again
 * before it ends. The parser cases reach both ends of the 64-bit range and one step past each.
 */
#include "framework/service/OrvelBase.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class CountingClient final : public orvel::OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
  void OnSaveGameBegin() override { ++begins; }
  int begins = 0;
};

TEST(OrvelBase, FallbackUntilAClientIsRegistered) {
  orvel::OrvelBase& fallback = orvel::OrvelBase::GetInstance();
  EXPECT_EQ(&fallback, &orvel::OrvelBase::GetInstance());
  EXPECT_NE(dynamic_cast<orvel::OrvelBase::OrvelDummy*>(&fallback), nullptr);
  fallback.OnSaveGameBegin();  // does nothing, raises nothing

  auto client = std::make_shared<CountingClient>();
  orvel::OrvelBase::SetInstance(client);
  orvel::OrvelBase::GetInstance().OnSaveGameBegin();
  EXPECT_EQ(client->begins, 1);
  // Registering null removes the client, and the same fallback object as at the start answers
  // again.
  orvel::OrvelBase::SetInstance(nullptr);
  EXPECT_EQ(&orvel::OrvelBase::GetInstance(), &fallback);
}

TEST(OrvelBaseParseTime, DecimalTimesWithBlanksAroundThem) {
  struct Case {
    const char16_t* text;
    int64_t ms;
  };
  const Case cases[] = {
      {u"1700000000123", 1700000000123},
      {u"  42\r\n", 42},
      {u"\t\v\f7", 7},
      {u"+15", 15},
      {u"-15", -15},
      {u"007", 7},
      {u"9223372036854775807", INT64_MAX},
      {u"-9223372036854775808", INT64_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(orvel::String(c.text).ToUtf8());
    EXPECT_EQ(orvel::OrvelBase::ParseTime(c.text), c.ms);
  }
}

TEST(OrvelBaseParseTime, AnythingElseIsAFormatError) {
  // The no-break space and the full-width digits show that blanks and digits outside ASCII are
  // refused too.
  const char16_t* const cases[] = {
      u"", u"   ", u"+", u"-", u"12a", u"1 2", u"0x10", u"1.5", u"--1", u"\u00A012", u"１２",
      u"9223372036854775808", u"-9223372036854775809",
  };
  for (const char16_t* text : cases) {
    SCOPED_TRACE(orvel::String(text).ToUtf8());
    EXPECT_THROW(orvel::OrvelBase::ParseTime(text), sys::FormatException);
  }
  // The explicit length of 2 keeps the NUL in the text. Built from the pointer alone, the text
  // would end after "1" and parse.
  EXPECT_THROW(orvel::OrvelBase::ParseTime(orvel::String(std::u16string_view(u"1\0", 2))), sys::FormatException);
}

}  // namespace
