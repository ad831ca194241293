#pragma once
// The friend screen: one page type per screen object (form id 901), fixed
// at construction; pages open further pages above themselves. The friend
// service chooses the page a friend entry opens
// (FriendData::GetCurrentForm); the caller pushes it.
//
// Its pictures come from the packaged "friend.dat", loaded once for all
// pages (LoadResource); without them the title screen draws no card.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/core/MyFormBase.h"
#include "game/online/FriendData.h"

namespace orvel {
class Graphics;
class ResourceManager;
}  // namespace orvel

namespace game {

class FriendForm : public MyFormBase {
 public:
  static constexpr int32_t FORMID_FRIEND = 901;

  static constexpr int32_t TYPE_INPUT_NAME = 0;
  static constexpr int32_t TYPE_RENAME = 1;
  static constexpr int32_t TYPE_FRIEND_LIST = 2;
  static constexpr int32_t TYPE_SEARCH = 3;
  static constexpr int32_t TYPE_APPLY = 4;
  static constexpr int32_t TYPE_APPLY_CONFIRM = 5;
  static constexpr int32_t TYPE_APPROVE = 6;
  static constexpr int32_t TYPE_APPROVE2 = 7;
  static constexpr int32_t TYPE_REFUSE = 8;
  static constexpr int32_t TYPE_REFUSE2 = 9;
  static constexpr int32_t TYPE_ERROR_MSG = 10;
  static constexpr int32_t TYPE_ABOUT_FRIEND = 11;
  static constexpr int32_t TYPE_NEW_FRIEND_BONUS1 = 12;
  static constexpr int32_t TYPE_NEW_FRIEND_BONUS2 = 13;
  static constexpr int32_t TYPE_INVITATION_BONUS = 14;
  static constexpr int32_t TYPE_FRIEND_MATCH = 15;

  static constexpr int32_t PLAY_BONUS_END_FRAME = 24;
  static constexpr int32_t PLAY_BONUS2_END_FRAME = 50;
  static constexpr int32_t NEWFRIEND_BONUS_MAX = 40;
  static constexpr int32_t FRIEND_LIST_MAX = 5;

  // Sprite banks of "friend.dat".
  static constexpr int32_t RESFRIEND_SEB_TRIAL = 0;
  static constexpr int32_t RESFRIEND_SEB_STUDENT = 1;
  static constexpr int32_t RESFRIEND_SEB_OBJ01 = 2;
  static constexpr int32_t RESFRIEND_SEB_EFFECT00 = 4;
  static constexpr int32_t RESFRIEND_SEB_FOUNDATION = 5;
  static constexpr int32_t RESFRIEND_SEB_JUMP_ASSIST00 = 6;
  static constexpr int32_t RESFRIEND_SEB_TALK_ASSIST00D = 8;
  static constexpr int32_t RESFRIEND_SEB_TALK_ASSIST00R = 9;
  static constexpr int32_t RESFRIEND_SEB_CLAP_ASSIST00D = 12;
  static constexpr int32_t RESFRIEND_SEB_CLAP_ASSIST00R = 13;
  static constexpr int32_t RESFRIEND_SEB_GET = 18;
  static constexpr int32_t RESFRIEND_SEB_RANDOM_BG = 19;
  static constexpr int32_t RESFRIEND_SEB_CAMPAIGN = 20;

  FriendForm() : FriendForm(TYPE_INPUT_NAME) {}
  explicit FriendForm(int32_t type) : FriendForm(type, std::nullopt) {}
  // A page about `target` (none: no player).
  FriendForm(int32_t type, std::optional<Friend> target);

  // "FriendForm:" and the type.
  String ToString() const override;
  // Binds the friend service, loads the pictures and sets the page's
  // starting text: empty for the nickname entry and the search, the
  // registered nickname for renaming.
  bool Init() override;
  bool Finish() override;

  int32_t GetType() const { return type_; }
  const std::optional<Friend>& GetTargetFriend() const { return friend_; }
  const String& GetText() const { return text_; }

  // Loads "friend.dat" once; a failure leaves no pictures.
  static void LoadResource();
  static std::shared_ptr<orvel::ResourceManager> GetResource();
  // Tests only: pictures in place of "friend.dat" (null forgets them).
  static void SetResource(std::shared_ptr<orvel::ResourceManager> res);

  // The title screen's card of the friend service's random player, centred
  // on `center` from `top`: its background, the player's name, the request
  // prompt and the decorations. Its rectangle {x, y, w, h}, which the title
  // registers as the card's touch area; none (and nothing drawn) without the
  // pictures or a random player.
  static std::optional<std::array<int32_t, 4>> DrawRandomFriend(orvel::Graphics& g, int32_t center, int32_t top);
  // Tests only: forgets the pictures.
  static void ResetForTest();

 private:
  int32_t type_;
  std::optional<Friend> friend_;
  String text_{u""};
  FriendData* friendData_ = nullptr;
};

}  // namespace game
