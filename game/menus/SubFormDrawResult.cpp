// The drawing of the result pop-ups: one window with its title, the event
// picture's frame, the picture of what was gained
// (SubFormDrawResultPicture.cpp), a text that opens downward 3 points a
// frame, the continue mark and one touch area over the whole view. The
// build-finished notice and the technology notice follow the same pattern
// with their own boxes.
//
// frame_ is moved by the draw entry, once per logic frame, so a pop-up
// drawn twice in one frame opens no faster; the technology notice's update
// counts its frames itself. The arena opponent's team name comes from
// another player and goes into the text plain, after its translation.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Offscreen.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/JobData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"

namespace game {

namespace {

using orvel::Graphics;

float RsF(int32_t v) { return static_cast<float>(v); }

// The text's colour, line spacing and box.
constexpr int32_t kRsTextLineSpace = 4;
constexpr int32_t kRsTextX = 28;
constexpr int32_t kRsTextW = 182;
constexpr int32_t kRsTextH = 44;
// The clip opens to 49 points while the text is laid out in 44, so a box that starts at y 146 ends
// at 195 and leaves 5 points below the laid-out text.
constexpr int32_t kRsTextFull = 49;
// The frame from which the continue mark shows.
constexpr int32_t kRsMarkFrame = 17;
constexpr int32_t kRsMarkBank = 42;
// The rank and level lines: their sprites and number font.
constexpr int32_t kRsRankBank = 10;
constexpr int32_t kRsArrowBank = 44;
constexpr int32_t kRsLevelFont = 83;
// The arena's points: their label and the fonts of a gain and of a loss.
constexpr int32_t kRsPointsBank = 223;
constexpr int32_t kRsGainFont = 35;
constexpr int32_t kRsLossFont = 36;
// The bell's rows: their marks, the level's font and the frames its
// numbers show from.
constexpr int32_t kRsBellLevelBank = 10;
constexpr int32_t kRsBellCasketBank = 186;
constexpr int32_t kRsBellLevelFont = 88;
constexpr int32_t kRsBellStart = 42;
constexpr int32_t kRsBellDone = 98;
// The slide's time is counted from frame 86 and runs 12 frames, so it ends at 98, which is also
// kRsBellDone. Moving one of the two without the other separates the end of the slide from the
// closing text and the continue mark.
constexpr int32_t kRsBellSlide = 86;
// The technology notice's picture and its text's delay.
constexpr int32_t kRsTechDelay = 60;

// The object particle を is part of this text and stands outside the blue, so whatever is appended
// to the filled-in result follows the particle. ResultGainedText relies on that when it adds a
// count.
constexpr const char16_t* kRsBlueName = u"<co=3c64c8><0></co>を";

int32_t RsTextColor() { return Graphics::GetColorOfRGB(37, 35, 54); }

// A missing job table, an index outside it or an empty slot gives an empty text instead of a
// failed lookup. The stored name itself may still be null; the callers pass the result through
// RsTwo, which turns null into empty.
String RsJobName(const Character& chara) {
  const auto& jobs = AppData::GetInstance().jobData_;
  if (jobs.IsNull() || chara.job_ < 0 || chara.job_ >= jobs.Length() || !jobs[chara.job_]) return String(u"");
  return jobs[chara.job_]->name_;
}

// Turns a null name into an empty one, so that the sentences below can join and fill in names
// without a check at each place.
String RsName(const String& name) { return name.IsNull() ? String(u"") : name; }

// Packs two arguments into the one string that GameText::LT takes: the part before the tab fills
// <0> and the part after it fills <1>. The order of a and b must therefore follow the numbers in
// the sentence, not the order in which they are read.
String RsTwo(const String& a, const String& b) { return RsName(a) + u"\t" + RsName(b); }

// The rank or level line: the label, the old value unless there is none,
// the arrow of three marks and the new value.
void RsValueLine(Graphics& g, int32_t labelX, int32_t labelY, int32_t labelFrame, int32_t numY, int32_t arrowY,
                 bool old, int32_t oldValue, int32_t newValue, const std::shared_ptr<orvel::ResourceManager>& label) {
  AppData& app = AppData::GetInstance();
  // The label's pack is passed in because the two users keep it in different packs: the rank label
  // comes from resGame_ and the technology level label from resCom_.
  SubFormDrawing::DrawBankSeb(g, label, RsF(labelX), RsF(labelY), kRsRankBank, labelFrame);
  // The old value is right-aligned to end at x 110 and the new one starts at 152, so numbers of
  // any length grow away from the arrow marks at 120, 128 and 136.
  if (old) app.DrawNumImage(g, kRsLevelFont, oldValue, 110, RsF(numY), 0, Graphics::ANCHOR_RIGHT);
  for (const int32_t x : {120, 128, 136}) {
    SubFormDrawing::DrawBankSeb(g, app.resCom_, RsF(x), RsF(arrowY), kRsArrowBank, 1);
  }
  app.DrawNumImage(g, kRsLevelFont, newValue, 152, RsF(numY), 0, 0);
}

void RsContinueMark(Graphics& g, int32_t x, int32_t y) {
  const auto& com = AppData::GetInstance().resCom_;
  // The pack's image is read only after the bank was found, so a pack without the mark draws
  // nothing.
  if (orvel::Seb* mark = FindBank(com, kRsMarkBank)) mark->Draw(g, RsF(x), RsF(y), com->img, -1);
}

// The layout height h is independent of how far the clip has opened. The lines therefore keep
// their places while the box uncovers them; passing the growing height here would move text that
// is anchored to the middle.
void RsText(Graphics& g, const String& text, int32_t y, int32_t h, int32_t anchor) {
  orvel::TextLayout::Draw(g, text, RsF(kRsTextX), RsF(y), RsF(kRsTextW), RsF(h), RsTextColor(), kRsTextLineSpace,
                          anchor, false);
}

// The text box from y down, uncovered to height h, with the language's
// font scaling off, around draw.
template <typename Draw>
void RsInTextBox(Graphics& g, int32_t y, int32_t h, Draw&& draw) {
  // Clip and font setting are undone together by the guard, in reverse order, on every way out of
  // draw. The guard clears the clip and does not bring back an earlier one, so this must not run
  // inside a clip that is still needed afterwards.
  g.SetClip(RsF(kRsTextX), RsF(y), RsF(kRsTextW), RsF(h));
  orvel::Font::PushLocalizeSetting(false);
  const sys::ScopeGuard restore([&g] {
    orvel::Font::PopLocalizeSetting();
    g.ClearClip();
  });
  draw();
}

// The windows are pictures of the common set: without its title bar (a
// bench with no packs) the pop-ups keep only their state.
bool ResultPicturesReady() { return FindBank(AppData::GetInstance().resCom_, AppData::RESCOM_TITLEBAR) != nullptr; }

}  // namespace

// Draws the event pack's banks 2 and 3 left and right of the picture, looping on loopCounter_.
// Each side is looked up for itself, so an event with one of them shows just that one. The pack
// may be null and is used only after a bank was found in it.
void SubFormDrawing::drawResultSides(Graphics& g, int32_t y) {
  const auto event = resultEvent();
  for (const auto& [bank, x] : {std::pair{2, 60}, std::pair{3, 180}}) {
    if (orvel::Seb* side = FindBank(event, bank)) {
      event->DrawSeb(g, RsF(x), RsF(y), bank, sys::Mod(self().loopCounter_, side->GetMaxFrame()));
    }
  }
}

// The height at a given frame: 5 gives 15, 16 gives 48, and 17 gives 51, which is cut to 49. That
// makes 17 the first frame with the box fully open, the same frame as kRsMarkFrame. The product is
// formed in 64 bits so a very large frame cannot overflow, and a negative frame, which the
// technology notice passes during its delay, gives 0.
int32_t SubFormDrawing::ResultTextHeight(int32_t frame) {
  const int64_t t = int64_t{3} * frame;
  return static_cast<int32_t>(std::clamp<int64_t>(t, 0, kRsTextFull));
}

// A lookup in two steps: page_ selects an entry of eventIds_, and that entry is the index into
// resEvents_. An index out of range at either step gives null, and the slot found may be null as
// well, so callers test for a bank before they use the pack.
std::shared_ptr<orvel::ResourceManager> SubFormDrawing::resultEvent() const {
  const SubForm& s = self();
  if (s.eventIds_.IsNull() || s.page_ < 0 || s.page_ >= s.eventIds_.Length()) return nullptr;
  const int32_t id = s.eventIds_[s.page_];
  if (id < 0 || static_cast<size_t>(id) >= s.resEvents_.size()) return nullptr;
  return s.resEvents_[static_cast<size_t>(id)];
}

// Builds the object of the gift, reward and exchange sentences. A pack named X with a count of 3
// gives X in blue, then を, then the count; with a count below 2 or no options it is just the name
// and を.
String SubFormDrawing::ResultGainedText() const {
  const SubForm& s = self();
  if (!s.data_) return String(u"");
  const String name = RsName(s.data_->GetName());
  String gained = name.Length() > 0 ? GameText::LT(kRsBlueName, name) : String(u"");
  // One piece is not spelled out. drawResultGift uses the same limit of 2 for the number on the
  // icon, so the two should change together.
  if (s.data_->opt_.empty() || s.data_->opt_[0] < 2) return gained;
  const int32_t count = s.data_->opt_[0];
  String countText;
  const auto item = s.data_->type_ == DataPack::TYPE_ITEM ? s.data_->GetItem() : nullptr;
  const auto model = item ? item->GetData() : nullptr;
  // An item with its model words the count itself through GetNumText; every other kind of pack,
  // and an item without a model, falls back to the general counter 個.
  if (s.data_->type_ == DataPack::TYPE_ITEM && model) {
    countText = model->GetNumText(count);
  } else {
    countText = GameText::LT(u"<0>個", count);
  }
  // Without a name the count takes the name's place in blue and brings the を with it, so the
  // sentence keeps its object either way.
  return gained.Length() == 0 ? GameText::LT(kRsBlueName, countText) : gained + countText;
}

// Picks the window's title by type_; a type not listed gets an empty title, and the window is
// still drawn.
String SubFormDrawing::ResultTitle() const {
  const SubForm& s = self();
  switch (s.type_) {
    case SubForm::TYPE_GET_AIRPLANE: return GameText::LT(u"新しい飛行機");
    case SubForm::TYPE_EMPLOY:
      // Pupils are split by arg1_ into newly joined (1) and returned (anything else). ResultText
      // makes the same split, and title and text contradict each other if only one of them
      // changes.
      if (s.chara_ && s.chara_->type_ == Character::TYPE_PUPIL) {
        return GameText::LT(s.arg1_ == 1 ? u"新しい弟子が加入" : u"弟子が加入");
      }
      return GameText::LT(u"新しい仲間が加入");
    case SubForm::TYPE_RANKUP: return GameText::LT(u"ランクアップ!!");
    case SubForm::TYPE_NEW_FIELD: return GameText::LT(u"新しい探検先");
    case SubForm::TYPE_SALVAGE: return GameText::LT(u"サルベージ完了");
    case SubForm::TYPE_CONTRACT_CONTINUE: return GameText::LT(u"傭兵契約の更新");
    case SubForm::TYPE_ADD_FLOOR: return GameText::LT(u"部屋の取得");
    case SubForm::TYPE_NEW_FLOOR: return GameText::LT(u"新しい部屋");
    case SubForm::TYPE_NEW_LUNCH: return GameText::LT(u"新しいお弁当");
    case SubForm::TYPE_NEW_TRAINING: return GameText::LT(u"新しい訓練");
    case SubForm::TYPE_GIFT: return GameText::LT(u"贈り物");
    case SubForm::TYPE_BELL_EXEC: return GameText::LT(u"ベルの使用");
    case SubForm::TYPE_NEW_AIRPLANE: return GameText::LT(u"新しい飛行機が発売");
    case SubForm::TYPE_NEW_PARTS: return GameText::LT(u"新しいパーツが発売");
    case SubForm::TYPE_PHOTO_BONUS: return GameText::LT(u"偵察報酬");
    case SubForm::TYPE_WAIRO_GIFT: return GameText::LT(u"ワイロ商会");
    case SubForm::TYPE_GUEST: return GameText::LT(u"旅人が訪れた");
    case SubForm::TYPE_ARENA_RESULT: return GameText::LT(u"対戦結果");
    default: return String(u"");
  }
}

// Composes the sentence for type_. An empty result means the pop-up draws no text at all, which is
// what the bell gets through the default case. Where only a name is missing, most cases keep the
// sentence and leave the name's place empty.
String SubFormDrawing::ResultText() const {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const String charaName = s.chara_ ? RsName(s.chara_->name_) : String(u"");
  switch (s.type_) {
    case SubForm::TYPE_GET_AIRPLANE: {
      if (!s.airplane_) return String(u"");
      const int32_t kind = s.airplane_->GetPlaneType();
      // The type number is tested for a negative value before the cast to size_t, and one past the
      // table leaves <0> empty while the aircraft's own name is still shown.
      const auto& names = AirplaneData::TYPENAMES;
      const String typeName = kind >= 0 && static_cast<size_t>(kind) < names.size() ? String(names[kind]) : String(u"");
      return GameText::LT(u"新しい<0>\n<co=3c64c8><1></co>を\n手に入れました!!", RsTwo(typeName, s.airplane_->GetName()));
    }
    case SubForm::TYPE_EMPLOY:
      if (!s.chara_) return String(u"");
      if (s.chara_->type_ == Character::TYPE_PUPIL) {
        if (s.arg1_ == 1) {
          return GameText::LT(u"新しい<0>\n<co=3c64c8><1></co>さんを\n弟子に取りました!!", RsTwo(RsJobName(*s.chara_), charaName));
        }
        return GameText::LT(u"<co=3c64c8><0></co>さんを\n呼び戻しました!!", charaName);
      }
      return GameText::LT(u"新しい<0>\n<co=3c64c8><1></co>さんが\n仲間になりました!!", RsTwo(RsJobName(*s.chara_), charaName));
    case SubForm::TYPE_RANKUP:
      // A rank-up has two pages. Mode 0 announces the rank and leaves the lower half of the box to
      // drawResultRankLine; any other mode is the stamina page.
      if (s.mode_ == 0) return GameText::LT(u"ﾁｰﾑのﾗﾝｸが上がりました!!");
      // value1_ is the old rank and value2_ the new one. If both ranks have the same stamina
      // maximum the difference is 0 and only the recovery is mentioned; a maximum one higher
      // already selects the longer text. The colour 60,100,200 is the same blue as 3c64c8 in the
      // other texts, written in decimal.
      if (AppData::GetStaminaMax(s.value2_) - AppData::GetStaminaMax(s.value1_) < 1) {
        return GameText::LT(u"<co=60,100,200>ｽﾀﾐﾅ</co>も回復しました!!");
      }
      return GameText::LT(u"<co=60,100,200>ｽﾀﾐﾅ</co>も回復し、\nさらに限界値もアップ!!");
    case SubForm::TYPE_NEW_FIELD:
      // In mode 1 drawResultFade darkens the picture, so the sentence belongs to mode 0 alone.
      if (s.mode_ != 0) return String(u"");
      return GameText::LT(u"新しい探検先\n<co=3c64c8><0></co>へ\n行けるようになりました!!",
                          s.area_ ? RsName(s.area_->name_) : String(u""));
    case SubForm::TYPE_SALVAGE: {
      // The same three tests stand in drawResultCrane, so the sentence and the lifted aircraft are
      // left out under the same conditions.
      if (s.select_ < 0 || static_cast<size_t>(s.select_) >= s.ary1_.size() || !s.ary1_[static_cast<size_t>(s.select_)]) {
        return String(u"");
      }
      const auto plane = s.ary1_[static_cast<size_t>(s.select_)]->GetPlane();
      if (!plane) return String(u"");
      const auto& areas = app.areaData_;
      const int32_t fell = plane->fallField_;
      // An aircraft whose fall area is unknown still gets its sentence, with an empty place for
      // the area.
      const String area =
          !areas.IsNull() && fell >= 0 && fell < areas.Length() && areas[fell] ? RsName(areas[fell]->name_) : String(u"");
      return GameText::LT(u"<0>から\n<co=3c64c8><1></co>を\nサルベージしました!!", RsTwo(area, plane->GetName()));
    }
    case SubForm::TYPE_CONTRACT_CONTINUE:
      return GameText::LT(u"契約金 <0>で、\n<co=3c64c8><1></co>さんと\n契約を更新しました!!\n",
                          RsTwo(GameText::YEN(s.value1_), charaName));
    case SubForm::TYPE_ADD_FLOOR:
      return GameText::LT(u"部屋\n<co=3c64c8><0></co>を\n手に入れました!!",
                          s.floorData_ ? RsName(s.floorData_->name_) : String(u""));
    case SubForm::TYPE_NEW_FLOOR:
      return GameText::LT(u"新しい部屋\n<co=3c64c8><0></co>が\n建築可能になりました!!",
                          s.floorData_ ? RsName(s.floorData_->name_) : String(u""));
    case SubForm::TYPE_NEW_LUNCH:
      return GameText::LT(u"新しいお弁当\n<co=3c64c8><0></co>が\n発売されました!!",
                          s.itemData_ ? RsName(s.itemData_->name_) : String(u""));
    case SubForm::TYPE_NEW_TRAINING:
      return GameText::LT(u"新しい訓練\n<co=3c64c8><0></co>が\n実行可能になりました!!",
                          s.training_ ? RsName(s.training_->name_) : String(u""));
    case SubForm::TYPE_GIFT:
      if (s.chara_) return GameText::LT(u"<0>さんから\n<1>\n貰いました!!", RsTwo(charaName, ResultGainedText()));
      return GameText::LT(u"<0>\n貰いました!!", ResultGainedText());
    case SubForm::TYPE_NEW_AIRPLANE: {
      const auto model = s.data_ ? s.data_->GetPlaneData() : nullptr;
      return GameText::LT(u"新しい飛行機\n<co=3c64c8><0></co>が\n発売されました!!",
                          model ? RsName(model->GetName()) : String(u""));
    }
    case SubForm::TYPE_NEW_PARTS: {
      const auto model = s.data_ ? s.data_->GetPartsData() : nullptr;
      return GameText::LT(u"新しいパーツ\n<co=3c64c8><0></co>が\n発売されました!!",
                          model ? RsName(model->name_) : String(u""));
    }
    case SubForm::TYPE_PHOTO_BONUS: return GameText::LT(u"偵察報酬\n<0>\n貰いました!!", ResultGainedText());
    case SubForm::TYPE_WAIRO_GIFT:
      // The currency's name is the one text-table entry every screen reads.
      return GameText::LT(u"<0>と\n<1>\n交換しました!!",
                          GameText::LT(GameText::MEDAL_NAME) + u"\t" + ResultGainedText());
    case SubForm::TYPE_GUEST: return GameText::LT(u"旅人\n<co=3c64c8><0></co>さんが\n街に訪れました!!", charaName);
    case SubForm::TYPE_ARENA_RESULT: {
      // Another player's name: filled in after the translation, never read
      // as markup.
      const String line = GameText::LT(s.value1_ == 0 ? u"<co=3c64c8><0></co>に\n敗北しました…"
                                                      : u"<co=3c64c8><0></co>に\n勝利しました!!");
      // LT was called without an argument, so <0> is still in the line here and Replace fills it.
      // A translation of these two lines has to keep the literal <0>, or the opponent's name is
      // not shown.
      return GameText::Replace(line, u"<0>",
                               SubForm::Consorts::PlainTeamName(s.arenaTeam_ ? s.arenaTeam_->teamName_ : String(u"")));
    }
    default: return String(u"");
  }
}

void SubFormDrawing::drawResultPopup(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // A pop-up covered by another form draws nothing, adds no touch area and does not set the bell's
  // switch1_.
  if (!AppData::IsTopForm(&s)) return;
  // The bell's last text lets the update close the pop-up.
  if (s.type_ == SubForm::TYPE_BELL_EXEC && s.frame_ >= kRsBellDone) s.switch1_ = true;
  // This test stands after the bell's switch, so that pop-up can be closed even where no pictures
  // are loaded.
  if (!ResultPicturesReady()) return;
  app.DrawWindow(g, 200, 170, 0, ResultTitle());
  app.DrawBox(g, 25, 54, 212, 199);
  const auto event = resultEvent();
  const bool room = s.type_ == SubForm::TYPE_ADD_FLOOR || s.type_ == SubForm::TYPE_NEW_FLOOR;
  // The room pictures go without the event's frame, since drawResultRoom uses a taller area that
  // reaches below it.
  if (!room) {
    if (orvel::Seb* frame = FindBank(event, 0)) frame->DrawFrame(g, 29, 58, event->img, 0, -1);
  }
  const int32_t T = ResultTextHeight(s.frame_);
  {
    // The clip is confined to its own block so it is gone before the side pictures: they are
    // placed at y 136 and the box ends at 137, so it would cut them.
    g.SetClip(30, 59, 177, 78);
    const sys::ScopeGuard cleared([&g] { g.ClearClip(); });
    drawResultPicture(g);
  }
  // The room types are missing here because drawResultRoom draws the sides itself, at y 132.
  if (s.type_ == SubForm::TYPE_GET_AIRPLANE || s.type_ == SubForm::TYPE_EMPLOY || s.type_ == SubForm::TYPE_SALVAGE) {
    drawResultSides(g, 136);
  }
  RsInTextBox(g, 146, T, [&] {
    // The stamina text has the box to itself and is centred vertically. The other texts start at
    // the top, which keeps the space below free for the rank or points line.
    const bool stamina = s.type_ == SubForm::TYPE_RANKUP && s.mode_ != 0;
    const String text = ResultText();
    if (text.Length() > 0) {
      RsText(g, text, 146, kRsTextH,
             stamina ? Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE : Graphics::ANCHOR_CENTER);
    }
    // Drawn within the text's clip, so the line is uncovered along with the text: the numbers at y
    // 169 lie 23 points down and begin to show at frame 8, when the height is 24.
    if (s.type_ == SubForm::TYPE_RANKUP && s.mode_ == 0) drawResultRankLine(g);
    if (s.type_ == SubForm::TYPE_ARENA_RESULT) drawResultPoints(g);
    if (s.type_ == SubForm::TYPE_BELL_EXEC) {
      // The bell's rows follow their own timeline and must not depend on the opening box, so its
      // clip is dropped first. The guard's later ClearClip then has nothing left to remove.
      g.ClearClip();
      drawResultBellRows(g);
    }
  });
  // For a new field and the bell the mark waits for switch1_. The bell gets it at frame 98, a few
  // lines above; for the other types the mark appears once the box is fully open.
  const bool waits = s.type_ == SubForm::TYPE_NEW_FIELD || s.type_ == SubForm::TYPE_BELL_EXEC;
  if (waits ? s.switch1_ : s.frame_ >= kRsMarkFrame) RsContinueMark(g, 203, 201);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void SubFormDrawing::drawResultRankLine(Graphics& g) {
  const SubForm& s = self();
  RsValueLine(g, 60, 170, 0, 169, 172, true, s.value1_, s.value2_, AppData::GetInstance().resGame_);
}

void SubFormDrawing::drawResultPoints(Graphics& g) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  DrawBankSebAnchor(g, app.resCom_, 117, 180, kRsPointsBank, 2, Graphics::ANCHOR_RIGHT);
  // The value is widened before llabs, so even the smallest 32-bit number has a valid magnitude.
  // The font tells gain from loss: -120 is drawn as 120 in the loss font, and 0 counts as a gain.
  const int64_t points = s.value2_;
  app.DrawNumImage(g, points >= 0 ? kRsGainFont : kRsLossFont, String(u";"), std::llabs(points), String(u""), 120, 181,
                   0, 0);
}

// Lays out one column per entry of qlist1_. Column 0 is the level, the others are casket counts;
// in each entry index 1 is the amount and index 2 the increase. The marks stand from the first
// frame, while the numbers follow frame_.
void SubFormDrawing::drawResultBellRows(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t rows = static_cast<int32_t>(s.qlist1_.size());
  const int32_t f = s.frame_ - kRsBellStart;
  const int32_t blue = Graphics::GetColorOfRGB(0, 0, 255);
  for (int32_t k = 0; k < rows; ++k) {
    auto [left, right, centre] = AppData::GetEvenlyDivisionArea(58, 180, 35, k, rows);
    static_cast<void>(centre);
    // The first column gives up 5 points on its right and the others start 5 points earlier, so
    // with two columns the border between them moves 5 points to the left.
    if (k == 0) {
      right -= 5;
    } else {
      left -= 5;
    }
    if (k == 0) {
      DrawBankSeb(g, app.resCom_, RsF(left), 156, kRsBellLevelBank, 0);
    } else {
      DrawBankSeb(g, app.resCom_, RsF(left + 8), 163, kRsBellCasketBank, 1);
    }
    const IntArray& row = s.qlist1_[static_cast<size_t>(k)];
    // The column's mark is already drawn at this point; before frame 42, or with an entry too
    // short to hold amount and increase, it stays alone.
    if (f < 0 || row.IsNull() || row.Length() < 3) continue;
    const int32_t amount = row[1];
    const int32_t increase = row[2];
    // The amount in the row's form: the level in its image font, a count
    // as a text.
    const auto amountAt = [&, right = right](int32_t y, int32_t color) {
      // The colour serves the text form only; the level's image font does not take it. right is
      // copied in the capture list because a C++17 lambda cannot capture a structured binding by
      // name alone.
      if (k == 0) {
        app.DrawNumImage(g, kRsBellLevelFont, amount, RsF(right), RsF(y), 0, Graphics::ANCHOR_RIGHT);
      } else {
        g.SetColor(color);
        g.DrawString(GameText::LT(u"<0>個", amount), RsF(right), RsF(y), Graphics::ANCHOR_RIGHT);
      }
    };
    // The increase flashes: it shows in frames 42 to 51, is gone from 52 to 62 and shows again
    // from 63 to 81. The first range comes from f, the second from frame_ itself.
    if (f < 10 || (s.frame_ >= 63 && s.frame_ <= 81)) {
      g.SetColor(blue);
      g.DrawString(String(u"+") + GameText::Unit(increase, false), RsF(right), 152, Graphics::ANCHOR_RIGHT);
    }
    if (increase != 0 && f >= 45) {
      // The amount starts 12 points below its row and moves up to y 152, reaching it at frame 98.
      // The 12-point strip hides the part that is still below the row, which gives the effect of a
      // counter rolling in.
      g.PushClip(0, 152, 240, 12);
      const sys::ScopeGuard popClip([&g] { g.PopClip(); });
      g.SetColor(blue);
      amountAt(152 + orvel::Graph::Easing(12, 0, 12, s.frame_ - kRsBellSlide, 0), blue);
    } else if (increase == 0 && f >= 40) {
      // An amount that did not change appears in place at frame 82, without the slide and in grey
      // instead of blue.
      const int32_t grey = Graphics::GetColorOfRGB(30, 30, 30);
      g.SetColor(grey);
      amountAt(152, grey);
    }
  }
  if (s.frame_ >= kRsBellDone) {
    // The setting is pushed and popped here as a pair of its own, so this text does not depend on
    // the caller having done so.
    orvel::Font::PushLocalizeSetting(false);
    const sys::ScopeGuard pop([] { orvel::Font::PopLocalizeSetting(); });
    RsText(g, GameText::LT(u"敵のレベルが上がった!!"), 178, 12, Graphics::ANCHOR_CENTER);
  }
}

// Shows the first entry of ary1_ as the finished room. If that entry or its floor is missing, the
// window, mark and touch area still appear, just without the room and its sentence, so the notice
// can be left.
void SubFormDrawing::drawBuildFinish(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (!AppData::IsTopForm(&s) || !ResultPicturesReady()) return;
  app.DrawWindow(g, 200, 154, 0, GameText::LT(u"建築完了"));
  app.DrawBox(g, 25, 62, 212, 191);
  const auto event = resultEvent();
  if (orvel::Seb* frame = FindBank(event, 0)) frame->DrawFrame(g, 29, 66, event->img, 0, -1);
  const int32_t T = ResultTextHeight(s.frame_);
  const auto floor = s.ary1_.empty() || !s.ary1_[0] ? nullptr : s.ary1_[0]->GetFloor();
  {
    g.SetClip(29, 65, 179, 83);
    const sys::ScopeGuard cleared([&g] { g.ClearClip(); });
    const auto data = floor ? floor->GetData() : nullptr;
    if (data) {
      // The background goes first because the room's sprite is drawn over it.
      if (data->Check(FloorData::FLAG_BACK)) DrawBankSeb(g, app.resHangar_, 24, 66, 1, 0);
      if (orvel::Seb* room = FindBank(app.resHangar_, data->seb_)) {
        // The animation moves one frame every 10 counts of loopCounter_: a count of 47 is step 4,
        // which is frame 1 in a bank of three.
        app.resHangar_->DrawSeb(g, 119, 137, data->seb_, sys::Mod(s.loopCounter_ / 10, room->GetMaxFrame()));
      }
    }
  }
  drawResultSides(g, 140);
  RsInTextBox(g, 154, T, [&] {
    if (floor) {
      RsText(g, GameText::LT(u"<co=3c64c8><0></co>が\n完成しました!!", RsName(floor->GetName())), 154, kRsTextH,
             Graphics::ANCHOR_CENTER);
    }
  });
  if (s.frame_ >= kRsMarkFrame) RsContinueMark(g, 203, 193);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

void SubFormDrawing::drawTechnologyLvup(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (!AppData::IsTopForm(&s) || !ResultPicturesReady()) return;
  app.DrawWindow(g, 200, 170, 0, GameText::LT(u"テクノロジーの進化完了"));
  app.DrawBox(g, 25, 59, 212, 199);
  // The plate is filled before the prepared picture and is one point larger on each side, 179 by
  // 77 against 177 by 75, so it remains visible as a border. Without an offscreen image the plate
  // is all that shows.
  g.SetColor(68, 19, 21);
  g.FillRect(29, 63, 179, 77);
  if (s.offscreen_ && s.offscreen_->Image()) g.DrawImage(s.offscreen_->Image(), 30, 64, 0, 0, 177, 75);
  // The delay is given in points of opening; divided by the 3 points a frame it is 20 frames. Up
  // to frame 20 the height is 0, frame 21 gives 3 and frame 37 the full 49.
  const int32_t T = ResultTextHeight(s.frame_ - kRsTechDelay / 3);
  {
    g.SetClip(RsF(kRsTextX), 146, RsF(kRsTextW), RsF(T));
    const sys::ScopeGuard cleared([&g] { g.ClearClip(); });
    if (s.technology_) {
      RsText(g, GameText::LT(u"<co=3c64c8><0></co>のﾃｸﾉﾛｼﾞｰが\n進化しました!!", RsName(s.technology_->name_)), 146,
             kRsTextH, Graphics::ANCHOR_CENTER);
      const int32_t level = s.technology_->level_;
      // The old level is left out when it would be below 1: level 2 shows 1 and 2 around the
      // arrow, level 1 shows the arrow and 1 alone.
      RsValueLine(g, 60, 179, 1, 181, 184, level - 1 >= 1, level - 1, level, app.resCom_);
    }
  }
  // This mark depends on switch1_ and not on kRsMarkFrame, because the text here opens 20 frames
  // later than in the other pop-ups.
  if (s.switch1_) RsContinueMark(g, 203, 201);
  GameView::AddTouch(GameView::ID_DLGCMD);
}

}  // namespace game
