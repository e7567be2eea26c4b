/*
 * Classifies login states and converts administration rights between names and bit masks. A
 * right's bit is its position in one name table, so reordering the table would change the meaning
 * of the masks below it. rightsGeneration() turns a version text into the number that
 * knownRights() takes.
 */
#include "crosspgui/connection/Authentication_n.h"

#include <array>

namespace Authentication_n {

namespace {

// Bit i is the right Names[i].
constexpr std::array<const char*, 27> Names = {
    "modify",      "mon_write",    "base",        "other",         "log",      "filter",   "vpn",
    "url",         "pki",          "object",      "user",          "admin",    "network",  "route",
    "maintenance", "zel",          "globalobject", "globalfilter", "globalother", "pvm",   "ha",
    "contentfilter", "log_read",   "vpn_read",    "filter_read",   "report",   "report_read"};

constexpr quint32 Generation1 = 0x1FFFFF;
// Lacks bits 3, 7 and 18 ("other", "url", "globalother") and adds bits 21 to 24, "contentfilter"
// to "filter_read".
constexpr quint32 Generation2 = 0x1FBFF77;
// Generation 2 plus bits 25 and 26, "report" and "report_read".
constexpr quint32 Generation3 = 0x7FBFF77;

} // namespace

bool isFailedState(State state)
{
    switch (state) {
    case LoginRefused:
    case AuthenticationError:
    case UnknownProtocol:
    case MultipleConnection:
    case NotEnoughPrivilege:
    case SignatureRefused:
        return true;
    default:
        return false;
    }
}

quint32 rightFromName(const QString& name)
{
    for (size_t bit = 0; bit < Names.size(); ++bit) {
        if (name == QLatin1String(Names[bit]))
            return quint32(1) << bit;
    }
    return 0;
}

quint32 rightsFromNames(const QStringList& names)
{
    // Unknown names add nothing and repeated ones change nothing: "base" and "log" give 4 | 16 =
    // 20.
    quint32 mask = 0;
    for (const auto& name : names)
        mask |= rightFromName(name);
    return mask;
}

QStringList namesFromRights(quint32 mask)
{
    QStringList names;
    // Bits above the table's last name are dropped silently.
    for (size_t bit = 0; bit < Names.size(); ++bit) {
        if (mask & (quint32(1) << bit))
            names << QString::fromLatin1(Names[bit]);
    }
    return names;
}

quint32 knownRights(int generation)
{
    switch (generation) {
    case 0:
        return Generation1 | Generation2 | Generation3;
    case 1:
        return Generation1;
    case 2:
        return Generation2;
    case 3:
        return Generation3;
    default:
        return 0;
    }
}

int rightsGeneration(const QString& commandVersion)
{
    bool isNumber = false;
    const int version = commandVersion.toInt(&isNumber);
    if (!isNumber || version < 8)
        return 1;
    return version == 8 ? 2 : 3;
}

} // namespace Authentication_n
