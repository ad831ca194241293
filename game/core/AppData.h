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
#include <mutex>
#include <optional>
#include <vector>

#include "framework/io/serial/Property.h"
#include "framework/io/store/SaveRecorder.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/FastVector.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayState.h"
#include "game/model/DataPack.h"
// Nested classes of these take part in members' signatures.
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace engine {
struct Color;
}  // namespace engine

namespace orvel {
class Image;
class JarInflater;
class Seb;
class Canvas;
class FormBase;
class Graphics;
class InputStream;
class OutputStream;
class ResourceManager;
class TextLayout;
class TouchEvent;
}  // namespace orvel

namespace game {


class Airplane;
class Card;
class Character;
class EffectData;
// Costs, limits, team name and clock: the skill and wappen tables.
class SkillData;
class WappenData;
// Event scripts: the records whose scripts the runner numbers and whose
// states the conditions read.
class AreaData;
class BaseData;
class CampaignData;
class GameData;
class TrialData;
class TrialEvent;
class ArenaTeam;
class ArenaLog;
class Character;
class DecorationData;
class DelayEvent;
class EventData;
class ItemData;
class JobData;
class MapEventData;
class QuestData;
// The player's quests.
class Quest;
class ResidentTalkData;
class StageData;
class TechnologyData;
class TrainingData;
// The effect classes (AppData's effect members).
class Effect;
class Fighter;
// Battle targeting.
class BattleTarget;
class FieldGroup;
class FieldUnit;
class Viewport;
class Field;
// Status panels.
class StatusBox;
class ShapeData;
// The field map a joining character enters.
class FieldForm;
struct EffectEvent;
using EffectPtr = std::shared_ptr<Effect>;
using EffectScript = sys::Array<sys::Array<sys::Array<int32_t>>>;
using FloatArrayRef = sys::Array<float>;
// Belongings, shop goods and the base floors they are stored on.
class Hangar;
class HangarFloor;
class Item;
class Parts;
class AirplaneData;
class AttributeData;
class PartsCategoryData;
class PartsData;
class PhotoBonusData;
class TeamRatingData;
class WappenData;
class RandomEventData;
class LobbyPlayer;
class TownData;
class RoomObject;
class SpecialEffectData;
using AirplanePtr = std::shared_ptr<Airplane>;
using FormPtr = std::shared_ptr<orvel::FormBase>;

// Used by the sprite, people, aircraft and window drawing.
class AirplaneData;
class Character;
class Fighter;
class Parts;

// Creature, attribute and bullet records.
class AttributeData;
class BulletData;
class CreatureData;
// The battle field the turn counter reads and the skills the icons show.
class Field;
class SkillData;
// Floor, lottery and emblem records.
class EmblemData;
class FloorData;
class LotData;

class AppData : public orvel::SaveRecorder, public PlayState {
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

  // --- surfaces and the image atlas (AppDataSurfaces.cpp) -------------------
  // Start-up's surface steps: the game's touch surfaces (SurfaceManager),
  // then image atlas 0 of 256 x 256 in ARGB32 with the default filter.
  void InitSurfaces();

  // --- the leader (AppDataLeader.cpp) ---------------------------------------
  // The squadron's leader, always the pilot with id CHARA_LEADER (8); none
  // while no game save is loaded.
  std::shared_ptr<Character> GetLeader() const;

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
  // In 64 bits: late in year 73 the seconds pass the int range.
  static int64_t DateToTime(int32_t year, int32_t month, int32_t day, int32_t time);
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

  // The rank saturates at the 32-bit limits; the rank-up row of the
  // check-script scan starts again from its first record.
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
  // --- gifts from packed numbers, appearance runs, reinforce times and short names (AppDataScriptRules.cpp)
  // A pack of its own holding an object built from a packed element number: an
  // aircraft of the model (its own colour), a part (a given attribute also
  // becomes its default) or an item stack of one piece; fields not given keep
  // the model's defaults. None for -1 and for a number of no known kind; an
  // id naming no record raises ArgumentOutOfRangeException.
  std::shared_ptr<DataPack> UnpackElements(int32_t value) const;
  // The appearance run after a guild rank-up or a technology change: the
  // step (SAVEI_UPDATE_GUILDRANK_TECH) goes to 0 and the run starts at once.
  void StartUpdateGuildRankOrTechnology();
  // Finds the aircraft models, parts, items and quests whose appear terms
  // hold, one kind after another; a quest waits while a pop-up is queued, so
  // a run takes at least two calls. Nothing while the step is -1.
  void UpdateGuildRankOrTechnology();
  // Workshop time (ms) of changing a part's reinforce slots: one row per
  // slot {chosen index into items_ or -1, skip mark, recycle mark}.
  int64_t GetPartsReinforceTime(const std::shared_ptr<Parts>& parts, const IntTable& reinforceSlots) const;
  // The name shortened, last characters first, to fit 30 pixels of the
  // default font (24 when its first character is 8 pixels or wider).
  static String GetOmitName(const String& name);
  // --- end of gifts, appearance runs, reinforce times and short names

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

  std::vector<std::shared_ptr<Item>> items_;
  Array<std::shared_ptr<PartsData>> partsData_ = Array<std::shared_ptr<PartsData>>(0);
  Array<std::shared_ptr<SpecialEffectData>> specialEffectData_ = Array<std::shared_ptr<SpecialEffectData>>(0);
  // Reinforcement groups, by id (the tree parts climb for material rows).
  Array<std::shared_ptr<class ReinforceGroupData>> reinforceGroupData_ = Array<std::shared_ptr<ReinforceGroupData>>(0);
  bool updateStoreEnable_ = true;

  // --- owned parts and item stacks in the game save (AppDataOwnedSave.cpp) ----
  // The item block: int n, then the save record of each stack whose stock
  // is at least 1, in table order.
  void SerializeOwnedItems(const std::shared_ptr<orvel::OutputStream>& os) const;
  // The stack index and stock of each record of an item block; a record
  // that names no stack of the table is left out.
  std::vector<std::pair<int32_t, int32_t>> DeserializeOwnedItems(const std::shared_ptr<orvel::InputStream>& stream) const;
  // Every stack of the table back to its new-game state, then the stocks
  // read.
  void SetOwnedItemStocks(const std::vector<std::pair<int32_t, int32_t>>& stocks);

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

  static constexpr size_t ROOM_OBJECT_EMPHASIS_MAX = 127;
  // Data that holds no item record, character or item stack is not
  // recorded, nor an entry twice, nor more than ROOM_OBJECT_EMPHASIS_MAX; a
  // scene or type outside a byte (0 to 255) is refused with
  // ArgumentException.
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
  // Every decoration re-checks the acquire term of its next rank; only once
  // the quest board works and a quest has been cleared.
  void UpdateAcquireDecoration();
  // Locked photo bonuses whose points are reached unlock.
  void UpdatePhotoBonus();
  void SetCalendarBonus(int32_t bonusId, bool enable);


  // --- game-save scores and sortie aircraft lookup (AppDataSaveScores.cpp) ---
  // The aircraft of that id in list, searched from the last entry; null when
  // none. The loader resolves the stored sortie aircraft with it.
  static AirplanePtr SearchAirplane(const std::vector<AirplanePtr>& list, int32_t id);
  // The scores a save hands to the system save for the ranking upload at
  // boot: the challenge reached, once the challenge area is found, and the
  // play score, once its points count.
  void WriteSaveScores();
  // --- end of game-save scores and sortie aircraft lookup ---

  Array<std::shared_ptr<PhotoBonusData>> photoBonusData_ = Array<std::shared_ptr<PhotoBonusData>>(0);

  // The layout version of the game save being read or written: the save's
  // own (the record's a load is reading), or the version a new save gets
  // when none is loaded (a record read outside a game load).
  int32_t GetSaveVersion() const;
  // The play state a load is reading, while it reads it; the live one
  // otherwise. Records that look up the game's lists while they are read
  // (an aircraft's parking floor, a pilot's aircraft and room, a floor's
  // objects, the owner of an object reference, the layout version) look
  // here, so a load resolves everything against the game it reads.
  const PlayState& ReadingState() const { return reading_ != nullptr ? *reading_ : *this; }

  // --- reward and town tables: rating classes, wappens, random field events, towns
  // Every photo bonus's points_: its pointRatio_ share of the highest photo
  // points of all creatures without FLAG_HIDE (a new game and a load).
  void SetPhotoBonusPoints();
  Array<std::shared_ptr<TeamRatingData>> teamRatingData_ = Array<std::shared_ptr<TeamRatingData>>(0);
  Array<std::shared_ptr<WappenData>> wappenData_ = Array<std::shared_ptr<WappenData>>(0);
  Array<std::shared_ptr<RandomEventData>> randomEventData_ = Array<std::shared_ptr<RandomEventData>>(0);
  Array<std::shared_ptr<TownData>> townData_ = Array<std::shared_ptr<TownData>>(0);

  // --- crew: employment, mercenaries, pupils, guests and logs (AppDataCrew.cpp)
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
  // --- friends of the friend service ---
  // A friend of the friend service's list has this id (its decimal text);
  // ids that are no decimal number match nothing.
  bool CheckFriend(int64_t friendId) const;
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

  // The room objects of the pub scene.
  std::vector<std::shared_ptr<RoomObject>> pubObjects_;

  // --- quests (AppDataQuest.cpp) ------------------------------------------------
  // hours[0] hours, plus up to (hours[1] - hours[0]) hours more in whole
  // minutes when a second entry is given and larger (ms).
  static int64_t GetRandomTime(const IntArray& hours);
  static int32_t GetAcceptQuestMax() { return 5; }

  // --- the quest list (AppDataQuestList.cpp) ---------------------------------
  // A quest made from a record of questData_, numbered by SAVEI_QUEST_ID,
  // posted for a random time within the record's posting hours (no limit
  // without them) and added to questList_. A record the table does not
  // hold raises ArgumentException.
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, bool popup);
  // The quest of that number in questList_, or null.
  std::shared_ptr<Quest> GetQuest(int32_t id) const;

