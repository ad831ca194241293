/*
 * Fills AppData's master tables from the text entries of one archive and derives the look-up
 * tables that the game reads beside them. Load opens the archive, has ReadTables parse the entries
 * in a fixed order, closes it, and only then links the medal shop and builds the experience table
 * from data in memory. The tables go straight into app_ as they are read, so a load that throws
 * leaves the ones read before it in place. The stage codes and steps passed to the progress
 * callbacks tell the caller how far it came. RegisterTexts is a separate pass over tables already
 * filled, and Load does not call it.
 */
#include "game/boot/MasterDataLoader.h"

#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/AttributeData.h"
#include "game/data/BulletData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/DataTable.h"
#include "game/data/DecorationData.h"
#include "game/data/EffectData.h"
#include "game/data/EmblemData.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/LotData.h"
#include "game/data/MapEventData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/QuestData.h"
#include "game/data/RandomEventData.h"
#include "game/data/ReinforceGroupData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/StageData.h"
#include "game/data/TeamRatingData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TownData.h"
#include "game/data/TrainingData.h"
#include "game/data/TrialData.h"
#include "game/data/WappenData.h"
#include "game/core/Util.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::IllegalFileException;
using orvel::JarInflater;
using orvel::JInteger;

template <class T>
using Records = sys::Array<std::shared_ptr<T>>;

// Records made by the (line) constructor.
template <class T>
Records<T> ByLine(JarInflater& jar, const String& name) {
  // The line index is dropped here, so a record made this way knows its position only if
  // SortedById or the caller stores it afterwards.
  return DataTable::Load<T>(jar, name, [](int32_t, const String& line) { return std::make_shared<T>(line); });
}

// Records made by the (line index, line) constructor.
template <class T>
Records<T> ByIndex(JarInflater& jar, const String& name) {
  return DataTable::Load<T>(jar, name, [](int32_t i, const String& line) { return std::make_shared<T>(i, line); });
}

// The records placed at their ids; an id outside 0 to MAX_ID fails the table.
template <class T>
Records<T> ById(const Records<T>& records, const String& name) {
  for (int32_t i = 0; i < records.Length(); ++i) {
    if (!records[i]) continue;
    const int32_t id = records[i]->id_;
    if (id < 0 || id > MasterDataLoader::MAX_ID) {
      throw IllegalFileException(name + u" line " + JInteger::ToString(i + 1) + u": id " + JInteger::ToString(id) +
                                 u" out of range");
    }
  }
  // From here on the index is the id, and ids without a record are null. Loops over such a table
  // have to test each element before using it.
  return AppData::AdjustDataList(records);
}

// Line order kept as the display order, then placed at the ids.
template <class T>
Records<T> SortedById(Records<T> records, const String& name) {
  // Placing by id loses the line order, so sort_ is the record's own note of it and must be set
  // first. Unlike ById, this loop takes every record as present. The line with index 0 and id 40,
  // for example, ends at index 40 with sort_ 0.
  for (int32_t i = 0; i < records.Length(); ++i) records[i]->sort_ = i;
  return ById(records, name);
}

// Reads a whole entry as one text. Both an absent entry and a null stream end in the same
// IllegalFileException, so callers never have to handle a missing text. The guard closes the
// stream even when the read throws.
String ReadText(JarInflater& jar, const String& name) {
  if (!jar.Exist(name)) throw IllegalFileException(name + u": no such entry");
  const orvel::InputStreamPtr in = jar.GetInputStream(name);
  if (!in) throw IllegalFileException(name + u": no such entry");
  const sys::ScopeGuard closing([&in] { in->Close(); });
  return orvel::JString::New(orvel::StreamUtil::Read(in));
}

sys::Array<String> SplitRaw(const String& text, const String& sep) {
  return orvel::StringUtil::Split(text, sep, false, false, false);
}

// An empty vector gives an array of length 0, not a null one, so the derived tables can be looped
// over without a null test.
template <class T>
sys::Array<T> FromVector(const std::vector<T>& values) {
  sys::Array<T> out(static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < out.Length(); ++i) out[i] = values[static_cast<size_t>(i)];
  return out;
}

