// The pictures of the result pop-ups, drawn inside the picture box: the
// new pilot or guest with a balloon, the aircraft with its rarity and
// quality stars, the room, the gift and its giver, the area strip with the
// squadron flying in (and the fade or the bell), the crane lifting a
// salvaged aircraft and the two arena teams. Looping sprites follow
// loopCounter_, one-time movements frame_ (or frame2_). The opponent's
// team name comes from another player and is drawn plain.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormConsort.h"
#include "game/model/Airplane.h"
#include "game/model/ArenaTeam.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/ShapeData.h"
#include "game/sortie/FieldForm.h"

namespace game {

namespace {

using orvel::Graphics;

float RpF(int32_t v) { return static_cast<float>(v); }

// The body banks the pictures use.
constexpr int32_t kRpBodyWave = 6;
constexpr int32_t kRpBodyCheer = 5;
constexpr int32_t kRpBodyGiver = 3;
constexpr int32_t kRpBodyRun = 7;
constexpr int32_t kRpBodyTrain1 = 12;
constexpr int32_t kRpBodyTrain2 = 13;
constexpr int32_t kRpBodyLost = 27;
// By their use in drawResultTeams, this is the opponents' body when the player's team lost, and
// kRpBodyWinner is theirs when it won. The bank is also kRpBodyWave, so a change to one constant
// does not carry over to the other.
constexpr int32_t kRpBodyBeaten = 6;
constexpr int32_t kRpBodyWinner = 14;
// The residents that present a lunch, an aircraft, a weapon or another
// part, the squadron's rank-up, and the bell.
constexpr int32_t kRpLunchChara = 5;
// These numbers are positions in AppData::characters_, resolved through RpChara, and not sprite
// banks. A position outside the list leaves that resident out of the picture.
constexpr int32_t kRpPlaneChara = 12;
constexpr int32_t kRpArmsChara = 13;
constexpr int32_t kRpPartsChara = 25;
constexpr int32_t kRpRankChara = 0;
constexpr int32_t kRpBellChara = 19;
// Sprites of the common and game packs.
constexpr int32_t kRpComItemIcon = 9;
constexpr int32_t kRpComQualityPlate = 148;
constexpr int32_t kRpComStar = 73;
constexpr int32_t kRpGameRare = 31;
constexpr int32_t kRpGameBell = 67;
constexpr int32_t kRpEffectRing = 132;
constexpr int32_t kRpMapChipBank = 1;
constexpr int32_t kRpCraneBase = 14;
constexpr int32_t kRpCraneArm = 23;
constexpr int32_t kRpCountFont = 35;
// A gift of items of this category shows no count.
constexpr int32_t kRpUncountedCategory = 5;
// The width the arena teams' names are fitted into.
constexpr int32_t kRpTeamNameWidth = 60;
// The landform whose strip stands higher.
constexpr int32_t kRpHighLandform = 8;

// Gives null for a missing list or a position outside it, and the slot itself may be empty, so
// each caller tests the result.
std::shared_ptr<Character> RpChara(int32_t index) {
  const auto& all = AppData::GetInstance().characters_;
  if (all.IsNull() || index < 0 || index >= all.Length()) return nullptr;
  return all[index];
}

// A missing bank gives 0, and callers hand that straight to sys::Mod as the modulus. Replacing
// sys::Mod by a plain % would make this case a division by zero.
int32_t RpFrames(const std::shared_ptr<orvel::ResourceManager>& set, int32_t bank) {
  orvel::Seb* seb = FindBank(set, bank);
  return seb ? seb->GetMaxFrame() : 0;
}

// Draws a character in the given body bank, with GetBodyFrame turning the running loop count into
// that body's frame.
void RpPerson(Graphics& g, int32_t x, int32_t y, int32_t body, Character& chara, int32_t loop) {
  AppData& app = AppData::GetInstance();
  app.DrawHuman(g, x, y, body, app.GetBodyFrame(body, loop), chara, 0, 0, -1);
}

// Resident bank `bank` of character index at (x, y), frame loop / 11 mod 2.
void RpResident(Graphics& g, int32_t x, int32_t y, int32_t bank, int32_t index, int32_t loop) {
  // The two frames change every 11 counts: 0 to 10 shows frame 0, 11 to 21 shows frame 1, and 22
  // starts again.
  if (const auto chara = RpChara(index)) {
    AppData::GetInstance().DrawResident(g, x, y, bank, sys::Mod(loop / 11, 2), *chara);
  }
}

void RpMainPicture(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& event) {
  // The event pack may be null, so it is used only once its bank 1 was found.
  if (FindBank(event, 1)) event->DrawSeb(g, 120, 98, 1);
}

}  // namespace

// Selects the picture by type_; a type not listed leaves the box empty. It runs inside the clip
// that drawResultPopup sets around the box, and the helpers that change this clip either set it
// again or finish their clipped drawing first. Within a case the calls go from back to front.
void SubFormDrawing::drawResultPicture(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto event = resultEvent();
  const int32_t loop = s.loopCounter_;
  switch (s.type_) {
    case SubForm::TYPE_EMPLOY:
    case SubForm::TYPE_CONTRACT_CONTINUE:
      if (s.chara_) RpPerson(g, 120, 130, kRpBodyWave, *s.chara_, loop);
      // The balloon does not depend on chara_: without a character it still appears at its place.
      app.DrawFukidashi(g, 120, 98,
                        s.type_ == SubForm::TYPE_EMPLOY ? AppData::FUKIDASHI_YOROSIKU : AppData::FUKIDASHI_YATTA, loop);
      break;
    case SubForm::TYPE_NEW_LUNCH:
      RpMainPicture(g, event);
      if (s.itemData_) DrawBankSebAnchor(g, app.resCom_, 106, 109, kRpComItemIcon, s.itemData_->icon_, Graphics::ANCHOR_CENTER);
      RpResident(g, 128, 123, 0, kRpLunchChara, loop);
      app.DrawFukidashi(g, 128, 89, AppData::FUKIDASHI_YOROSIKU, loop);
      break;
    case SubForm::TYPE_NEW_TRAINING:
      RpMainPicture(g, event);
      drawResultTraining(g);
      app.DrawFukidashi(g, 120, 89, AppData::FUKIDASHI_GANBARUZO, loop);
      break;
    case SubForm::TYPE_NEW_AIRPLANE:
      // For this type drawResultPlane stops after the aircraft itself, so the resident stands
      // beside it without rarity or stars.
      drawResultPlane(g);
      RpResident(g, 190, 134, 0, kRpPlaneChara, loop);
      break;
    case SubForm::TYPE_NEW_PARTS: {
      RpMainPicture(g, event);
      const auto parts = s.data_ ? s.data_->GetPartsData() : nullptr;
      if (parts) app.DrawIcon(g, 98, 107, parts, true, nullptr);
      // With no parts model the condition is false, so the resident for ordinary parts appears,
      // with no icon.
      RpResident(g, 128, 123, 0, parts && parts->IsArms() ? kRpArmsChara : kRpPartsChara, loop);
      app.DrawFukidashi(g, 128, 89, AppData::FUKIDASHI_YOROSIKU, loop);
      break;
    }
    case SubForm::TYPE_GET_AIRPLANE: drawResultPlane(g); break;
    case SubForm::TYPE_RANKUP: {
      RpResident(g, 40, 118, 2, kRpRankChara, loop);
      for (int32_t i = 0; !s.list1_.IsNull() && i < s.list1_.Length(); ++i) {
        // Members fan out from the middle, even positions to the left and odd ones to the right:
        // 95, 145, 70, 170, 45. The middle at x 120 stays free for the leader, who is drawn last
        // and so stands in front.
        const int32_t x = i % 2 == 0 ? 95 - 25 * (i / 2) : 145 + 25 * (i / 2);
        if (const auto member = RpChara(s.list1_[i])) RpPerson(g, x, 128, kRpBodyCheer, *member, loop);
      }
      if (const auto leader = app.GetLeader()) RpPerson(g, 120, 130, kRpBodyCheer, *leader, loop);
      app.DrawFukidashi(g, 120, 96, AppData::FUKIDASHI_YATTA, loop);
      break;
    }
    case SubForm::TYPE_ADD_FLOOR:
    case SubForm::TYPE_NEW_FLOOR: drawResultRoom(g); break;
    case SubForm::TYPE_GIFT:
    case SubForm::TYPE_PHOTO_BONUS:
    case SubForm::TYPE_WAIRO_GIFT: drawResultGift(g); break;
    case SubForm::TYPE_GUEST: drawResultGuest(g); break;
    case SubForm::TYPE_NEW_FIELD:
      drawResultStrip(g);
      // The fade comes after the strip because it darkens what is already in the box.
      drawResultFade(g);
      break;
    case SubForm::TYPE_BELL_EXEC:
      drawResultStrip(g);
      drawResultBell(g);
      break;
    case SubForm::TYPE_SALVAGE: drawResultCrane(g); break;
    case SubForm::TYPE_ARENA_RESULT: drawResultTeams(g); break;
    default: break;
  }
}

// Shows the leader doing the exercise. Without a leader nothing is drawn here, while the caller
// still adds the event picture and the balloon.
void SubFormDrawing::drawResultTraining(Graphics& g) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const auto leader = app.GetLeader();
  if (!leader) return;
  const int32_t animation = s.training_ ? s.training_->animation_ : 0;
  // Animation 1 and 2 have bodies of their own; every other value, and a missing training, uses
  // the running body.
  const int32_t body = animation == 1 ? kRpBodyTrain1 : animation == 2 ? kRpBodyTrain2 : kRpBodyRun;
  // Frames per step: a body without its row, or with a step of 0, stays
  // at its first step.
  const auto& params = AppData::BODY_PARAMS;
  const IntArray row = !params.IsNull() && body < params.Length() ? params[body] : IntArray();
  const int32_t step = row.IsNull() || row.Length() == 0 ? 0 : row[0];
  const int32_t at = sys::Div(s.frame_, step);
  // Animation 2 swaps between frames 1 and 2 and leaves out frame 0; the others run through the
  // whole bank. With a step of 4, frame_ 9 is step 2, which gives frame 1 for animation 2.
  const int32_t frame = animation == 2 ? sys::Mod(at, 2) + 1 : sys::Mod(at, RpFrames(app.resBody_, body));
  app.DrawHuman(g, 120, 123, body, frame, *leader, 0, 0, -1);
}

