/*
 * Turns a whole OGG Vorbis stream in memory into interleaved 16-bit samples, or raises a format
 * error. The span is wrapped in a reader whose callbacks let vorbisfile read and seek as if in a
 * file. The decoder then checks the format, pulls blocks until the end, and finally compares the
 * result with the stated length. The reader must outlive the open file, because vorbisfile keeps a
 * pointer to it.
 */
#include "engine/audio/OggDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/sys/Exception.h"

namespace engine {

namespace {

// vorbisfile reads through callbacks; this one walks a span in memory.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  // Stays within 0..bytes.size(), which the subtraction in ReadCallback relies on.
  std::size_t pos = 0;
};

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0 || count == 0) return 0;
  const std::size_t remaining = r->bytes.size() - r->pos;
  // Whole items only: with 10 bytes left, size 4 and count 5, this gives 2 items, copies 8 bytes
  // and leaves 2 unread. At the end it gives 0, which vorbisfile takes as end of data.
  const std::size_t items = std::min(count, remaining / size);
  std::memcpy(ptr, r->bytes.data() + r->pos, items * size);
  r->pos += items * size;
  return items;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = 0;
  switch (whence) {
    case SEEK_SET: base = 0; break;
    case SEEK_CUR: base = static_cast<ogg_int64_t>(r->pos); break;
    case SEEK_END: base = static_cast<ogg_int64_t>(r->bytes.size()); break;
    default: return -1;
  }
  const ogg_int64_t target = base + offset;
  // The end itself is a valid target, since vorbisfile seeks there to learn the stream's size. A
  // refused seek leaves the position unchanged.
  if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
  r->pos = static_cast<std::size_t>(target);
  return 0;
}

long TellCallback(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

[[noreturn]] void Fail(const std::string& what) {
  throw sys::FormatException(sys::String::FromUtf8("OGG Vorbis: " + what));
}

std::string OpenErrorText(int code) {
  switch (code) {
    case OV_ENOTVORBIS: return "not a Vorbis stream";
    case OV_EVERSION: return "unsupported Vorbis version";
    case OV_EBADHEADER: return "damaged Vorbis header";
    case OV_EREAD: return "read error";
    default: return "cannot open stream (" + std::to_string(code) + ")";
  }
}

// Owns an open OggVorbis_File.
class VorbisFile {
 public:
  explicit VorbisFile(MemoryReader& reader) {
    // No close callback: the bytes belong to the caller, so there is nothing to close.
    const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
    const int rc = ov_open_callbacks(&reader, &file_, nullptr, 0, callbacks);
    // Throwing here skips the destructor, which is fine because vorbisfile clears its own state
    // when opening fails.
    if (rc != 0) Fail(OpenErrorText(rc));
  }
  ~VorbisFile() { ov_clear(&file_); }
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  OggVorbis_File* get() { return &file_; }

 private:
  OggVorbis_File file_{};
};

}  // namespace

DecodedAudio DecodeOggVorbis(std::span<const uint8_t> bytes) {
  if (bytes.empty()) Fail("no data");
  MemoryReader reader{bytes};
  VorbisFile file(reader);

  const vorbis_info* info = ov_info(file.get(), -1);
  if (!info) Fail("no stream information");
  DecodedAudio out;
  out.channels = info->channels;
  out.sampleRate = static_cast<int32_t>(info->rate);
  if (out.channels != 1 && out.channels != 2) Fail("unsupported channel count " + std::to_string(out.channels));
  if (info->rate <= 0 || info->rate > 384000) Fail("unsupported sample rate " + std::to_string(info->rate));

  // The stated length is read from the stream's last page and may lie, so it
  // only bounds the first reservation and the completeness check below.
  const ogg_int64_t stated = ov_pcm_total(file.get(), -1);
  if (stated > 0) {
    // The product is in values, not frames: 1000 stated stereo frames reserve 2000 values. The cap
    // keeps an overstated length from reserving more than the decoder would accept.
    out.samples.reserve(static_cast<std::size_t>(std::min<int64_t>(stated * out.channels, MAX_DECODED_SAMPLES)));
  }

  char buffer[16384];
  // No link has this number, so the first block also goes through the format check below.
  int link = -1;
  for (;;) {
    int current = 0;
    const long got = ov_read(file.get(), buffer, sizeof buffer, /*bigendian=*/0, /*word=*/2, /*signed=*/1, &current);
    if (got == 0) break;
    // OV_HOLE is negative too, so it is tested before the general case to get its own message.
    if (got == OV_HOLE) Fail("damaged data (missing pages)");
    if (got < 0) Fail("damaged data (" + std::to_string(got) + ")");
    if (current != link) {
      const vorbis_info* li = ov_info(file.get(), current);
      if (!li || li->channels != out.channels || li->rate != out.sampleRate) Fail("chained streams change format");
      link = current;
    }
    // ov_read counts bytes: 4096 bytes are 2048 values, or 1024 stereo frames.
    const std::size_t values = static_cast<std::size_t>(got) / sizeof(int16_t);
    if (static_cast<int64_t>(out.samples.size() + values) > MAX_DECODED_SAMPLES) Fail("decoded audio too long");
    const std::size_t at = out.samples.size();
    out.samples.resize(at + values);
    std::memcpy(out.samples.data() + at, buffer, values * sizeof(int16_t));
  }
  if (out.samples.size() % static_cast<std::size_t>(out.channels) != 0) Fail("incomplete frame");
  // vorbisfile skips pages whose checksum fails without a word; the length
  // stated by the last good page then tells that audio went missing.
  if (stated > 0 && out.FrameCount() < stated) {
    // Decoding 40000 of 44100 stated frames fails here; decoding more than stated is accepted.
    Fail("damaged data (decoded " + std::to_string(out.FrameCount()) + " of " + std::to_string(stated) + " frames)");
  }
  return out;
}

}  // namespace engine
