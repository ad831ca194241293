/*
 * Copies the hosts, the offline flag, the post mark and the web request settings when an object is
 * built, and writes them back when it is destroyed. It has to be built before a test changes any
 * of them, since the values found at construction are the ones that come back.
 */
#pragma once
// Every setting a service profile (MyConfig::UseServiceProfile) changes,
// kept and put back at the end, and the kept profile forgotten.

#include <cstdint>

#include "engine/net/WebRequest.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/OrvelBase.h"
#include "game/core/MyConfig.h"
#include "tests/support/ConfigSnapshot.h"

namespace gametest {

class ServiceProfileSettings {
 public:
  ServiceProfileSettings()
      : develop_(game::MyConfig::SERVICE_HOST_DEVELOP.Get()),
        public_(game::MyConfig::SERVICE_HOST_PUBLIC.Get()),
        newsDevelop_(game::MyConfig::NEWS_HOST_DEVELOP.Get()),
        newsPublic_(game::MyConfig::NEWS_HOST_PUBLIC.Get()),
        commonDevelop_(orvel::OrvelBase::COMMON_SERVER_DEVELOP.Get()),
        commonPublic_(orvel::OrvelBase::COMMON_SERVER_PUBLIC.Get()),
        coinLog_(orvel::OrvelBase::COINLOG_SERVER.Get()),
        backupDevelop_(orvel::OrvelBase::BACKUP_SERVER_DEVELOP.Get()),
        backupPublic_(orvel::OrvelBase::BACKUP_SERVER_PUBLIC.Get()),
        analytics_(orvel::analytics::AnalyticsTracker::HOSTS.Get()),
        supportHost_(orvel::OrvelBase::SUPPORT_HOST.Get()),
        offline_(game::MyConfig::SERVICE_OFFLINE.load()),
        mark_(orvel::Http::POST_MARK_VALUE.load()),
        web_(engine::WebRequest::GetSettings()) {}
  ~ServiceProfileSettings() {
    // Has to come before the assignments: a profile changes these same settings, so a call after
    // them could overwrite the values just put back.
    game::MyConfig::UseServiceProfile(std::nullopt);
    game::MyConfig::SERVICE_HOST_DEVELOP = develop_;
    game::MyConfig::SERVICE_HOST_PUBLIC = public_;
    game::MyConfig::NEWS_HOST_DEVELOP = newsDevelop_;
    game::MyConfig::NEWS_HOST_PUBLIC = newsPublic_;
    orvel::OrvelBase::COMMON_SERVER_DEVELOP = commonDevelop_;
    orvel::OrvelBase::COMMON_SERVER_PUBLIC = commonPublic_;
    orvel::OrvelBase::COINLOG_SERVER = coinLog_;
    orvel::OrvelBase::BACKUP_SERVER_DEVELOP = backupDevelop_;
    orvel::OrvelBase::BACKUP_SERVER_PUBLIC = backupPublic_;
    orvel::analytics::AnalyticsTracker::HOSTS = analytics_;
    orvel::OrvelBase::SUPPORT_HOST = supportHost_;
    game::MyConfig::SERVICE_OFFLINE = offline_;
    orvel::Http::POST_MARK_VALUE = mark_;
    engine::WebRequest::SetSettings(web_);
    // Reset rather than put back, as the constructor keeps no copy of these.
    orvel::ScrambleSettings::ResetForTest();
  }
  // A copy would write the same values back a second time, at the end of its own life.
  ServiceProfileSettings(const ServiceProfileSettings&) = delete;
  ServiceProfileSettings& operator=(const ServiceProfileSettings&) = delete;

 private:
  // Declared first, so it is built before the values below are read and destroyed after the
  // destructor's body has run.
  testsupport::ConfigSnapshot config_;
  sys::String develop_, public_, newsDevelop_, newsPublic_, commonDevelop_, commonPublic_, coinLog_, backupDevelop_,
      backupPublic_, analytics_, supportHost_;
  bool offline_;
  uint32_t mark_;
  engine::WebRequestSettings web_;
};

}  // namespace gametest
