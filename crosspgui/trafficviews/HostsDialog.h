#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class HostsWidget;
class QPushButton;
class QWidget;

// The hosts view (code 6): the hosts of one appliance and, for the selected
// one, its connections and activity; the DHCP leases; a help pane.
class HostsDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 6;
    // Kinds whose refresh may change what the appliance offers.
    static constexpr int ReferenceKind = 0;
    static constexpr int UpdateModulesKind = 14;
    // The vulnerability manager's details of the selected host.
    static constexpr int PvmHostKind = 27;

    HostsDialog();

    HostsWidget* hostsWidget() const { return widget; }
    QPushButton* helpToggle() const { return helpButton; }
    void showHost(const QString& text);

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    HostsWidget* widget;
    QPushButton* helpButton;
};

// Opens the hosts view of the appliance on the host of that address (an
// IPv4 text) or name; tells the user when its host table lacks it.
void viewHost(const QString& text, const ClientId& client, QWidget* parent = nullptr);
void viewHostByAddress(const QString& address, const ClientId& client, QWidget* parent = nullptr);
// Opens the hosts view of the appliance on the hosts behind an interface.
void displayInterfaceHosts(const QString& interfaceName, const ClientId& client);
