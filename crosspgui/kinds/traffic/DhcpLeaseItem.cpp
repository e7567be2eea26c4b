/*
 * Turns one line of key and value pairs into a DHCP lease, and lease states into translated text.
 * The state numbers index both tables below, so the tables and the state constants must keep the
 * same order.
 */
#include "crosspgui/kinds/traffic/DhcpLeaseItem.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>

namespace {

const char* const stateWords[] = {"", "free", "active", "expired", "released", "abandoned", "reset"};

// Matches the pair of text and comment that QT_TRANSLATE_NOOP3 expands to.
struct SourceText {
    const char* text;
    const char* comment;
};

// Only marked for translation here; stateText() looks them up when called, under the same
// "DhcpLeaseModel" context.
const SourceText stateTexts[] = {
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Unknown", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Free", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Active", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Expired", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Released", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Abandoned", "DHCP lease state"),
    QT_TRANSLATE_NOOP3("DhcpLeaseModel", "Reset", "DHCP lease state"),
};

} // namespace

DhcpLeaseItem::DhcpLeaseItem(const QString& line)
{
    // An empty line leaves the members at their defaults.
    if (line.isEmpty())
        return;
    const KeyValueLine values(line);
    m_address = QHostAddress(values.getString(QStringLiteral("IPAddress")));
    m_state = stateFromWord(values.getString(QStringLiteral("State")));
    m_start = values.getDateTime(QStringLiteral("Start"));
    m_end = values.getDateTime(QStringLiteral("End"));
    m_macAddress = values.getString(QStringLiteral("MacAddress"));
    m_hostName = values.getString(QStringLiteral("Hostname"));
}

int DhcpLeaseItem::stateFromWord(const QString& word)
{
    const QString lower = word.toLower();
    // Starts after the empty word of the unknown state. "Active" is lowered to "active" and
    // matches at index 2; a word not in the table ends as Unknown.
    for (int state = Free; state <= Reset; ++state) {
        if (lower == QLatin1String(stateWords[state]))
            return state;
    }
    return Unknown;
}

QString DhcpLeaseItem::stateText(int state)
{
    // Keeps the index within stateTexts: -1 or 7 reads as "Unknown".
    if (state < Unknown || state > Reset)
        state = Unknown;
    return QCoreApplication::translate("DhcpLeaseModel", stateTexts[state].text, stateTexts[state].comment);
}
