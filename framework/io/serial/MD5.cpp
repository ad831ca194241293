#include "framework/io/serial/MD5.h"

#include <openssl/evp.h>

#include <string>

namespace orvel {

String MD5::GetValue(const ByteArray& buf) {
  if (buf.IsNull()) return String::Empty();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(buf.Data(), static_cast<size_t>(buf.Length()), digest, &size, EVP_md5(),
                 nullptr) != 1) {
    throw sys::InvalidOperationException(u"MD5 is not available.");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::u16string text;
  text.reserve(size * 2);
  for (unsigned int i = 0; i < size; ++i) {
    text.push_back(static_cast<char16_t>(kHex[digest[i] >> 4]));
    text.push_back(static_cast<char16_t>(kHex[digest[i] & 0xF]));
  }
  return String(std::move(text));
}

}  // namespace orvel
