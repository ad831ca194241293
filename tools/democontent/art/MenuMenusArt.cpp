// The banks the command menus, the main menu and the field bars draw, by archive.
#include <string>
#include <vector>

#include "tools/democontent/art/PackArt.h"

namespace democontent::art {

std::vector<BankArt> MenuMenusArt(const std::string& archive) { return {}; }

}  // namespace democontent::art
