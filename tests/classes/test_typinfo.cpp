/*
 * Registers the stream family, then checks that a part reports its class name and ancestry and
 * that registry lookup ignores letter case.
 */
#include <gtest/gtest.h>

#include "tests/classes/StreamFamily.h"

TEST(ClassIdentity, NamesParentsAndRegistry) {
    RegisterStreamFamily();
    TFamilyPart part(nullptr);
    EXPECT_EQ(part.ClassName(), "TFamilyPart");
    EXPECT_TRUE(part.InheritsFrom(TComponent::StaticClass()));
    EXPECT_FALSE(part.InheritsFrom(TCollection::StaticClass()));
    EXPECT_EQ(FindClass("tfamilypart"), TFamilyPart::StaticClass());
    EXPECT_THROW(FindClass("TNoSuch"), EClassNotFound);
}
