/*
 * Answers a failed record write by giving up resource packs one at a time and flushing the stream
 * again, stopping at the first flush that succeeds.
 */
#include "game/core/RecordStoreResume.h"

#include <array>
#include <memory>

#include "framework/app/Config.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/lang/DataOutputStream.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/Log.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace game {

bool RecordStoreResume::OnWriteRecordError(orvel::DataOutputStream& dos, const std::exception& /*err*/) {
  AppData* app = AppData::Current();
  // Without a current AppData both entries are null, so no flush is tried and the answer is false.
  const std::array<std::shared_ptr<orvel::ResourceManager>, 2> packs{app != nullptr ? app->resResident_ : nullptr,
                                                                      app != nullptr ? app->resCom_ : nullptr};
  for (int32_t step = 0; step < static_cast<int32_t>(packs.size()); ++step) {
    if (orvel::Config::PRINT) orvel::Log::Println(u"書き込み失敗:step-" + orvel::JString::ValueOf(step));
    const auto& pack = packs[static_cast<size_t>(step)];
    if (pack == nullptr) continue;
    // Disposal and collection come before the flush, which would otherwise run with the pack's
    // memory still held.
    pack->Dispose(true);
    Util::Gc();
    try {
      dos.Flush();
      return true;
    } catch (const std::exception&) {
      // The next pack is freed and the flush tried again.
    }
  }
  return false;
}

}  // namespace game
