#pragma once
// The one global game-state object: the long-lived screens, the system save
// and the game save with their defaults, the flag word, the constant tables
// of the game and its small general helpers. Every game class reaches it
// through GetInstance().
//
// Saves: record store 0 holds the system save (record 0) and the game save
// of slot 0 (record 1), a backup taken before each is overwritten (records 2
// and 3) and a mirror (records 4 and 5). Both are Property records read into
// a record built from the default arrays, so slots a stored record lacks
// keep their defaults and stored slots beyond them are dropped.
//
// Threads: the rules run on the UI thread; the save writers run through
// SaveRecorder, on the UI thread under its save lock.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/runtime/lang/Base.h"
#include "game/model/DataPack.h"

namespace orvel {
class Canvas;
class FormBase;
class Graphics;
class ResourceManager;
}  // namespace orvel

namespace game {

using orvel::String;
using sys::Array;
using ByteArray = sys::Array<uint8_t>;
using IntArray = sys::Array<int32_t>;
using LongArray = sys::Array<int64_t>;
using StringArray = sys::Array<String>;
using IntTable = sys::Array<sys::Array<int32_t>>;
using LongTable = sys::Array<sys::Array<int64_t>>;

class Airplane;
class EffectData;
// Event scripts: the records whose scripts the runner numbers and whose
// states the conditions read.
class AreaData;
class BaseData;
class CampaignData;
class Character;
class DecorationData;
class DelayEvent;
class EventData;
class ItemData;
class JobData;
class MapEventData;
class QuestData;
class ResidentTalkData;
class StageData;
class TechnologyData;
class TrainingData;
// Belongings, shop goods and the base floors they are stored on.
class Hangar;
class Item;
class Parts;
class AirplaneData;
class AttributeData;
class PartsCategoryData;
class PartsData;
class PhotoBonusData;
class RoomObject;
class SpecialEffectData;
using AirplanePtr = std::shared_ptr<Airplane>;
using FormPtr = std::shared_ptr<orvel::FormBase>;

class AppData : public orvel::SaveRecorder {
 public:
  // --- form ids ---------------------------------------------------------
  static constexpr int32_t FORMID_BOOT = 0;
  static constexpr int32_t FORMID_TITLE = 1;
  static constexpr int32_t FORMID_GAME = 2;
  static constexpr int32_t FORMID_FIELD = 3;
  static constexpr int32_t FORMID_BATTLE = 4;
  static constexpr int32_t FORMID_RANK = 5;
  static constexpr int32_t FORMID_SUB = 6;
  static constexpr int32_t FORMID_RUNWAY = 7;
  static constexpr int32_t FORMID_DEBUG = 8;
  static constexpr int32_t FORMID_PRINT = 9;
  static constexpr int32_t FORMID_RESULT = 10;

  // --- record stores and records ---------------------------------------
  static constexpr int32_t RS_SYSTEM = 0;
  static constexpr int32_t RS_RESOURCE = 1;
  static constexpr int32_t RSSYS_SYSSAVE = 0;
  static constexpr int32_t RSSYS_SAVE1 = 1;
  static constexpr int32_t RSSYS_SYSSAVE_BACKUP = 2;
  static constexpr int32_t RSSYS_SAVE_BACKUP = 3;
  static constexpr int32_t RSSYS_SYSSAVE_MIRROR = 4;
  static constexpr int32_t RSSYS_SAVE_MIRROR = 5;
  static constexpr int32_t RSRES_XLS = 0;
  static constexpr int32_t RSRES_COM = 1;
  static constexpr int32_t RSRES_RESIDENT = 2;
  static constexpr int32_t RSRES_EVENT = 3;
  static constexpr int32_t RSRES_STAGE = 4;
  static constexpr int32_t RSRES_SHAPE = 5;
  static constexpr int32_t RSRES_PARTS = 6;
  static constexpr int32_t RSRES_BULLET = 7;
  static constexpr int32_t RSRES_MAPCHIP = 8;
  static constexpr int32_t RSRES_DECO = 9;
  static constexpr int32_t RSRES_BATTLE = 10;
  static constexpr int32_t RSRES_GAME = 11;
  static constexpr int32_t RSRES_HANGAR = 12;
  static constexpr int32_t RSRES_RESULT = 13;
  static constexpr int32_t RSRES_PUB = 14;
  static constexpr int32_t RSRES_RUNWAY = 15;
  static constexpr int32_t RSRES_BODY = 16;
  static constexpr int32_t RSRES_HEAD = 17;
  static constexpr int32_t RSRES_FIELD = 18;
  static constexpr int32_t RSRES_EFFECT = 19;
  static constexpr int32_t RSRES_TITLE = 20;
  static constexpr int32_t RSRES_FRIEND = 21;
  static constexpr int32_t RSRES_DOWNLOAD = 22;
  static constexpr int32_t RSRES_LOBBY = 23;
  static constexpr int32_t RSRES_LOTTERY = 24;
  static constexpr int32_t RSRES_CAP = 26;
  static constexpr int32_t RSRES_SOUND = 27;
  static constexpr int32_t RSRES_END = 28;

  // --- the flag word (bits of SAVEL_FLAG) -------------------------------
  static constexpr int64_t FLAG_DROP = int64_t{1} << 0;
  static constexpr int64_t FLAG_YARROW = int64_t{1} << 2;
  static constexpr int64_t FLAG_SALE_BOSS_LICENSE = int64_t{1} << 3;
  static constexpr int64_t FLAG_QUEST = int64_t{1} << 4;
  static constexpr int64_t FLAG_ADVENTURE = int64_t{1} << 5;
  static constexpr int64_t FLAG_RECRUIT = int64_t{1} << 6;
  static constexpr int64_t FLAG_JOB_CHANGE = int64_t{1} << 7;
  static constexpr int64_t FLAG_WORKER_QUEST = int64_t{1} << 8;
  static constexpr int64_t FLAG_QUEST_UPDATE = int64_t{1} << 9;
  static constexpr int64_t FLAG_FACTORY = int64_t{1} << 10;
  static constexpr int64_t FLAG_ABFALLAH = int64_t{1} << 11;
  static constexpr int64_t FLAG_LABORATORY = int64_t{1} << 12;
  static constexpr int64_t FLAG_TECHNOLOGY = int64_t{1} << 13;
  static constexpr int64_t FLAG_PUPIL = int64_t{1} << 14;
  static constexpr int64_t FLAG_RANDOM_PARAM = int64_t{1} << 15;
  static constexpr int64_t FLAG_QUEST_RANDOM = int64_t{1} << 16;
  static constexpr int64_t FLAG_LUNCH = int64_t{1} << 17;
  static constexpr int64_t FLAG_INSTRUCTOR = int64_t{1} << 18;
  static constexpr int64_t FLAG_WEAPON_SHOP = int64_t{1} << 19;
  static constexpr int64_t FLAG_PAINT_SHOP = int64_t{1} << 21;
  static constexpr int64_t FLAG_TANSEL = int64_t{1} << 22;
  static constexpr int64_t FLAG_FIRST_PLANE = int64_t{1} << 23;
  static constexpr int64_t FLAG_BRUMLO = int64_t{1} << 24;
  static constexpr int64_t FLAG_REUSE_MATERIAL = int64_t{1} << 26;
  static constexpr int64_t FLAG_DECORATION = int64_t{1} << 27;
  static constexpr int64_t FLAG_BELL = int64_t{1} << 28;
  static constexpr int64_t FLAG_GUILD = int64_t{1} << 29;
  static constexpr int64_t FLAG_FREE_MERCENARY = int64_t{1} << 30;
  static constexpr int64_t FLAG_BASE_EXPAND = int64_t{1} << 31;
  static constexpr int64_t FLAG_CUSTOM_SHOP = int64_t{1} << 32;
  static constexpr int64_t FLAG_CLEARPOINT = int64_t{1} << 33;
  static constexpr int64_t FLAG_PRESENT = int64_t{1} << 34;
  static constexpr int64_t FLAG_RADER = int64_t{1} << 35;
  static constexpr int64_t FLAG_ORVEL_QUEST = int64_t{1} << 36;
  static constexpr int64_t FLAG_ENDING = int64_t{1} << 37;
  static constexpr int64_t FLAG_TOOL_SHOP = int64_t{1} << 39;
  static constexpr int64_t FLAG_TOOL_SHOP_OK = int64_t{1} << 40;
  static constexpr int64_t FLAG_USE_ITEM = int64_t{1} << 41;
  static constexpr int64_t FLAG_FENNO = int64_t{1} << 42;
  static constexpr int64_t FLAG_PHOTO_REQUEST = int64_t{1} << 43;
  static constexpr int64_t FLAG_COMPOSE = int64_t{1} << 44;
  static constexpr int64_t FLAG_DURABILITY_UP = int64_t{1} << 45;
  static constexpr int64_t FLAG_TRUNK_ROOM = int64_t{1} << 46;
  static constexpr int64_t FLAG_LOTTERY_TICKET = int64_t{1} << 47;
  static constexpr int64_t FLAG_ARENA = int64_t{1} << 48;

  // --- game time, in game seconds ----------------------------------------
  static constexpr int32_t TIME_MINUTE = 60;
  static constexpr int32_t TIME_HOUR = 3600;
  static constexpr int32_t TIME_WEEK = 86400;
  static constexpr int32_t TIME_MONTH = 345600;
  static constexpr int32_t TIME_YEAR = 4147200;
  // Milliseconds.
  static constexpr int64_t CHALLENGE_TIME = 36000000;
  static constexpr int64_t BELL_ABSENCE_INTERVAL = 115200000;

