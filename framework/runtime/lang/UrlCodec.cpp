/*
 * Looks up an encoding by name once, then converts units to bytes and back through it.
 */
#include "framework/runtime/lang/UrlCodec.h"

#include "engine/sys/Encoding.h"
#include "engine/sys/Exception.h"

namespace orvel::detail {

UrlTextEncoding::UrlTextEncoding(const sys::String& name) {
  if (name.IsNull()) throw sys::ArgumentNullException(sys::String(u"Value cannot be null. (Parameter 'name')"));
  // Only the address is kept; the encoding is not owned and must outlive this object.
  encoding_ = &sys::Encoding::GetEncoding(name);
}

std::string UrlTextEncoding::Encode(std::u16string_view units) const {
  const sys::ByteArray bytes = encoding_->GetBytes(sys::String(units));
  // The string holds raw bytes, not text; read them as unsigned char before shifting.
  return std::string(reinterpret_cast<const char*>(bytes.Data()), static_cast<std::size_t>(bytes.Length()));
}

std::u16string UrlTextEncoding::Decode(std::span<const uint8_t> bytes) const {
  return encoding_->GetString(bytes).Units();
}

}  // namespace orvel::detail
