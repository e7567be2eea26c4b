#include "crosspgui/connection/TavrikResponse.h"

#include "crosspgui/common/Crc32.h"
#include "crosspgui/tests/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TavrikResponse answer(std::initializer_list<const char*> lines, const QByteArray& body = {})
{
    TavrikResponse response;
    for (const char* line : lines)
        response.appendLine(TavrikProtoResponse(line));
    response.setRawData(body);
    return response;
}

QByteArray download(const QByteArray& content, const QByteArray& crcText, qsizetype lineSize = 12160)
{
    QByteArray body = "format=base64,crc=" + crcText + "\r\n";
    for (qsizetype at = 0; at < content.size(); at += lineSize)
        body += content.mid(at, lineSize).toBase64() + "\r\n";
    return body.chopped(2);
}

QByteArray crcText(const QByteArray& content)
{
    return QByteArray::number(crc32OfBytes(content), 16);
}

} // namespace

TEST(TavrikResponse, StatusLines)
{
    const TavrikProtoResponse line("100 code=00a01c05 msg=\"caf\xc3\xa9 ok\"");
    EXPECT_EQ(line.number(), "100");
    EXPECT_EQ(line.code(), "00a01c05");
    EXPECT_EQ(line.codePrefix(), "00a01c");
    EXPECT_EQ(line.message(), QString::fromUtf8("caf\xc3\xa9 ok"));
    const TavrikProtoResponse noBlank("100");
    EXPECT_TRUE(noBlank.number().isEmpty());

    const TavrikResponse ok = answer({"100 code=00a01c05 msg=x"});
    EXPECT_TRUE(ok.isOk());
    EXPECT_TRUE(ok.containsCode("00a01c99"));
    EXPECT_FALSE(ok.containsCode("00a01d05"));
    EXPECT_FALSE(ok.containsCode(""));
    EXPECT_FALSE(ok.hasAnswer());
    EXPECT_FALSE(TavrikResponse().isOk());
    EXPECT_FALSE(answer({"garbage"}).isOk());
    EXPECT_TRUE(answer({"103 code=0 msg=bye"}).isSessionEnd());
    EXPECT_TRUE(answer({"102 code=0 msg=send"}).isUploadRequest());
}

class SaveToFile : public ::testing::Test
{
protected:
    QString path(const char* name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SaveToFile, GoodDownloadsAreWritten)
{
    const QByteArray content = QByteArray(30000, 'a') + "end";
    EXPECT_TRUE(answer({"101 a", "100 b"}, download(content, crcText(content))).saveToFile(path("f"), false));
    EXPECT_EQ(readFile(path("f")), content);
    // An existing file is replaced only with overwrite.
    const QByteArray other = "other";
    EXPECT_FALSE(answer({"101 a", "100 b"}, download(other, crcText(other))).saveToFile(path("f"), false));
    EXPECT_EQ(readFile(path("f")), content);
    EXPECT_TRUE(answer({"101 a", "100 b"}, download(other, crcText(other))).saveToFile(path("f"), true));
    EXPECT_EQ(readFile(path("f")), other);
    // A body that is no file is no failure.
    EXPECT_TRUE(answer({"101 a", "100 b"}, "name=x").saveToFile(path("none"), false));
    EXPECT_FALSE(QFile::exists(path("none")));
}

TEST_F(SaveToFile, FailedDownloadsLeaveNothing)
{
    const QByteArray content = "some file content";
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"crc zero", download(content, "0")},
        {"crc missing", "format=base64\r\n" + content.toBase64()},
        {"crc not a number", download(content, "xyz")},
        {"crc differs", download(content, crcText(content + "!"))},
        {"bad base64 line", download(content, crcText(content)) + "\r\n!!!!"},
        {"nothing with a crc", download({}, "1234")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(answer({"101 a", "100 b"}, c.body).saveToFile(path("new"), false));
        EXPECT_FALSE(QFile::exists(path("new")));
        writeFile(path("old"), "kept");
        EXPECT_FALSE(answer({"101 a", "100 b"}, c.body).saveToFile(path("old"), true));
        EXPECT_EQ(readFile(path("old")), "kept");
    }
}

TEST_F(SaveToFile, EmptyFileCarriesTheAllOnesChecksum)
{
    EXPECT_TRUE(answer({"101 a", "100 b"}, "format=base64,crc=ffffffffffffffff").saveToFile(path("empty"), false));
    EXPECT_TRUE(QFile::exists(path("empty")));
    EXPECT_EQ(readFile(path("empty")), QByteArray());
}
