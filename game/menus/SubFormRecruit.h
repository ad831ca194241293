#pragma once
// The entries of recruitment and mercenary contracts: the set-up Init runs and the update the chain
// runs for each of its types, with the steps they share. A nested class of
// the screen, so it reaches the screen's state through s.

#include <memory>
#include <optional>
#include <vector>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Recruit {
  SubForm& s;

  void init();
  bool update();

  // The mercenary request (TYPE_MERCENARY_REQUIRE): its rows (mode_ 0)
  // and the choice of one row's value (mode_ 1).
  void initRequire();
  bool updateRequire();
  bool requireRows();
  bool requireChoice();
  // The recruitment list (TYPE_RECRUIT_LIST): the fetched candidates that
  // read and are not hired yet, then non-player ones, each with its price.
  void initList();
  bool updateList();
  // What a screen the list opened leaves; a value when the list is done
  // with this update.
  std::optional<bool> readListChild();
  // The notices of a new member and a renewed contract.
  void initNotice();
  bool updateNotice();

  // One fetched candidate entry: the owner's friend id, squad name, pilot
  // number and character id, then the pilot's upload form, all read within
  // the entry's bytes. The pilot comes back as a network pilot of id -1
  // with its squad set; the names it shows (its own and its squad's) are
  // escaped so that they add no markup. Damage raises the system's error.
  static std::shared_ptr<Character> readCandidate(const ByteArray& entry);
  // The fee of a candidate: its hiring cost, half (down to a step of 50)
  // for a friend's pilot, at least 100.
  static int32_t candidatePrice(const Character& chara);
  // The score of a non-player candidate of cost d in a budget of low to
  // high, and with a wanted kind (kind - 1 is the mercenary type; 0 none).
  static int32_t npcScore(int64_t d, int64_t low, int64_t high, int32_t kind, const Character& chara);
  // The request's work on the worker without the online service:
  // storeRequest with no candidates of other players.
  static void postRequest(ThreadFrame& frame);
  // The requirements (list1_), the poster (text_), the entries of other
  // players' candidates (readCandidate's layout) and the clock of the
  // request, stored on the UI thread.
  static void storeRequest(ThreadFrame& frame, std::vector<ByteArray> entries);
};

}  // namespace game