void SubFormDrawing::drawResultPlane(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (!s.airplane_) return;
  app.DrawAirplane(g, 120, 124, 0, 2, s.airplane_, 0, nullptr, 3, 100, 1, 0, false);
  // The notice of a new model on sale ends here; rarity, quality and the new mark belong to an
  // aircraft just received.
  if (s.type_ != SubForm::TYPE_GET_AIRPLANE) return;
  const auto model = s.airplane_->GetData();
  const int32_t rare = model ? model->rare_ : 0;
  // Rarity counts from 1 and the bank's frames from 0, so rarity 1 is frame 0. A missing model
  // counts as 0 and shows no mark.
  if (rare >= 1) {
    g.PushMatrix(orvel::Matrix::Scale(0.5f, 0.5f, 0, 0));
    DrawBankSeb(g, app.resGame_, 120, 73, kRpGameRare, rare - 1);
    g.PopMatrix();
  }
  const int32_t quality = s.airplane_->quality_;
  if (quality >= 1) {
    DrawBankSebAnchor(g, app.resCom_, 120, 122, kRpComQualityPlate, 0, Graphics::ANCHOR_CENTER);
    for (int32_t i = 0; i < quality; ++i) {
      // The row stays centred on x 120 for any number of stars, 10 points apart: two stand at 115
      // and 125, three at 110, 120 and 130.
      DrawBankSebAnchor(g, app.resCom_, RpF(120 - 5 * (quality - 1) + 10 * i), 124, kRpComStar, 0,
                        Graphics::ANCHOR_CENTER);
    }
  }
  if (s.arg1_ == 1 && model && model->new_) {
    // The mark at y 134 would be cut by the picture box, which ends at 137, so the clip is
    // dropped. This has to remain the last drawing of the method, since nothing after it is held
    // inside the box.
    g.ClearClip();
    app.DrawNew(g, 120, 134, Graphics::ANCHOR_CENTER, 0.67f);
  }
}

