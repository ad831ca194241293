#pragma once
// Keeps every registered configuration field and puts it back when it goes
// out of scope, so that a test may apply whole configurations (Config::Create
// with DEBUG turns every language switch on) without leaking them into the
// tests that run after it in the same process.

#include <type_traits>
#include <variant>
#include <vector>

#include "framework/app/Config.h"

namespace testsupport {

class ConfigSnapshot {
 public:
  ConfigSnapshot() {
    for (const auto& f : orvel::Config::Fields()) {
      saved_.push_back(std::visit(
          [](auto* p) -> Saved {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(p)>, orvel::ConfigText>) {
              return p->Get();
            } else {
              return p->load();
            }
          },
          f.ref));
    }
  }
  ~ConfigSnapshot() {
    std::size_t i = 0;
    for (const auto& f : orvel::Config::Fields()) {
      std::visit(
          [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, orvel::ConfigText>) {
              p->Set(std::get<sys::String>(saved_[i]));
            } else if constexpr (std::is_same_v<T, orvel::Config::Flag>) {
              p->store(std::get<bool>(saved_[i]));
            } else {
              p->store(std::get<int32_t>(saved_[i]));
            }
          },
          f.ref);
      ++i;
    }
  }
  ConfigSnapshot(const ConfigSnapshot&) = delete;
  ConfigSnapshot& operator=(const ConfigSnapshot&) = delete;

 private:
  using Saved = std::variant<bool, int32_t, sys::String>;
  std::vector<Saved> saved_;
};

}  // namespace testsupport
