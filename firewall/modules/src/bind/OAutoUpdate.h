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
};

// Owns its entries.
class TUpdatePropertyList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TUpdateProperty* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TUpdateProperty& Add();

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
};
