// The pilot detail engine and the pilot list. One engine pages through the
// pilots of list1_ on three pages for every detail type; the types differ
// only in what they list, in what select does to the shown pilot and in
// what their soft labels do. A child screen's answer is read in the first
// update after it closed (dialog_), before any key.

#include <algorithm>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

// Fills, pages and answers for the pilot screens. initChara builds list1_ and tabs_ from the
// screen's type; updateChara then reads a closed child through readCharaChild, moves page_ and
// scrollValue_, and hands the select key to selectChara and other input to charaSoftKeys. Those
// two open children through openCharaChild, which parks the child in dialog_ so that a later
// update can read its result_. The shown pilot is looked up anew through GetShownChara, since
// page_ and list1_ change between updates. The list screen shares the fields but runs its own loop
// in updateCharaList.
IntArray CharaIdsOf(const std::vector<std::shared_ptr<Character>>& pilots) {
  IntArray ids(static_cast<int32_t>(pilots.size()));
  for (size_t i = 0; i < pilots.size(); ++i) ids[static_cast<int32_t>(i)] = pilots[i] ? pilots[i]->id_ : -1;
  return ids;
}

// The plain list 0 to n - 1, for the screens whose pilots come from the packs of ary1_ and not
// from the pilot table.
IntArray CharaPositions(size_t n) {
  IntArray list(static_cast<int32_t>(n));
  for (int32_t i = 0; i < list.Length(); ++i) list[i] = i;
  return list;
}

bool CharaListEmpty(const IntArray& list) { return list.IsNull() || list.Length() == 0; }

// index must be a valid position of a non-empty list: the result has room for exactly one element
// fewer, so an index that matches nothing would write past its end.
IntArray CharaListWithout(const IntArray& list, int32_t index) {
  IntArray out(list.Length() - 1);
  for (int32_t i = 0, j = 0; i < list.Length(); ++i) {
    if (i != index) out[j++] = list[i];
  }
  return out;
}

String CharaNameOf(const std::shared_ptr<Character>& chara) { return chara ? chara->name_ : String(u""); }

}  // namespace

// A cost of 1230 after two renewals gives 1230 + 246 = 1476, cut to 1450. For a friend's pilot the
// cost is halved first: 615 + 123 = 738, cut to 700.
int32_t SubForm::MercenaryRenewalPrice(const Character& chara, bool friendsPilot) {
  int32_t price = chara.GetMercenaryCost();
  if (friendsPilot) price /= 2;
  // 10 % more per earlier renewal, in 32-bit steps, down to a multiple of 50.
  return (price + chara.contractContinue_ * price * 10 / 100) / 50 * 50;
}

// An entry of list1_ is a position in ary1_ for the recruit and arena screens and a pilot id, used
// as index into characters_, for the others. Every failed lookup gives null, including the -1 that
// stands for a missing pilot, so callers need just one check.
std::shared_ptr<Character> SubForm::GetShownChara() const {
  if (CharaListEmpty(list1_) || page_ < 0 || page_ >= list1_.Length()) return nullptr;
  const int32_t entry = list1_[page_];
  if (entry < 0) return nullptr;
  if (type_ == TYPE_CHARA_RECRUIT || type_ == TYPE_ARENA_CHARA_INFO) {
    if (static_cast<size_t>(entry) >= ary1_.size() || !ary1_[static_cast<size_t>(entry)]) return nullptr;
    return ary1_[static_cast<size_t>(entry)]->GetChara();
  }
  const auto& table = AppData::GetInstance().characters_;
  if (table.IsNull() || entry >= table.Length()) return nullptr;
  return table[entry];
}

