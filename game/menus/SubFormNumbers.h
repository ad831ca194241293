#pragma once
// The named numbers of the sub-screens' worker, command menus, talk
// windows and event screens. The sub-screen class takes them over as its
// own members (SubForm::THMODE_FRIEND, SubForm::MENU_SAVE ...); they stand
// apart so that the class's header holds its state and operations.

#include <cstdint>

namespace game {

struct SubFormNumbers {
  // --- the worker (SubFormWorker.cpp, SubFormRun.cpp) ---
  // The worker's states: none, running, ended well, failed.
  static constexpr int32_t THSTATE_NONE = 0;
  static constexpr int32_t THSTATE_RUN = 1;
  static constexpr int32_t THSTATE_OK = 2;
  static constexpr int32_t THSTATE_NG = 3;
  // The operations (thMode_); 11 to 13 have no name and, like every number
  // without a body, end at once in THSTATE_OK.
  static constexpr int32_t THMODE_CONSORT = 0;
  static constexpr int32_t THMODE_DEPARTURE = 1;
  static constexpr int32_t THMODE_LOTTERY = 2;
  static constexpr int32_t THMODE_TEAM_REGIST = 3;
  static constexpr int32_t THMODE_RECRUIT = 4;
  static constexpr int32_t THMODE_MERCENARY = 5;
  static constexpr int32_t THMODE_PAINT = 6;
  static constexpr int32_t THMODE_FRIEND = 7;
  static constexpr int32_t THMODE_ESTIMATE = 8;
  static constexpr int32_t THMODE_REGIST_SCORE = 9;
  static constexpr int32_t THMODE_CHALLENGE = 10;
  static constexpr int32_t THMODE_LOBBY_ENTER = 14;
  static constexpr int32_t THMODE_LOBBY_UPDATE = 15;
  static constexpr int32_t THMODE_LOBBY_WANTED = 16;
  static constexpr int32_t THMODE_LOBBY_WANTED_CANCEL = 17;
  static constexpr int32_t THMODE_LOBBY_UPDATE_COOP = 18;
  static constexpr int32_t THMODE_LOBBY_UPDATE_COOP_ASYNC = 19;
  // Redeems the gift code in password_; the service's lines go to
  // compensation_. A code the service refuses (HTTP code 210) shows its
  // text.
  static constexpr int32_t THMODE_COMPENSATION = 22;
  // The lottery's sample draw, during which the screen keeps updating.
  static constexpr int32_t THMODE_LOTTERY_SAMPLE = 23;
  static constexpr int32_t THMODE_ARENA_SEARCH = 24;
  static constexpr int32_t THMODE_ARENA_RANKING = 25;

  // --- the command menus (SubFormMenu.cpp, SubFormMenus.cpp) ---
  // The menu ids, each with its caption in MENU_STR; 46 is not used.
  static constexpr int32_t MENU_SYSTEM = 0;
  static constexpr int32_t MENU_SAVE = 1;
  static constexpr int32_t MENU_CONFIG = 2;
  static constexpr int32_t MENU_TUTORIAL = 3;
  static constexpr int32_t MENU_RANKING = 4;
  static constexpr int32_t MENU_EXIT = 5;
  static constexpr int32_t MENU_CONTINUE = 6;
  static constexpr int32_t MENU_NEWGAME = 7;
  static constexpr int32_t MENU_DELETE = 8;
  static constexpr int32_t MENU_TITLE = 9;
  static constexpr int32_t MENU_MEMBER = 10;
  static constexpr int32_t MENU_ADVENTURE = 11;
  static constexpr int32_t MENU_RECRUIT = 12;
  static constexpr int32_t MENU_LAYOFF = 13;
  static constexpr int32_t MENU_HANGAR = 14;
  static constexpr int32_t MENU_REINFORCE_PARTS = 15;
  static constexpr int32_t MENU_ACTION = 16;
  static constexpr int32_t MENU_TEAM = 17;
  static constexpr int32_t MENU_FRIEND = 18;
  static constexpr int32_t MENU_TEAM_INFO = 19;
  static constexpr int32_t MENU_BELONGINGS = 20;
  static constexpr int32_t MENU_PLANE_LIST = 21;
  static constexpr int32_t MENU_ANALYZE = 22;
  static constexpr int32_t MENU_TECHNOLOGY = 23;
  static constexpr int32_t MENU_AIRPLANE_BOOK = 24;
  static constexpr int32_t MENU_PURCHASE = 25;
  static constexpr int32_t MENU_RENAME = 26;
  static constexpr int32_t MENU_CHARA_LAYOFF = 27;
  static constexpr int32_t MENU_SORT_AP = 28;
  static constexpr int32_t MENU_SORT_FUEL = 29;
  static constexpr int32_t MENU_SORT_SPEED = 30;
  static constexpr int32_t MENU_SORT_AIM = 31;
  static constexpr int32_t MENU_SORT_MIBILITY = 32;
  static constexpr int32_t MENU_SORT_DEFENSE = 33;
  static constexpr int32_t MENU_SORT_TYPE = 34;
  static constexpr int32_t MENU_SORT_LEVEL = 35;
  static constexpr int32_t MENU_SP = 36;
  static constexpr int32_t MENU_SE_BOOK = 37;
  static constexpr int32_t MENU_ATTR_CHART = 38;
  static constexpr int32_t MENU_USE_ITEM = 39;
  static constexpr int32_t MENU_COMPOSE = 40;
  static constexpr int32_t MENU_COMPOSE_AIRPLANE = 41;
  static constexpr int32_t MENU_COMPOSE_PARTS = 42;
  static constexpr int32_t MENU_CREATURE_BOOK = 43;
  static constexpr int32_t MENU_JOB_CHANGE = 44;
  static constexpr int32_t MENU_COMMAND_PURCHASE = 45;
  static constexpr int32_t MENU_COMMAND_TRUNK = 47;

