// The books of what the player has found and the attribute chart. They
// only move cursors and pages: the special effects found (list1_), the
// aircraft models by type (tabs list1_, their models qlist1_) with the
// book that pages through the acquired ones, the creatures by attribute
// (likewise) with the photo book of the found ones, and the attack
// attributes of the chart. The creature list also pays, one an update,
// the photo bonuses reached (ary1_, their indices). The drawing marks what
// it shows as read; the close takes the new marks off what was read.

#include "game/menus/SubFormBook.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/app/Canvas.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/GameText.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"
#include "game/data/SpecialEffectData.h"
#include "game/data/StageData.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

using orvel::Canvas;

// An empty vector gives an array of length 0, not a null one, so a tab or book with no entries can
// still be measured and walked.
IntArray ToArray(const std::vector<int32_t>& values) {
  IntArray out(static_cast<int32_t>(values.size()));
  for (size_t i = 0; i < values.size(); ++i) out[static_cast<int32_t>(i)] = values[i];
  return out;
}

// A null list counts as empty, so callers can use the result as a loop bound or a page count
// without a null test of their own.
int32_t Length(const IntArray& list) { return list.IsNull() ? 0 : list.Length(); }

// The index of value in list, or -1.
int32_t IndexOf(const IntArray& list, int32_t value) {
  for (int32_t i = 0; i < Length(list); ++i) {
    if (list[i] == value) return i;
  }
  return -1;
}

// The entry list shows at position page, or -1.
int32_t EntryAt(const IntArray& list, int32_t page) { return page >= 0 && page < Length(list) ? list[page] : -1; }

}  // namespace

// The entries are positions in airplaneData_, not model ids. A kind and its list are pushed
// together, so kinds[k] always names the type of entries[k]; the screen relies on that when one
// page_ picks from both.
SubForm::Books::Tabs SubForm::Books::AirplaneTabs() {
  const auto& models = AppData::GetInstance().airplaneData_;
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < models.Length(); ++i) {
    // Empty slots drop out here, which is what lets the sort and the split below dereference
    // models[i] without a test.
    if (models[i] && !models[i]->Check(AirplaneData::FLAG_SPECIAL)) listed.push_back(i);
  }
  // The sort runs once over all types and the split below keeps its order, so each tab comes out
  // sorted. Models with equal sort_ stay in table order.
  std::stable_sort(listed.begin(), listed.end(),
                   [&models](int32_t a, int32_t b) { return models[a]->sort_ < models[b]->sort_; });
  Tabs tabs;
  std::vector<int32_t> kinds;
  // A model whose type_ lies outside this range lands in no tab.
  for (int32_t kind = AirplaneData::TYPE_FIGHTER; kind <= AirplaneData::TYPE_ELECTRONIC; ++kind) {
    std::vector<int32_t> ofKind;
    for (const int32_t i : listed) {
      if (models[i]->type_ == kind) ofKind.push_back(i);
    }
    // A type without models gets no tab at all. With no models listed both lists stay empty, and
    // shownTab then answers with an empty array.
    if (ofKind.empty()) continue;
    kinds.push_back(kind);
    tabs.entries.push_back(ToArray(ofKind));
  }
  tabs.kinds = ToArray(kinds);
  return tabs;
}

SubForm::Books::Tabs SubForm::Books::CreatureTabs() {
  const AppData& app = AppData::GetInstance();
  const auto& creatures = app.creatureData_;
  std::vector<int32_t> listed;
  for (int32_t i = 0; i < creatures.Length(); ++i) {
    if (creatures[i] && !creatures[i]->Check(CreatureData::FLAG_HIDE)) listed.push_back(i);
  }
  // Attribute first, then strength, with a new photograph counting as 1000 less strength. In
  // attribute 2 a new one of strength 350 gets 20000 + 350 - 1000 = 19350 and stands before a read
  // one of strength 10 at 20010. That 19350 reaches into the range of attribute 1 does no harm,
  // since the split below picks by attribute_ and not by key.
  const auto key = [&creatures](int32_t i) {
    const CreatureData& c = *creatures[i];
    return c.attribute_ * 10000 + c.strength_ - (c.photoNew_ ? 1000 : 0);
  };
  std::stable_sort(listed.begin(), listed.end(), [&key](int32_t a, int32_t b) { return key(a) < key(b); });
  Tabs tabs;
  std::vector<int32_t> kinds;
  const int32_t attributes = app.attributeData_.IsNull() ? 0 : app.attributeData_.Length();
  for (int32_t attribute = 0; attribute < attributes; ++attribute) {
    std::vector<int32_t> ofAttribute;
    for (const int32_t i : listed) {
      if (creatures[i]->attribute_ == attribute) ofAttribute.push_back(i);
    }
    if (ofAttribute.empty()) continue;
    kinds.push_back(attribute);
    tabs.entries.push_back(ToArray(ofAttribute));
  }
  // The fallback keeps the page count at 1, so the list has a page 0 to stand on; its empty tab
  // stops the select key at the row check.
  if (kinds.empty()) {
    kinds.push_back(0);
    tabs.entries.emplace_back(0);
  }
  tabs.kinds = ToArray(kinds);
  return tabs;
}