void SubForm::initChara() {
  AppData& app = AppData::GetInstance();
  if (type_ == TYPE_CHARALIST) {
    // A list or tab set handed in by the opener is kept; the members are the fallback.
    if (CharaListEmpty(list1_)) list1_ = CharaIdsOf(app.members_);
    if (CharaListEmpty(tabs_)) tabs_ = IntArray{CHARALISTPAGE_MAIN, CHARALISTPAGE_STATUS1, CHARALISTPAGE_STATUS2};
    return;
  }
  switch (type_) {
    case TYPE_CHARA_RECRUIT: list1_ = CharaPositions(ary1_.size()); break;
    case TYPE_MERCENARY_EXPIRED:
      // Without a pilot the list still has one entry, -1, which GetShownChara turns into null. The
      // price is fixed here in value1_, and selectChara checks the money against it.
      list1_ = IntArray{chara_ ? chara_->id_ : -1};
      value1_ = chara_ ? MercenaryRenewalPrice(*chara_, app.CheckFriend(chara_->belongTeamId_)) : 0;
      break;
    case TYPE_CHARA_LAYOFF: list1_ = CharaIdsOf(app.GetMercenaries()); break;
    case TYPE_PUPIL_SELECT:
    case TYPE_PUPIL_DELETE: list1_ = CharaIdsOf(app.pupilList_); break;
    case TYPE_ARENA_CHARA_INFO:
      list1_ = CharaPositions(ary1_.size());
      for (size_t i = 0; i < ary1_.size(); ++i) {
        // Opens on the page of the pilot handed in. The comparison is by object, as the entries of
        // list1_ are positions here and say nothing about ids.
        if (ary1_[i] && chara_ && ary1_[i]->GetChara() == chara_) {
          page_ = static_cast<int32_t>(i);
          break;
        }
      }
      break;
    default:
      // updateCharaList hands its own list to the detail screen before init, so a filled list has
      // to survive this.
      if (CharaListEmpty(list1_)) list1_ = CharaIdsOf(app.members_);
      break;
  }
  if (chara_ && type_ != TYPE_ARENA_CHARA_INFO) {
    for (int32_t i = 0; i < list1_.Length(); ++i) {
      if (list1_[i] == chara_->id_) {
        page_ = i;
        break;
      }
    }
  }
  if (type_ == TYPE_PILOT_SELECT || type_ == TYPE_CHARA_INFO) {
    // Makes select on a TYPE_CHARA_INFO screen open the training; with 0 it would open the skill
    // acquisition (see selectChara).
    select2_ = 1;
    // The equipment talk comes once a game, over the first equipment in
    // stock.
    if (!app.CheckAlreadyEvent(AppData2::EVENT_EQUIP_INTRO)) {
      for (const auto& data : app.itemData_) {
        if (data && data->IsEquip() && data->GetStock() >= 1) {
          app.ExecEvent(AppData2::EVENT_EQUIP_INTRO, data->GetName());
          break;
        }
      }
    }
  }
  tabs_ = IntArray{CHARAINFOPAGE_MAIN, CHARAINFOPAGE_EQUIP, CHARAINFOPAGE_ABILITY};
}

// The pilot is passed as a shared pointer the caller holds, so it can still be read after Layoff
// has taken it out of the game's lists.
void SubForm::layoffShown(const std::shared_ptr<Character>& pilot, bool pupilTalk) {
  AppData& app = AppData::GetInstance();
  app.Layoff(pilot);
  // Written before the talk starts, so that the event or script already finds the right pilot in
  // the save.
  if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = pilot->id_;
  // The farewell is chosen in order: the pupil's return if the caller allows it, then the pilot's
  // own script, then one of ten common events by the last digit of the id. Pilot 37 gets
  // EVENT_RETIRE1 + 7.
  if (pupilTalk && pilot->type_ == Character::TYPE_PUPIL) {
    app.ExecEvent(AppData2::EVENT_PUPIL_RETURN);
  } else if (!pilot->layoffScript_.IsNull() && pilot->layoffScript_.Length() > 0) {
    app.ExecuteScript(pilot->layoffScript_, true, String(), IntArray(), 0);
  } else {
    app.ExecEvent(AppData2::EVENT_RETIRE1 + pilot->id_ % 10);
  }
}

