/*
 * Runs the dialog that forces the system or service name of a host against an emulated appliance,
 * and compares the commands that arrive there. SetUp() logs in and loads the lists of forced
 * names, so that the dialogs have entries to offer. Each path then builds a dialog from a host
 * line, acts on its widgets by object name and presses OK. forceLines() reads the appliance's
 * record before and after, and the difference is what the path sent. A last test saves pictures of
 * both forms of the dialog.
 */
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/pvm/ForceFormDialog.h"
#include "crosspgui/pvm/ForceFormWidget.h"
#include "crosspgui/kinds/pvm/PvmHostVulnList.h"
#include "crosspgui/kinds/system/SystemViews.h"
#include "crosspgui/tests/EmulatedAppliances.h"
#include "crosspgui/tests/TrafficViewsFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The forced lists of the emulated appliance: the systems "Debian 12"
// (family), "FreeBSD 13" and "Windows Server 2019" (family); the services
// "Apache httpd" (family) and "OpenSSH".
class ForceFormTest : public TrafficViewsFixture
{
protected:
    void SetUp() override
    {
        TrafficViewsFixture::SetUp();
        SystemViews::installTemplates();
        emulator = appliances.add(0, [](appliance::Config& c) { c.monitorSize = 1; });
        ASSERT_TRUE(emulator);
        ASSERT_GE(appliances.login(0, 0x3), 0);
        ClientDataContainer* container = ClientDataManager::instance()->container(client(), false);
        ASSERT_TRUE(container);
        // Both lists have to be fetched and decoded before a dialog is opened. Each gets up to 20
        // seconds, and the row number in the message tells which one failed.
        for (int row : {1, SystemViews::FwRow}) {
            ClientDataTemplate* kind = container->templateAt(row);
            ASSERT_TRUE(kind && kind->forceRefreshInfos(true)) << row;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !kind->isBusy() && !kind->isDecoding(); }, 20000)) << row;
        }
    }
    void TearDown() override
    {
        TrafficViewsFixture::TearDown();
        SystemViews::removeTemplates();
    }
    static ClientId client() { return ClientId(EmulatedAppliances::address(0), EmulatedAppliances::serialOf(0)); }
    // Builds the host from a line like those of the appliance. Its fields are parted by spaces and
    // the names stand unquoted, so callers pass them with underscores, as in "FreeBSD_13". An
    // empty detected name stands for a system that was not detected.
    static MonHost host(const QString& os, const QString& detected)
    {
        MonHost h;
        h.mergeVulnerabilityLine(QStringLiteral("hostid=7 addr=10.0.0.5 name=web01 os=%1 detectedos=%2").arg(os, detected));
        return h;
    }
    static PvmHostSoftware service(const QString& port, const QString& current, const QString& detected)
    {
        return PvmHostSoftware(
            PvmHostService(QStringLiteral("service=%1 detectedservice=%2 port=%3").arg(current, detected, port)),
            PvmHostVulnList());
    }
    // The forced-name checks and changes the appliance received, once every earlier
    // command has arrived (a blocking command after them answers last).
    QStringList forceLines() const
    {
        // This check uses the client's own connection and waits for its answer, so the commands
        // sent earlier on that connection are recorded by the time it returns.
        MonitorCmdMgr fence;
        fence.setConnId(ClientIdManager::instance()->connectionId(client()));
        EXPECT_TRUE(fence.pvmForceCheckOs(QStringLiteral("Debian 12 1")).isOk());
        QStringList lines;
        for (const appliance::ReceivedCommand& command : emulator->commands()) {
            const QString line = QString::fromStdString(command.line).trimmed();
            // The fence is itself a forced-name check, so it is left out by its name. A path must
            // therefore not use "Debian 12" with version "1", or its own lines would be dropped
            // too. Version "12" is kept, because the closing quote is part of the comparison.
            if (line.startsWith(QLatin1String("monitor pvm force")) && !line.endsWith(QLatin1String("\"Debian 12 1\"")))
                lines << line;
        }
        return lines;
    }

    EmulatedAppliances appliances;
    appliance::ApplianceEmulator* emulator = nullptr;
};

// One run through the dialog: the names the host starts with, what the user does, and what has to
// follow. With service set, the names belong to a service on port 80/tcp and the dialog is opened
// for that service instead of the system.
struct Path {
    const char* name;
    bool service;
    const char* current;
    const char* detected;
    // What the user does in the shown dialog's page.
    std::function<void(QWidget&)> act;
    bool okEnabled;
    QStringList sent;   // the check and force lines, in order
};

