#pragma once

#include "crosspgui/common/BasicDialogWidget.h"
#include "crosspgui/data/ClientId.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/pvm/PvmHostSoftware.h"
#include "crosspgui/kinds/traffic/MonHost.h"

class PvmForceList;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// The name the vulnerability manager uses for a host's operating system
// (mode 0) or for one of its services (mode 1), chosen from the appliance's
// forced lists; a family takes a version that the appliance must confirm
// before OK is allowed again.
class ForceFormWidget : public BasicDialogWidget
{
    Q_OBJECT
public:
    enum Mode { OsMode = 0, ServiceMode = 1 };

    ForceFormWidget(int mode, const ClientId& client, const MonHost& host);
    ForceFormWidget(int mode, const ClientId& client, const MonHost& host, const PvmHostSoftware& software);

    bool validate() override { return true; }
    void apply() override {}

    QString newOs() const { return newOsName; }
    QString newService() const { return newServiceName; }
    // The forced-list name of the entry shown as text; the text itself when none.
    QString catalogueOsName(const QString& text) const;
    QString catalogueServiceName(const QString& text) const;
    // A name check is waiting for the appliance's answer.
    bool isChecking() const { return checking; }
    // Bound to the appliance's connection.
    MonitorCmdMgr& commands() { return commandManager; }

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pbRestoreOs_clicked();
    void on_pbRestoreService_clicked();
    void on_pbCheckOs_clicked();
    void on_pbCheckService_clicked();
    void on_listWidgetOs_currentItemChanged(QListWidgetItem* current);
    void on_listWidgetService_currentItemChanged(QListWidgetItem* current);
    void on_leOsVersion_textEdited();
    void on_leServiceVersion_textEdited();

private:
    // The widgets of one page; the two pages are alike.
    struct Page {
        QLabel* currentValue = nullptr;
        QLabel* detectedValue = nullptr;
        QPushButton* restore = nullptr;
        QLabel* newValue = nullptr;
        QLabel* warning = nullptr;
        QLabel* versionLabel = nullptr;
        QLineEdit* version = nullptr;
        QPushButton* check = nullptr;
        QListWidget* list = nullptr;
    };

    void buildForm();
    QWidget* buildPage(const QString& name, bool os, Page& page);
    void showPage();
    void showCurrentValues();
    void fillOsList();
    void fillServiceList();
    void fillList(Page& page, const PvmForceList& forced, const QString& detected, const QString& current,
                  const QString& customizedTip);
    void setOsVersionEnabled(bool enabled);
    void setServiceVersionEnabled(bool enabled);
    void setVersionEnabled(Page& page, bool enabled);
    QString selectedOs() const;
    QString selectedService() const;
    static QString selectedEntry(const Page& page);
    void setNewOs(const QString& name);
    void setNewService(const QString& name);
    void updateNewOs();
    void updateNewService();
    // The entry's text with its version when one is typed; the warning and
    // OK follow (a versioned name waits for a check).
    QString composedName(Page& page, const QString& entry);
    void checkOs();
    void checkService();
    // Asks the appliance to confirm name; the confirmed name, or empty when
    // it refused.
    QString confirmedName(Page& page, const QString& name, const QString& entry);
    void restore(Page& page, const QString& detected);
    void setOkDisabled(bool disabled);
    const PvmForceList* forcedList(bool os) const;
    bool isFamily(bool os, const QString& displayName) const;
    QString catalogueName(bool os, const QString& text) const;

    QStackedWidget* stackedWidget = nullptr;
    Page osPage;
    Page servicePage;
    int mode;
    ClientId client;
    MonHost host;
    PvmHostSoftware software;
    MonitorCmdMgr commandManager;
    QString newOsName;
    QString newServiceName;
    bool checking = false;
};
