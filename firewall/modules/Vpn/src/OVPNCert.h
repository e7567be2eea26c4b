#pragma once

// The VPN certificates of an appliance: its own certificates with their
// private keys, peer certificates and certification authorities with their
// revocation lists. The list as read from the appliance, and the operations
// that check, convert and send local files, attach and drop revocation
// lists, unpack PKCS#12 containers and delete entries. Local copies made on
// the way live in a private temporary folder of the operation and are gone
// when it ends.

#include "firewall/modules/src/model/DefCertificate.h"
#include "firewall/modules/src/model/OCertificate.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TFirewallSession;
class TStringList;

// The store's kind of a VPN kind (the revocation list of an authority is
// ckCRL), and the VPN kind of a store kind word ("cert" a peer, "ca" and
// "crl" an authority, anything else a private key).
TCertificateKind StoreKindOf(TVPNCertKind kind);
TVPNCertKind VpnKindOfWord(const std::string& word);

class TCertificatesList {
public:
    void Add(std::unique_ptr<TCertificate> entry);
    // Names compare without regard to case.
    bool Contains(const std::string& name) const;
    TCertificate* Find(const std::string& name) const;
    // None outside the list.
    TCertificate* Item(int index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    void Delete(int index);
    void Remove(const std::string& name);
    void Clear();
    // The entries of one list answer: "name=type,label[,...]" lines, the key
    // and revocation-list companions ("..._privkey", "..._crl") left out.
    void AddFromAnswer(const TStringList& lines);
    // Why the new entry's files clash with those of the other entries
    // (messages 467, 468, 469); empty when they do not.
    std::vector<std::string> FileConflicts(const TCertificate& entry) const;

private:
    std::vector<std::unique_ptr<TCertificate>> items_;
};

// Whether file must be converted to be sent as PEM, and the file to send: the
// file itself when its name ends in ".pem", else its name with the extension
// ".pem" in folder.
std::pair<bool, TPath> PemTarget(const TPath& file, const TPath& folder);

// The appliance operations on a list, through the PKI module's certificate
// exports and the configuration check module.
class TVPNCertStore {
public:
    TVPNCertStore(TFirewallSession* session, TCertificatesList& list);

    // The whole set read again; true when one of the three lists was read.
    bool Load();
    // A new entry from the wizard: a container is unpacked, any other entry
    // is checked against the others' files and sent, then listed.
    void AddEntry(const TCertificate& entry);
    // Checks, converts and sends one entry; an authority asks first whether
    // to trust it.
    bool SendEntry(TCertificate& entry);
    void SendCrl(TCertificate& entry);
    bool RemoveCrl(const TCertificate& entry);
    void ReplaceCrl(TCertificate& entry, const TPath& file);
    // Deletes the entry named name through the configuration check (the
    // appliance's internal certificate by revoking it); a category is refused.
    // True when it was deleted and left the list.
    bool RemoveEntry(const std::string& name, bool category);
    // The appliance's internal certificate is named after its serial number.
    bool IsInternal(const std::string& name) const;

private:
    void Unpack(const TCertificate& container);
    bool SendCrlFrom(TCertificate& entry, const TPath& folder);

    TFirewallSession* session_;
    TCertificatesList& list_;
};
