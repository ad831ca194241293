/*
 * Turns one row of cells into a bullet record and, at each new game, derives what depends on the
 * loaded sprite set: the hit rectangle, the default shock and the thrust points per frame. NewGame
 * must run after Load and after AppData holds the bullet resource, because it looks the sprite set
 * up by sebNo_. GetSeb makes the same lookup but answers null where NewGame throws.
 */
#include "game/data/BulletData.h"

#include <vector>

#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

using orvel::JInteger;

namespace {

int32_t Int(const String& cell) { return JInteger::ParseInt(cell); }
// Only 1 counts as true; 0, 2 or -1 all read as false.
bool Bool(const String& cell) { return JInteger::ParseInt(cell) == 1; }

// Turns a null array into one of length 0, the same state the members start in, so code using the
// record can take Length() without a null test.
template <typename T>
sys::Array<T> OrEmpty(const sys::Array<T>& a) {
  return a.IsNull() ? sys::Array<T>(0) : a;
}

}  // namespace

BulletData::BulletData(int32_t no, const String& src) {
  id_ = no;
  Load(src);
}

void BulletData::Load(const String& src) {
  const StringArray c = BaseData::SplitRow(src, COLUMNS, u"bullet");
  name_ = c[0];
  trajectory_ = Int(c[1]);
  attribute_ = Int(c[2]);
  hitSize_ = Int(c[3]);
  hitExplosion_ = Bool(c[4]);
  hitReal_ = Bool(c[5]);
  hitRandomShot_ = Bool(c[6]);
  hitExplodeSe_ = Int(c[7]);
  hitExplodeEffect_ = OrEmpty(Util::GetInt3Array(c[8]));
  hitStruckDelay_ = Int(c[9]);
  hitStruckSe_ = Int(c[10]);
  hitStruckEffect_ = OrEmpty(Util::GetInt3Array(c[11]));
  hitStruckShock_ = Int(c[12]);
  hitStruckPierce_ = Bool(c[13]);
  sebNo_ = Int(c[14]);
  frame_ = Int(c[15]);
  isRotate_ = Bool(c[16]);
  baseAngle_ = Int(c[17]);
  speed_ = Int(c[18]);
  reaction_ = Int(c[19]);
  offset_ = Int(c[20]);
  enchantRatio_ = OrEmpty(Util::GetInt2Array(c[21]));
  shotSe_ = Int(c[22]);
  shotSeDelay_ = Int(c[23]);
  thrustEffect_ = Int(c[24]);
  thrustAccel_ = Bool(c[25]);
  locusEffect_ = OrEmpty(Util::GetInt3Array(c[26]));
  locusInterval_ = Int(c[27]);
  locusOffset_ = Int(c[28]);
  attrEffectType_ = Int(c[29]);
  attrEffectParam_ = OrEmpty(Util::GetIntArray(c[30]));
  attrEffectId_ = OrEmpty(Util::GetIntArray(c[31]));
  text_ = c[32];
  data_ = OrEmpty(Util::GetInt2Array(c[33]));
  flag_ = Int(c[34]);
}

std::shared_ptr<orvel::Seb> BulletData::GetSeb() const {
  const auto& res = AppData::GetInstance().resBullet_;
  if (!res || res->seb.IsNull() || sebNo_ < 0 || sebNo_ >= res->seb.Length()) return nullptr;
  return res->seb[sebNo_];
}

sys::Array<IntArray> BulletData::ThrustPoints(const sys::Array<IntArray>& rows) {
  std::vector<IntArray> behind;
  std::vector<IntArray> front;
  bool imageSeen = false;
  // Rows are taken in drawing order, and a texture id of 0 or more marks an image. The thrust
  // marker is negative, so it never sets imageSeen itself; rows with other negative ids are passed
  // over.
  for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) {
    const IntArray& row = rows[i];
    if (row.IsNull()) continue;
    const int32_t tex = row[orvel::Seb::SP_TEX_ID];
    if (tex >= 0) imageSeen = true;
    if (tex != TEXID_THRUST_POINT) continue;
    (imageSeen ? front : behind).push_back(IntArray{row[orvel::Seb::SP_TRANS_X], row[orvel::Seb::SP_TRANS_Y], 0});
  }
  if (behind.empty() && front.empty()) return sys::Array<IntArray>{IntArray{0, 0, -1}};
  const auto nb = static_cast<int32_t>(behind.size());
  // With two points behind, k - nb gives -2 and -1; the points in front then get 1, 2 and so on.
  // Order 0 is never given out, so the sign alone tells the side.
  for (int32_t k = 0; k < nb; ++k) behind[static_cast<size_t>(k)][2] = k - nb;
  for (size_t k = 0; k < front.size(); ++k) front[k][2] = static_cast<int32_t>(k) + 1;
  // Points keep their drawing order: the ones behind come before any image.
  sys::Array<IntArray> out(nb + static_cast<int32_t>(front.size()));
  int32_t at = 0;
  for (const auto& p : behind) out[at++] = p;
  for (const auto& p : front) out[at++] = p;
  return out;
}

void BulletData::NewGame() {
  const auto& res = AppData::GetInstance().resBullet_;
  if (!res || res->seb.IsNull() || sebNo_ < 0 || sebNo_ >= res->seb.Length() || !res->seb[sebNo_]) {
    throw sys::IndexOutOfRangeException(u"bullet " + JInteger::ToString(id_) + u": no sprite set " +
                                        JInteger::ToString(sebNo_));
  }
  const std::shared_ptr<orvel::Seb> seb = res->seb[sebNo_];
  const auto& domains = AppData::GetInstance().resBulletDomains_;
  // A domain row takes precedence over the sprite's own bounding box. It is copied value by value,
  // so rect_ never shares storage with the resource.
  if (sebNo_ < domains.Length() && !domains[sebNo_].IsNull() && domains[sebNo_].Length() > 0 &&
      !domains[sebNo_][0].IsNull()) {
    const IntArray& first = domains[sebNo_][0];
    rect_ = IntArray(first.Length());
    for (int32_t i = 0; i < first.Length(); ++i) rect_[i] = first[i];
  } else {
    const auto box = seb->GetBoundingRect(0);
    rect_ = IntArray{box[0], box[1], box[2], box[3]};
  }
  // -1 asks for the default of the hit size: size 2 gives 12. The result overwrites the -1, so a
  // later NewGame on the same record keeps it.
  if (hitStruckShock_ == -1) {
    if (hitSize_ < 0 || hitSize_ >= static_cast<int32_t>(SHOCK_OF_SIZE.size())) {
      throw orvel::IllegalFileException(u"bullet " + JInteger::ToString(id_) + u": hit size " +
                                        JInteger::ToString(hitSize_) + u" has no default shock");
    }
    hitStruckShock_ = SHOCK_OF_SIZE[static_cast<size_t>(hitSize_)];
  }
  const int32_t frames = seb->GetMaxFrame();
  // The outer index is the frame number, and each entry holds at least one point because
  // ThrustPoints supplies a fallback.
  thrustPoints_ = sys::Array<sys::Array<IntArray>>(frames);
  for (int32_t f = 0; f < frames; ++f) thrustPoints_[f] = ThrustPoints(seb->GetSprites(f));
}

}  // namespace game