void SubFormDrawing::drawResultRoom(Graphics& g) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  // Replaces the caller's clip with a taller one, from y 57 to 239, because a room picture needs
  // more height than the other pictures.
  g.SetClip(29, 57, 179, 182);
  if (s.floorData_) {
    if (s.floorData_->Check(FloorData::FLAG_BACK)) DrawBankSeb(g, app.resHangar_, 24, 58, 1, 0);
    const int32_t bank = s.floorData_->seb_;
    if (FindBank(app.resHangar_, bank)) {
      app.resHangar_->DrawSeb(g, 119, 129, bank, sys::Mod(s.loopCounter_ / 10, RpFrames(app.resHangar_, bank)));
    }
  }
  // Cleared before the side pictures so they are not cut at the room's edges. The caller's own
  // ClearClip afterwards finds no clip left.
  g.ClearClip();
  drawResultSides(g, 132);
}

// Paints from back to front: the optional view of the scene, the event picture, the giver with a
// balloon, then the icon and its count. Each layer can be missing without stopping the next,
// except that without data_ there is neither icon nor count.
void SubFormDrawing::drawResultGift(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (s.arg1_ == 1) {
    DrawViewport(g, 30, 59, 177, 78, false);
    // The viewport lets go of its clip: the giver stays inside the box.
    g.SetClip(30, 59, 177, 78);
  }
  RpMainPicture(g, resultEvent());
  if (s.chara_) {
    // A talk_ of -1 marks a giver drawn as a person with a body bank; all others are drawn from
    // the resident pack with its own frame count.
    if (s.chara_->talk_ == -1) {
      app.DrawHuman(g, 129, 123, kRpBodyGiver, app.GetBodyFrame(kRpBodyGiver, s.loopCounter_), *s.chara_, 0, 0, -1);
    } else {
      app.DrawResident(g, 129, 123, 0, sys::Mod(s.loopCounter_ / 10, RpFrames(app.resResident_, 0)), *s.chara_);
    }
    // The last argument is 0 here and not loopCounter_ as in the other pictures, so the running
    // count has no influence on this balloon.
    app.DrawFukidashi(g, 129, 92,
                      s.type_ == SubForm::TYPE_WAIRO_GIFT ? AppData::FUKIDASHI_FUFUFU : AppData::FUKIDASHI_DOUZO, 0);
  }
  if (!s.data_) return;
  // Kept outside the branches because the category test below needs the model again; it stays null
  // for any pack that is not an item.
  std::shared_ptr<ItemData> itemModel;
  if (s.data_->type_ == DataPack::TYPE_PARTS) {
    if (const auto parts = s.data_->GetParts()) app.DrawIcon(g, 102, 106, parts, true, true, 1, 1, nullptr);
  } else if (s.data_->type_ == DataPack::TYPE_ITEM) {
    const auto item = s.data_->GetItem();
    itemModel = item ? item->GetData() : nullptr;
    if (itemModel) app.DrawItemIcon(g, 103, 107, itemModel);
  }
  const bool uncounted =
      s.data_->type_ == DataPack::TYPE_ITEM && itemModel && itemModel->category_ == kRpUncountedCategory;
  // The uncounted category hides the number on the icon only. ResultGainedText has no such test,
  // so the sentence still gives a count of 2 or more.
  if (!s.data_->opt_.empty() && s.data_->opt_[0] >= 2 && !uncounted) {
    app.DrawNumImage(g, kRpCountFont, String(u"="), s.data_->opt_[0], String(u""), 110, 104, 0,
                     Graphics::ANCHOR_CENTER | Graphics::ANCHOR_BOTTOM);
  }
}

