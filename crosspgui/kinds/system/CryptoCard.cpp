/*
 * Fills the card's fields from an answer in INI form. Each decoding writes all of them, with an
 * empty text, 0 or false for a missing key, so that no value of an earlier answer remains.
 */
#include "crosspgui/kinds/system/CryptoCard.h"

#include "crosspgui/common/IniFile.h"

void CryptoCard::decode(int)
{
    IniFile answer;
    answer.loadFromString(text(), false);
    const auto global = [&](const char* key) {
        return answer.getString(QStringLiteral("Global"), QLatin1String(key), QString());
    };
    // Takes the section as well, since the same key stands in two of them: "RNG" under "Flow" and
    // "RNG" under "Request" are separate counters.
    const auto counter = [&](const char* section, const char* key) {
        return answer.getInt(QLatin1String(section), QLatin1String(key), 0);
    };
    state = answer.getBool(QStringLiteral("Global"), QStringLiteral("State"), false);
    stateError = global("StateError");
    libraryVersion = global("LibraryVersion");
    driverVersion = global("DriverVersion");
    statsError = global("StatsError");
    symError = global("SymError");
    asymError = global("AsymError");
    intError = global("IntError");
    rngFlow = counter("Flow", "RNG");
    desFlow = counter("Flow", "DES");
    rngRequests = counter("Request", "RNG");
    dhRequests = counter("Request", "DH");
    rsaRequests = counter("Request", "RSA");
    desRequests = counter("Request", "DES");
}

bool CryptoCard::hasError() const
{
    // The state flag does not count either: a card whose state is false but whose error texts are
    // all empty has no error.
    return !stateError.isEmpty() || !statsError.isEmpty() || !symError.isEmpty() || !asymError.isEmpty()
        || !intError.isEmpty();
}
