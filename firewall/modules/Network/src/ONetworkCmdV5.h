#pragma once

// The command builder of the network configuration of appliances of command
// version 1: the whole "network" file is downloaded and decoded into the
// older-firmware network model, and on saving downloaded again, the
// sections the model owns rewritten and the whole file uploaded.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include <cstdint>

class TSections;
class TStringList;

namespace ONetworkV5_0 {
class TNetworkConfig;
}

namespace ONetworkCmdV5 {

using ONetworkV5_0::TNetworkConfig;

class TNetworkCmd : public TCommandDomain {
public:
    static constexpr int32_t kDomain = 10;
    static constexpr int32_t kDownloadNumber = 14;

    using TCommandDomain::TCommandDomain;
    int32_t GetDomain() const override { return kDomain; }
    // The identifier of a command number (kept to 7 bits).
    int32_t GetNetworkCmdId(int32_t number) const { return GetCmdId(number & 0x7F); }

    // Without a handler: downloads and decodes the file, answering the
    // download's success (the configuration unchanged on failure). With one:
    // queues the download (identifier 40974) and answers whether it was
    // queued; FillNetworkConfigV5 decodes its answer.
    bool LoadNetworkFile(TNetworkConfig& config, TModuleCallback onAnswer);
    // The calling thread's last answer on the session (in an answer handler,
    // the one it is handed) into the configuration.
    void DecodeNetworkFile(TNetworkConfig& config);
    // The sections of a network file into the configuration (the limits stay).
    void DecodeNetworkSections(TNetworkConfig& config, TSections& file);
    // Downloads the file, rewrites the sections of the model and uploads it.
    // A failed download uploads nothing: the file would lose every section
    // the model does not own.
    bool SaveNetworkFile(const TNetworkConfig& config);
    // The model's sections written into a downloaded file (no I/O).
    void WriteNetworkSections(const TNetworkConfig& config, TSections& file);
    bool ActivateStaticRoutes();

    // "[StaticRoutes]" and one line per route.
    static void StaticRoutesToLines(const TNetworkConfig& config, TStringList& lines);
    // Replaces the routes with those of section "StaticRoutes".
    static void DecodeStaticRoutes(TNetworkConfig& config, const TSections& file);
    // The same, for a file the user chose.
    static void ImportStaticRoutes(TNetworkConfig& config, const TSections& file)
    {
        DecodeStaticRoutes(config, file);
    }
};

} // namespace ONetworkCmdV5
