// The banks the character lists and cards draw, by archive.
#include <string>
#include <vector>

#include "tools/democontent/art/PackArt.h"

namespace democontent::art {

std::vector<BankArt> MenuCharaArt(const std::string& archive) { return {}; }

}  // namespace democontent::art
