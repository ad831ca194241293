#include "framework/io/serial/Property.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

#include "engine/sys/Utf.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

String PropertyBase::GetTypeTag(int32_t type) {
  switch (type) {
    case TYPE_PRO: return String(u"pro");
    case TYPE_INT: return String(u"int");
    case TYPE_LNG: return String(u"lng");
    case TYPE_STR: return String(u"str");
    case TYPE_BIN: return String(u"bin");
    default: return String();
  }
}

namespace {

ByteArray CopyBytes(const ByteArray& b) { return b.Clone(); }

std::shared_ptr<Property> CopyRecord(const std::shared_ptr<Property>& p) {
  return std::make_shared<Property>(std::shared_ptr<const Property>(p));
}

// Closes a stream when the scope ends, also on failure.
struct CloseOnExit {
  InputStreamPtr stream;
  ~CloseOnExit() {
    try {
      stream->Close();
    } catch (const std::exception&) {
      // Closing an in-memory stream cannot lose data; the read's own result counts.
    }
  }
};

// The smallest stored form of one element of each kind.
int64_t MinElementBytes(int32_t type) { return type == PropertyBase::TYPE_LNG ? 8 : 4; }

// A count read from bytes: never negative, and never more elements than the
// bytes left could hold.
void CheckCount(const InputStreamPtr& stream, int32_t type, int32_t size) {
  if (size < 0) {
    throw sys::OverflowException(String("invalid length[") + String(std::to_string(size)) + u"]");
  }
  const int64_t remaining = stream->Remaining();
  const int64_t need = static_cast<int64_t>(size) * MinElementBytes(type);
  if (remaining >= 0 && need > remaining) {
    throw EOFException(String("request[") + String(std::to_string(need)) + u"] read[" +
                       String(std::to_string(remaining)) + u"]");
  }
}

// Merges `size` elements into `slot`: a missing slot becomes an array of
// exactly `size` elements; an existing one keeps its length, the elements
// within it are overwritten and those beyond are read and dropped.
// readAt(i, existing) reads one element (existing: the slot's element at i,
// or a default value).
template <class E, class ReadAt>
void Merge(const InputStreamPtr& stream, Array<E>& slot, int32_t size, ReadAt readAt) {
  if (slot.IsNull()) {
    if (stream->Remaining() >= 0) {
      // The count has been checked against the bytes left.
      slot = Array<E>(size);
      for (int32_t i = 0; i < size; ++i) slot[i] = readAt(i, E{});
    } else {
      // The stream cannot tell what is left: grow as the elements arrive.
      std::deque<E> got;
      for (int32_t i = 0; i < size; ++i) got.push_back(readAt(i, E{}));
      Array<E> a(size);
      std::move(got.begin(), got.end(), a.begin());
      slot = a;
    }
    return;
  }
  const int32_t length = slot.Length();
  for (int32_t i = 0; i < size; ++i) {
    E v = readAt(i, i < length ? slot[i] : E{});
    if (i < length) slot[i] = std::move(v);
  }
}

ByteArray Utf8Of(const String& s) {
  const std::string utf8 = sys::utf::Utf16ToUtf8(s.View());
  ByteArray bytes(static_cast<int32_t>(utf8.size()));
  if (!utf8.empty()) std::memcpy(bytes.Data(), utf8.data(), utf8.size());
  return bytes;
}

// The kind of the next section, or false when the data ends before it.
bool ReadKindOrEnd(const InputStreamPtr& stream, int32_t& kind) {
  if (stream->Available() <= 0) {
    if (stream->Remaining() >= 0) return false;
    // The stream cannot tell: its first byte decides.
    const int32_t first = stream->Read();
    if (first < 0) return false;
    const ByteArray rest = StreamUtil::Read(stream, 3);
    kind = static_cast<int32_t>((static_cast<uint32_t>(first) << 24) | (static_cast<uint32_t>(rest[0]) << 16) |
                                (static_cast<uint32_t>(rest[1]) << 8) | rest[2]);
    return true;
  }
  kind = StreamUtil::ReadInt(stream);
  return true;
}

// The bytes a check of a record has still to read.
class CheckCursor {
 public:
  explicit CheckCursor(std::span<const uint8_t> bytes) : rest_(bytes) {}
  std::size_t Left() const { return rest_.size(); }
  bool Int(int32_t& v) {
    if (rest_.size() < 4) return false;
    v = static_cast<int32_t>((static_cast<uint32_t>(rest_[0]) << 24) | (static_cast<uint32_t>(rest_[1]) << 16) |
                             (static_cast<uint32_t>(rest_[2]) << 8) | rest_[3]);
    rest_ = rest_.subspan(4);
    return true;
  }
  bool Skip(std::size_t n) {
    if (rest_.size() < n) return false;
    rest_ = rest_.subspan(n);
    return true;
  }
  // A length-prefixed element as StreamUtil::Read(stream, true) reads it:
  // -1 is a missing one, below -1 or beyond the bytes left fails.
  bool Prefixed(std::span<const uint8_t>& out, bool& missing) {
    int32_t n = 0;
    if (!Int(n) || n < -1) return false;
    missing = n == -1;
    if (missing) return true;
    if (static_cast<std::size_t>(n) > rest_.size()) return false;
    out = rest_.first(static_cast<std::size_t>(n));
    rest_ = rest_.subspan(static_cast<std::size_t>(n));
    return true;
  }

