#include "framework/service/OrvelBase.h"

#include <gtest/gtest.h>

namespace {

class CountingClient final : public orvel::OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
  void OnSaveGameBegin() override { ++begins; }
  int begins = 0;
};

TEST(OrvelBase, FallbackUntilAClientIsRegistered) {
  orvel::OrvelBase& fallback = orvel::OrvelBase::GetInstance();
  EXPECT_EQ(&fallback, &orvel::OrvelBase::GetInstance());
  EXPECT_NE(dynamic_cast<orvel::OrvelBase::OrvelDummy*>(&fallback), nullptr);
  fallback.OnSaveGameBegin();  // does nothing, raises nothing

  auto client = std::make_shared<CountingClient>();
  orvel::OrvelBase::SetInstance(client);
  orvel::OrvelBase::GetInstance().OnSaveGameBegin();
  EXPECT_EQ(client->begins, 1);
  orvel::OrvelBase::SetInstance(nullptr);
  EXPECT_EQ(&orvel::OrvelBase::GetInstance(), &fallback);
}

}  // namespace
