#include "crosspgui/addressbook/EnvelopeCipher.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelCrypto.h"
#include "securechannel/fwcrypto.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {

const QByteArray Marker = QByteArrayLiteral("!ENCRYPT=");

// Keyed as the suite keys its files, by the 8-bit text of the password. A
// password with a letter the page lacks has no key: its letter would count
// as "?", and another password would open the file.
std::optional<TKeyBlock> keyOf(const QString& password)
{
    if (!AnsiLackedLetters(password).isEmpty())
        return std::nullopt;
    return StringToKeyBlock(QStringToAnsi(password));
}

bool beginsWithHeader(std::string_view plain, const QByteArray& header)
{
    size_t start = 0;
    while (start < plain.size() && QChar::isSpace(uchar(plain[start])))
        ++start;
    const std::string_view head = plain.substr(start, size_t(header.size()));
    return QByteArray(head.data(), qsizetype(head.size())).toUpper() == header.toUpper();
}

} // namespace

bool initCryptoLibrary(const QString& caFilePath)
{
    return fw_libcrypto_init(caFilePath.toLocal8Bit().constData()) != 0;
}

bool isEnvelope(const QByteArray& bytes)
{
    return bytes.startsWith(Marker);
}

bool isEncryptedFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isEnvelope(file.read(Marker.size()));
}

bool decryptFile(const QString& path, const QString& password, QByteArray& plain, const QByteArray& header)
{
    plain.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= Marker.size() || file.read(Marker.size()) != Marker)
        return false;
    file.close();
    const std::optional<TKeyBlock> key = keyOf(password);
    if (!key)
        return false;
    // The suite's one envelope reader; the version byte is not looked at
    // (every version but the older single-DES one is read alike). A file it
    // cannot read fails like a wrong password: the book stays as it was.
    try {
        const std::string text = DecryptFileToString(StoredCipherIV(TCipherUse::UserFile), *key,
            QStringToPath(path), [&header](std::string_view clear) { return beginsWithHeader(clear, header); });
        plain = QByteArray(text.data(), qsizetype(text.size()));
    } catch (const ECryptoError&) {
        return false;
    }
    return !plain.isEmpty();
}

bool encryptToFile(const QByteArray& bytes, const QString& path, const QString& password)
{
    const std::optional<TKeyBlock> key = keyOf(password);
    if (!key)
        return false;
    const std::string envelope = EncryptStringToFileContent(
        StoredCipherIV(TCipherUse::UserFile), *key, std::string_view(bytes.constData(), size_t(bytes.size())));
    if (envelope.empty())
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(envelope.data(), qint64(envelope.size())) == qint64(envelope.size())
        && file.commit();
}
