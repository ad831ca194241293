// What a room object of the base does when tapped: the screen that belongs
// to it, a question the base screen answers by its dialog id, a story
// event, or a resident's line of talk. These bodies stand with the menus
// because they open menu screens.

#include <algorithm>
#include <exception>

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/base/GameForm.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/CampaignData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/ResidentTalkData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormPaint.h"
#include "game/model/Airplane.h"
#include "game/model/Quest.h"

namespace game {

namespace {

using orvel::JString;

// Makes a screen without showing it, so that the caller can fill in its fields before open pushes
// it.
SubFormPtr screen(int32_t type) { return std::make_shared<SubForm>(type); }

void open(const SubFormPtr& form) { AppData::GetInstance().Push(form); }

void open(int32_t type) { open(screen(type)); }

// A yes/no question; the base screen keeps it and reads the answer by id.
void ask(const String& text, int32_t dialogId) {
  // The text is translated here, so callers pass it untranslated and without filled-in values.
  auto dialog = SubForm::MakeDialog(GameText::LT(text), GameText::LT(u"はい\tいいえ"));
  dialog->dialogId_ = dialogId;
  // GameForm::AnswerDialog reads the answer from dialog_, so the question is stored there before
  // it opens.
  if (auto* base = dynamic_cast<GameForm*>(AppData::GetInstance().frmGame_.get())) base->dialog_ = dialog;
  open(dialog);
}

void exec(int32_t event) { AppData::GetInstance().ExecEvent(event); }
void exec(int32_t event, const String& arg) { AppData::GetInstance().ExecEvent(event, arg); }

// An event whose failure is of no consequence to the tap.
void execQuietly(int32_t event, const String& arg) {
  try {
    exec(event, arg);
  } catch (const std::exception&) {
    // Ignored: the tap goes on as if the event had not run.
  }
}

bool ran(int32_t event) { return AppData::GetInstance().CheckAlreadyEvent(event); }

int32_t& saveInt(int32_t slot) { return AppData::GetInstance().save_->ints[slot]; }

// Marks the guest as met in every row of the guest table that names it.
void registGuest(int32_t chara) {
  const auto& table = AppData::GUESTCHARAS;
  for (int32_t i = 0; i < table.Length(); ++i) {
    // Each row has one bit in a 32-bit value, so only rows 0 to 30 count, which keeps clear of the
    // sign bit. A guest named in row 3 sets 1 << 3, that is 8; bits already set stay set.
    if (i < 31 && !table[i].IsNull() && table[i].Length() > 0 && table[i][0] == chara) {
      saveInt(AppData::SAVEI_REGIST_GUEST) |= 1 << i;
    }
  }
}

// The painter's colours so far, by name, each in the highlight colour.
String paintColorText() {
  const AppData& app = AppData::GetInstance();
  const String colors = app.save_->strs[AppData::SAVES_PAINT_COLORS];
  if (colors.IsNull() || colors.Length() == 0) return String(u"");
  const String separator = GameText::Jp() ? GameText::LT(u"･") : String(u",");
  String text(u"");
  bool first = true;
  // The painter's own reading: what names no colour (a damaged save) is
  // left out.
  for (const IntArray& row : SubForm::Paint::ColorRows(colors, 0)) {
    const auto color = static_cast<size_t>(row[0]);
    // The cast to an unsigned type turns a negative number into a huge one, so this single test
    // covers both ends of the range.
    if (color >= AirplaneData::PAINTNAMES.size()) continue;
    if (!first) text = text + separator;
    first = false;
    text = text + u"<co=60,100,200>" + GameText::LT(AirplaneData::PAINTNAMES[color]) + u"</co>";
  }
  return text;
}

// With no aircraft owned there is nothing to paint: event 286 runs and no screen opens.
void paintPlane() {
  if (!AppData::GetInstance().airplanes_.empty()) {
    exec(285);
    open(SubForm::TYPE_PAINT_PLANE);
  } else {
    exec(286);
  }
}

// The services both guest reactions share.
bool commonGuest(int32_t chara) {
  switch (chara) {
    case 4: open(SubForm::TYPE_TANSEL_SHOP); return true;
    case 11:
      // The first visit runs event 239 in place of the screen; once it counts as run, visits open
      // the screen. The result is true either way, which tells the caller that the guest has been
      // dealt with.
      if (ran(239)) {
        open(SubForm::TYPE_POWERUP_CHARA_PLAN);
      } else {
        execQuietly(239, String());
      }
      return true;
    case 15: open(SubForm::TYPE_FLOOR_EDIT); return true;
    case 19: open(SubForm::TYPE_BELL_FIELD); return true;
    default: return false;
  }
}

}  // namespace

// Handles the two types that need no more than the type itself; any other type does nothing, and
// the result is true in every case.
bool RoomObject::Talk(int32_t type) {
  if (type == TYPE_MASTER) {
    // Recipes in stock come before recruiting. A yes in GameForm::AnswerDialog hands them over and
    // sets this count to 0, so the next tap reaches TalkRecruit.
    if (saveInt(AppData::SAVEI_RECIPE_STOCK) < 1) {
      TalkRecruit();
    } else {
      ask(u"お弁当のレシピを\n渡しますか？", GameForm::DLGID_TRANSFER_RECIPE);
    }
  } else if (type == TYPE_QUEST) {
    open(SubForm::TYPE_QUEST_LIST);
  }
  return true;
}

// Lets Talk(type_) react first, then handles the remaining types. The cases leave by break, not
// return, so that the wait at the end is set even when nothing opened.
void RoomObject::Talk() {
  Talk(type_);
  AppData& app = AppData::GetInstance();
  const auto chara = isCharaData() ? GetChara() : nullptr;
  switch (type_) {
    case TYPE_CHARA:
      if (!chara) break;
      if (chara->state_ == Character::STATE_MEMBER) {
        auto info = screen(SubForm::TYPE_CHARA_INFO);
        info->list1_ = sys::Array<int32_t>(1);
        info->list1_[0] = chara->id_;
        open(info);
      } else if (chara->id_ == 27) {
        exec(481);
      } else if (chara->id_ == 6) {
        exec(174);
        ask(u"話を聞いてあげますか？", GameForm::DLGID_FACTORY_QUEST);
      }
      break;
    case TYPE_PLANE: {
      const auto plane = GetPlane();
      const auto& owned = app.airplanes_;
      const auto at = std::find(owned.begin(), owned.end(), plane);
      // The screen is given a position in airplanes_, not the plane: the third aircraft is passed
      // as 2. A plane that is not in the list opens nothing.
      if (plane && at != owned.end()) {
        auto info = screen(SubForm::TYPE_AIRPLANE_INFO);
        info->list1_ = sys::Array<int32_t>(1);
        info->list1_[0] = static_cast<int32_t>(at - owned.begin());
        open(info);
      }
      break;
    }
    case TYPE_SHOP: {
      if (!chara) break;
      // One row for each shopkeeper who can be handed plans; stock is a slot of the save's ints.
      // With a count of 2 the question is asked; a yes brings the count to 0, and the next tap
      // opens the shop.
      struct Shop {
        int32_t chara;
        int32_t stock;
        int32_t screen;
        const char16_t* question;
        int32_t dialogId;
      };
      static constexpr std::array<Shop, 3> SHOPS = {{
          {12, AppData::SAVEI_PLAN_PLANE_STOCK, SubForm::TYPE_PLANE_SHOP, u"飛行機の設計図を\n渡しますか？",
           GameForm::DLGID_TRANSFER_PLANE},
          {13, AppData::SAVEI_PLAN_WEAPON_STOCK, SubForm::TYPE_WEAPON_SHOP, u"兵器ﾊﾟｰﾂの設計図を\n渡しますか？",
           GameForm::DLGID_TRANSFER_WEAPON},
          {25, AppData::SAVEI_PLAN_CUSTOM_STOCK, SubForm::TYPE_CUSTOM_SHOP, u"ｶｽﾀﾑﾊﾟｰﾂの設計図を\n渡しますか？",
           GameForm::DLGID_TRANSFER_CUSTOM},
      }};
      for (const Shop& shop : SHOPS) {
        if (shop.chara != chara->id_) continue;
        if (saveInt(shop.stock) < 1) {
          open(shop.screen);
        } else {
          ask(shop.question, shop.dialogId);
        }
      }
      // This shopkeeper takes no plans, so there is no row for it above and the shop opens
      // directly.
      if (chara->id_ == 26) open(SubForm::TYPE_TOOL_SHOP);
      break;
    }
    case TYPE_MECHANIC:
    case TYPE_TOBBLE:
    case TYPE_FLOOR: {
      auto info = screen(SubForm::TYPE_FLOOR_INFO);
      // Without data_ the floor is null, and the screen is opened all the same.
      info->floor_ = data_ ? data_->GetFloor() : nullptr;
      open(info);
      break;
    }
    case TYPE_GUEST: talkGuest(); break;
    case TYPE_STORE: open(SubForm::TYPE_BELONGINGS); break;
    case TYPE_SWEEP: open(SubForm::TYPE_SWEEP_ITEM); break;
    case TYPE_GOLD_FRUIT:
    case TYPE_POINT_FRUIT: {
      const auto floor = data_ ? data_->GetFloor() : nullptr;
      // Only a 0 is changed to 1, so a second tap before the harvest does nothing. The size is
      // tested first because param_ may hold fewer than two values.
      if (floor && floor->param_.size() > 1 && floor->param_[1] == 0) {
        // Picked: the floor harvests it in its next update.
        floor->param_[1] = 1;
        FlagOff(FLAG_TALK);
      }
      break;
    }
    case TYPE_GUILD: talkGuild(); break;
    case TYPE_FREE_MERCENARY: {
      if (!chara || chara->state_ == Character::STATE_MEMBER) break;
      saveInt(AppData::SAVEI_TALK_CHARA) = chara->id_;
      exec(337);
      // Event 341 introduces the character by name and is skipped once it has run; event 337 runs
      // at each tap.
      if (!ran(341)) exec(341, chara->name_);
      auto recruit = screen(SubForm::TYPE_CHARA_RECRUIT);
      auto offer = std::make_shared<DataPack>(chara);
      // The cost travels to the recruit screen as the option of the pack that holds the character.
      offer->SetOption(chara->GetMercenaryCost());
      recruit->ary1_ = {offer};
      open(recruit);
      break;
    }
    case TYPE_RESIDENT:
      // A present is given only if a gift line could be opened. Otherwise present_ and the saved
      // slot stay as they are, and a later tap can still give it.
      if (!present_) {
        ResidentTalk(ResidentTalkData::TYPE_NORMAL);
      } else if (ResidentTalk(ResidentTalkData::TYPE_GIFT)) {
        auto gift = screen(SubForm::TYPE_GIFT);
        gift->data_ = app.UnpackElements(saveInt(AppData::SAVEI_RESIDENT_PRESENT));
        gift->chara_ = chara;
        open(gift);
        // Emptied only after UnpackElements has read the slot above.
        saveInt(AppData::SAVEI_RESIDENT_PRESENT) = -1;
        app.save_->lngs[AppData::SAVEL_LAST_PRESENT_TIME] = AppData::GetTimeMillis();
        present_ = false;
      }
      break;
    case TYPE_MINSTREL: open(SubForm::TYPE_MINSTREL); break;
    case TYPE_POST: {
      // A reference, so clearing a bit changes the save itself. Each tap delivers one item: from 3
      // the first tap leaves 2 and runs event 558, the next leaves 0 and runs event 564.
      int32_t& news = saveInt(AppData::SAVEI_INFORMATION_NEW);
      if ((news & 1) != 0) {
        news &= ~1;
        exec(558);
      } else if ((news & 2) != 0) {
        news &= ~2;
        exec(564);
      }
      break;
    }
    case TYPE_CAMPAIGN: talkCampaign(); break;
    case TYPE_TRUNK:
      // The first tap runs event 582 with the trunk's capacity as its text; later taps open the
      // room.
      if (ran(582)) {
        open(SubForm::TYPE_TRUNK_ROOM);
      } else {
        exec(582, JString::ValueOf(app.GetTrunkMax()));
      }
      break;
    case TYPE_TRIAL: open(app.IsTrialFinish() ? SubForm::TYPE_TRIAL_RESULT : SubForm::TYPE_TRIAL_LIST); break;
    case TYPE_WAIROPHONE: open(SubForm::TYPE_MEDAL_SHOP2); break;
    default: break;
  }
  if (type_ != TYPE_FLOOR) talkWait_ = 4;
}

void RoomObject::talkGuest() {
  const auto chara = isCharaData() ? GetChara() : nullptr;
  if (!chara) return;
  const int32_t id = chara->id_;
  // Done before any reaction, so a guest who offers no service is still marked as met.
  registGuest(id);
  if (commonGuest(id)) return;
  if (id == 10) {
    // Event 202 comes first and alone. After it, a set FLAG_LOTTERY_TICKET brings event 594 once;
    // in all other cases the selection screen opens.
    if (!ran(202)) {
      exec(202);
    } else if (!AppData::GetInstance().Check(AppData::FLAG_LOTTERY_TICKET) || ran(594)) {
      open(SubForm::TYPE_LOTTERY_SELECT);
    } else {
      exec(594);
    }
  } else if (id == 14) {
    const String text = paintColorText();
    exec(ran(279) ? 280 : 279, text);
    paintPlane();
  }
}

// Takes the guest's id directly instead of from the object's own character. It differs from
// talkGuest in skipping the ticket event 594, and in running event 280 only when the painter's
// colours have changed.
void RoomObject::TalkGuest(int32_t chara) {
  registGuest(chara);
  if (commonGuest(chara)) return;
  if (chara == 10) {
    if (ran(202)) {
      open(SubForm::TYPE_LOTTERY_SELECT);
    } else {
      execQuietly(202, String());
    }
  } else if (chara == 14) {
    auto& strs = AppData::GetInstance().save_->strs;
    const String text = paintColorText();
    if (!ran(279)) {
      exec(279, text);
    } else if (strs[AppData::SAVES_PAINT_COLORS] != strs[AppData::SAVES_PAINT_COLORS_LAST]) {
      exec(280, text);
    }
    // Must follow the comparison above: copied earlier, the two strings would be equal and event
    // 280 would not run.
    strs[AppData::SAVES_PAINT_COLORS_LAST] = strs[AppData::SAVES_PAINT_COLORS];
    paintPlane();
  }
}

// A chain in order of priority: the first condition that holds is the only one served by this tap,
// and the state of the quests is told when none does.
void RoomObject::talkGuild() {
  AppData& app = AppData::GetInstance();
  if (app.CheckAcquireDecoration()) {
    if (ran(365)) {
      exec(326);
    } else {
      exec(365);
      saveInt(AppData::SAVEI_DECO_GUIDE) = 1;
    }
    open(SubForm::TYPE_ACQUIRE_DECORATION);
  } else if (!app.Check(AppData::FLAG_PHOTO_REQUEST) && saveInt(AppData::SAVEI_PHOTO_COUNT) > 2) {
    // Set before the event, so the request is made once, from a photo count of 3 on.
    app.On(AppData::FLAG_PHOTO_REQUEST);
    exec(533);
  } else if (app.CheckAcquirePhotoBonus()) {
    open(SubForm::TYPE_CREATURE_LIST);
  } else if (app.Check(AppData::FLAG_PUPIL)) {
    open(SubForm::TYPE_PUPIL_MANAGER);
  } else if (app.Check(AppData::FLAG_SALE_BOSS_LICENSE)) {
    const auto& items = app.itemData_;
    // A table too short to hold record 202 gives null, and the price is then shown as 0.
    const auto license = !items.IsNull() && items.Length() > 202 ? items[202] : nullptr;
    const String price = GameText::YEN(license ? license->GetPrice() : 0);
    exec(ran(360) ? 363 : 360, price);
    const String question = GameText::Replace(GameText::LT(u"お金を <0>支払い、\n親方免許を手に入れます"), price);
    // Built here and not through ask, which would translate the text again after the price has
    // been put in.
    auto dialog = SubForm::MakeDialog(question, GameText::LT(u"はい\tいいえ"));
    dialog->dialogId_ = GameForm::DLGID_BOSS_LICENSE;
    if (auto* base = dynamic_cast<GameForm*>(app.frmGame_.get())) base->dialog_ = dialog;
    open(dialog);
  } else {
    int32_t accepted = 0;
    for (const auto& q : app.questList_) {
      if (q && q->state_ == Quest::STATE_ACCEPT) ++accepted;
    }
    // Three outcomes: accepted quests are told with their number, an empty list runs event 336,
    // and a list with none accepted runs event 335.
    if (accepted >= 1) {
      exec(334, JString::ValueOf(accepted));
    } else if (app.questList_.empty()) {
      exec(336);
    } else {
      exec(335);
    }
  }
}

// Plays at most one campaign per tap. The first with RESULT_OK ends the method; failures are
// weighed only when there is none.
void RoomObject::talkCampaign() {
  AppData& app = AppData::GetInstance();
  app.UpdateCampaigns();
  const auto period = app.GetPeriodCampaigns();
  for (const auto& c : period) {
    if (c && c->result_ == CampaignData::RESULT_OK) {
      c->Success();
      return;
    }
  }
  std::shared_ptr<CampaignData> chosen;
  // Starts below the lowest weight, so a failure weighing 0 can still be chosen. The strict
  // comparison keeps the earlier campaign when weights are equal.
  int32_t best = -1;
  for (const auto& c : period) {
    if (!c || c->result_ != CampaignData::RESULT_NG) continue;
    int32_t weight = 0;
    // The possible weights are 0, 10, 100 and 110: an emphasised failure with no failures counted
    // outranks one that merely has a script.
    if (c->totalCount_[CampaignData::COUNT_FAILED] == 0 && c->Check(CampaignData::FLAG_EMPHASIS_FAILURE)) weight += 100;
    const auto script = c->GetFailureScript();
    if (!script.IsNull() && script.Length() > 0) weight += 10;
    if (weight > best) {
      best = weight;
      chosen = c;
    }
  }
  if (chosen) chosen->Failure();
}

void RoomObject::TalkRecruit() {
  const AppData& app = AppData::GetInstance();
  if (!app.recruitRun_) {
    open(SubForm::TYPE_MERCENARY_REQUIRE);
    return;
  }
  // Milliseconds left, cut down to whole seconds. A run that is already over gives 0 or less,
  // which the next line raises to 1. With 90000 ms left, s is 90 and the text says 1 minute, as
  // the division drops the rest.
  const int64_t left = (app.recruitTimeMax_ + app.recruitBegin_ - AppData::GetTimeMillis()) / 1000;
  const int64_t s = std::max<int64_t>(left, 1);
  const String text = s < 60 ? GameText::LT(u"<0>秒", JString::ValueOf(s)) : GameText::LT(u"<0>分", JString::ValueOf(s / 60));
  execQuietly(214, text);
}

// Weighs every line of the wanted type, draws one at random by weight and opens it as a talk
// window. False means that no line was drawn and nothing was recorded.
bool RoomObject::ResidentTalk(int32_t type) {
  AppData& app = AppData::GetInstance();
  const auto& table = app.residentTalkData_;
  const int32_t n = table.IsNull() ? 0 : table.Length();
  if (residentTalkRatios_.IsNull() || residentTalkRatios_.Length() != n) residentTalkRatios_ = sys::Array<int32_t>(n);
  const int64_t now = AppData::GetTimeMillis();
  int32_t heaviest = 0;
  for (int32_t i = 0; i < n; ++i) {
    int32_t weight = 0;
    const auto& line = table[i];
    if (line && line->type_ == type && line->state_ != 0) {
      const int64_t e = now - line->lastTalkTime_;
      // A line heard within the last 5 seconds keeps a weight of 1 rather than 0, so it can still
      // be drawn when it is the only one. A clock set back makes e negative and ends here too.
      if (e < 5000) {
        weight = 1;
      } else if (e < 30000) {
        // e lies between 5000 and 29999 here, so the narrowing cast loses nothing.
        weight = orvel::Graph::Easing(1, 100, 25000, static_cast<int32_t>(e - 5000), 0);
      } else {
        weight = 100;
      }
      // Replaces the weight by age: an unheard line of importance 2 gets 2000, against at most
      // 1000 for one of importance 1.
      if (line->count_ == 0 && line->important_ >= 1) weight = line->important_ * 1000;
    }
    residentTalkRatios_[i] = weight;
    heaviest = std::max(heaviest, weight);
  }
  // Unheard important lines shut out every lighter line.
  if (heaviest > 100) {
    // With weights of 2000, 1000 and 100 only the 2000 remains; several lines of equal top weight
    // stay in the draw together.
    for (int32_t i = 0; i < n; ++i) {
      if (residentTalkRatios_[i] < heaviest) residentTalkRatios_[i] = 0;
    }
  }
  const int32_t pick = Util::RandomChoice(residentTalkRatios_);
  if (pick < 0 || pick >= n) return false;
  const auto& line = table[pick];
  const auto chara = GetChara();
  // Four tab-separated fields come before the spoken lines, the first being the speaker's id or
  // -1. For id 7 and the lines A and B the fields are 7, -1, 0, -1, A, B.
  String text = JString::ValueOf(chara ? chara->id_ : -1) + u"\t-1\t0\t-1";
  for (int32_t p = 0; !line->text_.IsNull() && p < line->text_.Length(); ++p) text = text + u"\t" + line->text_[p];
  open(SubForm::MakeTalkForm(text, String(u"")));
  // The count ends an important line's priority, and the time on the next line makes a repeat
  // unlikely for a while.
  line->count_ += 1;
  line->lastTalkTime_ = now;
  return true;
}

}  // namespace game
