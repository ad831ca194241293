#pragma once
// One arena battle as a log: the player's own attack (offence) or an attack
// on the player fetched from the service (defence), with both sides' score
// changes and what of it has been sent.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace game {

class ArenaLog {
 public:
  static constexpr int32_t Offence = 0;
  static constexpr int32_t Defence = 1;
  static constexpr int64_t REVANGE_HOUR = 24;

  // An offence log starts decided.
  explicit ArenaLog(int32_t type) : type_(type), decision_(type == Offence) {}

  // 0 once decided; else the time left until REVANGE_HOUR after the battle
  // on the trusted clock, at least 0.
  int64_t GetRevangeRemainTime() const;
  // The opponent's team name, rank, score (within 0 and 5000) and member
  // texts from vsInfo_ ("name,rank,score|member|member..."); the name may
  // hold commas of its own.
  void UnpackInfo();

  int32_t type_;
  int32_t vsFriendid_ = 0;
  orvel::String myInfo_;
  orvel::String vsInfo_;
  sys::Array<uint8_t> data_ = sys::Array<uint8_t>(0);
  int32_t result_ = 0;
  int32_t myScore_ = 0;
  int32_t vsScore_ = 0;
  int32_t revengeScore_ = 0;
  bool isRevenge_ = false;
  int64_t timestamp_ = 0;
  bool decision_;
  bool sendScore_ = false;
  bool sendLog_ = false;
  int32_t key_ = 0;
  bool new_ = false;
  bool read_ = false;

  orvel::String teamName_;
  int32_t teamRank_ = 0;
  int32_t score_ = 0;
  sys::Array<orvel::String> members_ = sys::Array<orvel::String>(0);
};

using ArenaLogPtr = std::shared_ptr<ArenaLog>;

}  // namespace game
