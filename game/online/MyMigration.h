#pragma once
// The game's data-migration service: the cancel key is "ｷｬﾝｾﾙ" (soft label
// 39). Made and registered as the framework's Migration on first use.

#include <memory>

#include "framework/service/Migration.h"

namespace game {

class MyMigration : public orvel::Migration {
 public:
  static constexpr int32_t SOFT_CANCEL = 39;

  static MyMigration& GetInstance();
  // Tests only: forgets the service (the framework's instance too).
  static void ResetForTest();

  void Init() override;
};

}  // namespace game
