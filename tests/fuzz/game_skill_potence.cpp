// Potence and term cells, and lines of the skill table. The first input line
// is read as a potence table, the second as a term list and the rest as a
// skill row. Properties: every entry and block evaluates (or names no
// block) without leaving the formula stack, a term check answers -1, 0 or
// 1, a lone integer formula gives that integer, and a skill row that loads
// answers its level look-ups inside and outside its table.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/Util.h"
#include "game/data/SkillData.h"

namespace {

using game::SkillData;

template <class F>
void Quietly(F f) {
  try {
    f();
  } catch (const sys::Exception&) {
    // The system's own errors for bad input are no findings.
  }
}

game::PotentUnitValues Unit(int32_t seed) {
  game::PotentUnitValues u;
  for (size_t i = 0; i < u.status.size(); ++i) {
    u.status[i] = seed + static_cast<int32_t>(i);
    u.statusMax[i] = seed * 2 + static_cast<int32_t>(i);
  }
  u.iq = seed;
  u.attribute = seed % 7;
  u.machine = (seed & 1) != 0;
  u.hasEnchant = [seed](int32_t id) { return id == seed; };
  u.resistEnchant = sys::Array<int32_t>{1, 2, 3};
  u.badEnchantRatio = sys::Array<int32_t>{4, 5};
  return u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bytes = orvel::ByteArray::From(std::span<const uint8_t>(data, size));
  const orvel::String text = orvel::JString::New(bytes);
  const auto lines = orvel::StringUtil::Split(text, u"\n", false, false, false);
  const orvel::String potenceCell = lines.Length() > 0 ? lines[0] : orvel::String(u"");
  const orvel::String termCell = lines.Length() > 1 ? lines[1] : orvel::String(u"");
  const game::PotentUnitValues unit = Unit(static_cast<int32_t>(size));
  const game::PotentUnitValues target = Unit(static_cast<int32_t>(size / 2));

  SkillData skill;
  skill.iqRevRatio_ = 3;
  skill.iqRevStep_ = 50;
  skill.levels_ = sys::Array<int32_t>{1, 10};
  skill.values_ = sys::Array<int32_t>{10, 100};

  Quietly([&] {
    const SkillData::Int4 table = game::Util::GetInt4Array(potenceCell);
    for (int32_t e = 0; e < table.Length(); ++e) {
      const SkillData::Int3& entry = table[e];
      for (int32_t b = -1; b <= entry.Length(); ++b) {
        (void)SkillData::GetPotentValue(&unit, unit.iq, entry, b, &skill, 7, nullptr);
        (void)SkillData::GetPotentValue(nullptr, 0, entry, b, nullptr, SkillData::NO_ARGUMENT, nullptr);
        if (b < 0 || b >= entry.Length()) continue;
        for (int32_t f = 0; f < entry[b].Length(); ++f) {
          const auto& fomula = entry[b][f];
          const int32_t v = SkillData::GetPotentFomulaValue(&unit, fomula, 3, nullptr);
          if (fomula.Length() == 1 && v != fomula[0]) std::abort();
        }
      }
    }
    for (int32_t cmd = -1; cmd <= SkillData::CMDID_END; cmd += 5) {
      (void)SkillData::GetPotentValue(&unit, 0, table, cmd, 1, &skill, 5, -1, nullptr);
    }
    (void)skill.GetEnchant(&unit, 3, -1, nullptr);
  });

  Quietly([&] {
    const SkillData::Int3 terms = game::Util::GetInt3Array(termCell);
    for (int32_t timing = 0; timing <= 4; ++timing) {
      const int32_t r = SkillData::CheckTermPotence(&unit, terms, timing * 5, &target, terms, -1, timing, timing);
      const int32_t alone = SkillData::CheckTermPotence(nullptr, terms, 20, nullptr, terms, 20, 0, timing);
      if (r < -1 || r > 1 || alone < -1 || alone > 1) std::abort();
    }
  });

  for (int32_t i = 2; i < lines.Length(); ++i) {
    Quietly([&] {
      const SkillData row(lines[i]);
      const int32_t top = row.GetLevelMax();
      for (const int32_t level : {-1, 0, 1, 2, top, top + 1}) {
        Quietly([&] {
          (void)row.GetValue(&unit, nullptr, level, -1, -1);
          (void)row.GetAcquireIq(level);
          (void)row.GetAcquirePoint(level);
          (void)row.GetFuel(level);
          (void)row.GetShotNum(level);
          (void)row.GetCountMax(level);
        });
      }
      // Outside the table: no value, and no points or IQ to learn it.
      if (!row.levels_.IsNull() && row.levels_.Length() > 0) {
        const int32_t below = row.levels_[0] - 1;
        if (below < row.levels_[0] && row.GetAcquirePoint(below) != -1) std::abort();
        if (below < row.levels_[0] && row.GetAcquireIq(below) != -1) std::abort();
      }
      Quietly([&] { (void)row.GetEnchantTurn(true, 3); });
      Quietly([&] { (void)row.GetEnchant(&unit, 2, 0, nullptr); });
      Quietly([&] { (void)row.GetExplain(1, nullptr); });
    });
  }
  return 0;
}