// Closes the screen when the last pilot has gone. Otherwise page_ stays, which shows the next
// pilot, or steps back at the end: on page 4 of five pilots it becomes 3. False means that the
// screen goes on.
bool SubForm::dropShownFromList() {
  list1_ = CharaListWithout(list1_, page_);
  if (list1_.Length() == 0) return Pop(-1);
  page_ = std::min(page_, list1_.Length() - 1);
  return false;
}

// Creates and remembers the child but does not push it, so the caller can still set arg1_, item_
// or skill_ before FormBase::Push shows it.
std::shared_ptr<SubForm> SubForm::openCharaChild(int32_t type, const std::shared_ptr<Character>& pilot) {
  dialog_ = type == TYPE_CHARA_COMMAND_MENU ? std::make_shared<SubForm>(type, 0, GameView::GetInstance().GetHeight())
                                            : std::make_shared<SubForm>(type);
  dialog_->chara_ = pilot;
  return dialog_;
}

// A value ends the update with that answer; nullopt lets updateChara go on to the keys.
std::optional<bool> SubForm::readCharaChild() {
  AppData& app = AppData::GetInstance();
  // Taken out of dialog_ first, because handling the answer may push a new dialog into it.
  // Clearing it afterwards would lose that dialog.
  const std::shared_ptr<SubForm> child = std::move(dialog_);
  dialog_.reset();
  const int32_t r = child->result_;
  const auto shown = GetShownChara();
  // Tested by id before the branches by type, so that this question is not taken for one of the
  // screen's own dialogs further down.
  if (child->dialogId_ == DLGID_LAYOFF) {
    if (r == 0 && shown) {
      layoffShown(shown, true);
      if (dropShownFromList()) return true;
    }
  } else if (child->type_ == TYPE_EQUIP_SKILL) {
    if (r != -1 && shown && scrollSelect_ >= 0 && scrollSelect_ < shown->equipSkill_.Length()) {
      // The answer -99 empties the slot, stored as -1; the answer -1 means cancelled and was
      // sorted out above.
      shown->equipSkill_[scrollSelect_] = static_cast<int16_t>(r == -99 ? -1 : r);
    }
  } else if (child->type_ == TYPE_EQUIP_ITEM) {
    // -99 empties the slot, a row of items_ fills it; any other answer
    // names nothing and leaves the slot as it is.
    const bool row = r >= 0 && static_cast<size_t>(r) < app.items_.size();
    if (shown && (r == -99 || row)) shown->Equip(row ? app.items_[static_cast<size_t>(r)] : nullptr, scrollSelect_);
  } else if (child->type_ == TYPE_CHARA_COMMAND_MENU) {
    if (r == MENU_CHARA_LAYOFF && shown) {
      Push(LT(u"<0>さんを\n解雇します", shown->name_), BUTTONSTR_HAI_IIE, 1);
      dialog_->dialogId_ = DLGID_LAYOFF;
      return true;
    }
    if (r == MENU_JOB_CHANGE && shown) return FormBase::Push(openCharaChild(TYPE_JOB_SELECT, shown));
  } else if (type_ == TYPE_CHARA_RECRUIT) {
    if (child->type_ == TYPE_CHARA_INFO) {
      app.ExecEvent(AppData2::EVENT_RECRUIT_CONTINUE);
    } else if (child->type_ == TYPE_CHARA_LAYOFF) {
      // After a layoff the contract goes on without a second question.
      if (r != -1) {
        ThreadStart(THMODE_MERCENARY, nullptr);
      } else {
        app.ExecEvent(AppData2::EVENT_RECRUIT_CONTINUE);
      }
    } else if (child->type_ == TYPE_DIALOG && r == 0) {
      ThreadStart(THMODE_MERCENARY, nullptr);
    }
  } else if (child->type_ == TYPE_DIALOG && r == 0 && shown) {
    switch (type_) {
      case TYPE_CHARA_LAYOFF:
        layoffShown(shown, false);
        // arg1_ is 1 when the recruit screen opened this list to make room. One layoff is enough
        // then, and the answer 1 lets that screen go on with the contract.
        if (arg1_ == 1) return Pop(1);
        if (dropShownFromList()) return true;
        break;
      case TYPE_MERCENARY_EXPIRED: ThreadStart(THMODE_MERCENARY, nullptr); break;
      case TYPE_PUPIL_SELECT:
      case TYPE_PUPIL_DELETE:
        chara_ = shown;
        return Pop(1);
      default: break;
    }
  }
  // The talks and closings above may have changed what is on show, so keys are read only while
  // this screen still is.
  if (!stillShown()) return true;
  return std::nullopt;
}