 private:
  std::span<const uint8_t> rest_;
};

// The checks of Property::loadSlots and readSlot (not lenient), step by step.
bool SlotsLoad(std::span<const uint8_t> data, int32_t depth) {
  if (depth > Property::MAX_DEPTH) return false;
  CheckCursor in(data);
  int32_t sections = 0;
  if (!in.Int(sections) || sections < 0) return false;
  for (int32_t i = 0; i < sections; ++i) {
    int32_t type = 0;
    int32_t size = 0;
    if (!in.Int(type) || !in.Int(size)) return false;
    if (type < PropertyBase::TYPE_PRO || type >= PropertyBase::TYPE_END) continue;
    if (size < 0 || static_cast<int64_t>(size) * MinElementBytes(type) > static_cast<int64_t>(in.Left())) return false;
    for (int32_t k = 0; k < size; ++k) {
      std::span<const uint8_t> element;
      bool missing = false;
      switch (type) {
        case PropertyBase::TYPE_PRO:
          if (!in.Prefixed(element, missing) || missing || !SlotsLoad(element, depth + 1)) return false;
          break;
        case PropertyBase::TYPE_INT:
          if (!in.Skip(4)) return false;
          break;
        case PropertyBase::TYPE_LNG:
          if (!in.Skip(8)) return false;
          break;
        case PropertyBase::TYPE_STR:
          if (!in.Prefixed(element, missing) || missing) return false;
          break;
        default:  // TYPE_BIN: a missing array is stored as one
          if (!in.Prefixed(element, missing)) return false;
          break;
      }
    }
  }
  return true;
}

}  // namespace

bool Property::Loads(std::span<const uint8_t> data) { return SlotsLoad(data, 0); }

Property::Property(const PropertyArray& pros, const IntArray& ints, const LongArray& lngs,
                   const StringArray& strs, const Array<ByteArray>& bins) {
  SetData(ints);
  SetData(lngs);
  SetData(strs);
  SetData(bins);
  SetData(pros);
}

Property::Property(const Property& property) : PropertyBase() {
  SetData(property.ints);
  SetData(property.lngs);
  SetData(property.strs);
  SetData(property.bins);
  SetData(property.pros);
}

Property& Property::operator=(const Property& property) {
  if (this != &property) {
    Property copy(property);
    *this = std::move(copy);
  }
  return *this;
}

Property::Property(const std::shared_ptr<const Property>& property) {
  if (property) *this = *property;
}

void Property::SetData(const IntArray& data) { ints = data.Clone(); }
void Property::SetData(const LongArray& data) { lngs = data.Clone(); }
void Property::SetData(const StringArray& data) { strs = data.Clone(); }

void Property::SetData(const Array<ByteArray>& data) {
  if (data.IsNull()) {
    bins = {};
    return;
  }
  Array<ByteArray> copy(data.Length());
  for (int32_t i = 0; i < data.Length(); ++i) copy[i] = CopyBytes(data[i]);
  bins = copy;
}

void Property::SetData(const PropertyArray& data) {
  if (data.IsNull()) {
    pros = {};
    return;
  }
  PropertyArray copy(data.Length());
  for (int32_t i = 0; i < data.Length(); ++i) copy[i] = CopyRecord(data[i]);
  pros = copy;
}

void Property::Load(const ByteArray& data) {
  loadBytes(data, false, 0);
}
void Property::Load(const InputStreamPtr& stream) {
  loadSlots(stream, false, 0);
}
void Property::Load_iOS_OLD(const ByteArray& data) {
  loadBytes(data, true, 0);
}
void Property::Load_iOS_OLD(const InputStreamPtr& stream) {
  loadSlots(stream, true, 0);
}
void Property::Read(const InputStreamPtr& stream, int32_t type, int32_t size) { readSlot(stream, type, size, 0); }
void Property::Read_iOS_OLD(const InputStreamPtr& stream, int32_t type, int32_t size) {
  readSlot(stream, type, size, 0);
}

