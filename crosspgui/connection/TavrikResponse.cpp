#include "crosspgui/connection/TavrikResponse.h"

#include "crosspgui/common/Crc32.h"
#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/connection/AnswerClass.h"

#include "commonlib/AnsiText.h"

#include <QFile>
#include <QSaveFile>

namespace {

// The checksum of a file without bytes, as the uploads announce it.
constexpr quint64 NoBytesChecksum = ~quint64(0);

KeyValueLine fileHeader(const QByteArray& firstLine)
{
    return KeyValueLine(QString::fromLatin1(firstLine.trimmed()), QStringLiteral(","));
}

QByteArray firstBodyLine(const QByteArray& body)
{
    const qsizetype end = body.indexOf('\n');
    return end < 0 ? body : body.left(end);
}

} // namespace

bool TavrikResponse::isOk() const
{
    if (m_lines.isEmpty())
        return false;
    for (const auto& line : m_lines) {
        if (!AnswerClass::isSuccess(AnswerClass::answerClassOf(line.number())))
            return false;
    }
    return true;
}

QStringList TavrikResponse::errorLines() const
{
    QStringList result;
    for (const auto& line : m_lines) {
        if (!AnswerClass::isSuccess(AnswerClass::answerClassOf(line.number())))
            result << line.message();
    }
    return result;
}

bool TavrikResponse::isSessionEnd() const
{
    return containsNumber(AnswerClass::OkSessionEnd);
}

bool TavrikResponse::isUploadRequest() const
{
    return containsNumber(AnswerClass::OkUpload);
}

bool TavrikResponse::containsNumber(int answerClass) const
{
    const QString number = AnswerClass::answerNumberOf(answerClass);
    if (number.isEmpty())
        return false;
    for (const auto& line : m_lines) {
        if (line.number() == number)
            return true;
    }
    return false;
}

bool TavrikResponse::containsCode(const QString& code) const
{
    if (code.isEmpty())
        return false;
    const QString prefix = code.left(6);
    for (const auto& line : m_lines) {
        if (line.codePrefix() == prefix)
            return true;
    }
    return false;
}

bool TavrikResponse::hasAnswer() const
{
    return !m_commandText.isEmpty() && !m_lines.isEmpty();
}

QString TavrikResponse::text() const
{
    if (m_rawData.isEmpty())
        return QString(QLatin1String(""));
    return AnsiToQString(std::string_view(m_rawData.constData(), size_t(m_rawData.size())));
}

bool TavrikResponse::isBase64File() const
{
    return fileHeader(firstBodyLine(m_rawData)).getString(QStringLiteral("format")) == QLatin1String("base64");
}

bool TavrikResponse::saveToFile(const QString& path, bool overwrite) const
{
    if (!isBase64File())
        return true;
    if (QFile::exists(path) && !overwrite)
        return false;

    const QList<QByteArray> bodyLines = m_rawData.split('\n');
    bool isNumber = false;
    const quint64 announced =
        fileHeader(bodyLines.first()).getString(QStringLiteral("crc")).toULongLong(&isNumber, 16);
    if (!isNumber || announced == 0)
        return false;

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool any = false;
    quint64 crc = 0;
    for (qsizetype i = 1; i < bodyLines.size(); ++i) {
        const QByteArray line = bodyLines.at(i).trimmed();
        if (line.isEmpty())
            break;
        const auto decoded = QByteArray::fromBase64Encoding(line, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty())
            return false;   // the save file is discarded
        crc = quint64(any ? updateCrc32OfBytes(decoded.decoded, qint64(crc)) : crc32OfBytes(decoded.decoded));
        any = true;
        if (file.write(decoded.decoded) != decoded.decoded.size())
            return false;
    }
    if ((any ? crc : NoBytesChecksum) != announced)
        return false;
    return file.commit();
}
