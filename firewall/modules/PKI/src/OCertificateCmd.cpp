#include "firewall/modules/PKI/src/OCertificateCmd.h"

#include "firewall/modules/src/CommandValue.h"

#include <QFileInfo>

namespace {

bool KnownKind(TCertificateKind kind)
{
    return kind < CertificateKindWords.size();
}

// A store name as the last word of a line: between double quotes when it
// holds a blank or a quote (refused then), bare otherwise.
std::string NameValue(const std::string& name)
{
    if (name.find_first_of(" \t\"") != std::string::npos)
        return TCommandDomain::Quoted(name);
    CheckCommandValue(name);
    return name;
}

} // namespace

bool TCertificateCmd::Add(TCertificateKind kind, const std::string& name, const std::string& certificateFile,
                          const std::string& privateKeyFile)
{
    if (name.empty() || !KnownKind(kind) || !QFileInfo(QString::fromStdString(certificateFile)).isFile())
        return false;
    std::string command;
    std::string files = certificateFile;
    try {
        command = "CONFIG CERT ADD name=" + Quoted(name) + " type=" + std::string(CertificateKindWords[kind]);
        CheckCommandValue(certificateFile);
        if (kind == ckPrivateKey) {
            CheckCommandValue(privateKeyFile);
            files += "\n" + privateKeyFile;
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    return SendFiles(command, files);
}

bool TCertificateCmd::CreateInternal(const std::string& name)
{
    return SendBuiltCommand([&] { return "CONFIG CERT INTERNAL create " + Quoted(name); });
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
    return SendBuiltCommand([&] { return "CONFIG CERT REMOVE " + NameValue(name); });
}

bool TCertificateCmd::Show(const std::string& name, TStringList& lines)
{
    if (name.empty())
        return false;
    return SendBuiltCommandToList([&] { return "CONFIG CERT SHOW " + NameValue(name); }, &lines);
}