template <typename T>
T* child(QWidget& dialog, const char* name)
{
    T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    return widget;
}

// Selects the entry showing exactly this text, as a user's click would. The text is the displayed
// name with spaces, not the catalogue name with underscores. A missing or duplicate entry fails
// the test and leaves the selection unchanged.
void choose(QWidget& dialog, const char* list, const QString& text)
{
    QListWidget* widget = child<QListWidget>(dialog, list);
    const QList<QListWidgetItem*> found = widget->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    widget->setCurrentItem(found.first());
}

// Sends key events instead of setting the text, so the edit can refuse single letters: typing 1"2
// leaves 12. The key code is unknown, and the letter travels as the event's text.
void typeVersion(QWidget& dialog, const char* edit, const char* version)
{
    QLineEdit* line = child<QLineEdit>(dialog, edit);
    line->setFocus();
    // Letter by letter as a keyboard gives them, also those outside ASCII.
    for (const QChar letter : QString::fromUtf8(version))
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

void click(QWidget& dialog, const char* button)
{
    child<QPushButton>(dialog, button)->click();
}

} // namespace

TEST_F(ForceFormTest, EachPathSendsItsForcedNameOrNothing)
{
    // Displayed and checked names have spaces, while the forced name uses the catalogue form:
    // choosing "Debian 12" with version 12.4 checks "Debian 12 12.4" and then sets "Debian_12
    // 12.4". An empty name removes the forcing, and keeping the current name sends nothing. A
    // customised name missing from the catalogue appears in the list with a star.
    const Path paths[] = {
        {"the current name kept", false, "FreeBSD_13", "FreeBSD_13", [](QWidget&) {}, true, {}},
        {"not detected removes the forced name", false, "FreeBSD_13", "",
         [](QWidget& d) { choose(d, "listWidgetOs", "Not detected"); }, true,
         {"monitor pvm force set HostId=7 Name=\"\""}},
        {"another entry by its catalogue name", false, "Debian_12", "Debian_12",
         [](QWidget& d) { choose(d, "listWidgetOs", "FreeBSD 13"); }, true,
         {"monitor pvm force set HostId=7 Name=\"FreeBSD_13\""}},
        {"a customised current name kept", false, "My_Custom_OS", "Debian_12",
         [](QWidget& d) { EXPECT_EQ(child<QListWidget>(d, "listWidgetOs")->currentItem()->text(), "My Custom OS*"); },
         true, {}},
        {"a family without a version", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) { choose(d, "listWidgetOs", "Windows Server 2019"); }, true,
         {"monitor pvm force set HostId=7 Name=\"Windows_Server_2019\""}},
        {"a family with a confirmed version", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) {
             choose(d, "listWidgetOs", "Debian 12");
             typeVersion(d, "leOsVersion", "12.4");
             click(d, "pbCheckOs");
             EXPECT_EQ(child<QLabel>(d, "labelNewOsValue")->text(), "Debian 12 12.4");
         },
         true,
         {"monitor pvm force check Type=os Name=\"Debian 12 12.4\"",
          "monitor pvm force set HostId=7 Name=\"Debian_12 12.4\""}},
        {"a family with an unchecked version", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) {
             // A typed version blocks OK until the appliance has confirmed it, so neither a check
             // nor a set line is sent here.
             choose(d, "listWidgetOs", "Debian 12");
             typeVersion(d, "leOsVersion", "12.4");
         },
         false, {}},
        {"a version the appliance refuses", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) {
             // The check itself is sent and recorded, but the refusal keeps OK disabled and no set
             // line follows.
             choose(d, "listWidgetOs", "Debian 12");
             typeVersion(d, "leOsVersion", "12.4 beta");
             click(d, "pbCheckOs");
         },
         false, {"monitor pvm force check Type=os Name=\"Debian 12 12.4 beta\""}},
        {"a quote typed in the version is not taken", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) {
             choose(d, "listWidgetOs", "Debian 12");
             typeVersion(d, "leOsVersion", "1\"2");
             EXPECT_EQ(child<QLineEdit>(d, "leOsVersion")->text(), "12");
             click(d, "pbCheckOs");
         },
         true,
         {"monitor pvm force check Type=os Name=\"Debian 12 12\"", "monitor pvm force set HostId=7 Name=\"Debian_12 12\""}},
        {"letters the page lacks typed in the version are not taken", false, "FreeBSD_13", "FreeBSD_13",
         [](QWidget& d) {
             choose(d, "listWidgetOs", "Debian 12");
             typeVersion(d, "leOsVersion", "1Склад2");
             EXPECT_EQ(child<QLineEdit>(d, "leOsVersion")->text(), "12");
             click(d, "pbCheckOs");
         },
         true,
         {"monitor pvm force check Type=os Name=\"Debian 12 12\"", "monitor pvm force set HostId=7 Name=\"Debian_12 12\""}},
        {"restore goes back to the detected name", false, "FreeBSD_13", "Debian_12",
         [](QWidget& d) {
             // Restoring overrides the entry chosen just before. The detected name is not sent;
             // the empty name makes the appliance fall back to it.
             choose(d, "listWidgetOs", "Windows Server 2019");
             click(d, "pbRestoreOs");
         },
         true, {"monitor pvm force set HostId=7 Name=\"\""}},
        {"a service family with a confirmed version", true, "OpenSSH", "Apache_httpd",
         [](QWidget& d) {
             choose(d, "listWidgetService", "Apache httpd");
             typeVersion(d, "leServiceVersion", "2.4.57");
             click(d, "pbCheckService");
         },
         true,
         {"monitor pvm force check Type=os Name=\"Apache httpd 2.4.57\"",
          "monitor pvm force set HostId=7 Port=80/tcp Name=\"Apache_httpd 2.4.57\""}},
        {"a service restored to the detected one", true, "OpenSSH", "Apache_httpd",
         [](QWidget& d) { click(d, "pbRestoreService"); }, true,
         {"monitor pvm force set HostId=7 Port=80/tcp Name=\"\""}},
        {"a service's current name kept", true, "OpenSSH", "Apache_httpd", [](QWidget&) {}, true, {}},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        // One appliance serves all the paths and its record keeps growing, so the number of lines
        // so far marks where this path's own lines begin.
        const QStringList before = forceLines();
        const MonHost h = host(QString::fromLatin1(path.current), QString::fromLatin1(path.detected));
        const std::unique_ptr<ForceFormDialog> shown(
            path.service ? new ForceFormDialog(nullptr, client(), h,
                                               service(QStringLiteral("80/tcp"), QString::fromLatin1(path.current),
                                                       QString::fromLatin1(path.detected)))
                         : new ForceFormDialog(nullptr, client(), h));
        ForceFormDialog& dialog = *shown;
        dialog.show();
        path.act(dialog);
        QPushButton* ok = child<QPushButton>(dialog, "okButton");
        EXPECT_EQ(ok->isEnabled(), path.okEnabled);
        // Clicking a disabled button does nothing. The dialog's result then keeps its initial
        // value, which equals QDialog::Rejected.
        ok->click();
        EXPECT_EQ(dialog.result(), path.okEnabled ? QDialog::Accepted : QDialog::Rejected);
        // Reading the lines again sends a new fence, so a set command sent by OK has arrived
        // before the comparison.
        const QStringList sent = forceLines().mid(before.size());
        EXPECT_EQ(sent, path.sent);
    }
}

