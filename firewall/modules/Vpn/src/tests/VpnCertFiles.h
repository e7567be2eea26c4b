#pragma once

// Certificate files made once per test program with the openssl command: a
// certification authority, a user certificate it signed (PEM and DER) with
// its key (PEM, DER, encrypted), a foreign key, the authority's revocation
// list (PEM and DER), a PKCS#12 container of the user, its key and the
// authority, the same truncated, and a text file.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vpntest {

class TVpnCertFiles {
public:
    static const TVpnCertFiles& Get()
    {
        static const TVpnCertFiles files;
        return files;
    }
    // The files stand in a folder whose name has an accented letter: Path
    // gives a file's name as the disk holds it, Shown as a window shows it.
    TPath Path(const char* name) const { return QStringToPath(Folder().filePath(QString::fromLatin1(name))); }
    QString Shown(const char* name) const { return Folder().filePath(name); }
    bool Ready() const { return ready_; }
    static constexpr const char* kContainerPassword = "right pass";

private:
    TVpnCertFiles()
    {
        QDir().mkpath(Folder().path());
        QFile config(Folder().filePath("ca.cnf"));
        QFile(Folder().filePath("index.txt")).open(QIODevice::WriteOnly);
        QFile number(Folder().filePath("crlnumber"));
        ready_ = config.open(QIODevice::WriteOnly) && number.open(QIODevice::WriteOnly);
        config.write("[ca]\ndefault_ca=d\n[d]\ndatabase=index.txt\ncrlnumber=crlnumber\ndefault_md=sha256\n"
                     "default_crl_days=30\n");
        config.close();
        number.write("01\n");
        number.close();
        const QStringList ec{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        ready_ = ready_ &&
                 Run(QStringList{"req", "-x509"} + ec +
                     QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Site CA", "-days", "30",
                                 "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                 "keyUsage=keyCertSign,cRLSign"}) &&
                 Run(QStringList{"req"} + ec + QStringList{"-keyout", "user.key", "-out", "user.csr", "-subj", "/CN=gateway"}) &&
                 Run({"x509", "-req", "-in", "user.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                      "-out", "user.pem", "-days", "30"}) &&
                 Run({"x509", "-in", "user.pem", "-outform", "DER", "-out", "user.der"}) &&
                 Run({"pkey", "-in", "user.key", "-outform", "DER", "-out", "user.key.der"}) &&
                 Run({"pkey", "-in", "user.key", "-aes256", "-passout", "pass:secret", "-out", "encrypted.key"}) &&
                 Run({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-out",
                      "foreign.key"}) &&
                 Run({"ca", "-gencrl", "-config", "ca.cnf", "-keyfile", "ca.key", "-cert", "ca.pem", "-out",
                      "ca.crl"}) &&
                 Run({"crl", "-in", "ca.crl", "-outform", "DER", "-out", "ca.crl.der"}) &&
                 Run({"pkcs12", "-export", "-inkey", "user.key", "-in", "user.pem", "-certfile", "ca.pem",
                      "-passout", QString("pass:") + kContainerPassword, "-out", "bundle.p12"});
        QFile bundle(Folder().filePath("bundle.p12"));
        QFile truncated(Folder().filePath("truncated.p12"));
        QFile text(Folder().filePath("notes.txt"));
        ready_ = ready_ && bundle.open(QIODevice::ReadOnly) && truncated.open(QIODevice::WriteOnly) &&
                 text.open(QIODevice::WriteOnly);
        truncated.write(bundle.read(bundle.size() / 2));
        text.write("not a certificate at all\n");
    }

    bool Run(const QStringList& arguments)
    {
        QProcess openssl;
        openssl.setWorkingDirectory(Folder().path());
        openssl.start("openssl", arguments);
        const bool ran = openssl.waitForFinished(30000) && openssl.exitCode() == 0;
        EXPECT_TRUE(ran) << arguments.join(' ').toStdString() << ": " << openssl.readAllStandardError().toStdString();
        return ran;
    }

    QDir Folder() const { return QDir(root_.filePath(QString::fromUtf8("certificats \u00e9t\u00e9"))); }

    QTemporaryDir root_;
    bool ready_ = false;
};

} // namespace vpntest
