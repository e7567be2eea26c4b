#pragma once

#include "crosspgui/common/ConfigItem.h"

#include <QString>

enum class ReportFormat { Pdf = 0, Html = 1 };

// "PDF" in any letter case gives Pdf, any other text Html.
ReportFormat reportFormatFromText(const QString& text);
QString reportFormatText(ReportFormat format);

// The Report section of monitor.cfg: where and how reports are exported.
class ReportSettings : public ConfigItem
{
public:
    using ConfigItem::ConfigItem;

    void load() override;
    void save() override;
    void setDefaults() override;

    static QString defaultFilePath();

    QString filePath() const { return folder; }
    void setFilePath(const QString& value);
    ReportFormat format() const { return reportFormat; }
    void setFormat(ReportFormat value);
    int eventLimit() const { return limit; }
    void setEventLimit(int value);
    // Whether a written report is opened in the desktop's browser.
    bool openReport() const { return opening; }
    void setOpenReport(bool value);

private:
    QString folder;
    ReportFormat reportFormat = ReportFormat::Html;
    int limit = 500;
    bool opening = true;
};
