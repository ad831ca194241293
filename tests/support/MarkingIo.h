#pragma once
// The framework's file operations, each told first (a killed-child test
// counts them to cut a save at every step of its writing).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "framework/io/store/FileIo.h"
#include "tests/support/KilledChild.h"

namespace testsupport {

class MarkingIo : public orvel::FileIo {
 public:
  explicit MarkingIo(Tell tell) : tell_(std::move(tell)) {}
  int OpenForWrite(const std::filesystem::path& path) override {
    tell_();
    return orvel::FileIo::OpenForWrite(path);
  }
  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    tell_();
    return orvel::FileIo::Write(fd, data, size);
  }
  void Sync(int fd) override {
    tell_();
    orvel::FileIo::Sync(fd);
  }
  void Close(int fd) override {
    tell_();
    orvel::FileIo::Close(fd);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    tell_();
    orvel::FileIo::Rename(from, to);
  }
  void Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    tell_();
    orvel::FileIo::Link(from, to);
  }
  void SyncFolder(const std::filesystem::path& folder) override {
    tell_();
    orvel::FileIo::SyncFolder(folder);
  }

 private:
  Tell tell_;
};

}  // namespace testsupport
