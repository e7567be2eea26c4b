#include "crosspgui/common/ReportSettings.h"

#include "crosspgui/common/Paths.h"

#include <QSettings>

ReportFormat reportFormatFromText(const QString& text)
{
    return text.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0 ? ReportFormat::Pdf : ReportFormat::Html;
}

QString reportFormatText(ReportFormat format)
{
    return format == ReportFormat::Pdf ? QStringLiteral("PDF") : QStringLiteral("HTML");
}

QString ReportSettings::defaultFilePath()
{
    return Paths::documentsDirectory(1, QStringLiteral("9.1"));
}

void ReportSettings::load()
{
    settings->beginGroup(QStringLiteral("Report"));
    folder = settings->value(QStringLiteral("Filepath")).toString();
    if (folder.isEmpty())
        folder = defaultFilePath();
    reportFormat = reportFormatFromText(settings->value(QStringLiteral("Format")).toString());
    limit = settings->value(QStringLiteral("EventLimit"), 500).toInt();
    opening = settings->value(QStringLiteral("OpenReport"), true).toBool();
    settings->endGroup();
    ConfigItem::load();
}

void ReportSettings::save()
{
    if (!modified)
        return;
    settings->beginGroup(QStringLiteral("Report"));
    if (folder == defaultFilePath())
        settings->remove(QStringLiteral("Filepath"));
    else
        settings->setValue(QStringLiteral("Filepath"), folder);
    settings->setValue(QStringLiteral("Format"), reportFormatText(reportFormat));
    settings->setValue(QStringLiteral("EventLimit"), limit);
    settings->setValue(QStringLiteral("OpenReport"), opening);
    settings->endGroup();
    ConfigItem::save();
}

void ReportSettings::setDefaults()
{
    folder = defaultFilePath();
    reportFormat = ReportFormat::Html;
}

void ReportSettings::setFilePath(const QString& value)
{
    changeValue(folder, value);
}

void ReportSettings::setFormat(ReportFormat value)
{
    changeValue(reportFormat, value);
}

void ReportSettings::setEventLimit(int value)
{
    changeValue(limit, value);
}

void ReportSettings::setOpenReport(bool value)
{
    changeValue(opening, value);
}
