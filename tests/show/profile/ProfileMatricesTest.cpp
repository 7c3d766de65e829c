/*
 * Runs matrix texts through the two parsers: one turns a position into named offsets kept as text,
 * the other a rotation into three rows of numbers. They treat odd input differently, the first
 * keeping what it can and the second giving no matrix.
 */
#include "show/profile/ProfileMatrices.h"

#include "profile/ProfileTestSupport.h"

using namespace GDTFHelpers;
using ProfileTest::expectJSON;

TEST(ProfileMatrices, PositionKeepsTheFourthColumnAsTextAndTheFourthRow)
{
    struct Case
    {
        const char *text;
        const char *expected;
    };
    // The fourth element of rows one to three becomes x, y and z, and the whole fourth row becomes
    // the translation; a fifth row is ignored. Blanks survive, so ", 7" gives " 7". Square
    // brackets at the ends do as well as braces.
    const Case cases[] = {
        { "{1,0,0,0}{0,1,0,0}{0,0,1,0}{0,0,0,1}", R"({"x":"0","y":"0","z":"0","translation":["0","0","0","1"]})" },
        { "{1,0,0,0.5}{0,1,0,-1.25}{0,0,1,2}{0,0,0,1}",
          R"({"x":"0.5","y":"-1.25","z":"2","translation":["0","0","0","1"]})" },
        { "{1,0,0,3}{0,1,0,4}", R"({"x":"3","y":"4"})" },
        { "{1,0,0,1}{0,1,0,2}{0,0,1,3}{0,0,0,1}{9,9,9,9}",
          R"({"x":"1","y":"2","z":"3","translation":["0","0","0","1"]})" },
        { "{1, 0, 0, 7}{0,1,0,0}{0,0,1,0}{0, 0}", R"({"x":" 7","y":"0","z":"0","translation":["0"," 0"]})" },
        { "[1,0,0,5}{0,1,0,6]", R"({"x":"5","y":"6"})" },
        // Rows too short to hold a fourth element leave their key out.
        { "{1,0}{0,1,0,2}{0}", R"({"y":"2"})" },
        { "{}", R"({})" },
        { "x", R"({})" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QJsonObject> position = ParsePositionMatrix(QString::fromUtf8(c.text));
        ASSERT_TRUE(position);
        expectJSON(*position, c.expected);
    }
    // A null text gives no object at all, unlike "x", which gives an empty one.
    EXPECT_FALSE(ParsePositionMatrix(QString()));
}

TEST(ProfileMatrices, RotationNeedsExactlyNineElements)
{
    struct Case
    {
        const char *text;
        const char *expected; // null for no matrix
    };
    // Sixteen or four elements give no matrix, and neither do blanks between the rows. An
    // unreadable element such as "x" still counts and reads as 0.
    const Case cases[] = {
        { "{1,0,0}{0,1,0}{0,0,1}", "[[1,0,0],[0,1,0],[0,0,1]]" },
        { "[0.5,-0.25,x}{0,1,0}{0,0,1.5]", "[[0.5,-0.25,0],[0,1,0],[0,0,1.5]]" },
        { "{1,0,0,0}{0,1,0,0}{0,0,1,0}{0,0,0,1}", nullptr },
        { "{1,0}{0,1}", nullptr },
        { "{1,0,0} {0,1,0} {0,0,1}", nullptr },
        { "", nullptr },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QJsonArray> matrix = MakeMatrixJSON(QString::fromUtf8(c.text));
        ASSERT_EQ(bool(matrix), c.expected != nullptr);
        if (matrix)
            expectJSON(*matrix, c.expected);
    }
}