bool SubForm::updateChara() {
  if (type_ == TYPE_CHARALIST) return updateCharaList();
  AppData& app = AppData::GetInstance();
  orvel::Canvas& canvas = *canvas_;
  if (dialog_) {
    if (const auto done = readCharaChild()) return *done;
  }
  // While a tool takes effect, paging and the soft labels are cut off. Select closes the screen
  // once stepToolAnimation has set switch1_.
  if (type_ == TYPE_USE_TOOL_CHARA && mode_ == 1) {
    if (switch1_ && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return Pop(-1);
    stepToolAnimation();
    return true;
  }

  const int32_t count = CharaListEmpty(list1_) ? 0 : list1_.Length();
  if (count > 0) {
    int32_t page = page_;
    // Adding count - 1 instead of subtracting 1 keeps the remainder from going negative: from page
    // 0 of three it gives 2.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page = (page + count - 1) % count;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page = (page + 1) % count;
    if (page != page_) {
      page_ = page;
      frame2_ = 0;
    }
  }
  const int32_t pages = CharaListEmpty(tabs_) ? 0 : tabs_.Length();
  if (pages > 0) {
    int32_t tab = scrollValue_;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_UP)) tab = (tab + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_DOWN)) tab = (tab + 1) % pages;
    if (tab != scrollValue_) {
      scrollValue_ = tab;
      // The slot cursor belongs to the tab, so it starts again at the top of the new one.
      scrollSelect_ = 0;
      frame2_ = 0;
    }
  }

  const auto shown = GetShownChara();
  // In the other two types the entries are positions in ary1_; taken as ids below they would
  // refresh unrelated pilots.
  const bool mine = type_ != TYPE_CHARA_RECRUIT && type_ != TYPE_ARENA_CHARA_INFO;
  if (type_ == TYPE_CHARA_INFO && shown && shown->CheckJobChange() &&
      !app.CheckAlreadyEvent(AppData2::EVENT_JOBCHANGE_INTRO)) {
    app.ExecEvent(AppData2::EVENT_JOBCHANGE_INTRO, shown->name_);
    return true;
  }
  if (mine) {
    const auto& table = app.characters_;
    // Refreshes each listed pilot, not just the shown one, so that paging meets current energy
    // values.
    for (int32_t i = 0; i < count; ++i) {
      const int32_t id = list1_[i];
      if (id >= 0 && !table.IsNull() && id < table.Length() && table[id]) table[id]->UpdateEnergy();
    }
  }
  // stepToolAnimation works on chara_, so it has to follow the page until the tool is used.
  if (type_ == TYPE_USE_TOOL_CHARA) chara_ = shown;

  if (!canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) return charaSoftKeys(shown);
  if (!shown) return true;
  return selectChara(shown);
}

