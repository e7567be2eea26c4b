#include "firewall/modules/src/bind/OAutoUpdateCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/DefFirewall.h"

namespace {

constexpr const char* kMonitor = "MONITOR  AUTOUPDATE";

bool ReadSwitch(TSections& answer, const std::string& section, const char* key, bool defaultValue)
{
    std::string value = UpperCaseStr(Trim(answer.ReadString(section, key, "")));
    if (value.empty())
        return defaultValue;
    return value == "1" || value == "ON" || value == "TRUE" || value == "YES";
}

uint8_t MonitoredState(const std::string& word)
{
    if (word == "Uptodate")
        return TAutoUpdateMonitoringProperty::UpToDate;
    if (word == "Failed")
        return TAutoUpdateMonitoringProperty::Failed;
    if (word == "Running")
        return TAutoUpdateMonitoringProperty::Running;
    return TAutoUpdateMonitoringProperty::Unknown;
}

TAutoUpdateMonitoringProperty ReadMonitored(TSections& answer, const std::string& section, const std::string& name)
{
    TAutoUpdateMonitoringProperty item;
    item.Name = name;
    item.State = MonitoredState(Trim(answer.ReadString(section, "state", "")));
    if (!answer.ReadString(section, "last", "").empty())
        item.LastUpdate = DefaultDateTimeText(answer.ReadDateTime(section, "last", "YYYY-MM-DD", "HH:NN:SS", 0));
    return item;
}

} // namespace

bool TAutoUpdateCmd::Global() const
{
    return Session()->GetCommandVersion() == 2;
}

bool TAutoUpdateCmd::Extended() const
{
    return Session()->GetCommandVersion() >= 4;
}

bool TAutoUpdateCmd::ListComponents(std::vector<std::string>& names)
{
    if (!SendCommand("CONFIG AUTOUPDATE LIST"))
        return false;
    names.clear();
    for (const std::string& name : SplitString(",", GetSections().ReadString("Result", "list", ""), false))
        if (!Trim(name).empty())
            names.push_back(Trim(name));
    return true;
}

bool TAutoUpdateCmd::ReadConfig(TAutoUpdateConfig& config)
{
    std::vector<std::string> names;
    if (!Global() && !ListComponents(names))
        return false;
    if (!SendCommand("CONFIG AUTOUPDATE SHOW"))
        return false;
    TSections& answer = GetSections();
    config.Version = answer.ReadString("autoupdate", "version", "");
    if (Global())
        names.assign(1, std::string());
    for (const std::string& name : names) {
        const std::string section = Global() ? "autoupdate" : name;
        TUpdateProperty& p = config.Properties.Add();
        p.Name = name;
        p.State = ReadSwitch(answer, section, "state", false);
        p.Url = answer.ReadString(section, "url", "");
        p.Period = answer.ReadString(section, "period", "");
        p.Retries = answer.ReadInteger(section, "retries", 3);
        if (Global())
            continue;
        p.Proxy = answer.ReadString(section, "proxy", "");
        p.ProxyPort = answer.ReadString(section, "proxyport", "");
        if (!Extended())
            continue;
        p.Secure = ReadSwitch(answer, section, "secure", true);
        p.Start = answer.ReadString(section, "start", "");
        p.ProxyUser = answer.ReadString(section, "proxyuser", "");
        p.ProxyAuth = answer.ReadString(section, "proxyauth", "");
    }
    return true;
}

bool TAutoUpdateCmd::LoadConfig(TAutoUpdateConfig& config)
{
    if (!ReadConfig(config))
        return false;
    Loaded = TAutoUpdateConfig();
    Loaded.Assign(config);
    return true;
}

bool TAutoUpdateCmd::ReadMonitoring(TAutoUpdateMonitoring& monitoring)
{
    monitoring.Items.clear();
    std::vector<std::string> names;
    if (!Global() && !ListComponents(names))
        return false;
    if (!SendCommand(kMonitor))
        return false;
    if (Global())
        monitoring.Items.push_back(ReadMonitored(GetSections(), "autoupdate", ""));
    for (const std::string& name : names)
        monitoring.Items.push_back(ReadMonitored(GetSections(), name, name));
    return true;
}

bool TAutoUpdateCmd::LaunchUpdate(const std::string& components)
{
    return SendBuiltCommand([&] {
        return std::string(kMonitor)
            + " update=" + (components.empty() ? std::string("on") : WordCommandField("Components", components));
    });
}

bool TAutoUpdateCmd::Activate(bool on)
{
    if (Global())
        return SendCommandFmt("%s %s=%s", {"CONFIG AUTOUPDATE STATE", "state", on ? "on" : "off"});
    return SendCommand("CONFIG AUTOUPDATE ACTIVATE");
}

bool TAutoUpdateCmd::WriteServer(const TUpdateProperty& p, const std::string& component)
{
    if (Global() && !p.State)
        return true;
    return SendBuiltCommand([&] {
        std::string line = "CONFIG AUTOUPDATE SERVER";
        const auto plain = [&](const char* key, const std::string& value) { line += ' ' + (key + ("=" + value)); };
        const auto quoted = [&](const char* key, const std::string& value) { plain(key, Quoted(value)); };
        if (!Global() && !component.empty())
            plain("update", component + ' ');
        if (!Global())
            plain("state", p.State ? "1" : "0");
        if (!p.State)
            return line;
        quoted("url", p.Url);
        plain("period", p.Period);
        plain("retries", std::to_string(p.Retries));
        if (Global())
            return line;
        quoted("proxy", p.Proxy);
        quoted("proxyport", p.ProxyPort);
        if (Extended()) {
            plain("secure", p.Secure ? "1" : "0");
            plain("start", p.Start);
            quoted("proxyuser", p.ProxyUser);
            quoted("proxyauth", p.ProxyAuth);
        }
        return line;
    });
}

bool TAutoUpdateCmd::WriteAll(const TAutoUpdateConfig& edited)
{
    bool sent = false;
    for (int i = 0; i < edited.Properties.Count(); ++i) {
        const TUpdateProperty& p = *edited.Properties.GetItem(i);
        if (i < Loaded.Properties.Count() && !p.Differs(*Loaded.Properties.GetItem(i)))
            continue;
        if (!WriteServer(p, p.Name))
            return false;
        sent = true;
    }
    if (!sent)
        return true;
    return Activate(Global() ? edited.Properties.GetItem(0)->State : true);
}

bool TAutoUpdateCmd::WriteOne(const TUpdateProperty& property)
{
    return WriteServer(property, std::string()) && Activate(true);
}
