// Talk windows: the factories that build one from a talk record, a text or
// a list of pages, and the window's set-up and update.

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/ResourceBanks.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// A talk record's fields before its pages: speaker, alternative speaker,
// talk type, next record.
constexpr int32_t kTalkHeaderFields = 4;
// Speaker indices from here name creatures of the creature table.
constexpr int32_t kCreatureSpeaker = 10000;
// The window's page: size, typing speed (characters per 50 ms, times 1000),
// colour and line space.
constexpr int32_t kTalkWidth = 174;
constexpr int32_t kSpeechWidth = 172;
constexpr int32_t kTalkHeight = 60;
// At 3000 the layout types 3 characters per 50 ms, or 60 a second.
constexpr int32_t kTalkSpeed = 3000;
constexpr int32_t kTalkLineSpace = 4;
// The common sprite bank of the "next page" marker.
constexpr int32_t kNextMarkBank = 42;
// Speakers the set-up stands in for: the garden keeper speaks as the
// keeper's helper until the keeper's story flag; the leader, over the field
// or the battle, as the pilot of the sortie.
constexpr int32_t kKeeperSpeaker = 3;
constexpr int32_t kKeeperHelper = 5;
constexpr int32_t kFieldPilot = 1;
constexpr int32_t kFieldPilotOther = 2;

int32_t TalkColor() { return orvel::Graphics::GetColorOfRGB(7, 7, 7); }

// The tab separates header fields and pages alike, so a record and a plain multi-page text are
// both cut here.
StringArray Tabs(const String& text) { return orvel::StringUtil::Split(text, u"\t", false, false, false); }

// The game save's talking character, -1 without a save.
int32_t TalkingCharacter() {
  const AppData& app = AppData::GetInstance();
  return app.save_ ? app.save_->ints[AppData::SAVEI_TALK_CHARA] : -1;
}

// A speaker of -1 (the talking character) resolved; one still -1 speaks as 0.
int32_t ResolveSpeaker(int32_t speaker) {
  // The order of fallbacks matters: -1 first becomes the save's talking character, and only when
  // that is -1 too, or there is no save, does 0 step in. The result is therefore never -1.
  if (speaker == -1) speaker = TalkingCharacter();
  return speaker == -1 ? 0 : speaker;
}

// A creature speaking as a person or a fighter speaks as a creature.
int32_t TalkTypeOf(int32_t speaker, int32_t talkType) {
  // Speaker 10003 with TALKTYPE_HUMAN comes out as TALKTYPE_CREATURE; with a talk type other than
  // these two it keeps the type it was given.
  if (speaker >= kCreatureSpeaker && (talkType == SubForm::TALKTYPE_HUMAN || talkType == SubForm::TALKTYPE_FIGHTER)) {
    return SubForm::TALKTYPE_CREATURE;
  }
  return talkType;
}

// Being noreturn, this lets HeaderField end in its catch block without a return value.
[[noreturn]] void Malformed(const String& record, const String& why) {
  throw sys::FormatException(String(u"malformed talk record (") + why + u"): \"" + record + u"\"");
}

int32_t HeaderField(const StringArray& fields, int32_t i, const String& record) {
  // The parser's own error would not tell which record is bad, so it is replaced by one that
  // quotes the record and the field's position.
  try {
    return orvel::JInteger::ParseInt(fields[i]);
  } catch (const sys::Exception&) {
    Malformed(record, String(u"field ") + orvel::JString::ValueOf(i) + u" is no number");
  }
}

// Record msgId of the talk table.
const String& TalkRecord(int32_t msgId) {
  // A bad number throws here instead of giving an empty text, both for a window's first record and
  // for one reached through nextIndex_. The result refers to the table's own entry, not to a copy.
  const StringArray& talks = AppData::GetInstance().talks_;
  if (talks.IsNull() || msgId < 0 || msgId >= talks.Length() || talks[msgId].IsNull()) {
    throw sys::ArgumentOutOfRangeException(String(u"talk record ") + orvel::JString::ValueOf(msgId) +
                                           u" is not in the talk table");
  }
  return talks[msgId];
}

std::shared_ptr<SubForm> NewTalkWindow() {
  auto form = std::make_shared<SubForm>(SubForm::TYPE_TALK, 0, 0);
  form->select_ = 0;
  return form;
}

}  // namespace

// The record is looked up before the window is made, so an unknown number throws without leaving a
// half-built window.
SubFormPtr SubForm::MakeTalkForm(int32_t msgId, const String& arg) { return MakeTalkForm(TalkRecord(msgId), arg); }