  // --- save slots: system save, then game save --------------------------
  static constexpr int32_t SYSSAVE_FLAG_RES_DOWNLOADED = 1;
  static constexpr int32_t SYSSAVE_FLAG_FRIEND_EXPLAIN = 2;
  static constexpr int32_t SYSSAVEP_END = 0;
  static constexpr int32_t SYSSAVEI_END = 36;
  static constexpr int32_t SYSSAVEL_END = 6;
  static constexpr int32_t SYSSAVES_END = 17;
  static constexpr int32_t SYSSAVEB_END = 3;
  static constexpr int32_t SAVEP_EVENT_NUM = 0;
  static constexpr int32_t SAVEP_END = 1;
  static constexpr int32_t SAVEI_END = 167;
  static constexpr int32_t SAVEL_END = 37;
  static constexpr int32_t SAVES_END = 5;
  static constexpr int32_t SAVEB_END = 60;
  // The error log keeps this many UTF-16 units.
  static constexpr int32_t ERROR_LOG_MAX = 10240;
  static constexpr int32_t SYSSAVEI_VER = 0;
  static constexpr int32_t SYSSAVEI_FLAG = 1;
  static constexpr int32_t SYSSAVEI_PUSH_INTRO_CNT = 2;
  static constexpr int32_t SYSSAVEI_BGM_LEVEL = 3;
  static constexpr int32_t SYSSAVEI_SE_LEVEL = 4;
  static constexpr int32_t SYSSAVEI_REGIST_WAIT = 5;
  static constexpr int32_t SYSSAVEI_SAVE1_DATE = 6;
  static constexpr int32_t SYSSAVEI_SAVE2_DATE = 7;
  static constexpr int32_t SYSSAVEI_AUTO1_DATE = 8;
  static constexpr int32_t SYSSAVEI_AUTO2_DATE = 9;
  static constexpr int32_t SYSSAVEI_CURRENT_SAVE = 10;
  static constexpr int32_t SYSSAVEI_OPEN_HIGHSPEED = 11;
  static constexpr int32_t SYSSAVEI_TEST_FIELD = 12;
  static constexpr int32_t SYSSAVEI_TEST_CREATURE = 13;
  static constexpr int32_t SYSSAVEI_LEADER_LEVEL = 14;
  static constexpr int32_t SYSSAVEI_PUPIL_LEVEL = 15;
  static constexpr int32_t SYSSAVEI_VIBRATION = 16;
  static constexpr int32_t SYSSAVEI_SCREEN_ORIENTATION = 17;
  static constexpr int32_t SYSSAVEI_CURRENCY = 18;
  static constexpr int32_t SYSSAVEI_PADMODE = 19;
  static constexpr int32_t SYSSAVEI_INTERSTITIAL = 20;
  static constexpr int32_t SYSSAVEI_LAYOUTMODE = 21;
  static constexpr int32_t SYSSAVEI_OPTIONPAGE = 22;
  static constexpr int32_t SYSSAVEI_TEXTRECT = 23;
  static constexpr int32_t SYSSAVEI_AGREE_KIYAKU = 24;
  static constexpr int32_t SYSSAVEI_DEBUG_GOLD_WAPPEN = 26;
  static constexpr int32_t SYSSAVEI_DEBUG_PLATINUM_WAPPEN = 27;
  static constexpr int32_t SYSSAVEI_LEADER_HEAD = 28;
  static constexpr int32_t SYSSAVEI_LEADER_JOB = 29;
  static constexpr int32_t SYSSAVEI_TEAM_RANK = 30;
  static constexpr int32_t SYSSAVEI_SEND_SCORE = 31;
  static constexpr int32_t SYSSAVEI_MIGRATION_STATE = 32;
  static constexpr int32_t SYSSAVEI_FRIEND_INVITATION_ID = 33;
  static constexpr int32_t SYSSAVEI_FRIEND_INVITATION_TRY = 34;
  static constexpr int32_t SYSSAVEI_FRIEND_INVITATION_SEND = 35;
  static constexpr int32_t SYSSAVEL_PLAYSCORE = 0;
  static constexpr int32_t SYSSAVEL_NET_PLAYSCORE = 1;
  static constexpr int32_t SYSSAVEL_SAVE1_PLAYTIME = 2;
  static constexpr int32_t SYSSAVEL_SAVE2_PLAYTIME = 3;
  static constexpr int32_t SYSSAVEL_CHALLENGE = 4;
  static constexpr int32_t SYSSAVEL_NET_CHALLENGE = 5;
  static constexpr int32_t SYSSAVES_PLAYSCORE_NAME = 0;
  static constexpr int32_t SYSSAVES_SAVE1_NAME = 1;
  static constexpr int32_t SYSSAVES_SAVE1_MONEY = 2;
  static constexpr int32_t SYSSAVES_AUTO1_NAME = 3;
  static constexpr int32_t SYSSAVES_AUTO1_MONEY = 4;
  static constexpr int32_t SYSSAVES_ERROR = 5;
  static constexpr int32_t SYSSAVES_TEAM_NAME = 6;
  static constexpr int32_t SYSSAVES_LEADER_NAME = 7;
  static constexpr int32_t SYSSAVES_PUPIL_NAME = 8;
  static constexpr int32_t SYSSAVES_TIMEZONE = 9;
  static constexpr int32_t SYSSAVES_SEND_TEAMNAME = 10;
  static constexpr int32_t SYSSAVES_MIGRATION_CODE = 11;
  static constexpr int32_t SYSSAVES_CHALLENGE_NAME = 12;
  static constexpr int32_t SYSSAVES_RANK_PLAYSCORE = 13;
  static constexpr int32_t SYSSAVES_RANK_CHALLENGE = 14;
  static constexpr int32_t SYSSAVES_RANK_PLAYSCORE_OLD = 15;
  static constexpr int32_t SYSSAVES_RANK_CHALLENGE_OLD = 16;
  static constexpr int32_t SYSSAVEB_CHARAS = 0;
  static constexpr int32_t SYSSAVEB_TAKEDATA = 1;
  static constexpr int32_t SYSSAVEB_ORVEL_SERVICE = 2;
  static constexpr int32_t SAVEI_YEAR = 0;
  static constexpr int32_t SAVEI_MONTH = 1;
  static constexpr int32_t SAVEI_WEEK = 2;
  static constexpr int32_t SAVEI_TIME = 3;
  static constexpr int32_t SAVEI_DUMMY2 = 4;
  static constexpr int32_t SAVEI_UPDATEITEM_WAIT = 5;
  static constexpr int32_t SAVEI_TALK_CHARA = 6;
  static constexpr int32_t SAVEI_DUMMY = 7;
  static constexpr int32_t SAVEI_QUALITY = 8;
  static constexpr int32_t SAVEI_GAME_SPEED = 9;
  static constexpr int32_t SAVEI_ENDING = 10;
  static constexpr int32_t SAVEI_HUMAN_COUNT = 11;
  static constexpr int32_t SAVEI_SAVEDATA_VERSION = 12;
  static constexpr int32_t SAVEI_PROGRESS_MONTH = 13;
  static constexpr int32_t SAVEI_TIMEZONE_EFFECT = 14;
  static constexpr int32_t SAVEI_POINT = 15;
  static constexpr int32_t SAVEI_SCRIPT_SHORT_WAIT = 16;
  static constexpr int32_t SAVEI_SCRIPT_MIDDLE_WAIT = 17;
  static constexpr int32_t SAVEI_SCRIPT_LONG_WAIT = 18;
  static constexpr int32_t SAVEI_SCRIPT_ACTIVE_WAIT = 19;
  static constexpr int32_t SAVEI_SCRIPT_RANKUP_WAIT = 20;
  static constexpr int32_t SAVEI_INIT = 21;
  static constexpr int32_t SAVEI_ARRIVAL_MAX = 22;
  static constexpr int32_t SAVEI_ARRIVAL_SPEED = 23;
  static constexpr int32_t SAVEI_RANK = 24;
  static constexpr int32_t SAVEI_STAMINA = 25;
  static constexpr int32_t SAVEI_ADVENTURE_AREA = 26;
  static constexpr int32_t SAVEI_ADVENTURE_STAGE = 27;
  static constexpr int32_t SAVEI_ADVENTURE_QUEST = 28;
  static constexpr int32_t SAVEI_ADVENTURE_RESULT = 29;
  static constexpr int32_t SAVEI_PLANE_ID = 30;
  static constexpr int32_t SAVEI_DELIVER_PLANE = 31;
  static constexpr int32_t SAVEI_ADVENTURE_COUNT = 32;
  static constexpr int32_t SAVEI_TRAINING_COUNT = 33;
  static constexpr int32_t SAVEI_TRAINING_NORMAL_COUNT = 34;
  static constexpr int32_t SAVEI_GET_ARMS = 35;
  static constexpr int32_t SAVEI_GET_PARTS = 36;
  static constexpr int32_t SAVEI_GET_POINT = 37;
  static constexpr int32_t SAVEI_PUBDROP_COUNT = 38;
  static constexpr int32_t SAVEI_PUBDROP_GET = 39;
  static constexpr int32_t SAVEI_RANKPOINT = 40;
  static constexpr int32_t SAVEI_RANKPOINT_ADD = 41;
  static constexpr int32_t SAVEI_RANKPOINT_NOTICE_VALUE = 42;
  static constexpr int32_t SAVEI_RANKPOINT_NOTICE_FRAME = 43;
  static constexpr int32_t SAVEI_MAIN_TEAM = 44;
  static constexpr int32_t SAVEI_ADV_MONEY = 45;
  static constexpr int32_t SAVEI_ADV_POINT = 46;
  static constexpr int32_t SAVEI_MEDAL = 47;
  static constexpr int32_t SAVEI_ADVENTURE_RANKPOINT = 48;
  static constexpr int32_t SAVEI_UPDATE_GUILDRANK_TECH = 49;
  static constexpr int32_t SAVEI_TECHITEM_TOTAL = 50;
  static constexpr int32_t SAVEI_BODY_EMBELM = 51;
  static constexpr int32_t SAVEI_WING_EMBELM = 52;
  static constexpr int32_t SAVEI_PUPIL_MERCENARY = 53;
  static constexpr int32_t SAVEI_PUPIL_HELPER = 54;
  static constexpr int32_t SAVEI_QUEST_ID = 55;
  static constexpr int32_t SAVEI_CLEAR_RANDOM_QUEST = 56;
  static constexpr int32_t SAVEI_CLEAR_QUEST = 57;
  static constexpr int32_t SAVEI_ITEMUSE_COUNT = 58;
  static constexpr int32_t SAVEI_AURAGAUGE = 59;
  static constexpr int32_t SAVEI_AURAGUAGE_ADD = 60;
  static constexpr int32_t SAVEI_AURAGUAGE_FRAME = 61;
  static constexpr int32_t SAVEI_AURAGAUCE_CHARA = 62;
  static constexpr int32_t SAVEI_LUNCH = 63;
  static constexpr int32_t SAVEI_GUEST_CHARA = 64;
  static constexpr int32_t SAVEI_GUEST_COUNT = 65;
  static constexpr int32_t SAVEI_TANSEL_SEED = 66;
  static constexpr int32_t SAVEI_STORE_ITEM_NUM = 67;
  static constexpr int32_t SAVEI_STORE_ITEM_MAX = 68;
  static constexpr int32_t SAVEI_STORE_OVERFLOW = 69;
  static constexpr int32_t SAVEI_ROOM_AURA_BONUS = 70;
  static constexpr int32_t SAVEI_GET_MATERIAL = 71;
  static constexpr int32_t SAVEI_CURRENT_PUPIL = 72;
  static constexpr int32_t SAVEI_LASTUSE_CARD_TYPE1 = 73;
  static constexpr int32_t SAVEI_LASTUSE_CARD_VALUE1 = 74;
  static constexpr int32_t SAVEI_RESCUE_QUEST = 75;
  static constexpr int32_t SAVEI_SHOOT_ENEMY_COUNT = 76;
  static constexpr int32_t SAVEI_SHOOT_BOSS_COUNT = 77;
  static constexpr int32_t SAVEI_SHOOT_FRIEND_COUNT = 78;
  static constexpr int32_t SAVEI_SHOOT_LEADER_COUNT = 79;
  static constexpr int32_t SAVEI_QUEST_CLEAR_COUNT = 80;
  static constexpr int32_t SAVEI_RESCUE_COUNT = 81;
  static constexpr int32_t SAVEI_COLLECT_PLANE_COUNT = 82;
  static constexpr int32_t SAVEI_BOOT_DAY_COUNT = 83;
  static constexpr int32_t SAVEI_TEAM_RATING = 84;
  static constexpr int32_t SAVEI_BELLSHOP_USE_COUNT = 85;
  static constexpr int32_t SAVEI_BELLSHOP_USE_TOTAL = 86;
  static constexpr int32_t SAVEI_PLAN_PLANE_STOCK = 87;
  static constexpr int32_t SAVEI_PLAN_WEAPON_STOCK = 88;
  static constexpr int32_t SAVEI_PLAN_CUSTOM_STOCK = 89;
  static constexpr int32_t SAVEI_RECIPE_STOCK = 90;
  static constexpr int32_t SAVEI_FREE_MERCENARY = 91;
  static constexpr int32_t SAVEI_TUTO_TRAINING_DEALY = 92;
  static constexpr int32_t SAVEI_BUILD_COUNT = 93;
  static constexpr int32_t SAVEI_DEPARTURE_GUEST_CHARA = 94;
  static constexpr int32_t SAVEI_DEPARTURE_GUEST_WAIT = 95;
  static constexpr int32_t SAVEI_LAST_RESIDENT_TALK = 96;
  static constexpr int32_t SAVEI_RESIDENT_PRESENT = 97;
  static constexpr int32_t SAVEI_DUMMY1 = 98;
  static constexpr int32_t SAVEI_BOOT_DAYS_TOTAL = 99;
  static constexpr int32_t SAVEI_BOOT_DAYS_CONTINUE = 100;
  static constexpr int32_t SAVEI_GET_AIRPLANE = 101;
  static constexpr int32_t SAVEI_HANGAR_VIEW_COUNT = 102;
  static constexpr int32_t SAVEI_DEBUG_INFO = 103;
  static constexpr int32_t SAVEI_DRAW_CARD_COUNT = 104;
  static constexpr int32_t SAVEI_ESTIMATEBONUS_DAY_MONEY = 105;
  static constexpr int32_t SAVEI_ESTIMATEBONUS_DAY_POINT = 106;
  static constexpr int32_t SAVEI_ESTIMATEBONUS_DAY_MEDAL = 107;
  static constexpr int32_t SAVEI_NEWS_COUNT = 108;
  static constexpr int32_t SAVEI_ADVENTURE_CONSORT = 109;
  static constexpr int32_t SAVEI_MAKECARD_LASTUSE_CONSIDER = 110;
  static constexpr int32_t SAVEI_LASTUSE_CARD_TYPE2 = 111;
  static constexpr int32_t SAVEI_LASTUSE_CARD_VALUE2 = 112;
  static constexpr int32_t SAVEI_LASTUSE_CARD_TYPE3 = 113;
  static constexpr int32_t SAVEI_LASTUSE_CARD_VALUE3 = 114;
  static constexpr int32_t SAVEI_FRIEND_BONUS_COUNT = 115;
  static constexpr int32_t SAVEI_ORVELPOD_RECOVERY = 116;
  static constexpr int32_t SAVEI_OPEN_BOX_ITEM = 117;
  static constexpr int32_t SAVEI_GET_USETOOL = 118;
  static constexpr int32_t SAVEI_CHALLENGE_CLOSE = 119;
  static constexpr int32_t SAVEI_CHALLENGE_STAGE = 120;
  static constexpr int32_t SAVEI_CHALLENGE_WANTED = 121;
  static constexpr int32_t SAVEI_CHALLENGE_COOP = 122;
  static constexpr int32_t SAVEI_CHALLENGE_STARTPOINT = 123;
  static constexpr int32_t SAVEI_PHOTO_POINTS = 124;
  static constexpr int32_t SAVEI_CHALLENGE_MEDAL = 125;
  static constexpr int32_t SAVEI_PHOTO_COUNT = 126;
  static constexpr int32_t SAVEI_MEDALGIFT_MODE = 127;
  static constexpr int32_t SAVEI_DECO_GUIDE = 128;
  static constexpr int32_t SAVEI_LAST_FIELD = 129;
  static constexpr int32_t SAVEI_LAST_STAGE = 130;
  static constexpr int32_t SAVEI_LAST_STARTPOINT = 131;
  static constexpr int32_t SAVEI_PUPIL_MEDAL = 132;
  static constexpr int32_t SAVEI_RECOVERY_COUNT = 133;
  static constexpr int32_t SAVEI_CARDRESET_COUNT = 134;
  static constexpr int32_t SAVEI_REGIST_GUEST = 135;
  static constexpr int32_t SAVEI_BELL_ABSENCE = 136;
  static constexpr int32_t SAVEI_ADV_USED_COIN = 137;
  static constexpr int32_t SAVEI_LAST_PUPILLOGIN_DAY = 138;
  static constexpr int32_t SAVEI_LAST_PUPILLOGIN_PTS = 139;
  static constexpr int32_t SAVEI_LAST_PUPILLOGIN_BUF = 140;
  static constexpr int32_t SAVEI_REVIEW_COUNT = 141;
  static constexpr int32_t SAVEI_REVIEW_STATE = 142;
  static constexpr int32_t SAVEI_RETRY_COUNT = 143;
  static constexpr int32_t SAVEI_DEPATURE_STAMINA = 144;
  static constexpr int32_t SAVEI_DEPATURE_MONEY = 145;
  static constexpr int32_t SAVEI_SEND_CHALREC_RANK = 146;
  static constexpr int32_t SAVEI_SEND_CHALREC_OK = 147;
  static constexpr int32_t SAVEI_SEND_CHALREC_ADVSTG = 148;
  static constexpr int32_t SAVEI_INFORMATION_NEW = 149;
  static constexpr int32_t SAVEI_INFORMATION = 150;
  static constexpr int32_t SAVEI_TRUNK_EXPAND = 151;
  static constexpr int32_t SAVEI_MEDALBOSS_DROP_COUNT = 152;
  static constexpr int32_t SAVEI_FRIEND_INVITE_TOTAL = 153;
  static constexpr int32_t SAVEI_FRIEND_INVITE_BONUS_UP = 154;
  static constexpr int32_t SAVEI_FRIEND_INVITE_BONUS_TOTAL = 155;
  static constexpr int32_t SAVEI_FRIEND_INVITE_BONUS_MAIL = 156;
  static constexpr int32_t SAVEI_LEVELCAP = 157;
  static constexpr int32_t SAVEI_PR_VARDO_COMPENSATION = 158;
  static constexpr int32_t SAVEI_CHALLENGE_TICKET = 159;
  static constexpr int32_t SAVEI_ARENA_SERVER_SCORE = 160;
  static constexpr int32_t SAVEI_ARENA_COUNT = 161;
  static constexpr int32_t SAVEI_ARENA_INITIAL_SEND = 162;
  static constexpr int32_t SAVEI_IS_ARENA_BATTLE = 163;
  static constexpr int32_t SAVEI_ARENA_RULE_READ = 164;
  static constexpr int32_t SAVEI_ARENA_BEFORE_SEND = 165;
  static constexpr int32_t SAVEI_PR_GAME = 166;
  static constexpr int32_t SAVEL_FLAG = 0;
  static constexpr int32_t SAVEL_MONEY = 1;
  static constexpr int32_t SAVEL_SEED = 2;
  static constexpr int32_t SAVEL_STAMINA_TIME = 3;
  static constexpr int32_t SAVEL_ARRIVAL_TIME = 4;
  static constexpr int32_t SAVEL_RANDOM_QUEST_LASTUPDATE = 5;
  static constexpr int32_t SAVEL_DEPARTURE_TIME = 6;
  static constexpr int32_t SAVEL_LAST_GUEST_TIME = 7;
  static constexpr int32_t SAVEL_SWEEP_TIME = 8;
  static constexpr int32_t SAVEL_FREE_MERCENARY_TIME = 9;
  static constexpr int32_t SAVEL_SCRIPT_SHORT_TIME = 10;
  static constexpr int32_t SAVEL_SCRIPT_MIDDLE_TIME = 11;
  static constexpr int32_t SAVEL_SCRIPT_LONG_TIME = 12;
  static constexpr int32_t SAVEL_CREATE_TIME = 13;
  static constexpr int32_t SAVEL_BEGIN_TIME = 14;
  static constexpr int32_t SAVEL_PLAYTIME = 15;
  static constexpr int32_t SAVEL_OFFSETTIME = 16;
  static constexpr int32_t SAVEL_LAST_PRESENT_TIME = 17;
  static constexpr int32_t SAVEL_LAST_BOOT_TIME = 18;
  static constexpr int32_t SAVEL_TOTAL_POINT = 19;
  static constexpr int32_t SAVEL_TOTAL_MEDAL = 20;
  static constexpr int32_t SAVEL_LOG_DAY = 21;
  static constexpr int32_t SAVEL_OPEN_BOX_BEGIN = 22;
  static constexpr int32_t SAVEL_OPEN_BOX_TIME = 23;
  static constexpr int32_t SAVEL_CHALLENGE_LAST = 24;
  static constexpr int32_t SAVEL_MEDALGIFT_TIME = 25;
  static constexpr int32_t SAVEL_LOBBY_SIGNAL_TIME = 26;
  static constexpr int32_t SAVEL_BELL_ABSENCE_TIME = 27;
  static constexpr int32_t SAVEL_SEND_CHALREC_PLAYPOINT = 28;
  static constexpr int32_t SAVEL_STAMINA_ELAPSE_TIME = 29;
  static constexpr int32_t SAVEL_GUERRILLA_MEDAL_TIME = 30;
  static constexpr int32_t SAVEL_GUERRILLA_EGG_WAIT = 31;
  static constexpr int32_t SAVEL_PERIODICAL_EGG_TIME = 32;
  static constexpr int32_t SAVEL_TRIAL_BEGIN = 33;
  static constexpr int32_t SAVEL_TRIAL_STATE = 34;
  static constexpr int32_t SAVEL_TRIAL_WAIT = 35;
  static constexpr int32_t SAVEL_CHALLENGE_TICKET_TIME = 36;
  static constexpr int32_t SAVES_NAME = 0;
  static constexpr int32_t SAVES_PAINT_COLORS = 1;
  static constexpr int32_t SAVES_LOG = 2;
  static constexpr int32_t SAVES_PAINT_COLORS_LAST = 3;
  static constexpr int32_t SAVEB_DELAY_EVENTS = 0;
  static constexpr int32_t SAVEB_CHARAS = 2;
  static constexpr int32_t SAVEB_POPUP_BUFFER = 3;
  static constexpr int32_t SAVEB_ITEM_DATA = 4;
  static constexpr int32_t SAVEB_JOBS = 5;
  static constexpr int32_t SAVEB_AIRPLANE_DATA = 6;
  static constexpr int32_t SAVEB_PARTS_DATA = 7;
  static constexpr int32_t SAVEB_AIRPLANES = 8;
  static constexpr int32_t SAVEB_PARTS = 9;
  static constexpr int32_t SAVEB_AREAS = 10;
  static constexpr int32_t SAVEB_STAGES = 11;
  static constexpr int32_t SAVEB_CREATURES = 12;
  static constexpr int32_t SAVEB_EFFECTS = 13;
  static constexpr int32_t SAVEB_FUKIDASHI = 14;
  static constexpr int32_t SAVEB_RECORD = 15;
  static constexpr int32_t SAVEB_MEMBERS = 16;
  static constexpr int32_t SAVEB_HANGAR = 17;
  static constexpr int32_t SAVEB_QUESTS = 18;
  static constexpr int32_t SAVEB_MAP_EVENTS = 19;
  static constexpr int32_t SAVEB_CARD = 20;
  static constexpr int32_t SAVEB_TRAININGS = 21;
  static constexpr int32_t SAVEB_SHOP = 22;
  static constexpr int32_t SAVEB_TEAM = 23;
  static constexpr int32_t SAVEB_STRTBLE = 24;
  static constexpr int32_t SAVEB_CHECKSCRIPT = 25;
  static constexpr int32_t SAVEB_ORVEL_SERVICE = 26;
  static constexpr int32_t SAVEB_RESEARCH_BONUS = 27;
  static constexpr int32_t SAVEB_ROOM_OBJECTS = 28;
  static constexpr int32_t SAVEB_TECHNOLOGY = 29;
  static constexpr int32_t SAVEB_RECRUIT = 30;
  static constexpr int32_t SAVEB_MERCENARY_LOG = 31;
  static constexpr int32_t SAVEB_HELPER_LOG = 32;
  static constexpr int32_t SAVEB_PUPIL_LOGIN = 33;
  static constexpr int32_t SAVEB_QUESTLIST = 34;
  static constexpr int32_t SAVEB_FLOORS = 35;
  static constexpr int32_t SAVEB_OVERFLOWS = 36;
  static constexpr int32_t SAVEB_TOWNS = 37;
  static constexpr int32_t SAVEB_ITEMS = 38;
  static constexpr int32_t SAVEB_DECORATION = 39;
  static constexpr int32_t SAVEB_PUPILS = 40;
  static constexpr int32_t SAVEB_PLAYPOINT = 41;
  static constexpr int32_t SAVEB_SPECIAL_EFFECTS = 42;
  static constexpr int32_t SAVEB_RESIDENT_TALKS = 43;
  static constexpr int32_t SAVEB_BACKNUMBER = 44;
  static constexpr int32_t SAVEB_ADV_INVENTORY = 45;
  static constexpr int32_t SAVEB_CHALLENGE_STAGES = 46;
  static constexpr int32_t SAVEB_CHALLENGE_INFO = 47;
  static constexpr int32_t SAVEB_CHALLENGE_EVENTS = 48;
  static constexpr int32_t SAVEB_PHOTO_BONUS = 49;
  static constexpr int32_t SAVEB_LOTS = 50;
  static constexpr int32_t SAVEB_TOUCH_GUIDE = 51;
  static constexpr int32_t SAVEB_MEDAL = 52;
  static constexpr int32_t SAVEB_LOTTERY_GIFT = 53;
  static constexpr int32_t SAVEB_USING_ITEMS = 54;
  static constexpr int32_t SAVEB_CAMPAIGNS = 55;
  static constexpr int32_t SAVEB_TRIALS = 56;
  static constexpr int32_t SAVEB_COMPENSATIONS = 57;
  static constexpr int32_t SAVEB_ARENALOGS = 58;
  static constexpr int32_t SAVEB_GAMES = 59;

