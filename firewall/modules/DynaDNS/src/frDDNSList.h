#pragma once

// The table of an appliance's dynamic DNS clients (active check box, name,
// domain, interface, last renewal) with the buttons that add, modify,
// delete and reset them. It edits the list it is given; nothing is sent.

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDDNSClient;
class TDDNSConfigList;
class TFirewallSession;
class TforDDNSWizard;

class TfraDDNSList : public QWidget {
    Q_OBJECT
public:
    enum Column { colActive = 0, colName = 1, colDomain = 2, colInterface = 3, colLastRenewal = 4 };

    explicit TfraDDNSList(QWidget* parent = nullptr);

    void SetSession(TFirewallSession* session) { session_ = session; }
    // Shows the list's clients (none: an empty table), the first row focused.
    void SetList(TDDNSConfigList* list);
    void Refresh();
    void UpdateButtons();

    void Add();
    void Modify();
    void Delete();
    void ResetState();

    // How the wizard is run (modally by default); true when it ended with OK.
    std::function<bool(TforDDNSWizard&)> RunWizard;

    QTreeWidget* vtDDNSClients;
    QPushButton* bAdd;
    QPushButton* bModify;
    QPushButton* bDelete;
    QPushButton* bReset;
    QLabel* lblCount;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDDNSClient* ClientOf(const QTreeWidgetItem* item) const;
    void ShowRow(QTreeWidgetItem* item, const TDDNSClient& client);
    void ItemChanged(QTreeWidgetItem* item, int column);

    TFirewallSession* session_ = nullptr;
    TDDNSConfigList* list_ = nullptr;
    bool filling_ = false;
};

// The renewal date of the appliance ("YYYY-MM-DD HH:NN:SS") in the user's
// date and time format; empty when it does not read.
QString DDNSRenewalText(const std::string& gmtDate);
