/*
 * Checks the base64 payload format in both directions: blocks and header are encoded, then fed to
 * the line decoder and to the in-place decoder. The CRC in the header ties them together, since a
 * decoder started with it verifies only if the decoded bytes give the same value.
 */
#include "firewall/modules/Comm/src/Payload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>

TEST(Payload, BlocksHeaderAndFileCrc)
{
    const std::string block(kPayloadBlockSize, 'a');
    const std::string line = EncodeBase64Block(block.data(), block.size());
    // 16216 characters are 4054 groups of four. The "==" leaves one byte in the last group, so a
    // block holds 4053 * 3 + 1 = 12160 bytes.
    EXPECT_EQ(line.size(), 16216u);
    EXPECT_EQ(line.substr(line.size() - 2), "==");
    EXPECT_EQ(PayloadHeader(Crc32OfString("")), "format=base64,crc=FFFFFFFF\r\n");
    // This is the CRC register without the usual final inversion: standard CRC-32 gives 352441C2
    // for "abc", whose complement is CADBBE3D. Empty input therefore leaves FFFFFFFF.
    EXPECT_EQ(Crc32OfString("abc"), 0xCADBBE3Du);

    // A folder of its own: other test programs may run at the same time.
    std::string folder = (std::filesystem::temp_directory_path() / "payload-test-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in the string itself, so the path may be built
    // only afterwards.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/payload-test.bin";
    // The unnamed stream is closed at the end of this statement, so all bytes are in the file
    // before it is read back.
    std::ofstream(path, std::ios::binary) << std::string(70000, 'z');
    int64_t size = 0;
    EXPECT_EQ(Crc32OfFile(path, size), Crc32OfString(std::string(70000, 'z')));
    EXPECT_EQ(size, 70000);
    std::filesystem::remove(path);
    // A missing file gives the same value as empty content, so the CRC alone cannot tell the two
    // apart.
    EXPECT_EQ(Crc32OfFile(path, size), 0xFFFFFFFFu);
    std::filesystem::remove(folder);
}

TEST(Payload, DecoderChecksTheRegister)
{
    const std::string content = "line one\nline two\n" + std::string(20000, 'q');
    TPayloadDecoder decoder;
    ASSERT_TRUE(decoder.Start(PayloadHeader(Crc32OfString(content))));
    // The 20018 bytes make two blocks, each encoded and padded on its own, so padding also occurs
    // in the middle of the payload.
    for (size_t at = 0; at < content.size(); at += kPayloadBlockSize) {
        const std::string block = content.substr(at, kPayloadBlockSize);
        EXPECT_TRUE(decoder.AddLine(EncodeBase64Block(block.data(), block.size()) + "\r\n"));
    }
    EXPECT_TRUE(decoder.Verified());
    EXPECT_EQ(std::string(decoder.Bytes().begin(), decoder.Bytes().end()), content);

    TPayloadDecoder wrong;
    ASSERT_TRUE(wrong.Start("format=base64,crc=12345678"));
    wrong.AddLine(EncodeBase64Block("x", 1));
    EXPECT_FALSE(wrong.Verified());

    TPayloadDecoder tooWide;
    // The low 32 bits equal the register of a decoder that has read nothing; cutting the number to
    // 32 bits would make this verify.
    ASSERT_TRUE(tooWide.Start("format=base64,crc=1FFFFFFFF"));
    EXPECT_FALSE(tooWide.Verified());

    TPayloadDecoder broken;
    // The header matches empty content, so merely skipping the bad line would still verify. The
    // failed line itself has to count.
    ASSERT_TRUE(broken.Start(PayloadHeader(Crc32OfString(""))));
    EXPECT_FALSE(broken.AddLine("not base64!"));
    EXPECT_FALSE(broken.Verified());

    EXPECT_FALSE(TPayloadDecoder().Start("format=base64"));
}

TEST(Payload, DecodeDownloadInPlace)
{
    const std::string content = "hello";
    std::string answer = "\r\n " + PayloadHeader(Crc32OfString(content)) + EncodeBase64Block("hello", 5);
    EXPECT_TRUE(DecodeDownload(answer));
    EXPECT_EQ(answer, "hello");

    std::string bad = PayloadHeader(0x12345678) + EncodeBase64Block("hello", 5);
    const std::string before = bad;
    EXPECT_FALSE(DecodeDownload(bad));
    EXPECT_EQ(bad, before);

    std::string noCrc = "first line\r\nformat=base64,crc=00000000";
    EXPECT_FALSE(DecodeDownload(noCrc));

    std::string plain = "  [Result]\r\nx=1";
    // Text without a payload header is a success too: only its leading blanks go.
    EXPECT_TRUE(DecodeDownload(plain));
    EXPECT_EQ(plain, "[Result]\r\nx=1");
}
