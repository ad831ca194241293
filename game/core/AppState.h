#pragma once
// The fields of the one game-state object by role, gathered under the
// save recorder: the constants, the play state, the master-data tables and
// the scene state. The roles of AppData's members build on it, each on the
// one before (AppDataSaves, AppDataRules, AppDataEvents, AppDataBattle,
// AppDataScene, AppDataDrawing); a member that needs one of a later role
// reaches it through App(), this object as the whole game state (defined
// in AppData.h, where the whole is known). The classes the members take
// are named here by declaration only.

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
#include "game/core/GameConstants.h"
#include "game/core/GameTypes.h"
#include "game/core/MasterTables.h"
#include "game/core/PlayState.h"
#include "game/core/SceneState.h"

namespace engine {
struct Color;
}  // namespace engine

namespace orvel {
class Canvas;
class FormBase;
class Graphics;
class Image;
class InputStream;
class JarInflater;
class OutputStream;
class ResourceManager;
class Seb;
class TextLayout;
class TouchEvent;
}  // namespace orvel

namespace game {

class Airplane;
class AirplaneData;
class AreaData;
class ArenaLog;
class ArenaTeam;
class AttributeData;
class BaseData;
class BattleTarget;
class BulletData;
class CampaignData;
class Card;
class Character;
class CreatureData;
class DataPack;
class DecorationData;
class DelayEvent;
class Effect;
class EffectData;
class EmblemData;
class EventData;
class Field;
class FieldForm;
class FieldGroup;
class FieldUnit;
class Fighter;
class FighterEnchant;
class FloorData;
class GameData;
class Hangar;
class HangarFloor;
class Item;
class ItemData;
class JobData;
class LobbyPlayer;
class LotData;
class MapEventData;
class Parts;
class PartsCategoryData;
class PartsData;
class PartsReinforceSlot;
class PhotoBonusData;
class Quest;
class QuestData;
class RandomEventData;
class ResidentTalkData;
class RoomObject;
class ShapeData;
class SkillData;
class SpecialEffectData;
class StageData;
class StatusBox;
class TeamRatingData;
class TechnologyData;
class TownData;
class TrainingData;
class TrialData;
class TrialEvent;
class Viewport;
class WappenData;
struct EffectEvent;
using EffectPtr = std::shared_ptr<Effect>;
using EffectScript = sys::Array<sys::Array<sys::Array<int32_t>>>;
using FloatArrayRef = sys::Array<float>;
using AirplanePtr = std::shared_ptr<Airplane>;
using FormPtr = std::shared_ptr<orvel::FormBase>;

class AppData;

class AppState : public orvel::SaveRecorder,
                 public GameConstants,
                 public PlayState,
                 public MasterTables,
                 public SceneState {
 public:
  // This object as the whole game state.
  AppData& App();
  const AppData& App() const;

 protected:
  explicit AppState(bool existAutoSave) : orvel::SaveRecorder(existAutoSave) {}
};

}  // namespace game
