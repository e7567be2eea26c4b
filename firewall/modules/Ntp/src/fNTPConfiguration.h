#pragma once

// The NTP configuration window: the Enabled switch, the servers (objects of
// the appliance's object base, each tied to a key or to none), the keys
// (their data masked unless shown on demand) and whether servers without a
// key are accepted. "Send" checks the settings, sends the differences and
// closes; a refused command keeps the window open with the edits.

#include "compo/BasicForm.h"
#include "firewall/modules/Ntp/src/ONTPCmd.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TFWObjectV2;
class TFWObjectV2Select;

// The text of a key's data on screen: unless revealed, a mask that does
// not even tell its length.
QString NTPKeyDataText(const std::string& data, bool revealed);

// The dialog of one key: its number among those free and its data (1 to 8
// characters, no double quote), masked unless revealed.
class TdlgNTPKeyModify : public TforBasic {
    Q_OBJECT
public:
    // With a key: its number is offered first and its data filled in.
    TdlgNTPKeyModify(const TNTPProperty& property, const TNTPKey* key, QWidget* owner = nullptr);
    TNTPKey Key() const;

    QComboBox* cbKeyNum;
    QLineEdit* edDatas;
    QCheckBox* cbReveal;

protected:
    bool CloseQuery(int result) override;

private:
    void UpdateOK();
};

// Runs the dialog modally; the key entered, nothing when cancelled.
std::optional<TNTPKey> EditNTPKey(const TNTPProperty& property, const TNTPKey* key = nullptr);

class TforNTPConfig : public TforBasic {
    Q_OBJECT
public:
    enum ServerColumn { colName = 0, colType = 1, colKey = 2 };
    enum KeyColumn { colKeyNum = 0, colData = 1 };

    explicit TforNTPConfig(TFirewallSession* session, QWidget* owner = nullptr);

    // Loads the settings and shows them; false when they cannot be read.
    bool LoadConfiguration();
    static bool Launch(TFirewallSession* session);

    void IsModified(bool& modified) override;
    // The first fault of the edited settings, shown, its tab and row focused;
    // true when there is none.
    bool CheckConfiguration();

    void AddServers();
    void ChangeServer(int row);
    void RemoveServer();
    void SetServerKey(int row, int32_t keyNum);
    void AddKey();
    void EditKey(int row);
    void RemoveKey();
    void SetKeyNum(int row, int32_t keyNum);

    const TNTPProperty& Edited() const { return edited_; }
    const TNTPProperty& Reference() const { return reference_; }

    // How objects are chosen: the objects module by default.
    std::function<bool(TFWObjectV2Select&)> SelectObjects;
    // How a key is entered: the key dialog by default.
    std::function<std::optional<TNTPKey>(const TNTPProperty&, const TNTPKey*)> EnterKey;

    QCheckBox* cbNTP;
    QTabWidget* pcMain;
    QWidget* tsServers;
    QWidget* tsKeys;
    QTreeWidget* grServers;
    QPushButton* bServersAdd;
    QPushButton* bServersRemove;
    QCheckBox* cbAllowUnauthentifiedServers;
    QTreeWidget* grKeys;
    QPushButton* bKeysAdd;
    QPushButton* bKeysRemove;
    QCheckBox* cbShowKeys;

protected:
    bool CloseQuery(int result) override;

private:
    TFWObjectV2* ObjectOf(const std::string& name) const;
    void FillServers();
    void FillKeys();
    void ShowServer(QTreeWidgetItem* item, const TNTPServer& server);
    void EnableControls(bool enabled);
    void SetModified();
    void Fault(int message, QWidget* tab, QTreeWidget* grid, int row, int column);
    // Every object of the server rows but the one of row except.
    std::vector<TFWObjectV2*> ServerObjects(int except) const;

    TFirewallSession* session_;
    TNTPCmd command_;
    TNTPProperty edited_;
    TNTPProperty reference_;
    QString caption_;
};
