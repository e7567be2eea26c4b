#pragma once

// The DNS configuration window: the servers the appliance resolves names
// with (in order), and its DNS proxy and cache (running, transparent mode,
// random server order, cache size, the authorized clients). OK checks,
// asks, sends the changes and activates; a refusal keeps the window open.

#include "compo/CONFIGURATOR.h"
#include "firewall/modules/src/model/ODNS.h"
#include "firewall/modules/src/model/OFWObjectV2.h"

#include <functional>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TFirewallSession;
class TFWObjectV2Select;

// One table of objects: a row per name, with the object of the object base
// it designates, or none (a placeholder) when no object has that name.
class TDnsObjectTable : public QWidget {
    Q_OBJECT
public:
    TDnsObjectTable(TFWObjectTypes kinds, bool ordered, QWidget* parent);

    void Fill(TFirewallSession* session, const std::vector<std::string>& names);
    // The rows' names: an object's display name, a placeholder's name.
    std::vector<std::string> Names() const;
    std::vector<std::string> PlaceholderNames() const;
    void RemovePlaceholders();
    int Count() const;
    TFWObjectV2* ObjectAt(int row) const;
    void EnableButtons();

    void Add();
    void Modify();
    void Delete();
    void Empty();
    void Move(int by);

    std::function<bool(TFWObjectV2Select&)> SelectObjects;

    QTreeWidget* grid;
    QPushButton* bAdd;
    QPushButton* bModify;
    QPushButton* bDelete;
    QPushButton* bUp = nullptr;
    QPushButton* bDown = nullptr;
    QPushButton* bEmpty;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddRow(const std::string& name, TFWObjectV2* object, int at);
    // The objects of the rows and the members of their groups.
    std::vector<TFWObjectV2*> Shown(int except) const;
    // Asks and checks as the Add button does; true when the object may be added.
    bool Accepts(TFWObjectV2* object);
    TFWObjectV2Select Request(bool several) const;

    TFWObjectTypes kinds_;
    bool ordered_;
};

class TforDNSConfiguration : public TforConfigurator {
    Q_OBJECT
public:
    explicit TforDNSConfiguration(TFirewallSession* session, QWidget* owner = nullptr);

    // Reads the settings and fills the controls; false when they cannot be read.
    bool Open();
    static bool Launch(TFirewallSession* session);

    void IsModified(bool& modified) override;
    // The controls' values, as the appliance would receive them.
    TZELDNSProperties Collected() const;

    QCheckBox* cbActivate;
    QCheckBox* cbTransparent;
    QCheckBox* cbRandomOrder;
    QSpinBox* edCacheSize;
    TDnsObjectTable* Servers;
    TDnsObjectTable* Clients;
    QWidget* tsServers;
    QWidget* tsProxies;
    QWidget* tsOptions;
    QWidget* tsClients;

protected:
    bool CloseQuery(int result) override;

private:
    void ActivateClicked();
    bool Checked();
    bool Save();

    TFirewallSession* session_;
    TZELCmdDns command_;
    TZELDNSProperties properties_;
    bool writable_ = false;
};
