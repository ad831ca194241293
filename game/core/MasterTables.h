#pragma once
// The master-data tables the boot loads, placed at their record ids, and the
// look-ups built from them. The records keep their own run-time states
// (saved in the game save's master-data blocks); the tables themselves do
// not change while a game is played, but for the challenge stages and
// events a load or a challenge adds.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/GameTypes.h"
#include "game/core/PlayState.h"

namespace game {

class AirplaneData;
class AreaData;
class AttributeData;
class BaseData;
class BulletData;
class CampaignData;
class Character;
class CreatureData;
class DecorationData;
class EffectData;
class EmblemData;
class EventData;
class FloorData;
class GameData;
class Item;
class ItemData;
class JobData;
class LotData;
class MapEventData;
class PartsCategoryData;
class PartsData;
class PhotoBonusData;
class QuestData;
class RandomEventData;
class ReinforceGroupData;
class ResidentTalkData;
class SkillData;
class SpecialEffectData;
class StageData;
class TeamRatingData;
class TechnologyData;
class TownData;
class TrainingData;
class TrialData;
class WappenData;

struct MasterTables {
  std::vector<std::shared_ptr<Item>> items_;
  Array<std::shared_ptr<PartsData>> partsData_ = Array<std::shared_ptr<PartsData>>(0);
  Array<std::shared_ptr<SpecialEffectData>> specialEffectData_ = Array<std::shared_ptr<SpecialEffectData>>(0);
  // Reinforcement groups, by id (the tree parts climb for material rows).
  Array<std::shared_ptr<class ReinforceGroupData>> reinforceGroupData_ = Array<std::shared_ptr<ReinforceGroupData>>(0);
  Array<std::shared_ptr<AirplaneData>> airplaneData_ = Array<std::shared_ptr<AirplaneData>>(0);
  // Part models by part category, index-parallel to partsCategoryData_.
  Array<Array<std::shared_ptr<PartsData>>> partsDataTable_ = Array<Array<std::shared_ptr<PartsData>>>(0);
  Array<std::shared_ptr<PartsCategoryData>> partsCategoryData_ = Array<std::shared_ptr<PartsCategoryData>>(0);
  Array<std::shared_ptr<PhotoBonusData>> photoBonusData_ = Array<std::shared_ptr<PhotoBonusData>>(0);
  Array<std::shared_ptr<TeamRatingData>> teamRatingData_ = Array<std::shared_ptr<TeamRatingData>>(0);
  Array<std::shared_ptr<WappenData>> wappenData_ = Array<std::shared_ptr<WappenData>>(0);
  Array<std::shared_ptr<RandomEventData>> randomEventData_ = Array<std::shared_ptr<RandomEventData>>(0);
  Array<std::shared_ptr<TownData>> townData_ = Array<std::shared_ptr<TownData>>(0);
  // The skill records in table line order.
  Array<std::shared_ptr<SkillData>> sortedSkillData_ = Array<std::shared_ptr<SkillData>>(0);
  // The skills whose first resistance row starts with a value other than -1,
  // in id order.
  Array<std::shared_ptr<SkillData>> resistEnchantSkills_ = Array<std::shared_ptr<SkillData>>(0);
  // Per aura group (three) the skills of that group, in id order.
  Array<Array<std::shared_ptr<SkillData>>> auraSkillData_{
      Array<std::shared_ptr<SkillData>>(0), Array<std::shared_ptr<SkillData>>(0), Array<std::shared_ptr<SkillData>>(0)};
  // The effect records, placed at their ids.
  Array<std::shared_ptr<EffectData>> effectData_ = Array<std::shared_ptr<EffectData>>(0);
  // By item id (a row may be null): the index into the owned item stacks of
  // each quality.
  Array<IntArray> itemIndexTable_ = Array<IntArray>(0);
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
  std::array<std::vector<std::shared_ptr<BaseData>>, PlayState::TIMING_END> checkScriptData_;
  // The maker's other games, placed at their ids.
  Array<std::shared_ptr<GameData>> gameData_ = Array<std::shared_ptr<GameData>>(0);
  Array<std::shared_ptr<TrialData>> trialData_ = Array<std::shared_ptr<TrialData>>(0);
  // The area of the challenge mode; the new-world trial waits until found.
  std::shared_ptr<AreaData> challengeArea_;
  Array<std::shared_ptr<FloorData>> floorData_ = Array<std::shared_ptr<FloorData>>(0);
  Array<std::shared_ptr<LotData>> lotData_ = Array<std::shared_ptr<LotData>>(0);
  // Emblems in line order; they keep no state and are not in the table list.
  Array<std::shared_ptr<EmblemData>> emblemData_ = Array<std::shared_ptr<EmblemData>>(0);
  Array<std::shared_ptr<SkillData>> skillData_ = Array<std::shared_ptr<SkillData>>(0);
  // Entry i: the experience a pilot at level i + 1 needs for the next level
  // (filled by the boot screen's table loader).
  IntArray nextExpTable_ = IntArray(160);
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
};

}  // namespace game
