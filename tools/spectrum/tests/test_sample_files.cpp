#include "sample_files.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SampleFiles, ReadBackAsTheGeneratorMakesThem)
{
    for (const SampleFile& sample : sampleFiles()) {
        SCOPED_TRACE(sample.name);
        const SpectrumData read = readSpectrumFile(dataPath("spectra/" + sample.name));
        const SpectrumFileContent made = regeneratedSample(sample);
        expectFileHolds(read, made);
        ASSERT_EQ(read.lastDirection, 20);
        for (int i = 0; i <= 20; ++i)
            EXPECT_NEAR(read.directionDistance[i], i * 1.0, 5e-5);
        // Direction 0 carries the spectrum to the engine: it must have photons up to the
        // tube voltage and none above, and its peak is the scale of the window's graphs.
        const BinValues central = directionFluence(read, 0);
        EXPECT_GT(central[binIndexOf(sample.kV - 1.0)], 0.0);
        EXPECT_EQ(central[binIndexOf(sample.kV + 0.5)], 0.0);
        EXPECT_EQ(*std::max_element(central.begin(), central.end()), central[binIndexOf(59.5)]);
        EXPECT_EQ(read.fluenceMax, central[binIndexOf(59.5)]);
    }
}

TEST(SampleFiles, BowtiePathsRiseFromTheCentralFiltrationToTheCap)
{
    for (const SampleFile& sample : sampleFiles()) {
        SCOPED_TRACE(sample.name);
        const SpectrumData read = readSpectrumFile(dataPath("spectra/" + sample.name));
        EXPECT_NEAR(read.filterPathLength[0], 2.5, 1e-9);
        EXPECT_NEAR(read.filterPathLength[20], 2.5 + sample.bowtie->capMmAl, 1e-9);
        EXPECT_TRUE(std::is_sorted(read.filterPathLength.begin(), read.filterPathLength.begin() + 21));
    }
}

} // namespace
