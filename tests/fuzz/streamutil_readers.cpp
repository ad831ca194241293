// Feeds arbitrary bytes to the StreamUtil readers of arrays, texts, objects
// and version marks, over a stream that knows its length and over one that
// cannot tell. They must never crash, hang or allocate beyond the data: they
// either raise one of the system's errors or give a value. An int array read
// with 4-byte counts must write back as exactly the bytes it consumed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/type/Point.h"

namespace {

using namespace orvel;

// A stream without a length, as a network answer.
class Forward : public InputStream {
 public:
  Forward(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  using InputStream::Read;
  int32_t Read() override { return at_ < n_ ? d_[at_++] : -1; }
  int32_t Read(const ByteArray& b, int32_t off, int32_t len) override {
    if (at_ >= n_) return -1;
    int32_t k = 0;
    while (k < len && at_ < n_) b[off + k++] = d_[at_++];
    return k;
  }

 private:
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

struct Pilot : ISerializable {
  int32_t level = 0;
  String name;
  void Serialize(const OutputStreamPtr& os) const override {
    StreamUtil::WriteInt(os, level);
    StreamUtil::WriteString(os, name);
  }
  void Deserialize(const InputStreamPtr& is) override {
    level = StreamUtil::ReadInt(is);
    name = StreamUtil::ReadString(is);
  }
};

void Exercise(uint8_t selector, const InputStreamPtr& in, const ByteArray& body, bool sized) {
  const int32_t widths[] = {1, 2, 4, 8};
  const int32_t width = widths[(selector >> 4) & 3];
  switch (selector & 15) {
    case 0: {
      const IntArray a = StreamUtil::ReadArray<IntArray>(in, 4);
      if (!sized || a.IsNull()) break;
      auto out = std::make_shared<ByteArrayOutputStream>();
      StreamUtil::WriteArray(out, a, 4);
      const auto written = out->Bytes();
      for (size_t i = 0; i < written.size(); ++i) {
        if (static_cast<int32_t>(i) >= body.Length() || written[i] != body[static_cast<int32_t>(i)]) std::abort();
      }
      break;
    }
    case 1: (void)StreamUtil::ReadArray<Array<Array<IntArray>>>(in, width); break;
    case 2: (void)StreamUtil::ReadArray<StringArray>(in, width); break;
    case 3: (void)StreamUtil::ReadArray<Array<std::shared_ptr<Pilot>>>(in, width); break;
    case 4: (void)StreamUtil::ReadArray<Array<Point>>(in, width); break;
    case 5: (void)StreamUtil::ReadArray<BoolArray>(in, width); break;
    case 6: (void)StreamUtil::ReadArray<Array<LongArray>>(in, width); break;
    case 7:
      while (true) (void)StreamUtil::ReadString(in);  // ends with EOFException
    case 8: {
      auto scope = StreamUtil::ReadVersion(in);
      if (in->Version() < 0 || in->Version() > 1000) std::abort();
      (void)StreamUtil::ReadArray<IntArray>(in, width);
      break;
    }
    case 9: (void)StreamUtil::ReadObject<std::shared_ptr<Pilot>>(in); break;
    case 10: (void)StreamUtil::Read(in, true); break;
    case 11: (void)StreamUtil::ReadObjectByType<Array<StringArray>>(in); break;
    default: (void)StreamUtil::ReadArray(in, IntArray(3), width); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const uint8_t selector = data[0];
  const auto body = ByteArray::From(data + 1, data + size);
  try {
    if (selector & 0x80) {
      Exercise(selector, std::make_shared<Forward>(data + 1, size - 1), body, false);
    } else {
      Exercise(selector, std::make_shared<ByteArrayInputStream>(body), body, true);
    }
  } catch (const sys::Exception&) {
  }
  return 0;
}