TEST_F(ForceFormTest, DrawsTheEditorOfAHostAndOfItsService)
{
    const MonHost h = host(QStringLiteral("FreeBSD_13"), QStringLiteral("Debian_12"));
    ForceFormDialog os(nullptr, client(), h);
    ForceFormDialog web(nullptr, client(), h, service(QStringLiteral("80/tcp"), QStringLiteral("OpenSSH"),
                                                      QStringLiteral("Apache_httpd")));
    os.show();
    web.show();
    // The two dialogs are drawn in different states: the system's version is typed but unchecked,
    // while the service's version is confirmed and shown as its new name.
    choose(os, "listWidgetOs", "Debian 12");
    typeVersion(os, "leOsVersion", "12.4");
    choose(web, "listWidgetService", "Apache httpd");
    typeVersion(web, "leServiceVersion", "2.4.57");
    click(web, "pbCheckService");
    EXPECT_EQ(child<QLabel>(web, "labelNewServiceValue")->text(), "Apache httpd 2.4.57");
    // The folder comes from the build as a macro. The pictures are for people to look at; the test
    // checks only that they could be saved.
    const QDir artefacts(CROSSPGUI_ARTEFACTS);
    ASSERT_TRUE(artefacts.mkpath("."));
    EXPECT_TRUE(os.grab().save(artefacts.filePath("force-os.png")));
    EXPECT_TRUE(web.grab().save(artefacts.filePath("force-service.png")));
}