  // --- characters --------------------------------------------------------
  static constexpr int32_t CHARA_TANSEL = 4;
  static constexpr int32_t CHARA_LEADER = 8;
  static constexpr int32_t CHARA_ABFALLA = 10;
  static constexpr int32_t CHARA_INSTRUCTOR = 11;
  static constexpr int32_t CHARA_PLANE_SHOP = 12;
  static constexpr int32_t CHARA_WEAPON_SHOP = 13;
  static constexpr int32_t CHARA_PAINT_SHOP = 14;
  static constexpr int32_t CHARA_BRUMLO = 15;
  static constexpr int32_t CHARA_BELL = 19;
  static constexpr int32_t CHARA_CUSTOM_SHOP = 25;
  static constexpr int32_t CHARA_TOOL_SHOP = 26;

  // --- constant tables -----------------------------------------------------
  // Soft-key labels (indexes of softLabels_).
  static constexpr int32_t SOFT_NONE = 0;
  static constexpr int32_t SOFT_KETTEI = 1;
  static constexpr int32_t SOFT_SYURYOU = 2;
  static constexpr int32_t SOFT_MODORU = 3;
  static constexpr int32_t SOFT_HAI = 4;
  static constexpr int32_t SOFT_IIE = 5;
  static constexpr int32_t SOFT_KAKUNIN = 6;
  static constexpr int32_t SOFT_SAVE = 7;
  static constexpr int32_t SOFT_MENU = 8;
  static constexpr int32_t SOFT_MY = 9;
  static constexpr int32_t SOFT_HIGH_RANK = 10;
  static constexpr int32_t SOFT_SITE = 11;
  static constexpr int32_t SOFT_HOSOKU = 12;
  static constexpr int32_t SOFT_KAIZYO = 13;
  static constexpr int32_t SOFT_SYOUSAI = 14;
  static constexpr int32_t SOFT_HAZUSU = 15;
  static constexpr int32_t SOFT_SKIP = 16;
  static constexpr int32_t SOFT_AURA = 17;
  static constexpr int32_t SOFT_ROTATE = 18;
  static constexpr int32_t SOFT_KIRIKAE = 19;
  static constexpr int32_t SOFT_STOP = 20;
  static constexpr int32_t SOFT_SORT = 21;
  static constexpr int32_t SOFT_KANRYOU = 22;
  static constexpr int32_t SOFT_ADJUST = 23;
  static constexpr int32_t SOFT_NEXT = 24;
  static constexpr int32_t SOFT_LIST = 25;
  static constexpr int32_t SOFT_AITE = 26;
  static constexpr int32_t SOFT_RIDE = 27;
  static constexpr int32_t SOFT_MAGAZINE = 28;
  static constexpr int32_t SOFT_ESCAPE = 29;
  static constexpr int32_t SOFT_INFO = 30;
  static constexpr int32_t SOFT_ALL_PLANE = 31;
  static constexpr int32_t SOFT_RANDOM = 32;
  static constexpr int32_t SOFT_RENAME = 33;
  static constexpr int32_t SOFT_TEAM = 34;
  static constexpr int32_t SOFT_SINAI = 35;
  static constexpr int32_t SOFT_HAIKI = 36;
  static constexpr int32_t SOFT_STATUS = 37;
  static constexpr int32_t SOFT_FRIEND = 38;
  static constexpr int32_t SOFT_CANCEL = 39;
  static constexpr int32_t SOFT_MEMORY = 40;
  static constexpr int32_t SOFT_PURCHASE = 41;
  static constexpr int32_t SOFT_COMMAND = 42;
  static constexpr int32_t SOFT_ARMS_CHANGE = 43;
  static constexpr int32_t SOFT_AUTO = 44;
  static constexpr int32_t SOFT_SCOUT = 45;
  static constexpr int32_t SOFT_TOWN_INFO = 46;
  static constexpr int32_t SOFT_PASSWORD = 47;
  static constexpr int32_t SOFT_ABORT = 48;
  static constexpr int32_t SOFT_UPDATE = 49;
  static constexpr int32_t SOFT_KIYAKU = 50;
  static constexpr int32_t SOFT_BASE = 51;
  static constexpr int32_t SOFT_HINT = 52;
  static constexpr int32_t SOFT_TRUNK = 53;
  static constexpr int32_t SOFT_RANKING = 54;
  static constexpr int32_t SOFT_LIST_PLANE = 55;
  static constexpr int32_t SOFT_LIST_ALL = 56;
  static constexpr int32_t SOFT_RULE = 57;
  static constexpr int32_t SOFT_ALL_REPAIR = 58;
  static constexpr int32_t SOFT_RESTORE = 59;
  // Speech balloons.
  static constexpr int32_t FUKIDASHI_YATTA = 0;
  static constexpr int32_t FUKIDASHI_KANRYOU = 1;
  static constexpr int32_t FUKIDASHI_YOROSIKU = 2;
  static constexpr int32_t FUKIDASHI_YOKUDEKITA = 3;
  static constexpr int32_t FUKIDASHI_NT_DOKIDOKI = 4;
  static constexpr int32_t FUKIDASHI_DOUZO = 5;
  static constexpr int32_t FUKIDASHI_GANBARUZO = 6;
  static constexpr int32_t FUKIDASHI_TSUKARETA = 7;
  static constexpr int32_t FUKIDASHI_IKUZO = 8;
  static constexpr int32_t FUKIDASHI_MITERO = 9;
  static constexpr int32_t FUKIDASHI_TODOME = 10;
  static constexpr int32_t FUKIDASHI_DOT3 = 11;
  static constexpr int32_t FUKIDASHI_ARIGATOU = 12;
  static constexpr int32_t FUKIDASHI_QUEST_OK = 13;
  static constexpr int32_t FUKIDASHI_AURA = 14;
  static constexpr int32_t FUKIDASHI_SB_AURA = 15;
  static constexpr int32_t FUKIDASHI_HUSTLE = 16;
  static constexpr int32_t FUKIDASHI_HASSYA = 17;
  static constexpr int32_t FUKIDASHI_ATARE = 18;
  static constexpr int32_t FUKIDASHI_MOUSUKOSHI = 19;
  static constexpr int32_t FUKIDASHI_TOUKA = 20;
  static constexpr int32_t FUKIDASHI_FIRE = 21;
  static constexpr int32_t FUKIDASHI_ATATTE = 22;
  static constexpr int32_t FUKIDASHI_OSOI = 23;
  static constexpr int32_t FUKIDASHI_ITE = 24;
  static constexpr int32_t FUKIDASHI_ITETE = 25;
  static constexpr int32_t FUKIDASHI_GYAA = 26;
  static constexpr int32_t FUKIDASHI_KARUI = 27;
  static constexpr int32_t FUKIDASHI_YABAI = 28;
  static constexpr int32_t FUKIDASHI_UGOKIGA = 29;
  static constexpr int32_t FUKIDASHI_POCHI = 30;
  static constexpr int32_t FUKIDASHI_HOGYA = 31;
  static constexpr int32_t FUKIDASHI_GANBARE = 32;
  static constexpr int32_t FUKIDASHI_WORKING = 33;
  static constexpr int32_t FUKIDASHI_YOUKOSO = 34;
  static constexpr int32_t FUKIDASHI_DOKIDOKI = 35;
  static constexpr int32_t FUKIDASHI_HELP = 36;
  static constexpr int32_t FUKIDASHI_PLANE_SHOP = 37;
  static constexpr int32_t FUKIDASHI_WEAPON_SHOP = 38;
  static constexpr int32_t FUKIDASHI_CUSTOM_SHOP = 39;
  static constexpr int32_t FUKIDASHI_MEDAL_SHOP = 40;
  static constexpr int32_t FUKIDASHI_MINSTREL = 41;
  static constexpr int32_t FUKIDASHI_JOBCHANGE = 42;
  static constexpr int32_t FUKIDASHI_HARVEST = 43;
  static constexpr int32_t FUKIDASHI_MAZUI = 44;
  static constexpr int32_t FUKIDASHI_FREE_MERCENARY = 45;
  static constexpr int32_t FUKIDASHI_GOAL = 46;
  static constexpr int32_t FUKIDASHI_FREE = 47;
  static constexpr int32_t FUKIDASHI_SALE_LICENSE = 48;
  static constexpr int32_t FUKIDASHI_CHECK = 49;
  static constexpr int32_t FUKIDASHI_NEW = 50;
  static constexpr int32_t FUKIDASHI_WEIGHTOVER = 51;
  static constexpr int32_t FUKIDASHI_WARN_DURA = 52;
  static constexpr int32_t FUKIDASHI_TOOL_SHOP = 53;
  static constexpr int32_t FUKIDASHI_HELLO = 54;
  static constexpr int32_t FUKIDASHI_FUFUFU = 55;
  static constexpr int32_t FUKIDASHI_HUMUHUMU = 56;
  static constexpr int32_t FUKIDASHI_FIND_COOP_TEAM = 57;
  static constexpr int32_t FUKIDASHI_WAPPEN_DETAIL = 58;
  static constexpr int32_t FUKIDASHI_CONTINUE = 59;
  static constexpr int32_t FUKIDASHI_TRUNK = 60;
  static constexpr int32_t FUKIDASHI_SYOUBU = 61;
  static constexpr int32_t FUKIDASHI_SIKUSIKU = 62;
  static constexpr int32_t FUKIDASHI_WAPPEN_DETAIL2 = 63;
  static constexpr int32_t FUKIDASHI_END = 64;
  // Body sprites.
  static constexpr int32_t RESBODY_HEAD = 0;
  static constexpr int32_t RESBODY_BUSTUP = 1;
  static constexpr int32_t RESBODY_STAND_R = 2;
  static constexpr int32_t RESBODY_STAND_D = 3;
  static constexpr int32_t RESBODY_ESCAPE = 4;
  static constexpr int32_t RESBODY_HAPPY_R = 5;
  static constexpr int32_t RESBODY_HAPPY_D = 6;
  static constexpr int32_t RESBODY_RUN = 7;
  static constexpr int32_t RESBODY_SIT_R = 8;
  static constexpr int32_t RESBODY_SIT_D = 9;
  static constexpr int32_t RESBODY_SIT_U = 10;
  static constexpr int32_t RESBODY_SIT_L = 11;
  static constexpr int32_t RESBODY_LEARNING = 12;
  static constexpr int32_t RESBODY_ARBEIT = 13;
  static constexpr int32_t RESBODY_MISS = 14;
  static constexpr int32_t RESBODY_LEARNING_MISS = 15;
  static constexpr int32_t RESBODY_BANZAI_D = 16;
  static constexpr int32_t RESBODY_BANZAI_R = 17;
  static constexpr int32_t RESBODY_AURA_R = 18;
  static constexpr int32_t RESBODY_AURA_D = 19;
  static constexpr int32_t RESBODY_DRINK_R = 20;
  static constexpr int32_t RESBODY_DRINK_D = 21;
  static constexpr int32_t RESBODY_DRINK_U = 22;
  static constexpr int32_t RESBODY_DRINK_L = 23;
  static constexpr int32_t RESBODY_BUSTUP_MINI = 24;
  static constexpr int32_t RESBODY_LEARNING_IDLE = 25;
  static constexpr int32_t RESBODY_LEARNING_OK = 26;
  static constexpr int32_t RESBODY_MISS_R = 27;
  // Touch guides.
  static constexpr int32_t TGUIDE_ADVENTURE = 0;
  static constexpr int32_t TGUIDE_AIRPLANE = 1;
  static constexpr int32_t TGUIDE_COMPOSE = 2;
  static constexpr int32_t TGUIDE_PILOT = 3;
  static constexpr int32_t TGUIDE_ACTION = 4;
  static constexpr int32_t TGUIDE_INFOMATION = 5;
  static constexpr int32_t TGUIDE_SYSTEM = 6;
  static constexpr int32_t TGUIDE_COMPOSE_PLANE = 7;
  static constexpr int32_t TGUIDE_COMPOSE_PARTS = 8;
  static constexpr int32_t TGUIDE_USEITEM = 9;
  static constexpr int32_t TGUIDE_RECRUIT = 10;
  static constexpr int32_t TGUIDE_REINFORCE = 11;
  static constexpr int32_t TGUIDE_ANALYZE = 12;
  static constexpr int32_t TGUIDE_TECHNOLOGY = 13;
  static constexpr int32_t TGUIDE_TEAM = 14;
  static constexpr int32_t TGUIDE_INVENTORY = 15;
  static constexpr int32_t TGUIDE_PLANEBOOK = 16;
  static constexpr int32_t TGUIDE_ALBUM = 17;
  static constexpr int32_t TGUIDE_SEBOOL = 18;
  static constexpr int32_t TGUIDE_DECORATION = 19;
  static constexpr int32_t TGUIDE_SAVE = 20;
  static constexpr int32_t TGUIDE_CONFIG = 21;
  static constexpr int32_t TGUIDE_MANUAL = 22;
  static constexpr int32_t TGUIDE_FRIEND = 23;
  static constexpr int32_t TGUIDE_TITLE = 24;
  static constexpr int32_t TGUIDE_LOST_PURCHASE = 25;
  static constexpr int32_t TGUIDE_LOST_MEDALGET = 26;
  static constexpr int32_t TGUIDE_BASE = 27;
  static constexpr int32_t TGUIDE_PILOT_CHANGE = 28;
  static constexpr int32_t TGUIDE_PLANE_CHANGE = 29;
  static constexpr int32_t TGUIDE_ARENA_REVANGE = 30;
  static constexpr int32_t TGUIDE_END = 31;

