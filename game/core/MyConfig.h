#pragma once
// The game's configuration: its values for the framework's switches, and
// the few switches only the game reads.
//
// The application hands Values() to Config::Create once at start, before
// anything reads Config.

#include <atomic>
#include <cstdint>
#include <optional>

#include "framework/app/Config.h"

namespace game {

using orvel::String;

class MyConfig : public orvel::Config {
 public:
  MyConfig() = default;

  // The game's values by Config field name, in declaration order.
  static const Overrides& Values();
  // Installs the record key and the asset checksums of the build.
  static void InstallScrambleSettings();

  // The online service a run talks to: its base address, which every
  // service host of the build takes (service, common server, coin log,
  // notifications, account), the authority file its certificate must chain
  // to, the product id and query key of its requests, and the end mark of
  // POST bodies (none: bodies go unmarked).
  struct ServiceProfile {
    String address;
    String caFile;
    int32_t productId = 0;
    orvel::ByteArray queryKey;
    std::optional<uint32_t> postMark;
  };
  // Keeps the profile and puts it in place at once: the client starts
  // online on its hosts. Without a profile the client starts offline; none
  // forgets a kept one and changes no setting.
  static void UseServiceProfile(std::optional<ServiceProfile> profile);
  // Puts the kept profile in place again (nothing without one): the
  // application's configuration sets the product id at creation, and the
  // profile's must win over it.
  static void ApplyServiceProfile();

  // Switches of the game alone.
  // Off: a friend whose arena team defended less than three hours ago
  // cannot be chosen as an opponent.
  static inline std::atomic<bool> ARENA_DEFENSE_DISABLE{false};
  // On: the arena's opponent search may find the player's own team.
  static inline std::atomic<bool> ARENA_TEST{false};
  static inline std::atomic<bool> LTCHECK{false};
  // The game-save loader repairs an old quest state.
  static inline std::atomic<bool> PATCH{true};
  // The online service's hosts and the boot's full-screen ad unit. No
  // service stands behind the built-in hosts: the client runs offline
  // unless a service profile (UseServiceProfile) names one.
  static inline std::atomic<bool> SERVICE_OFFLINE{true};
  static inline orvel::ConfigText SERVICE_HOST_DEVELOP{u"https://dev.skybase.invalid/"};
  static inline orvel::ConfigText SERVICE_HOST_PUBLIC{u"https://service.skybase.invalid/"};
  static inline orvel::ConfigText INTERSTITIAL_AD_UNIT{u"skybase-boot-interstitial"};
  // The offer wall's SDK key: the 60 letters and digits the advertising
  // service issues for the app. A build without an issued key leaves it
  // empty (the SDK then never connects).
  static inline orvel::ConfigText TAPJOY_KEY{u""};
  // The news service: its development and public hosts and the product's
  // folder under "com/" that holds the banner pictures.
  static inline orvel::ConfigText NEWS_HOST_DEVELOP{u"https://news-dev.skybase.invalid/"};
  static inline orvel::ConfigText NEWS_HOST_PUBLIC{u"https://news.skybase.invalid/"};
  static inline orvel::ConfigText NEWS_FOLDER{u"skybase"};
  // The terms of use: the maker's web host their pages are under.
  static inline orvel::ConfigText KIYAKU_HOST{u"https://www.skybase.invalid"};
};

}  // namespace game
