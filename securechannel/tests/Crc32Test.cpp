/*
 * Pins the CRC-32 register as returned, without the final inversion, both for whole inputs and
 * when a register is passed on from piece to piece.
 */
#include "securechannel/crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Crc32, RegisterWithoutFinalInversion)
{
    struct Case {
        std::string data;
        uint32_t reg;
    };
    // The ~ turns a usual CRC-32 into the register: 0xCBF43926 becomes 0x340BC6D9.
    const Case cases[] = {
        { "", 0xFFFFFFFFu },
        { "abc", 0xCADBBE3Du },
        { "123456789", ~0xCBF43926u },
        { std::string("\0\0\0\0", 4), ~0x2144DF1Cu },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(compute_crc32(c.data.data(), c.data.size()), c.reg);
        EXPECT_EQ(update_crc32(c.data.data(), c.data.size(), 0xFFFFFFFFu), c.reg);
    }
}

TEST(Crc32, PiecesContinueTheRegister)
{
    uint32_t reg = compute_crc32("a", 1);
    EXPECT_EQ(update_crc32("bc", 2, reg), compute_crc32("abc", 3));
    EXPECT_EQ(update_crc32("xyz", 0, reg), reg);
    const char text[] = "The quick brown fox jumps over the lazy dog";
    uint32_t pieces = 0xFFFFFFFFu;
    // The text has 43 characters, so the last of nine pieces holds only 3.
    for (size_t i = 0; i < sizeof text - 1; i += 5)
        pieces = update_crc32(text + i, std::min<size_t>(5, sizeof text - 1 - i), pieces);
    EXPECT_EQ(pieces, compute_crc32(text, sizeof text - 1));
}
