// The environment of every test program: the user's locale left out, and the application torn
// down after the last test, while the toolkit's own statics still exist.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/forms/Forms.h"

namespace {
class TestApplication : public ::testing::Environment {
public:
    // The application takes the number and date conventions (and the toolkit its language)
    // from the environment when it starts: the tests hold the neutral ones on every machine,
    // and a test of the user's conventions names its locale itself.
    void SetUp() override { setenv("LC_ALL", "C", 1); }
    void TearDown() override { Application->Finalize(); }
};
::testing::Environment* const gTestApplication = ::testing::AddGlobalTestEnvironment(new TestApplication);
}  // namespace
