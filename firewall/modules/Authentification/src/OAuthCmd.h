#pragma once

// The command builder of current appliances' authentication settings: one
// global "SHOW" and one per interface category read into the model; one
// line per area that differs from its snapshot sent back, the keytab and
// the proxy auto-configuration file uploaded, and the configuration
// activated when at least one command succeeded.

#include "firewall/modules/src/model/OAuth.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <optional>
#include <string>
#include <vector>

namespace OAuth {

class TZELAuthCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return 19; }

    // Clears the model, reads it and snapshots it when every SHOW succeeded.
    // A default method the model forbids is read as none, with a warning in
    // the debug log.
    bool Download(TAuth& auth);
    // Sends what differs; every step runs, the result is their AND. A value
    // that cannot travel in a command line is shown as an error before
    // anything is sent. Snapshots the model on success.
    bool Upload(TAuth& auth);
    bool Activate();
    bool RestoreDefault();
    bool LoadGlobal(TAuth& auth);
    bool LoadInterface(int category, TInterface& interface);
    // True without sending when the model names no existing file.
    bool UploadKeytab(const TAuth& auth);
    bool UploadPacFile(const TPath& path);
    bool UploadInterface(int category, const TInterface& interface);

    // The lines that an upload sends for what differs, in order: the
    // global ones, then those of one category. ECommandValueError for a
    // value holding CR, LF or NUL.
    static std::vector<std::string> GlobalLines(const TAuth& auth);
    static std::vector<std::string> InterfaceLines(int category, const TInterface& interface, int commandVersion);
    // The "allowed" value: the quoted keywords of bits 1 to 8, or none.
    static std::string MethodList(TAuthMethods allowed);
    // A CA list: names joined by ",", a name that is no single word itself
    // quoted (a double quote, a tab, a line break or an empty name refused),
    // the whole quoted.
    static std::string CAList(const std::vector<std::string>& names);

private:
    bool SendLines(const std::vector<std::string>& lines);
};

} // namespace OAuth
