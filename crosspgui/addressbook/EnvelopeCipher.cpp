#include "crosspgui/addressbook/EnvelopeCipher.h"

#include "securechannel/cipher.h"
#include "securechannel/fwcrypto.h"

#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray Marker = QByteArrayLiteral("!ENCRYPT=");
constexpr char WrittenVersion = 4;
constexpr int KeyLength = 16;
// The vector every program of the suite enciphers its files with.
constexpr unsigned char FileIV[16]
    = { 0xc3, 0xe9, 0x0b, 0x7d, 0x15, 0xf2, 0xa8, 0x6e, 0x4d, 0x0c, 0x97, 0xb1, 0xe5, 0xf3, 0xa2, 0xd8 };

QByteArray keyOf(const QString& password)
{
    return (password + QString(KeyLength, QChar(0xFF))).left(KeyLength).toLatin1();
}

// The cipher through the secure channel library; false when it fails.
bool cipher(const QByteArray& in, QByteArray& out, const QString& password, fwcrypto_cipher_fn member)
{
    if (!fw_libcrypto_is_init())
        fw_libcrypto_noengine_init();
    const QByteArray key = keyOf(password);
    out = QByteArray(in.size() + KeyLength, Qt::Uninitialized);
    size_t length = size_t(out.size());
    const int rc = cipher_bufftobuff(reinterpret_cast<const unsigned char*>(in.constData()), size_t(in.size()),
        reinterpret_cast<unsigned char*>(out.data()), &length, reinterpret_cast<const unsigned char*>(key.constData()),
        size_t(key.size()), FileIV, sizeof FileIV, 0, CIPHER_CRC_NONE, member);
    if (rc != FWCRYPTO_CIPHER_OK || length != size_t(in.size())) {
        out.clear();
        return false;
    }
    out.truncate(qsizetype(length));
    return true;
}

bool beginsWithHeader(const QByteArray& plain, const QByteArray& header)
{
    qsizetype start = 0;
    while (start < plain.size() && QChar::isSpace(uchar(plain.at(start))))
        ++start;
    return plain.mid(start, header.size()).toUpper() == header.toUpper();
}

} // namespace

bool initCryptoLibrary(const QString& caFilePath)
{
    return fw_libcrypto_init(caFilePath.toLocal8Bit().constData()) != 0;
}

bool isEncryptedFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(Marker.size()) == Marker;
}

bool decryptFile(const QString& path, const QString& password, QByteArray& plain, const QByteArray& header)
{
    plain.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= Marker.size())
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size() || bytes.size() < Marker.size() + 1 || !bytes.startsWith(Marker))
        return false;
    // The version byte is not looked at: every version is read alike.
    if (cipher(bytes.mid(Marker.size() + 1), plain, password, fwcrypto_aes_decrypt_cfb8)
        && beginsWithHeader(plain, header))
        return true;
    plain.clear();
    return false;
}

bool encryptToFile(const QByteArray& bytes, const QString& path, const QString& password)
{
    QByteArray enciphered;
    if (!cipher(bytes, enciphered, password, fwcrypto_aes_encrypt_cfb8))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray envelope = Marker + char(WrittenVersion) + enciphered;
    return file.write(envelope) == envelope.size() && file.commit();
}
