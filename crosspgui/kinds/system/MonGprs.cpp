/*
 * Reads operator and signal quality from the first section of the modem answer and derives the
 * plugged state from the operator name.
 */
#include "crosspgui/kinds/system/MonGprs.h"

#include "crosspgui/common/IniFile.h"

#include <algorithm>

void MonGprs::decode(int)
{
    decode(text());
}

void MonGprs::decode(const QString& body)
{
    // Cleared first, so that an answer without sections leaves no values of the previous one.
    clear();
    IniFile answer;
    answer.loadFromString(body, false);
    const QStringList sections = answer.sectionNames();
    if (sections.isEmpty())
        return;
    const QString& modem = sections.first();
    m_operatorName = answer.getString(modem, QStringLiteral("Operator"), QString());
    // Held to the range: 9 becomes 5 and -2 becomes 0.
    m_signalQuality = std::clamp(answer.getInt(modem, QStringLiteral("SignalQuality"), 0), 0, 5);
    m_state = m_operatorName.compare(QLatin1String("unknown"), Qt::CaseInsensitive) == 0 ? GprsUnplugged
                                                                                        : GprsPlugged;
}

void MonGprs::clear()
{
    m_operatorName.clear();
    m_signalQuality = 0;
    m_state = GprsNone;
}