// TYPE_CREATURE_BOOK needs no set-up here: openBook fills its list1_ and page_, and its photograph
// is made by the first update that finds none.
void SubForm::Books::init() {
  switch (s.type_) {
    case TYPE_SE_BOOK: initSeBook(); break;
    case TYPE_AIRPLANE_BOOKLIST: initAirplaneList(); break;
    case TYPE_AIRPLANE_BOOK: initAirplaneBook(); break;
    case TYPE_CREATURE_LIST: initCreatureList(); break;
    case TYPE_ATTRIBUTE_CHART: initAttributeChart(); break;
    default: break;
  }
}

bool SubForm::Books::update() {
  switch (s.type_) {
    case TYPE_SE_BOOK: return updateSeBook();
    case TYPE_AIRPLANE_BOOKLIST: return updateAirplaneList();
    case TYPE_AIRPLANE_BOOK: return updateAirplaneBook();
    case TYPE_CREATURE_LIST: return updateCreatureList();
    case TYPE_CREATURE_BOOK: return updateCreatureBook();
    case TYPE_ATTRIBUTE_CHART: return updateAttributeChart();
    default: return true;
  }
}

// --- what the lists share ------------------------------------------------------

IntArray SubForm::Books::shownTab() const {
  // The test for a negative page has to come before the cast, which would turn -1 into a huge
  // index.
  if (s.page_ < 0 || static_cast<size_t>(s.page_) >= s.qlist1_.size()) return IntArray(0);
  const IntArray& tab = s.qlist1_[static_cast<size_t>(s.page_)];
  return tab.IsNull() ? IntArray(0) : tab;
}

void SubForm::Books::pageTabs(int32_t count) {
  if (count < 1) return;
  Canvas& canvas = *s.canvas_;
  const int32_t old = s.page_;
  // Adding count before the remainder keeps the step left from going negative: with 4 tabs, page 0
  // goes to (0 + 4 - 1) % 4 = 3.
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + count - 1) % count;
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % count;
  // Compared by value, so a single tab, where both keys lead back to page 0, keeps its cursor and
  // scroll.
  if (s.page_ != old) {
    s.select_ = 0;
    s.scrollValue_ = 0;
  }
}

// The caller must have tested dialog_, as the book is dereferenced unchecked. The exchange empties
// dialog_, so a closed book is followed once and not again on the next update.
void SubForm::Books::followBook() {
  const std::shared_ptr<SubForm> book = std::exchange(s.dialog_, nullptr);
  const int32_t last = EntryAt(book->list1_, book->page_);
  const IntArray tab = shownTab();
  // The book pages through a filtered list, so its page is not a row of the tab. With tab 4, 7, 9
  // and book 4, 9, page 1 is entry 9, which is row 2.
  const int32_t row = last == -1 ? -1 : IndexOf(tab, last);
  if (row == -1) return;
  s.select_ = row;
  s.ScrollUpdate(tab.Length(), SHOW_BOOK_H);
}

// The row must lie in the shown tab and its entry must be among entries, or page_ would become -1.
// Both callers make sure of this by returning early when the chosen row fails the same test that
// fills entries.
bool SubForm::Books::openBook(int32_t type, int32_t row, const std::vector<int32_t>& entries) {
  const int32_t chosen = shownTab()[row];
  auto book = std::make_shared<SubForm>(type);
  book->list1_ = ToArray(entries);
  book->page_ = IndexOf(book->list1_, chosen);
  // Kept before the push so that the list's next update finds the book and can read the page it
  // was left on.
  s.dialog_ = book;
  return s.FormBase::Push(book);
}

// --- the special effects -------------------------------------------------------

