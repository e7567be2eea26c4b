#pragma once

// The object and group files of a firmware-5 appliance ("object", "hostgroup",
// "networkgroup", "servicegroup"): downloaded into an object base, encoded from
// it and uploaded, by whole files.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include <cstdint>

class TObjectCmd : public TCommandDomain {
public:
    // The command identifiers' numbers (10 * 4096 + number).
    enum TFileCommand : int32_t {
        fcDownloadObject = 1,   // + 1 to 3: the host, network and service groups
        fcUploadObject = 6,     // + 1 to 3
        fcActivateObject = 10,  // + 1 to 3
    };

    explicit TObjectCmd(TFirewallSession* session) : TCommandDomain(session) {}
    int32_t GetDomain() const override { return 10; }

    // The four files are downloaded before the base changes: a failed
    // download fails the load and leaves the base as it was.
    bool LoadDatabase(OFWObjectsV5_0::TFWObjectConfig& objects, bool addBuiltIns);
    // The object file, then the group files; the first failure ends the save and is its result.
    bool SaveDatabase(const OFWObjectsV5_0::TFWObjectConfig& objects);

    void DecodeObjects(OFWObjectsV5_0::TFWObjectConfig& objects, const TStringList& lines, bool addBuiltIns);
    void DecodeGroups(OFWObjectsV5_0::TFWObjectConfig& objects, const TStringList& lines, uint8_t groupKind);

    // Queue the file's command with the callback; false when it could not be queued.
    bool LoadAsync(uint8_t kind, TAnswerHandler onAnswer);
    bool SaveAsync(const OFWObjectsV5_0::TFWObjectConfig& objects, uint8_t kind, TAnswerHandler onAnswer);
    bool ActivateAsync(uint8_t kind, TAnswerHandler onAnswer);

private:
    // kind: okHost for the object file, else a group kind.
    bool Encode(const OFWObjectsV5_0::TFWObjectConfig& objects, uint8_t kind, TStringList& lines);
    // The session's product tag that keeps the group files out.
    bool WithoutGroupFiles() const;
};