  // --- the quest board rules (AppDataQuestBoard.cpp) -------------------------
  // The quest made from data dated date, its template's bosses, level,
  // prizes and arguments taken from src when given, and posted as the
  // undated form does; none for a withdrawn record or one whose posting
  // would end within 15000 ms.
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, int64_t date, bool popup) {
    return MakeQuest(data, date, popup, nullptr);
  }
  std::shared_ptr<Quest> MakeQuest(const QuestData* data, int64_t date, bool popup, const Quest* src);
  // Runs the board once: drops expired and withdrawn quests, re-posts fixed
  // records after their pauses, posts waiting records and, with
  // FLAG_QUEST_RANDOM, the random quests of the clock times passed since the
  // last run; with invest it completes the first finished investment and
  // answers true. Nothing without FLAG_QUEST.
  bool UpdateQuest() { return UpdateQuest(true); }
  bool UpdateQuest(bool invest);
  // Posts at most one random quest dated date from a template record fitting
  // a generated template quest.
  void AddRandomQuest() { AddRandomQuest(GetTimeMillis()); }
  void AddRandomQuest(int64_t date);
  // A generated template of the type (stage, bosses, level, target and
  // prize), or none.
  std::shared_ptr<Quest> MakeRandomQuest(int32_t questType);
  // Runs the quest's success events and script (a failure inside them is
  // dropped), completes it and takes it off the board; the second cleared
  // quest turns random quests on.
  void CompleteQuest(const std::shared_ptr<Quest>& quest, bool wait);
  // Runs the quest's failure events and script (a failure inside them is
  // dropped) and puts it back on the board.
  void FailedQuest(const std::shared_ptr<Quest>& quest, bool wait);
  // Counts one step of today's trial when it has that id, up to its terms.
  void TrialCountUp(int32_t id);
  // Quests accepted or running.
  int32_t GetAcceptQuestNum() const;
  // The quest of a record without posting it: dated, posting length drawn,
  // template values taken, client drawn from a client group.
  std::shared_ptr<Quest> makeQuest(const std::shared_ptr<QuestData>& data, int64_t date, const Quest* src);
  // The re-post loop of a fixed record waiting in STATE_REPOST.
  void repostQuest(QuestData& record, bool keepRandom);
  // The enemy draw of a random sortie quest is tried at most this often.
  static constexpr int32_t RANDOM_QUEST_ENEMY_TRIES = 100;

  // --- the material and part pools (AppDataLotteryPools.cpp) ---------------
  // A part model of a category of the type (-1 any, else 0 parts or 1
  // weapons) from the banded pools up to the best value owned; null for
  // none.
  std::shared_ptr<PartsData> RandomChoiceParts(int32_t partsType, bool lottery, bool premium) const;
  // A material (no egg, no composed durability) from the banded pools;
  // null for none.
  std::shared_ptr<ItemData> RandomChoiceMaterial(bool lottery, bool premium) const;

  // --- random-table rewards (AppDataRandomItems.cpp) ------------------------
  // A tool, or a cash box, from the banded pools; null for none.
  std::shared_ptr<ItemData> RandomChoiceTool(bool lottery, bool premium) const;
  std::shared_ptr<ItemData> RandomChoiceCashBox(bool lottery, bool premium) const;
  // {item id, count} of a cash item the drawn budget affords; empty for none.
  IntArray RandomChoiceCashItem(bool weak) const;
  // The record a random-table id gives, as a TYPE_ITEM_DATA or
  // TYPE_PARTS_DATA pack with its count in option 0; none for an id that is
  // no random table or a draw that finds nothing. The stage (may be null)
  // weighs the materials by its landform.
  std::optional<DataPack> GetRandomItem(int32_t randomId, const StageData* stage) const;
  // A new Parts (TYPE_PARTS) or Item (TYPE_ITEM) drawn from the random table
  // with count num (at least 1) times the drawn count in option 0; rare
  // records only when rare is set, a seed after ten draws that give none.
  // none for an id that is no random table.
  std::optional<DataPack> MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                         const StageData* stage) const {
    return MakeRandomItem(randomId, num, attribute, rare, -1, stage);
  }
  std::optional<DataPack> MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                         int32_t attributeRatio, const StageData* stage) const;

  // --- skill look-up tables (filled by the boot's table loader) -------------
  // The skill records in table line order.
  Array<std::shared_ptr<SkillData>> sortedSkillData_ = Array<std::shared_ptr<SkillData>>(0);
  // The skills whose first resistance row starts with a value other than -1,
  // in id order.
  Array<std::shared_ptr<SkillData>> resistEnchantSkills_ = Array<std::shared_ptr<SkillData>>(0);
  // Per aura group (three) the skills of that group, in id order.
  Array<Array<std::shared_ptr<SkillData>>> auraSkillData_{
      Array<std::shared_ptr<SkillData>>(0), Array<std::shared_ptr<SkillData>>(0), Array<std::shared_ptr<SkillData>>(0)};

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
  // A GET of the registration address with the answer's "OK" head checked;
  // the answer's bytes. Failures pass to the caller.
  ByteArray CgiRegist(const String& cm, const String& r) const;

  // --- data downloads: GETs of URL_DATA + (dir + "/") + file + ".dat" -----
  // The answer split into its length-prefixed pieces.
  static Array<ByteArray> PhpDlFile(const String& dir, const String& file);
  // The answer whole.
  static ByteArray PhpDlFile2(const String& dir, const String& file);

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
  // --- pad settings in the system save (AppDataPadSettings.cpp) ------------
  // The pad's layout mode and option page and the text-layout rectangles,
  // set from the loaded system save / stored into it before it is written.
  void ApplyPadSettings();
  void StorePadSettings();
  // --- end of pad settings in the system save

  // --- master data -----------------------------------------------------------
  // The records placed at their ids: length = largest id (at least 0) + 1, a
  // later record of an id replacing an earlier one, gaps null. An id below 0
  // or above RECORD_ID_MAX raises ArgumentOutOfRangeException.
  static constexpr int32_t RECORD_ID_MAX = 65535;
  template <class T>
  static sys::Array<std::shared_ptr<T>> AdjustDataList(const sys::Array<std::shared_ptr<T>>& list) {
    int32_t max = 0;
    for (int32_t i = 0; i < list.Length(); ++i) {
      if (!list[i]) continue;
      // Tables also arrive inside transferred saves: an id past the largest
      // record id would size the table from it.
      if (list[i]->id_ < 0 || list[i]->id_ > RECORD_ID_MAX) throw sys::ArgumentOutOfRangeException(u"id");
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
  void PatchAirplaneIds() { PatchAirplaneIds(*this); }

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
  // positions of the records, in an array shared by calls for up to 19 runs
  // and a fresh one for more.
  IntArray DrawLayout(int32_t zlist, const std::shared_ptr<orvel::ResourceManager>& res, int32_t x, int32_t y,
                      int32_t depth, int32_t seb, int32_t frame);

  // Five lists of five fresh records.
  void InitZLists();
  // One record by its type.
  void DrawZSortObject(orvel::Graphics& g, const IntArray& o);
  // --- scene record kinds and argument vectors (game/presentation/AppDataSceneRecords.cpp) ---
  static constexpr int32_t RESCOM_SHADOW = 87;
  static constexpr int32_t RESCOM_FUKIDASHI_ENCHANT = 94;
  // Per list, the objects that records of types 22 and 28 name by their
  // position; each is made by the first clearing of its list and emptied,
  // keeping its capacity, with its list.
  sys::Array<std::shared_ptr<orvel::FastVector<sys::ObjectPtr>>> gameObjectArguments_ =
      sys::Array<std::shared_ptr<orvel::FastVector<sys::ObjectPtr>>>(ZLIST_END);
  // Records of the scene kinds: shadows (12), carts (22), laboratory bars,
  // boards and lifted parts (26 to 28), part icons (31), enchantment
  // tickers (33) and construction signs (34). A record whose floor, fighter
  // unit or argument is absent draws nothing.
  void DrawZSortSceneObject(orvel::Graphics& g, const IntArray& o);
  // The list DrawZSortObjects is drawing, whose argument vector its
  // records name.
  int32_t drawZList_ = 0;
  // floors_ of hangar_ at (id & 0xFFFF, id >> 16), null when there is none.
  std::shared_ptr<HangarFloor> GetZSortFloor(int32_t id) const;
  // --- end of scene record kinds ---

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
  bool takeEnding_ = false;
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
  // Bit b set: calendar bonus b is active.
  int32_t calendarBonus_ = 0;
  // By item id (a row may be null): the index into the owned item stacks of
  // each quality.
  Array<IntArray> itemIndexTable_ = Array<IntArray>(0);

  // --- event scripts (AppDataEvents.cpp, AppDataScript.cpp, AppDataTerms.cpp)
  // A script is rows of ints {command, arguments...}; an argument from
  // -2147483648 to -2147483549 stands for int argument 0 to 99 of the run.
  // Conditions are rows {negate, term, arguments..., min, max}.
  static constexpr int32_t EVENT_STAMINA_HEAL = 166;
  static constexpr int32_t EVENT_RECIPE_LUNCH = 315;
  static constexpr int32_t NEWSTYPE_NEWS = 0;
  static constexpr int32_t DLGID_QUESTION = 8001;
  // How deep scripts may run inside the rows of other scripts (events,
  // found records): a script that opens itself again fails at this depth
  // instead of exhausting the stack.
  static constexpr int32_t SCRIPT_NEST_MAX = 32;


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
  // A row longer than the save's count byte (255 ints) is refused with
  // ArgumentException, and nothing is queued.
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
  // (CheckTerm finds it). When that queued a popup message or left the base
  // screen (frmGame_) off the top, the scan pauses 40 to 79 frames. True
  // when a record fired.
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
  // Creature records by id; attribute and bullet records in line order.
  // resBulletDomains_: per bullet sprite set, its hit rectangles
  // {x, y, width, height} as read with the resources.
  Array<std::shared_ptr<CreatureData>> creatureData_ = Array<std::shared_ptr<CreatureData>>(0);
  Array<std::shared_ptr<AttributeData>> attributeData_ = Array<std::shared_ptr<AttributeData>>(0);
  Array<std::shared_ptr<BulletData>> bulletData_ = Array<std::shared_ptr<BulletData>>(0);
  Array<IntTable> resBulletDomains_ = Array<IntTable>(0);
  // Talk entries: tab-separated, field 0 the speaker, lines from field 4.
  StringArray talks_ = StringArray(0);
  StringArray eventMsgs_ = StringArray(0);
  IntArray newsTypes_ = IntArray(0);
  std::array<std::vector<std::shared_ptr<BaseData>>, TIMING_END> checkScriptData_;
  String scriptArgStrings_;
  IntArray scriptArgInts_;
  // Arguments the base screen's scripts read: a pilot, an evaluation, a
  // visit's money and satisfaction; the base screen clears them to -1 at the
  // start of each logic update.
  int32_t scriptArgCharacter_ = -1;
  int32_t scriptArgEstimation_ = 0;
  int32_t scriptArgVisitMoney_ = -1;
  int32_t scriptArgVisitSatisfaction_ = -1;
  // The arena battle's outcome handed to the result screen; -1 outside it.
  int32_t battleArenaResult_ = -1;
  IntArray fukidashiHideFrame_ = IntArray(FUKIDASHI_END);

 private:
  // The row with its placeholders replaced by the run's int arguments.
  static IntArray bindArguments(const IntArray& scr, const IntArray& argi);
  FormPtr runCommand(const IntArray& row, bool popup, const String& args, const IntArray& argi,
                     const IntTable& script);
  // SAVEI_TALK_CHARA, -1 without a game save.
  int32_t talkChara() const;
  int32_t scriptNesting_ = 0;
  // --- script commands of room objects, gifts, deliveries and durability (AppDataScriptGifts.cpp)
  // {15 or 22, type [, chara]}: marks or removes the pub's room object, or
  // leaves an emphasis record when it is not in the room yet.
  void roomObjectCommand(const IntArray& row);
  // {34|38|43, element [, option [, chara]]} and {47, element, ...}: an
  // aircraft joins the hangar with its screen, anything else opens the gift
  // screen of type screenType.
  FormPtr giftCommand(const IntArray& row, int32_t screenType, const IntTable& script);
  // {42, 0} and {42, 2}: a delivered aircraft and its runway scene.
  FormPtr deliverCommand(int32_t sub);
  // {42, 4}: every owned aircraft gets the raised durability table, keeping
  // its share of durability.
  void raiseDurabilities();
  // --- end of script commands of room objects, gifts, deliveries and durability

 public:
  // --- effects: screen effects, effect objects, effect events, 3D effect
  // records and the perspective projection --------------------------------
  // Screen effect record int[5] {kind, x, y, age, amount or viewport id}.
  static constexpr int32_t EFFP_TYPE = 0;
  static constexpr int32_t EFFP_X = 1;
  static constexpr int32_t EFFP_Y = 2;
  static constexpr int32_t EFFP_FRAME = 3;
  static constexpr int32_t EFFP_ARG = 4;
  static constexpr int32_t EFFP_END = 5;
  static constexpr int32_t EFF_SURPLUS = 0;
  static constexpr int32_t EFF_POINT = 1;
  static constexpr int32_t EFF_LIGHTNING = 2;
  static constexpr int32_t EFF_FIREWORKS = 3;

  static constexpr int32_t RESCOM_ICON = 9;
  static constexpr int32_t RESCOM_NUM5_MONEY = 24;
  static constexpr int32_t RESCOM_NUM22 = 38;
  static constexpr int32_t RESCOM_NUM30 = 41;
  static constexpr int32_t RESCOM_POINT = 106;
  static constexpr int32_t RESCOM_CASKET10 = 107;
  static constexpr int32_t RESCOM_MISS = 124;
  static constexpr int32_t RESCOM_ITEM_USE_SUCCESS = 154;
  static constexpr int32_t RESCOM_CASKET00 = 186;
  static constexpr int32_t RESFIELD_DURABILITY = 3;
  static constexpr int32_t RESFIELD_KIRAKIRA = 18;
  static constexpr int32_t RESFIELD_EXPLOSION_S = 42;
  static constexpr int32_t RESFIELD_EXPLOSION_L = 43;
  static constexpr int32_t RESFIELD_FUEL = 50;
  static constexpr int32_t RESFIELD_HP = 53;
  static constexpr int32_t RESFIELD_STEALTH = 56;
  static constexpr int32_t RESEFFECT_BELL = 132;

  void AddEffectSurplus(int32_t x, int32_t y, int32_t value);
  void AddEffectPoint(int32_t x, int32_t y, int32_t value);
  // A white flash over the view; nothing without a view.
  void AddEffectLightning(const std::shared_ptr<Viewport>& view);
  void AddEffectFireworks(int32_t x, int32_t y);
  // Ages the records (the last first); kind 2 ends at age 6, the others at 21.
  void UpdateEffect();
  void UpdateEffect(int32_t offset, int32_t length);
  // True when the record has expired (the caller removes it).
  static bool UpdateEffect(const IntArray& effect);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY, int32_t offset, int32_t length);
  void DrawEffect(orvel::Graphics& g, int32_t camX, int32_t camY, const IntArray& effect);

  // Starts an effect object of a record or of a script (one of them may be
  // null), its position made relative to the fighter unless the flag has
  // FLAG_REF_ONLY; rotate[0] the direction (90 when absent), rotate[1] a
  // script effect's base rotation.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const std::shared_ptr<EffectData>& data, const EffectScript& effectScript, float x, float y,
                            float h, int32_t depth, int32_t flag, const sys::Array<float>& rotate, int32_t scale,
                            int32_t delay);
  // The record forms; a missing record raises ArgumentOutOfRangeException.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t flag);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t id, float x, float y, float h, int32_t depth, int32_t flag,
                            const sys::Array<float>& rotate, int32_t scale = 100, int32_t delay = 0);
  // The script forms.
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const EffectScript& effectScript, int32_t x, int32_t y, int32_t h, int32_t depth,
                            int32_t flag = 0);
  EffectPtr AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            const EffectScript& effectScript, float x, float y, float h, int32_t depth, int32_t flag,
                            const sys::Array<float>& rotate, int32_t scale = 100, int32_t delay = 0);
  // Once per update: finished or dead effects are marked dead and removed.
  void UpdateEffectObjects();
  void RenderEffectObjects(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  void ClearEffectObjects();
  void ClearEffectObjects(const std::shared_ptr<Viewport>& view);
  // Keeps the effects of the fighter that carry FLAG_REF_ONLY.
  void ClearEffectObjects(const std::shared_ptr<Fighter>& fighter);
  EffectPtr GetEffectObject(int32_t id) const;
  // One effect image at the screen point: a sprite of resEffect_, a fill of
  // the view (of 0, 0, 240, 240 without one) or a text banner.
  void DrawEffect(orvel::Graphics& g, const std::shared_ptr<Viewport>& view, int32_t x, int32_t y, Effect* effect,
                  const IntArray& image, int32_t frame);

  // The battle screen takes the events it handles while it is the bottom
  // form; true when it took it.
  bool OnEffectEvent(const std::shared_ptr<EffectEvent>& evt);
  void AddEffectEvent(const std::shared_ptr<EffectEvent>& evt);
  void ClearEffectEvents();
  std::shared_ptr<EffectEvent> SearchEffectEvents(const std::shared_ptr<Fighter>& fighter, int32_t evtId) const;
  std::shared_ptr<EffectEvent> SearchEffectEvents(const Effect* effect, int32_t evtId) const;
  void RemoveEffectEvents(const std::shared_ptr<EffectEvent>& evt);

  std::shared_ptr<Viewport> GetViewport(int32_t id) const;
  int32_t SearchFighterIndex(const AirplanePtr& airplane, int32_t useType) const;
  int32_t SearchFighterIndex(const AirplanePtr& airplane) const { return SearchFighterIndex(airplane, -1); }
  std::shared_ptr<Fighter> SearchFighter(const AirplanePtr& airplane, int32_t useType) const;
  std::shared_ptr<Fighter> SearchFighter(const AirplanePtr& airplane) const { return SearchFighter(airplane, -1); }

  // 3D effect record int[17].
  static constexpr int32_t EFF3DP_ID = 0;
  static constexpr int32_t EFF3DP_VIEW = 1;
  static constexpr int32_t EFF3DP_FIGHTER = 2;
  static constexpr int32_t EFF3DP_X = 3;
  static constexpr int32_t EFF3DP_Y = 4;
  static constexpr int32_t EFF3DP_H = 5;
  static constexpr int32_t EFF3DP_VX = 6;
  static constexpr int32_t EFF3DP_VY = 7;
  static constexpr int32_t EFF3DP_VH = 8;
  static constexpr int32_t EFF3DP_ROTATE = 9;
  static constexpr int32_t EFF3DP_DEPTH = 10;
  static constexpr int32_t EFF3DP_FLIP = 11;
  static constexpr int32_t EFF3DP_FRAME = 12;
  static constexpr int32_t EFF3DP_ALPHA = 13;
  static constexpr int32_t EFF3DP_ARG = 14;
  static constexpr int32_t EFF3DP_ARG2 = 15;
  static constexpr int32_t EFF3DP_ARG3 = 16;
  static constexpr int32_t EFF3DP_END = 17;
  static constexpr int32_t EFF3D_EXPLOSION_S = 0;
  static constexpr int32_t EFF3D_EXPLOSION_L = 1;
  static constexpr int32_t EFF3D_ESCAPE = 2;
  static constexpr int32_t EFF3D_EFFECT = 3;
  static constexpr int32_t EFF3D_DAMAGE = 4;
  static constexpr int32_t EFF3D_REMOVE_ICON = 5;
  static constexpr int32_t EFF3D_INSERT_ICON = 6;
  static constexpr int32_t EFF3D_LABO_THROW = 7;
  static constexpr int32_t EFF3D_STATUS = 8;
  static constexpr int32_t EFF3D_MISS = 9;
  static constexpr int32_t EFF3D_CASKET = 10;
  static constexpr int32_t EFF3D_KIRAKIRA = 11;
  static constexpr int32_t EFF3D_BELL = 12;
  static constexpr int32_t EFF3D_MISS2 = 13;
  static constexpr int32_t EFF3D_ENCHANT_LOST = 14;

  // Appends {id, view id or -1, fighter id or -1, x, y, h, 0, 0, 0, rotate,
  // depth, flip, frame, 255, arg, 0, 0}; with a fighter the position and the
  // depth become relative to it.
  IntArray AddEffectObject(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t id,
                           int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip, int32_t frame,
                           int32_t arg);
  void AddEffectExplosionS(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                           int32_t y, int32_t h, int32_t depth);
  void AddEffectExplosionL(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                           int32_t y, int32_t h, int32_t depth, int32_t frame = 0);
  void AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot, int32_t x,
                       int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip);
  void AddEffectEscape(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Character>& pilot, int32_t x,
                       int32_t y, int32_t h, float vx, float vy, float vh, int32_t depth, int32_t rotate, bool flip);
  // Outside the running battle the speeds are damped near the screen edges.
  void AddEffectDamage(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t damage,
                       bool critical, int32_t x, int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh);
  // speed: update frames per sprite frame of bank seb of resEffect_.
  IntArray AddEffect(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t seb,
                     int32_t speed, int32_t x, int32_t y, int32_t h, int32_t depth, int32_t rotate, bool flip);
  void AddEffectStatus(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, int32_t statusId, int32_t value);
  void AddEffectMiss(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                     int32_t y, int32_t h, int32_t depth);
  void AddEffectMiss2(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                      int32_t y, int32_t h, int32_t depth);
  void AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, bool rare);
  // arg 0 bounces on the ground, any other falls through it.
  void AddEffectCasket(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                       int32_t y, int32_t h, int32_t depth, float vx, float vy, float vh, int32_t arg, bool rare);
  void AddEffectKirakira(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                         int32_t y, int32_t h, int32_t depth);
  void AddEffectBell(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter, int32_t x,
                     int32_t y, int32_t h, int32_t depth);
  // An icon (below 1000 an item, then a part + 1000) hopping into a floor;
  // it fades from frame 25 and ends at 60.
  void AddEffectInsertIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y, int32_t h,
                           int32_t depth, int32_t pattern);
  // An enchantment icon popping off a fighter (below 1000 a skill, else
  // 1000 + item) and bouncing on bottom; the jump and side come from
  // Util::Random.
  void AddEffectEnchantLost(const std::shared_ptr<Viewport>& view, const std::shared_ptr<Fighter>& fighter,
                            int32_t x, int32_t y, int32_t h, int32_t depth, int32_t enchantId, int32_t bottom,
                            float vx, float vy, float vh);
  // --- 3D effect records of hangar floors and icons (game/core/AppDataEffect3DFloors.cpp) ---
  static constexpr int32_t RESEFFECT_POWUP = 131;
  // An icon (below 1000 an item, then a part + 1000) leaving a floor: it
  // jumps up and right, bounces on the floor's height line and ends at frame
  // 60 or when the floor is gone. Nothing is added without a floor.
  void AddEffectRemoveIcon(const std::shared_ptr<Viewport>& view, int32_t id, int32_t x, int32_t y, int32_t h,
                           int32_t depth, int32_t pattern, const std::shared_ptr<HangarFloor>& floor);
  // A sprite of hangar bank seb thrown in a laboratory: it falls above the
  // floor and ends 10 above its height line, 80 to the side of it, at frame
  // 20 or when the floor is gone. Nothing is added without a floor.
  void AddEffectLaboThrow(const std::shared_ptr<Viewport>& view, int32_t seb, int32_t x, int32_t y, int32_t h,
                          int32_t depth, float vx, float vy, float vh, const std::shared_ptr<HangarFloor>& floor);

 private:
  // One update of a record of kind 5 or 7; true when it ends.
  bool updateEffect3DFloor(const IntArray& o);
  // The draw records of a record of kind 5, 6, 7 or 14 at (sx, sy), depth e.
  void drawEffect3DIcon(const IntArray& o, int32_t sx, int32_t sy, int32_t e);

 public:
  // --- end of 3D effect records of hangar floors and icons ---
  // Once per update: moves and ages every record, the last first.
  void UpdateEffect3D();
  // The draw records of the records of view (of no view when null) into
  // list 0.
  void DrawEffect3D(const std::shared_ptr<Viewport>& view, int32_t ofsX, int32_t ofsY);
  void ClearEffect3D();
  void ClearEffect3D(const std::shared_ptr<Viewport>& view);
  void ClearEffect3D(const std::shared_ptr<Fighter>& fighter);
  // {screen x, screen y, distance} of the point (x, h, y) for a camera
  // centred on (cx, cy, ch); the distance is ch + 208.05 - y.
  FloatArrayRef GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch,
                                    const FloatArrayRef& varOut) const;
  std::array<float, 3> GetPerspectivePoint(float x, float h, float y, float cx, float cy, float ch) const;
  // {screen x, y, height above, scale in percent} of the scene point for a
  // camera at (centerX, centerY, centerH); drawn at (r0, r1 - r2).
  std::array<float, 4> GetPerspectiveRender(float x, float y, float h, float centerX, float centerY,
                                            float centerH) const;

  std::vector<IntArray> effect_;
  std::vector<EffectPtr> effectObjects_;
  // The effects that queued a record this frame; record type 24 names one
  // by its position.
  std::vector<EffectPtr> effectObjectBuffer_;
  std::vector<std::shared_ptr<EffectEvent>> effectEvents_;
  std::vector<std::shared_ptr<Viewport>> viewportList_;
  // The fighters the renderer draws, found by the records' ids.
  std::vector<std::shared_ptr<Fighter>> fighters_;
  std::vector<IntArray> objects_;
  // --- end of effects ---------------------------------------------------------
  // --- bullets of the battle ---
  // Every bullet in flight, from Bullet::Shot until the battle's bullet pass
  // removes it.
  std::vector<std::shared_ptr<class Bullet>> bullets_;
  // --- sprites and people (game/presentation/AppDataSprites.cpp) --------------
  // Every piece is drawn at the anchor plus its offset, mirrored by its own
  // flags (flip mode for that piece only); pieces with a negative image
  // number are skipped, and so is a piece whose image is missing.
  using ImageTable = sys::Array<std::shared_ptr<orvel::Image>>;
  static constexpr int32_t RESCOM_FUKIDASHI_BASE = 3;
  static constexpr int32_t RESCOM_FUKIDASHI = 4;
  static constexpr int32_t RESCOM_FUKIBOX = 5;
  static constexpr int32_t RESCOM_TITLEBAR = 46;
  static constexpr int32_t RESCOM_SIDE_FUKIDASHI = 91;
  static constexpr int32_t RESCOM_AURA = 156;
  static constexpr int32_t RESCOM_WAPPEN_AURA = 207;
  static constexpr int32_t RESRESIDENT_TALK = 0;
  static constexpr int32_t RESRESIDENT_BUSTUP = 1;
  static constexpr int32_t RESRESIDENT_TALK_R = 2;
  static constexpr int32_t RESRESIDENT_SIT_U = 3;
  static constexpr int32_t RESRESIDENT_SIT_L = 6;
  static constexpr int32_t RESRESIDENT_SIT_ACT_U = 7;
  static constexpr int32_t RESRESIDENT_SIT_ACT_L = 10;
  static constexpr int32_t RESRESIDENT_WALK_R = 11;
  static constexpr int32_t RESRESIDENT_WALK_D = 12;
  static constexpr int32_t RESRESIDENT_DRINK_U = 13;
  static constexpr int32_t RESRESIDENT_DRINK_R = 14;
  static constexpr int32_t RESRESIDENT_DRINK_D = 15;
  static constexpr int32_t RESRESIDENT_DRINK_L = 16;

  // Each piece cut to w1000 / 1000 of its width and h1000 / 1000 of its
  // height (clamped to 1000), maxWidth / maxHeight replacing the piece's
  // size unless -1; a piece asked longer than it is gets stretched. g null
  // only measures. {x, y, 0, 0} and nothing drawn when w1000 or h1000 is 0
  // or less; else the last piece's rectangle.
  std::array<int32_t, 4> DrawSeb(orvel::Graphics* g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs,
                                 int32_t frame, int32_t w1000, int32_t h1000, int32_t maxWidth, int32_t maxHeight);
  std::array<int32_t, 4> DrawSeb(orvel::Graphics* g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs,
                                 int32_t frame, int32_t w1000, int32_t h1000) {
    return DrawSeb(g, x, y, seb, imgs, frame, w1000, h1000, -1, -1);
  }
  // Every piece from the one image img.
  void DrawSeb(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const std::shared_ptr<orvel::Image>& img,
               int32_t frame);
  // Every piece with its source moved right by ucnt piece widths.
  void DrawSebU(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t ucnt);
  // One line's piece moved right by ucnt widths, unmoved when the strip would
  // reach the image's right edge.
  void DrawSebU(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t layer, int32_t ucnt);
  // Every piece moved down by vcnt heights, unmoved when the strip would
  // reach the image's bottom.
  void DrawSebV(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& imgs, int32_t frame,
                int32_t vcnt);
  // Every piece placed mirrored about x (its picture is not mirrored).
  void DrawSebReverse(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, int32_t frame, const ImageTable& imgs);
  // Every piece, from the bank's own set, stretched to width x height (-1
  // keeps the piece's size).
  void DrawSebScale(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, int32_t frame, int32_t width,
                    int32_t height);
  // The same with the source rectangle overridable (-1 keeps the piece's).
  void DrawSebScale(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, orvel::Seb& seb,
                    int32_t frame, int32_t sx, int32_t sy, int32_t swidth, int32_t sheight);
  // Tiles line 0's piece of a frame of res's bank rightwards over width.
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb, int32_t frame,
                     int32_t width);
  // Tiles line 0's piece over width x height (-1: the piece's size), the
  // last column and row cut.
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, int32_t seb, int32_t frame,
                     int32_t width, int32_t height);
  void DrawSebRepeat(orvel::Graphics& g, orvel::ResourceManager& res, int32_t x, int32_t y, const IntArray& sp,
                     int32_t frame, int32_t width, int32_t height);
  // The frame with a band of its own pixels added onto themselves sweeping
  // from left to right every 40 counts of shineFrame; none below 0.
  void DrawSebShine(orvel::Graphics& g, float x, float y, orvel::Seb& seb, int32_t frame, int32_t shineFrame,
                    float shineScale);
  // A frame's bounding rectangle in screen space.
  static std::array<int32_t, 4> GetBRectSeb(const orvel::Seb& seb, int32_t x, int32_t y, int32_t frame);
  // Where the local point of a figure drawn at (x, y) with that scale and
  // rotation (degrees) lands.
  static std::array<float, 2> GetTransPoint(float x, float y, float scaleX, float scaleY, float rotate, float localX,
                                            float localY);
  // The first and last line of a layer argument: -1 none (all lines), a
  // line 0-255, or (first << 16) | (last << 8).
  static std::optional<std::array<int32_t, 2>> GetLayerRange(int32_t layer);

  // Body banks by direction and animation counter.
  static int32_t GetRotateBody(int32_t baseSeb, int32_t dir);
  int32_t GetBodyFrame(int32_t seb, int32_t frame) const;
  static int32_t GetBodySet(int32_t seb);
  static int32_t GetResidentRotateBody(int32_t baseSeb, int32_t dir);
  int32_t GetResidentBodyFrame(int32_t seb, int32_t frame) const;

  // A person with its aura; a person without a head is drawn as a resident
  // (talking, turned or bust-up banks only). flag is carried, not read.
  void DrawHuman(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                 int32_t flag, int32_t headDir, int32_t layer);
  // The same for characters_[chara].
  void DrawHuman(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, int32_t chara, int32_t flag,
                 int32_t headDir, int32_t layer);
  // Body, head, cap and drink pieces of a person.
  void DrawChara(orvel::Graphics& g, int32_t x, int32_t y, int32_t sebId, int32_t frame, Character& chara,
                 int32_t flag, int32_t headDir, int32_t layer);
  // A resident from its own sheet (talk_) through a resident bank.
  void DrawResident(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, Character& chara,
                    int32_t layer);
  void DrawResident(orvel::Graphics& g, int32_t x, int32_t y, int32_t seb, int32_t frame, Character& chara) {
    DrawResident(g, x, y, seb, frame, chara, -1);
  }
  // A person filled with one colour (the blend mode is restored however the
  // drawing ends).
  void DrawSilhouette(orvel::Graphics& g, Character& chara, int32_t sebId, int32_t frame, int32_t color, int32_t dx,
                      int32_t dy);
  // --- wappen aura and outlines (AppDataSprites.cpp, AppDataOutline.cpp) ---
  // The wappen aura follows a person drawn without an aura on a body bank
  // whose BODYPARAM_SPIRIT mode is not 0: the leader and pupils while any
  // wappen is owned (mode 2 only over the result screen at the bottom of
  // the stack), anyone else with a spirit aura ratio above 0.
  bool ShowsWappenAura(int32_t sebId, Character& chara) const;
  // A ring lineWidth pixels wide in color (0xRRGGBB) around the opaque
  // pixels of the banks' frames drawn as one figure, bank k at offset[k]
  // {dx, dy} with images[k] and frame[k]; only the ring is drawn. Black
  // is the ring's transparent colour, so a black ring shows nothing.
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, const std::vector<orvel::Seb*>& seb,
                   const std::vector<ImageTable>& images, const std::vector<int32_t>& frame,
                   const std::vector<std::array<int32_t, 2>>& offset, int32_t lineWidth, int32_t color);
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& images, int32_t frame,
                   int32_t lineWidth, int32_t color);
  // Around the rectangle (u, v, w, h) of img drawn at (x, y).
  void DrawOutline(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<orvel::Image>& img, int32_t u,
                   int32_t v, int32_t w, int32_t h, int32_t lineWidth, int32_t color);
  // The outline work images, replaced by larger ones when a figure needs
  // more room, never shrunk.
  std::shared_ptr<orvel::Image> imgOutline1_;
  std::shared_ptr<orvel::Image> imgOutline2_;

 private:
  void ensureOutlineImages(int32_t width, int32_t height);

 public:
  // --- end of wappen aura and outlines ---

  std::shared_ptr<orvel::ResourceManager> resHead_;
  std::shared_ptr<orvel::ResourceManager> resCap_;
  std::shared_ptr<orvel::ResourceManager> resResident_;

  // --- aircraft and fighters (game/presentation/AppDataAirplanes.cpp) ----------
  static constexpr int32_t RESAIRPLANE_00 = 100;
  static constexpr int32_t RESPARTS_EMBLEM = 200;
  // At most this many emblem images are kept.
  static constexpr int32_t EMBLEM_BUFFER_MAX = 20;

  // One aircraft drawn outside the scenes, kept while it is drawn every
  // frame or every second frame.
  struct FighterCache {
    std::shared_ptr<AirplaneData> Data;
    std::shared_ptr<game::Airplane> Airplane;
    int32_t CoordType = 0;
    int32_t Color = 0;
    int32_t Pattern = 0;
    std::shared_ptr<Character> Pilot;
    int32_t Scale = 100;
    bool Shadow = false;
    int32_t Dir = 0;
    bool RenderArms = false;
    // The aircraft's weapon row when the entry was made; absent for model
    // entries.
    std::optional<std::vector<std::shared_ptr<Parts>>> Arms;
    std::shared_ptr<game::Fighter> Fighter;
    int32_t LastAccess = 0;
  };

  // Lines beginLayer to lastLayer (clamped to the bank) of the fighter's
  // body frame: pilot's head and body, tyres cut by the tyre-down ratio,
  // propellers, the model's coloured images; bit 0 of shadow keeps the unit
  // from sinking.
  void DrawFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame, int32_t shadow,
                   int32_t beginLayer, int32_t lastLayer);
  void DrawFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame, int32_t shadow) {
    DrawFighter(g, x, y, fighter, frame, shadow, 0, 100);
  }
  // An aircraft through its cached fighter. Depth list 0 is emptied: a
  // screen draws its own scene of list 0 first.
  void DrawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<game::Airplane>& airplane, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms);
  // The same for a model in a colour.
  void DrawAirplane(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t coordType,
                    const std::shared_ptr<AirplaneData>& data, int32_t color, int32_t pattern,
                    const std::shared_ptr<Character>& pilot, int32_t propeller, int32_t scale, int32_t shadow,
                    int32_t dir, bool renderArms);
  // Finds (by model, or by aircraft and its present weapons) or appends the
  // entry; either way stamps it with this frame.
  FighterCache& GetFighterCache(const std::shared_ptr<AirplaneData>& data, const std::shared_ptr<game::Airplane>& plane,
                                int32_t coordType, int32_t color, int32_t pattern,
                                const std::shared_ptr<Character>& pilot, int32_t scale, bool shadow, int32_t dir,
                                bool renderArms);
  // Drops the entries not used in this frame or the one before.
  void UpdateFighterCache();
  // A model image of a colour from the open aircraft archive (with its
  // ".opt" companion when present) into airplaneImages_; true. A colour the
  // model's name list lacks raises ArgumentOutOfRangeException.
  bool LoadAirplaneImage(orvel::JarInflater& jar, int32_t image, int32_t color);
  // The same from the "airplane" archive, closed however the load ends.
  bool LoadAirplaneImage(int32_t image, int32_t color);
  // Keeps loaded exactly the model images the fighters (and with hangar the
  // owned aircraft) need: the rest are disposed, the missing ones loaded; a
  // failing image or archive is logged while Config::DEBUG is on. Images
  // that failed while drawing are tried again.
  void UpdateAirplaneImages(const std::vector<std::shared_ptr<game::Fighter>>& fightersList, bool hangar);
  void UpdateAirplaneImages(const std::vector<std::shared_ptr<game::Airplane>>& planes, bool hangar);
  // The distinct archive entries the model's bank names in a colour (the
  // last listed one for colours past the list), in order of first use.
  std::vector<String> GetAirplaneResourceFiles(const game::Airplane& airplane, int32_t color);
  // The same in the aircraft's own colour.
  std::vector<String> GetAirplaneResourceFiles(const game::Airplane& airplane);

  // {width, height}: {9, 6} for size 1, {17, 6} otherwise.
  static std::array<int32_t, 2> GetEmblemSize(int32_t size);
  // Writes the emblem scaled (percent), turned a quarter when rotate, into
  // dstImg's pixels from (x, y).
  void DrawEmblem(orvel::Image& dstImg, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t scaleX,
                  int32_t scaleY, bool rotate);
  std::shared_ptr<orvel::Image> GetEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                               int32_t scaleX, int32_t scaleY);
  // A buffered image moves to the front (swapping with the front entry).
  std::shared_ptr<orvel::Image> SearchEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                  int32_t scaleX, int32_t scaleY);
  // Makes, shades and buffers it at the front; the back entry's image is
  // disposed once more than EMBLEM_BUFFER_MAX are held.
  std::shared_ptr<orvel::Image> MakeEmblemImage(int32_t emblem, int32_t type, int32_t size, int32_t surface,
                                                int32_t scaleX, int32_t scaleY);

  std::shared_ptr<orvel::ResourceManager> resCreature_;
  std::vector<FighterCache> fighterCache_;
  // [image number][colour]: archive entry names (a single one for a model
  // painted one way) and the images loaded from them.
  sys::Array<StringArray> airplaneImageFiles_ = sys::Array<StringArray>(0);
  sys::Array<ImageTable> airplaneImages_ = sys::Array<ImageTable>(0);
  // [image number][colour]: a load while drawing failed; drawing does not
  // try again until UpdateAirplaneImages.
  std::vector<std::vector<bool>> airplaneImageFailed_;
  // The coloured model image of a slot, loaded on first need.
  std::shared_ptr<orvel::Image> ModelImage(int32_t t, int32_t c);
  struct EmblemEntry {
    std::shared_ptr<orvel::Image> image;
    std::array<int32_t, 6> key;
  };
  std::vector<EmblemEntry> emblemBuffer_;
  // --- boxed aircraft, shape upkeep and creature bodies (AppDataAirplaneBox.cpp)
  // A creature fighter's lines beginLayer to lastLayer (clamped to the
  // bank): images up to 99 from resCreature_, the others from
  // creatureImages_; missing ones are skipped.
  void DrawCreatureFighter(orvel::Graphics& g, int32_t x, int32_t y, game::Fighter& fighter, int32_t frame,
                           int32_t beginLayer, int32_t lastLayer);
  // The aircraft in shape pattern shapePattern, shrunk (never enlarged)
  // about (x, y) so that it stays inside the box, and clipped to it.
  void DrawScaledAirplane(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<game::Airplane>& airplane,
                          int32_t shapePattern, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          int32_t shadow, int32_t dir);
  void DrawScaledAirplane(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<game::Airplane>& airplane,
                          int32_t shapePattern, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    DrawScaledAirplane(g, x, y, airplane, shapePattern, left, top, right, bottom, 0, 0);
  }
  // The percent DrawScaledAirplane draws at: 100, lowered so that the
  // render rectangle {rx, ry, rw, rh} about (x, y) stays inside the box.
  static int32_t GetBoxedAirplaneScale(const std::array<int32_t, 4>& rect, int32_t x, int32_t y, int32_t left,
                                       int32_t top, int32_t right, int32_t bottom);
  // Builds and drops a fighter for each owned (or given) aircraft, which
  // loads the models' shapes.
  void UpdateAirplaneResource();
  void UpdateAirplaneResource(const std::vector<std::shared_ptr<game::Airplane>>& airplanes);
  // --- end of boxed aircraft, shape upkeep and creature bodies

  // --- plane geometry (game/presentation/AppDataPlaneGeometry.cpp) ------------
  // Isometric screen place of grid cell (xi, yi) and the conversions between
  // the isometric and the top view. Divisions truncate toward zero, so the
  // conversions are inverses only where the halvings keep the coordinates.
  int32_t GetIsometricX(int32_t xi, int32_t yi, int32_t stepX) const { return stepX * (xi - yi); }
  int32_t GetIsometricY(int32_t xi, int32_t yi, int32_t stepY) const { return stepY * (xi + yi); }
  static int32_t TransformTopViewX(int32_t isoX, int32_t isoY) { return isoX + 2 * isoY; }
  static int32_t TransformTopViewY(int32_t isoX, int32_t isoY) { return isoY - isoX / 2; }
  static std::array<int32_t, 2> TransformTopView(int32_t isoX, int32_t isoY) {
    return {TransformTopViewX(isoX, isoY), TransformTopViewY(isoX, isoY)};
  }
  static int32_t TransormIsometricViewX(int32_t topX, int32_t topY) { return topX / 2 - topY; }
  static int32_t TransormIsometricViewY(int32_t topX, int32_t topY) { return (topY + topX / 2) / 2; }
  static std::array<int32_t, 2> TransormIsometricView(int32_t topX, int32_t topY) {
    return {TransormIsometricViewX(topX, topY), TransormIsometricViewY(topX, topY)};
  }
  // A grid offset turned by dir quarter turns: 0, 1 and 2 as named, any other
  // value as three.
  std::array<int32_t, 2> RotatePoint(int32_t x, int32_t y, int32_t dir) const;
  // Sin(angle degrees) x scale rounded to the nearest int, halves away from 0.
  int32_t RotaryMotion(int32_t angle, int32_t scale) const;
  static int32_t RoundFloat(float value);
  // {centre x, centre y, radius}; side 0, 1 or 2 names the excircle's side.
  static std::array<float, 3> GetInscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
  static std::array<float, 3> GetCircumscribedCircle(float ax, float ay, float bx, float by, float cx, float cy);
  static std::array<float, 3> GetEscribedCircle(float ax, float ay, float bx, float by, float cx, float cy,
                                                int32_t side);
  // Signed crossings of the horizontal line through the point; every vertex
  // is {x, y, ...}. A null or empty polygon contains nothing.
  bool CheckPointInPolygon(int32_t x, int32_t y, const IntTable& aPoint) const;
  // Ascending, in place; a null list is left alone.
  static void Sort(const IntArray& list);

  // --- command rows, scroll bars and gradients (game/presentation/AppDataCommandRows.cpp)
  static constexpr int32_t RESCOM_FINGER_L = 1;
  static constexpr int32_t RESCOM_FINGER_R = 2;
  static constexpr int32_t RESCOM_SCROLL_UI = 45;
  // Disabled text; an active row drawn in it keeps it.
  static const int32_t COLOR_FONT_GRAY;
  // Whether form is the top form of the game's form stack.
  static bool IsTopForm(const orvel::FormBase* formBase);
  // The rows return the rectangle {x, y, width, height} they cover. The
  // colour they set stays set in g.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                     int32_t frame, int32_t selectTextColor);
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                     bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                     int32_t frame) {
    return DrawCommand(g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_COMMAND_TEXT);
  }
  // Fixed width: the background and colour follow active alone.
  std::array<int32_t, 4> DrawCommand(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                     int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                     int32_t frame);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                    int32_t frame, int32_t selectTextColor);
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t anchor,
                                    bool active, int32_t margin, bool cursor, const orvel::FormBase* form,
                                    int32_t frame) {
    return DrawSelect(g, str, x, y, anchor, active, margin, cursor, form, frame, COLOR_SELECT_TEXT);
  }
  // Fixed width, the text wrapped inside w.
  std::array<int32_t, 4> DrawSelect(orvel::Graphics& g, const String& str, int32_t x, int32_t y, int32_t w,
                                    int32_t anchor, bool active, bool cursor, const orvel::FormBase* form,
                                    int32_t frame);
  // Track and thumb from pieces type x 6 to type x 6 + 5 of bank seb of
  // resCom_; the thumb covers largeChange of max(maximum, largeChange - 1,
  // 0) + 1.
  void DrawVerticalScrollSeb(orvel::Graphics& g, int32_t x, int32_t y, int32_t h, int32_t value, int32_t maximum,
                             int32_t largeChange, int32_t seb, int32_t type);
  // w has no effect.
  void DrawVerticalScroll(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                          int32_t maximum, int32_t largeChange) {
    DrawVerticalScrollSeb(g, x, y, h - 1, value, maximum, largeChange, RESCOM_SCROLL_UI, 0);
  }
  void DrawVerticalScroll2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                           int32_t maximum, int32_t largeChange) {
    DrawVerticalScrollSeb(g, x, y, h - 2, value, maximum, largeChange, RESCOM_SCROLL_UI, 0);
  }
  void DrawHorizontallScroll(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t value,
                             int32_t maximum, int32_t largeChange);
  // Vertical gradients, one fill a line: (r, g, b) channels eased by
  // Graph::Easing, or ARGB colours eased channel by channel (alpha
  // included); FillGradientRect2 goes to color2 at mid-height and back.
  static void FillGradientRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t red1,
                               int32_t green1, int32_t blue1, int32_t red2, int32_t green2, int32_t blue2,
                               int32_t easing);
  static void FillGradientRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                               int32_t color2, int32_t easing);
  static void FillGradientRect2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t color1,
                                int32_t color2, int32_t easing);
  // Bands of step lines (at least 1) between two (r, g, b) colours; nothing
  // for an empty rectangle or a missing colour.
  static void FillRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, const IntArray& startColor,
                       const IntArray& endColor, int32_t step);
  // colorType is an INFO_BAR_COLOR_ value (0 to 9).
  static void DrawGradationBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType,
                               const IntArray& topColor, const IntArray& bottomColor);
  static void DrawGradationBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                               const IntArray& topColor, const IntArray& bottomColor) {
    DrawGradationBox(g, x, y, w, h, INFO_BAR_COLOR_BLUE, topColor, bottomColor);
  }
  // colors: {top, bottom}, each (r, g, b).
  static void DrawGradationBox2(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t borderColor,
                                const IntTable& colors);
  // colors[0]: the border colours from the outside in; colors[1]: {top,
  // bottom}; every colour (r, g, b).
  static void DrawGradationBox3(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h,
                                const sys::Array<IntTable>& colors);
  static void DrawInfoBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t colorType);

  // --- information widgets (game/presentation/AppDataInfoWidgets.cpp) --------
  static constexpr int32_t RESCOM_NEW = 15;
  static constexpr int32_t RESCOM_MINI_CARD = 97;
  static constexpr int32_t RESCOM_MINI_CARD_NUM = 98;
  static constexpr int32_t RESCOM_MEDAL = 145;
  static constexpr int32_t RESCOM_POINT_BG = 202;
  static constexpr int32_t RESCOM_MEDAL_BG = 203;
  static constexpr int32_t RESCOM_MEDAL_PLUS = 211;
  static constexpr int32_t RESFIELD_SELECT_FRAME = 24;
  static constexpr int32_t RESDECO_DECORATION = 0;
  static constexpr int32_t RESDECO_RIBBONS = 1;
  static constexpr int32_t RESDECO_CASE = 2;
  static constexpr int32_t RESDECO_GRASS = 3;
  // The decorations (awards) and their display case.
  std::shared_ptr<orvel::ResourceManager> resDeco_;
  // Back (front false) or front of a display case of height: the middle
  // stretched down in pieces of at most 45 lines.
  void DrawDecoCase(orvel::Graphics& g, int32_t x, int32_t y, int32_t height, bool front);
  // The 12 x 14 card of a card type with its value (1 and up).
  void DrawCardMini(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t value, int32_t anchor);
  void DrawCardMini(orvel::Graphics& g, int32_t x, int32_t y, int32_t type, int32_t value) {
    DrawCardMini(g, x, y, type, value, 17);
  }
  // Corners, and with midframe 20-pixel middles centred along the sides,
  // around the rectangle pulled in by spread; focus picks the frames + 10.
  void DrawTargetFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, bool focus,
                       int32_t spread, bool midframe);
  // The new-item marker under a scale about the origin, so the place scales
  // too; anchor 0 draws it 3 pixels right of x.
  void DrawNew(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor, float scale);
  // Medal and point counters at the right edge of the game view; with no
  // screen stacked above, the medal box takes taps (GameView::ID_MEDALGET).
  void DrawMedalPoint(orvel::Graphics& g, int32_t y, bool medal, bool point);
  // --- end of plane geometry, command rows, scroll bars, gradients and widgets

  // --- boxes and speech balloons (game/presentation/AppDataWindows.cpp) --------
  // The titled window of GWidth by GHeight centred on x = 120 and on
  // y = 120 + GTop, its title bar tiled from RESCOM_TITLEBAR frame 1 with the
  // title T_S centred on it; center has no effect.
  void DrawWindow(orvel::Graphics& g, int32_t GWidth, int32_t GHeight, int32_t GTop, const String& T_S, bool center);
  void DrawWindow(orvel::Graphics& g, int32_t GWidth, int32_t GHeight, int32_t GTop, const String& T_S) {
    DrawWindow(g, GWidth, GHeight, GTop, T_S, false);
  }
  // The sprite frame of a box from (BoxX1, BoxY1) to (BoxX2, BoxY2); head has
  // no effect.
  void DrawBoxFrame(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2, int32_t head);
  void DrawBoxFrame(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBoxFrame(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  // The frame filled with a light colour.
  void DrawBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2, int32_t head);
  void DrawBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBox(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  void DrawTalkBox(orvel::Graphics& g, int32_t BoxX1, int32_t BoxY1, int32_t BoxX2, int32_t BoxY2) {
    DrawBox(g, BoxX1, BoxY1, BoxX2, BoxY2, 0);
  }
  void DrawBoxRing(orvel::Graphics&, int32_t, int32_t, int32_t) {}
  // Rounded rectangles in the current colour.
  static void DrawArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
  static void FillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r);
  static void DrawFillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r, int32_t r0,
                              int32_t g0, int32_t b0, int32_t r1, int32_t g1, int32_t b1);
  static void DrawFillArcRect(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t h, int32_t r,
                              int32_t color1, int32_t color2);
  // colors: outline, face, highlight, shadow, each (r, g, b).
  static void Draw3DBox(orvel::Graphics& g, int32_t offset_x, int32_t offset_y, int32_t width, int32_t height,
                        const IntTable& colors);
  // A balloon window centred on x, base line y, kept inside vx..vx + vw when
  // vw is not 0, tail at fukiX; the text area {left, top, width, height}.
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail, float vx,
                                             int32_t vw, float fukiX);
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail, float vx,
                                             int32_t vw) {
    return DrawFukidashiWindow(g, x, y, width, tail, vx, vw, x);
  }
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width, bool tail) {
    return DrawFukidashiWindow(g, x, y, width, tail, 0, 0, x);
  }
  std::array<int32_t, 4> DrawFukidashiWindow(orvel::Graphics& g, float x, float y, int32_t width) {
    return DrawFukidashiWindow(g, x, y, width, true, 0, 0, x);
  }
  // A balloon window whose middle starts at x and is width wide.
  void DrawFukidashiWindow2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX);
  // The same with a shadowed caption, red when warn, else green.
  void DrawFukidashiWindow2(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, bool tail, int32_t fukiX,
                            const String& str, bool warn);
  void DrawSideFukidashi(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // The y of balloon fukidashiId time frames after it appeared.
  static float GetFukidashiY(float y, int32_t fukidashiId, int32_t time);
  // A balloon of the balloon table; ids outside it draw nothing.
  void DrawFukidashi(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time, bool clamp);
  void DrawFukidashi(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time) {
    DrawFukidashi(g, x, y, fukidashiId, time, false);
  }
  // The picture of a balloon, kept inside 0..240 on both axes when clamp.
  void DrawFukidashiImage(orvel::Graphics& g, float x, float y, int32_t fukidashiId, int32_t time, bool clamp);
  // A framework balloon with msg at (x, y); left and right have no effect.
  void DrawVariableFukidashi(orvel::Graphics& g, int32_t x, int32_t y, int32_t left, int32_t right, const String& msg);
  // A sprite balloon window from left to right, tail at x, msg as caption.
  void DrawVariableFukidashiImage(orvel::Graphics& g, int32_t x, int32_t y, int32_t left, int32_t right,
                                  const String& msg);
  // A new balloon src may replace the shown dest (-1: no balloon).
  static bool CheckFukidashiPriority(int32_t src, int32_t dest) { return dest == -1 || src != -1; }
  static int32_t GetFukidashiPriority(int32_t fukidashi) { return fukidashi == -1 ? -1 : 0; }
  // --- game save writer, loader and new game (AppDataSave.cpp,
  // AppDataSaveLoad.cpp, AppDataNewGame.cpp) ------------------------------
  // One master-data table of the save's table list: its records (null when
  // the game keeps no such table) and its block, -1 for a table walked but
  // not saved.
  struct DataListEntry {
    Array<std::shared_ptr<BaseData>> records;
    int32_t block = -1;
  };
  // The 29 tables in their fixed order; the special-effect table stands in
  // it twice. Each call builds a new list.
  std::vector<DataListEntry> GetDataList() const;
  // Automatic and manual saves: both at once on the UI thread.
  void AutoSave();
  void OnSaveGame();
  // A list of int rows: int count, then per row int length and its ints.
  static void SerializeScripts(const std::shared_ptr<orvel::OutputStream>& os, const IntTable& scripts);
  // Counts beyond what the stream holds are damage.
  static IntTable DeserializeScripts(const std::shared_ptr<orvel::InputStream>& stream);
  // The game save of slot from saveData, or from record slot + 1 when it is
  // null. The record is read into a fresh play state, whose references
  // resolve against its own lists, and that replaces the game's whole; the
  // records then take their stored states. A failure is raised and leaves
  // the game as it was: the play state it replaced goes back, and so do the
  // records' states (kept before the load changed any).
  void LoadGame(int32_t slot, const ByteArray& saveData);
  // Sets up a fresh game in slot with leader as character 8 and saves it.
  void NewGame(int32_t slot, const std::shared_ptr<Character>& leader);
  // Every record of the table list back in its new-game state.
  void NewData();
  // The progress mark of the last save: 31 once a save has written its
  // record.
  static inline int32_t saveLine_ = 0;
  bool showSave_ = false;
  int32_t showSaveFrame_ = 0;

 private:
  // The game-state blocks, written into save_->bins (AppDataSave.cpp).
  void writeGameBlocks();

  // What a load reads besides the play state: the stage and map-event
  // tables with the record's challenge entries, the item stocks and the
  // check-script scan (which the scan's set-up would reset).
  struct LoadedTables {
    Array<std::shared_ptr<StageData>> stages;
    Array<std::shared_ptr<MapEventData>> mapEvents;
    std::vector<std::pair<int32_t, int32_t>> itemStocks;
    int32_t checkScriptWait = 0;
    IntArray checkScriptIndex;
  };
  // What a load changes of the game beyond the play state, as it stood
  // before: the master-data records' states, the item stocks, the stage and
  // map-event tables, the check-script scan (its rows are rebuilt from the
  // records), the balloon counters and, once the load has handed it the
  // record's block, the online client's game block.
  struct MasterStates {
    std::vector<std::pair<Array<std::shared_ptr<BaseData>>, ByteArray>> records;
    std::vector<std::pair<int32_t, int32_t>> itemStocks;
    Array<std::shared_ptr<StageData>> stages;
    Array<std::shared_ptr<MapEventData>> mapEvents;
    int32_t checkScriptWait = 0;
    IntArray checkScriptIndex;
    IntArray balloons;
    ByteArray service;
    bool serviceLoaded = false;
  };
  // Reads every block of state.save_ that holds the play state into state
  // (AppDataSaveLoad.cpp), and resolves the references read against it;
  // nothing of the live game changes but the system save's error log (ids
  // that name no pilot).
  LoadedTables readPlayState(PlayState& state, int32_t version);
  MasterStates keepMasterStates() const;
  void putBackMasterStates(const MasterStates& kept);
  // Exchanges the live play state with other, under the arena-log lock.
  void swapPlayState(PlayState& other) noexcept;
  // Gives every aircraft of the state's lists without an id the next id of
  // its save.
  static void PatchAirplaneIds(PlayState& state);
  // The state readPlayState is reading; null outside a load.
  const PlayState* reading_ = nullptr;

 public:
  // --- calendar rules: guerrilla fields, timed items, campaigns, trials,
  // challenge tickets, arena scores (AppDataGuerrilla.cpp,
  // AppDataCalendarRules.cpp, AppDataArena.cpp) ------------------------------
  static constexpr int32_t EVENT_GUERRILLA_APPEAR = 565;
  static constexpr int32_t EVENT_GUERRILLA_HIDE = 566;
  // Closes the guerrilla areas whose hours are over, opens the due ones and
  // queues the messages; hide and show receive the areas closed and opened.
  void UpdateGuerrillaField(std::vector<std::shared_ptr<AreaData>>& hide, std::vector<std::shared_ptr<AreaData>>& show,
                            bool notice);
  void UpdateGuerrillaField(bool notice);
  // The periodical egg appearance is due at utcNow (-1: the game clock now):
  // from noon local, every second day, once that day.
  bool CheckPeriodicalGuerrillaEgg(int64_t utcNow);
  // The open guerrilla areas in table order; none when no area is open.
  std::optional<std::vector<std::shared_ptr<AreaData>>> GetAppearGuerrilla() const;

  // Timed items: rows {item id, start ms, duration ms, 0...} of 10 longs.
  void AddUsingItem(int32_t itemId);
  LongArray GetUsingItem(int32_t itemId) const;
  void UpdateUsingItems(bool popup);

  bool IsCampaign() const;
  std::vector<std::shared_ptr<CampaignData>> GetPeriodCampaigns() const;
  void UpdateCampaigns();
  // The maker's other games, placed at their ids.
  Array<std::shared_ptr<GameData>> gameData_ = Array<std::shared_ptr<GameData>>(0);

  // Daily trials: seven days of one task each.
  static constexpr int32_t TRIAL_DAYS = 7;
  // Draws for one day before the day is left for the next update.
  static constexpr int32_t TRIAL_DRAW_MAX = 1000;
  void StartTrialEvents();
  void UpdateTrialEvents();
  std::shared_ptr<TrialEvent> GetTodayTrial() const;
  bool IsTrialFinish() const;
  Array<std::shared_ptr<TrialData>> trialData_ = Array<std::shared_ptr<TrialData>>(0);
  // The area of the challenge mode; the new-world trial waits until found.
  std::shared_ptr<AreaData> challengeArea_;

  static int32_t GetChallengeTicketMax() { return 2; }
  // Refills a ticket every ten hours up to the maximum.
  void UpdateChallengeTicket();

  // Read under the arena logs' lock: the worker closing a defence writes it.
  int32_t GetArenaScore() const {
    std::lock_guard<std::recursive_mutex> lock(arenaLogLock_);
    return save_->ints[SAVEI_ARENA_SERVER_SCORE];
  }
  static int32_t GetArenaCost(const ArenaTeam& /*team*/) { return 6; }
  // Difficulty class 0, 1 or 2 of an opponent.
  int32_t GetArenaRate(const ArenaTeam& team) const;
  // Money won by beating the opponent: at least 500, a multiple of 50.
  int64_t GetArenaBonus(const ArenaTeam& team) const;
  // {player's change, opponent's change}.
  std::array<int32_t, 2> GetArenaResultScores(const ArenaTeam& team, bool win) const;
  // One side's change; the score stays within 0 and 5000.
  static int32_t GetArenaResultScore(int32_t score, int32_t count, int32_t targetScore, int32_t targetMembers, bool win);

  // Arena logs: [ARENALOG_DEFENCE] the attacks on the player, [ARENALOG_OFFENCE]
  // the player's attacks, each at most ARENALOG_MAX. The UI thread and the
  // workers that send and fetch share them under arenaLogLock_, which is
  // never held across a request.
  static constexpr int32_t ARENALOG_DEFENCE = 0;
  static constexpr int32_t ARENALOG_OFFENCE = 1;
  static constexpr int32_t ARENALOG_MAX = 30;
  static constexpr const char16_t* ARENA_TABLE = u"t_gamedata_arena";
  // Closes the undecided defence logs whose revenge time is over; the
  // score stays within 0 and 5000.
  void UpdateArenaLog();
  // The newest undecided defence log, or null.
  std::shared_ptr<ArenaLog> GetArenaChallenger() const;
  bool IsSendArena() const;
  // Sends the pending score sums, then the unsent offence logs newest
  // first; each mark is set only after its request succeeded.
  void SendArena();
  // Fetches the attacks since the last defence log and keeps those not held
  // yet (same attacker, key and time); how many were kept.
  int32_t UpdateServerArenaLog();
  // Records the attack on team that is about to start as a lost offence
  // log (the base screen rewrites it when the battle is won): both teams'
  // info, the team data of myMembers that have a plane, a key no other
  // offence log against that friend holds, and at most ARENALOG_MAX logs
  // kept.
  std::shared_ptr<ArenaLog> AddArenaOffenceLog(const ArenaTeam& team,
                                               const sys::Array<std::shared_ptr<Character>>& myMembers);
  mutable std::recursive_mutex arenaLogLock_;

 private:
  // Chooses the medal area's day anew when the stored one is stale.
  void updateMedalDay(const AreaData& area, int64_t now, int64_t offset);
  // Slides a message of the calendar rules in with the default look.
  void popupNotice(const String& msg);

 public:
  // --- durations, calendars and name filling (game/presentation/AppDataTime.cpp)
  // Durations are milliseconds; a negative one counts as 0.
  static String GetTimeText(int64_t time) { return GetTimeText(time, false); }
  // hh:mm:ss without the days when digital, else "<0>日と<0>時間" and the
  // like, the two largest units that are not 0.
  static String GetTimeText(int64_t time, bool digital);
  static String GetTimeTextUnit(int64_t time) { return GetTimeTextUnit(time, false); }
  // The duration in its one largest unit; hours run to 25 (useDay) or 100.
  static String GetTimeTextUnit(int64_t time, bool useDay);
  // {milliseconds, seconds, minutes, hours, whole days}.
  static std::array<int32_t, 5> GetTimeElements(int64_t time);
  // {year, month 1-12, day, day of week 0 (Sunday)-6, hour, minute, second,
  // millisecond} of the instant in the player's zone, written into inAry
  // (at least 8 ints) and returned, or into a fresh array when inAry is
  // null. currentTimeZone has no effect. An unknown zone id counts as UTC.
  IntArray GetCalendar(const IntArray& inAry, int64_t time, bool currentTimeZone);
  IntArray GetCalendar(const IntArray& inAry, bool currentTimeZone);
  IntArray GetCalendar(int64_t time, bool currentTimeZone);
  // The instant of a date and time (month 1-12; fields past their range
  // carry over) in the player's zone.
  int64_t GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t ms, bool currentTimeZone);
  // The player's zone offset east of UTC in milliseconds (0 without a system
  // save, or for a zone the table lacks: logged once per id).
  int64_t timeZoneOffset() const;
  // The zone id last warned about, so an unknown id is logged once.
  mutable String warnedTimeZone_;
  // The day clock of a week and a time within it: four weeks make a day.
  static int32_t GetTime(int32_t week, int32_t time);
  int32_t GetMinute() const { return GetTime() / 60 % 60; }
  // 0 when the game date (year, month, 1-based) is the current one, 1 when
  // it is earlier, -1 when later.
  int32_t CheckDate(int32_t year, int32_t month) const;
  // time in [start, end), wrapping past midnight when end < start.
  static bool CheckTimeZone(int32_t time, int32_t start, int32_t end) {
    return end < start ? (time >= start || time < end) : (time >= start && time < end);
  }
  bool CheckNightTime() const { return false; }
  bool CheckNightTime(int32_t) const { return false; }
  bool IsTimeEffectEnable() const { return false; }
  static int64_t FrameToMilliSecond(int64_t frame) { return frame * 1000 / 20; }
  // Fills "<0>"... from args, then "<name>", "<lname>", "<lomit>" from the
  // save and the leader (a filled name cannot open or close a tag), then
  // "<class>" (ReplaceTeamRating).
  String Replace(const String& text, const String& args) const;
  static String Format(int64_t v, int32_t len, char16_t pad);
  static String GetHttpErrorText();
  void ResourceReDownload() {}
  void ResourceReDownload(bool) {}
  static int32_t GetFormationMax() { return 4; }

  // --- popup messages (game/presentation/AppDataPopups.cpp) ----------------------
  static constexpr int32_t RESGAME_NOTICE = 75;
  static constexpr int32_t POPUP_ASSIST = 0;
  static constexpr int32_t POPUP_TANSELT = 1;
  static constexpr int32_t POPUP_MASTER = 2;
  static constexpr int32_t POPUP_MECHANIC = 3;
  static constexpr int32_t POPUP_TOBBLE = 4;
  static constexpr int32_t POPUP_PLANESHOP = 5;
  static constexpr int32_t POPUP_PARTSSHOP = 6;
  static constexpr int32_t POPUP_EQUIPSHOP = 6;
  static constexpr int32_t POPUP_TOOLSHOP = 6;
  static constexpr int32_t POPUP_CHARA = 7;
  static constexpr int32_t POPUP_WEAPONSHOP = 8;
  static constexpr int32_t POPUP_PRIZE = 9;
  static constexpr int32_t POPSPEED = 8;
  static constexpr int32_t POPLENGTH = 44;
  // The same text is never queued twice: queueing it again only lowers its
  // start. length -1 means POPLENGTH.
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation, int32_t character, const IntArray& arg);
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation, int32_t character) {
    AddPopupMessage(id, msg, key, start, length, wait, isAnimation, character, IntArray());
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait,
                       bool isAnimation) {
    AddPopupMessage(id, msg, key, start, length, wait, isAnimation, -1);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t key, int32_t start, int32_t length, int32_t wait) {
    AddPopupMessage(id, msg, key, start, length, wait, true);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t start, int32_t length) {
    AddPopupMessage(id, msg, -1, start, length, 0);
  }
  void AddPopupMessage(int32_t id, const String& msg, int32_t wait) {
    AddPopupMessage(id, msg, -1, -1, POPLENGTH, wait);
  }
  void AddPopupMessage(int32_t id, const String& msg) { AddPopupMessage(id, msg, -1, -1, POPLENGTH, 0); }
  void ClearPopupMessages() { popupMessages_.clear(); }
  void RemovePopupMessages(int32_t key);
  void UpdatePopupMessage() { UpdatePopupMessage(-1); }
  // Counts down the waits, then the frame counters, of that key (-1: all)
  // and drops the messages past their time.
  void UpdatePopupMessage(int32_t key);
  // The visible messages of that key (-1: all), the oldest just above
  // bottom; fukidashi has no effect.
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, bool fukidashi, int32_t key);
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom) { DrawPopupMessage(g, bottom, false, -1); }
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, bool fukidashi) {
    DrawPopupMessage(g, bottom, fukidashi, -1);
  }
  void DrawPopupMessage(orvel::Graphics& g, int32_t bottom, int32_t key) { DrawPopupMessage(g, bottom, false, key); }
  // One balloon of style id with text, outside the queue.
  void DrawPopupMessage(orvel::Graphics& g, int32_t id, const String& text, int32_t bottom);
  // A literal text would otherwise turn into the fukidashi flag.
  void DrawPopupMessage(orvel::Graphics& g, int32_t id, const char16_t* text, int32_t bottom) {
    DrawPopupMessage(g, id, String(text), bottom);
  }
  // The stack height of every visible message, whatever its key.
  int32_t GetPopupMessageHeight() const;
  // Base height b of message index scaled by its slide; negative before it
  // opens.
  int32_t popupHeight(size_t index, int32_t b) const;
  // The newest message or scripted notice of key, or null.
  const PopupMessage* GetPopupMessage(int32_t key) const;
  const PopupScript* GetPopupScript(int32_t key) const;
  bool CheckPopupMessageAndScript(int32_t key) const {
    return GetPopupMessage(key) != nullptr || GetPopupScript(key) != nullptr;
  }

  // --- gauges (game/presentation/AppDataGauges.cpp) ------------------------------
  static constexpr int32_t RESCOM_GAUGE = 8;
  static constexpr int32_t RESCOM_STATUS_GAUGE = 57;
  static constexpr int32_t RESCOM_DURABLE_GAUGE_BG = 67;
  static constexpr int32_t RESCOM_DURABLE_GAUGE = 68;
  static constexpr int32_t RESCOM_PAYLOAD_BG = 189;
  static constexpr int32_t RESCOM_PAYLOAD_GAUGE_BG = 190;
  static constexpr int32_t RESCOM_PAYLOAD_GAUGE = 191;
  static constexpr int32_t RESCOM_NUM_WEIGHT1 = 192;
  static constexpr int32_t RESCOM_NUM_WEIGHT2 = 193;
  static constexpr int32_t RESCOM_NUM_DURA_MINI1 = 194;
  static constexpr int32_t RESCOM_NUM_DURA_MINI2 = 195;
  static constexpr int32_t RESGAME_WORK_GAUGE = 56;
  // A gauge without a maximum shows full.
  void DrawGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color);
  void DrawGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value, int32_t max, int32_t color,
                 int32_t easing);
  void DrawArmorGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t right, int32_t value, int32_t max) {
    DrawGauge(g, x, y, right - x, value, max, 1);
  }
  // -1 at the highest rank.
  int32_t GetNextRankPoint() const;
  void DrawRankGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t value);
  void DrawStatusGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t speckId, int32_t value);
  // The same with the aircraft's own value of that speck.
  void DrawStatusGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane,
                       int32_t speckId);
  // {pixel width, cell width, full cells, shown cells, cells that fit}.
  static std::array<int32_t, 5> GetDurabilityGauge(int32_t width, int32_t duraValue, int32_t duraMax,
                                                   int32_t duraAll);
  void DrawWorkGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max);
  // Experience toward max (-1: no next level, shown full); a positive add
  // shows the gain as a bar pulsing with the form loop under the value.
  void DrawExpGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int64_t value, int64_t max, int64_t add);
  void DrawFuelGauge(orvel::Graphics&, int32_t, int32_t, int32_t, int32_t, int32_t) {}
  void DrawFuelGauge(orvel::Graphics&, int32_t, int32_t, int32_t, int32_t) {}
  void DrawPayloadBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // Whether the load is over the payload.
  bool DrawPayloadGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                        int32_t payload, bool num, int32_t partsType);
  // weight / 10 padded with spaces to figInt, ".", weight mod 10.
  static String GetWeight(int32_t weight, int32_t figInt);

  // --- durability and payload lines, special-effect icons (game/presentation/AppDataGaugeLines.cpp) ---
  // Cells of durability against durabilityMax on a gauge scaled to the
  // aircraft's full durability; with num the durability ends at the
  // gauge's right edge, in the warning font below 30 % of the aircraft's.
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                           int32_t durabilityMax, const Airplane& airplane, bool num, int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t durability,
                           const Airplane& airplane, bool num, int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane, bool num,
                           int32_t anchor);
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane, bool num) {
    DrawDurabilityGauge(g, x, y, w, airplane, num, 17);
  }
  void DrawDurabilityGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, const Airplane& airplane) {
    DrawDurabilityGauge(g, x, y, w, airplane, false, 17);
  }
  // The load as it would be with remove taken off and equip put on (either
  // may be null); whether it is over the payload.
  bool DrawPayloadGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t w, int32_t partsWeight, int32_t armsWeight,
                        int32_t payload, const Parts* remove, const Parts* equip, bool num, int32_t partsType);
  // Box, name, gauge and, with equipInfo and equip, the weight equip adds
  // ("+") or carries ("E"); whether the load is over the payload.
  bool DrawPayload(orvel::Graphics& g, const String& name, int32_t left, int32_t y, int32_t right,
                   int32_t partsWeight, int32_t armsWeight, int32_t payload, const Parts* remove, const Parts* equip,
                   bool num, int32_t partsType, bool equipInfo);
  // The slot of a special effect, its icon (id -1: the empty slot only) and
  // its value unless value is 0x7FFFFFFF or the effect shows none; a
  // negative value shows ";" and the other colour; multiply adds ":".
  void DrawSpeicalEffectIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t id, int32_t value, bool multiply);
  // --- end of durability and payload lines, special-effect icons ---

  // --- status gauges, emblems and icons (game/core/AppDataStatusIcons.cpp) -------
  static constexpr int32_t RESCOM_ENERGY_GAUGE = 56;
  static constexpr int32_t RESCOM_AREA_COMPATI = 149;
  static constexpr int32_t RESCOM_AREA_COMPATI_RANK = 150;
  static constexpr int32_t RESCOM_POWERUP_GAUGE = 173;
  static constexpr int32_t RESFIELD_ATTRIBUTE_GAUGE = 52;
  // sub has no effect.
  void DrawEnergyGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t num, int32_t max, int64_t sub,
                       int32_t anchor);
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati);
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati, int32_t width);
  // The emblem cut unscaled from the emblem sheet, placed by anchor.
  void DrawEmblem(orvel::Graphics& g, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t anchor);
  void DrawEmblem(orvel::Graphics& g, int32_t x, int32_t y, int32_t emblem, int32_t size) {
    DrawEmblem(g, x, y, emblem, size, 17);
  }
  void DrawAttributeGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max,
                          int32_t attribute);
  void DrawPowerupGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max);
  // --- end of durations, popups, gauges and status icons ------------------------

  // --- icons, rectangle helpers, shown rules, turn counter and account deletion --
  // Rectangles are {x, y, width, height}. The point test is strict (edges
  // are outside); the rectangle test counts touching edges as overlapping.
  static bool ColRect(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom);
  static bool ColRect(int32_t left1, int32_t top1, int32_t right1, int32_t bottom1, int32_t left2, int32_t top2,
                      int32_t right2, int32_t bottom2);
  // The intersection; width and height never below 0.
  static std::array<int32_t, 4> GetContainRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2,
                                               int32_t y2, int32_t w2, int32_t h2);
  // The smallest rectangle holding both.
  static std::array<int32_t, 4> CompositeRect(int32_t x1, int32_t y1, int32_t w1, int32_t h1, int32_t x2, int32_t y2,
                                              int32_t w2, int32_t h2);
  // The other one when one is absent (null); none when both are.
  static std::optional<std::array<int32_t, 4>> CompositeRect(const IntArray& rc1, const IntArray& rc2);
  // The same in 16-bit values (results wrap as 16-bit stores do).
  static std::array<int16_t, 4> CompositeRect(int16_t x1, int16_t y1, int16_t w1, int16_t h1, int16_t x2, int16_t y2,
                                              int16_t w2, int16_t h2);
  static std::optional<std::array<int16_t, 4>> CompositeRect(const sys::Array<int16_t>& rc1,
                                                             const sys::Array<int16_t>& rc2);
  // {cell left, cell right, cell centre} of cell index of max equal cells
  // between left and right with padding between cells; an index past the
  // end counts as the last cell.
  static std::array<int32_t, 3> GetEvenlyDivisionArea(int32_t left, int32_t right, int32_t padding, int32_t index,
                                                      int32_t max);
  // In place, largest first.
  static void BubbleSort(const IntArray& list);
  // Pops every main-menu sub-screen on the form stack; true.
  bool RemoveAllMenuForms();
  // Queue a pop-up script: key -1, chara id -1 and no wait unless given.
  void AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg);
  void AddPopupScriptBuffer(int32_t key, const IntArray& script, int32_t popId, const String& popMsg);
  void AddPopupScriptBuffer(const IntArray& script, int32_t popId, const String& popMsg, int32_t charaId);
  int32_t GetQualityLevel() const;
  // Time left before the next cleaning of the warehouse (six hours after
  // the stored sweep time), at least 0.
  int64_t GetRemainingSweepTime() const;
  // The loaded game's play time, or that of save slot 1 when no game is
  // loaded.
  int64_t GetPlayTime() const;
  // Percent: 100 below level 1, else 105 + 5 per level.
  static int32_t GetCardComboDamageRatio(int32_t level);
  // The card just used becomes the newest of the three logged.
  void AddCardLog(int32_t type, int32_t value);
  static int32_t GetAdvInventoryMax() { return 3; }
  int32_t GetChallengeMedal() const;
  // The stage has no effect on the cost.
  static int32_t GetPickMedalCost(int32_t stage, int32_t lockLevel);

  // Turn counter, connecting sign and battle screen frame.
  static constexpr int32_t RESFIELD_SCREEN_FRAME = 2;
  static constexpr int32_t RESFIELD_TURN = 39;
  static constexpr int32_t RESFIELD_FUKI_TIMELIMIT = 41;
  static constexpr int32_t RESCOM_NUM_TURN3 = 31;
  static constexpr int32_t RESCOM_NUM_TURN1 = 146;
  static constexpr int32_t RESCOM_NUM_TURN2 = 147;
  static constexpr int32_t RESCONNECT_BG = 0;
  static constexpr int32_t RESCONNECT_PLANE = 1;
  static constexpr int32_t RESCONNECT_FONT = 2;
  // The field's turn as an odometer beside the turn limit, with the roll
  // after a change and the warning balloon near the limit; advances the
  // field's turnChangeFrame_ (at most 100). Nothing without a field.
  void DrawTurn(orvel::Graphics& g, int32_t x, int32_t y);
  void DrawConnecting(orvel::Graphics& g, int32_t x, int32_t y) { DrawConnecting(g, x, y, false); }
  // Nothing, and no step of connectFrame_, while resConnect_ is not loaded.
  void DrawConnecting(orvel::Graphics& g, int32_t x, int32_t y, bool simple);
  // Corners and tiled edges of 5-pixel pieces around the rectangle.
  void DrawScreenFrame(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height);
  std::shared_ptr<Field> field_;
  std::shared_ptr<orvel::ResourceManager> resConnect_;
  // One step per drawn connecting sign.
  int32_t connectFrame_ = 0;

  // The account-deletion button of the title screen: touch component id 3
  // with value 20220808 on the game view.
  static constexpr int32_t ACCOUNT_DELETE_TOUCH_ID = 3;
  static constexpr int32_t ACCOUNT_DELETE_TOUCH_VALUE = 20220808;
  // Phone platforms (Android, iOS) only.
  static bool IsAccountDeleteEnable();
  static void AccountDeleteButton(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor);
  // True for every event on the button; only a release opens the account
  // deletion screen, so a touch-down or a move on it is consumed.
  static bool AccountDeleteEvent(const orvel::TouchEvent& e);

  // Icons of the common set.
  static constexpr int32_t RESCOM_BULLET_METER = 80;
  static constexpr int32_t RESCOM_ICON_BG = 104;
  static constexpr int32_t RESCOM_NUM18 = 35;
  // Item-type icon by number (-1 shows none), with the filled or empty
  // background when bg.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t icon, bool bg);
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, bool bg);
  // An owned item; with quality, the glow of its grade, a brightening and
  // its grade number.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Item>& item, bool bg, bool quality);
  void DrawItemIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item, int32_t anchor);
  void DrawItemIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<ItemData>& item) {
    DrawItemIcon(g, x, y, item, 17);
  }
  // max cells of 5 pixels with separators, the first num filled.
  void DrawBulletMeter(orvel::Graphics& g, int32_t x, int32_t y, int32_t num, int32_t max, int32_t anchor);
  // Tenths as text with one decimal: 123 is "12.3", -5 is "-0.5".
  static String GetWeight(int32_t weight);
  static constexpr int32_t RESCOM_ICON_SKILL = 70;
  static constexpr int32_t RESCOM_BATSU = 123;
  static constexpr int32_t RESCOM_ICON_LEVEL = 196;
  static constexpr int32_t RESCOM_NUM_ICON_LEVEL = 197;
  // A skill icon (the empty background for none) with its level plate when
  // level > 0. Unusable, a limited-use skill is dimmed and crossed out and
  // any other skill gets a pulsing cyan frame; no skill counts as usable.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<SkillData>& skill, int32_t level,
                bool usable);
  // --- end of icons, rectangle helpers, shown rules, turn counter and account deletion --

  // --- random field maps (AppDataRandomMap.cpp) ---------------------------
  // One attempt at the route map of a generated field stage: rows of cells
  // (-1 empty, 0 route, 1 start, 2 goal) cropped to the cells in use, or null
  // when the attempt failed (the caller tries again; each attempt continues
  // the shared generator). height is odd (lanes on the even rows), width at
  // least 3. On success info, when given, gets {goal distance, route cells}.
  static IntTable CreateRandomMap(int32_t width, int32_t height, int32_t topography, const IntArray& info);
  // Breadth-first step counts from (startX, startY) over non-empty cells;
  // -1 where unreachable.
  static IntTable MakeDistMap(const IntTable& cells, int32_t startX, int32_t startY, int32_t width,
                              int32_t height);

  // --- medals and the card reset (AppDataFront.cpp) --------------------------
  // The medal wallet's balance.
  int32_t GetMedal() const;
  // Through the wallet, each returning the balance: earned medals count
  // toward SAVEL_TOTAL_MEDAL; medals spent while a sortie's screens are at
  // the bottom of the stack count toward SAVEI_ADV_USED_COIN.
  int32_t AddMedal(int32_t add, int32_t logType, const IntArray& logParams);
  int64_t SubMedal(int32_t sub, int32_t logType, const IntArray& logParams);
  // Medals a card reset costs.
  int32_t GetCardResetCost() const { return 5; }

  // --- aura gauge and card combos (AppDataAura.cpp) ---------------------------
  // The gauge counts hundredths of the additions: 10000 is full. Additions
  // go to the pending amount, which flows in one step a frame (a fifth of it,
  // at least 100 or all of it); each time the gauge fills it restarts at 0
  // and one pilot's aura rises. The credited pilot (null for none) is
  // preferred. flush runs the steps at once.
  void AddAuraGauge(float add) { AddAuraGauge(nullptr, add, false); }
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add) { AddAuraGauge(chara, add, false); }
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush);
  // A played card (null for none) records the combo pop-up in
  // auraGaugeUpCardInfo_ and holds the flow for three steps.
  void AddAuraGauge(const std::shared_ptr<Character>& chara, float add, bool flush, const Card* card);
  // One flow step; true when nothing is pending after it.
  bool UpdateAuraGauge();
  // All steps when flush (then true), else one.
  bool UpdateAuraGauge(bool flush);
  void PutAuraFukidashi(const std::shared_ptr<Character>& pilot);
  static constexpr int32_t RESCOM_AURA_LIGHT = 158;
  static constexpr int32_t RESCOM_AURA_GAUGE = 162;
  static constexpr int32_t RESFIELD_AURA_GAUGE = 44;
  // The gauge of the pub (common bank) or of the field screens; drawn a
  // second time, lighter, while an addition still flows.
  void DrawAuraGauge(orvel::Graphics& g, int32_t x, int32_t y, bool pub);
  // The last three played cards, newest first: {type, value} each.
  std::array<std::array<int32_t, 2>, 3> GetCardLog() const;
  // How many logged cards, newest first and without a break, share the
  // card's type, and its value (0 for a trouble card).
  std::array<int32_t, 2> GetCardComboLevel(int32_t type, int32_t value) const;
  // The pop-up of the last combo: {frame, addition, then (type, value) of
  // the played card and the cards it continued}; null for none.
  IntArray auraGaugeUpCardInfo_;

 private:
  void raiseAura();

 public:
  // --- floor, lottery and emblem records; element packing (AppDataRecordTables.cpp)
  // Packed element kinds (UnpackElementsInfo position 0).
  static constexpr int32_t ELEMENT_ITEM = 0;
  static constexpr int32_t ELEMENT_PARTS = 1;
  static constexpr int32_t ELEMENT_AIRPLANE = 2;
  // The packed number of {kind, attribute, quality, id} (-1 for a field
  // not given), the inverse of UnpackElementsInfo. A kind or id that the
  // fields cannot hold raises ArgumentOutOfRangeException.
  static int32_t PackElementsInfo(const std::array<int32_t, 4>& info);
  Array<std::shared_ptr<FloorData>> floorData_ = Array<std::shared_ptr<FloorData>>(0);
  Array<std::shared_ptr<LotData>> lotData_ = Array<std::shared_ptr<LotData>>(0);
  // Emblems in line order; they keep no state and are not in the table list.
  Array<std::shared_ptr<EmblemData>> emblemData_ = Array<std::shared_ptr<EmblemData>>(0);

  // --- field views, resources, vapour trails and photos (game/presentation) ---
  // Field view background (AppDataFieldView.cpp): the sky, ground, clouds,
  // lightning, scenery rows and stars of a battle field as records of list 0,
  // all behind the units of the view.
  static constexpr int32_t RESSTAGE_THUNDER_SKY = 24;
  static constexpr int32_t RESSTAGE_THUNDER_CLOUD = 21;
  static constexpr int32_t RESSTAGE_THUNDER_BOLT = 13;
  static constexpr int32_t RESSTAGE_THUNDER_SPARK = 57;
  static constexpr int32_t RESSTAGE_NIGHT_STAR = 54;
  void RenderZBackGround(const Viewport& view, const Field& field, int32_t count);
  // Tiles a frame of resStage_ bank seb across viewport {x, y, width,
  // height} on the line y from phase x, every step pixels (below 1: the
  // frame's width). A frame without width draws nothing.
  void InsertGameObjectFill(const std::array<int32_t, 4>& viewport, int32_t seb, int32_t frame, int32_t x, int32_t y,
                            int32_t depth, int32_t step);
  void InsertGameObjectFill(const std::array<int32_t, 4>& viewport, int32_t seb, int32_t frame, int32_t x, int32_t y,
                            int32_t depth) {
    InsertGameObjectFill(viewport, seb, frame, x, y, depth, 0);
  }

  // Resource readiness and shapes (AppDataResources.cpp).
  // A form with the id is on the stack; for FORMID_SUB an arg other than -1
  // must also be that menu screen's type.
  bool CheckForm(int32_t formId, int32_t arg) const;
  // Marks in use (decoding now) / releases every image the bank's pieces
  // name; shapes and numbers past the set's images are skipped.
  static void UseSebImages(orvel::Seb& seb);
  static void UnuseSebImages(orvel::Seb& seb);
  // true: the sortie screens' sets replace the base's; false: back. The
  // loads run as the sets' background tasks.
  void ReadyResource(bool adventure);
  // The stored text equal to s, or s once stored.
  static String RegistString(const String& s);
  // Loads the listed shapes not loaded yet from the shape archive; a failure
  // is logged and ends the call, keeping what was loaded before it.
  void LoadShapeData(const IntArray& airplaneIndicies, const IntArray& creatureIndicies);
  // The file names of models whose master data leaves the name empty; null
  // below index 100.
  static String GetDefaultAirplaneShapeFile(int32_t id);
  static String GetDefaultCreatureShapeFile(int32_t id);
  static String GetDefaultCreatureImageFile(int32_t id);
  // --- shapes on first use (AppDataShapeUse.cpp) ---
  // The shape at index of the aircraft (airplane) or the creature shapes,
  // first loaded through LoadShapeData when it is missing and the model
  // names a shape file; null past the table or when nothing was loaded.
  std::shared_ptr<ShapeData> GetShapeOnFirstUse(bool airplane, int32_t index);
  // --- end of shapes on first use ---
  std::shared_ptr<orvel::ResourceManager> resBilling_;
  std::shared_ptr<orvel::ResourceManager> resLottery_;
  std::shared_ptr<orvel::ResourceManager> resResult_;
  // By image number; null slots are not loaded.
  ImageTable creatureImages_ = ImageTable(0);
  // By model index: null no shape, empty the default name.
  StringArray airplaneShapeFiles_ = StringArray(0);
  StringArray creatureShapeFiles_ = StringArray(0);
  Array<std::shared_ptr<ShapeData>> airplaneShape_ = Array<std::shared_ptr<ShapeData>>(0);
  Array<std::shared_ptr<ShapeData>> creatureShape_ = Array<std::shared_ptr<ShapeData>>(0);

  // Vapour trails (AppDataVapour.cpp): segments of int[VAPOUR_END], live in
  // vapourList_ (oldest first) for 31 updates, then kept in vapourBuffer_
  // for reuse.
  static constexpr int32_t VAPOUR_X1 = 0;
  static constexpr int32_t VAPOUR_Y1 = 1;
  static constexpr int32_t VAPOUR_H1 = 2;
  static constexpr int32_t VAPOUR_Z1 = 3;
  static constexpr int32_t VAPOUR_X2 = 4;
  static constexpr int32_t VAPOUR_Y2 = 5;
  static constexpr int32_t VAPOUR_H2 = 6;
  static constexpr int32_t VAPOUR_Z2 = 7;
  static constexpr int32_t VAPOUR_SCALE = 8;
  static constexpr int32_t VAPOUR_FRAME = 9;
  static constexpr int32_t VAPOUR_INIT = 10;
  static constexpr int32_t VAPOUR_VIEWPORT = 11;
  static constexpr int32_t VAPOUR_END = 12;
  static constexpr int32_t VAPOUR_LIFE = 30;
  // The segment, so the fighter can move its newer end later.
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2, int32_t scale, int32_t frame);
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2, int32_t scale) {
    return AddVapour(view, x1, y1, h1, z1, x2, y2, h2, z2, scale, 0);
  }
  IntArray AddVapour(const Viewport* view, int32_t x1, int32_t y1, int32_t h1, int32_t z1, int32_t x2, int32_t y2,
                     int32_t h2, int32_t z2) {
    return AddVapour(view, x1, y1, h1, z1, x2, y2, h2, z2, 100, 0);
  }
  void UpdateVapour();
  // One record of type GOBJTYPE_VAPOUR per visible segment of the view (of
  // no view when null) into list 0.
  void RenderVapour(const Viewport* view, int32_t ofsX, int32_t ofsY);
  void ClearVapour();
  // The segments of the view (of no view when null) and the trails of its
  // units' fighters.
  void ClearVapour(const Viewport* view);
  std::vector<IntArray> vapourList_;
  std::vector<IntArray> vapourBuffer_;

  // Photos (AppDataPhoto.cpp).
  static constexpr int32_t PIC_WIDTH = 77;
  static constexpr int32_t PIC_HEIGHT = 76;
  static constexpr int32_t PHOTO_WIDTH = 88;
  static constexpr int32_t PHOTO_HEIGHT = 108;
  static constexpr int32_t RESCOM_PHOTO_GAGUE = 200;
  // The paper frame of width x height with the photograph (none for an
  // empty one) drawn at half size; {left, top, 77, 76} of the photograph
  // area relative to the frame.
  std::array<int32_t, 4> DrawPhotoFrame(orvel::Graphics& g, int32_t x, int32_t y,
                                        const std::shared_ptr<orvel::Image>& image, int32_t width, int32_t height);
  // Steps of 6 pixels filled to point / max.
  void DrawPhotoGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t point, int32_t max,
                      int32_t anchor);
  // The photo feature is open and a bonus is reached and not yet taken.
  bool CheckAcquirePhotoBonus() const;
  // Four passes: each pixel becomes (2 x itself + m) / 3, m the mean of its
  // existing neighbours one row and one column before and after it in the
  // row-major array; a pixel with neither keeps its colour.
  static void BlurPhotoPixels(Array<engine::Color>& pixels, int32_t width, int32_t height);
  // The size of the image MakePhoto returns.
  static constexpr int32_t PHOTO_IMAGE_WIDTH = 154;
  static constexpr int32_t PHOTO_IMAGE_HEIGHT = 152;
  // How many scene steps run before a creature's shot: 0 to 39 from a
  // generator of its own seeded with the creature's id, so every photograph
  // of a creature shows the same moment and the shared generator keeps its
  // sequence.
  static int32_t GetPhotoSceneSteps(int32_t creatureId);
  // The zoom-out of a shot whose perspective rectangle {x, y, width,
  // height} placed at (ofsX, ofsY) leaves the 77 x 76 view on the left,
  // right or top: {percent, image width, image height}; {100, 77, 76} when
  // it fits.
  static std::array<int32_t, 3> GetPhotoZoom(const std::array<int32_t, 4>& rect, int32_t ofsX, int32_t ofsY);
  // Renders a composed photograph scene into a width x height image: the
  // field's background, then (unless rank is -1) the fighter at the offsets,
  // grade C standing off-centre; then the image is resized to 154 x 152 and
  // blurred for grades C and B. The fighter (may be none) is in fighters_
  // only during the call.
  std::shared_ptr<orvel::Image> RenderPhoto(const Viewport& view, const Field& field,
                                            const std::shared_ptr<Fighter>& fighter, int32_t rank, int32_t ofsX,
                                            int32_t ofsY, int32_t width, int32_t height);
  // --- end of field views, resources, vapour trails and photos ----------------

  // --- photo making (AppDataPhotoMaking.cpp) ------------------------------------
  // The photograph of the creature on the stage at a grade (-1: the stage's
  // background alone), always 154 x 152. Only the creature's shape stays
  // loaded among the creature shapes; the creature and stage images loaded
  // for it are released again, also when making it fails. The scene runs
  // GetPhotoSceneSteps steps before the shot, so a creature's photographs
  // show one moment. Depth lists are emptied.
  std::shared_ptr<orvel::Image> MakePhoto(const std::shared_ptr<CreatureData>& creature,
                                          const std::shared_ptr<StageData>& stage, int32_t rank);
  // The creature's images not loaded yet (every listed image its bank's
  // pieces name, or its one image_) from the "creature" archive, under the
  // listed name or the default one; the numbers loaded. A failure releases
  // them and propagates.
  std::vector<int32_t> LoadPhotoCreatureImages(const CreatureData& creature);
  // The listed stage images the field's banks name and resStage_ lacks,
  // from the stage archive; a failure ends the loading quietly. The
  // numbers loaded.
  std::vector<int32_t> LoadPhotoStageImages(const Field& field);
  // --- end of photo making ---------------------------------------------------------

  // --- costs, limits, team name and clock (AppDataCosts.cpp) -------------------
  // Medals to revive a unit in battle: 2, then 4 after one revival, then 5.
  int32_t GetRecoveryCost() const;
  static int32_t GetRetryCost() { return 10; }
  // Worked in 64 bits and held within the int range.
  int32_t GetLoginGoldMax() const;
  int32_t GetLoginMedalMax() const;
  int32_t GetLoginPointMax() const;
  int32_t GetTrunkMax() const;
  static int32_t GetTrankExpandAdd() { return 5; }
  static int32_t GetTrunkExpandMax() { return 8; }
  static int32_t GetTrunkExpandCost() { return 10; }
  static int32_t GetFriendInviteMax() { return 5; }
  static int32_t GetFriendInviteBonus() { return 10; }
  // 2015-12-01 00:00 in the player's zone (ms).
  int64_t GetFriendInviteTerm();
  // Whole days from today 00:00 to the term; 0 once it has passed.
  int32_t GetFriendInviteRemainDays();
  static int32_t GetPlatform();
  // The language code begins with ja, zh or ko in any letter case.
  static bool IsJapaneseStyle();
  int64_t GetLocalTime(int64_t utcTime) const { return utcTime + timeZoneOffset(); }
  int64_t GetUtcTime(int64_t localTime) const { return localTime - timeZoneOffset(); }
  // The player's team name (the save's when name is null) behind the
  // pictographs of the owned wappens in table order. Wappen codes and any
  // other angle brackets in the name itself show as plain text, so a name
  // cannot add markup.
  String GetTeamName(const String& name) const;
  // A name or text from a player, a table or the service shown inside
  // tagged text: its angle brackets show as plain text instead of opening
  // a tag. Null stays null.
  static String Untagged(const String& text);
  // Each wappen pictograph of str once, in table order at the front, then
  // the rest of the text with its angle brackets as plain text; null for
  // null.
  String RemoveDoubleWappenPhotoGraph(const String& str) const;
  // Ids outside the guides do nothing.
  void ClearTouchGuide(int32_t id);

  Array<std::shared_ptr<SkillData>> skillData_ = Array<std::shared_ptr<SkillData>>(0);
  // Entry i: the experience a pilot at level i + 1 needs for the next level
  // (filled by the boot screen's table loader).
  IntArray nextExpTable_ = IntArray(160);

  // --- status drawings (game/presentation/AppDataStatusDrawings.cpp) -----------
  static constexpr int32_t RESCOM_BAR_TECH = 209;
  static constexpr int32_t RESCOM_NUM33B = 217;
  static constexpr int32_t RESGAME_RIREKI = 97;
  void DrawTechnologyBar(orvel::Graphics& g, int32_t x, int32_t y, int32_t level);
  void DrawRirekiBox(orvel::Graphics& g, int32_t x, int32_t y, int32_t width);
  // The text DrawTimeDigital shows: seconds, M:SS, then H:MM:SS; a negative
  // duration shows 0.
  static String GetTimeDigitalText(int64_t time);
  // A duration in ms in the font RESCOM_NUM33, or in the mini font
  // RESCOM_NUM33B placed by anchor.
  void DrawTimeDigital(orvel::Graphics& g, int32_t x, int32_t y, int64_t time, int32_t anchor, bool mini);
  void DrawChatButton(orvel::Graphics&, int32_t, int32_t) {}
  static constexpr int32_t RESCOM_STAMINA = 152;
  static constexpr int32_t RESCOM_EXP = 66;
  static constexpr int32_t RESCOM_IMG_EXP = 61;
  // The stamina label at its current frame placed by anchor; outside
  // Japanese at 0.86 of its size.
  void DrawStamina(orvel::Graphics& g, int32_t x, int32_t y, int32_t anchor);
  // The experience label; for "zh-CN" its image scaled into 17 x 10.
  void DrawExp(orvel::Graphics& g, int32_t x, int32_t y);
  // --- end of costs, limits, team name, clock and status drawings -------------
  // --- part, aircraft and enchantment icons, information widgets, composition
  // experience, the lottery banner and the run-time reset -------------------
  // Composition experience (game/presentation/AppDataComposeRules.cpp): what
  // a part, item or aircraft gives as material, with its rarity and the
  // owned wappens' bonuses, a multiple of 5; 0 for none or another kind.
  int32_t GetComposeExp(const DataPack* data) const;
  // Some medal-shop row on show is still marked new.
  bool IsNewMedalshopItem() const;
  // Part, weapon, category and technology icons (game/presentation/
  // AppDataPartIcons.cpp), from the common set.
  static constexpr int32_t RESCOM_PARTS_ICON = 71;
  static constexpr int32_t RESCOM_PARTS_ICON_BG = 72;
  static constexpr int32_t RESCOM_STAR = 73;
  static constexpr int32_t RESCOM_ARMS_ATTRIBUTE = 76;
  static constexpr int32_t RESCOM_MAGA_GAUGE = 166;
  static constexpr int32_t RESCOM_ARMS_UP_EFFECT = 213;
  // An owned part or weapon: its background when bg, the turning marker
  // when it suits airplane, its icon and attribute mark, its level plate
  // (bit 0 of level) and quality stars (bit 0 of quality); unusable, at half
  // strength and crossed out (a null part only dimmed).
  void DrawIcon(orvel::Graphics& g, float x, float y, const std::shared_ptr<Parts>& parts, bool bg, bool usable, int32_t level,
                int32_t quality, const AirplanePtr& airplane);
  // The same in the magazine style, with its magazine gauge: cells up to a
  // count of 6, bars beyond.
  void DrawIconMagazine(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, bool usable, int32_t level,
                        int32_t quality, const AirplanePtr& airplane);
  // A part model's icon; with an attribute, a weapon's attribute mark. The
  // aircraft is not read.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, bool bg,
                const AirplanePtr& airplane) {
    DrawIcon(g, x, y, parts, bg, -1, airplane);
  }
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, bool bg,
                int32_t attribute, const AirplanePtr& airplane);
  // A part category's icon; none shows the empty background.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsCategoryData>& category,
                const AirplanePtr& airplane);
  // A technology's icon, dimmed below level 1.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<TechnologyData>& tech);
  // A 7 x 7 icon of a battle unit's enchantment by its skill and item ids
  // (-1 none; game/presentation/AppDataEnchantIcons.cpp): an item's icon at
  // half size (on the small background unless a harmless skill comes with
  // it); else the skill's icon at half size at (x + 6, y + 2), or for the
  // status changes (skills 10 to 14) the status letter with the skill's
  // arrow piece.
  static constexpr int32_t RESCOM_ICON_BG_MINI = 182;
  void DrawEnchantMiniIcon(orvel::Graphics& g, int32_t x, int32_t y, int32_t skillId, int32_t itemId);
  // A part model's picture placed by anchor, its bullets under it when the
  // model always shows them; nothing for none.
  void DrawParts(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<PartsData>& parts, int32_t anchor);
  // --- aircraft icons (game/presentation/AppDataAirplaneIcons.cpp) ---
  // The aircraft in shape pattern flight, shrunk to fit width x height,
  // centred and kept inside the box, clipped to it; with bit 0 of level its
  // level plate, with bit 0 of quality its stars. Under a local matrix the
  // box is mapped to the screen and the aircraft drawn there at the
  // matrix's scale; the matrices are put back afterwards. Nothing for none.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const AirplanePtr& plane, int32_t flight, int32_t level,
                int32_t quality, int32_t width, int32_t height);
  // A model's aircraft, built afresh on every call, without level or stars.
  void DrawIcon(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<AirplaneData>& plane, int32_t flight,
                int32_t width, int32_t height);
  // --- end of aircraft icons ---

 private:
  void drawArmsUpMarker(orvel::Graphics& g, float x, float y);
  void drawIconLevel(orvel::Graphics& g, float x, float y, int32_t level);
  void drawIconStars(orvel::Graphics& g, float x, float y, int32_t quality, float scale);

 public:
  // Work signs, the parts cart, reinforcement slots and decorations
  // (game/presentation/AppDataWorkWidgets.cpp).
  static constexpr int32_t RESCOM_REINFORCE_SLOT = 85;
  static constexpr int32_t RESGAME_CART = 17;
  static constexpr int32_t RESGAME_INFOBAR_ICON = 55;
  static constexpr int32_t RESGAME_LABO_BAR = 73;
  static constexpr int32_t RESHANGAR_LABO_MSG = 22;
  static constexpr int32_t RESHANGAR_LABO_STR = 47;
  // The cart (and its shadow) with the part on it, twice for a model with
  // PartsData::FLAG_CART_DOUBLE; without a part no front.
  void DrawCart(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, bool shadow);
  // The part model's picture; nothing without a part.
  void DrawParts(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<Parts>& parts, int32_t anchor);
  // The progress sign above a laboratory floor with a task.
  void DrawLaboMessage(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& labo);
  // The progress sign and model name above a floor being built.
  void DrawBuildMessage(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor);
  // The 47 x 16 work sign of a floor being built or working, placed by
  // anchor.
  void DrawWorkInfo(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor,
                    int32_t anchor);
  void DrawWorkInfo(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<HangarFloor>& floor) {
    DrawWorkInfo(g, x, y, floor, 17);
  }
  // A part's reinforcement slot: the glow of a positive bonus (flickering
  // every 2 frames), the slot frame and its material, darkened for a
  // negative bonus.
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot);
  // The slot frame and material for itemId (-1 none); quality has no
  // effect.
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot, int32_t itemId,
                         int32_t quality);
  void DrawReinforceSlot(orvel::Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                         const std::shared_ptr<Item>& item);
  // The material's icon, inside the slot's shape for a sub slot; nothing
  // for -1 or an id the item table lacks.
  void DrawReinforceMaterial(orvel::Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                             int32_t itemId, int32_t quality);
  void DrawReinforceMaterial(orvel::Graphics& g, int32_t x, int32_t y, const Parts::ReinforceSlot& slot,
                             const std::shared_ptr<Item>& item);
  // A decoration's picture at a rank (rank 0 the first picture, ranks past
  // the pictures the last), its ribbon when ribbon and ranked, and the
  // shine at shineFrame (none for -1 or rank 0); nothing without pictures.
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank, bool ribbon, int32_t shineFrame);
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank, bool ribbon) {
    DrawDecoration(g, x, y, deco, rank, ribbon, -1);
  }
  void DrawDecoration(orvel::Graphics& g, int32_t x, int32_t y, const std::shared_ptr<DecorationData>& deco,
                      int32_t rank) {
    DrawDecoration(g, x, y, deco, rank, false, -1);
  }

 private:
  // The board, bar, time and frame of a laboratory or construction sign.
  void drawWorkSign(orvel::Graphics& g, int32_t x, int32_t y, int32_t percent, int64_t rest);

 public:
  // The lottery banner (game/presentation/AppDataBanners.cpp): once the
  // first lottery has run, blinking at half size at the bottom of the game
  // view and registered as ID_DAZOVA_BANNAER.
  static constexpr int32_t RESCOM_DAZOVA_BAR = 210;
  void DrawDazovaBanner(orvel::Graphics& g);
  // The run-time state of a game thrown away before the title screen loads
  // another (AppDataRunReset.cpp): lists emptied, screens made anew; true.
  bool AllInit();
  // A return to the title asks for AllInit.
  bool reservedAllInit_ = false;
  // --- sortie hand-over state that AllInit drops
  // The picture of the screen that hands over to the battle screen, shown
  // while the battle opens; none outside that hand-over.
  std::shared_ptr<orvel::Image> imgOffScreen_;
  // The consorts of the current sortie; null without one.
  Array<std::shared_ptr<Character>> consortList_;
  // The other players' teams of a challenge stage, 4 pilot slots each (an
  // empty slot holds none).
  Array<Array<std::shared_ptr<Character>>> challengeOtherTeams_ = Array<Array<std::shared_ptr<Character>>>(0);
  // The automatic-save sign (game/presentation/AppDataBanners.cpp): while
  // showSave_, its animation once at half size at the top right of the view
  // (below the base screen's bar, left of its items in use); then
  // showSave_ is cleared.
  static constexpr int32_t RESCOM_SAVE = 204;
  void DrawAutoSave(orvel::Graphics& g);
  // --- end of part, aircraft and enchantment icons, widgets and the reset ----
  // --- master-data look-ups built by the boot's table loader ----------------------
  // The manual's pages and the news entries (type, title, text by index).
  StringArray manualTexts_ = StringArray(0);
  StringArray newsTitles_ = StringArray(0);
  StringArray newsTexts_ = StringArray(0);
  // The lines of "charas.txt", kept for rebuilding the characters.
  StringArray characterSource_ = StringArray(0);
  // Ids of the residents that walk about the base and of those that sit.
  IntArray walkResidents_ = IntArray(0);
  IntArray sitResidents_ = IntArray(0);
  // Item records by category (ItemData::CATEGORY_END rows), in id order.
  Array<Array<std::shared_ptr<ItemData>>> itemDataTable_ = Array<Array<std::shared_ptr<ItemData>>>(0);
  // The tools the cafe offers, in id order.
  Array<std::shared_ptr<ItemData>> toolCafes_ = Array<std::shared_ptr<ItemData>>(0);
  // By item id (a row may be null): the stacks of items_ of each quality.
  Array<Array<std::shared_ptr<Item>>> itemTable_ = Array<Array<std::shared_ptr<Item>>>(0);
  // By emblem image number (256): emblem index * 100 + image slot, -1 none.
  IntArray emblemTable_ = IntArray(0);
  // The normal areas by base landform (10 rows), in id order.
  Array<Array<std::shared_ptr<AreaData>>> landformAreas_ = Array<Array<std::shared_ptr<AreaData>>>(0);
  // The events checked on every update, in table line order.
  Array<std::shared_ptr<EventData>> updateEventData_ = Array<std::shared_ptr<EventData>>(0);
  // --- end of master-data look-ups -------------------------------------------------

  // --- challenge records and town stages (AppDataChallengeRecords.cpp) -------
  // Event ids a saved challenge event may carry lie below this.
  static constexpr int32_t CHALLENGE_EVENT_ID_LIMIT = 1000 + 64 * 10000;
  // The challenge-stages block: int32 count, then each stage whose
  // IsChallenge() holds, in table order (StageData::SaveChallenge).
  void WriteChallengeStages(const std::shared_ptr<orvel::OutputStream>& os) const;
  // The challenge-events block: int32 count, then each map event with
  // MapEventData::FLAG_CHALLENGE, in table order.
  void WriteChallengeEvents(const std::shared_ptr<orvel::OutputStream>& os) const;
  // A copy of the stage (or map-event) table in which the running game's
  // challenge stages (or events) give way to the block's. A bad count, a
  // record that fails to read or an id that would take the place of a table
  // record raises IllegalFileException; the tables themselves never change.
  Array<std::shared_ptr<StageData>> ReadChallengeStages(const std::shared_ptr<orvel::InputStream>& is) const;
  Array<std::shared_ptr<MapEventData>> ReadChallengeEvents(const std::shared_ptr<orvel::InputStream>& is) const;
  // Every stage whose map holds a town cell gives its area's town the
  // stage's index.
  void LinkTownStages();
  // --- end of challenge records and town stages ------------------------------

  // --- battle-unit enchantments (AppDataEnchant.cpp) --------------------------
  // Takes the first enchantment of the skill off the unit, as the form with
  // that record does; false when the unit has none.
  bool DelEnchant(Fighter& fighter, int32_t skillId);
  // Takes the enchantment off the unit and shows it popping off: at the
  // unit's status panel on the field map, at its effect position in the
  // battle (nothing shown when the battle has none, or the fighter is on no
  // field). False when the unit did not hold it.
  bool DelEnchant(Fighter& fighter, const std::shared_ptr<Fighter::Enchant>& enchant);
  // --- end of battle-unit enchantments ---------------------------------------
  // --- status panels ------------------------------------------------------------
  // The four panels under the battle and field map views, made by those
  // screens' set-up; a slot without a panel is null.
  std::array<std::shared_ptr<StatusBox>, 4> statusBox_{};
  // --- end of status panels -----------------------------------------------------
  // --- battle target ranges (game/presentation/AppDataTargetRange.cpp) ----------
  // {x, y, width, height} around the units the target shows: an enemy in one
  // of the battle's front cells by its map token (at least 26 high, widened
  // by 6, or by 5 and 6 by turns every 10 battle frames when focus), any
  // other unit by its status panel; none without such a unit.
  std::optional<std::array<int32_t, 4>> GetTargetRange(const BattleTarget& target, bool focus);
  // The target frame around the target's range, focused when it is the
  // target under the cursor of the top form's selection; while any target
  // is being chosen, also the touch area ID_TARGET that hands the top form
  // the cell (xi, yi) as a VALUE_SELECTS value.
  void DrawTargetRange(orvel::Graphics& g, const std::shared_ptr<BattleTarget>& target, int32_t xi, int32_t yi);
  // The 7 x 7 icon of an enchantment record (DrawEnchantMiniIcon by its
  // skill and item ids).
  void DrawEnchantMiniIcon(orvel::Graphics& g, int32_t x, int32_t y, const Fighter::Enchant& enchant);
  // --- end of battle target ranges ----------------------------------------------
  // --- boot resource packs and file tables (BootForm::Load) -------------------
  // The boot screen's own pack ("load.dat"), disposed when the boot ends, and
  // the title screen's pack (record 20).
  std::shared_ptr<orvel::ResourceManager> resLoad_;
  std::shared_ptr<orvel::ResourceManager> resTitle_;
  // Per sprite bank of resBody_: the head height of that body.
  IntArray bodyHeadHeight_ = IntArray(0);
  // The people's body and head pictures, one slot per sprite bank (empty
  // until drawn).
  ImageTable imgBody_ = ImageTable(100);
  ImageTable imgHead_ = ImageTable(100);
  // The stage images' file names and their slots (empty until used).
  StringArray stageImageFiles_ = StringArray(0);
  ImageTable stageImages_ = ImageTable(0);
  // The creature images' file names ("" where the default image stands).
  StringArray creatureImageFiles_ = StringArray(0);
  // --- end of boot resource packs and file tables ----------------------------

  // --- battle targeting (AppDataTargeting.cpp) ----------------------------------
  // Rows of choices shaped like the target group's formation.
  using TargetMap = std::vector<std::vector<std::shared_ptr<BattleTarget>>>;
  // The choosable targets of one action of unit: a weapon (parts), a skill, a
  // creature action (cactNo, -1 none) or an item; any may be null. An action
  // of none of them, a target kind of none of the four or a missing target
  // group gives an empty map; no usable choice gives one disabled choice named
  // "ﾀｰｹﾞｯﾄなし". The random pick of a limited SCOPE_ALL draws from
  // Util::Random.
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<SkillData>& skill,
                          const std::shared_ptr<Parts>& parts, int32_t cactNo, const std::shared_ptr<ItemData>& item);
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<Parts>& parts) {
    return MakeTargetMap(unit, nullptr, parts, -1, nullptr);
  }
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<SkillData>& skill,
                          const std::shared_ptr<Parts>& parts) {
    return MakeTargetMap(unit, skill, parts, -1, nullptr);
  }
  TargetMap MakeTargetMap(const std::shared_ptr<FieldUnit>& unit, int32_t cactNo) {
    return MakeTargetMap(unit, nullptr, nullptr, cactNo, nullptr);
  }
  // The usable choices (BattleTarget::IsEnable), row by row.
  static std::vector<std::shared_ptr<BattleTarget>> GetValidTargets(const TargetMap& targets);
  // Each row names a creature by its first entry (-1 an empty place); true
  // when one area kind suits every named creature, or none is named. A row
  // naming no creature of the table raises ArgumentException.
  static bool CheckEnemyArea(const Array<IntArray>& enemies);
  // The fighter flown by pilot on the current field, while the field or the
  // battle screen is the bottom form; else null.
  std::shared_ptr<Fighter> GetFieldFighter(const std::shared_ptr<Character>& pilot) const;
  void ResetFormation(std::shared_ptr<Character> p1, std::shared_ptr<Character> p2, std::shared_ptr<Character> p3,
                      std::shared_ptr<Character> p4);
  void ResetFormation() { ResetFormation(nullptr, nullptr, nullptr, nullptr); }
  // --- end of battle targeting ---------------------------------------------------

  // --- enchant icons and the aircraft and pilot gauges (AppDataGaugeForms.cpp) ---
  // The empty frame for null; an item's frame and icon; a skill's icon;
  // nothing for an enchantment of neither.
  void DrawEnchantIcon(orvel::Graphics& g, int32_t x, int32_t y, const Fighter::Enchant* enchant);
  // Sky style for SPECK_TO_AIR; the rank of the aircraft's speck value.
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane, int32_t speckId);
  void DrawWideAreaCompati(orvel::Graphics& g, int32_t x, int32_t y, const Airplane& airplane, int32_t speckId,
                           int32_t width);
  // The pilot's gauge of the status against its power-up cost times 100.
  void DrawPowerupGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, const Character& chara,
                        int32_t statusId);
  // --- end of enchant icons and the aircraft and pilot gauges --------------------

  // --- team rating and photo bonus rules (AppDataTeamRating.cpp) -------------
  // Replace(text, null): the save's and the leader's placeholders.
  String Replace(const String& text) const { return Replace(text, String()); }
  // Every "<class>" becomes the name of the rating class at SAVEI_TEAM_RATING,
  // held within 0 and the last class; without a save that holds the slot or
  // without class records the text stays as it is.
  String ReplaceTeamRating(const String& text) const;
  // The promotion: the next class (the last one past the end of the table)
  // runs its clear script with its name as the text, queues a pop-up per
  // prize row that names an element, then SAVEI_TEAM_RATING rises by one.
  // Without a game or class records nothing changes
  // (InvalidOperationException).
  void TeamRatingUp();
  // The pop-up text of a prize row {element, count}: the element's name,
  // and the count when it is above 1.
  String GetRatingPrizeText(int32_t element, int32_t count) const;
  // Pays a reached photo bonus: its script (event EVENT_PHOTO_BONUS when it
  // has none) runs as a pop-up script with the points in thousands as text
  // and {item_, itemNum_} as numbers; a failure inside it is dropped, and
  // the bonus is collected (STATE_COMPLETE) either way.
  void AcquirePhotoBonus(PhotoBonusData& bonus);
  // --- end of team rating and photo bonus rules -------------------------------

  // --- aircraft lotteries and cash boxes (AppDataCashBox.cpp) ------------------
  // An aircraft model of the player's technology levels: lucky draws rare-1
  // models (or, premium, fades lower levels faster), premium only rare
  // models; the ten (or a fifth) closest keep their weight. null for none.
  std::shared_ptr<AirplaneData> RandomChoicePlane(bool lottery, bool premium, bool lucky) const;
  // The contents of an opened cash box of rank 0 to 4: one row of the rank's
  // table drawn by weight, its random reward made, the count scaled by the
  // row's percentage and the quality held within the row's range; gold in
  // steps of 50. none when the reward draws nothing or the rank is outside
  // the table.
  std::optional<DataPack> MakeCashBoxItem(int32_t rank) const;

 private:
  // NewData without the pilots: a load reads them with the play state.
  void newData(bool characters);
  // The guest's own shop state made afresh (Bell's absence, the paint
  // colours, Tansel's goods).
  void resetGuest(int32_t guestChara);
  // Finds, with a pop-up, every medal-shop item tied to the guest.
  void findGuestMedalShopItems(int32_t guestChara);

 public:
  // --- end of aircraft lotteries and cash boxes
  // --- load repairs and element packing (AppDataSaveRepair.cpp,
  // AppDataElementPacking.cpp) ---------------------------------------------------
  // The derived state after a load (the finds of the aircraft, part and item
  // records, the aircraft pictures, the skills, the creatures older layouts
  // met, the information bits) and the repairs of states older records or
  // rule sets left behind, for a record of the stored version.
  void DeriveLoadedState(int32_t version);
  void RepairLoadedGame(int32_t version);
  // The money prize of an accepted quest whose count is not set: a money
  // draw at the rank, scaled by the quest level against the rank, rounded
  // down to a multiple of 50.
  int32_t DrawQuestMoneyPrize(int32_t questLevel);
  // A technology item of which the stock, the pending gifts and what is
  // still to win fall short of the unreached level-ups comes as a pop-up
  // gift of the difference.
  void RepairTechnologyItems();
  // The packed element number of an owned part, aircraft or item stack; -1
  // for any other pack. A field the number cannot hold raises
  // ArgumentOutOfRangeException rather than spill into its neighbour.
  static int32_t PackElements(const DataPack& data);
  // As UnpackElements(value), but a quality not given is drawn with the
  // bonus row (aircraft and parts; items keep 0), and a part's attribute not
  // given is drawn favouring the priority attribute with the change chance
  // (-1 the part's own chance).
  std::shared_ptr<DataPack> UnpackElements(int32_t value, int32_t randomQualityBonus,
                                           int32_t randomAttributePriority) const {
    return UnpackElements(value, randomQualityBonus, randomAttributePriority, -1);
  }
  std::shared_ptr<DataPack> UnpackElements(int32_t value, int32_t randomQualityBonus, int32_t randomAttributePriority,
                                           int32_t randomAttributeRatio) const;
  // A character who joins on the field map (script command 13) takes the
  // first empty battle-team place with its own default aircraft, and its
  // unit enters that front slot of the field's group and status panel.
  // Nothing when every place is taken or the character makes no aircraft
  // (AppDataFieldJoin.cpp).
  void JoinFieldSquadron(FieldForm& field, const std::shared_ptr<Character>& chara);
  // --- end of kept save blocks, load repairs and element packing --------------

 protected:
  void OnSaveGame(bool autoSave) override;
  void OnSaveSystem() override;

 private:
  // After a change of the figures the base screen shows: every form is drawn
  // again unless the base screen itself is on top.
  void redrawFigures();
};

}  // namespace game
