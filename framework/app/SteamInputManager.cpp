#include "framework/app/SteamInputManager.h"

namespace orvel {

void SteamInputManager::Button::Update() {
  pulse_ = false;
  X = Y = 0;
  State = false;
}

#define ORVEL_STEAM_BUTTON(Class, Field, Name)        \
  SteamInputManager::Class& SteamInputManager::Buttons::Field() { \
    static Class button(String(Name));                  \
    return button;                                      \
  }
ORVEL_STEAM_BUTTON(DigialButton, Up, u"Up")
ORVEL_STEAM_BUTTON(DigialButton, Down, u"Down")
ORVEL_STEAM_BUTTON(DigialButton, Left, u"Left")
ORVEL_STEAM_BUTTON(DigialButton, Right, u"Right")
ORVEL_STEAM_BUTTON(DigialButton, SoftL, u"L")
ORVEL_STEAM_BUTTON(DigialButton, SoftR, u"R")
ORVEL_STEAM_BUTTON(DigialButton, TriggerL, u"TriggerL")
ORVEL_STEAM_BUTTON(DigialButton, TriggerR, u"TriggerR")
ORVEL_STEAM_BUTTON(DigialButton, Start, u"Start")
ORVEL_STEAM_BUTTON(DigialButton, Option, u"Option")
ORVEL_STEAM_BUTTON(DigialButton, Select, u"A")
ORVEL_STEAM_BUTTON(DigialButton, Back, u"B")
ORVEL_STEAM_BUTTON(DigialButton, X, u"X")
ORVEL_STEAM_BUTTON(DigialButton, Y, u"Y")
ORVEL_STEAM_BUTTON(AnalogButton, StickL, u"StickL")
ORVEL_STEAM_BUTTON(AnalogButton, StickR, u"StickR")
#undef ORVEL_STEAM_BUTTON

}  // namespace orvel
