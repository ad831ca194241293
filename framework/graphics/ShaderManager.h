#pragma once
// The cache of compiled shaders by name, filled by the material manager on
// a miss and never emptied during the run. UI thread only.

#include <map>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace engine {
class Shader;
}

namespace orvel {

class ShaderManager {
 public:
  static ShaderManager& GetInstance();
  static void ResetForTest();

  // The cached shader of that name; else the engine's shader of that name,
  // which is then cached; null when neither has it.
  std::shared_ptr<engine::Shader> Find(const String& name);
  // Caches the shader under its own name, replacing one of that name.
  void Regist(const std::shared_ptr<engine::Shader>& shader);

 private:
  std::map<String, std::shared_ptr<engine::Shader>> shaders_;
};

}  // namespace orvel