void SubFormDrawing::drawResultGuest(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  RpMainPicture(g, resultEvent());
  if (!s.chara_) return;
  const int32_t loop = s.loopCounter_;
  // Some guests come with a picture of their own. For ids 4, 15 and 19 it takes the resident's
  // place; for 10, 11 and 14 it is an addition, and the resident is drawn over it after the
  // switch. Any other id shows the resident alone.
  bool resident = true;
  switch (s.chara_->id_) {
    case 10: DrawBankSeb(g, app.resPub_, 119, 117, 31, sys::Mod(loop / 100, 2)); break;
    case 11: DrawBankSeb(g, app.resGame_, 112, 120, 44, 0); break;
    case 14: DrawBankSeb(g, app.resPub_, 111, 116, 7, 0); break;
    case 15:
      DrawBankSeb(g, app.resPub_, 120, 118, 32, sys::Mod(loop / 10, 2));
      resident = false;
      break;
    case 19:
      DrawBankSeb(g, app.resPub_, 120, 122, 34, sys::Mod(loop / 10, 2));
      resident = false;
      break;
    case 4:
      DrawBankSeb(g, app.resPub_, 120, 118, 33, sys::Mod(loop / 10, 2));
      resident = false;
      break;
    default: break;
  }
  if (resident) app.DrawResident(g, 120, 122, 0, sys::Mod(loop / 10, RpFrames(app.resResident_, 0)), *s.chara_);
}

