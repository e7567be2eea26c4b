/*
 * Ties the host line builders to the shared command class, which takes both the host type and this
 * class as template arguments and can so reach the static builders; the wrappers pass a host or a
 * scope on to its operations.
 */
#pragma once

// The command builder of host objects.

#include "firewall/modules/src/model/OFWHostV2.h"

class TFWHostV2Cmd : public TFWKindCmd<TFWHostV2, TFWHostV2Cmd> {
public:
    using TFWKindCmd::TFWKindCmd;

    static std::string ListLine(bool global, uint8_t commandVersion);
    static std::string BuildNewCommand(const TFWHostV2& host, uint8_t commandVersion);
    static std::string DeleteLine(const TFWHostV2& host, bool force);
    static std::string CheckLine(const TFWHostV2& host);

    // False selects the local scope, true the global one.
    bool ListLocal(TStringList& answer) { return List(false, answer); }
    bool ListGlobal(TStringList& answer) { return List(true, answer); }
    bool CreateHost(const TFWHostV2& host) { return Create(host); }
    bool UpdateHost(const TFWHostV2& host) { return Update(host); }
    bool DeleteHost(const TFWHostV2& host, bool force) { return Delete(host, force); }
    TFWObjectUsage CheckHost(const TFWHostV2& host) { return Check(host); }
};
