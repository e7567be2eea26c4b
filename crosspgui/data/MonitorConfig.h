#pragma once

#include <QString>

#include <memory>

class DataSourceStore;
class GeneralSettings;
class QSettings;
class ReportSettings;
class TranslationManager;

// The monitor's settings file "monitor.cfg" in its data folder, its sections
// and the translations of the chosen language. Created on first use; saved
// and closed by destroyInstance at shutdown.
class MonitorConfig
{
public:
    static MonitorConfig* instance();
    static void destroyInstance();

    ~MonitorConfig();
    MonitorConfig(const MonitorConfig&) = delete;
    MonitorConfig& operator=(const MonitorConfig&) = delete;

    // Saves the sections that changed.
    void saveAll();

    QSettings* settings() const { return settingsFile.get(); }
    GeneralSettings* generalSettings() const { return general.get(); }
    ReportSettings* reportSettings() const { return report.get(); }
    TranslationManager* translationManager() const { return translations.get(); }
    // The saved data sources and monitoring parameters.
    DataSourceStore* dataSourceStore() const { return sourceStore.get(); }

    static QString fileName();

private:
    MonitorConfig();

    std::unique_ptr<QSettings> settingsFile;
    std::unique_ptr<GeneralSettings> general;
    std::unique_ptr<ReportSettings> report;
    std::unique_ptr<TranslationManager> translations;
    std::unique_ptr<DataSourceStore> sourceStore;
};