  static constexpr int32_t BODYSET_STAND = 0;
  static constexpr int32_t BODYSET_SIT = 1;
  static constexpr int32_t BODYSET_HAPPY = 2;
  static constexpr int32_t BODYSET_BANZAI = 3;
  static constexpr int32_t BODYSET_AURA = 4;
  static constexpr int32_t BODYSET_DRINK = 5;
  static constexpr int32_t BODYPARAM_SPEED = 0;
  static constexpr int32_t BODYPARAM_SET = 1;
  static constexpr int32_t BODYPARAM_HEIGHT = 2;
  static constexpr int32_t BODYPARAM_BODY = 3;
  static constexpr int32_t BODYPARAM_SPIRIT = 4;
  static constexpr int32_t DIR_UP = 0;
  static constexpr int32_t DIR_RIGHT = 1;
  static constexpr int32_t DIR_DOWN = 2;
  static constexpr int32_t DIR_LEFT = 3;
  static constexpr int32_t RESSOUND_TITLE_MAE = 0;
  static constexpr int32_t RESSOUND_TITLE_USHIRO = 1;
  static constexpr int32_t RESSOUND_MAIN = 2;
  static constexpr int32_t RESSOUND_BATTLE = 3;
  static constexpr int32_t RESSOUND_HAPPY = 4;
  static constexpr int32_t RESSOUND_SAD = 5;
  static constexpr int32_t RESSOUND_SE01 = 6;
  static constexpr int32_t RESSOUND_SE02 = 7;
  static constexpr int32_t RESSOUND_SE03 = 8;
  static constexpr int32_t RESSOUND_BOMB = 9;
  static constexpr int32_t RESSOUND_BOSS = 10;
  static constexpr int32_t RESSOUND_FLIGHT = 11;
  static constexpr int32_t RESSOUND_JET = 12;
  static constexpr int32_t RESSOUND_PROPELLER = 13;
  static constexpr int32_t RESSOUND_DAMAGE0 = 14;
  static constexpr int32_t RESSOUND_DAMAGE1 = 15;
  static constexpr int32_t RESSOUND_DAMAGE2 = 16;
  static constexpr int32_t RESSOUND_DAMAGE3 = 17;
  static constexpr int32_t RESSOUND_LANDING = 18;
  static constexpr int32_t RESSOUND_RUNWAY_A = 19;
  static constexpr int32_t RESSOUND_RUNWAY_B = 20;
  static constexpr int32_t RESSOUND_WIN = 21;
  static constexpr int32_t RESSOUND_TEKKYO = 22;
  static constexpr int32_t RESSOUND_SECCHI = 23;
  static constexpr int32_t RESSOUND_SE05 = 24;
  static constexpr int32_t RESSOUND_DEATH = 25;
  static constexpr int32_t RESSOUND_HINAWA = 26;
  static constexpr int32_t RESSOUND_ARROW = 27;
  static constexpr int32_t RESSOUND_SE14 = 28;
  static constexpr int32_t RESSOUND_GUN = 29;
  static constexpr int32_t RESSOUND_KIN = 30;
  static constexpr int32_t RESSOUND_SE_RUNAWAY = 31;
  static constexpr int32_t RESSOUND_BATTLE_INTRO = 32;
  static constexpr int32_t RESSOUND_AURA = 33;
  static constexpr int32_t RESSOUND_CHARGE = 34;
  static constexpr int32_t RESSOUND_SE04 = 35;
  static constexpr int32_t RESSOUND_SE15 = 36;
  static constexpr int32_t RESSOUND_SE16 = 37;
  static constexpr int32_t RESSOUND_SE17 = 38;
  static constexpr int32_t RESSOUND_SE_BATTLE1 = 39;
  static constexpr int32_t RESSOUND_SE_BATTLE2 = 40;
  static constexpr int32_t RESSOUND_HEAL = 41;
  static constexpr int32_t RESSOUND_HISSATSU2_2 = 42;
  static constexpr int32_t RESSOUND_PINGPONG = 43;
  static constexpr int32_t RESSOUND_WAVE = 44;
  static constexpr int32_t RESSOUND_SE06 = 45;
  static constexpr int32_t RESSOUND_PIKO = 46;
  static constexpr int32_t RESSOUND_SE08 = 47;
  static constexpr int32_t RESSOUND_MAGIC = 48;
  static constexpr int32_t RESSOUND_SMOKE = 49;
  static constexpr int32_t RESSOUND_TITLE_MAE_SE = 50;
  static constexpr int32_t RESSOUND_END = 51;
  static constexpr int32_t QUALITYRATIO_ITEM = 0;
  static constexpr int32_t QUALITYRATIO_PARTS = 1;
  static constexpr int32_t QUALITYRATIO_AIRPLANE = 2;
  static constexpr int32_t CALBONUS_PURCHASE = 0;
  static constexpr int32_t CALBONUS_SALE = 1;
  static constexpr int32_t CALBONUS_STAMINA = 2;
  static constexpr int32_t CALBONUS_EXP_UP = 3;
  static constexpr int32_t CALBONUS_DROP_UP = 4;
  static constexpr int32_t CALBONUS_MONEY_UP = 5;
  static constexpr int32_t CALBONUS_SKILL_UP = 6;
  static constexpr int32_t PLAYPOINT_RANK = 0;
  static constexpr int32_t PLAYPOINT_GOLD = 1;
  static constexpr int32_t PLAYPOINT_DECO = 2;
  static constexpr int32_t PLAYPOINT_STAGE = 3;
  static constexpr int32_t FUKIDASHIPARAM_TYPE = 0;
  static constexpr int32_t FUKIDASHIPARAM_WARN = 1;
  static constexpr int32_t FUKIDASHIPARAM_TAIL = 2;
  static constexpr int32_t FUKIDASHIPARAM_END = 3;
  static constexpr int32_t INFO_BAR_COLOR_BLUE = 0;
  static constexpr int32_t INFO_BAR_COLOR_YELLOW = 1;
  static constexpr int32_t INFO_BAR_COLOR_ORANGE = 2;
  static constexpr int32_t INFO_BAR_COLOR_GREEN = 3;
  static constexpr int32_t INFO_BAR_COLOR_BLUE2 = 4;
  static constexpr int32_t INFO_BAR_COLOR_ORANGE2 = 5;
  static constexpr int32_t INFO_BAR_COLOR_ORANGE3 = 6;
  static constexpr int32_t INFO_BAR_COLOR_BLUE3 = 7;
  static constexpr int32_t INFO_BAR_COLOR_YELLOW2 = 8;
  static constexpr int32_t INFO_BAR_COLOR_ORANGE4 = 9;
  static constexpr int32_t TOPOGRAPHY_NORMAL = 0;
  static constexpr int32_t TOPOGRAPHY_CURVE = 1;
  static constexpr int32_t TOPOGRAPHY_STRAIGHT = 2;
  static constexpr int32_t FILL_MARGIN_W = 4;
  static constexpr int32_t FILL_MARGIN_H = 1;

