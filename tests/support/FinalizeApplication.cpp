// Tears the application down after the last test, while the toolkit's own statics still exist.
#include <gtest/gtest.h>

#include "platform/forms/Forms.h"

namespace {
class FinalizeApplication : public ::testing::Environment {
public:
    void TearDown() override { Application->Finalize(); }
};
::testing::Environment* const gFinalize = ::testing::AddGlobalTestEnvironment(new FinalizeApplication);
}  // namespace
