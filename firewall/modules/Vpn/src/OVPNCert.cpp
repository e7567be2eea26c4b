/*
 * Keeps the list of VPN certificates in step with the appliance and moves local certificate files
 * to it. A new entry passes through AddEntry, which checks file names against the list, then
 * SendEntry, which converts to PEM in a temporary folder and hands the result to the PKI module;
 * the entry joins the list once that succeeds. A container goes through Unpack instead, which
 * feeds each usable extract to SendEntry. SecondFile changes meaning with the kind: the private
 * key for ckPrivateKey, the revocation list for ckCA.
 */
#include "firewall/modules/Vpn/src/OVPNCert.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ICheck.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"
#include "sealib/certificates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>

namespace {

// The VPN kind of each store kind, by the store kind's value: the one table
// between the two numberings.
constexpr std::array<TVPNCertKind, 4> kVpnKindOfStoreKind{
    TVPNCertKind::ckPeer,       // ckCertificate, "cert"
    TVPNCertKind::ckPrivateKey, // ckPrivateKey, "privkey"
    TVPNCertKind::ckCA,         // ckCA, "ca"
    TVPNCertKind::ckCA,         // ckCRL, "crl": an authority's list
};

constexpr int64_t kCodeCertificateExists = 0x1400400;
constexpr int64_t kCodeNoCertificate = 0x1400A00;
constexpr uint8_t kCertificateObject = 13;

QString Path(const TPath& file)
{
    return PathToQString(file);
}

bool IsFile(const TPath& file)
{
    return !file.empty() && QFileInfo(Path(file)).isFile();
}

// The file's name without its folder, as the file system names it: names with
// letters the 8-bit page lacks are compared whole, never as their "?".
TPath FileNamePart(const TPath& file)
{
    return QStringToPath(QFileInfo(Path(file)).fileName());
}

// Takes bare names, so callers strip the folders first: "a/Peer.pem" and "b/peer.pem" count as the
// same file once reduced by FileNamePart.
bool SameFileName(const TPath& a, const TPath& b)
{
    return Path(a).compare(Path(b), Qt::CaseInsensitive) == 0;
}

bool SameText(const std::string& a, const std::string& b)
{
    return Path(a).compare(Path(b), Qt::CaseInsensitive) == 0;
}

// A private folder of one operation (0700): every copy made in it is gone
// when the operation ends, on every path.
class TOperationFolder {
public:
    TOperationFolder()
        : folder_(QDir(QDir::tempPath()).filePath("vpncert-XXXXXX"))
    {
    }
    bool IsValid() const { return folder_.isValid(); }
    TPath Path() const { return QStringToPath(folder_.path()); }

private:
    // QTemporaryDir deletes the folder and its contents when destroyed, so a path obtained from
    // Path() must not be used after this object's scope ends.
    QTemporaryDir folder_;
};

// A copy written by the security library, readable by its owner only.
void MakePrivate(const TPath& file)
{
    QFile::setPermissions(Path(file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// The file to send in PEM: the file itself, or its converted copy in folder;
// empty when the conversion failed (its code in code).
TPath PemFile(const TPath& file, const TPath& folder, int (*convert)(const char*, const char*),
                    int already, int written, int& code)
{
    // With a name already ending in ".pem" the converter is not run at all, and code reports
    // "already" so that callers see one meaning for both cases.
    const auto [needed, target] = PemTarget(file, folder);
    code = already;
    if (!needed)
        return file;
    code = convert(file.c_str(), target.c_str());
    // The converter found PEM content under another extension. It is the original file that goes
    // out, under its own name, and not the target path.
    if (code == already)
        return file;
    if (code != written)
        return {};
    MakePrivate(target);
    return target;
}


} // namespace

TCertificateKind StoreKindOf(TVPNCertKind kind)
{
    // Searches from the front, so ckCA, present at positions 2 and 3, gives 2 (ckCA) and never
    // ckCRL; code that sends a revocation list names ckCRL itself. A kind absent from the table,
    // such as ckPKCS12, falls through to ckPrivateKey.
    for (size_t i = 0; i < kVpnKindOfStoreKind.size(); ++i)
        if (kVpnKindOfStoreKind[i] == kind)
            return static_cast<TCertificateKind>(i);
    return ckPrivateKey;
}

TVPNCertKind VpnKindOfWord(const std::string& word)
{
    // The position of the word is used directly as an index into the table, so
    // CertificateKindWords must keep the order of the store kinds and have no more entries than
    // the table.
    for (size_t i = 0; i < CertificateKindWords.size(); ++i)
        if (SameText(std::string(CertificateKindWords[i]), word))
            return kVpnKindOfStoreKind[i];
    return TVPNCertKind::ckPrivateKey;
}

void TCertificatesList::Add(std::unique_ptr<TCertificate> entry)
{
    items_.push_back(std::move(entry));
}

bool TCertificatesList::Contains(const std::string& name) const
{
    return Find(name) != nullptr;
}

// The list keeps ownership. The pointer stays good while other entries are added, since entries
// are held by unique_ptr, but dies when its entry is deleted or the list cleared.
TCertificate* TCertificatesList::Find(const std::string& name) const
{
    for (const auto& item : items_)
        if (SameText(item->DisplayName, name))
            return item.get();
    return nullptr;
}

TCertificate* TCertificatesList::Item(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TCertificatesList::Delete(int index)
{
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

void TCertificatesList::Remove(const std::string& name)
{
    // Stops at the first match: the erase shifts the later entries down, and just one entry goes
    // even if two names differ by case alone.
    for (int i = 0; i < Count(); ++i)
        if (SameText(items_[static_cast<size_t>(i)]->DisplayName, name)) {
            Delete(i);
            return;
        }
}

void TCertificatesList::Clear()
{
    while (!items_.empty())
        items_.pop_back();
}

void TCertificatesList::AddFromAnswer(const TStringList& lines)
{
    for (const std::string& line : lines) {
        const TStringList tokens = SplitString("=,", line, false);
        if (tokens.Count() == 0)
            continue;
        // The token before "=" decides whether the line is a companion, while the entry takes its
        // name from the third token. For "site_cert=cert,Site" the kind comes from "cert" and the
        // name is "Site"; "site_privkey=..." is dropped.
        const std::string& first = tokens[0];
        if (first.ends_with("_privkey") || first.ends_with("_crl"))
            continue;
        // Protects the accesses to tokens[1] and tokens[2] below from a line without type or
        // label.
        if (tokens.Count() < 3)
            continue;
        auto entry = std::make_unique<TCertificate>();
        entry->SetName(tokens[2]);
        entry->CertKind = VpnKindOfWord(tokens[1]);
        Add(std::move(entry));
    }
}

std::vector<std::string> TCertificatesList::FileConflicts(const TCertificate& entry) const
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    std::vector<std::string> found;
    const TPath certName = FileNamePart(entry.CertFile);
    const TPath keyName = FileNamePart(entry.SecondFile);
    for (const auto& other : items_) {
        // An entry of the same name is not a rival, so an entry does not clash with itself. This
        // comparison is exact, unlike the lookups by name, which ignore case.
        if (other->DisplayName == entry.DisplayName)
            continue;
        // The new certificate file is compared with both files of each other entry, so a
        // certificate that reuses another entry's key or revocation list file is reported too.
        if (!entry.CertFile.empty()) {
            if (SameFileName(FileNamePart(other->CertFile), certName))
                found.push_back(messages.GetMessageFmt(467, {PathToAnsi(certName), other->DisplayName}));
            if (!other->SecondFile.empty() && SameFileName(FileNamePart(other->SecondFile), certName))
                found.push_back(messages.GetMessageFmt(468, {PathToAnsi(certName), other->DisplayName}));
        }
        // The second file is checked for private key entries alone; an authority's revocation list
        // may share its file name with another entry's file.
        if (entry.CertKind == TVPNCertKind::ckPrivateKey && !entry.SecondFile.empty()) {
            if (!other->SecondFile.empty() && SameFileName(FileNamePart(other->SecondFile), keyName))
                found.push_back(messages.GetMessageFmt(469, {PathToAnsi(TPath(entry.SecondFile)), other->DisplayName}));
            if (!other->CertFile.empty() && SameFileName(FileNamePart(other->CertFile), keyName))
                found.push_back(messages.GetMessageFmt(469, {PathToAnsi(TPath(entry.SecondFile)), other->DisplayName}));
        }
    }
    return found;
}

std::pair<bool, TPath> PemTarget(const TPath& file, const TPath& folder)
{
    const QFileInfo info(Path(file));
    if (info.suffix().compare("pem", Qt::CaseInsensitive) == 0)
        return {false, file};
    // The decision rests on the extension, not the content. completeBaseName cuts the last
    // extension only, so "peer.v2.crt" becomes "peer.v2.pem" in folder, while "CA.PEM" is returned
    // unchanged.
    return {true, QStringToPath(QDir(Path(folder)).filePath(info.completeBaseName() + ".pem"))};
}

TVPNCertStore::TVPNCertStore(TFirewallSession* session, TCertificatesList& list)
    : session_(session)
    , list_(list)
{
}

bool TVPNCertStore::Load()
{
    // Clearing comes before the reading, so pointers taken from the list earlier are dead after
    // this call, and the list stays empty if none of the three queries succeeds.
    list_.Clear();
    const TWaitScope wait(session_->WaitForm(), Message(705));
    bool any = false;
    // Revocation lists are not asked for. A kind whose query fails is skipped and the others are
    // still read, so a true result may stand for a partial list.
    for (TCertificateKind kind : {ckCertificate, ckPrivateKey, ckCA}) {
        TStringList answer;
        if (IPKI::CertificateList(session_, kind, &answer)) {
            list_.AddFromAnswer(answer);
            any = true;
        }
    }
    return any;
}

void TVPNCertStore::AddEntry(const TCertificate& entry)
{
    // Unpack adds its own entries to the list, so the container itself is neither checked for
    // conflicts nor listed.
    if (entry.CertKind == TVPNCertKind::ckPKCS12) {
        Unpack(entry);
        return;
    }
    const std::vector<std::string> conflicts = list_.FileConflicts(entry);
    if (!conflicts.empty()) {
        std::string text;
        for (const std::string& line : conflicts)
            text += (text.empty() ? "" : "\n") + line;
        ZelShowMessage(text, kMessageError);
        return;
    }
    // The copy is what gets sent and then listed; the caller's entry is left alone, and the copy
    // is dropped when sending fails.
    auto sent = std::make_unique<TCertificate>();
    sent->Assign(entry);
    if (SendEntry(*sent))
        list_.Add(std::move(sent));
}

bool TVPNCertStore::SendEntry(TCertificate& entry)
{
    if (entry.CertKind == TVPNCertKind::ckCA && !ZelConfirm(Message(1198)))
        return false;
    if (!IsFile(entry.CertFile))
        return false;
    // Must live until the end of the function, since certificate and key may point to converted
    // copies inside it when CertificateAdd runs.
    const TOperationFolder folder;
    if (!folder.IsValid())
        return false;
    int code = 0;
    const TPath certificate = PemFile(entry.CertFile, folder.Path(), ConvertCertificateInPEM, CERT_PEM_ALREADY,
                                            CERT_PEM_WRITTEN, code);
    if (certificate.empty())
        return false;
    switch (entry.CertKind) {
    case TVPNCertKind::ckPeer:
        return IPKI::CertificateAdd(session_, StoreKindOf(entry.CertKind), entry.InternalName, {}, certificate);
    case TVPNCertKind::ckCA: {
        bool added = false;
        {
            // The silent section covers the sending alone and ends before the result codes are
            // examined, so the message for an authority that already exists is shown outside it.
            const TSilentSection silent(session_);
            added = IPKI::CertificateAdd(session_, StoreKindOf(entry.CertKind), entry.InternalName, {}, certificate);
        }
        const TResultList* results = session_->GetResultList();
        if (!added && results && results->HasCode({kCodeCertificateExists}))
            ZelShowMessage(Message(478), kMessageWarning);
        // Sent whether or not the authority was added, so one the appliance already holds can
        // still receive its list. The outcome does not affect the return value, which speaks of
        // the authority alone.
        SendCrlFrom(entry, folder.Path());
        return added;
    }
    case TVPNCertKind::ckPrivateKey: {
        // Both files are needed for this kind, and nothing is sent until the key too is available
        // as PEM.
        if (!IsFile(entry.SecondFile))
            return false;
        const TPath key = PemFile(entry.SecondFile, folder.Path(), ConvertPrivateKeyInPEM, KEY_PEM_ALREADY,
                                        KEY_PEM_WRITTEN, code);
        if (key.empty()) {
            ZelShowMessageFmt(Message(464), {code}, kMessageError);
            return false;
        }
        return IPKI::CertificateAdd(session_, StoreKindOf(entry.CertKind), entry.InternalName, key, certificate);
    }
    case TVPNCertKind::ckPKCS12:
        break;
    }
    return false;
}

void TVPNCertStore::SendCrl(TCertificate& entry)
{
    const TOperationFolder folder;
    if (folder.IsValid())
        SendCrlFrom(entry, folder.Path());
}

bool TVPNCertStore::SendCrlFrom(TCertificate& entry, const TPath& folder)
{
    // An authority without a revocation list ends here, without any message.
    if (!IsFile(entry.SecondFile))
        return false;
    int code = 0;
    const TPath list = PemFile(entry.SecondFile, folder, ConvertCrlInPEM, CRL_PEM_ALREADY, CRL_PEM_WRITTEN, code);
    // The "_crl" suffix ties the list to its authority: RemoveCrl deletes by the same name, and
    // AddFromAnswer uses the suffix to keep such companions out of the list.
    return !list.empty() && IPKI::CertificateAdd(session_, ckCRL, entry.InternalName + "_crl", {}, list);
}

bool TVPNCertStore::RemoveCrl(const TCertificate& entry)
{
    const TSilentSection silent(session_);
    const bool removed = IPKI::CertificateRemove(session_, entry.InternalName + "_crl");
    const TResultList* results = session_->GetResultList();
    // The code for a missing certificate just means there was no list to remove, so no message
    // appears, though the result is still false. Other failures show the session's error text.
    if (!removed && !(results && results->HasCode({kCodeNoCertificate})))
        ZelShowMessage(session_->GetErrorText(), kMessageInformation);
    return removed;
}

void TVPNCertStore::ReplaceCrl(TCertificate& entry, const TPath& file)
{
    // The format is tested before anything is removed, so a file that cannot be read or is no
    // revocation list leaves the old list and SecondFile in place.
    const int format = CrlFormat(file.c_str());
    if (format == CERT_ERR_READ || format == CERT_ERR_NOT_CRL) {
        ZelShowMessage(Message(473), kMessageError);
        return;
    }
    // The result is ignored on purpose of order: an authority that had no list yet returns false
    // here and must still get the new one.
    RemoveCrl(entry);
    entry.SecondFile = file.Bytes();
    SendCrl(entry);
}

void TVPNCertStore::Unpack(const TCertificate& container)
{
    const TOperationFolder folder;
    if (!folder.IsValid())
        return;
    const QFileInfo info(Path(container.CertFile));
    // A path prefix, not a file: the extracts are looked up as this name plus "_1.cer", "_2.cer"
    // and so on, and the key as the name plus ".rsa".
    const TPath base = QStringToPath(QDir(Path(folder.Path())).filePath(info.completeBaseName()));
    int32_t count = 0;
    const int result = ReadPKCS12((container.CertFile).c_str(), base.c_str(),
                                  container.SecondFile.c_str(), &count);
    if (result != 0) {
        // The message of each refusal of the container; any other code: 474 with it.
        constexpr std::pair<int, int> kRefusals[] = {
            {P12_ERR_EMPTY, 1205}, {P12_ERR_STRUCTURE, 477}, {P12_ERR_PASSWORD, 476}, {P12_ERR_NOT_P12, 475}};
        for (const auto& [code, message] : kRefusals)
            if (code == result) {
                ZelShowMessage(Message(message), kMessageError);
                return;
            }
        ZelShowMessageFmt(Message(474), {result}, kMessageError);
        return;
    }
    for (int32_t n = 1; n <= count; ++n) {
        const std::string number = std::to_string(n);
        const QString extract = Path(base.WithSuffix("_" + number + ".cer"));
        if (!QFileInfo(extract).isFile())
            continue;
        // With the ".pem" name PemTarget asks for no conversion, so SendEntry sends the extract as
        // it is.
        const TPath pem = base.WithSuffix("_" + number + ".pem");
        QFile::remove(Path(pem));
        QFile::rename(extract, Path(pem));
        MakePrivate(pem);
        auto entry = std::make_unique<TCertificate>();
        const int type = CertificateType(pem.c_str());
        // The key goes to the first end entity certificate found. Renaming the ".rsa" file below
        // makes this test fail for later ones, which are then skipped.
        if (type == CERT_END_ENTITY && QFileInfo(Path(base.WithSuffix(".rsa"))).isFile()) {
            const TPath key = base.WithSuffix("_pk.pem");
            QFile::remove(Path(base.WithSuffix(".pem")));
            QFile::rename(Path(base.WithSuffix(".rsa")), Path(key));
            entry->SetName(container.DisplayName);
            entry->CertKind = TVPNCertKind::ckPrivateKey;
            entry->CertFile = pem;
            entry->SecondFile = key.Bytes();
        } else if (type == CERT_AUTHORITY) {
            // The number keeps authorities apart from each other and from the key entry, which has
            // the plain name: a container "site" whose second extract is an authority gives
            // "site_2".
            entry->SetName(container.DisplayName + "_" + number);
            entry->CertKind = TVPNCertKind::ckCA;
            entry->CertFile = pem;
        } else {
            continue;
        }
        // An extract that fails to send is left out of the list, and the loop goes on with the
        // next.
        if (SendEntry(*entry)) {
            // The extracts are gone with the folder: the entry keeps no local file.
            entry->CertFile = TPath();
            entry->SecondFile.clear();
            list_.Add(std::move(entry));
        }
    }
}

bool TVPNCertStore::IsInternal(const std::string& name) const
{
    // Without the test for an empty serial number, an empty name would match it and take the
    // revocation branch in RemoveEntry.
    return !session_->Properties.SerialNumber.empty() && SameText(name, session_->Properties.SerialNumber);
}

bool TVPNCertStore::RemoveEntry(const std::string& name, bool category)
{
    if (category) {
        ZelShowMessageFmt(Message(466), {name}, kMessageError);
        return false;
    }
    bool removed = false;
    try {
        // Built ahead of both branches, so a name that cannot be put in a command is refused
        // before any question is asked or command sent.
        const std::string check = "config cert check name=" + QuoteCommandField("name", name);
        // The internal certificate takes a revoke command that carries no name and skips the
        // question asked here for the others. Declining that question leaves removed false and the
        // list unchanged.
        if (IsInternal(name))
            removed = ICheck::CheckConfigurationAndDelete(session_, kCertificateObject, name, check,
                                                          "CONFIG CERT INTERNAL REVOKE", false, true);
        else if (ZelConfirmFmt(Message(484), {name}))
            removed = ICheck::CheckConfigurationAndDelete(session_, kCertificateObject, name, check,
                                                          "CONFIG CERT REMOVE " + WordOrQuotedCommandField("name", name), false, true);
    } catch (const ECommandValueError& e) {
        ZelShowMessage(e.what(), kMessageError);
        return false;
    }
    if (removed)
        list_.Remove(name);
    return removed;
}