// The text here is a whole record with its four header fields; the overloads that take a speaker
// expect bare pages instead.
SubFormPtr SubForm::MakeTalkForm(const String& text, const String& arg) {
  auto form = NewTalkWindow();
  form->InitTalkWindow(text, arg);
  return form;
}

SubFormPtr SubForm::MakeTalkForm(int32_t characterIndex, const String& text, const String& arg) {
  return MakeTalkForm(characterIndex, TALKTYPE_HUMAN, text, arg);
}

// Replace runs before the split, so a tab brought in by a replacement also starts a new page. With
// nextIndex_ at -1 the window closes after its last page.
SubFormPtr SubForm::MakeTalkForm(int32_t characterIndex, int32_t talkType, const String& text, const String& arg) {
  auto form = NewTalkWindow();
  form->humanCharaIndex_ = ResolveSpeaker(characterIndex);
  form->talkType_ = TalkTypeOf(form->humanCharaIndex_, talkType);
  form->nextIndex_ = -1;
  form->talkArg_ = arg;
  form->textAry_ = Tabs(AppData::GetInstance().Replace(text, arg));
  // At least one page must exist, because the first is read below without a check.
  if (form->textAry_.Length() == 0) form->textAry_ = StringArray{String(u"")};
  form->textIdx_ = 0;
  form->textLay_ = std::make_shared<orvel::TextLayout>(true, false);
  form->textLay_->SetSize(kSpeechWidth, kTalkHeight);
  form->textLay_->SetSpeed(kTalkSpeed);
  form->textLay_->SetColor(TalkColor());
  form->textLay_->SetLineSpace(kTalkLineSpace);
  form->textLay_->SetText(form->textAry_[0]);
  return form;
}

SubFormPtr SubForm::MakeTalkForm(int32_t charaIndex, const StringArray& textList, const String& arg) {
  return MakeTalkForm(charaIndex, TALKTYPE_HUMAN, textList, arg);
}

SubFormPtr SubForm::MakeTalkForm(int32_t charaIndex, int32_t talkType, const StringArray& textList,
                                 const String& arg) {
  auto form = NewTalkWindow();
  const AppData& app = AppData::GetInstance();
  // The list ends at its first null or empty entry: "A", "B", "", "C" gives two pages, and "C" is
  // never shown. Emptiness is judged before the replacement, and a tab inside an entry does not
  // split it.
  int32_t n = 0;
  while (!textList.IsNull() && n < textList.Length() && !String::IsNullOrEmpty(textList[n])) ++n;
  // An empty or null list still makes one blank page, so that pages[0] exists for the layout.
  StringArray pages(n == 0 ? 1 : n);
  if (n == 0) pages[0] = String(u"");
  for (int32_t i = 0; i < n; ++i) pages[i] = app.Replace(textList[i], arg);
  form->humanCharaIndex_ = ResolveSpeaker(charaIndex);
  form->talkType_ = TalkTypeOf(form->humanCharaIndex_, talkType);
  form->nextIndex_ = -1;
  form->talkArg_ = arg;
  form->textAry_ = pages;
  form->textIdx_ = 0;
  form->textLay_ = CreateTextLayout(kSpeechWidth, kTalkHeight, kTalkSpeed, TalkColor(), kTalkLineSpace, pages[0]);
  form->textLay_->SetLocalizeFontEnable(false);
  return form;
}

// Serves both the first record and those that follow it. It fills in the speaker, talk type, next
// record and pages but leaves the layout alone, so the caller must set the page's text afterwards.
// All checks and number parsing come before the first member is written: a malformed record throws
// with the window still as it was.
void SubForm::readTalkRecord(const String& text, const String& arg) {
  const String record = AppData::GetInstance().Replace(text, arg);
  const StringArray fields = Tabs(record);
  // Five fields are the least allowed. A record with fields 3, -1, 0, 12, "Hello", "Bye" has six,
  // which makes two pages, spoken by 3 and followed by record 12.
  if (fields.Length() <= kTalkHeaderFields) Malformed(record, String(u"no page after the four index fields"));
  const int32_t speaker = HeaderField(fields, 0, record);
  const int32_t alternative = HeaderField(fields, 1, record);
  const int32_t talkType = HeaderField(fields, 2, record);
  const int32_t next = HeaderField(fields, 3, record);
  // The alternative counts only when the speaker is -1; when both are -1, ResolveSpeaker falls
  // back to the talking character and then to 0.
  humanCharaIndex_ = ResolveSpeaker(speaker != -1 ? speaker : alternative);
  talkType_ = TalkTypeOf(humanCharaIndex_, talkType);
  nextIndex_ = next;
  talkArg_ = arg;
  StringArray pages(fields.Length() - kTalkHeaderFields);
  for (int32_t i = 0; i < pages.Length(); ++i) pages[i] = fields[kTalkHeaderFields + i];
  textAry_ = pages;
  textIdx_ = 0;
}