void SubForm::Books::initSeBook() {
  const auto& effects = AppData::GetInstance().specialEffectData_;
  std::vector<int32_t> found;
  for (int32_t i = 0; i < effects.Length(); ++i) {
    // Only this one state is listed, and the list is built once at set-up; the update just scrolls
    // over it.
    if (effects[i] && effects[i]->state_ == BaseData::STATE_FINDED) found.push_back(i);
  }
  s.list1_ = ToArray(found);
}

bool SubForm::Books::updateSeBook() {
  s.ScrollControl(Length(s.list1_), SHOW_BOOK_H);
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the aircraft models -------------------------------------------------------

void SubForm::Books::initAirplaneList() {
  Tabs tabs = AirplaneTabs();
  s.list1_ = tabs.kinds;
  s.qlist1_ = std::move(tabs.entries);
  s.page_ = 0;
}

bool SubForm::Books::updateAirplaneList() {
  AppData& app = AppData::GetInstance();
  // This comes before pageTabs because the entry is looked up in the tab the book was opened from;
  // a page turned first would search the wrong tab.
  if (s.dialog_) followBook();
  pageTabs(Length(s.list1_));
  const IntArray tab = shownTab();
  s.ScrollControl(tab.Length(), SHOW_BOOK_H);
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  // ScrollControl has had its turn at the cursor by now, so the range is tested here, just before
  // select_ is used as an index. An empty tab ends here too.
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || s.select_ < 0 || s.select_ >= tab.Length()) return true;
  const auto acquired = [&app](int32_t model) {
    const auto record = RecordAt(app.airplaneData_, model);
    return record && record->isAcquire_;
  };
  if (!acquired(tab[s.select_])) return true;
  std::vector<int32_t> entries;
  // Walking the tab in order gives the book the same order as the list, minus the models not
  // acquired.
  for (int32_t i = 0; i < tab.Length(); ++i) {
    if (acquired(tab[i])) entries.push_back(tab[i]);
  }
  return openBook(TYPE_AIRPLANE_BOOK, s.select_, entries);
}

void SubForm::Books::initAirplaneBook() {
  const auto model = RecordAt(AppData::GetInstance().airplaneData_, EntryAt(s.list1_, s.page_));
  // With an empty list or a page outside it there is no model, and airplane_ stays unset;
  // updateAirplaneBook creates it when a page does have one.
  if (!model) return;
  s.airplane_ = std::make_shared<Airplane>();
  s.airplane_->Init(model);
}

