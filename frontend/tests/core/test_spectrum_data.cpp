/*
 * Exercises readSpectrumFile and readSpectrumComment on CSV texts that are either generated by
 * spectrumText or built by hand, each written into a scratch directory. A file holds a comment,
 * the last direction N, a distance and a filter path length per direction, and 300 energy groups
 * of per-direction fluence. expectContent compares parsed SpectrumData against the generator's
 * distance, filtration and fluence functions at sampled bins, with fluenceMax taken from direction
 * 0 alone. Refusals arrive as SpectrumFileError, whose text must name the file, the line and item,
 * and the offending value.
 */
#include "spectrum_data.h"
#include "scratch_directory.h"
#include "spectrum_file_maker.h"

#include <gtest/gtest.h>

namespace {

using namespace spectrum_test;

// Samples bins at both ends and on either side of 120 and 300, with bins numbered from 1. The
// ASSERT leaves this helper before the loop reads directions that were never parsed.
void expectContent(const SpectrumData& data, int n)
{
    ASSERT_EQ(data.lastDirection, n);
    for (int i = 0; i <= n; ++i) {
        EXPECT_DOUBLE_EQ(data.directionDistance[i], distance(i)) << "direction " << i;
        EXPECT_DOUBLE_EQ(data.filterPathLength[i], filtration(i)) << "direction " << i;
        for (int e : {1, 2, 119, 120, 299, 300})
            EXPECT_DOUBLE_EQ(data.directionFluence[i][e], fluence(i, e)) << i << " bin " << e;
    }
    EXPECT_DOUBLE_EQ(data.fluenceMax, 1.0);
}

class SpectrumReaderTest : public testing::Test {
protected:
    ScratchDirectory directory;
};

TEST_F(SpectrumReaderTest, ReadsEveryItemForTheSmallestAndLargestN)
{
    // 0 and 25 are the smallest and largest counts the reader accepts, as the refusal for 26
    // states.
    for (int n : {0, 1, 20, 25}) {
        const auto data = readSpectrumFile(directory.write("s.csv", spectrumText(n)));
        EXPECT_EQ(data.spectrumComment, "test spectrum, 120 kV");
        expectContent(data, n);
    }
}

TEST_F(SpectrumReaderTest, ItemsOnePerLineReadLikeOneRowPerLine)
{
    const auto rows = readSpectrumFile(directory.write("rows.csv", spectrumText(3)));
    const auto items =
        readSpectrumFile(directory.write("items.csv", spectrumText(3, Shape::ItemPerLine)));
    expectContent(items, 3);
    // Comparing whole arrays checks that the two layouts agree everywhere, not just at
    // expectContent's sampled bins.
    EXPECT_EQ(rows.directionFluence, items.directionFluence);
    EXPECT_EQ(rows.filterPathLength, items.filterPathLength);
}

TEST_F(SpectrumReaderTest, IgnoresWhatFollowsTheLastGroupAndTrailingCommas)
{
    std::string text = spectrumText(2) + "999,abc,1,2\r\nmore text\r\n";
    const auto data = readSpectrumFile(directory.write("extra.csv", text));
    expectContent(data, 2);

    // Rows ending in a comma, as spreadsheets write them, and LF-only line ends.
    std::string commas;
    std::istringstream lines(spectrumText(2));
    std::string line;
    std::getline(lines, line);
    commas = line + "\n";
    // getline strips only the LF, so each later line still ends in CR. Dropping that character and
    // adding ",\n" turns "1,2\r" into "1,2,\n", while the comment line is kept as it was.
    while (std::getline(lines, line))
        commas += line.substr(0, line.size() - 1) + ",\n";
    expectContent(readSpectrumFile(directory.write("commas.csv", commas)), 2);
}

TEST_F(SpectrumReaderTest, FluenceMaxComesFromDirectionZeroOnly)
{
    // Direction 1 of bin 7 far above direction 0's peak.
    const auto text = spectrumText(1, Shape::RowPerLine, "over", [](int i, int e) {
        // fluenceMax stays 1.0 even though direction 1 reaches 50, because only direction 0's peak
        // counts.
        return i == 1 && e == 7 ? 50.0 : fluence(i, e);
    });
    const auto data = readSpectrumFile(directory.write("over.csv", text));
    EXPECT_DOUBLE_EQ(data.directionFluence[1][7], 50);
    EXPECT_DOUBLE_EQ(data.fluenceMax, 1.0);
}

TEST_F(SpectrumReaderTest, CommentMayBeUtf8OrCp932)
{
    const std::string utf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 120kV"; // テスト
    const std::string cp932 = "\x83\x65\x83\x58\x83\x67 120kV";             // テスト in CP932
    EXPECT_EQ(readSpectrumFile(directory.write("u.csv", spectrumText(0, Shape::RowPerLine, utf8)))
                  .spectrumComment,
              utf8);
    // The CP932 comment comes back converted, as the same bytes as utf8.
    EXPECT_EQ(readSpectrumFile(directory.write("c.csv", spectrumText(0, Shape::RowPerLine, cp932)))
                  .spectrumComment,
              utf8);
    // A leading UTF-8 byte order mark is dropped, a file with no line end yields its whole text,
    // and an empty first line yields an empty comment.
    EXPECT_EQ(readSpectrumComment(directory.write("b.csv", "\xEF\xBB\xBFplain\r\nrest")), "plain");
    EXPECT_EQ(readSpectrumComment(directory.write("only.csv", "just a comment")), "just a comment");
    EXPECT_EQ(readSpectrumComment(directory.write("blank.csv", "\r\n")), "");
}

struct BadFile {
    const char* name;
    std::string content;
    std::vector<std::string> messageParts; // each must appear in the message
};

// Two directions (N = 1): distances on line 3, filtrations on line 5 and the 300 energy groups
// on lines 6 to 305, each group's fluences as given.
std::string twoDirections(const std::string& distances, const std::string& filtrations,
                          const std::string& fluences = "1,2")
{
    std::string text = "c\r\n1\r\nd," + distances + "\r\nr,1,2\r\nf," + filtrations + "\r\n";
    for (int e = 1; e <= 300; ++e)
        text += std::to_string(e) + "," + fluences + "\r\n";
    return text;
}

TEST_F(SpectrumReaderTest, AcceptsProfilesAtTheLimitsOfTheConditionsFile)
{
    // Distance 999.9 and filtration 999.999 are accepted as the largest values, and a zero fluence
    // passes while others are positive.
    const auto data = readSpectrumFile(directory.write("edge.csv", twoDirections("0,999.9", "0,999.999", "1,0")));
    EXPECT_DOUBLE_EQ(data.directionDistance[1], 999.9);
    EXPECT_DOUBLE_EQ(data.filterPathLength[1], 999.999);
    EXPECT_DOUBLE_EQ(data.directionFluence[1][300], 0);
}

TEST_F(SpectrumReaderTest, RefusesBadFilesNamingFileAndPlace)
{
    std::string badFluence = spectrumText(1);
    badFluence.replace(badFluence.find("\r\n5,") + 2, 1, "x"); // energy item of bin 10
    std::string zeroFluence = "zero\r\n0\r\nd,0\r\nr,1\r\nf,10\r\n";
    for (int e = 1; e <= 300; ++e)
        zeroFluence += std::to_string(0.5 * e) + ",0\r\n";
    std::string lastGroupMissing = spectrumText(0);
    // Cuts at the last line beginning "150,", the line the refusal reports as group 300, so that
    // group is missing.
    lastGroupMissing.resize(lastGroupMissing.rfind("150,"));

    // The "equal" and "inward" cases show that distances must rise strictly from 0 on the axis,
    // and "far" and "thick" quote the limits 999.9 and 999.999.
    const BadFile cases[] = {
        {"empty.csv", "", {"empty.csv", "空のファイル"}},
        {"short.csv", "comment\r\n2\r\nd,0,2\r\n", {"short.csv", "3 行目で終わって", "方向 2"}},
        {"cut.csv", lastGroupMissing, {"cut.csv", "エネルギー区分 300"}},
        {"text.csv", "c\r\nabc\r\n", {"text.csv", "2 行目、1 項目", "\"abc\""}},
        {"fluence.csv", badFluence, {"fluence.csv", "15 行目、1 項目", "エネルギー区分 10 のエネルギー"}},
        {"big.csv", "c\r\n26\r\n", {"big.csv", "26", "0 から 25"}},
        {"negative.csv", "c\r\n-1\r\n", {"negative.csv", "-1"}},
        {"fraction.csv", "c\r\n2.5\r\n", {"fraction.csv", "2.5"}},
        // N far beyond an int is refused before any conversion, with its place.
        {"huge.csv", "c\r\n1e300\r\n", {"huge.csv", "2 行目、1 項目", "1e+300"}},
        {"nanN.csv", "c\r\nnan\r\n", {"nanN.csv", "2 行目、1 項目", "\"nan\""}},
        // Items that from_chars would take but are no finite quantity.
        {"nan.csv", twoDirections("0,nan", "1,2"), {"nan.csv", "3 行目、3 項目", "\"nan\""}},
        {"inf.csv", twoDirections("0,1", "1,2", "1,inf"), {"inf.csv", "6 行目、3 項目", "\"inf\""}},
        {"infinity.csv", twoDirections("0,1", "-infinity,2"), {"infinity.csv", "5 行目、2 項目"}},
        // The filtration profile: on the axis first, outward, within joken.dat's columns.
        {"off-axis.csv", twoDirections("1,5", "6,9"), {"off-axis.csv", "3 行目、2 項目", "距離 0"}},
        {"equal.csv", twoDirections("0,0", "6,9"), {"equal.csv", "3 行目、3 項目", "方向 1"}},
        {"inward.csv", twoDirections("0,-2", "6,9"), {"inward.csv", "3 行目、3 項目", "-2"}},
        {"far.csv", twoDirections("0,1000", "6,9"), {"far.csv", "3 行目、3 項目", "999.9"}},
        {"thick.csv", twoDirections("0,1", "6,1000"), {"thick.csv", "5 行目、3 項目", "999.999"}},
        {"negative-filter.csv", twoDirections("0,1", "-0.5,9"), {"negative-filter.csv", "5 行目、2 項目"}},
        {"negative-fluence.csv", twoDirections("0,1", "6,9", "1,-0.001"),
         {"negative-fluence.csv", "6 行目、3 項目", "負"}},
        {"zero.csv", zeroFluence, {"zero.csv", "6 行目から 305 行目", "正ではありません"}},
    };
    for (const auto& c : cases) {
        const auto path = directory.write(c.name, c.content);
        // Only SpectrumFileError is caught, so any other exception escapes and fails the test.
        try {
            readSpectrumFile(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const SpectrumFileError& error) {
            for (const auto& part : c.messageParts)
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << c.name << ": \"" << error.what() << "\" lacks \"" << part << "\"";
        }
    }
    // A missing file throws from both readers, and an empty file throws from the comment reader
    // too.
    EXPECT_THROW(readSpectrumFile((directory.path() / "missing.csv").string()), SpectrumFileError);
    EXPECT_THROW(readSpectrumComment((directory.path() / "missing.csv").string()),
                 SpectrumFileError);
    EXPECT_THROW(readSpectrumComment(directory.write("e.csv", "")), SpectrumFileError);
}

} // namespace
