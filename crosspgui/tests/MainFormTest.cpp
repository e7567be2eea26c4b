#include "crosspgui/common/ApplicationDebug.h"
#include "crosspgui/common/FocusBar.h"
#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/Paths.h"
#include "crosspgui/common/SysTrayApplication.h"
#include "crosspgui/datasource/DataSourceModel.h"
#include "crosspgui/shell/GeneralSettings.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/shell/MonitorConfig.h"
#include "crosspgui/shell/MonitorMain.h"
#include "crosspgui/shell/TeardownSteps.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/tests/TestFiles.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

void answer(QWidget* box, const QString& text)
{
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            button->click();
            return;
        }
    }
    FAIL() << "no button " << text.toStdString();
}

// A fresh configuration and main window for each test.
class MainFormTest : public ::testing::Test
{
protected:
    MainFormTest()
    {
        Paths::createDirectories(1, "9.1");
        QFile::remove(MonitorConfig::fileName());
        ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
        window = MainForm::instance();
        window->show();
    }
    ~MainFormTest() override
    {
        shutdownMonitor();
        QApplication::setQuitOnLastWindowClosed(false);
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }

    MainForm* window;
};

} // namespace

TEST_F(MainFormTest, TheWindowHasItsAreaBarAndTitle)
{
    EXPECT_EQ(window->objectName(), "MainForm");
    EXPECT_EQ(window->windowTitle(), "Tavrik ORVANE 9.1");
    EXPECT_NE(window->findChild<QMdiArea*>(), nullptr);
    EXPECT_EQ(window->toolBarArea(window->focusBar()), Qt::BottomToolBarArea);
    EXPECT_EQ(window->focusBar()->windowTitle(), "Windows");
}

TEST_F(MainFormTest, ClosingAsksAndANoHidesToTheTray)
{
    WhenModalShown no([](QWidget* box) { answer(box, "No"); });
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(action("actionShowApplication")->isVisible());

    MonitorConfig::instance()->generalSettings()->setSystrayReduction(true);
    window->show();
    window->close(); // no question: straight to the tray
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormTest, QuitConfirmedSavesTheWindowGeometry)
{
    MonitorConfig::instance()->generalSettings()->setSystrayReduction(true); // quitting still quits
    window->showMaximized();
    WhenModalShown yes([](QWidget* box) { answer(box, "Yes"); });
    action("actionQuit")->trigger();
    EXPECT_FALSE(window->isVisible());
    MonitorConfig::destroyInstance();
    KnowledgeBaseLinks::destroyInstance();
    const GeneralSettings* general = MonitorConfig::instance()->generalSettings();
    EXPECT_FALSE(general->geometry().isEmpty());
    EXPECT_TRUE(general->maximized());
    const QByteArray file = readFile(MonitorConfig::fileName());
    EXPECT_TRUE(file.contains("[General]\n")) << file.constData();
    EXPECT_TRUE(file.contains("SplashScreen=true")); // every key written with its value
}

TEST_F(MainFormTest, RaiseFromAnotherStartShowsTheHiddenWindow)
{
    window->showMaximized();
    window->hide();
    window->anotherMonitorMessageReceived("other");
    EXPECT_FALSE(window->isVisible());
    window->anotherMonitorMessageReceived("raise");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMaximized());
}

TEST(MonitorShutdown, TeardownRunsInItsFixedOrder)
{
    QStringList order;
    const auto record = [&order](const char* name) { return [&order, name] { order << name; }; };
    ensureCaFileBesideProgram(QCoreApplication::applicationDirPath());
    MonitorConfig::instance();
    MainForm::instance();
    setTeardownStep(TeardownStep::ThreadDecoder, record("decoder"));
    setTeardownStep(TeardownStep::ConnectionDispatcher, record("dispatcher"));
    setTeardownStep(TeardownStep::AddressBook, record("address book"));
    setTeardownStep(TeardownStep::CryptoLibrary, record("crypto"));
    ApplicationDebug::createInstance(1, "9.1");
    QObject::connect(MainForm::instance(), &QObject::destroyed, [&order] {
        order << "main window";
    });
    shutdownMonitor();
    EXPECT_EQ(order, QStringList({"dispatcher", "crypto", "main window", "address book", "decoder"}));
    EXPECT_FALSE(ApplicationDebug::isEnabled(1));
    shutdownMonitor(); // every step is done once; a second teardown finds nothing to end
    EXPECT_EQ(order.size(), 5);
}

TEST_F(MainFormTest, DefaultMonitoringSettingsOpensTheFormAndSetsTheTimeout)
{
    QAction* settings = action("actionDefaultMonitoringSettings");
    ASSERT_TRUE(settings->isEnabled());
    QString title;
    QTimer::singleShot(0, [&] {
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_TRUE(form);
        title = form->findChild<QWidget*>("MonitoringParams")->windowTitle();
        form->findChild<QSpinBox*>("sbConnReadTimeOut")->setValue(60);
        form->findChild<QPushButton*>("okButton")->click();
    });
    settings->trigger();
    EXPECT_EQ(title, "Monitoring parameters");
    EXPECT_EQ(DataSourceModel::instance()->connLimits().readTimeout, 60);
}
