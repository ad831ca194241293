/*
 * Builds the pack's files in memory and feeds two of them to the game, the tables through a
 * MasterDataLoader and the bullet archive through a ResourceManager that the app then shares.
 */
#include "tools/democontent/GameData.h"

#include <memory>

#include "framework/io/resource/ResourceManager.h"
#include "game/boot/MasterDataLoader.h"
#include "game/core/AppData.h"
#include "tools/democontent/Generator.h"

namespace democontent {

void InstallGameData(game::AppData& app, const std::filesystem::path& dataDir) {
  // BuildFiles returns the archives before PackOf scrambles them, so no record key is needed here.
  const auto files = BuildFiles(dataDir);
  InstallMasterData(app, files.at("xls.dat"));
  // As the boot reads a resource pack: records named by index.
  auto bullets = std::make_shared<orvel::ResourceManager>();
  bullets->SetRecordNameBits(0);
  bullets->Load(sys::ByteArray::From(files.at("bullet.dat")), 3);
  app.resBullet_ = bullets;
}

void InstallMasterData(game::AppData& app, const std::vector<uint8_t>& xls) {
  game::MasterDataLoader loader(app, {[](int32_t) {}, [] {}});
  loader.Load(sys::ByteArray::From(xls));
}

}  // namespace democontent
