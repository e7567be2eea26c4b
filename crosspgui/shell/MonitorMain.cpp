#include "crosspgui/shell/MonitorMain.h"

#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/CommandLine.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/kinds/ipsec/IpsecViews.h"
#include "crosspgui/kinds/pvm/PvmViews.h"
#include "crosspgui/common/CommandLineSecrets.h"
#include "crosspgui/common/GeneralSettings.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/ProductInfo.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelFile.h"

#include <QAbstractSocket>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QSplashScreen>
#include <QTextStream>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

constexpr int SplashMinimumMs = 2000;
constexpr int ExitAfterError = 1;

void showSplashWhile(QSplashScreen& splash)
{
    splash.show();
    splash.showMessage(QStringLiteral("%1 ...").arg(productBanner()), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < SplashMinimumMs && splash.isVisible()) {
        QCoreApplication::processEvents();
        sleepMilliseconds(20);
    }
}

void showMainWindow(MainForm* window)
{
    const GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    const QByteArray geometry = general->geometry();
    if (geometry.isEmpty()) {
        // The first start: maximized, and restored to most of the screen (also where
        // nothing maximizes the window), not to the form's small design size.
        const QRect screen = window->screen()->availableGeometry();
        const QSize size = screen.size() * 0.8;
        window->setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
        window->showMaximized();
        return;
    }
    window->restoreGeometry(geometry);
    if (general->maximized())
        window->showMaximized();
    else
        window->show();
}

// "--help" and "-v" print their lines; true when one of them was given.
bool printRequested(const QStringList& arguments)
{
    QTextStream out(stdout);
    if (hasOption(arguments, QStringLiteral("-help"))) {
        out << productBanner() << Qt::endl << CommandLineSecrets::helpText();
        return true;
    }
    if (hasOption(arguments, QStringLiteral("v"))) {
        out << productBanner() << Qt::endl << rightsNotice() << Qt::endl;
        return true;
    }
    return false;
}

} // namespace

void shutdownMonitor()
{
    MonitorConfig::destroyInstance();
    runTeardownStep(TeardownStep::ConnectionDispatcher);
    runTeardownStep(TeardownStep::CryptoLibrary);
    runTeardownStep(TeardownStep::DataSourceModel);
    KnowledgeBaseLinks::destroyInstance();
    MainForm::destroyInstance();
    runTeardownStep(TeardownStep::ClientIdManager);
    runTeardownStep(TeardownStep::AddressBook);
    ApplicationDebug::destroyInstance();
    runTeardownStep(TeardownStep::ClientDataManager);
    runTeardownStep(TeardownStep::ThreadDecoder);
}

int monitorMain(int& argc, char** argv)
{
    // With no monitor to hand a start to, one that only prints needs no
    // toolkit application, which would make the user's runtime folder.
    if (!SysTrayApplication::mayBeRunning()) {
        QStringList given;
        for (int i = 0; i < argc; ++i)
            given << QString::fromLocal8Bit(argv[i]);
        if (printRequested(given))
            return 0;
    }
    auto application = std::make_unique<SysTrayApplication>(argc, argv);
    // The settings and data folders, before anything is read or made in them.
    if (const std::string unusable = UserFoldersStartRefusal(QStringToAnsi(productName())); !unusable.empty()) {
        // The terminal takes the user's encoding; a monitor started from a desktop menu has only the box.
        std::fprintf(stderr, "%s\n", AnsiToLocal(unusable).c_str());
        QMessageBox::critical(nullptr, productTitle(), AnsiToQString(unusable));
        return ExitAfterError;
    }
    if (application->isRunning()) {
        application->sendMessage(QStringLiteral("raise"));
        return 0;
    }
    const QStringList arguments = copyArguments(QCoreApplication::arguments());
    if (printRequested(arguments))
        return 0;

    if (!application->claim()) {
        application->sendMessage(QStringLiteral("raise"));
        return 0;
    }
    // Without its lock the monitor runs all the same, as one that later starts do not find.
    application->showLockFailure(productTitle(), productName());

    QTextStream input(stdin);
    CommandLineSecrets::setStartup(CommandLineSecrets::read(arguments, input));

    std::unique_ptr<QSplashScreen> splash;
    if (MonitorConfig::instance()->generalSettings()->splashScreen()) {
        splash = std::make_unique<QSplashScreen>(QPixmap(QStringLiteral(":/Resources/splash.png")));
        showSplashWhile(*splash);
    }
    qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
    TrafficViews::installTemplates();
    SystemViews::installTemplates();
    IpsecViews::installTemplates();
    PvmViews::installTemplates();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/Resources/16x16/monitor.png")));
    MainForm* window = MainForm::instance();
    application->setActivationWindow(window);
    showMainWindow(window);
    QApplication::setQuitOnLastWindowClosed(false);
    if (splash) {
        splash->finish(window);
        splash.reset();
    }

    try {
        const int exitCode = application->exec();
        shutdownMonitor();
        return exitCode;
    } catch (...) {
        qCritical("%s", QCoreApplication::translate("CRITICAL", "An application error occured").toLocal8Bit().constData());
        return ExitAfterError;
    }
}
