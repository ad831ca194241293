#pragma once
// What the friend pages and the title card show of another player beyond the
// friend server's entry: the leader pilot, rank, play points, furthest stage
// and the arena data a friend match needs. The entries come from the
// service's game-data tables and live in the friend screen's cache
// (FriendForm::GetFriendInfo, UpdateFriendInfo), one per friend id.

#include <cstdint>
#include <memory>

namespace game {

class AreaData;
class Character;
class StageData;

class FriendInfo {
 public:
  // Rank and stage -1, everything else zero, none or false.
  explicit FriendInfo(int32_t friendId) : FriendId(friendId) {}

  int32_t FriendId;
  int32_t Rank = -1;  // -1: none yet
  int64_t Playoint = 0;
  int32_t Stage = -1;  // index of the furthest stage; -1: none
  // Replaced whole on a refresh, never changed in place, so a copy of the
  // entry keeps the pilot it was made with.
  std::shared_ptr<Character> Leader;
  int64_t Timestamp = 0;  // trusted clock time of the last refresh, ms
  int32_t ArenaScore_ = 0;
  int64_t ArenaDefensed_ = 0;  // when the arena team was last defended, ms
  int32_t ArenaCharaCode_ = 0;
  int32_t ArenaPlaneCode_ = 0;
  bool ArenaExist_ = false;

  // The stage record at Stage; none when it is negative or past the table.
  std::shared_ptr<StageData> GetStage() const;
  // None while Stage is -1; else the stage's area, or the challenge area
  // when the stage or its area index lies outside the tables.
  std::shared_ptr<AreaData> GetArea() const;
};

}  // namespace game
