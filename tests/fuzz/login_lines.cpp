// Reads arbitrary text as the login answer, split into trimmed lines as the
// login request splits it. Every input must either raise one of the read's
// own errors (too few lines, a number that is no number or out of range), or
// give an answer whose ids are lines 2 and 3, whose arguments exist only for
// 7 lines or more, one number per argument text, each number the argument's
// decimal or "0x" hex value or 0; the same lines give the same answer.
//
// Input: the answer's text (UTF-8), lines separated by "\n".

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

// The argument's number as the login reads it, by another road.
int32_t ExpectedNumber(const orvel::String& text) {
  try {
    return orvel::JInteger::ParseInt(text);
  } catch (const std::exception&) {
  }
  if (text.StartsWith(u"0x")) {
    try {
      return orvel::JInteger::ParseInt(text.Substring(2), 16);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const orvel::String text = orvel::String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  const orvel::StringArray lines = orvel::StringUtil::Split(text, u"\n");
  orvel::OrvelBase::LoginAnswer answer;
  try {
    answer = orvel::OrvelBase::ReadLoginAnswer(lines);
  } catch (const sys::IndexOutOfRangeException&) {
    Require(lines.IsNull() || lines.Length() < 5);
    return 0;
  } catch (const sys::FormatException&) {
    return 0;
  } catch (const sys::OverflowException&) {
    return 0;
  }
  Require(lines.Length() >= 5);
  Require(answer.userId == lines[2]);
  Require(answer.friendId == lines[3]);
  Require(answer.hasArguments == (lines.Length() >= 7));
  Require(answer.arguments.size() == answer.argumentsInt.size());
  if (!answer.hasArguments) Require(answer.arguments.empty());
  for (size_t i = 0; i < answer.arguments.size(); ++i) {
    Require(answer.argumentsInt[i] == ExpectedNumber(answer.arguments[i]));
  }
  const orvel::OrvelBase::LoginAnswer again = orvel::OrvelBase::ReadLoginAnswer(lines);
  Require(again.latestVersion == answer.latestVersion && again.time == answer.time &&
          again.packageId == answer.packageId && again.arguments == answer.arguments);
  return 0;
}
