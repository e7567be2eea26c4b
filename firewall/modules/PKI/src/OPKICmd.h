#pragma once

// The commands of the appliance's internal certificate authority: its
// properties, creation, settings and removal, its certificate and revocation
// list, the certificate requests of users and the request mails.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/model/DefPKI.h"

#include "commonlib/ZelParser.h"

#include <string>

class TPKICmd : public TCommandDomain {
public:
    explicit TPKICmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 9; }

    // "CA PROPERTY" into properties; left as they were on failure.
    bool GetProperties(TPKIProperties& properties);
    // The command succeeded and the authority exists.
    bool IsInitialized();
    // Creates the authority; sizes and days above 0 are sent, the
    // distribution points ("|" between them) when not blank.
    bool Initialize(const std::string& organisation, const std::string& unit, const std::string& city,
                    const std::string& state, const std::string& country, const std::string& passphrase,
                    int32_t caKeySize, int32_t userKeySize, int32_t caDays, int32_t crlDays, int32_t userDays,
                    const std::string& distributionPoints, const std::string& serial);
    // The values above 0; false without sending when there is none.
    bool Update(int32_t userKeySize, int32_t crlDays, int32_t userDays);
    bool Remove(const std::string& passphrase, bool force);
    bool CreateCRL(const std::string& passphrase);
    bool GetCRL(const TPath& localFile);
    bool ShowCRL(TStringList& lines);
    bool GetCACertificate(const TPath& localFile);
    bool ShowCACertificate(TStringList& lines);
    bool ShowConfiguration(TStringList& lines);
    // The list stays in the session's last answer.
    bool ListRequests();
    bool ShowRequest(const std::string& request, TStringList& lines);
    bool RemoveRequest(const std::string& request);
    // Removes every listed request whose mail is that request (the listing
    // silent); the result of the last removal, false when none is listed.
    bool RemoveRequestIfListed(const std::string& request);
    bool SignRequest(const std::string& request, const std::string& passphrase);
    // Whether requests are mailed to the administrator ("CA REQUEST
    // SENDMAIL") and to the users ("USER REQUEST SENDMAIL"); a change reads
    // the state back.
    bool GetRequestMail();
    bool SetRequestMail(bool on);
    bool GetUserRequestMail();
    bool SetUserRequestMail(bool on);
    // The appliance's mail service for alerts is known to be off.
    bool IsMailServiceDisabled();

private:
    bool ReadMailSwitch(const std::string& command);
};

// The fields of one line of a request list: key=value pairs between commas.
TZelParser RequestLineFields(const std::string& line);