// The skills at their ids, in line order, and the look-up tables of
// resistances and aura groups built from the skills by id.
void ReadSkills(AppData& app, const Records<SkillData>& lines) {
  // lines and skills hold the same records in two orders. sort_ is written through the shared
  // pointers, so it is also seen through the table by id.
  for (int32_t i = 0; i < lines.Length(); ++i) lines[i]->sort_ = i;
  const Records<SkillData> skills = ById(lines, String(u"skills.txt"));
  std::vector<std::shared_ptr<SkillData>> resist;
  // The number of aura groups comes from the array already in app, so auraSkillData_ must have its
  // size before the load. A skill whose group falls outside that size, negative ones included,
  // stays in the skill tables but joins no group.
  std::vector<std::vector<std::shared_ptr<SkillData>>> aura(static_cast<size_t>(app.auraSkillData_.Length()));
  for (int32_t i = 0; i < skills.Length(); ++i) {
    const auto& skill = skills[i];
    if (!skill) continue;
    const auto& rows = skill->enchantResist_;
    // Only the first cell of the first row decides: a skill counts as a resistance when that cell
    // exists and is not -1. The length tests come first because a skill may have no rows, or an
    // empty first row.
    if (!rows.IsNull() && rows.Length() > 0 && !rows[0].IsNull() && rows[0].Length() > 0 && rows[0][0] != -1) {
      resist.push_back(skill);
    }
    if (skill->auraGroup_ >= 0 && skill->auraGroup_ < static_cast<int32_t>(aura.size())) {
      aura[static_cast<size_t>(skill->auraGroup_)].push_back(skill);
    }
  }
  app.sortedSkillData_ = lines;
  app.skillData_ = skills;
  app.resistEnchantSkills_ = FromVector(resist);
  // Each group is replaced as a whole rather than appended to, so a second load does not double
  // its skills. Within a group the skills stand in id order, because the loop above ran over the
  // table by id.
  for (size_t g = 0; g < aura.size(); ++g) app.auraSkillData_[static_cast<int32_t>(g)] = FromVector(aura[g]);
}

}  // namespace

MasterDataLoader::MasterDataLoader(AppData& app, Progress progress) : app_(app), progress_(std::move(progress)) {}

// The code is kept in code_ as well as reported, so after an exception it still names the last
// stage entered. It has to be set before the work it stands for, or a failure would be put down to
// the stage before.
void MasterDataLoader::SetCode(int32_t code) {
  code_ = code;
  if (progress_.code) progress_.code(code);
}

// A full load comes here nine times, three from Load and six from ReadTables. A progress display
// that counts the steps depends on that number, so adding or removing a call changes its total.
// The callback may be left empty.
void MasterDataLoader::Step() {
  if (progress_.step) progress_.step();
}

void MasterDataLoader::Load(const sys::ByteArray& archive) {
  SetCode(CODE_OPEN);
  {
    JarInflater jar(archive);
    // The guard is declared after jar and so runs before jar is destroyed, on the normal way out
    // and on an exception alike. The inner block ends the archive's life before the linking and
    // the Util::Gc call, which no longer need it.
    const sys::ScopeGuard closing([&jar] { jar.Close(); });
    Step();
    ReadTables(jar);
  }
  SetCode(CODE_MEDAL_SHOP);
  // Must follow ReadTables: the shop entries point at floors, items and characters, which are read
  // at different places in it.
  LinkMedalShop();
  Util::Gc();
  Step();
  SetCode(CODE_EXPERIENCE);
  app_.nextExpTable_ = ExperienceTable();
  Step();
}

