#pragma once

#include <QByteArray>
#include <QString>

// The envelope of enciphered address-book files, shared with the console
// and the log analyser: the marker "!ENCRYPT=", a version byte (4), then the
// plain text enciphered with AES-128 in CFB-8 mode, same length. The key is
// the password as 8-bit text padded with 0xFF to 16 bytes; the vector is the
// suite's file vector. The cipher is the common library's (ZelCrypto). A
// password with a letter the 8-bit page lacks neither opens nor writes a file.

// Initialises the secure channel library's crypto with the path of the
// certificate-authority file; true when it reports success.
bool initCryptoLibrary(const QString& caFilePath);

// The bytes, or the file, begin with the envelope marker.
bool isEnvelope(const QByteArray& bytes);
bool isEncryptedFile(const QString& path);

// Deciphers the envelope at path into plain; true when the file is an
// envelope and its plain text, after leading white space, begins with the
// header (compared in upper case). A wrong password fails the header test.
bool decryptFile(const QString& path, const QString& password, QByteArray& plain, const QByteArray& header);

// Writes the envelope of bytes to path, replacing the file only when the
// whole envelope was written.
bool encryptToFile(const QByteArray& bytes, const QString& path, const QString& password);