void Property::loadBytes(const ByteArray& data, bool lenient, int32_t depth) {
  if (data.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'buffer')");
  CloseOnExit in{std::make_shared<ByteArrayInputStream>(data)};
  loadSlots(in.stream, lenient, depth);
}

void Property::loadSlots(const InputStreamPtr& stream, bool lenient, int32_t depth) {
  if (!stream) sys::ThrowNullReference();
  if (depth > MAX_DEPTH) {
    throw sys::IOException(String("Property: records nested deeper than ") + String(std::to_string(MAX_DEPTH)));
  }
  const int32_t sections = StreamUtil::ReadInt(stream);
  if (sections < 0) {
    throw sys::OverflowException(String("invalid length[") + String(std::to_string(sections)) + u"]");
  }
  for (int32_t i = 0; i < sections; ++i) {
    int32_t type = 0;
    if (lenient) {
      if (!ReadKindOrEnd(stream, type)) return;
    } else {
      type = StreamUtil::ReadInt(stream);
    }
    const int32_t size = StreamUtil::ReadInt(stream);
    readSlot(stream, type, size, depth);
  }
}

void Property::readSlot(const InputStreamPtr& stream, int32_t type, int32_t size, int32_t depth) {
  if (!stream) sys::ThrowNullReference();
  if (type < TYPE_PRO || type >= TYPE_END) return;  // an unknown kind has no elements
  CheckCount(stream, type, size);
  switch (type) {
    case TYPE_PRO:
      Merge(stream, pros, size, [&](int32_t, const std::shared_ptr<Property>& existing) {
        const ByteArray bytes = StreamUtil::Read(stream, true);
        auto record = std::make_shared<Property>(std::shared_ptr<const Property>(existing));
        record->loadBytes(bytes, false, depth + 1);
        return record;
      });
      break;
    case TYPE_INT:
      Merge(stream, ints, size, [&](int32_t, int32_t) { return StreamUtil::ReadInt(stream); });
      break;
    case TYPE_LNG:
      Merge(stream, lngs, size, [&](int32_t, int64_t) { return StreamUtil::ReadLong(stream); });
      break;
    case TYPE_STR:
      Merge(stream, strs, size, [&](int32_t, const String&) {
        const ByteArray bytes = StreamUtil::Read(stream, true);
        // A text slot has no mark for a missing text.
        if (bytes.IsNull()) throw sys::FormatException(u"Property: a text slot has the length -1");
        return StringUtil::GetString(bytes);
      });
      break;
    case TYPE_BIN:
      Merge(stream, bins, size, [&](int32_t, const ByteArray&) { return StreamUtil::Read(stream, true); });
      break;
    default: break;
  }
}

int32_t Property::Size(int32_t type) const {
  switch (type) {
    case TYPE_PRO: return pros.IsNull() ? 0 : pros.Length();
    case TYPE_INT: return ints.IsNull() ? 0 : ints.Length();
    case TYPE_LNG: return lngs.IsNull() ? 0 : lngs.Length();
    case TYPE_STR: return strs.IsNull() ? 0 : strs.Length();
    case TYPE_BIN: return bins.IsNull() ? 0 : bins.Length();
    default: return 0;
  }
}

void Property::Write(const OutputStreamPtr& os, int32_t type) const {
  switch (type) {
    case TYPE_PRO:
      if (pros.IsNull()) return;
      for (const auto& p : pros) {
        if (!p) sys::ThrowNullReference();
        StreamUtil::Write(os, p->ToByteArray(), true);
      }
      break;
    case TYPE_INT:
      if (ints.IsNull()) return;
      for (int32_t v : ints) StreamUtil::WriteInt(os, v);
      break;
    case TYPE_LNG:
      if (lngs.IsNull()) return;
      for (int64_t v : lngs) StreamUtil::WriteLong(os, v);
      break;
    case TYPE_STR:
      if (strs.IsNull()) return;
      for (const String& s : strs) {
        if (s.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 's')");
        StreamUtil::Write(os, Utf8Of(s), true);
      }
      break;
    case TYPE_BIN:
      if (bins.IsNull()) return;
      for (const ByteArray& b : bins) StreamUtil::Write(os, b, true);
      break;
    default: break;
  }
}

