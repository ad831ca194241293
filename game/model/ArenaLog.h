#pragma once
// One arena battle as a log: the player's own attack (offence) or an attack
// on the player fetched from the service (defence), with both sides' score
// changes and what of it has been sent.
//
// Teams travel as arena team text: "name,rank,score" then "|" and one
// pilot challenge info per member. The text of a defence log comes from
// another player, so reading checks every field and takes nothing from a
// text that does not read whole.

#include <cstdint>
#include <memory>

#include "framework/io/serial/ISerializable.h"
#include "framework/runtime/lang/Base.h"

namespace game {

class Character;

class ArenaLog : public orvel::ISerializable {
 public:
  enum LogType : int32_t { Offence = 0, Defence = 1 };
  static constexpr int64_t REVANGE_HOUR = 24;
  static constexpr int32_t SCORE_MAX = 5000;

  // An empty entry, for reading.
  ArenaLog() = default;
  // An offence log starts decided.
  explicit ArenaLog(int32_t type) : decision_(type == Offence), type_(type) {}

  // The save record: the fields up to new_, data_ as a 32-bit count (-1
  // for none) and its bytes.
  void Serialize(const std::shared_ptr<orvel::OutputStream>& stream) const override;
  // A negative data count other than -1, or one beyond what the stream
  // holds, is damage (IllegalFileException).
  void Deserialize(const std::shared_ptr<orvel::InputStream>& stream) override;

  // "name,rank,score" followed by "|" and the challenge info of each member
  // that exists and has a plane, the current leader first. The name is
  // written unchanged, as every installation writes it: one holding "," or
  // "|" gives a head that does not read back.
  static orvel::String MakeInfo(const orvel::String& teamName, int32_t rank, int32_t score,
                                const sys::Array<std::shared_ptr<Character>>& members);
  // One network pilot (id -1) per member field of an arena team text, of
  // team teamName and friendId; the first is the squad's leader (TYPE_PC).
  // A member field that is no challenge info fails the whole text
  // (IllegalFileException).
  static sys::Array<std::shared_ptr<Character>> MakeMembers(const orvel::String& info, const orvel::String& teamName,
                                                            int32_t friendId);

  // 0 once decided; else the time left until REVANGE_HOUR after the battle
  // on the trusted clock, at least 0.
  int64_t GetRevangeRemainTime() const;
  // The opponent's team name, rank, score (within 0 and SCORE_MAX) and
  // members from vsInfo_: the head before the first "|" split at every ","
  // gives the name (field 0), the rank (1) and the score (2). A head of two
  // fields leaves score_ as it was. A head of one field or of more than
  // three is refused (IllegalFileException), as is a bad member; a rank or
  // score that is no decimal number fails with the number parser's error.
  // A refused text leaves every unpacked field as it was.
  void UnpackInfo();

  int32_t vsFriendid_ = 0;
  orvel::String vsInfo_;
  orvel::String myInfo_;
  sys::Array<uint8_t> data_;
  int32_t result_ = 0;
  int32_t myScore_ = 0;
  int32_t vsScore_ = 0;
  int32_t revengeScore_ = 0;
  bool isRevenge_ = false;
  int64_t timestamp_ = 0;
  bool decision_ = false;
  bool sendScore_ = false;
  bool sendLog_ = false;
  int32_t key_ = 0;
  int32_t type_ = Offence;
  bool new_ = false;
  bool read_ = false;

  orvel::String teamName_;
  int32_t teamRank_ = 0;
  sys::Array<std::shared_ptr<Character>> members_ = sys::Array<std::shared_ptr<Character>>(0);
  int32_t score_ = 0;
};

using ArenaLogPtr = std::shared_ptr<ArenaLog>;

}  // namespace game
