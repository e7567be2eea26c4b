/*
 * Maps the numbers and flags of the vulnerability manager to words and icons, and cleans up its
 * raw names and ports. The range checks stand before the array look-ups, so an unknown number
 * yields an empty string.
 */
#include "crosspgui/kinds/pvm/PvmTexts.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Indexed by SoftwareType, so the order must follow the enum. The macro only marks the words;
// softwareTypeText() translates them.
const char* const softwareWords[] = {
    QT_TRANSLATE_NOOP("SOFTWARE_N", "Os"),
    QT_TRANSLATE_NOOP("SOFTWARE_N", "Server"),
    QT_TRANSLATE_NOOP("SOFTWARE_N", "Client"),
};

const char* const severityWords[] = {
    QT_TRANSLATE_NOOP("VulnListModel", "Information"),
    QT_TRANSLATE_NOOP("VulnListModel", "Low"),
    QT_TRANSLATE_NOOP("VulnListModel", "Moderate"),
    QT_TRANSLATE_NOOP("VulnListModel", "High"),
    QT_TRANSLATE_NOOP("VulnListModel", "Critical"),
};

// Indexed by severity like severityWords; both need MaxSeverity + 1 entries, as isSeverity()
// admits every index up to it.
const char* const severityIcons[] = {
    ":/Resources/12x12/information.png", ":/Resources/12x12/level_1.png", ":/Resources/12x12/level_2.png",
    ":/Resources/12x12/level_3.png",     ":/Resources/12x12/level_4.png",
};

bool isSeverity(int value)
{
    return value >= 0 && value <= MaxSeverity;
}

} // namespace

QString underscoresToBlanks(QString text)
{
    return text.replace(QLatin1Char('_'), QLatin1Char(' '));
}

QString softwareTypeText(int type)
{
    // Type -1, of a line that names no software, ends here.
    if (type < OsSoftware || type > ClientSoftware)
        return QString();
    return QCoreApplication::translate("SOFTWARE_N", softwareWords[type]);
}

int severityOf(int value)
{
    return isSeverity(value) ? value : 0;
}

QString severityText(const char* context, int severity)
{
    return isSeverity(severity) ? QCoreApplication::translate(context, severityWords[severity]) : QString();
}

QString severityIcon(int severity)
{
    return isSeverity(severity) ? QString::fromLatin1(severityIcons[severity]) : QString();
}

QString exploitIcon(bool remote)
{
    return remote ? QStringLiteral(":/Resources/12x12/remote.png") : QStringLiteral(":/Resources/12x12/local.png");
}

QString solutionIcon(bool solution)
{
    return solution ? QStringLiteral(":/Resources/16x16/ok.png") : QStringLiteral(":/Resources/16x16/cancel.png");
}

PortAndProtocol splitPort(const QString& value)
{
    if (value.isEmpty())
        return {};
    // split() gives at least one part, so at(0) is valid; "80/tcp/x" yields "80" and "tcp".
    const QStringList parts = value.split(QLatin1Char('/'));
    return {parts.at(0), parts.size() > 1 ? parts.at(1) : QString()};
}