void Property::ToByteArray(const OutputStreamPtr& os) const {
  StreamUtil::WriteInt(os, TYPE_END);
  for (int32_t kind = TYPE_PRO; kind < TYPE_END; ++kind) {
    StreamUtil::WriteInt(os, kind);
    StreamUtil::WriteInt(os, Size(kind));
    Write(os, kind);
  }
}

namespace {

// The length of a record's byte form, raising what writing it raises (a
// missing nested record or text) before anything is written.
int64_t StoredLength(const Property& p) {
  int64_t n = 4 + 2 * 4 * (PropertyBase::TYPE_END - PropertyBase::TYPE_PRO);
  if (!p.pros.IsNull()) {
    for (const auto& nested : p.pros) {
      if (!nested) sys::ThrowNullReference();
      n += 4 + StoredLength(*nested);
    }
  }
  n += int64_t{4} * p.Size(PropertyBase::TYPE_INT) + int64_t{8} * p.Size(PropertyBase::TYPE_LNG);
  if (!p.strs.IsNull()) {
    for (const String& text : p.strs) {
      if (text.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 's')");
      n += 4 + static_cast<int64_t>(sys::utf::Utf8Length(text.View()));
    }
  }
  if (!p.bins.IsNull()) {
    for (const ByteArray& b : p.bins) n += 4 + (b.IsNull() ? 0 : b.Length());
  }
  if (n > 0x7FFFFFFF) throw sys::IOException(u"Property: the record is too large to store");
  return n;
}

// Writes the byte form of a record StoredLength has measured at `at`;
// returns the end.
uint8_t* PutRecord(const Property& p, uint8_t* at) {
  const auto put32 = [&at](uint32_t v) {
    at[0] = static_cast<uint8_t>(v >> 24);
    at[1] = static_cast<uint8_t>(v >> 16);
    at[2] = static_cast<uint8_t>(v >> 8);
    at[3] = static_cast<uint8_t>(v);
    at += 4;
  };
  const auto putBytes = [&](const uint8_t* data, std::size_t n) {
    put32(static_cast<uint32_t>(n));
    if (n > 0) std::memcpy(at, data, n);
    at += n;
  };
  put32(static_cast<uint32_t>(PropertyBase::TYPE_END));
  for (int32_t kind = PropertyBase::TYPE_PRO; kind < PropertyBase::TYPE_END; ++kind) {
    put32(static_cast<uint32_t>(kind));
    put32(static_cast<uint32_t>(p.Size(kind)));
    switch (kind) {
      case PropertyBase::TYPE_PRO:
        if (p.pros.IsNull()) break;
        for (const auto& nested : p.pros) {
          uint8_t* length = at;
          at += 4;
          uint8_t* end = PutRecord(*nested, at);
          const auto n = static_cast<uint32_t>(end - at);
          at = length;
          put32(n);
          at = end;
        }
        break;
      case PropertyBase::TYPE_INT:
        if (p.ints.IsNull()) break;
        for (int32_t v : p.ints) put32(static_cast<uint32_t>(v));
        break;
      case PropertyBase::TYPE_LNG:
        if (p.lngs.IsNull()) break;
        for (int64_t v : p.lngs) {
          put32(static_cast<uint32_t>(static_cast<uint64_t>(v) >> 32));
          put32(static_cast<uint32_t>(v));
        }
        break;
      case PropertyBase::TYPE_STR:
        if (p.strs.IsNull()) break;
        for (const String& text : p.strs) {
          const std::string utf8 = sys::utf::Utf16ToUtf8(text.View());
          putBytes(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
        }
        break;
      default:
        if (p.bins.IsNull()) break;
        for (const ByteArray& b : p.bins) {
          if (b.IsNull()) {
            put32(0xFFFFFFFFu);  // a missing array
          } else {
            putBytes(b.Data(), static_cast<std::size_t>(b.Length()));
          }
        }
        break;
    }
  }
  return at;
}

}  // namespace

ByteArray Property::ToByteArray() const {
  // Measured first and written straight into an array of that length: a
  // large save is neither grown nor copied again.
  ByteArray bytes(static_cast<int32_t>(StoredLength(*this)));
  uint8_t* end = PutRecord(*this, bytes.Data());
  if (end != bytes.Data() + bytes.Length()) throw sys::InvalidOperationException(u"Property: the record changed while stored");
  return bytes;
}

std::shared_ptr<Property> Property::ToProperty() const { return std::make_shared<Property>(*this); }

void Property::DisposeBin() {
  if (bins.IsNull()) return;
  for (ByteArray& b : bins) b = ByteArray(0);
}

}  // namespace orvel
