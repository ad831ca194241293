#pragma once
// A file layer (orvel::FileIo, installed with FileIo::Install) that stops a
// write part way: after a number of bytes, before one of the later steps of
// a file's replacement, or at the k-th file operation of whatever the test
// runs. A stop either kills the "process" (Crash: nothing after it runs, not
// even clean-up, as after a power cut or SIGKILL) or fails that one
// operation with an IOException, as a full or failing disk would, after
// which the writer cleans up and reports the error.

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "framework/io/store/FileIo.h"

namespace testsupport {

// The process "dies" here: nothing after it runs, no clean-up either.
struct Crash {};

class StoppingIo : public orvel::FileIo {
 public:
  enum class Stop { AfterBytes, BeforeSync, BeforeRename, BeforeFolderSync, AtStep };
  enum class How { Die, Fail };

  // AfterBytes stops after `budget` bytes; AtStep at operation `budget`
  // (0 first), counting every open, write, flush, close, rename, hard link
  // and folder flush; a stopped write writes half its bytes first.
  StoppingIo(Stop stop, std::size_t budget, How how = How::Die) : stop_(stop), budget_(budget), how_(how) {}

  static std::shared_ptr<StoppingIo> AtStep(std::size_t step, How how) {
    return std::make_shared<StoppingIo>(Stop::AtStep, step, how);
  }
  // The stop was reached.
  bool Stopped() const { return stopped_; }

  int OpenForWrite(const std::filesystem::path& path) override {
    if (Due()) Halt();
    return orvel::FileIo::OpenForWrite(path);
  }
  std::size_t Write(int fd, const uint8_t* data, std::size_t size) override {
    if (stop_ == Stop::AtStep) {
      if (Due()) {
        if (size / 2 > 0) orvel::FileIo::Write(fd, data, size / 2);
        Halt();
      }
      return orvel::FileIo::Write(fd, data, size);
    }
    if (stopped_) throw Crash{};
    if (stop_ == Stop::AfterBytes && budget_ == 0) Halt();
    const std::size_t n = stop_ == Stop::AfterBytes ? std::min(size, budget_) : size;
    const std::size_t written = orvel::FileIo::Write(fd, data, n);
    if (stop_ == Stop::AfterBytes) budget_ -= written;
    return written;
  }
  void Sync(int fd) override {
    if (stop_ == Stop::BeforeSync || Due()) Halt();
    orvel::FileIo::Sync(fd);
  }
  void Close(int fd) override {
    // A dead process's descriptors close with it.
    if (stopped_ && how_ == How::Die) {
      orvel::FileIo::Close(fd);
      return;
    }
    if (Due()) Halt();
    orvel::FileIo::Close(fd);
  }
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (stop_ == Stop::BeforeRename || Due()) Halt();
    orvel::FileIo::Rename(from, to);
  }
  void Link(const std::filesystem::path& from, const std::filesystem::path& to) override {
    if (Due()) Halt();
    orvel::FileIo::Link(from, to);
  }
  void SyncFolder(const std::filesystem::path& folder) override {
    if (stop_ == Stop::BeforeFolderSync || Due()) Halt();
    orvel::FileIo::SyncFolder(folder);
  }
  // A dead process removes nothing; a failed one cleans up.
  void Remove(const std::filesystem::path& path) override {
    if (how_ == How::Die && (stop_ != Stop::AtStep || stopped_)) throw Crash{};
    orvel::FileIo::Remove(path);
  }

 private:
  // Counts one operation; true at the stop. After a death every operation
  // is due, since nothing runs any more.
  bool Due() {
    if (stopped_) return how_ == How::Die;
    if (stop_ != Stop::AtStep) return false;
    return step_++ == budget_;
  }
  [[noreturn]] void Halt() {
    stopped_ = true;
    if (how_ == How::Die) throw Crash{};
    orvel::FileIo::ThrowErrno(EIO, "cannot write", "record");
  }

  Stop stop_;
  std::size_t budget_;
  How how_;
  std::size_t step_ = 0;
  bool stopped_ = false;
};

}  // namespace testsupport
