// Reads arbitrary bytes as the body of a service answer. Every input must
// either be refused with the reader's documented errors (IOException for a
// checked body under 2 bytes, EOFException or OverflowException for split
// pieces), or give an answer that encodes back to the same body (data) or to
// a body that reads to the same code and text (error answers).
//
// Input: one byte of switches (bit 0: check the head, bit 1: split into
// pieces), then the body.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/StringUtil.h"

namespace {

using orvel::ByteArray;
using orvel::HttpAnswer;
using orvel::HttpObject;
using orvel::String;

void Require(bool property) {
  if (!property) std::abort();
}

ByteArray BytesOf(const std::vector<uint8_t>& v) { return ByteArray::From(v); }

std::vector<uint8_t> Utf8Of(const String& text) {
  const std::string s = text.ToUtf8();
  return std::vector<uint8_t>(s.begin(), s.end());
}

void Append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) { out.insert(out.end(), more.begin(), more.end()); }

void CheckData(const HttpAnswer& a, const std::vector<uint8_t>& body, bool check, bool split) {
  Require(!a.pieces.IsNull());
  if (check) Require(body.size() >= 2 && body[0] == 'O' && body[1] == 'K');
  const size_t from = check ? (body.size() > 2 ? 3 : 2) : 0;
  // The pieces written back after the head give the body again.
  std::vector<uint8_t> again(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(from));
  if (!split) Require(a.pieces.Length() == 1);
  Require(static_cast<size_t>(a.pieces.Length()) <= (split ? (body.size() - from) / 4 : 1));
  for (int32_t i = 0; i < a.pieces.Length(); ++i) {
    const ByteArray& piece = a.pieces[i];
    Require(!piece.IsNull());
    if (split) {
      const auto n = static_cast<uint32_t>(piece.Length());
      for (int shift = 24; shift >= 0; shift -= 8) again.push_back(static_cast<uint8_t>(n >> shift));
    }
    again.insert(again.end(), piece.Data(), piece.Data() + piece.Length());
  }
  Require(again == body);
}

void CheckError(const HttpAnswer& a, const std::vector<uint8_t>& body, bool check, bool split) {
  Require(check && body.size() >= 2 && !(body[0] == 'O' && body[1] == 'K'));
  const std::string whole(body.begin(), body.end());
  Require(a.errorTextOrg == String::FromUtf8(whole));
  const size_t from = body.size() > 2 ? 3 : 2;
  const String rest = String::FromUtf8(whole.substr(from));
  // The text is one line of the answer or the whole rest, each character
  // replaced by at most one.
  Require(a.errorText.IsNull() || a.errorText.Length() <= rest.Length());
  // Only a numbered first line comes without a text.
  if (a.errorText.IsNull()) Require(rest.Length() > 0);

  // An answer written from the code and the text reads to the same code and,
  // "|" being a line break, to the text with its "|" as line breaks.
  std::vector<uint8_t> again{'N', 'G', '\n'};
  Append(again, Utf8Of(String::FromUtf8(std::to_string(a.errorCode))));
  if (!a.errorText.IsNull()) {
    again.push_back('\n');
    Append(again, Utf8Of(orvel::StringUtil::Replace(a.errorText, u"\n", u"|")));
  }
  const HttpAnswer reread = HttpObject::ReadAnswer(BytesOf(again), true, split);
  Require(!reread.ok);
  Require(reread.errorCode == a.errorCode);
  if (a.errorText.IsNull()) {
    Require(reread.errorText.IsNull());
  } else {
    Require(reread.errorText == orvel::StringUtil::Replace(a.errorText, u"|", u"\n"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool check = (data[0] & 1) != 0;
  const bool split = (data[0] & 2) != 0;
  const std::vector<uint8_t> body(data + 1, data + size);
  HttpAnswer a;
  try {
    a = HttpObject::ReadAnswer(BytesOf(body), check, split);
  } catch (const orvel::EOFException&) {
    Require(split);
    return 0;
  } catch (const sys::OverflowException&) {
    Require(split);
    return 0;
  } catch (const sys::IOException&) {
    Require(check && body.size() < 2);
    return 0;
  }
  if (a.ok) {
    CheckData(a, body, check, split);
  } else {
    CheckError(a, body, check, split);
  }
  return 0;
}