  // --- talk windows and events (SubFormTalk.cpp, SubFormEvent.cpp) ---
  // Talk types: whose figures and name plate the window shows.
  static constexpr int32_t TALKTYPE_HUMAN = 0;
  static constexpr int32_t TALKTYPE_CONSORT = 1;
  static constexpr int32_t TALKTYPE_CREATURE = 2;
  static constexpr int32_t TALKTYPE_STAFF = 3;
  static constexpr int32_t TALKTYPE_COOP = 4;
  static constexpr int32_t TALKTYPE_OTHER_TEAM = 5;
  static constexpr int32_t TALKTYPE_FIGHTER = 99;
  // The animations an event entry names, each with its own resources.
  static constexpr int32_t EVENT_HAPPY = 0;
  static constexpr int32_t EVENT_UNHAPPY = 1;
  static constexpr int32_t EVENT_SPECIAL = 2;
  static constexpr int32_t EVENT_PLANE = 3;
  static constexpr int32_t EVENT_PRIZE = 4;
  static constexpr int32_t EVENT_CRACK = 5;
  static constexpr int32_t EVENT_TECK = 6;

  // --- shops and the aircraft purchase (SubFormShop.cpp, SubFormBuyPlane.cpp) ---
  // --- end of shops ---

  // --- aircraft selection and information (SubFormPlaneInfo.cpp) ---
  // --- end of aircraft information ---

  // --- aircraft lists (SubFormPlaneList.cpp) ---
  // --- end of aircraft lists ---

  // --- the parts table and equipping parts and weapons (SubFormPartsTable.cpp) ---
  // --- end of the parts table ---

  // --- result pop-ups (SubFormResult.cpp) ---
  // --- end of result pop-ups ---

  // --- battle and field command menus (SubFormBattleMenu.cpp) ---
  // --- end of command menus of battle and field ---

  // --- sortie and arena preparation (SubFormAdventurePlan.cpp, SubFormDeparture.cpp) ---
  // --- end of sortie preparation ---

  // --- field and stage selection (SubFormFieldSelect.cpp) ---
  // Rows the field list shows.
  static constexpr int32_t SHOW_FIELD_H = 4;
  // The cell codes of a mini map; a start points by +0 to +3 to its route: up, right, down, left.
  static constexpr int32_t MINIMAP_NONE = -1;
  static constexpr int32_t MINIMAP_ROUTE = 100;
  static constexpr int32_t MINIMAP_START = 200;
  static constexpr int32_t MINIMAP_GOAL = 204;
  static constexpr int32_t MINIMAP_TOWN = 205;
  static constexpr int32_t MINIMAP_TREASURE = 206;
  static constexpr int32_t MINIMAP_RESCUE = 207;
  static constexpr int32_t MINIMAP_LAST_GOAL = 304;
  static constexpr int32_t MINIMAP_CHECKPOINT = 400;
  static constexpr int32_t MINIMAP_CHECKPOINT_PASSED = 401;
  // --- end of field and stage selection ---

  // --- pilot detail and pilot lists (SubFormChara.cpp) ---
  // --- end of pilot detail and lists ---
};

}  // namespace game