void MasterDataLoader::ReadTables(JarInflater& jar) {
  SetCode(CODE_OPEN);
  ReadTexts(jar);
  SetCode(243);
  ReadEvents(jar);
  app_.eventMsgs_ = SplitRaw(ReadText(jar, u"evtmsgs.txt"), u"|");
  SetCode(244);
  app_.attributeData_ = ByIndex<AttributeData>(jar, u"attributes.txt");
  ReadCharacters(jar);
  Step();
  SetCode(245);
  app_.residentTalkData_ = ById(ByLine<ResidentTalkData>(jar, u"resident_talks.txt"), u"resident_talks.txt");
  ReadItems(jar);
  SetCode(247);
  app_.wappenData_ = ById(ByLine<WappenData>(jar, u"wappens.txt"), u"wappens.txt");
  SetCode(2471);
  app_.campaignData_ = ById(ByLine<CampaignData>(jar, u"campaigns.txt"), u"campaigns.txt");
  SetCode(2473);
  app_.trialData_ = ById(ByLine<TrialData>(jar, u"trials.txt"), u"trials.txt");
  SetCode(2474);
  app_.photoBonusData_ = ById(ByLine<PhotoBonusData>(jar, u"photoBonus.txt"), u"photoBonus.txt");
  SetCode(2475);
  app_.floorData_ = ById(ByLine<FloorData>(jar, u"floors.txt"), u"floors.txt");
  SetCode(2476);
  app_.decorationData_ = SortedById(ByLine<DecorationData>(jar, u"decorations.txt"), u"decorations.txt");
  SetCode(2477);
  app_.teamRatingData_ = ByIndex<TeamRatingData>(jar, u"team_ratings.txt");
  SetCode(2478);
  app_.reinforceGroupData_ = ById(ByLine<ReinforceGroupData>(jar, u"reinforce_groups.txt"), u"reinforce_groups.txt");
  SetCode(2479);
  app_.technologyData_ = ByIndex<TechnologyData>(jar, u"technology.txt");
  SetCode(24790);
  app_.trainingData_ = ByIndex<TrainingData>(jar, u"trainings.txt");
  Step();
  SetCode(248);
  app_.airplaneData_ = SortedById(ByLine<AirplaneData>(jar, u"airplanes.txt"), u"airplanes.txt");
  Step();
  {
    Records<CreatureData> creatures = ByIndex<CreatureData>(jar, u"creatures.txt");
    // testOrder_ gets the same line index that SortedById then writes to sort_. It has to be set
    // here, while the records are still in line order.
    for (int32_t i = 0; i < creatures.Length(); ++i) creatures[i]->testOrder_ = i;
    app_.creatureData_ = SortedById(creatures, u"creatures.txt");
  }
  app_.partsCategoryData_ = ById(ByLine<PartsCategoryData>(jar, u"partsCategories.txt"), u"partsCategories.txt");
  SetCode(249);
  app_.partsData_ = SortedById(ByLine<PartsData>(jar, u"parts.txt"), u"parts.txt");
  // Needs both tables before it: the category table gives the number of rows, the parts table
  // their contents.
  BuildPartsTable();
  SetCode(250);
  ReadEmblems(jar);
  Step();
  app_.bulletData_ = ByIndex<BulletData>(jar, u"bullets.txt");
  app_.jobData_ = ByIndex<JobData>(jar, u"jobs.txt");
  app_.areaData_ = ById(ByLine<AreaData>(jar, u"areas.txt"), u"areas.txt");
  BuildAreaTables();
  // An empty name or explanation takes the line before's: never a line of
  // an earlier load.
  QuestData::lastLoadQuest_ = {};
  app_.questData_ = ById(ByLine<QuestData>(jar, u"quests.txt"), u"quests.txt");
  ReadSkills(app_, ByLine<SkillData>(jar, u"skills.txt"));
  Step();
  SetCode(251);
  app_.specialEffectData_ = ById(ByLine<SpecialEffectData>(jar, u"specialEffects.txt"), u"specialEffects.txt");
  app_.effectData_ = ById(ByLine<EffectData>(jar, u"effects.txt"), u"effects.txt");
  app_.mapEventData_ = ById(ByLine<MapEventData>(jar, u"mapEvents.txt"), u"mapEvents.txt");
  app_.randomEventData_ = ById(ByLine<RandomEventData>(jar, u"randomEvents.txt"), u"randomEvents.txt");
  app_.townData_ = ById(ByLine<TownData>(jar, u"towns.txt"), u"towns.txt");
  Step();
  SetCode(252);
  app_.stageData_ = ById(ByIndex<StageData>(jar, u"stages.txt"), u"stages.txt");
  app_.lotData_ = ById(ByLine<LotData>(jar, u"lots.txt"), u"lots.txt");
  EventData::LoadStringTable(ReadText(jar, u"strtbl.txt"));
}

