// The interpreter of one script row: each command changes the game state,
// opens a screen, or both. A command whose screen or rule belongs to a part
// of the game this build does not hold fails with an error naming it, before
// it changes anything.

#include <memory>

#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/Hangar.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/online/CoinManager.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/QuestData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/StageData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::JInteger;
using orvel::StringUtil;
using E = EventData;

// A record of a table by index; an index outside the table or naming no
// record is an error of the data.
template <class T>
T& Record(const Array<std::shared_ptr<T>>& table, int32_t index) {
  // The null table is tested before its length is read, so bad data ends in one kind of error that
  // names the index.
  if (table.IsNull() || index < 0 || index >= table.Length() || !table[index]) {
    throw sys::ArgumentOutOfRangeException(u"no record " + JInteger::ToString(index));
  }
  return *table[index];
}

// For callers that hand the record on to a screen or a model object and need shared ownership; the
// others use the plain reference from Record.
template <class T>
std::shared_ptr<T> RecordPtr(const Array<std::shared_ptr<T>>& table, int32_t index) {
  Record(table, index);
  return table[index];
}

String StringText(int32_t index) { return E::StringTable()[index]; }

// The texts from element k: args itself when the row ends before k, else
// the string-table texts k to the end, each filled from args, joined with a
// tab.
String TextsFrom(const IntArray& row, int32_t k, const String& args) {
  // The row {SCR_TALK, 5, 12, 13} with k = 2 gives texts 12 and 13 with a tab between them, while
  // {SCR_TALK, 5} passes args through unchanged.
  if (row.Length() <= k) return args;
  String out(u"");
  for (int32_t i = k; i < row.Length(); ++i) {
    if (i > k) out = out + u"\t";
    out = out + StringUtil::Replace(StringText(row[i]), args);
  }
  return out;
}

// The flag mask of {8|9|7, low [, high]}: the low word zero-extended, so a
// low word with bit 31 set names only bit 31, and high shifted by 31.
int64_t FlagMask(int32_t low, bool hasHigh, int32_t high) {
  // Going through uint32_t matters: a negative low word widened directly would set the upper 32
  // bits as well.
  int64_t mask = static_cast<int64_t>(static_cast<uint32_t>(low));
  // The shift is 31, not 32, so bit 0 of high falls on bit 31 of the mask. Low 4 with high 2 gives
  // 4 + 4294967296 = 4294967300. Shifting unsigned keeps a high word with its top bit set well
  // defined.
  if (hasHigh) mask |= static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(high)) << 31);
  return mask;
}

// The form at index 0 is the screen beneath all the others. It is null when no form is open, so
// callers test it.
FormPtr Bottom() {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || manager->GetFormsNum() == 0) return nullptr;
  return manager->GetForm(0);
}

// Shows the message in debug builds only; callers throw afterwards in either case.
void ScriptArgumentFailure(const String& text) {
  if (!orvel::Config::DEBUG) return;
  auto dialog = std::make_shared<orvel::Dialog>(orvel::Dialog::DIALOG_INFO, u"ｴﾗｰ");
  dialog->SetText(text);
  dialog->Show(nullptr);
}

}  // namespace

// first is the index of the low word, which must exist. The high word is used only if the row goes
// on after it.
int64_t AppDataEvents::ScriptFlagMask(const IntArray& row, int32_t first) {
  const bool hasHigh = row.Length() > first + 1;
  return FlagMask(row[first], hasHigh, hasHigh ? row[first + 1] : 0);
}

