/*
 * Checks the line cipher of TZelSRPClient against the openssl command, and its login against
 * scripted answers. The cipher test hands over a session key through CompleteLogin(), so it needs
 * no exchange. The login tests replace both directions of the transport with SetOnWrite() and
 * SetOnRead(), so they need no server.
 */
#include "logdesk/data/ZelSRPClient.h"

#include <QByteArray>
#include <QProcess>
#include <gtest/gtest.h>

#include <numeric>

namespace {

// The cipher of the command-line tool with the same key and vector.
QByteArray OpenSslCfb8(const QByteArray& input, const QByteArray& key, const QByteArray& iv, bool decrypt)
{
    // -K and -iv take the raw values in hexadecimal, so no password derivation takes place. CFB8
    // works byte by byte and needs no padding: the output is as long as the input.
    QStringList arguments{"enc", "-aes-128-cfb8", "-nosalt", "-K", key.toHex(), "-iv", iv.toHex()};
    if (decrypt)
        arguments << "-d";
    QProcess openssl;
    openssl.start("openssl", arguments);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return one.
    EXPECT_TRUE(openssl.waitForStarted());
    openssl.write(input);
    // Marks the end of the input; without it openssl would go on waiting for more.
    openssl.closeWriteChannel();
    EXPECT_TRUE(openssl.waitForFinished());
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    return openssl.readAllStandardOutput();
}

TEST(ZelSRPClient, LineCipherAgreesWithTheCommandLineToolBothWays)
{
    TZelSRP::TSessionKey sessionKey;
    // Every byte differs from its neighbour: the key becomes 0x30 to 0x3F and the vector 0x40 to
    // 0x4F, so a swap or a shift of the two halves shows.
    std::iota(sessionKey.begin(), sessionKey.end(), uint8_t{0x30});
    TZelSRPClient client;
    client.CompleteLogin(sessionKey);
    EXPECT_TRUE(client.Authenticated());
    const QByteArray key(reinterpret_cast<const char*>(sessionKey.data()), 16);
    const QByteArray iv(reinterpret_cast<const char*>(sessionKey.data()) + 16, 16);

    // The lengths vary from one byte up and the bytes above 0x7F must pass unchanged.
    const char* lines[] = {"STATE", "GETREPORTSERV", "IMMEXE 12",
                           "SETPARTREPSERV \"[Report_N1]\", \"Name=Weekly traffic\", ",
                           "CRCSHAREPORT DA39A3EE5E6B4B0D3255BFEF95601890AFD80709",
                           "caf\xe9 \xe0 la cr\xe8me, 8-bit text", "x"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const std::string hex = client.EncryptLine(line);
        // EncryptLine() writes upper-case digits; the lower-case ones of toHex() go to
        // DecryptLine() below, which must accept them too.
        EXPECT_EQ(hex, OpenSslCfb8(line, key, iv, false).toHex().toUpper().toStdString());
        EXPECT_EQ(OpenSslCfb8(QByteArray::fromHex(QByteArray::fromStdString(hex)), key, iv, true).toStdString(), line);
        EXPECT_EQ(client.DecryptLine(OpenSslCfb8(line, key, iv, false).toHex().toStdString()), line);
        EXPECT_EQ(client.EncryptLine(line), hex);   // the same line gives the same text every time
    }
    EXPECT_EQ(client.EncryptLine(""), "");
    EXPECT_EQ(client.DecryptLine(""), "");
    // The length is given because the literal would otherwise end at its zero byte: 6 + 1 + 5 =
    // 12. DecryptLine() cuts the text at that zero.
    const QByteArray withZero("before\0after", 12);
    EXPECT_EQ(client.DecryptLine(OpenSslCfb8(withZero, key, iv, false).toHex().toStdString()), "before");
}

TEST(ZelSRPClient, ALoginThatGetsNoValueFailsAndLogsNoKey)
{
    std::vector<std::string> written, logged;
    TZelSRPClient client;
    client.SetOnWrite([&](const std::string& line) {
        written.push_back(line);
        return true;
    });
    // The very first read fails, so the login stops in phase 1 with a single line written.
    client.SetOnRead([](char*, size_t) { return false; });
    client.SetOnLog([&](const std::string& label, const std::string& value) { logged.push_back(label + value); });
    EXPECT_FALSE(client.Login("pelmor", "pelmor"));
    EXPECT_FALSE(client.Authenticated());
    EXPECT_EQ(client.FailedPhase(), 1);
    EXPECT_EQ(written, std::vector<std::string>{"STARTpelmor"});
    // The exact list shows that nothing but the phase and the line sent is logged.
    EXPECT_EQ(logged, (std::vector<std::string>{"PHASE:1", "WRITE:STARTpelmor"}));
}

TEST(ZelSRPClient, AModulusTooLongFailsTheLogin)
{
    TZelSRPClient client;
    // The first value is as long as a server value may be; the other two are short and ordinary.
    const std::string values[] = {std::string(TZelSRPClient::kServerValueSize, 'z'), "2", "salt"};
    int next = 0;
    client.SetOnWrite([](const std::string&) { return true; });
    client.SetOnRead([&](char* buffer, size_t size) {
        // A fourth read fails instead of running past the array.
        if (next >= 3)
            return false;
        values[next].copy(buffer, size);
        ++next;
        return true;
    });
    EXPECT_FALSE(client.Login("pelmor", "pelmor"));
    EXPECT_FALSE(client.Authenticated());
    // All three values were read, so the failure comes from their content and not from a read.
    EXPECT_EQ(next, 3);
}

} // namespace
