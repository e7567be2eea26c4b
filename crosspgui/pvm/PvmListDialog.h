#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class PvmListWidget;
class QPushButton;

// The vulnerability manager's view (code 15) of one appliance or of all: its
// vulnerabilities, software and information events with their hosts, and
// the knowledge-base pages behind the "Show help" button.
class PvmListDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 15;
    // Kinds whose refresh may change what the appliance can show.
    static constexpr int ReferenceKind = 0;
    static constexpr int UpdateModulesKind = 14;

    PvmListDialog();

    PvmListWidget* pvmListWidget() const { return widget; }
    QPushButton* helpToggle() const { return helpButton; }

    // The entries other views open this view with.
    void filterBySeverity(int level);
    void filterByExploit(int kind);
    void showVulnerability(int id);
    void showInformation(int id);
    void showSoftware(const QString& name);
    // The last quarter's counters of the selection's appliances.
    void updateLastQuarter();

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    PvmListWidget* widget;
    QPushButton* helpButton;
};