// Replaces references to int arguments by their values. With argi {7, 3}, an element that refers
// to argument 1 becomes 3. The whole row is bound before the command starts, so a bad reference
// throws while the game state is still unchanged.
IntArray AppDataEvents::bindArguments(const IntArray& scr, const IntArray& argi) {
  // The script's own row is kept intact by working on a clone, since a later run may bind other
  // values.
  IntArray row = scr.Clone();
  // Element 0 is the command itself and is never taken as a reference.
  for (int32_t i = 1; i < row.Length(); ++i) {
    const int32_t index = E::GetArgumentIndex(row[i]);
    // A negative index marks a plain value, which stays as written.
    if (index < 0) continue;
    if (argi.IsNull()) {
      ScriptArgumentFailure(StringUtil::Replace(
          u"スクリプトの実行に失敗しました。整数引数への参照が null です。(scrId=<0>)", JInteger::ToString(row[0])));
      throw sys::NullReferenceException(u"script row " + JInteger::ToString(row[0]) +
                                        u" refers to an int argument of a run without any");
    }
    if (index >= argi.Length()) {
      ScriptArgumentFailure(StringUtil::Replace(
          u"スクリプトの実行に失敗しました。整数引数への参照番号が範囲外です。<0>/<1> (scrId=<2>)",
          JInteger::ToString(index) + u"\t" + JInteger::ToString(argi.Length()) + u"\t" +
              JInteger::ToString(row[0])));
      throw sys::IndexOutOfRangeException(u"script row " + JInteger::ToString(row[0]) + u" refers to int argument " +
                                          JInteger::ToString(index) + u" of " + JInteger::ToString(argi.Length()));
    }
    row[i] = argi[index];
  }
  return row;
}

FormPtr AppDataEvents::ExecuteScript(const IntArray& scr, bool popup, const String& args, const IntArray& argi,
                               const IntTable& script) {
  // An empty row is accepted even without a game, so this test comes before the one for save_.
  if (scr.IsNull() || scr.Length() == 0) return nullptr;
  // The commands read save_ without testing it again, so a run outside a game has to stop here.
  if (!save_) throw sys::InvalidOperationException(u"script rows run only in a game");
  return runCommand(bindArguments(scr, argi), popup, args, argi, script);
}

