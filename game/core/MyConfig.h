#pragma once
// The game's configuration: its values for the framework's switches, and
// the few switches only the game reads.
//
// The host applies the values once at start, before anything reads Config
// (Apply). Every value is written into the Config field of the same name in
// declaration order, except APPLI_TYPE outside the editor and, in a
// contained application, the names of Config's skip list; with DEBUG on
// every language switch is turned on.

#include <cstdint>
#include <variant>
#include <vector>

#include "framework/app/Config.h"

namespace game {

using orvel::String;

class MyConfig : public orvel::Config {
 public:
  using Value = std::variant<bool, int32_t, String>;
  struct Override {
    String name;
    Value value;
  };
  using Overrides = std::vector<Override>;

  MyConfig() = default;

  // The game's values by Config field name, in declaration order.
  static const Overrides& Values();
  // Writes Values() into Config. `rootApplication` false keeps the skip
  // list's fields at the root application's values.
  static void Apply(bool rootApplication = true);

  // Switches of the game alone.
  // Off: a friend whose arena team defended less than three hours ago
  // cannot be chosen as an opponent.
  static inline std::atomic<bool> ARENA_DEFENSE_DISABLE{false};
  static inline std::atomic<bool> LTCHECK{false};
  // The game-save loader repairs an old quest state.
  static inline std::atomic<bool> PATCH{true};
};

}  // namespace game