bool SubForm::charaSoftKeys(const std::shared_ptr<Character>& shown) {
  AppData& app = AppData::GetInstance();
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    if (type_ == TYPE_PUPIL_SELECT || type_ == TYPE_PUPIL_DELETE) {
      chara_ = shown;
      return Pop(-1);
    }
    if (type_ == TYPE_MERCENARY_EXPIRED) return Push(LT(u"<0>さんとの\n契約を終了します", CharaNameOf(shown)));
    return Pop(-1);
  }
  if (type_ == TYPE_MERCENARY_EXPIRED && shown && app.IsPushSoftLabel(AppData::SOFT_SINAI)) {
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = shown->id_;
    app.ExecEvent(AppData2::EVENT_MERCENARY_FIN, shown->name_);
    app.Layoff(shown);
    return Pop(-1);
  }
  if (type_ == TYPE_CHARA_RECRUIT && app.IsPushSoftLabel(AppData::SOFT_TEAM)) {
    app.ExecEvent(AppData2::EVENT_RECRUIT_TEAM);
    // With arg1_ at 1 the select key does nothing there (see selectChara), and with no pilot given
    // the child lists the members.
    openCharaChild(TYPE_CHARA_INFO, nullptr)->arg1_ = 1;
    return FormBase::Push(dialog_);
  }
  if (type_ == TYPE_CHARA_INFO && shown && app.IsPushSoftLabel(AppData::SOFT_COMMAND)) {
    return FormBase::Push(openCharaChild(TYPE_CHARA_COMMAND_MENU, shown));
  }
  // Mercenaries are left out: their items and skills can't be changed here.
  if (shown && !shown->IsMercenary() && canvas_->CheckKeyPulse(orvel::Canvas::KEY_USER1)) {
    const int32_t tab = tabs_.IsNull() || scrollValue_ >= tabs_.Length() ? -1 : tabs_[scrollValue_];
    if (tab == CHARAINFOPAGE_EQUIP) {
      const auto child = openCharaChild(TYPE_EQUIP_ITEM, shown);
      child->arg1_ = scrollSelect_;
      if (scrollSelect_ >= 0 && scrollSelect_ < shown->equips_.Length()) child->item_ = shown->equips_[scrollSelect_];
      return FormBase::Push(child);
    }
    if (tab == CHARAINFOPAGE_MAIN) {
      const auto child = openCharaChild(TYPE_EQUIP_SKILL, shown);
      const int32_t skill = scrollSelect_ >= 0 && scrollSelect_ < shown->equipSkill_.Length()
                                ? shown->equipSkill_[scrollSelect_]
                                : -1;
      const auto& skills = app.skillData_;
      if (skill >= 0 && !skills.IsNull() && skill < skills.Length()) child->skill_ = skills[skill];
      return FormBase::Push(child);
    }
  }
  // -99 is the answer for taking the pilot off, apart from -1 for going back and from the pilot's
  // id that selectChara returns.
  if (type_ == TYPE_PILOT_SELECT && app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) return Pop(-99);
  return true;
}

