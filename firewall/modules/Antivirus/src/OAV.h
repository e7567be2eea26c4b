#pragma once

// The antivirus engines an appliance offers ("CONFIG ANTIVIRUS"), one of
// them selected, with the objects each analyses, its state, its advanced
// setting and what the proxies report of it; and the virus messages of the
// mail and file services. Engines and services keep a reference copy of
// what the appliance reported.

#include "commonlib/ZelDateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TAVConfig {
    bool State = false;
    std::string Name;
    std::string Version;
    bool Selected = false;
};

struct TAVObjects {
    bool ScanPacked = false;
    bool ScanArchives = false;
    bool ScanOLE = false;
    bool BlockEncrypted = false;
    bool BlockUnsupported = false;
    bool Equals(const TAVObjects& other) const;
};

struct TAVAdvanced {
    bool PassOnFailed = false;
};

// What the proxies report of the engine (read only).
struct TAVProxies {
    bool HttpState = false, SmtpState = false, Pop3State = false, FtpState = false;
    std::string HttpAV, SmtpAV, Pop3AV, FtpAV;
    bool Equals(const TAVProxies& other) const;
};

// Engine codes.
enum : uint8_t { kAVNone = 0, kAVClamAV = 1, kAVKaspersky = 2, kAVNod32 = 3 };

// One object flag of an engine: where the answer says it is supported, its
// mask, its command key and the field.
struct TAVObjectFlag {
    const char* Key;           // answer key; with "_capa" its capability
    uint16_t Mask;
    const char* CommandKey;
    bool TAVObjects::*Field;
};
// In the order of the objects command.
extern const TAVObjectFlag kAVObjectFlags[5];

class TAV {
public:
    TAV(uint8_t index, bool withReference);

    TAVConfig Config;
    TDateTime DatabaseDate = 0;
    TAVObjects Objects;
    uint16_t Capabilities = 0;
    uint8_t Index = 0; // the engine's config number
    uint8_t Solution = kAVNone;
    TAVProxies Proxies;
    TAVAdvanced Advanced;

    TAV* Reference() const { return reference_.get(); }
    void AddCapability(uint16_t mask) { Capabilities |= mask; }
    // All bits of the mask are set.
    bool Supports(uint16_t mask) const { return (Capabilities & mask) == mask; }
    void SetSolutionFromName();
    void Assign(const TAV& other);
    bool Equals(const TAV* other) const;
    void StoreReference();

private:
    std::unique_ptr<TAV> reference_;
};

struct TSMTPService {
    int32_t VirusCode = 0;
    std::string VirusMessage;
};
using TFTPService = TSMTPService;
struct TPOP3Service {
    std::string MailAdvisory;
};

class TAVServices {
public:
    explicit TAVServices(bool withReference);

    TSMTPService Smtp;
    TPOP3Service Pop3;
    TFTPService Ftp;

    TAVServices* Reference() const { return reference_.get(); }
    void Assign(const TAVServices& other);
    bool Equals(const TAVServices& other) const;
    void StoreReference();

private:
    std::unique_ptr<TAVServices> reference_;
};

class TAVList {
public:
    TAVList() : Services(true) {}

    std::vector<std::unique_ptr<TAV>> Engines;
    TAVServices Services;

    int Count() const { return int(Engines.size()); }
    TAV& Items(int index) const { return *Engines.at(size_t(index)); }
    // The first selected engine, or null.
    TAV* GetSelected() const;
};