void MasterDataLoader::ReadTexts(JarInflater& jar) {
  app_.manualTexts_ = orvel::StringUtil::Split(ReadText(jar, u"manual.txt"), u"|", true, false, false);
  SetCode(243);
  app_.talks_ = SplitRaw(ReadText(jar, u"talk.txt"), u"|");
  // An empty news text holds no entries.
  const String newsText = ReadText(jar, u"news.txt");
  // The news is one text with entries divided by | and fields by tabs: type, title, text. Further
  // fields are ignored. "1<tab>Hello<tab>Welcome|2<tab>Sale<tab>Today", for example, gives types
  // {1, 2} and titles {Hello, Sale}.
  const sys::Array<String> news = newsText.Length() == 0 ? sys::Array<String>(0) : SplitRaw(newsText, u"|");
  sys::IntArray types(news.Length());
  sys::Array<String> titles(news.Length());
  sys::Array<String> texts(news.Length());
  for (int32_t i = 0; i < news.Length(); ++i) {
    const sys::Array<String> fields = SplitRaw(news[i], u"\t");
    const String where = u"news.txt entry " + JInteger::ToString(i + 1);
    if (fields.Length() < 3) throw IllegalFileException(where + u": fewer than 3 fields");
    try {
      types[i] = JInteger::ParseInt(fields[0]);
    } catch (const std::exception&) {
      // The parser's own exception is replaced so that the message names the entry and quotes the
      // text that is not a number.
      throw IllegalFileException(where + u": bad type \"" + fields[0] + u"\"");
    }
    titles[i] = fields[1];
    texts[i] = fields[2];
  }
  // The three arrays run in parallel and are handed over only after every entry has parsed, so a
  // bad entry cannot leave them with different lengths.
  app_.newsTypes_ = types;
  app_.newsTitles_ = titles;
  app_.newsTexts_ = texts;
}

void MasterDataLoader::ReadEvents(JarInflater& jar) {
  const Records<EventData> events = ByLine<EventData>(jar, u"events.txt");
  std::vector<std::shared_ptr<EventData>> update;
  for (int32_t i = 0; i < events.Length(); ++i) {
    const Script& terms = events[i]->termsScript_;
    // A term row is {negate, term, ...}: an event whose first term is
    // TERM_NG waits for the scripts that run it.
    const bool never = !terms.IsNull() && terms.Length() > 0 && !terms[0].IsNull() && terms[0].Length() > 1 &&
                       terms[0][1] == EventData::TERM_NG;
    // An event without terms, or with a first row of fewer than two cells, counts as one to
    // update. This list keeps line order, while eventData_ is placed by id and holds the left-out
    // events too.
    if (!never) update.push_back(events[i]);
  }
  app_.eventData_ = ById(events, u"events.txt");
  app_.updateEventData_ = FromVector(update);
}

void MasterDataLoader::ReadCharacters(JarInflater& jar) {
  const sys::Array<String> lines = DataTable::Lines(jar, u"charas.txt");
  const Records<Character> records = DataTable::Load<Character>(
      u"charas.txt", lines, [](int32_t i, const String& line) { return std::make_shared<Character>(i, line); });
  // The raw lines are kept beside the records, and both come from the same read, so index i of
  // characterSource_ is the line given to the constructor with index i. characters_ is indexed by
  // id instead.
  app_.characterSource_ = lines;
  app_.characters_ = ById(records, u"charas.txt");
  std::vector<int32_t> walk;
  std::vector<int32_t> sit;
  for (int32_t i = 0; i < app_.characters_.Length(); ++i) {
    const auto& c = app_.characters_[i];
    // Characters with talk_ at -1 are in neither resident list. The two tests below are
    // independent, so one character can be in both lists, and the lists hold ids, not records.
    // Sitting also needs bit 0 of groupBits_: 5 passes, 4 does not.
    if (!c || c->talk_ == -1) continue;
    const auto& motions = c->motions_;
    if (motions.IsNull()) continue;
    if (motions.Length() > 3 && motions[3] != 0) walk.push_back(c->id_);
    if (motions.Length() > 0 && motions[0] != 0 && (c->groupBits_ & 1) != 0) sit.push_back(c->id_);
  }
  app_.walkResidents_ = FromVector(walk);
  app_.sitResidents_ = FromVector(sit);
}