  // Row 0: the records of the system store; row 1: the resource archives
  // by RSRES_ number.
  static const Array<StringArray> RSFILENAMESS;
  // Sound ids played as music.
  static const IntArray BGM;
  static const StringArray softLabels_;
  static const IntTable BODY_SETS;
  static const IntTable BODY_PARAMS;
  // {character id, flag that must be set (0 = always)}.
  static const LongTable SHOPCHARAS;
  // {character id, flag that makes the guest available, place in the list}.
  static const LongTable GUESTCHARAS;
  // By kind, then bonus level: weights of the qualities.
  static const Array<IntTable> QUALITY_RATIOS;
  static const IntArray RANDOM_QUEST_HOURS;
  static const StringArray WEEKS;
  static const StringArray CALBONUSTEXT;
  // {label, value format with "<0>"}; row 1 has no format (money).
  static const Array<StringArray> PLAYPOINTTEXTS;
  // Null for a balloon drawn from an image.
  static const StringArray FUKIDASHITEXT;
  static const IntTable FUKIDASHIPARAM;
  static const int32_t COLOR_COMMAND_BG;
  static const int32_t COLOR_COMMAND_TEXT;
  static const int32_t COLOR_SELECT_BG;
  static const int32_t COLOR_SELECT_TEXT;
  static const int32_t COLOR_FONT_BLACK;
  static const int32_t COLOR_RULED_LINE;
  static const int32_t COLOR_LINE;
  static const IntTable DEF_GRADATION_START_COLORS;
  static const IntTable DEF_GRADATION_END_COLORS;
  static const IntArray DEF_INFO_BAR_BORDER_COLORS;
  static const IntTable TOUCHGUIDE_PARAMS;
  static const IntTable DIRECT1;
  // The perspective scale 120 / tan 30 degrees.
  static const float SCALE;

  // The save defaults: one copy, read by every record built from them.
  static const Array<std::shared_ptr<orvel::Property>> defSysSaveP_;
  static const IntArray defSysSaveI_;
  static const LongArray defSysSaveL_;
  static const StringArray defSysSaveS_;
  static const Array<ByteArray> defSysSaveB_;
  static const Array<std::shared_ptr<orvel::Property>> defSaveP_;
  static const IntArray defSaveI_;
  static const LongArray defSaveL_;
  static const StringArray defSaveS_;
  static const Array<ByteArray> defSaveB_;

  // Fresh records holding the defaults.
  static std::shared_ptr<orvel::Property> NewSystemSave();
  static std::shared_ptr<orvel::Property> NewGameSave();

  AppData();
  ~AppData() override;

  // The one object; the first call builds it and runs Init.
  static AppData& GetInstance();
  // Forgets the object (tests only).
  static void ResetForTest();
  // The object when it has been built, else null.
  static AppData* Current();

  // Start-up: canvas, configuration, record stores, storage, record key and
  // asset checksums.
  void Init();
  // Pushes form directly above the current form; true.
  bool Push(const FormPtr& form);

  // --- clamps ---------------------------------------------------------------
  static int32_t Clamp(int32_t val, int32_t min, int32_t max);
  static int64_t Clamp(int64_t val, int64_t min, int64_t max);
  static float Clamp(float val, float min, float max);
  static int32_t ClampMin(int32_t val, int32_t min) { return val > min ? val : min; }
  static int64_t ClampMin(int64_t val, int64_t min) { return val > min ? val : min; }
  static float ClampMin(float val, float min) { return val > min ? val : min; }
  static int32_t ClampMax(int32_t val, int32_t max) { return val < max ? val : max; }
  static int64_t ClampMax(int64_t val, int64_t max) { return val < max ? val : max; }
  static float ClampMax(float val, float max) { return val < max ? val : max; }
  static int32_t Max(int32_t v1, int32_t v2) { return v1 > v2 ? v1 : v2; }
  static int32_t Min(int32_t v1, int32_t v2) { return v1 < v2 ? v1 : v2; }

  // --- time and calendar -------------------------------------------------
  // The game's now in ms: the trusted clock plus the save's time offset
  // while a game save exists and neither the boot nor the title screen is
  // current.
  static int64_t GetTimeMillis();
  static int32_t DateToTime(int32_t year, int32_t month, int32_t day, int32_t time);
  static int32_t DateToDays(int32_t year, int32_t month, int32_t week);
  // Months 2-4: 0, 5-7: 1, 8-10: 2, any other value: 3.
  static int32_t GetSeason(int32_t month);
  int32_t GetSeason() const;

  // --- flags -----------------------------------------------------------------
  // Sets the bits; FLAG_ARENA also sets the arena server score from the rank.
  void On(int64_t bit);
  void Off(int64_t bit);
  // Any bit of the mask is set. The save must be loaded.
  bool Check(int64_t bit) const;

  // The initial arena score of a team rank: 20 a rank up to 300, each later
  // band half the growth of the band before, at most 1500. Worked in 64 bits,
  // so the largest ranks reach the cap instead of wrapping.
  static int32_t GetArenaScoreFromRank(int32_t rank);

  // --- money, stamina, points and rank (AppDataMoney.cpp) ----------------
  // Report lines [period][direction][line].
  static constexpr int32_t REPORTTERM_MONTH = 0;
  static constexpr int32_t REPORTTERM_YEAR = 1;
  static constexpr int32_t REPORTTERM_END = 2;
  static constexpr int32_t REPORTTYPE_IN = 0;
  static constexpr int32_t REPORTTYPE_OUT = 1;
  static constexpr int32_t REPORTTYPE_END = 2;
  static constexpr int32_t REPORT_PRIZE = 0;
  static constexpr int32_t REPORT_MAGAZINE = 1;
  static constexpr int32_t REPORT_EXPLORE = 2;
  static constexpr int32_t REPORT_RESEARCH = 3;
  static constexpr int32_t REPORT_STAFF = 4;
  static constexpr int32_t REPORT_PUBLICITY = 5;
  static constexpr int32_t REPORT_ETC = 6;
  static constexpr int32_t REPORT_END = 7;
  static constexpr int32_t REPORTFLAG_IN = 1;
  static constexpr int32_t REPORTFLAG_OUT = 2;
  static constexpr int32_t POINT_MAX = 9999;
  static constexpr int32_t STAMINA_MAX = 60;

  // Money and the long sums saturate at the 64-bit limits instead of
  // wrapping; report -1 records no report line.
  int64_t AddMoney(int64_t add, int32_t report);
  int64_t AddMoney(int64_t add) { return AddMoney(add, REPORT_ETC); }
  // Money may go below 0: callers test CheckMoney first.
  int64_t SubMoney(int64_t sub, int32_t report);
  int64_t SubMoney(int64_t sub) { return SubMoney(sub, REPORT_ETC); }
  // price < 1, or the money is at least price.
  bool CheckMoney(int64_t price) const;
  // Adds add to line index of direction type in both periods.
  void AddReport(int32_t type, int32_t index, int32_t add);

  int32_t GetStaminaMax() const { return GetStaminaMax(save_->ints[SAVEI_RANK]); }
  // 14 below rank 2, rising with the rank to at most 60.
  static int32_t GetStaminaMax(int32_t rank);
  // Stamina within 0 and GetStaminaMax().
  int32_t AddStamina(int32_t add);
  int32_t SubStamina(int32_t sub);
  // Seconds one stamina point takes to come back.
  int32_t GetStaminaTime() const;
  static int32_t GetStaminaRatio() { return 100; }

  // Points within 0 and POINT_MAX; the total counts every positive add.
  int32_t AddPoint(int32_t add);
  int64_t SubPoint(int32_t sub);

  // The rank saturates at the 32-bit limits.
  void RankUp(int32_t up);
  void RankUp() { RankUp(1); }
  static int32_t GetTeamRankMax() { return 999; }
  void AddRankPoint(int32_t value);

  // Calendar bonuses: percentages, 100 while the bonus is not active.
  bool CheckCalendarBonus(int32_t bonusId) const;
  int32_t GetRevisePurchaseRatio() const;
  int32_t GetRevisePriceRatio() const;
  int32_t GetReviseStaminaRatio() const;
  int32_t GetReviseExpRatio() const;
  int32_t GetReviseDropRatio() const;
  int32_t GetReviseMoneyRatio() const;
  int32_t GetReviseSkillPointRatio() const;

  // Marks the first aircraft got and appends it to the owned list.
  void AddAirplane(const AirplanePtr& airplane);

