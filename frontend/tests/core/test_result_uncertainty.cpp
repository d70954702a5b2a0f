// The uncertainty sidecar: its name, header and data, the checksum that ties it to its
// result, and the refusals that name the file and the line.

#include "result_file_text.h"
#include "scratch_directory.h"
#include "result_uncertainty.h"

#include "crc32.h"

#include <gtest/gtest.h>

using namespace result_fixture;

namespace {

// A distinct, exactly written error per component and cell.
double sigmaOf(int component, int x, int y, int z)
{
    // The weights and the modulus pick one of 21 values per component and cell. For component 1 at
    // (37, 8, 12) the key is 5 + 111 + 88 + 84 = 288, and 288 % 21 = 15, so the expected error
    // there is valueOfHash(15).
    return valueOfHash((component * 5 + x * 3 + y * 11 + z * 7) % 21);
}

// Reads the result back from disk, so the checksum covers the same bytes the sidecar reader will
// check. A failed read is recorded by EXPECT_TRUE but does not stop the test.
std::string checksumOf(const std::string& path)
{
    std::uint32_t crc = 0;
    EXPECT_TRUE(orvell::fileCrc32(path, crc));
    return orvell::crc32Text(crc);
}

// Seven header lines with CR LF ends. The unknown key must be skipped by the reader, and the
// malformed-case offsets below count on exactly these seven lines.
std::string headerFor(const std::string& crc)
{
    return "mode: parallel\r\nmodel: refined\r\nscoring: track\r\nresult crc32: " + crc
           + "\r\nseed: 7\r\nunknown key: ignored\r\nhistories: 1.000E+09\r\n";
}

} // namespace

TEST(ResultUncertainty, NameIsTheResultsNameWithSigma)
{
    EXPECT_EQ(uncertaintyFileName("spec01.orv2"), "spec01.orv2.sigma");
}

TEST(ResultUncertainty, ReadsHeaderAndErrorsInTheResultsLayout)
{
    ScratchDirectory dir;
    const std::string result = dir.write("run.orv2", resultText({}, header(), 1000));
    // The sidecar is rewritten on each pass, so both line-end styles are loaded against the same
    // result and checksum.
    for (const char* lineEnd : {"\r\n", "\n"}) {
        SCOPED_TRACE(lineEnd[0] == '\r' ? "CR LF" : "LF");
        dir.write("run.orv2.sigma", sidecarText(headerFor(checksumOf(result)), sigmaOf, lineEnd));
        // loadSidecar is given the result's path and finds the sidecar under the name
        // uncertaintyFileName derives from it.
        const LoadedSidecar loaded = loadSidecar(result);
        ASSERT_EQ(loaded.status.state, SidecarStatus::State::valid) << loaded.status.problem.text();
        ASSERT_TRUE(loaded.uncertainty);
        const ResultDose& sigma = loaded.uncertainty->standardError;
        for (auto [x, y, z] : {std::tuple{1, 1, 1}, {37, 8, 12}, {200, 40, 100}}) {
            // Exact equality is checked, so any loss of precision while parsing would fail the
            // comparison.
            EXPECT_EQ(sigma(1, x, y, z), sigmaOf(1, x, y, z));
            EXPECT_EQ(sigma(2, x, y, z), sigmaOf(2, x, y, z));
            EXPECT_EQ(sigma(0, x, y, z), sigmaOf(0, x, y, z)); // the total's own, not derived
        }
        EXPECT_EQ(loaded.uncertainty->header.value("model"), "refined");
        // The summary line takes the model, scoring and seed from the header and is indented by
        // four spaces.
        EXPECT_EQ(sidecarHeaderLine(loaded.status), "    refined, track, seed 7");
    }
}

TEST(ResultUncertainty, MissingIsNormalAndAnotherChecksumIsStale)
{
    ScratchDirectory dir;
    const std::string result = dir.write("run.orv2", resultText({}, header(), 1000));
    // With no sidecar at all the state is none, not malformed, and inspectSidecar gives no summary
    // line.
    EXPECT_EQ(loadSidecar(result).status.state, SidecarStatus::State::none);
    EXPECT_FALSE(sidecarHeaderLine(inspectSidecar(result)));

    // Any checksum other than the result's makes the sidecar stale. Its data is not loaded, yet
    // its status still yields a line saying it is out of date.
    dir.write("run.orv2.sigma", sidecarText(headerFor("0badc0de"), sigmaOf));
    const LoadedSidecar stale = loadSidecar(result);
    EXPECT_EQ(stale.status.state, SidecarStatus::State::stale);
    EXPECT_FALSE(stale.uncertainty);
    EXPECT_NE(sidecarHeaderLine(stale.status)->find("out of date"), std::string::npos);
}

TEST(ResultUncertainty, MalformedSidecarsNameTheFileAndLine)
{
    ScratchDirectory dir;
    const std::string result = dir.write("run.orv2", resultText({}, header(), 1000));
    const std::string crc = checksumOf(result);
    const std::string good = sidecarText(headerFor(crc), sigmaOf);
    // Fields are nine characters wide with nothing between them, so the offset past "data\r\n"
    // plus 36 × 9 lands on the 37th field. The message quotes the token without its leading blank
    // and places it at component 1, y = 1, z = 1, x = 37.
    std::string badToken = good;
    // The 37th field of the first data line (line 10: after 7 header lines and "data").
    badToken.replace(badToken.find("data\r\n") + 6 + 36 * 9, 9, " .1x3E+00");
    std::string negative = good;
    negative.replace(negative.find("data\r\n") + 6, 9, "-.100E+00");
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> parts;
    };
    // As these expectations read, the data begins with component 1 and ends with component 0.
    // Cutting 5000 bytes therefore leaves the file ending inside component 0 at y = 40. A checksum
    // in capitals is refused as malformed rather than compared as stale.
    const Case cases[] = {
        {"first line", "Orvell uncertainty 2\r\n", {"1 行目"}},
        {"no data line", "Orvell uncertainty 1\r\nresult crc32: " + crc + "\r\n", {"\"data\""}},
        {"not key: value", "Orvell uncertainty 1\r\nresult crc32: " + crc + "\r\nnonsense\r\ndata\r\n",
         {"3 行目", "nonsense"}},
        {"no checksum", "Orvell uncertainty 1\r\nseed: 1\r\ndata\r\n", {"result crc32"}},
        {"upper-case checksum", "Orvell uncertainty 1\r\nresult crc32: ABCDEF12\r\ndata\r\n", {"ABCDEF12"}},
        {"short data", good.substr(0, good.size() - 5000), {"途中で終わっています", "成分 0, y = 40"}},
        {"bad token", badToken, {"\".1x3E+00\"", "成分 1, y = 1, z = 1, x = 37", "10 行目"}},
        {"negative", negative, {"負", "成分 1, y = 1, z = 1, x = 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string sidecar = dir.write("run.orv2.sigma", c.text);
        const LoadedSidecar loaded = loadSidecar(result);
        EXPECT_EQ(loaded.status.state, SidecarStatus::State::malformed);
        EXPECT_FALSE(loaded.uncertainty);
        // Every refusal must name the sidecar's own path, as the write returned it, as well as the
        // case's parts.
        EXPECT_NE(loaded.status.problem.text().find(sidecar), std::string::npos) << loaded.status.problem.text();
        for (const std::string& part : c.parts)
            EXPECT_NE(loaded.status.problem.text().find(part), std::string::npos)
                << loaded.status.problem.text() << "\nlacks " << part;
    }
}