void MasterDataLoader::ReadItems(JarInflater& jar) {
  const Records<ItemData> items = SortedById(ByLine<ItemData>(jar, u"items.txt"), u"items.txt");
  app_.itemData_ = items;

  std::vector<std::vector<std::shared_ptr<ItemData>>> byCategory(ItemData::CATEGORY_END);
  std::vector<std::shared_ptr<ItemData>> cafe;
  for (int32_t id = 0; id < items.Length(); ++id) {
    const auto& item = items[id];
    if (!item) continue;
    // The category is used as a vector index just below, so a value outside 0 to CATEGORY_END - 1
    // has to stop the load here. Items reach their category in id order; their line order is only
    // in sort_.
    if (item->category_ < 0 || item->category_ >= ItemData::CATEGORY_END) {
      throw IllegalFileException(u"items.txt: item " + JInteger::ToString(id) + u" has category " +
                                 JInteger::ToString(item->category_));
    }
    byCategory[static_cast<size_t>(item->category_)].push_back(item);
    if (item->IsUseCafe()) cafe.push_back(item);
  }
  app_.itemDataTable_ = sys::Array<Records<ItemData>>(ItemData::CATEGORY_END);
  for (int32_t c = 0; c < ItemData::CATEGORY_END; ++c) {
    app_.itemDataTable_[c] = FromVector(byCategory[static_cast<size_t>(c)]);
  }
  app_.toolCafes_ = FromVector(cafe);

  SetCode(246);
  app_.itemIndexTable_ = sys::Array<sys::IntArray>(items.Length());
  for (int32_t id = 0; id < items.Length(); ++id) {
    // An item with qualities gets three cells, any other id one, including ids without an item.
    // Those keep their -1, which later leaves a null stack in itemTable_.
    sys::IntArray row(items[id] && items[id]->IsQuality() ? 3 : 1);
    for (int32_t q = 0; q < row.Length(); ++q) row[q] = -1;
    app_.itemIndexTable_[id] = row;
  }
  app_.items_.clear();
  for (int32_t id = 0; id < items.Length(); ++id) {
    if (!items[id]) continue;
    sys::IntArray& row = app_.itemIndexTable_[id];
    for (int32_t q = 0; q < row.Length(); ++q) {
      // The position in items_, the stack's id_ and the index cell are the same number and must
      // stay so. If id 0 has qualities, id 1 is missing and id 2 is plain, the rows become {0, 1,
      // 2}, {-1} and {3}. Inserting into or reordering items_ later would break all three.
      const auto n = static_cast<int32_t>(app_.items_.size());
      row[q] = n;
      auto stack = std::make_shared<Item>(items[id]);
      stack->quality_ = q;
      stack->stock_ = 0;
      stack->id_ = n;
      app_.items_.push_back(std::move(stack));
    }
  }
  app_.itemTable_ = sys::Array<sys::Array<std::shared_ptr<Item>>>(items.Length());
  for (int32_t id = 0; id < items.Length(); ++id) {
    const sys::IntArray& row = app_.itemIndexTable_[id];
    sys::Array<std::shared_ptr<Item>> stacks(row.Length());
    for (int32_t q = 0; q < row.Length(); ++q) {
      // itemTable_ shares the stacks of items_ instead of copying them, so a change of stock made
      // through one is seen through the other.
      if (row[q] != -1) stacks[q] = app_.items_[static_cast<size_t>(row[q])];
    }
    app_.itemTable_[id] = stacks;
  }

  const Records<ItemData>& materials = app_.itemDataTable_[ItemData::CATEGORY_MATERIAL];
  const int32_t combinationWords = ItemData::CombinationWords(items.Length());
  // A pass of its own, so every material has its bit array before the first combination is set,
  // whichever material that names. All arrays have the same length, worked out from the size of
  // the item table.
  for (int32_t i = 0; i < materials.Length(); ++i) materials[i]->combinationBits_ = sys::IntArray(combinationWords);
  for (int32_t i = 0; i < materials.Length(); ++i) {
    const auto& combination = materials[i]->combination_;
    if (combination.IsNull()) continue;
    for (int32_t k = 0; k < combination.Length(); ++k) {
      if (combination[k].IsNull() || combination[k].Length() < 2) {
        throw IllegalFileException(u"items.txt: item " + JInteger::ToString(materials[i]->id_) +
                                   u" has a combination without its value");
      }
      ItemData::SetCombination(materials[i]->id_, combination[k][0], combination[k][1]);
    }
  }
}