  // --- lotteries (AppDataLottery.cpp) ---------------------------------------
  // Weighted choice over the shared generator; -1 for none, an empty array or
  // a zero total. The weights are summed in 64 bits.
  static int32_t RandomChoice(const IntArray& ratio);
  static int32_t RandomChoice(const IntArray& ratio, int32_t ratioTotal);
  // The money, research points and medals a reward is worth at the rank,
  // each drawn from the shared generator; worked in 64 bits.
  int64_t RandomChoiceMoney() const;
  int32_t RandomChoicePoint() const;
  int32_t RandomChoiceMedal() const;

  // --- packed element numbers (AppDataElements.cpp) -----------------------
  // A packed element number splits into {kind, attribute, quality, id}: kind
  // 0 item, 1 parts, 2 aircraft (any other value names no known kind),
  // attribute and quality -1 when not given, id the master-data id. -1, "no
  // element", gives none. Each call returns its own value.
  static std::optional<std::array<int32_t, 4>> UnpackElementsInfo(int32_t value);
  // The index into the owned item stacks of an item id and quality; -1 when
  // the id has no row of itemIndexTable_ or the quality lies outside it.
  int32_t GetItemIndex(int32_t itemId, int32_t quality) const;

  // --- belongings, the store and the shop goods (AppDataStock.cpp) ---------
  // Owned parts are parts_ in the order got; owned item stacks are items_,
  // indexed by GetItemIndex. While updateStoreEnable_ is set, every change of
  // the parts or of a store item's stock recomputes the store.
  void AddStockParts(const std::shared_ptr<Parts>& parts) { AddStockParts(parts, true); }
  // With acquire: marks the first weapon or part, finds its special effects,
  // counts the model (at most 999) and runs the fire-part event once.
  void AddStockParts(const std::shared_ptr<Parts>& parts, bool acquire);
  void SubStockParts(const std::shared_ptr<Parts>& parts);
  // The stack, or null for an id or quality that names none.
  std::shared_ptr<Item> GetItem(int32_t itemId, int32_t quality) const;
  // Over all qualities; one stack (0 when there is none).
  int64_t GetStockItem(int32_t itemId) const;
  int64_t GetStockItem(int32_t itemId, int32_t quality) const;
  // Nothing when there is no such stack.
  void AddStockItem(int32_t itemId, int64_t stock) { AddStockItem(itemId, 0, stock); }
  void AddStockItem(int32_t itemId, int32_t quality, int64_t stock);
  void SubStockItem(int32_t itemId, int64_t stock) { AddStockItem(itemId, 0, -stock); }
  void SubStockItem(int32_t itemId, int32_t quality, int64_t stock) { AddStockItem(itemId, quality, -stock); }
  // The owned parts plus the stock of every store item (saturating).
  int32_t GetStoreItemNum() const;
  // The capacity of the built storage floors of the base.
  int32_t GetStoreItemMax() const;
  // Recomputes the figures and overflowGoods_, the goods over capacity
  // (cheap low-rank materials first, parts in a running lab task last);
  // true when the belongings have just started to exceed the capacity.
  bool UpdateStore();
  void SetUpdateStore(bool enable);
  // Equal items (item id and quality) share one entry; options {count,
  // important}. A part is always one entry of count 1.
  void AddShopGoods(const DataPack& goods) { AddShopGoods(goods, 1, false); }
  void AddShopGoods(const DataPack& goods, int32_t num) { AddShopGoods(goods, num, false); }
  void AddShopGoods(const DataPack& goods, int32_t num, bool important);
  // Lowers the count of the entry holding the same object; below 1 it goes.
  void DelShopGoods(const DataPack& goods) { DelShopGoods(goods, 1); }
  void DelShopGoods(const DataPack& goods, int32_t num);
  // The part is the object of a running lab task on a floor of the base.
  bool IsPartsWorking(const std::shared_ptr<Parts>& parts) const;

  std::vector<std::shared_ptr<Parts>> parts_;
  std::vector<std::shared_ptr<Item>> items_;
  Array<std::shared_ptr<PartsData>> partsData_ = Array<std::shared_ptr<PartsData>>(0);
  Array<std::shared_ptr<SpecialEffectData>> specialEffectData_ = Array<std::shared_ptr<SpecialEffectData>>(0);
  std::shared_ptr<Hangar> hangar_;
  bool updateStoreEnable_ = false;
  // Goods over capacity: an item stack copy with the number to clear in
  // option 0, or an owned part with option 0 = 1. Saved with the game.
  std::vector<DataPack> overflowGoods_;
  // Goods offered in the shop: options {count, important}. Saved with the game.
  std::vector<DataPack> shopGoods_;

  // --- high values and play points (AppDataGuild.cpp) -------------------------
  // The best value level among the records the player can obtain ("found":
  // state not 0); the lotteries and drops scale by it.
  int32_t GetHighValueFromPartsAndPlane() const;
  int32_t GetHighValueFromMaterial() const;
  int32_t GetHighValueFromMaterialAll() const;
  int32_t GetHighValueFromPlane() const { return GetHighValueFromPlane(-1); }
  int32_t GetHighValueFromPlane(int32_t type) const;
  int32_t GetHighValueFromPlaneAll() const { return GetHighValueFromPlaneAll(-1); }
  int32_t GetHighValueFromPlaneAll(int32_t type) const;
  // Of one part category (an index of partsDataTable_).
  int32_t GetHighValueFromPartsOfCategory(int32_t category) const;
  int32_t GetHighValueFromPartsAllOfCategory(int32_t category) const;
  // Over the categories whose weapon mark is partsType (-1 any).
  int32_t GetHighValueFromParts() const { return GetHighValueFromParts(-1); }
  int32_t GetHighValueFromParts(int32_t partsType) const;
  int32_t GetHighValueFromPartsAll() const { return GetHighValueFromPartsAll(-1); }
  int32_t GetHighValueFromPartsAll(int32_t partsType) const;
  // Per technology column 0 and 1, over the found lottery models.
  std::array<int32_t, 2> GetHighValueFromPlanes() const;
  // Rows {count, points} of rank, money, decorations and cleared or lost
  // stages; the form with an array fills it (a new one when null).
  LongTable GetPlayPointDetails() const { return GetPlayPointDetails(LongTable()); }
  LongTable GetPlayPointDetails(LongTable details) const;
  int64_t GetPlayPoint() const;

  Array<std::shared_ptr<AirplaneData>> airplaneData_ = Array<std::shared_ptr<AirplaneData>>(0);
  // Part models by part category, index-parallel to partsCategoryData_.
  Array<Array<std::shared_ptr<PartsData>>> partsDataTable_ = Array<Array<std::shared_ptr<PartsData>>>(0);
  Array<std::shared_ptr<PartsCategoryData>> partsCategoryData_ = Array<std::shared_ptr<PartsCategoryData>>(0);
  Array<std::shared_ptr<AttributeData>> attributeData_ = Array<std::shared_ptr<AttributeData>>(0);

  // --- the banded lottery pools and the Tansel restock (AppDataTansel.cpp) ----
  // Candidates of one kind (DataPack type) at a value level.
  struct LotCandidate {
    DataPack pack;
    int32_t level = 0;
  };
  // The banded choice: mainList holds the candidates in the band, subList
  // those below it, which fill mainList up to candidateNumMin whole levels
  // at a time; closer levels weigh more, rarer records less. none for no
  // candidate.
  std::optional<DataPack> RandomChoiceData(std::vector<LotCandidate> mainList, std::vector<LotCandidate> subList,
                                           int32_t candidateNumMin) const;
  // Equal chances among the seed records; null for none.
  std::shared_ptr<ItemData> RandomChoiceSeed(bool lottery, bool premium) const;
  // An egg material from the band under the best material value (weak
  // lowers the ceiling); null for none.
  std::shared_ptr<ItemData> RandomChoiceEgg(bool lottery, bool premium, bool weak) const;
  // Restocks the shop for the merchant's visit from the saved seed: the
  // important goods stay, the rest is drawn anew, and the seed of the next
  // visit is saved. The shared generator is reseeded from the clock after.
  void ResetTanselShop();

  // --- aircraft bookkeeping, room emphasis and decorations (AppDataAircraft.cpp)
  // The owned aircraft of that id added last, or null.
  AirplanePtr SearchAirplane(int32_t id) const;
  // Cancels its workshop task (a failing cancel is dropped), frees its
  // parking place and its hangar object, and drops it from airplanes_.
  void RemoveAirplane(const AirplanePtr& airplane);
  // A null pilot is ignored; the aircraft may be null.
  void SetBoardingAirplane(const std::shared_ptr<Character>& pilot, const AirplanePtr& airplane);
  // {parts to fit, parts to take off}: the part slots against the parts
  // fitted before, each object matched at most once by identity.
  std::array<std::vector<std::shared_ptr<Parts>>, 2> GetAirplaneImproveInfo(
      const AirplanePtr& airplane, const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const;
  int64_t GetAirplaneImproveTime(const AirplanePtr& airplane,
                                 const std::vector<std::shared_ptr<Parts>>& oldEquipParts) const;
  // The finished parking floors (floor model 1).
  int32_t GetAirplaneMax() const;
  // The salvage aircraft whose salvage time has run out, in list order; none
  // when there is none.
  std::optional<std::vector<AirplanePtr>> GetSalvageLostAirplanes() const;

  // A room object shown with the emphasis mark until the player has looked
  // at it; scene 0 the pub, 1 the hangar. Saved with the game.
  struct RoomObjectEmphasis {
    int32_t scene = 0;
    int32_t type = 0;
    std::shared_ptr<DataPack> data;  // null for none
  };
  static constexpr size_t ROOM_OBJECT_EMPHASIS_MAX = 255;
  // Data that holds no item record, character or item stack is not
  // recorded, nor an entry twice, nor more than ROOM_OBJECT_EMPHASIS_MAX.
  void AddRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data);
  void AddRoomObjectEmphasis(const RoomObject& obj);
  // The first entry of the scene and type whose data is the same reference.
  int32_t SearchRoomObjectEmphasis(int32_t scene, int32_t type, const std::shared_ptr<DataPack>& data) const;
  int32_t SearchRoomObjectEmphasis(const RoomObject& obj) const;

  // The ranks acquired over all decorations.
  int32_t GetAcquireDecorations() const;
  // A decoration's next rank can be acquired; only once the quest board
  // works and a quest has been cleared.
  bool CheckAcquireDecoration() const;
  // Locked photo bonuses whose points are reached unlock.
  void UpdatePhotoBonus();
  void SetCalendarBonus(int32_t bonusId, bool enable);

  std::vector<RoomObjectEmphasis> roomObjectEmphasis_;
  Array<std::shared_ptr<PhotoBonusData>> photoBonusData_ = Array<std::shared_ptr<PhotoBonusData>>(0);