// Expects a row already bound by ExecuteScript. Returns the form the command opened for the script
// to wait on, or null when the script may go on at once.
FormPtr AppDataEvents::runCommand(const IntArray& row, bool popup, const String& args, const IntArray& argi,
                            const IntTable& script) {
  const int32_t len = row.Length();
  auto a = [&row](int32_t i) { return row[i]; };
  // A null form is allowed and pushes nothing; SCR_BUILD relies on this after building a floor
  // directly.
  auto push = [this](const std::shared_ptr<SubForm>& form) -> FormPtr {
    if (!form) return nullptr;
    App().Push(form);
    return form;
  };
  // The lines of talk entry talk, filled from texts, without the first four
  // fields.
  auto talkLines = [this](int32_t talk, const String& texts) {
    // Placeholders are filled before the split. An entry of 6 fields yields fields 4 and 5 as
    // lines, and one of 4 or fewer yields none.
    const StringArray fields = StringUtil::Split(StringUtil::Replace(talks_[talk], texts), u"\t", false, false, false);
    std::vector<String> lines;
    for (int32_t i = 4; i < fields.Length(); ++i) lines.push_back(fields[i]);
    return lines;
  };

  switch (row[0]) {
    case E::SCR_MONEY: {
      const int32_t report = len > 2 ? a(2) : REPORT_ETC;
      // A negative amount is a payment: -500 calls SubMoney(500). It is widened to 64 bits before
      // the sign changes, as the lowest 32-bit value has no positive counterpart.
      if (a(1) < 0) {
        SubMoney(-static_cast<int64_t>(a(1)), report);
      } else {
        AddMoney(a(1), report);
      }
      return nullptr;
    }
    case E::SCR_EVENT:
      return ExecEvent(a(1), args, argi);
    case E::SCR_TALK:
      return push(SubForm::MakeTalkForm(a(1), TextsFrom(row, 2, args)));
    case E::SCR_DIALOG: {
      const auto lines = talkLines(a(1), TextsFrom(row, 2, args));
      // Each line opens a dialog of its own and the last one is returned; an entry without lines
      // returns null.
      FormPtr last;
      for (const String& line : lines) last = push(SubForm::MakeDialog(line));
      return last;
    }
    case E::SCR_NEWS: {
      const int32_t news = a(1);
      // The type is looked up before the back number is added, and only real news gets the extra
      // announcement.
      const bool isNews = newsTypes_[news] == NEWSTYPE_NEWS;
      backnumber_.emplace_back(news, args);
      if (isNews) push(SubForm::MakeDialog(MyFormBase::LT(u"<0>最新号\nが発行されました", String(u"zeruvudor"))));
      return push(SubForm::MakeNews(news, args));
    }
    case E::SCR_EVTMSG:
      return push(SubForm::MakeEvent(eventMsgs_[a(1)], TextsFrom(row, 2, args)));
    case E::SCR_DELAY:
      // A delay row has no effect of its own when it is run as a single command.
      return nullptr;
    case E::SCR_WAIT: {
      auto form = SubForm::MakeWait(a(1));
      if (len > 2 && a(2) == 1) form->waitArg_ = 1;
      return push(form);
    }
    case E::SCR_FLAG_ON:
      On(ScriptFlagMask(row, 1));
      return nullptr;
    case E::SCR_FLAG_OFF:
      Off(ScriptFlagMask(row, 1));
      return nullptr;
    case E::SCR_ITEM: {
      const auto item = RecordPtr(itemData_, a(1));
      // With a fourth element of 1 the item is announced and marked new, but Find is not called
      // here, so the record stays unfound. Otherwise Find handles the discovery.
      if (len >= 4 && a(3) == 1) {
        App().AddPopupMessage(POPUP_ASSIST, MyFormBase::LT(u"『<co=0,0,200><0></co>』を入手しました", item->name_));
        if (item->state_ == BaseData::STATE_UNFINDED) item->new_ = true;
      } else {
        item->Find(true);
      }
      // The stock rises by one on both paths; only lunch items go on to open a screen.
      item->AddStock(1);
      if (item->category_ != ItemData::CATEGORY_LUNCH) return nullptr;
      auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_LUNCH);
      form->itemData_ = item;
      return push(form);
    }
    case E::SCR_CHARACTER:
      Record(characters_, a(1)).Find();
      return nullptr;
    case E::SCR_QUEST_PRIZE:
      // A quest that GetQuest does not return is passed over without an error.
      if (const auto quest = GetQuest(a(1))) quest->AcquirePrize();
      return nullptr;
    case E::SCR_PARTY_JOIN: {
      const auto chara = RecordPtr(characters_, a(1));
      chara->Find();
      Employ(chara);
      // Set after Employ, so the 12 holds whatever Employ may have stored.
      chara->mercenarySortieMax_ = 12;
      auto form = std::make_shared<SubForm>(SubForm::TYPE_EMPLOY);
      form->chara_ = chara;
      push(form);
      // On the field map the character also joins the squadron there.
      if (const auto field = std::dynamic_pointer_cast<FieldForm>(Bottom())) App().JoinFieldSquadron(*field, chara);
      return form;
    }
    case E::SCR_QUEST:
      Record(questData_, a(1)).Find();
      return nullptr;
    case E::SCR_EMPHASIS:
    case E::SCR_ERASE_ROOMOBJ:
      roomObjectCommand(row);
      return nullptr;
    case E::SCR_RANKUP: {
      // A row without a number means one rank.
      const int32_t up = len == 1 ? 1 : a(1);
      auto form = std::make_shared<SubForm>(SubForm::TYPE_RANKUP);
      // Both values are read before RankUp changes the rank: at rank 7 with up 2 the screen gets 7
      // and 9.
      form->value1_ = save_->ints[SAVEI_RANK];
      form->value2_ = save_->ints[SAVEI_RANK] + up;
      push(form);
      RankUp(up);
      return form;
    }
    case E::SCR_STAMINA:
      save_->ints[SAVEI_STAMINA] = GetStaminaMax();
      // The time is renewed with the refill, so recovery is not counted from an older moment.
      save_->lngs[SAVEL_STAMINA_TIME] = GetTimeMillis();
      // The heal event follows by default; a second element other than 1 leaves it out.
      if (len == 1 || a(1) == 1) ExecEvent(EVENT_STAMINA_HEAL);
      return nullptr;
    case E::SCR_FIELD: {
      AreaData& area = Record(areaData_, a(1));
      // An area no longer in state 0 was opened earlier, so repeating the row shows no second
      // screen.
      if (area.state_ != 0) return nullptr;
      area.Find(popup);
      auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_FIELD);
      form->area_ = areaData_[a(1)];
      return push(form);
    }
    case E::SCR_STAGE: {
      StageData& stage = Record(stageData_, a(1));
      // Like areas, stages are opened once; a later row neither resets the state nor repeats the
      // message.
      if (stage.state_ != 0) return nullptr;
      stage.ChangeState(1);
      if (popup) App().AddPopupMessage(POPUP_ASSIST, MyFormBase::LT(u"探検先『<co=60,100,200><0></co>』が追加", stage.name_));
      return nullptr;
    }
    case E::SCR_ARRIVAL: {
      const int32_t code = a(1);
      // One number names three tables by thousands: 5 is item 5, 1005 is part 5 and 2005 is
      // aircraft 5. A code outside 0 to 2999 does nothing.
      if (code >= 0 && code < 1000) {
        const auto item = std::make_shared<Item>(RecordPtr(itemData_, code));
        item->SetRandomQuality(0);
        AddShopGoods(DataPack(item), len > 2 ? a(2) : 1, false);
        return nullptr;
      }
      if (code >= 1000 && code < 2000) {
        const auto parts = std::make_shared<Parts>(RecordPtr(partsData_, code - 1000));
        parts->SetRandomAttribute();
        // A given attribute has to be set after the random one, which would otherwise overwrite
        // it.
        if (len > 3) parts->attribute_ = a(3);
        parts->SetRandomQuality();
        AddShopGoods(DataPack(parts), len > 2 ? a(2) : 1, false);
        return nullptr;
      }
      if (code >= 2000 && code < 3000) {
        AddShopGoods(DataPack(RecordPtr(airplaneData_, code - 2000)), len > 2 ? a(2) : 1, false);
      }
      return nullptr;
    }
    case E::SCR_SALE: {
      const int32_t code = a(1);
      // Works on items, parts and aircraft alike. Only an unfound record is found and put on sale,
      // so a repeated row does not start the sale again.
      auto sale = [popup](auto& record) {
        if (record.state_ != BaseData::STATE_UNFINDED) return;
        record.Find(popup);
        record.StartShopSale(popup);
      };
      if (code >= 0 && code < 1000) {
        sale(Record(itemData_, code));
      } else if (code >= 1000 && code < 2000) {
        sale(Record(partsData_, code - 1000));
      } else if (code >= 2000 && code < 3000) {
        sale(Record(airplaneData_, code - 2000));
      }
      return nullptr;
    }
    case E::SCR_BUILD: {
      const auto floor = RecordPtr(floorData_, a(1));
      int32_t n = len > 2 ? a(2) : 1;
      // Remembered before Find below changes the state, because the choice of screen and the
      // automatic build both depend on it.
      const bool unfound = floor->state_ == BaseData::STATE_UNFINDED;
      std::shared_ptr<SubForm> form;
      // The floor is built at once if it builds itself on first discovery or if the fourth element
      // is 1; otherwise a screen presents it.
      if ((floor->Check(FloorData::FLAG_AUTO_BUILD) && unfound) || (len > 3 && a(3) == 1)) {
        // Tested only on this path, and before the floor is expanded or found, so the error leaves
        // the game unchanged.
        if (!hangar_) throw sys::InvalidOperationException(u"script command 23 builds a floor of a game without a hangar");
        hangar_->ExpandFloor();
        hangar_->BuildFloor(a(1), nullptr, true, 0);
        // The floor just built uses up one of the n: of 3, a unique floor adds 2 to haveNum_ here
        // and 3 on the other path.
        --n;
      } else {
        form = std::make_shared<SubForm>(unfound ? SubForm::TYPE_NEW_FLOOR : SubForm::TYPE_ADD_FLOOR);
        form->floorData_ = floor;
      }
      if (unfound) floor->Find(popup);
      if (floor->IsUnique()) floor->haveNum_ += n;
      return push(form);
    }
    case E::SCR_QUESTION: {
      // The texts start at element 3, since element 2 holds the dialog id.
      const auto lines = talkLines(a(1), TextsFrom(row, 3, args));
      // Only the first line becomes the question, and taking it from an empty list would be
      // undefined.
      if (lines.empty()) return nullptr;
      auto dialog = SubForm::MakeDialog(lines.front(), MyFormBase::LT(u"はい\tいいえ"));
      // A missing id or -1 falls back to the general question id.
      dialog->dialogId_ = len > 2 && a(2) != -1 ? a(2) : DLGID_QUESTION;
      // The base screen, the field map and the battle read the answer.
      const FormPtr bottom = Bottom();
      // This is a range test, so it depends on the order of the form ids between FORMID_GAME and
      // FORMID_BATTLE. On other screens the dialog still opens, but the bottom form is not given
      // it.
      if (bottom && bottom->GetId() >= FORMID_GAME && bottom->GetId() <= FORMID_BATTLE) {
        if (auto* opener = dynamic_cast<MyFormBase*>(bottom.get())) opener->dialog_ = dialog;
      }
      return push(dialog);
    }
    case E::SCR_ADV_FIN: {
      // Ends an outing as a retreat, on the field or in battle; with another screen at the bottom
      // nothing happens.
      const FormPtr bottom = Bottom();
      if (auto* field = dynamic_cast<FieldForm*>(bottom.get())) {
        field->ChangeResult(FieldForm::RESULT_RETREAT);
      } else if (auto* battle = dynamic_cast<BattleForm*>(bottom.get())) {
        battle->ChangeResult(BattleForm::BATTLERESULT_RETREAT);
      }
      return nullptr;
    }
    case E::SCR_TECHNOLOGY: {
      const auto tech = RecordPtr(technologyData_, a(1));
      // The level is raised before the screen gets the technology and before the rank update
      // starts, so both work with the new level.
      tech->level_ = tech->level_ + 1;
      auto form = std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP);
      form->technology_ = tech;
      push(form);
      StartUpdateGuildRankOrTechnology();
      return form;
    }
    case E::SCR_ADD_ITEM: {
      const int32_t num = len > 2 ? a(2) : 1;
      // A packed element is tried first, then the number is taken as a plain item index.
      // RepairTechnologyItems counts waiting gifts by the same reading, so the two must change
      // together.
      auto pack = UnpackElements(a(1));
      if (!pack) pack = std::make_shared<DataPack>(std::make_shared<Item>(RecordPtr(itemData_, a(1))));
      if (pack->type_ == DataPack::TYPE_PARTS) {
        const auto model = pack->GetParts()->GetData();
        // Each part is an object of its own, so a count of 3 makes three; 0 or less makes none.
        for (int32_t i = 0; i < num; ++i) AddStockParts(std::make_shared<Parts>(model), true);
      } else if (pack->type_ == DataPack::TYPE_ITEM) {
        const auto item = pack->GetItem();
        item->AddStock(num);
        const auto& record = item->GetData();
        // Only a gain reveals an unfound item; a row with a count of 0 or less does not.
        if (num > 0 && record && record->state_ == BaseData::STATE_UNFINDED) record->Find(true);
      }
      return nullptr;
    }
    case E::SCR_HEAL_STAMINA:
      AddStamina(GetStaminaMax() - save_->ints[SAVEI_STAMINA]);
      return nullptr;
    case E::SCR_HEAL_ENERGY:
      for (const auto& c : characters_) {
        if (c) c->energy_ = c->GetEnergyMax();
      }
      return nullptr;
    case E::SCR_POINT:
      AddPoint(a(1));
      return nullptr;
    case E::SCR_MEDAL:
      AddMedal(a(1), len > 2 ? a(2) : MyCoin::LOGTYPE_GAME, IntArray());
      return nullptr;
    case E::SCR_RECIPE: {
      const ItemData& item = Record(itemData_, a(1));
      // The event receives the item's name as its text and the item's id as int argument 0.
      return ExecEvent(EVENT_RECIPE_LUNCH, item.name_, IntArray{item.id_});
    }
    case E::SCR_TRAINING: {
      TrainingData& training = Record(trainingData_, a(1));
      training.Find();
      auto form = std::make_shared<SubForm>(SubForm::TYPE_NEW_TRAINING);
      form->training_ = trainingData_[a(1)];
      return push(form);
    }
    case E::SCR_GIFT:
      return giftCommand(row, SubForm::TYPE_GIFT, script);
    case E::SCR_DECORATION: {
      DecorationData& deco = Record(decorationData_, a(1));
      if (deco.state_ == 0) deco.state_ = 1;
      // Set even when the decoration was known before; only the state is limited to its first
      // change.
      deco.acquireOk_ = true;
      // The screen opens by default, and a third element of 0 suppresses it.
      if (len < 3 || a(2) != 0) {
        auto form = std::make_shared<SubForm>(SubForm::TYPE_ACQUIRE_DECORATION);
        form->decoration_ = decorationData_[a(1)];
        return push(form);
      }
      return nullptr;
    }
    case E::SCR_TEAM_RATING_UP:
      return push(std::make_shared<SubForm>(SubForm::TYPE_RATING_UP));
    case E::SCR_VISITOR: {
      const int32_t chara = a(1);
      // The shown guest must exist before the guest changes.
      const auto shown = len >= 3 && a(2) == 1 ? RecordPtr(characters_, chara) : nullptr;
      SetGuestChara(chara, true);
      if (!shown) return nullptr;
      auto form = std::make_shared<SubForm>(SubForm::TYPE_GUEST);
      form->chara_ = shown;
      return push(form);
    }
    case E::SCR_FENNO:
      return giftCommand(row, SubForm::TYPE_WAIRO_GIFT, script);
    case E::SCR_RESIDENT_TALK:
      Record(residentTalkData_, a(1)).Find();
      return nullptr;
    case E::SCR_SPECIAL_TALK: {
      const int32_t n = GetDelayId(script);
      // The id of the whole script says whose talk it is: 10007 / 10000 is 1 and 10007 % 1000 is
      // 7, so character 7 is meant.
      if (n / 10000 == 1) {
        const int32_t index = n % 1000;
        const Character& c = Record(characters_, index);
        if (!c.execTalkText_.IsNull() && c.execTalkText_.Length() > 0) {
          // A value of -1 means the character speaks the text; otherwise another character does.
          const int32_t speaker = c.execTalkChara_ == -1 ? index : c.execTalkChara_;
          return push(SubForm::MakeTalkForm(speaker, c.execTalkText_, TextsFrom(row, 1, args)));
        }
      }
      if (orvel::Config::PRINT) orvel::Log::Println(u"特殊会話の実行に失敗:" + JInteger::ToString(n) + u" が見つからない");
      return nullptr;
    }
    case E::SCR_DIRECT_TALK:
      return push(SubForm::MakeTalkForm(a(1), StringUtil::Replace(StringText(a(2)), args), String()));
    case E::SCR_SPECIAL:
      // The second element picks the action, and a number without a case here is ignored.
      switch (a(1)) {
        case 0:
        case 2:
          return deliverCommand(a(1));
        case 3:
          return push(std::make_shared<SubForm>(SubForm::TYPE_TEAM_REGIST));
        case 4:
          raiseDurabilities();
          return nullptr;
        case 5:
          return push(std::make_shared<SubForm>(SubForm::TYPE_ARENA_EXPLAIN));
        case 6:
          // The arena opens, but the script goes on at once.
          push(std::make_shared<SubForm>(SubForm::TYPE_ARENA));
          return nullptr;
        default:
          return nullptr;
      }
    case E::SCR_PHOTO_BONUS:
      return giftCommand(row, SubForm::TYPE_PHOTO_BONUS, script);
    case E::SCR_TOUCH_GUIDE: {
      const int32_t guide = a(1);
      // The range is tested before touchGuide_ is read, so an unknown guide counts as not shown.
      const bool shown = guide >= 0 && guide < TGUIDE_END && touchGuide_[guide][1] > 0;
      // With a third element of 1 the guide is set only if it was not shown before; without it the
      // guide is set again each time.
      if (len >= 3 && a(2) == 1 && shown) return nullptr;
      SetTouchGuide(guide);
      return nullptr;
    }
    case E::SCR_INSTALL:
      return push(SubForm::MakeInstallDialog(StringText(a(1)), StringText(a(2))));
    case E::SCR_LEVELCAP:
      // The cap only rises: a row with 20 leaves a cap of 30 alone.
      if (save_->ints[SAVEI_LEVELCAP] < a(1)) save_->ints[SAVEI_LEVELCAP] = a(1);
      return nullptr;
    case E::SCR_GIFT_RANDOM:
      return giftCommand(row, SubForm::TYPE_GIFT, script);
    default:
      // An unknown command is skipped without an error, so the rest of the script can go on.
      return nullptr;
  }
}

}  // namespace game
