#pragma once

// The automatic-update settings of an appliance as the manager view and the
// automatic-update module share them: one entry per update module of the
// appliance. The module fills them from the appliance's answer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TUpdateProperty {
public:
    std::string Name; // the update module's section name
    bool State = false; // enabled
    std::string Period;
    int32_t Retries = 0;
    std::string Url;
    std::string Proxy;
    std::string ProxyPort;
    bool Secure = true;
    std::string ProxyUser;
    std::string ProxyAuth;
    std::string Start;

    // Copies every field.
    void Assign(const TUpdateProperty& source);
    // Some setting differs (texts compared exactly); the name is not compared.
    bool Differs(const TUpdateProperty& other) const;
};

// Owns its entries.
class TUpdatePropertyList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TUpdateProperty* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TUpdateProperty& Add();
    // Some entry of other differs from the entry at the same position here.
    bool AnyDiffers(const TUpdatePropertyList& other) const;

private:
    std::vector<std::unique_ptr<TUpdateProperty>> items_;
};

class TAutoUpdateConfig {
public:
    std::string Version;
    TUpdatePropertyList Properties;

    // Copies Version and appends a copy of every entry of source; entries
    // already held stay.
    void Assign(const TAutoUpdateConfig& source);
    // Some entry is enabled.
    bool AnyEnabled() const;
    bool IsDifferent(const TAutoUpdateConfig& other) const;
};

// The state of one update module as the appliance reports it.
class TAutoUpdateMonitoringProperty {
public:
    enum : uint8_t { UpToDate = 0, Failed = 1, Running = 2, Unknown = 3 };
    std::string Name;
    uint8_t State = Unknown;
    std::string LastUpdate; // formatted for display; empty when unknown
};

class TAutoUpdateMonitoring {
public:
    std::vector<TAutoUpdateMonitoringProperty> Items;
};
