/*
 * Copies each policy section of the answer into the slot of its kind and skips sections of other
 * names.
 */
#include "crosspgui/kinds/system/MonitorPolicies.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

QString slotDisplayName(const QString& name)
{
    return name.isEmpty() ? QCoreApplication::translate("SlotName", "<None>") : name;
}

void MonitorPolicies::decode(const QString& text)
{
    IniFile answer;
    answer.loadFromString(text, false);
    // The pointers lead to this object's own slots, so writing through them updates the members
    // directly.
    const std::pair<const char*, PolicySlotRef*> kinds[] = {
        {"globalfilter", &globalFilter}, {"filter", &filter}, {"nat", &nat}, {"vpn", &vpn}, {"url", &url},
    };
    for (const QString& section : answer.sectionNames()) {
        for (const auto& [kind, slot] : kinds) {
            // Section names are compared as written.
            if (section != QLatin1String(kind))
                continue;
            // A section that is present overwrites the whole slot: a missing name or active
            // becomes empty, a missing sync false.
            slot->name = answer.getString(section, QStringLiteral("name"), QString());
            slot->active = answer.getString(section, QStringLiteral("active"), QString());
            slot->sync = answer.getBool(section, QStringLiteral("sync"), false);
        }
    }
}

void MonitorPolicies::decode(int)
{
    decode(text());
}
