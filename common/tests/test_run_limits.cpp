/*
 * Checks two run limits by their results: the source must lie beyond the phantom box's corner
 * distance from the axis, and a result name must be a plain file name that is none of the engine's
 * data files.
 */
#include "run_limits.h"

#include <gtest/gtest.h>

using namespace orvell::limits;

TEST(RunLimits, SourceMustClearTheCornersOfThePhantomsBox)
{
    // 20 x 20 cm: corners at (+-20, +-10), sqrt(500) = 22.36 cm from the centre.
    EXPECT_NEAR(minimumSourceAxisDistance(20, 20), 22.3607, 1e-4);
    EXPECT_TRUE(sourceOutsidePhantom(60, 20, 20));
    EXPECT_TRUE(sourceOutsidePhantom(22.4, 20, 20));
    // 22.3 cm falls just short of the 22.36 cm corner distance and is refused, while 22.4 cm just
    // clears it.
    EXPECT_FALSE(sourceOutsidePhantom(22.3, 20, 20));
    EXPECT_FALSE(sourceOutsidePhantom(15, 20, 20));
    // A round phantom of 20 cm: sqrt(10^2 + 10^2).
    EXPECT_NEAR(minimumSourceAxisDistance(0, 20), 14.1421, 1e-4);
}

TEST(RunLimits, ResultNamesArePlainFileNamesThatAreNoInput)
{
    struct Case {
        const char* name;
        bool accepted;
    };
    // A bare ".orv2" and names with blanks pass; an empty name, path separators of either kind,
    // ".." and the data file names all fail.
    for (const Case& c : {Case{"spec01.orv2", true}, Case{".orv2", true}, Case{"a b.orv2", true},
                          Case{"", false}, Case{"../x.orv2", false}, Case{"/tmp/x.orv2", false},
                          Case{"sub\\x.orv2", false}, Case{"..", false}, Case{"joken.dat", false},
                          Case{"ICRUSoft.dat", false}, Case{"AirMUtr.dat", false},
                          Case{"Mus.dat", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resultNameProblem(c.name).empty(), c.accepted) << resultNameProblem(c.name);
    }
}
