// Event screens (a sequence of event animations with captions) and news
// screens (a news text in pages).

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

// Event ids 0 to kEventKinds - 1, one resource slot each.
constexpr int32_t kEventKinds = 7;
// The number of counters in eventAnim_; SetEvent puts them back to 0 with each animation it loads.
constexpr int32_t kEventAnimCounters = 4;
// The animation's frames before a select may move on.
constexpr int32_t kEventSkipFrame = 16;
// The event resources: record 3 of resource store 1, loaded in mode 3.
constexpr int32_t kEventStore = 1;
constexpr int32_t kEventRecord = 3;
constexpr int32_t kEventLoadMode = 3;
// The jingles of a happy and of an unhappy event.
constexpr int32_t kHappyJingle = 4;
constexpr int32_t kUnhappyJingle = 5;
// A news page: its box per kind, colour, line space and the height of a line.
constexpr int32_t kNewsWidth = 146;
// Lines lie 18 apart and 6 of that is space, so n lines take 18n - 6: six lines need 102 of the
// 106 here, seven need 120 of the notice's 124.
constexpr int32_t kNewsHeight = 106;
constexpr int32_t kNoticeHeight = 124;
constexpr int32_t kNewsLineSpace = 6;
constexpr int32_t kNewsLineHeight = 18;
constexpr int32_t kNewsKindNotice = 1;
// The news screen's blinking counts 0 to kNewsBlink - 1.
constexpr int32_t kNewsBlink = 20;

String Num(int32_t v) { return orvel::JString::ValueOf(v); }

// Does not return, so MakeEvent goes on after its check with amp at 0 or more. The message quotes
// the whole entry to show which part of the event string failed.
[[noreturn]] void MalformedEntry(const String& entry, const String& why) {
  throw sys::FormatException(String(u"malformed event entry (") + why + u"): \"" + entry + u"\"");
}

// Tests the key's state, not a pulse, so while it is held updateEvent can move on by one entry per
// update.
bool DebugSelect(orvel::Canvas& canvas) {
  return orvel::Config::DEBUG_CMD.load() && canvas.CheckKeyState(orvel::Canvas::KEY_6);
}

}  // namespace

// Builds the news form with its page count already worked out, so updateNews just turns page_
// within pagesNum_. An id outside newsTexts_ throws, while a missing type falls back to 0 and a
// missing title to an empty string.
SubFormPtr SubForm::MakeNews(int32_t id, const String& arg) {
  AppData& app = AppData::GetInstance();
  if (app.newsTexts_.IsNull() || id < 0 || id >= app.newsTexts_.Length()) {
    throw sys::ArgumentOutOfRangeException(String(u"news ") + Num(id) + u" is not in the news table");
  }
  auto form = std::make_shared<SubForm>(TYPE_NEWS, 0, 0);
  form->text_ = app.Replace(app.newsTexts_[id], arg);
  form->select_ = 0;
  const int32_t kind = !app.newsTypes_.IsNull() && id < app.newsTypes_.Length() ? app.newsTypes_[id] : 0;
  form->textLay_ = std::make_shared<orvel::TextLayout>(false, false);
  form->textLay_->SetSize(kNewsWidth, kind == kNewsKindNotice ? kNoticeHeight : kNewsHeight);
  form->textLay_->SetColor(orvel::Graphics::GetColorOfRGB(37, 35, 54));
  form->textLay_->SetLineSpace(kNewsLineSpace);
  form->textLay_->SetText(form->text_);
  form->textLay_->Flush();
  form->page_ = 0;
  // The higher notice box holds one line more. This must stand before the page count below, which
  // divides by NEWS_LINES.
  if (kind == kNewsKindNotice) form->NEWS_LINES += 1;
  // The last line has no space after it, so one is added before dividing: a height of 66 gives 72
  // / 18 = 4 lines.
  const int32_t lines = (form->textLay_->GetHeight() + kNewsLineSpace) / kNewsLineHeight;
  // Rounds up, so a partly filled last page counts: at 6 lines a page, 7 lines give (7 + 5) / 6 =
  // 2 pages and no lines give 0.
  form->pagesNum_ = (lines + form->NEWS_LINES - 1) / form->NEWS_LINES;
  form->value1_ = kind;
  form->object_ = !app.newsTitles_.IsNull() && id < app.newsTitles_.Length() ? app.newsTitles_[id] : String(u"");
  return form;
}

// Parses tab-separated entries of an id, "&" and a text: "3&Hello" becomes id 3 with "Hello".
// Replace runs before the split, so a tab it brings in starts a new entry. Here an id need only be
// a number; SetEvent tests its range when the entry's turn comes.
SubFormPtr SubForm::MakeEvent(const String& varEvent, const String& arg) {
  const StringArray entries =
      orvel::StringUtil::Split(AppData::GetInstance().Replace(varEvent, arg), u"\t", false, false, false);
  IntArray ids(entries.Length());
  StringArray texts(entries.Length());
  for (int32_t i = 0; i < entries.Length(); ++i) {
    const String& entry = entries[i];
    const int32_t amp = entry.IndexOf(u"&");
    if (amp < 0) MalformedEntry(entry, String(u"no \"&\" after the event id"));
    try {
      ids[i] = orvel::JInteger::ParseInt(entry.Substring(0, amp));
    } catch (const sys::Exception&) {
      MalformedEntry(entry, String(u"the event id is no number"));
    }
    // The first "&" ends the id; later ones stay in the text.
    texts[i] = entry.Substring(amp + 1);
  }
  auto form = std::make_shared<SubForm>(TYPE_EVENT, 0, 0);
  form->select_ = 0;
  form->eventIds_ = ids;
  form->eventTexts_ = texts;
  form->eventAnim_ = IntArray(kEventAnimCounters);
  form->talkArg_ = arg;
  return form;
}

