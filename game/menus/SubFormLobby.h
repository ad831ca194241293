#pragma once
// The entries of the lobby, co-operation and the friend invitation: the
// set-up Init runs, the update the chain runs for each of its types and the
// lobby's share of Draw6. A nested class of the screen, so it reaches the
// screen's state through s.

#include <cstdint>

#include "game/menus/SubForm.h"

namespace game {

struct SubForm::Lobby {
  SubForm& s;

  void init();
  bool update();
  // The family's share of Draw6: the lobby and the invitation
  // (SubFormDrawLobby.cpp).
  void draw(orvel::Graphics& g);

  // The wait before the next automatic partner poll, after count polls.
  static int64_t PollInterval(int32_t count);
  // The event of the partner's announcement, of the invitation's
  // explanation, of the invitation sent and of the invitation asked for.
  static constexpr int32_t EVENT_COOP_PARTNER = 518;
  static constexpr int32_t EVENT_INVITE_EXPLAIN = 597;
  static constexpr int32_t EVENT_INVITE_SENT = 598;
  static constexpr int32_t EVENT_INVITE_ASK = 599;
  // The game's title the invitation mail names.
  static constexpr const char16_t* INVITE_TITLE = u"Skybase";
  // What follows the store page in the invitation link, before the
  // friend id.
  static constexpr const char16_t* INVITE_REFERRER = u"&referrer=friend_invitation%3D";
  // The link the invitation mail carries: the store page of the
  // application's package with the player's friend id as referrer.
  static String InviteLink();

 private:
  bool updateLobby();
  // The running lobby while the player asks for help, and while browsing.
  bool updateWaiting();
  bool updateBrowsing();
  bool updateInvite();
  // Sends the invitation mail and offers the first invitation's bonus.
  bool sendInvite();
  // The lobby's request view and list view below the view's top v, on a
  // view gh high, and the two buttons at its foot: those of the request
  // (departure and cancel) or of the list (ask for help, depart alone).
  void drawRequest(orvel::Graphics& g, int32_t v, int32_t gh);
  void drawList(orvel::Graphics& g, int32_t v, int32_t gh, bool cursor);
  void drawButtons(orvel::Graphics& g, int32_t gh, bool request);
  void drawInvite(orvel::Graphics& g);
};

}  // namespace game
