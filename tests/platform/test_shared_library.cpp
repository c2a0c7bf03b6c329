/*
 * Checks that a library or function that cannot be found leaves the pointer null and an
 * explanatory error, using the C library as the one that opens.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/shared_library.h"

namespace {

TEST(SharedLibrary, OpensOnlyWhatIsThereAndSaysWhyNot) {
    pf::SharedLibrary missing("libtilebloom-no-such-library.so.0");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("cannot open libtilebloom-no-such-library.so.0"), std::string::npos);
    std::size_t (*strlenFn)(const char*) = nullptr;
    // Looking up a function in a library that failed to open is allowed and yields null.
    missing.get(strlenFn, "strlen");
    EXPECT_EQ(strlenFn, nullptr);

    pf::SharedLibrary libc("libc.so.6");
    libc.get(strlenFn, "strlen");
    ASSERT_TRUE(libc.ok()) << libc.error();
    EXPECT_EQ(strlenFn("bloom"), 5u);
    void (*nothing)() = nullptr;
    // A failed lookup also turns ok() false on a library that opened properly.
    libc.get(nothing, "tilebloom_no_such_function");
    EXPECT_EQ(nothing, nullptr);
    EXPECT_FALSE(libc.ok());
    EXPECT_EQ(libc.error(), "libc.so.6 has no function tilebloom_no_such_function");
}

}  // namespace
