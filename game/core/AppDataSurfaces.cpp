/*
 * Runs the surface manager's setup first, then has the image atlas manager create a 256 by 256
 * ARGB32 atlas with default filtering.
 */
#include "framework/graphics/Image.h"
#include "framework/graphics/ImageAtlasManager.h"
#include "game/core/AppData.h"
#include "game/core/SurfaceManager.h"

namespace game {

void AppDataSaves::InitSurfaces() {
  SurfaceManager::Setup();
  orvel::ImageAtlasManager::GetInstance()->CreateImageAtlas(0, 256, 256, orvel::Image::Format::ARGB32,
                                                            orvel::Image::Filter::Default);
}

}  // namespace game
