// The banks the hangar backdrop, the airplane view and the plane cards draw, by archive.
#include <string>
#include <vector>

#include "tools/democontent/art/PackArt.h"

namespace democontent::art {

std::vector<BankArt> MenuPlaneArt(const std::string& archive) { return {}; }

}  // namespace democontent::art
