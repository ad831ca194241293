#pragma once
// The tests write banks with the content generator's bank writer.

#include "tools/democontent/BankWriter.h"

namespace sebtest = democontent::bank;
