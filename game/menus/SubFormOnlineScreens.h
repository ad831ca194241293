#pragma once
// The screens of the layers above the menu screens, which those layers give
// as the program starts (SubForm::SetOnlineScreens): the menus open them
// without depending on the online layer. Without the friend service's
// screens the system menu's friend entry says it is unavailable and its
// support report entry only saves.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/core/GameTypes.h"

namespace orvel {
class FormBase;
class ResourceManager;
}

namespace game {

class SubForm;

// Each hook: the ranking after a score registration (the service's
// answer), the rankings of a kind, the friend request's page and its error
// dialog (the service's text), whether a friend registration exists, the
// friend service's current screen and the support report; the medal
// shop's offer wall and install bonus; the free-movie advert's screen.
struct SubFormOnlineScreens {
  std::function<std::shared_ptr<orvel::FormBase>(const ByteArray& answer)> rank;
  std::function<std::shared_ptr<orvel::FormBase>(int32_t kind)> ranking;
  std::function<std::shared_ptr<orvel::FormBase>(SubForm& screen)> friendRequest;
  std::function<std::shared_ptr<orvel::FormBase>(SubForm& screen, const String& errorText)> friendError;
  std::function<bool()> friendRegistered;
  std::function<std::shared_ptr<orvel::FormBase>()> friendScreen;
  // The page of the friend whose squad id is given; null for none.
  std::function<std::shared_ptr<orvel::FormBase>(const String& teamId)> friendPage;
  std::function<std::shared_ptr<orvel::FormBase>()> supportScreen;
  // The list of friends whose team the arena fights next; the screen (a
  // game screen) closes with the chosen friend id, -1 for none.
  std::function<std::shared_ptr<orvel::FormBase>()> friendMatch;
  // The offer wall: whether a screen collecting its balance opened (the
  // medal shop then waits), and the wall itself; the install-bonus screen.
  std::function<bool()> offerwallBalance;
  std::function<void()> offerwall;
  std::function<std::shared_ptr<orvel::FormBase>()> installBonus;
  // Whether the free-movie advert's screen is open (the event screen then
  // says an advert follows); unset, none is.
  std::function<bool()> freeMovieOpen;
  // The friend service's pictures (the got-item window's figure); null
  // while they are not loaded.
  std::function<std::shared_ptr<orvel::ResourceManager>()> friendPictures;
};

}  // namespace game