void SubForm::InitTalkWindow(const String& text, const String& arg) {
  // Must come first: it fills textAry_, whose first page the layout is given below.
  readTalkRecord(text, arg);
  textLay_ = std::make_shared<orvel::TextLayout>(true, false);
  textLay_->SetSize(kTalkWidth, kTalkHeight);
  textLay_->SetSpeed(kTalkSpeed);
  textLay_->SetColor(TalkColor());
  textLay_->SetLineSpace(kTalkLineSpace);
  textLay_->SetText(textAry_[0]);
}

std::shared_ptr<orvel::TextLayout> SubForm::CreateTextLayout(int32_t width, int32_t height, int32_t speed,
                                                             int32_t color, int32_t lineSpace, const String& text) {
  auto layout = std::make_shared<orvel::TextLayout>();
  layout->SetSize(static_cast<float>(width), static_cast<float>(height));
  layout->SetSpeed(speed);
  layout->SetColor(color);
  layout->SetLineSpace(lineSpace);
  // A null text leaves the new layout without any text set.
  if (!text.IsNull()) layout->SetText(text);
  return layout;
}

void SubForm::initTalk() {
  AppData& app = AppData::GetInstance();
  bool keeperHelper = false;
  // Once the flag is set, speaker 3 becomes 0 and so still passes through the leader's test below,
  // where it can turn into one of the sortie's pilots.
  if (humanCharaIndex_ == kKeeperSpeaker) {
    keeperHelper = !app.Check(AppData::FLAG_YARROW);
    humanCharaIndex_ = keeperHelper ? kKeeperHelper : 0;
  }
  if (!keeperHelper && humanCharaIndex_ == 0) {
    // Form 0 is the bottom of the stack, so the field or battle is recognised even with other
    // windows lying over it.
    const auto bottom = FormManager::GetInstance().GetFormsNum() > 0 ? FormManager::GetInstance().GetForm(0) : nullptr;
    if (bottom && (bottom->GetId() == AppData::FORMID_FIELD || bottom->GetId() == AppData::FORMID_BATTLE)) {
      bool flies = false;
      for (const auto& member : app.battleTeam_) flies = flies || (member && member->id_ == kFieldPilot);
      // Character 1 speaks when it is in the battle team, otherwise character 2.
      humanCharaIndex_ = flies ? kFieldPilot : kFieldPilotOther;
    }
  }
  // A fighter that is already set is kept, and an index beyond the character table gets none here.
  if (humanCharaIndex_ != -1 && !app.characters_.IsNull() && humanCharaIndex_ < app.characters_.Length() &&
      !fighter_) {
    fighter_ = app.GetFieldFighter(app.characters_[humanCharaIndex_]);
  }
}

bool SubForm::updateTalk() {
  if (textLay_) textLay_->Frame();
  if (orvel::Seb* mark = FindBank(AppData::GetInstance().resCom_, kNextMarkBank)) mark->Frame();
  orvel::Canvas& canvas = *canvas_;
  // With the debug setting on, key 6 is tested by its state and not by a pulse, so holding it down
  // runs through the pages.
  const bool select = canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) ||
                      (orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(orvel::Canvas::KEY_6));
  if (!select) return true;
  // A window made by its type alone has no page to show.
  if (!textLay_) return Pop(-1);
  // The first press on a page still being typed only completes it; it takes another press to turn
  // it.
  if (!textLay_->IsEnd()) {
    textLay_->Flush();
    return true;
  }
  ++textIdx_;
  if (textIdx_ >= textAry_.Length()) {
    // A next record continues in the same window with the same argument. Reading it sets textIdx_
    // back to 0, so the line below shows its first page.
    if (nextIndex_ == -1) return Pop(-1);
    readTalkRecord(TalkRecord(nextIndex_), talkArg_);
  }
  textLay_->SetText(textAry_[textIdx_]);
  return true;
}

}  // namespace game
