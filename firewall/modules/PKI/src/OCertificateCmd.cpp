#include "firewall/modules/PKI/src/OCertificateCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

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
    try {
        command = "CONFIG CERT ADD name=" + QuoteCommandField("name", name) + " type=" +
                  std::string(CertificateKindWords[kind]);
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // The certificate goes first, then its key.
    std::vector<TPath> files{certificateFile};
    if (kind == ckPrivateKey)
        files.push_back(privateKeyFile);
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