void MasterDataLoader::BuildPartsTable() {
  const int32_t categories = app_.partsCategoryData_.Length();
  std::vector<std::vector<std::shared_ptr<PartsData>>> byCategory(static_cast<size_t>(categories));
  for (int32_t id = 0; id < app_.partsData_.Length(); ++id) {
    const auto& parts = app_.partsData_[id];
    // A part whose category is outside the table is left out of the rows without an error, though
    // it stays in partsData_. Items are handled more strictly: there a bad category fails the
    // load.
    if (parts && parts->category_ >= 0 && parts->category_ < categories) {
      byCategory[static_cast<size_t>(parts->category_)].push_back(parts);
    }
  }
  app_.partsDataTable_ = sys::Array<Records<PartsData>>(categories);
  for (int32_t c = 0; c < categories; ++c) app_.partsDataTable_[c] = FromVector(byCategory[static_cast<size_t>(c)]);
}

void MasterDataLoader::ReadEmblems(JarInflater& jar) {
  app_.emblemData_ = ByIndex<EmblemData>(jar, u"emblems.txt");
  sys::IntArray table(256);
  // -1 marks an image that no emblem uses; 0 cannot, because it is the value for image 0 of emblem
  // 0.
  for (int32_t i = 0; i < table.Length(); ++i) table[i] = -1;
  for (int32_t e = 0; e < app_.emblemData_.Length(); ++e) {
    const sys::IntArray& images = app_.emblemData_[e]->images_;
    if (images.IsNull()) continue;
    for (int32_t k = 0; k < images.Length(); ++k) {
      const int32_t image = images[k];
      if (image == -1) continue;
      if (image < 0 || image >= table.Length()) {
        throw IllegalFileException(u"emblems.txt line " + JInteger::ToString(e + 1) + u": image " +
                                   JInteger::ToString(image) + u" out of range");
      }
      // Packs the emblem index and the position in its image list into one number: emblem 3,
      // position 2 gives 302, read back as 302 / 100 and 302 % 100. This holds while a list has at
      // most 100 images. If two emblems name the same image, the later line wins.
      table[image] = e * 100 + k;
    }
  }
  app_.emblemTable_ = table;
}

void MasterDataLoader::BuildAreaTables() {
  std::vector<std::vector<std::shared_ptr<AreaData>>> byLandform(AreaData::LANDFORM_END);
  std::shared_ptr<AreaData> challenge;
  for (int32_t id = 0; id < app_.areaData_.Length(); ++id) {
    const auto& area = app_.areaData_[id];
    if (!area) continue;
    // Tested before the type filter, so the challenge area is found whatever its type. With
    // several the highest id wins, and with none challengeArea_ becomes null.
    if (area->IsChallenge()) challenge = area;
    if (area->type_ != AreaData::TYPE_NORMAL) continue;
    // Only areas of the normal type are checked, since only they are filed by landform; the others
    // may carry any value there.
    if (area->baseLandform_ < 0 || area->baseLandform_ >= AreaData::LANDFORM_END) {
      throw IllegalFileException(u"areas.txt: area " + JInteger::ToString(id) + u" has landform " +
                                 JInteger::ToString(area->baseLandform_));
    }
    byLandform[static_cast<size_t>(area->baseLandform_)].push_back(area);
  }
  app_.challengeArea_ = challenge;
  app_.landformAreas_ = sys::Array<Records<AreaData>>(AreaData::LANDFORM_END);
  for (int32_t l = 0; l < AreaData::LANDFORM_END; ++l) {
    app_.landformAreas_[l] = FromVector(byLandform[static_cast<size_t>(l)]);
  }
}