  // --- crew: employment, mercenaries, pupils, guests and logs (AppDataCrew.cpp)
  static constexpr int32_t SORTIE_SLOTS = 4;
  // Makes the character a member (player first, then pupils, then the rest
  // in their order) and gives it a free sortie slot, one with an aircraft
  // and an earlier one first.
  void Employ(const std::shared_ptr<Character>& chara);
  // Frees everything the member held; the first time no mercenary remains,
  // the free-mercenary offer starts.
  void Layoff(const std::shared_ptr<Character>& chara);
  int32_t GetMercenaryNum() const;
  std::vector<std::shared_ptr<Character>> GetMercenaries() const;
  static int32_t GetMercenaryMax() { return 3; }
  // Offers a recruitable pilot for 30 minutes, never the one just offered.
  void UpdateFreeMercenary();
  // A friend's pilot joins at the next id from 200 on.
  void AddNewCharacter(const std::shared_ptr<Character>& chara);
  // The current pupil; an out-of-range slot is reset to -1.
  std::shared_ptr<Character> GetPupil();
  std::shared_ptr<Character> GetPupil(int32_t number) const;
  bool CheckMercenaryFriend(int64_t friendId, int32_t number, int32_t belongCharaId) const;
  bool CheckMercenaryFriend(int64_t friendId) const;
  // Rows {friend id, number, character id, last date, use count}.
  void AddMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId);
  void AddHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId);
  IntArray GetMercenaryLog(int32_t friendId, int32_t number, int32_t belongCharaId) const;
  IntArray GetHelperLog(int32_t friendId, int32_t number, int32_t belongCharaId) const;
  // year * 10000 + month (from 0) * 100 + day, in the player's time zone.
  int32_t GetDate() const;
  // The start of the guest period (0:00, 6:00 or 18:00 local time) of now.
  int64_t GetLastGuestCharaTime() const;
  // With reset, the guest's own arrival rules run (Bell's shop, the paint
  // colours, Tansel's restock).
  void SetGuestChara(int32_t guestChara, bool reset);
  // At most one new pub guest a guest period; an emphasised guest stays.
  void UpdateGuestChara(bool force);
  // The lunch item in use, or null.
  std::shared_ptr<ItemData> GetUsingLunch() const;

  std::array<std::shared_ptr<Character>, SORTIE_SLOTS> sortiePilots_{};
  std::array<AirplanePtr, SORTIE_SLOTS> sortiePlanes_{};
  // Saved with the game (blocks of their own).
  std::vector<IntArray> mercenaryLog_;
  std::vector<IntArray> helperLog_;
  // The room objects of the pub scene.
  std::vector<std::shared_ptr<RoomObject>> pubObjects_;

  // --- quests (AppDataQuest.cpp) ------------------------------------------------
  // hours[0] hours, plus up to (hours[1] - hours[0]) hours more in whole
  // minutes when a second entry is given and larger (ms).
  static int64_t GetRandomTime(const IntArray& hours);
  static int32_t GetAcceptQuestMax() { return 5; }

  // --- soft keys -------------------------------------------------------------
  // A soft key whose shown label is the text of softLabels_[softlabel] was
  // pulsed this frame, or key itself was.
  bool IsPushSoftLabel(int32_t softlabel, int32_t key);
  bool IsPushSoftLabel(int32_t softlabel) { return IsPushSoftLabel(softlabel, 0); }

  // --- scores in the system save -----------------------------------------
  int64_t GetHighScore() const;
  void SetHighScore(int64_t score);
  int64_t GetNetHighScore() const;
  void SetNetHighScore(int64_t score);

  // --- geometry of the isometric grid --------------------------------------
  // The crossing of the slope -1/2 line through one point and the slope +1/2
  // line through the other (side swaps the points); divisions truncate.
  static std::array<int32_t, 2> GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool side);
  // Row 0 the side-true crossing, row 1 the side-false one.
  static std::array<std::array<int32_t, 2>, 2> GetCrossPoint(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  // hi | lo as 32-bit values, widened with the sign (hi is not shifted).
  static int64_t IntsToLong(int32_t hi, int32_t lo);

  // --- registration address ----------------------------------------------
  static String MakeQuery(const String& query, const String& param);
  String CgiRegistURL(const String& cm, const String& r) const;

  // --- system save -----------------------------------------------------------
  // sysSave_ = the defaults, adjusted for the language, the time zone and
  // the sound switch.
  void InitSystemSaveData();
  // From data, or from record 0 when data is null (false when store 0 holds
  // no record). A record that does not load raises its error.
  bool LoadSystem(const ByteArray& data);
  // Appends log to the error log (its last ERROR_LOG_MAX units stay, never
  // half a surrogate pair) and saves the system save; a failed save is
  // dropped.
  void AddErrorLog(const String& log);
  void InitTakeData();
  void SaveTakeData();
  void UpdateTakeData(bool clear);

  // --- master data -----------------------------------------------------------
  // The records placed at their ids: length = largest id (at least 0) + 1, a
  // later record of an id replacing an earlier one, gaps null. A negative id
  // raises ArgumentOutOfRangeException.
  template <class T>
  static sys::Array<std::shared_ptr<T>> AdjustDataList(const sys::Array<std::shared_ptr<T>>& list) {
    int32_t max = 0;
    for (int32_t i = 0; i < list.Length(); ++i) {
      if (!list[i]) continue;
      if (list[i]->id_ < 0) throw sys::ArgumentOutOfRangeException(u"id");
      if (list[i]->id_ > max) max = list[i]->id_;
    }
    sys::Array<std::shared_ptr<T>> out(max + 1);
    for (int32_t i = 0; i < list.Length(); ++i) {
      if (list[i]) out[list[i]->id_] = list[i];
    }
    return out;
  }
  // The event with that index has run at least once.
  bool CheckAlreadyEvent(int32_t id) const;

  // --- game save -----------------------------------------------------------
  // Gives every owned, salvage and trunk aircraft without an id the next id.
  void PatchAirplaneIds();

  // --- sound ---------------------------------------------------------------------
  // Music switches at once and is never restarted while it plays; -1 stops
  // it. Failures (no sound set, an id outside it) are ignored.
  void PlayBgm(int32_t bgm);
  int32_t GetBgm() const { return bgm_; }
  // Plays the remembered music again unless it is a track of limited loops.
  void ResumeBgm();
  // Asks for a sound effect this frame; -1 and ids outside the request
  // table are ignored.
  void PlaySe(int32_t se);
  // Once per update: starts the latest request whose sound was not granted
  // within the last 150 ms (the gun is not restarted while it plays) and
  // drops the rest; cuts the gun 180 ms after its last grant outside the
  // boot screen. Failures are ignored.
  void PlaySeFinal();
  // A jingle ducks the music while it plays and brings it back wait frames
  // after it ends; -1 stops the jingle that plays.
  void PlayJingle(int32_t jingle, int32_t wait);

  // --- number fonts --------------------------------------------------------------
  // Image fonts: banks of resCom_ whose frame n is digit n and whose frame
  // c - 48 is any other character c; every glyph advances by the width of
  // line 0 of frame 0.
  static constexpr int32_t RESCOM_NUM_BLACK = 18;
  static constexpr int32_t RESCOM_NUM_RED = 19;
  static constexpr int32_t RESCOM_NUM5 = 23;
  static constexpr int32_t RESCOM_NUM_SE1 = 29;
  static constexpr int32_t RESCOM_NUM_SE2 = 30;
  static constexpr int32_t RESCOM_NUM24 = 39;
  static constexpr int32_t RESCOM_SE_ICON = 74;
  static constexpr int32_t RESCOM_SE_ICON_BG = 75;
  static constexpr int32_t RESCOM_NUM33 = 84;
  static constexpr int32_t RESCOM_NUM_LEVEL = 88;

  // Header, signed value and footer in font seb; a space takes a pitch and
  // draws nothing. The glyphs are drawn under a local matrix level, so the
  // caller's transform applies to the whole number.
  void DrawNumImage(orvel::Graphics& g, int32_t seb, const String& header, int64_t value, const String& footer,
                    float x, float y, float padding, int32_t anchor);
  void DrawNumImage(orvel::Graphics& g, int32_t seb, int64_t value, float x, float y, int32_t padding,
                    int32_t anchor);
  // The characters of a text; the drawn width.
  int32_t DrawNumImage(orvel::Graphics& g, int32_t seb, const String& value, float x, float y, float padding,
                       int32_t anchor);
  // [H:]MM:SS or M:SS of a time in ms (below 0 as 0).
  void DrawNumTime(orvel::Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor);
  void DrawNumTime(orvel::Graphics& g, int32_t x, int32_t y, int64_t time) { DrawNumTime(g, x, y, time, 17); }
  // A signed integer with thousands commas, red when negative.
  void DrawNumFont(orvel::Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor);
  void DrawNumFont(orvel::Graphics& g, int32_t x, int32_t y, int64_t value) { DrawNumFont(g, x, y, value, 17); }
  // The shot mark and count of a weapon; the width, 14.
  int32_t DrawArmsShotNum(orvel::Graphics& g, int32_t x, int32_t y, int32_t shots, int32_t anchor);
  int32_t DrawArmsShotNum(orvel::Graphics& g, int32_t x, int32_t y, int32_t shots) {
    return DrawArmsShotNum(g, x, y, shots, 17);
  }
  // Money with separators and an optional currency mark; the x where the
  // digits begin. A value of 0 draws the mark alone.
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor, int32_t seb,
                    bool yenMark);
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor, int32_t seb) {
    return DrawMoney(g, x, y, value, anchor, seb, true);
  }
  int32_t DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value, int32_t anchor) {
    return DrawMoney(g, x, y, value, anchor, RESCOM_NUM5, true);
  }
  void DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int32_t value) {
    DrawMoney(g, x, y, value, 17, RESCOM_NUM5, true);
  }
  // Money without separators, the mark after it; {left x, right x}, one
  // shared array.
  IntArray DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int64_t value, int32_t anchor);
  IntArray DrawMoney(orvel::Graphics& g, int32_t x, int32_t y, int64_t value) { return DrawMoney(g, x, y, value, 17); }
  // "1,234,567", "-1,000".
  static String CommaSeparate(int64_t value);
  // The level in the level font when it is not 0.
  void DrawSkillLevel(orvel::Graphics& g, float x, float y, int32_t skill, int32_t level, int32_t anchor);

  // --- depth-sorted draw lists ------------------------------------------------
  static constexpr int32_t ZLIST_NORMAL = 0;
  static constexpr int32_t ZLIST_OFFSCREEN1 = 1;
  static constexpr int32_t ZLIST_OFFSCREEN2 = 2;
  static constexpr int32_t ZLIST_TMP = 3;
  static constexpr int32_t ZLIST_FUKIDASHI = 4;
  static constexpr int32_t ZLIST_END = 5;

  static constexpr int32_t GOBJP_TYPE = 0;
  static constexpr int32_t GOBJP_ID = 1;
  static constexpr int32_t GOBJP_DEPTH = 2;
  static constexpr int32_t GOBJP_SEB = 3;
  static constexpr int32_t GOBJP_FRAME = 4;
  static constexpr int32_t GOBJP_X = 5;
  static constexpr int32_t GOBJP_Y = 6;
  static constexpr int32_t GOBJP_FLAG = 7;
  static constexpr int32_t GOBJP_LAYER = 8;
  static constexpr int32_t GOBJP_ANGLE = 9;
  static constexpr int32_t GOBJP_SCALE_X = 10;
  static constexpr int32_t GOBJP_SCALE_Y = 11;
  static constexpr int32_t GOBJP_LOCAL_X = 12;
  static constexpr int32_t GOBJP_LOCAL_Y = 13;
  static constexpr int32_t GOBJP_ALPHA = 14;
  static constexpr int32_t GOBJP_BLEND = 15;
  static constexpr int32_t GOBJP_END = 16;

  static constexpr int32_t GOBJPFLAG_NIGHT = 1;
  static constexpr int32_t GOBJPFLAG_NOTRANS = 2;
  static constexpr int32_t GOBJPFLAG_USEAURA_HIDE = 4;

  static constexpr int32_t GOBJTYPE_FUKIDASHI = 0;
  static constexpr int32_t GOBJTYPE_CHARA = 2;
  static constexpr int32_t GOBJTYPE_GAME = 3;
  static constexpr int32_t GOBJTYPE_COM = 4;
  static constexpr int32_t GOBJTYPE_RESIDENT = 5;
  static constexpr int32_t GOBJTYPE_BATTLE = 6;
  static constexpr int32_t GOBJTYPE_FIELD = 7;
  static constexpr int32_t GOBJTYPE_STAGE = 8;
  static constexpr int32_t GOBJTYPE_RUNWAY = 9;
  static constexpr int32_t GOBJTYPE_PLANE = 10;
  static constexpr int32_t GOBJTYPE_FIGHTER = 11;
  static constexpr int32_t GOBJTYPE_FIGHTER_SHADOW = 12;
  static constexpr int32_t GOBJTYPE_PARTS = 13;
  static constexpr int32_t GOBJTYPE_BULLET = 14;
  static constexpr int32_t GOBJTYPE_EMBLEM = 15;
  static constexpr int32_t GOBJTYPE_EFFECT = 16;
  static constexpr int32_t GOBJTYPE_VAPOUR = 17;
  static constexpr int32_t GOBJTYPE_AFTERBURNER = 18;
  static constexpr int32_t GOBJTYPE_DAMAGE = 21;
  static constexpr int32_t GOBJTYPE_PARTS_CART = 22;
  static constexpr int32_t GOBJTYPE_PUB = 23;
  static constexpr int32_t GOBJTYPE_EFFECT_OBJECT = 24;
  static constexpr int32_t GOBJTYPE_HANGAR = 25;
  static constexpr int32_t GOBJTYPE_LABO_PROGRESS = 26;
  static constexpr int32_t GOBJTYPE_LABO_SHUTTER = 27;
  static constexpr int32_t GOBJTYPE_LABO_PARTS = 28;
  static constexpr int32_t GOBJTYPE_MAPCHIP = 29;
  static constexpr int32_t GOBJTYPE_NUMBER = 30;
  static constexpr int32_t GOBJTYPE_PARTS_ICON = 31;
  static constexpr int32_t GOBJTYPE_GAUGE = 32;
  static constexpr int32_t GOBJTYPE_ENCHANT = 33;
  static constexpr int32_t GOBJTYPE_BUILD_INFO = 34;
  static constexpr int32_t GOBJTYPE_SKY = 35;
  static constexpr int32_t GOBJTYPEBITS_ALL = -1;
  static constexpr int32_t GOBJTYPEBITS_2D = 1;

  static constexpr int32_t RESBATTLE_CRITICAL = 6;
  static constexpr int32_t RESCOM_NUM_DMG1 = 134;
  static constexpr int32_t RESCOM_NUM_DMG2 = 135;

  void ClearZSortObjects(int32_t listId);
  void ClearZSortObjects();
  // Appends a record and returns its position, valid until the list is
  // sorted. rotate is in degrees and stored in hundredths.
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate, int32_t localX, int32_t localY, int32_t alpha, int32_t blendColor);
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, 0, -1, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, -1, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, 100, 100, 0, 0, 0, 255, 0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, scaleX, scaleY, rotate, 0, 0, 255,
                            0);
  }
  int32_t InsertGameObject(int32_t zlist, int32_t type, int32_t id, int32_t depth, int32_t seb, int32_t frame,
                           int32_t x, int32_t y, int32_t flag, int32_t layer, int32_t scaleX, int32_t scaleY,
                           float rotate, int32_t localX, int32_t localY) {
    return InsertGameObject(zlist, type, id, depth, seb, frame, x, y, flag, layer, scaleX, scaleY, rotate, localX,
                            localY, 255, 0);
  }
  // Sorts the list by depth, equal depths keeping their insertion order.
  void Zsort(int32_t zlist) { Zsort(zlist, 0); }
  void Zsort(int32_t zlist, int32_t offsetDepth);
  void DrawZSortObjects(orvel::Graphics& g, int32_t zlist, bool useDepth) {
    DrawZSortObjects(g, zlist, GOBJTYPEBITS_ALL, useDepth);
  }
  // Draws the records in list order whose type bit (type mod 32) is in
  // typeBits; a record that fails is logged and the rest are drawn.
  void DrawZSortObjects(orvel::Graphics& g, int32_t zlist, int32_t typeBits, bool useDepth);
  // The sprite-bank set a record type draws from, or null.
  std::shared_ptr<orvel::ResourceManager> GetResource(int32_t objType) const;
  // One record per depth run of a frame of res (resGame_ or resCom_); the
  // positions of the records. More than 19 runs fail before any is added.
  IntArray DrawLayout(int32_t zlist, const std::shared_ptr<orvel::ResourceManager>& res, int32_t x, int32_t y,
                      int32_t depth, int32_t seb, int32_t frame);

  // Five lists of five fresh records.
  void InitZLists();
  // One record by its type.
  void DrawZSortObject(orvel::Graphics& g, const IntArray& o);

  // --- state -------------------------------------------------------------------
  static inline int32_t currentSaveSlot_ = 0;
  orvel::Canvas* canvas_ = nullptr;
  String platform_;
  FormPtr frmBoot_;
  FormPtr frmTitle_;
  FormPtr frmGame_;
  FormPtr frmField_;
  FormPtr frmBattle_;
  FormPtr frmRunway_;
  std::shared_ptr<orvel::Property> sysSave_;
  std::shared_ptr<orvel::Property> save_;
  bool takeEnding_ = false;
  std::vector<AirplanePtr> airplanes_;
  std::vector<AirplanePtr> salvageAirplanes_;
  std::vector<AirplanePtr> trunkAirplanes_;
  // The sprite-bank sets the draw records draw from; resCom_ holds the
  // fonts, icons and frames of the interface.
  std::shared_ptr<orvel::ResourceManager> resCom_;
  std::shared_ptr<orvel::ResourceManager> resBody_;
  std::shared_ptr<orvel::ResourceManager> resGame_;
  std::shared_ptr<orvel::ResourceManager> resPub_;
  std::shared_ptr<orvel::ResourceManager> resHangar_;
  std::shared_ptr<orvel::ResourceManager> resBattle_;
  std::shared_ptr<orvel::ResourceManager> resField_;
  std::shared_ptr<orvel::ResourceManager> resMapChip_;
  std::shared_ptr<orvel::ResourceManager> resStage_;
  std::shared_ptr<orvel::ResourceManager> resRunway_;
  std::shared_ptr<orvel::ResourceManager> resAirplane_;
  std::shared_ptr<orvel::ResourceManager> resParts_;
  std::shared_ptr<orvel::ResourceManager> resBullet_;
  std::shared_ptr<orvel::ResourceManager> resEffect_;
  // The draw lists: records in use per list, the records (kept for reuse,
  // growing by 10), and the sort keys and order of the list being sorted.
  IntArray gameObjectSize_ = IntArray(ZLIST_END);
  Array<IntTable> gameObjects_;
  LongArray gameObjectDepth_ = LongArray(0);
  IntTable gameObjectSorted_ = IntTable(0);
  IntArray drawMoney_tmp1 = IntArray(20);
  IntArray drawMoney_tmp2 = IntArray(20);
  // The sound set: one clip per RESSOUND_ id.
  std::shared_ptr<orvel::ResourceManager> resSound_;
  int32_t bgm_ = -1;
  int32_t oldBgmId_ = -1;
  // Per sound id, the order of its latest request this frame (0 none) and
  // the clock time of its last granted request.
  IntArray playSeTable_ = IntArray(RESSOUND_END);
  LongArray playSeTime_ = LongArray(RESSOUND_END);
  int32_t playSeCount_ = 0;
  IntArray playSeFinalTable_;
  // The effect records, placed at their ids.
  Array<std::shared_ptr<EffectData>> effectData_ = Array<std::shared_ptr<EffectData>>(0);
  // Runs of each event, by event id.
  IntArray eventNum_ = IntArray(0);
  // Income and expense by [period][direction][line]; saved with the game.
  std::array<std::array<std::array<int64_t, REPORT_END>, REPORTTYPE_END>, REPORTTERM_END> recordReports_{};
  // Bit b set: calendar bonus b is active.
  int32_t calendarBonus_ = 0;
  // By item id (a row may be null): the index into the owned item stacks of
  // each quality.
  Array<IntArray> itemIndexTable_ = Array<IntArray>(0);

  // --- event scripts (AppDataEvents.cpp, AppDataScript.cpp, AppDataTerms.cpp)
  // A script is rows of ints {command, arguments...}; an argument from
  // -2147483648 to -2147483549 stands for int argument 0 to 99 of the run.
  // Conditions are rows {negate, term, arguments..., min, max}.
  static constexpr int32_t TIMING_NONE = 0;
  static constexpr int32_t TIMING_FRAME = 1;
  static constexpr int32_t TIMING_SHORT = 2;
  static constexpr int32_t TIMING_MIDDLE = 3;
  static constexpr int32_t TIMING_LONG = 4;
  static constexpr int32_t TIMING_ACTIVE = 5;
  static constexpr int32_t TIMING_RANKUP = 6;
  static constexpr int32_t TIMING_END = 7;
  static constexpr int32_t EVENT_STAMINA_HEAL = 166;
  static constexpr int32_t EVENT_RECIPE_LUNCH = 315;
  static constexpr int32_t NEWSTYPE_NEWS = 0;
  static constexpr int32_t DLGID_QUESTION = 8001;
  // How deep scripts may run inside the rows of other scripts (events,
  // found records): a script that opens itself again fails at this depth
  // instead of exhausting the stack.
  static constexpr int32_t SCRIPT_NEST_MAX = 32;

  // One entry of the pop-up script queue.
  struct PopupScript {
    IntArray script;  // never null; empty for none
    int32_t popId = 0;
    String popMsg;  // "" for none
    std::array<int32_t, 3> info{};  // character id, wait, key
  };

  // Runs script from row line; the screen the last run row opened, or null.
  // A row {6, wait [, hour]} pauses the rest into delayEvents_; a row that
  // opens a screen hands the rest to that screen (a SubForm or RunwayForm).
  FormPtr ExecuteScript(const IntTable& script, bool popup, const String& args, const IntArray& argi, int32_t line);
  // One row; script is the row's whole script (may be null), used to find
  // the speaker and the owner.
  FormPtr ExecuteScript(const IntArray& scr, bool popup, const String& args, const IntArray& argi,
                        const IntTable& script);
  FormPtr ExecuteScript(const IntArray& scr, bool popup, const String& args, const IntArray& argi) {
    return ExecuteScript(scr, popup, args, argi, IntTable());
  }
  FormPtr ExecEvent(int32_t id, const String& args, const IntArray& argi);
  FormPtr ExecEvent(int32_t id) { return ExecEvent(id, String(), IntArray()); }
  FormPtr ExecEvent(int32_t id, const String& args) { return ExecEvent(id, args, IntArray()); }
  // Marks the event done and drops its paused runs.
  void EndEvent(int32_t id);
  // A paused run of the event waits in delayEvents_.
  bool CheckDelayEvent(int32_t id) const;
  // Queues a run of script from row 0 after wait base frames.
  void AddDelayScript(const IntTable& script, const String& args, const IntArray& argi, int32_t wait);
  // The stable number of a script held by a record (found by identity), -1
  // for none; GetDelayScript is its inverse (null for a number naming none).
  int32_t GetDelayId(const IntTable& script) const;
  IntTable GetDelayScript(int32_t delayId) const;
  void AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg, int32_t charaId,
                            int32_t wait);
  void InitCheckScriptData();
  // The character who speaks row scr of script, or null.
  std::shared_ptr<Character> GetScriptChara(const IntArray& scr, const IntTable& script) const;
  // Marks touch guide id (0 to 30) shown.
  void SetTouchGuide(int32_t id);
  // One base-screen frame of the queued delays: each, in list order, waits
  // for its hour, counts down, and runs once its wait was 1 or less.
  void UpdateDelayEvents();
  // One base-screen frame of the check-script scan: the frame row starts
  // over; unless the scan pauses, the rows from TIMING_FRAME on are walked
  // from their positions until one record is unfound and its terms hold
  // (CheckTerm finds it). When that left the base screen (frmGame_) off the
  // top, the scan pauses 40 to 79 frames. True when a record fired.
  bool UpdateCheckScript();
  // All rows hold (a null or empty list holds); one row.
  bool CheckTermScript(const IntTable& terms);
  bool CheckTermScript(const IntArray& term);
  // The mask of a flag row {command, low [, high]} from element first: the
  // low word zero-extended, high shifted left by 31.
  static int64_t ScriptFlagMask(const IntArray& row, int32_t first);
  // The time of day in game seconds, 0 to 86399, and its hour.
  int32_t GetTime() const;
  int32_t GetHour() const { return GetTime() / 3600; }

  // Master data the scripts read, placed at their ids.
  Array<std::shared_ptr<EventData>> eventData_ = Array<std::shared_ptr<EventData>>(0);
  Array<std::shared_ptr<Character>> characters_ = Array<std::shared_ptr<Character>>(0);
  Array<std::shared_ptr<ItemData>> itemData_ = Array<std::shared_ptr<ItemData>>(0);
  Array<std::shared_ptr<JobData>> jobData_ = Array<std::shared_ptr<JobData>>(0);
  Array<std::shared_ptr<MapEventData>> mapEventData_ = Array<std::shared_ptr<MapEventData>>(0);
  Array<std::shared_ptr<QuestData>> questData_ = Array<std::shared_ptr<QuestData>>(0);
  Array<std::shared_ptr<CampaignData>> campaignData_ = Array<std::shared_ptr<CampaignData>>(0);
  Array<std::shared_ptr<AreaData>> areaData_ = Array<std::shared_ptr<AreaData>>(0);
  Array<std::shared_ptr<StageData>> stageData_ = Array<std::shared_ptr<StageData>>(0);
  Array<std::shared_ptr<TechnologyData>> technologyData_ = Array<std::shared_ptr<TechnologyData>>(0);
  Array<std::shared_ptr<DecorationData>> decorationData_ = Array<std::shared_ptr<DecorationData>>(0);
  Array<std::shared_ptr<TrainingData>> trainingData_ = Array<std::shared_ptr<TrainingData>>(0);
  Array<std::shared_ptr<ResidentTalkData>> residentTalkData_ = Array<std::shared_ptr<ResidentTalkData>>(0);
  // Talk entries: tab-separated, field 0 the speaker, lines from field 4.
  StringArray talks_ = StringArray(0);
  StringArray eventMsgs_ = StringArray(0);
  IntArray newsTypes_ = IntArray(0);
  std::vector<std::shared_ptr<Character>> members_;
  std::vector<std::shared_ptr<Character>> pupilList_;
  // Issued news: {news id, text argument}.
  std::vector<std::pair<int32_t, String>> backnumber_;
  // Per touch guide {shown, count}.
  IntTable touchGuide_ = makeTouchGuide();
  std::vector<std::shared_ptr<DelayEvent>> delayEvents_;
  std::vector<PopupScript> popupScriptBuffer_;
  std::array<std::vector<std::shared_ptr<BaseData>>, TIMING_END> checkScriptData_;
  IntArray checkScriptIndex_ = IntArray(TIMING_END);
  int32_t checkScriptWait_ = 0;
  String scriptArgStrings_;
  IntArray scriptArgInts_;
  IntArray fukidashiHideFrame_ = IntArray(FUKIDASHI_END);

 private:
  static IntTable makeTouchGuide();
  // The row with its placeholders replaced by the run's int arguments.
  static IntArray bindArguments(const IntArray& scr, const IntArray& argi);
  FormPtr runCommand(const IntArray& row, bool popup, const String& args, const IntArray& argi,
                     const IntTable& script);
  // The master-data tables in the order of the save's table list.
  std::vector<std::vector<std::shared_ptr<BaseData>>> scriptTables() const;
  // SAVEI_TALK_CHARA, -1 without a game save.
  int32_t talkChara() const;
  int32_t scriptNesting_ = 0;

 public:

 protected:
  void OnSaveGame(bool autoSave) override;
  void OnSaveSystem() override;

 private:
  // After a change of the figures the base screen shows: every form is drawn
  // again unless the base screen itself is on top.
  void redrawFigures();
};

}  // namespace game
