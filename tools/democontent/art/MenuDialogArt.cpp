// The banks the message dialogs, the talk window and the quest screens draw, by archive.
#include <string>
#include <vector>

#include "tools/democontent/art/PackArt.h"

namespace democontent::art {

std::vector<BankArt> MenuDialogArt(const std::string& archive) { return {}; }

}  // namespace democontent::art
