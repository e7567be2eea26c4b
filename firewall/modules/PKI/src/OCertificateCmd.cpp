#include "firewall/modules/PKI/src/OCertificateCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool KnownKind(TCertificateKind kind)
{
    return kind < CertificateKindWords.size();
}

} // namespace

bool TCertificateCmd::Add(TCertificateKind kind, const std::string& name, const TPath& certificateFile,
                          const TPath& privateKeyFile)
{
    if (name.empty() || !KnownKind(kind) || !QFileInfo(PathToQString(certificateFile)).isFile())
        return false;
    std::string command;
    // The list of names to send, one a line.
    std::string files = certificateFile.Bytes();
    try {
        command = "CONFIG CERT ADD name=" + QuoteCommandField("name", name) + " type=" +
                  std::string(CertificateKindWords[kind]);
        CheckedCommandField("certificate file", certificateFile.Bytes());
        if (kind == ckPrivateKey) {
            CheckedCommandField("private key file", privateKeyFile.Bytes());
            files += "\n" + privateKeyFile.Bytes();
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendFiles(command, files);
}

bool TCertificateCmd::CreateInternal(const std::string& name)
{
    return SendBuiltCommand([&] { return "CONFIG CERT INTERNAL create " + QuoteCommandField("name", name); });
}

bool TCertificateCmd::RevokeInternal()
{
    return SendCommand("CONFIG CERT INTERNAL revoke");
}

bool TCertificateCmd::List(TCertificateKind kind, TStringList& lines)
{
    if (!KnownKind(kind))
        return false;
    return SendCommandToList("CONFIG CERT LIST " + std::string(CertificateKindWords[kind]), &lines, 1, 0, 0);
}

bool TCertificateCmd::Remove(const std::string& name)
{
    if (name.empty())
        return false;
    return SendBuiltCommand([&] { return "CONFIG CERT REMOVE " + WordOrQuotedCommandField("name", name); });
}

bool TCertificateCmd::Show(const std::string& name, TStringList& lines)
{
    if (name.empty())
        return false;
    return SendBuiltCommandToList([&] { return "CONFIG CERT SHOW " + WordOrQuotedCommandField("name", name); }, &lines);
}
