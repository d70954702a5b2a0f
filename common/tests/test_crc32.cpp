#include "crc32.h"

#include <gtest/gtest.h>

TEST(Crc32, MatchesTheStandardCheckValues)
{
    // The check value of CRC-32/ISO-HDLC: "123456789" -> cbf43926.
    EXPECT_EQ(orvell::crc32Text(orvell::crc32("123456789")), "cbf43926");
    EXPECT_EQ(orvell::crc32(""), 0u);
    // Continuing over pieces gives the checksum of the whole.
    EXPECT_EQ(orvell::crc32("6789", orvell::crc32("12345")), orvell::crc32("123456789"));
}
