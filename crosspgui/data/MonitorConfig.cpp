/*
 * Builds one settings object on first request and tears it down at shutdown. The constructor opens
 * the INI file, hands it to the sections and the data source store, loads the sections, and only
 * then sets up the translations and help links, which need the loaded values. The destructor saves
 * the sections, syncs the file and releases the objects that use it before the file itself.
 */
#include "crosspgui/data/MonitorConfig.h"

#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/TranslationManager.h"
#include "crosspgui/data/DataSourceStore.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/common/ReportSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QUrl>

namespace {

const QString Version = QStringLiteral("9.1");
constexpr auto OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::unique_ptr<MonitorConfig> theConfig;

} // namespace

MonitorConfig* MonitorConfig::instance()
{
    // theConfig is set only after the constructor has returned, so nothing the constructor calls
    // may call instance().
    if (!theConfig)
        theConfig.reset(new MonitorConfig);
    return theConfig.get();
}

void MonitorConfig::destroyInstance()
{
    theConfig.reset();
}

QString MonitorConfig::fileName()
{
    return QDir::toNativeSeparators(QStringLiteral("%1/monitor.cfg").arg(Paths::dataDirectory(1, Version)));
}

MonitorConfig::MonitorConfig()
{
    Paths::createDirectories(1, Version);
    // The file keeps the command history and the geometry of the user's
    // windows: it is the user's alone, whoever creates it.
    const QString path = fileName();
    // QSettings would otherwise create the file with default permissions; a failure here is only
    // logged and the settings are opened anyway.
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly, OwnerOnly))
            qWarning("Cannot create %s: %s", qPrintable(path), qPrintable(file.errorString()));
    }
    settingsFile = std::make_unique<QSettings>(path, QSettings::IniFormat);
    general = std::make_unique<GeneralSettings>(settingsFile.get());
    report = std::make_unique<ReportSettings>(settingsFile.get());
    sourceStore = std::make_unique<DataSourceStore>();
    sourceStore->setSettings(settingsFile.get());
    general->load();
    report->load();
    translations = std::make_unique<TranslationManager>(
        QCoreApplication::applicationDirPath() + QStringLiteral("/languages"), general->language());
    KnowledgeBaseLinks::instance(QUrl(general->onlineHelpUrl()), translations->knowledgeBaseLanguage());
}

MonitorConfig::~MonitorConfig()
{
    general->save();
    report->save();
    settingsFile->sync();
    if (settingsFile->status() != QSettings::NoError)
        qWarning("Cannot write %s", qPrintable(settingsFile->fileName()));
    // The sections and the store were given the raw settings pointer, so they go before
    // settingsFile.
    general.reset();
    report.reset();
    sourceStore.reset();
    settingsFile.reset();
    translations.reset();
}

void MonitorConfig::saveAll()
{
    general->save();
    report->save();
}
