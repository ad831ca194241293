/*
 * Reads a record's fields either straight from a memory stream's bytes or through StreamUtil,
 * keeping stream and cursor at one position. Each slow read hands the position to the stream, lets
 * StreamUtil read, and takes the new position back; if the read throws, the last step is skipped
 * and the stream stays where the failure left it.
 */
#include "game/model/RecordCursor.h"

#include <typeinfo>

#include "engine/sys/MemoryStream.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"

namespace game {

using orvel::StreamUtil;

RecordCursor::RecordCursor(const orvel::InputStreamPtr& stream) : stream_(stream) {
  // Only the plain memory stream reads exactly as its bytes lie: a subclass
  // could answer Remaining otherwise.
  if (!stream || typeid(*stream) != typeid(orvel::ByteArrayInputStream)) return;
  sys::Stream* wrapped = stream->Wrapped().get();
  if (!wrapped || typeid(*wrapped) != typeid(sys::MemoryStream)) return;
  auto* memory = static_cast<sys::MemoryStream*>(wrapped);
  if (!memory->CanSeek()) return;
  const std::span<const uint8_t> bytes = memory->Bytes();
  const int64_t position = memory->Position();
  // A position past the end reads nothing; StreamUtil says so as it does.
  if (position > static_cast<int64_t>(bytes.size())) return;
  memory_ = memory;
  // Raw pointers into the stream's buffer, so the buffer must not move or shrink while the cursor
  // lives.
  base_ = bytes.data();
  at_ = base_ + position;
  end_ = base_ + bytes.size();
}

RecordCursor::~RecordCursor() {
  // Decoding in place never moves the stream, so its position is written here. After a failed slow
  // read the stream's own position stands.
  if (memory_ && !handedOver_) memory_->SetPosition(at_ - base_);
}

void RecordCursor::handOver() {
  if (!memory_) return;
  memory_->SetPosition(at_ - base_);
  handedOver_ = true;
}

void RecordCursor::takeBack() {
  if (!memory_) return;
  // Taken from the stream rather than computed, since a text's length is known only to the reader.
  at_ = base_ + memory_->Position();
  handedOver_ = false;
}

int64_t RecordCursor::Remaining() { return memory_ ? end_ - at_ : stream_->Remaining(); }

String RecordCursor::Text() {
  handOver();
  String text = StreamUtil::ReadString(stream_);
  takeBack();
  return text;
}

int32_t RecordCursor::slowByte() {
  handOver();
  const int32_t v = StreamUtil::ReadByte(stream_);
  takeBack();
  return v;
}

int32_t RecordCursor::slowUnsignedByte() {
  handOver();
  const int32_t v = StreamUtil::ReadUnsignedByte(stream_);
  takeBack();
  return v;
}

bool RecordCursor::slowBoolean() {
  handOver();
  const bool v = StreamUtil::ReadBoolean(stream_);
  takeBack();
  return v;
}

int32_t RecordCursor::slowShort() {
  handOver();
  const int32_t v = StreamUtil::ReadShort(stream_);
  takeBack();
  return v;
}

int32_t RecordCursor::slowInt() {
  handOver();
  const int32_t v = StreamUtil::ReadInt(stream_);
  takeBack();
  return v;
}

int64_t RecordCursor::slowLong() {
  handOver();
  const int64_t v = StreamUtil::ReadLong(stream_);
  takeBack();
  return v;
}

void RecordCursor::slowInts(std::span<int32_t> out) {
  handOver();
  StreamUtil::ReadInts(stream_, out);
  takeBack();
}

}  // namespace game
