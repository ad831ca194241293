/*
 * Serves shaders from a name-keyed map and asks the engine only for names the map lacks.
 */
#include "framework/graphics/ShaderManager.h"

#include "engine/render/Shader.h"

namespace orvel {

ShaderManager& ShaderManager::GetInstance() {
  static ShaderManager instance;
  return instance;
}

void ShaderManager::ResetForTest() { GetInstance().shaders_.clear(); }

std::shared_ptr<engine::Shader> ShaderManager::Find(const String& name) {
  if (name.IsNull()) return nullptr;
  if (auto it = shaders_.find(name); it != shaders_.end()) return it->second;
  auto shader = engine::Shader::Find(name);
  // Only a hit is stored, so a name the engine does not know yet is asked for again next time.
  if (shader) shaders_[name] = shader;
  return shader;
}

void ShaderManager::Regist(const std::shared_ptr<engine::Shader>& shader) {
  if (shader) shaders_[shader->GetName()] = shader;
}

}  // namespace orvel
