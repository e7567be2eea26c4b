/*
 * Decodes the answers about antivirus and antispam engines from their INI text into plain values.
 */
#include "crosspgui/kinds/system/Antivirus.h"

#include "crosspgui/common/IniFile.h"

void AntivirusList::decode(int)
{
    // The object is decoded into repeatedly; clearing before the empty check makes an empty answer
    // give an empty list, not the previous engines.
    clear();
    const QString answer = text();
    if (answer.isEmpty())
        return;
    IniFile sections;
    sections.loadFromString(answer, false);
    for (const QString& section : sections.sectionNames()) {
        Antivirus engine;
        engine.name = sections.getString(section, QStringLiteral("Name"), QString());
        // A section without a name describes no engine and is left out.
        if (engine.name.isEmpty())
            continue;
        engine.version = sections.getString(section, QStringLiteral("Version"), QString());
        engine.selected = sections.getBool(section, QStringLiteral("Selected"), false);
        engine.lastUpdate = sections.getDateTime(section, QStringLiteral("DateUpd"), QDateTime());
        append(engine);
    }
}

void Antispam::decode(int id)
{
    // The id tells which command was answered. One call sets one state and keeps the other, so two
    // decodings fill the object; an unknown id changes nothing.
    const char* section = id == VadeRetroAnswer ? "VadeRetro" : id == DnsblAnswer ? "DNSBL" : nullptr;
    if (!section)
        return;
    IniFile answer;
    answer.loadFromString(text(), false);
    (id == VadeRetroAnswer ? vadeRetroState : dnsblState)
        = answer.getBool(QLatin1String(section), QStringLiteral("State"), false);
}
