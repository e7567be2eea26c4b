/*
 * Copies the "Result" section of the property answer into the public fields. The overload with an
 * id only forwards the kept text, so both ways in give the same result.
 */
#include "crosspgui/kinds/system/SystemProperties.h"

#include "crosspgui/common/IniFile.h"

void SystemProperties::decode(const QString& text)
{
    IniFile answer;
    answer.loadFromString(text, false);
    const QString result = QStringLiteral("Result");
    // The two helpers fix the defaults: a missing text key gives an empty string, a missing number
    // 0, replacing whatever an earlier answer left.
    const auto string = [&](const char* key) { return answer.getString(result, QLatin1String(key), QString()); };
    const auto number = [&](const char* key) { return answer.getInt(result, QLatin1String(key), 0); };
    type = string("Type");
    model = string("Model");
    version = string("Version");
    zelVersion = string("ZelVersion");
    serialNumber = string("SerialNumber");
    ethernet = number("Ethernet");
    vlan = number("VLAN");
    wifi = number("WIFI");
    dialup = number("Dialup");
    pptp = number("PPTP");
    serial = number("Serial");
    loopback = number("Loopback");
    watchdog = number("Watchdog");
    clone = number("Clone");
    haDialup = number("HADialup");
    // Flags arrive as numbers: any value but 0 is true, and a missing key, read as 0, is false.
    raid = number("Raid") != 0;
    antiviral = number("Antiviral") != 0;
    highAvail = number("HighAvail") != 0;
    cryptoCard = number("CryptoCard") != 0;
    led = number("Led") != 0;
}

void SystemProperties::decode(int)
{
    decode(text());
}