namespace {

// A null text stays null and is not registered, so code that tells null from empty sees no change.
void Regist(String& text) {
  if (!text.IsNull()) text = AppData::RegistString(text);
}

void Regist(sys::Array<String>& texts) {
  if (texts.IsNull()) return;
  for (int32_t i = 0; i < texts.Length(); ++i) Regist(texts[i]);
}

// Each existing record of the table.
template <class T, class F>
void Each(const Records<T>& records, F&& f) {
  for (int32_t i = 0; i < records.Length(); ++i) {
    if (records[i]) f(*records[i]);
  }
}

}  // namespace

void MasterDataLoader::RegisterTexts() {
  // Registered once and shared by all the records below. The airplanes' original model and name
  // and the names of effects and events are overwritten with it, so the loaded values are gone
  // after this pass and must be used before it.
  const String empty = AppData::RegistString(String(u""));
  Each(app_.creatureData_, [](CreatureData& r) {
    Regist(r.explain_);
    Regist(r.actionText_);
  });
  Each(app_.airplaneData_, [&empty](AirplaneData& r) {
    Regist(r.explain_);
    r.originalModel_ = empty;
    r.originalName_ = empty;
  });
  Each(app_.areaData_, [](AreaData& r) { Regist(r.explain_); });
  Each(app_.bulletData_, [](BulletData& r) { Regist(r.text_); });
  Each(app_.effectData_, [&empty](EffectData& r) { r.name_ = empty; });
  Each(app_.eventData_, [&empty](EventData& r) { r.name_ = empty; });
  Each(app_.itemData_, [](ItemData& r) {
    for (String* text : {&r.name_, &r.omit_, &r.unit_, &r.explain_, &r.enchantExplain_}) Regist(*text);
  });
  Each(app_.partsData_, [](PartsData& r) {
    Regist(r.explain_);
    Regist(r.attrArmsName_);
    if (r.attrArmsSource_.IsNull()) return;
    for (int32_t i = 0; i < r.attrArmsSource_.Length(); ++i) Regist(r.attrArmsSource_[i]);
  });
  // Quests and skills.
  Each(app_.questData_, [](QuestData& r) {
    for (String* text : {&r.name_, &r.prizeText_, &r.explain_}) Regist(*text);
  });
  Each(app_.skillData_, [](SkillData& r) {
    Regist(r.name_);
    Regist(r.comment_);
    for (sys::Array<String>* texts :
         {&r.textUse_, &r.textUsePotence_, &r.textEnchant_, &r.textEnchantPotence_, &r.textEnchantLost_}) {
      for (int32_t i = 0; !texts->IsNull() && i < texts->Length(); ++i) Regist((*texts)[i]);
    }
  });
}

namespace {

// The script command that bribes with a packed element.
constexpr int32_t SCR_WAIRO = 38;

template <class T>
const std::shared_ptr<T>& Referenced(const Records<T>& records, int32_t id, const ItemData& entry, const char16_t* what) {
  // Fails the load for a negative id, an id past the table and a gap in it, so the caller can
  // build a DataPack without a test of its own. The result is a reference into the table, not a
  // copy.
  if (id < 0 || id >= records.Length() || !records[id]) {
    throw IllegalFileException(u"items.txt: medal-shop item " + JInteger::ToString(entry.id_) + u" names a missing " +
                               what + u" " + JInteger::ToString(id));
  }
  return records[id];
}

}  // namespace