bool SubForm::Books::updateAirplaneBook() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  const int32_t pages = Length(s.list1_);
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
    const auto model = RecordAt(app.airplaneData_, EntryAt(s.list1_, s.page_));
    // Init runs only when the page shows another model than the aircraft holds, so resting on a
    // page does not set it up again each update. The one Airplane object is reused for every page.
    if (model && (!s.airplane_ || s.airplane_->GetData() != model)) {
      if (!s.airplane_) s.airplane_ = std::make_shared<Airplane>();
      s.airplane_->Init(model);
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the creatures -------------------------------------------------------------

void SubForm::Books::initCreatureList() {
  AppData& app = AppData::GetInstance();
  Tabs tabs = CreatureTabs();
  s.list1_ = tabs.kinds;
  s.qlist1_ = std::move(tabs.entries);
  s.page_ = 0;
  const auto& bonuses = app.photoBonusData_;
  std::vector<int32_t> reached;
  // A bonus waits in this state until payPhotoBonus moves it to STATE_COMPLETE, so one that was
  // paid is not collected at the next opening.
  for (int32_t i = 0; i < bonuses.Length(); ++i) {
    if (bonuses[i] && bonuses[i]->state_ == BaseData::STATE_FINDED) reached.push_back(i);
  }
  // The bonuses are paid from the lowest points up: reached ones of 500, 100 and 300 points are
  // queued as 100, 300, 500.
  std::stable_sort(reached.begin(), reached.end(),
                   [&bonuses](int32_t a, int32_t b) { return bonuses[a]->points_ < bonuses[b]->points_; });
  s.ary1_.clear();
  for (const int32_t i : reached) s.ary1_.push_back(std::make_shared<DataPack>(i));
}

// The queue must not be empty, as front() is taken unchecked; updateCreatureList tests that first.
bool SubForm::Books::payPhotoBonus() {
  AppData& app = AppData::GetInstance();
  const std::shared_ptr<DataPack> first = s.ary1_.front();
  // Taken off before anything can fail, so the queue moves on even when the entry has no record or
  // its script throws.
  s.ary1_.erase(s.ary1_.begin());
  const auto index = first ? first->GetInteger() : nullptr;
  const auto bonus = index ? RecordAt(app.photoBonusData_, index->IntValue()) : nullptr;
  if (!bonus) return false;
  const String points = GameText::Comma(bonus->points_);
  const IntArray numbers{bonus->item_, bonus->itemNum_};
  orvel::FormPtr opened;
  try {
    // A bonus with a script of its own runs that; the others share one event, which gets the same
    // points and item numbers.
    if (!bonus->script_.IsNull() && bonus->script_.Length() > 0) {
      opened = app.ExecuteScript(bonus->script_, true, points, numbers, 0);
    } else {
      opened = app.ExecEvent(AppData2::EVENT_PHOTO_BONUS, points, numbers);
    }
  } catch (const std::exception& e) {
    // A broken bonus script must not hold the book up at every opening.
    orvel::Log::Error(u"photo bonus " + orvel::JString::ValueOf(bonus->id_), &e);
  }
  // Set after the script, which thus still runs with the bonus in its reached state, and outside
  // the try, so a script that threw counts as paid too.
  bonus->ChangeState(PhotoBonusData::STATE_COMPLETE);
  return opened != nullptr;
}

bool SubForm::Books::updateCreatureList() {
  AppData& app = AppData::GetInstance();
  if (s.dialog_) followBook();
  // A bonus that opened a screen ends the update before any key is read. One that opened nothing
  // lets the list go on as usual, and the next bonus waits for the next update.
  if (!s.ary1_.empty() && payPhotoBonus()) return true;
  pageTabs(Length(s.list1_));
  const IntArray tab = shownTab();
  s.ScrollControl(tab.Length(), SHOW_BOOK_H);
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  if (!s.canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || s.select_ < 0 || s.select_ >= tab.Length()) return true;
  const auto found = [&app](int32_t id) {
    const auto creature = RecordAt(app.creatureData_, id);
    return creature && creature->state_ == BaseData::STATE_FINDED;
  };
  if (!found(tab[s.select_])) return true;
  std::vector<int32_t> entries;
  for (int32_t i = 0; i < tab.Length(); ++i) {
    if (found(tab[i])) entries.push_back(tab[i]);
  }
  return openBook(TYPE_CREATURE_BOOK, s.select_, entries);
}

bool SubForm::Books::updateCreatureBook() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  const int32_t pages = Length(s.list1_);
  const int32_t old = s.page_;
  if (pages > 0) {
    if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = (s.page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = (s.page_ + 1) % pages;
  }
  ++s.frame_;
  if (s.page_ != old) {
    // Paging renders nothing: the next page's photograph waits for an
    // update that stays on it.
    if (s.imgTmp_) s.imgTmp_->Dispose();
    // The empty pointer is what sends the next update without a page change into the branch that
    // makes the photograph.
    s.imgTmp_.reset();
  } else if (!s.imgTmp_) {
    const auto creature = RecordAt(app.creatureData_, EntryAt(s.list1_, s.page_));
    const auto stage = creature ? RecordAt(app.stageData_, creature->photoBestStage_) : nullptr;
    // A best rank of -1 makes no photograph. The page then stays without one, and the test is
    // repeated on each update spent there.
    if (creature && stage && creature->photoBestRank_ != -1) {
      s.imgTmp_ = app.MakePhoto(creature, stage, creature->photoBestRank_);
      // frame_ counts updates since the photograph was made, so it restarts here and not when the
      // page turns.
      s.frame_ = 0;
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the attribute chart -------------------------------------------------------

void SubForm::Books::initAttributeChart() {
  const auto& attributes = AppData::GetInstance().attributeData_;
  std::vector<int32_t> attack;
  std::vector<int32_t> body;
  for (int32_t i = 0; i < attributes.Length(); ++i) {
    if (!attributes[i]) continue;
    // Two separate tests, not a choice: an attribute with both flags goes into both lists.
    if (attributes[i]->Check(AttributeData::FLAG_ATTACK)) attack.push_back(i);
    if (attributes[i]->Check(AttributeData::FLAG_BODY)) body.push_back(i);
  }
  s.list1_ = ToArray(attack);
  s.list2_ = ToArray(body);
}

bool SubForm::Books::updateAttributeChart() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  const int32_t count = Length(s.list1_);
  if (count > 0) {
    // The cursor runs over the attack attributes only; list2_ has no cursor here. The wrap works
    // as in pageTabs, so up from row 0 of 5 gives row 4.
    if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = (s.select_ + count - 1) % count;
    if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = (s.select_ + 1) % count;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

}  // namespace game
