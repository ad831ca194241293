// The first start of a debug build takes the game save the build ships as
// "save.bin" among its packaged files: it becomes slot 1 (record 1 of the
// system store) and the system save's slot summary (date, money, name) is
// filled from it, so a tester starts on a prepared game. Any failure leaves
// the fresh start as it is.

#include "framework/app/Config.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/Log.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"

namespace game {

void BootForm::ImportPackagedSave() {
  try {
    const String name = u"save.bin";
    if (!orvel::Storage::Exists(orvel::Storage::MEDIA_RESOURCE, name)) return;
    const ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, name);
    if (bytes.IsNull()) return;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1, bytes);
    const auto save = AppData::NewGameSave();
    save->Load(bytes);
    AppData& app = AppData::GetInstance();
    orvel::Property& summary = *app.sysSave_;
    summary.ints[AppData::SYSSAVEI_SAVE1_DATE] = save->ints[AppData::SAVEI_YEAR] * 10000 +
                                                 save->ints[AppData::SAVEI_MONTH] * 100 + save->ints[AppData::SAVEI_WEEK];
    summary.strs[AppData::SYSSAVES_SAVE1_MONEY] = orvel::JLong::ToString(save->lngs[AppData::SAVEL_MONEY]);
    summary.strs[AppData::SYSSAVES_SAVE1_NAME] = save->strs[AppData::SAVES_NAME];
    app.SaveSystem([](const std::exception& e) {
      if (orvel::Config::PRINT) orvel::Log::Info(&e);
    });
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
  }
}

}  // namespace game
