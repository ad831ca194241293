// The banks the parts spec line, the special-effect slots and the shops draw, by archive.
#include <string>
#include <vector>

#include "tools/democontent/art/PackArt.h"

namespace democontent::art {

std::vector<BankArt> MenuShopArt(const std::string& archive) { return {}; }

}  // namespace democontent::art
