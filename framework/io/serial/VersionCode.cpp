/*
 * Keeps the version state behind a shared pointer, so a stream opened here pushes and pops on the
 * same stack that Version() reads. Copying or assigning a code clones that state. With latest 5
 * and files of version 3 and then 2 open, Version() gives 2, then 3 after one pop, then 5.
 */
#include "framework/io/serial/VersionCode.h"

#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/VersionInputStream.h"
#include "framework/io/serial/VersionOutputStream.h"

namespace orvel {

VersionCode::VersionCode(int32_t version) : state_(std::make_shared<State>()) { state_->latest = version; }

VersionCode::VersionCode(const VersionCode& version) : state_(std::make_shared<State>(*version.state_)) {}

VersionCode& VersionCode::operator=(const VersionCode& version) {
  // Streams opened before the assignment keep the old state, so their pops no longer touch this
  // code's stack.
  if (this != &version) state_ = std::make_shared<State>(*version.state_);
  return *this;
}

int32_t VersionCode::Version() const {
  return state_->queue.empty() ? state_->latest : state_->queue.back();
}

VersionCode& VersionCode::Push(int32_t version) {
  state_->queue.push_back(version);
  return *this;
}

void VersionCode::Pop() {
  if (!state_->queue.empty()) state_->queue.pop_back();
}

std::shared_ptr<ByteArrayOutputStream> VersionCode::OpenWrite() {
  return std::make_shared<VersionOutputStream>(*this);
}

std::shared_ptr<ByteArrayInputStream> VersionCode::OpenRead(const ByteArray& data) {
  return std::make_shared<VersionInputStream>(data, *this);
}

std::shared_ptr<ByteArrayInputStream> VersionCode::OpenRead(JarInflater& jar, const String& file) {
  if (!jar.Exist(file)) return nullptr;
  return OpenRead(jar.GetData(file));
}

}  // namespace orvel