// Draws the part of the area map that falls into the box and then the squadron above it. For a new
// field the ground scrolls 5 points a frame; for the bell it stands still.
void SubFormDrawing::drawResultStrip(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const int32_t yo = s.area_ && s.area_->baseLandform_ == kRpHighLandform ? -49 : 59;
  const int32_t scroll = s.type_ == SubForm::TYPE_NEW_FIELD ? 5 * s.frame_ : 0;
  // The scroll is split into whole columns of 30 points and a rest. At frame 13 it is 65, so
  // drawing starts at column 2 and moves a further 5 points left, giving an offset of -95. Both
  // parts must use the same 30, or the ground jumps at each column change.
  const int32_t c0 = sys::Div(scroll, 30);
  const int32_t xo = -sys::Mod(scroll, 30) - 90;
  const auto& rows = s.stageMap_;
  for (int32_t r = 0; !rows.IsNull() && r < rows.Length(); ++r) {
    const int32_t rowY = Field::GetCellPosition(0, r)[1] + yo;
    // Rows above the box are skipped, and the first row below it ends the loop, which relies on
    // cell positions growing downward with r. The column loop does the same with x.
    if (rowY + 16 < 59) continue;
    if (rowY > 153) break;
    const IntTable& row = rows[r];
    if (row.IsNull() || row.Length() == 0) continue;
    for (int32_t c = 0; c < 20; ++c) {
      // The column wraps around the row's length, so a short map repeats and the scroll can go on
      // without end.
      const IntArray& cell = row[sys::Mod(c0 + c, row.Length())];
      const auto q = Field::GetCellPosition(c, r);
      const int32_t x = q[0] + xo;
      const int32_t y = q[1] + yo;
      if (x < 0) continue;
      if (x > 215) break;
      // A cell value of -1 means no chip; any other value is the frame in the map chip bank.
      if (!cell.IsNull() && cell.Length() > 0 && cell[0] != -1) DrawBankSeb(g, app.resMapChip_, RpF(x), RpF(y), kRpMapChipBank, cell[0]);
    }
  }
  if (!s.unit_ || !s.unit_->token_) return;
  Fighter& fighter = *s.unit_->token_;
  // Render takes no Graphics and only queues the sprites, so the list is emptied before it and
  // drawn after it. Left uncleared, sprites queued by an earlier picture would appear here too.
  app.ClearZSortObjects();
  // These fields are set on the unit's own token and not on a copy. Its scale, position, height
  // and direction are overwritten at every draw and keep the pop-up's values afterwards.
  fighter.scale_ = FieldForm::GetUnitScale(fighter);
  // The squadron enters from x -22, outside the box, and arrives at 118 after 30 frames.
  fighter.x_ = RpF(118 + orvel::Graph::Easing(-140, 0, 30, s.frame_, 50));
  fighter.y_ = 118;
  fighter.h_ = RpF(20 + Util::Around(orvel::FastMath::Sin(RpF(10 * s.frame_))));
  fighter.shadowAltitude_ = 0;
  fighter.alpha_ = 255;
  fighter.SetDirection(Fighter::DIR_RIGHT);
  fighter.Render(0, 0);
  app.DrawZSortObjects(g, 0, false);
}

void SubFormDrawing::drawResultFade(Graphics& g) {
  const SubForm& s = self();
  // Mode 1 goes from clear to black over 5 counts of frame2_, any other mode from black to clear.
  // frame2_ has to start again at 0 when the mode changes, or the fade begins part of the way
  // through.
  const int32_t a = s.mode_ == 1 ? orvel::Graph::Easing(0, 255, 5, s.frame2_, 0)
                                 : orvel::Graph::Easing(255, 0, 5, s.frame2_, 0);
  if (a == 0) return;
  GameView& view = GameView::GetInstance();
  // Adding black with weight a to the picture with weight 255 - a leaves just the darkened
  // picture: at 51 it keeps 204 of 255, at 255 nothing. The rectangle covers the whole view, but
  // the caller's clip limits it to the picture box.
  g.SetRenderMode(Graphics::OP_ADD, a, 255 - a);
  g.SetColor(0, 0, 0);
  g.FillRect(0, 0, RpF(view.GetGameWidth()), RpF(view.GetGameHeight()));
  // The render mode is shared state; without this reset the text and marks drawn next would be
  // blended as well.
  g.SetRenderMode();
}