bool SubForm::selectChara(const std::shared_ptr<Character>& shown) {
  AppData& app = AppData::GetInstance();
  const int32_t tab = tabs_.IsNull() || scrollValue_ >= tabs_.Length() ? -1 : tabs_[scrollValue_];
  const auto open = [this, &shown](int32_t type) { return FormBase::Push(openCharaChild(type, shown)); };
  switch (type_) {
    case TYPE_CHARA_INFO:
    case TYPE_PILOT_SELECT:
      if (type_ == TYPE_CHARA_INFO && arg1_ == 1) return true;
      if (tab == CHARAINFOPAGE_ABILITY) {
        if (shown->IsMercenary()) return Push(LT(u"傭兵のスキルは変更出来ません"));
        return open(TYPE_ACQUIRE_SKILL);
      }
      if (type_ == TYPE_CHARA_INFO) return open(select2_ != 0 ? TYPE_TRAINING : TYPE_ACQUIRE_SKILL);
      // A mercenary with no sorties left can't be chosen; own pilots skip this test.
      if (shown->IsMercenary() && shown->GetSortieRemain() < 1) return Push(LT(u"出撃可能回数が\n残っていません"));
      chara_ = shown;
      return Pop(shown->id_);
    case TYPE_CHARA_RECRUIT: {
      // Indexing without checks works because shown is not null, which means GetShownChara has
      // already checked this same entry.
      const auto& pack = ary1_[static_cast<size_t>(list1_[page_])];
      const int32_t price = pack->opt_.empty() ? 0 : pack->opt_[0];
      if (!app.CheckMoney(price)) return Push(LT(u"契約金が不足しています"));
      if (app.GetMercenaryNum() < AppData::GetMercenaryMax()) {
        return Push(LT(u"<0>さんと\n契約します", shown->name_), BUTTONSTR_HAI_IIE);
      }
      app.ExecEvent(AppData2::EVENT_RECRUIT_MAX, shown->name_);
      // With no place left the player must lay off a mercenary first; arg1_ = 1 makes that screen
      // close after one layoff, and readCharaChild then starts the contract.
      openCharaChild(TYPE_CHARA_LAYOFF, nullptr)->arg1_ = 1;
      return FormBase::Push(dialog_);
    }
    case TYPE_CHARA_LAYOFF: return Push(LT(u"<0>さんを\n解約します", shown->name_), BUTTONSTR_HAI_IIE, 1);
    case TYPE_CHARA_JOB: {
      const int32_t next = shown->GetNextJobLevel();
      // GetNextJobLevel answers -1 when there is no next job, which would otherwise pass the level
      // test for every pilot.
      if (next != -1 && shown->level_ >= next) return open(TYPE_JOB_SELECT);
      return true;
    }
    case TYPE_MERCENARY_EXPIRED:
      if (!app.CheckMoney(value1_)) return Push(LT(u"契約金が不足しています"));
      return Push(LT(u"傭兵契約を更新します"), BUTTONSTR_HAI_IIE);
    case TYPE_PUPIL_SELECT: {
      const auto current = app.GetPupil();
      if (!current) return Push(LT(u"<co=60,100,200><0></co>さんを\n呼び戻します", shown->name_), BUTTONSTR_HAI_IIE);
      const String text = Replace(LT(u"<co=60,100,200><0></co>さんと\n<1>さんを交代します"), u"<0>", shown->name_);
      return Push(Replace(text, u"<1>", current->name_), BUTTONSTR_HAI_IIE);
    }
    case TYPE_PUPIL_DELETE:
      return Push(LT(u"<co=60,100,200><0></co>さんの\n登録を削除します", shown->name_), BUTTONSTR_HAI_IIE, 1);
    case TYPE_USE_TOOL_CHARA: startToolUse(shown); return true;
    default: return true;
  }
}

bool SubForm::updateCharaList() {
  orvel::Canvas& canvas = *canvas_;
  const int32_t count = CharaListEmpty(list1_) ? 0 : list1_.Length();
  if (dialog_) {
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->type_ == TYPE_CHARA_INFO) {
      if (child->result_ == 0) return Pop(-1);
      // The cursor follows the pilot last paged to in the detail screen, and ScrollUpdate then
      // fits the scroll position to it.
      select_ = child->page_;
      ScrollUpdate(count, SHOW_CHARALIST_H);
    }
  }
  ScrollControl(count, SHOW_CHARALIST_H);
  const int32_t pages = CharaListEmpty(tabs_) ? 0 : tabs_.Length();
  if (pages > 0) {
    // In the list page_ is the tab and select_ the row, whereas in the detail screens page_ is the
    // pilot and scrollValue_ the tab.
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) page_ = (page_ + pages - 1) % pages;
    if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) page_ = (page_ + 1) % pages;
  }
  if (count > 0 && canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    const auto child = openCharaChild(TYPE_CHARA_INFO, nullptr);
    child->list1_ = list1_;
    child->page_ = select_;
    child->arg2_ = -1;
    child->arg1_ = arg1_;
    return FormBase::Push(child);
  }
  if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

}  // namespace game