void MasterDataLoader::LinkMedalShop() {
  if (app_.itemDataTable_.Length() <= ItemData::CATEGORY_MEDALSHOP) return;
  const Records<ItemData>& entries = app_.itemDataTable_[ItemData::CATEGORY_MEDALSHOP];
  for (int32_t i = 0; i < entries.Length(); ++i) {
    ItemData& entry = *entries[i];
    const Script& rows = entry.execsScript_;
    if (rows.IsNull()) continue;
    // The rows work on one relation per entry, so with several matching rows the last one decides.
    // A row with another command leaves the relation as it was.
    for (int32_t k = 0; k < rows.Length(); ++k) {
      const sys::IntArray& r = rows[k];
      if (r.IsNull() || r.Length() < 2) continue;
      switch (r[0]) {
        case EventData::SCR_BUILD:
          entry.medalRelationData_ =
              std::make_shared<DataPack>(Referenced(app_.floorData_, r[1], entry, u"floor"));
          break;
        case EventData::SCR_GIFT:
        case SCR_WAIRO: {
          // Only an item element has an item record; the others tie to nothing.
          const auto element = AppData::UnpackElementsInfo(r[1]);
          // Cell 0 is the kind and cell 3 the id: an element {0, x, y, 12} ties the entry to item
          // 12. Any other kind, or a value that does not unpack, clears a relation set by an
          // earlier row.
          if (!element || (*element)[0] != 0) {
            entry.medalRelationData_ = nullptr;
          } else {
            entry.medalRelationData_ =
                std::make_shared<DataPack>(Referenced(app_.itemData_, (*element)[3], entry, u"item"));
          }
          break;
        }
        case EventData::SCR_ITEM:
          entry.medalRelationData_ = std::make_shared<DataPack>(Referenced(app_.itemData_, r[1], entry, u"item"));
          break;
        case EventData::SCR_VISITOR:
          entry.medalRelationData_ =
              std::make_shared<DataPack>(Referenced(app_.characters_, r[1], entry, u"character"));
          break;
        default:
          break;
      }
      const std::shared_ptr<DataPack>& relation = entry.medalRelationData_;
      // A shop entry with its own explanation keeps it. Otherwise it takes that of the item, or of
      // the floor when the relation holds no item; a character gives none.
      if (String::IsNullOrEmpty(entry.explain_) && relation) {
        if (const auto item = relation->GetItemData(false)) {
          entry.explain_ = item->explain_;
        } else if (const auto floor = relation->GetFloorData(false)) {
          entry.explain_ = floor->explain_;
        }
      }
      if (relation) {
        const auto item = relation->GetItemData(false);
        // Comes after the explanation is copied: an entry tied to an item of CATEGORY_DATA keeps
        // that text but loses the relation.
        if (item && item->category_ == ItemData::CATEGORY_DATA) entry.medalRelationData_ = nullptr;
      }
    }
  }
}

sys::Array<int32_t> MasterDataLoader::ExperienceTable() {
  sys::Array<int32_t> table(EXP_LEVELS);
  int32_t need = 30;
  int32_t step = 15;
  for (int32_t i = 0; i < EXP_LEVELS; ++i) {
    const int32_t level = i + 1;
    int32_t factor = 100;
    if (i >= 100 && i <= 140) {
      constexpr int32_t FACTORS[] = {200, 400, 600, 800, 1100, 1500, 2000, 3000};
      // Indexes 100 to 105 take the first factor, then each block of five takes the next: 106 to
      // 110 give 400, 111 to 115 give 600. Index 140 gives (140 - 106) / 5 + 1 = 7, the last
      // entry, so the upper bound and the length of FACTORS must change together.
      factor = i <= 105 ? FACTORS[0] : FACTORS[(i - 106) / 5 + 1];
    }
    // The factor is in percent and applies to this entry alone; need itself grows on without it.
    // Multiplying before dividing keeps the fraction from being cut off early.
    table[i] = need * factor / 100;
    // step is raised after the entry is stored and before need grows, so a change at level 5 first
    // shows at level 6. The table starts 30, 45, 60, 75, 90; then step becomes 17 and the next
    // entry is 107.
    switch (level) {
      case 5: step += 2; break;
      case 10: step += 4; break;
      case 20: step += 6; break;
      case 30: step += 8; break;
      case 40: step += 10; break;
      case 50: step += 15; break;
      case 60: step += 20; break;
      case 70: step += 25; break;
      case 80: step += 35; break;
      case 90: step += 50; break;
      default: break;
    }
    need += step;
  }
  return table;
}

}  // namespace game
