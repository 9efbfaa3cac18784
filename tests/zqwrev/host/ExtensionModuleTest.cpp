// Registration of the module with the framework's chain of resource modules.
#include <gtest/gtest.h>

#include "host/ExtensionModule.h"

namespace {

// Shows that a module stays in the framework's chain just as long as its registration object
// lives, and that a failed registration ends the process.
TEST(ExtensionModule, JoinsTheChainWhileRegisteredAndLeavesIt) {
  HMODULE module = ZqwRegisterCodeModule("zqwrev-under-test");
  {
    auto registration = RegisterModuleOrRefuseLoad(module);
    ASSERT_TRUE(registration->registered());
    EXPECT_EQ(registration->module(), module);
    EXPECT_TRUE(AfxIsModuleInChain(module));
  }
  EXPECT_FALSE(AfxIsModuleInChain(module));
}

TEST(ExtensionModule, AFailedRegistrationRefusesTheLoad) {
  ExtensionModuleRegistration refused(nullptr);
  EXPECT_FALSE(refused.registered());
  // The refusal exits, so it runs in a child process and the test runner survives.
  EXPECT_EXIT(RegisterModuleOrRefuseLoad(nullptr), ::testing::ExitedWithCode(EXIT_FAILURE),
              "could not register with the application framework");
}

}  // namespace