void SubFormDrawing::drawResultBell(Graphics& g) {
  const SubForm& s = self();
  AppData& app = AppData::GetInstance();
  RpResident(g, 118, 132, 2, kRpBellChara, s.loopCounter_);
  const int32_t f = s.frame_;
  // In the first 10 frames the bell fades in and rises from y 108 to 78.
  const int32_t a1 = orvel::Graph::Easing(0, 255, 10, f, 0);
  const int32_t by = orvel::Graph::Easing(108, 78, 10, f, 80);
  // The swing lasts from frame 21 to 31: frame 1 for 21 and 22, frame 2 from 23, 3 from 26 and 4
  // from 29. From 32 on the bell rests at frame 1 again.
  const int32_t bf = f >= 21 && f <= 31 ? sys::Mod(sys::Div(f - 20, 3), 4) + 1 : 1;
  if (a1 >= 1) {
    g.SetRenderMode(Graphics::OP_ADD, a1, 255 - a1);
    DrawBankSeb(g, app.resGame_, 118, RpF(by), kRpGameBell, bf);
    g.SetRenderMode();
  }
  if (f < 24) return;
  // The ring starts 3 frames after the swing and grows from 10 to 200 percent until frame 34. Its
  // fade begins at 31 and also ends at 34, so it vanishes at its full size.
  const int32_t sc = orvel::Graph::Easing(10, 200, 10, f - 24, 80);
  const int32_t a2 = orvel::Graph::Easing(255, 0, 3, f - 31, 0);
  if (a2 < 1 || !FindBank(app.resEffect_, kRpEffectRing)) return;
  const float k = RpF(sc) / 100.0f;
  g.PushMatrix(orvel::Matrix::Scale(k, k, 0, 0));
  g.SetRenderMode(Graphics::OP_ADD, a2, 255 - a2);
  app.resEffect_->DrawSeb(g, 118, 98, kRpEffectRing);
  // Both the render mode and the matrix have to be put back, or everything drawn afterwards is
  // blended and scaled like the ring.
  g.SetRenderMode();
  g.PopMatrix();
}

void SubFormDrawing::drawResultCrane(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  if (s.select_ < 0 || static_cast<size_t>(s.select_) >= s.ary1_.size() || !s.ary1_[static_cast<size_t>(s.select_)]) {
    return;
  }
  const auto plane = s.ary1_[static_cast<size_t>(s.select_)]->GetPlane();
  if (!plane) return;
  // The fighter is built once and kept in fighter_; it is replaced when select_ leads to a
  // different aircraft. Comparing the aircraft avoids a new fighter at every draw.
  if (!s.fighter_ || s.fighter_->airplane_ != plane) {
    auto fighter = std::make_shared<Fighter>();
    fighter->Init(2, plane, 0, nullptr, 100, 0, 100, true, Fighter::DIR_LEFT);
    s.fighter_ = std::move(fighter);
  }
  // Drawn again within one logic frame, the counter stays.
  if (s.craneLoop_ != s.loopCounter_) {
    // The draw itself advances frame2_ here, so the last counted loop value is remembered in
    // craneLoop_.
    s.craneLoop_ = s.loopCounter_;
    ++s.frame2_;
  }
  Fighter& fighter = *s.fighter_;
  app.ClearZSortObjects(0);
  fighter.SetPosition(120, 124, 0);
  fighter.Render(0, 0);
  const auto o = fighter.GetCoordOffset();
  const auto model = plane->GetRenderData();
  const auto seb = model ? model->GetSeb() : nullptr;
  const auto pattern = fighter.GetShapePattern();
  // The hook point is the second sprite line of the current pattern whose entry 1 lies between 10
  // and 20. It stays null when there are fewer than two, and then the aircraft is shown without
  // the crane.
  IntArray hook;
  if (seb && pattern) {
    const auto& lines = seb->GetSprites(pattern->frame_);
    int32_t found = 0;
    for (int32_t i = 0; !lines.IsNull() && i < lines.Length(); ++i) {
      const IntArray& line = lines[i];
      // Entries up to index 7 are read below, so shorter lines are passed over before any of them
      // is used.
      if (line.IsNull() || line.Length() < 8 || line[1] < 10 || line[1] > 20) continue;
      if (++found == 2) {
        hook = line;
        break;
      }
    }
  }
  if (!hook.IsNull()) {
    // B is the height of the crane's foot and X the far end of its arm, both taken from the hook
    // line and the fighter's offset; 124 is the y given to SetPosition. With no offset and entries
    // 4 to 7 of 40, 20, 10 and 5, B is 5 + 20 + 124 = 149 and X is 30 - 10 + 117 = 137.
    const int32_t B = o[1] + hook[7] + hook[5] + 124;
    const int32_t X = hook[4] * 75 / 100 + o[0] - hook[6] + 117;
    // The depths, not the order of the put calls, decide what covers what. For B 149 the first
    // base part is at -170400, the arm parts using zf are at -170200 and the second base part is
    // at 29800; the remaining arm parts take the aircraft's own back depth, which ties them to it.
    const int32_t zf = 200 * B - 200000;
    const int32_t db = fighter.GetBackDepth();
    const auto put = [&app](int32_t depth, int32_t bank, int32_t frame, int32_t x, int32_t y) {
      app.InsertGameObject(0, AppData::GOBJTYPE_GAME, 0, depth, bank, frame, x, y);
    };
    put(200 * B - 200200, kRpCraneBase, 0, 30, B);
    put(200 * B, kRpCraneBase, 1, 30, B);
    put(zf, kRpCraneArm, 0, 46, B - 3);
    put(db, kRpCraneArm, 1, 46, B - 6);
    put(zf, kRpCraneArm, 4, X, B - 3);
    put(db, kRpCraneArm, 5, X, B - 6);
    if (X >= 50) {
      for (int32_t x = 49; x < X;) {
        const int32_t n = std::min(X - x, 10);
        // The beam is laid in pieces of 10, and a shorter last piece is moved back to end exactly
        // at X. For X 66 the first piece is at 49; 7 points remain, so the second goes to 56 and
        // overlaps the first instead of reaching past the end.
        const int32_t px = n == 10 ? x : x + n - 10;
        put(zf, kRpCraneArm, 2, px, B - 3);
        put(db - 100, kRpCraneArm, 3, px, B - 6);
        x += n;
      }
    }
  }
  // Sorting comes after the last insertion and before drawing, since both the fighter and the
  // crane parts are in the list by now.
  app.Zsort(0);
  app.DrawZSortObjects(g, 0, false);
}