// Empties the slots but keeps the vector's size, so SetEvent can still index it by event id
// afterwards.
void SubForm::releaseEvents() {
  for (auto& slot : resEvents_) {
    if (!slot) continue;
    slot->Dispose();
    slot.reset();
  }
}

// Brings up the animation of one entry and holds a single pack at a time. Bad indexes and ids
// throw before any state changes; TrySetEvent turns that into false for the screen's own calls.
void SubForm::SetEvent(int32_t index) {
  if (eventIds_.IsNull() || index < 0 || index >= eventIds_.Length()) {
    throw sys::ArgumentOutOfRangeException(String(u"event entry ") + Num(index) + u" of " +
                                           Num(eventIds_.IsNull() ? 0 : eventIds_.Length()));
  }
  const int32_t id = eventIds_[index];
  if (id < 0 || id >= kEventKinds) {
    throw sys::ArgumentOutOfRangeException(String(u"event id ") + Num(id) + u" of entry " + Num(index) +
                                           u" names no event animation");
  }
  if (static_cast<int32_t>(resEvents_.size()) < kEventKinds) resEvents_.resize(kEventKinds);
  // Neighbouring entries with the same id share the loaded pack; frame_ and the counters then run
  // on instead of starting again.
  if (resEvents_[id]) return;
  // The old pack goes before the new one loads, so the two are not held together. If Load throws,
  // every slot is left empty.
  releaseEvents();
  auto pack = std::make_shared<orvel::ResourceManager>(String(u"img") + Num(id) + u".inf",
                                                       String(u"seb") + Num(id) + u".inf");
  pack->Load(kEventStore, kEventRecord, kEventLoadMode);
  // Filled after Load has returned, so a set slot means a loaded pack, which the early return
  // above relies on.
  resEvents_[id] = pack;
  frame_ = 0;
  if (eventAnim_.IsNull() || eventAnim_.Length() < kEventAnimCounters) eventAnim_ = IntArray(kEventAnimCounters);
  for (int32_t i = 0; i < eventAnim_.Length(); ++i) eventAnim_[i] = 0;
  if (type_ == TYPE_EVENT) {
    if (id == EVENT_HAPPY) jingle_ = kHappyJingle;
    if (id == EVENT_UNHAPPY) jingle_ = kUnhappyJingle;
  }
}

bool SubForm::TrySetEvent(int32_t index) {
  try {
    SetEvent(index);
    return true;
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT.load()) orvel::Log::DebugLog(&e);
    return false;
  }
}

void SubForm::initEvent() {
  resEvents_.assign(kEventKinds, nullptr);
  // Resources that do not load close the screen, as they do when its
  // update moves on to them.
  if (!TrySetEvent(0)) Pop(-1);
}

// page_ is the index of the entry on screen. A select counts once frame_ is past 16; after the
// last entry, or when the next one cannot be set, the form closes with -1.
bool SubForm::updateEvent() {
  orvel::Canvas& canvas = *canvas_;
  const bool debugKey = DebugSelect(canvas);
  if (debugKey) frame_ = kEventSkipFrame + 1;
  if (frame_ <= kEventSkipFrame) return true;
  if (!canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT) && !debugKey) return true;
  ++page_;
  if (page_ >= eventIds_.Length()) return Pop(-1);
  return TrySetEvent(page_) || Pop(-1);
}

void SubForm::initNews() {}

bool SubForm::updateNews() {
  frame_ = (frame_ + 1) % kNewsBlink;
  orvel::Canvas& canvas = *canvas_;
  // A news text without lines has 0 pages, and the modulo below would then divide by zero.
  if (pagesNum_ > 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) {
    // Adding pagesNum_ - 1 steps back without going negative: page 0 of 3 gives 2.
    page_ = (page_ + pagesNum_ - 1) % pagesNum_;
    return true;
  }
  if (pagesNum_ > 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) {
    page_ = (page_ + 1) % pagesNum_;
    return true;
  }
  bool close = false;
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    // Unlike the right key, select does not wrap: on the last page it closes the screen.
    ++page_;
    close = page_ >= pagesNum_;
  } else if (AppData::GetInstance().IsPushSoftLabel(SOFTLABEL_BACK)) {
    close = true;
  }
  if (!close) return true;
  AppData& app = AppData::GetInstance();
  // Counted on closing, whether by select or by the back label, and not while pages are turned.
  if (app.save_) ++app.save_->ints[AppData::SAVEI_NEWS_COUNT];
  return Pop(-1);
}

}  // namespace game
