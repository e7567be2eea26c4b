#pragma once

// The appliance's static keys (manually keyed tunnels) and pre-shared keys
// (peer identities), held as hexadecimal digits without the "0x" that the
// wire and the key file carry, and the commands that read and write them:
// command version 1 keeps both in the "key" file, later versions answer one
// key per command.

#include "firewall/modules/src/OCmdDomain.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The rest after a leading "0x" (any case) of a text of 3 or more characters;
// otherwise the text.
std::string StripHexPrefix(std::string_view text);
// The text when it is longer than 2 characters and begins with "0x" (any
// case); otherwise "0x" and the text.
std::string AddHexPrefix(std::string_view text);

struct TStaticKey {
    std::string Name;
    std::string Key;
};

// Names compare byte for byte; entries keep the order they were added in.
class TStaticKeyConfig {
public:
    // Replaces the key of an entry of that name in place, else appends one.
    void Add(const std::string& name, const std::string& key);
    void Clear() { items_.clear(); }
    void Assign(const TStaticKeyConfig& other);
    int Count() const { return static_cast<int>(items_.size()); }
    const TStaticKey& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TStaticKey* Find(const std::string& name) const;
    void Delete(const std::string& name);

private:
    std::vector<std::unique_ptr<TStaticKey>> items_;
};

// True when other is null or differs in name or key.
bool StaticKeyDiffers(const TStaticKey& key, const TStaticKey* other);

enum TPSKIdentityType : uint8_t { fqdn = 0, user_fqdn = 1, address = 2 };
// "fqdn", "user_fqdn", "address" in any case; any other word is fqdn.
TPSKIdentityType IdentityTypeFromName(std::string_view word);
std::string_view IdentityTypeName(TPSKIdentityType type);

struct TPSK {
    std::string Name;
    TPSKIdentityType IdType = fqdn;
    std::string Identity;
    std::string Key;
};

bool PSKDiffers(const TPSK& a, const TPSK& b);

// Names compare without regard to ASCII letter case.
class TPSKConfig {
public:
    // Sets the four fields of an entry of that name (the name takes the case
    // given) in place, else appends one.
    void Add(const std::string& name, TPSKIdentityType type, const std::string& identity, const std::string& key);
    // Appends without looking for the name.
    void AddItem(std::unique_ptr<TPSK> item) { items_.push_back(std::move(item)); }
    void Clear() { items_.clear(); }
    void Assign(const TPSKConfig& other);
    int Count() const { return static_cast<int>(items_.size()); }
    TPSK& Items(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TPSK* Find(std::string_view name) const;
    void Remove(const TPSK* entry);
    // Counts differ, or an entry has no same-named one or a different one.
    bool Differs(const TPSKConfig& other) const;

private:
    std::vector<std::unique_ptr<TPSK>> items_;
};

// The key file's image, kept by each command object: what an upload sends
// back. Uploading an image that was never downloaded would replace the
// appliance's whole key file, so that is refused.
class TKeyFileCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    const TSections& KeyFile() const { return keyFile_; }

protected:
    // "CONFIG DOWNLOAD key" into the image (errors shown).
    bool DownloadKeyFile();
    // The image, with section replaced by lines, uploaded and activated;
    // the real result (errors shown).
    bool UploadKeyFile(std::string_view section, const std::vector<std::string>& lines);
    bool IsFileForm() const;

    TSections keyFile_;
    bool downloaded_ = false;
};

class TStaticKeyCmd : public TKeyFileCmd {
public:
    using TKeyFileCmd::TKeyFileCmd;

    // LoadKeys; on success the reference becomes a copy of config.
    bool Load(TStaticKeyConfig& config);
    // Adds the appliance's static keys to config (not cleared first); config
    // is left as it was on failure.
    bool LoadKeys(TStaticKeyConfig& config);
    static void ParseStaticKeys(const TStringList& lines, TStaticKeyConfig& config);
    // Adding goes through the session unshown: the caller shows the
    // session's error text.
    bool AddKey(const TStaticKey& key);
    bool RemoveKey(const TStaticKey& key);
    // Version 1: the image's static keys replaced and the file uploaded;
    // otherwise removals of what the edit dropped, then ADDs of what it
    // changed. The first failure ends it with false.
    bool SendChanges(const TStaticKeyConfig& edited);
    // Version 1: the image's pre-shared keys brought up to what the appliance
    // now holds (nothing changes when the download fails).
    bool RefreshPSKSection();

    const TStaticKeyConfig& Reference() const { return reference_; }

private:
    TStaticKeyConfig reference_;
};

class TPSKCmd : public TKeyFileCmd {
public:
    using TKeyFileCmd::TKeyFileCmd;

    bool Load(TPSKConfig& config) { return LoadKeys(config); }
    // Clears config and reads the appliance's pre-shared keys into it.
    bool LoadKeys(TPSKConfig& config);
    // Clears config and adds the well-formed lines of the text's [PSK].
    static void ParsePSKList(const TStringList& text, TPSKConfig& config);
    bool AddKey(const TPSK& key);
    bool RemoveKey(const TPSK& key);
    // Version 1: the image's pre-shared keys replaced and the file uploaded;
    // otherwise removals last to first (each sent one leaves reference),
    // then ADDs of what is new or changed.
    bool SendChanges(const TPSKConfig& edited, TPSKConfig& reference);
};