// Entry 0 of aryList_ is the player's team on the left and entry 1 the opponents on the right;
// value1_ of 0 means the player lost, as in ResultText.
void SubFormDrawing::drawResultTeams(Graphics& g) {
  SubForm& s = self();
  AppData& app = AppData::GetInstance();
  const bool lost = s.value1_ == 0;
  for (size_t t = 0; t < 2 && t < s.aryList_.size(); ++t) {
    const int32_t body = t == 0 ? (lost ? kRpBodyLost : kRpBodyCheer) : (lost ? kRpBodyBeaten : kRpBodyWinner);
    const auto& team = s.aryList_[t];
    for (size_t i = 0; i < team.size(); ++i) {
      const auto member = team[i] ? team[i]->GetChara() : nullptr;
      if (!member) continue;
      const int32_t n = static_cast<int32_t>(i);
      // The teams line up outward from the middle, 95, 75, 55 on the left and 145, 165, 185 on the
      // right. The place comes from the slot number, so an empty slot leaves a gap and the others
      // do not close up.
      RpPerson(g, t == 0 ? 95 - 20 * n : 145 + 20 * n, 136, body, *member, s.loopCounter_);
    }
  }
  const int32_t black = Graphics::GetColorOfRGB(0, 0, 0);
  g.PushFont(10);
  g.SetColor(255, 255, 255);
  Util::DrawTextShadow(g, app.GetTeamName(String()), 31, 60, kRpTeamNameWidth, black);
  if (s.arenaTeam_) {
    g.SetColor(255, 255, 255);
    // Right-aligned at x 206: the width's box ends there, so a long name
    // stays inside the picture.
    Util::DrawTextShadow(g, SubForm::Consorts::PlainTeamName(s.arenaTeam_->teamName_), 206 - kRpTeamNameWidth, 60,
                         kRpTeamNameWidth, black, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  }
  g.PopFont();
  // The balloon belongs to the player's team, so it hangs at x 95 by the first member and its kind
  // follows that team's result.
  if (lost) {
    app.DrawFukidashi(g, 95, 106, AppData::FUKIDASHI_SIKUSIKU, s.loopCounter_);
  } else {
    app.DrawFukidashi(g, 95, 101, AppData::FUKIDASHI_YATTA, s.loopCounter_);
  }
}

}  // namespace game
