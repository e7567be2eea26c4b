#pragma once

// The general proxy window: the table of redirected ports (which protocol's
// proxy intercepts which port on which interface, with which profile) and
// the buttons that open the four protocol windows with the profile lists
// this window read. OK checks every row and sends the table when it changed;
// a refused send keeps the window open with the table as edited.

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/OProxy.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/BasicForm.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFirewallSession;
class TZELDNSProperties;

// One protocol window opened from the general window: true when it ended with OK.
using TProxyWindowLaunch = bool (*)(TFirewallSession* session, TProfileList* profiles);

class TforGeneralProxy : public TforBasic {
    Q_OBJECT
public:
    enum { colProtocol, colPort, colInterface, colProfile, colComment };

    explicit TforGeneralProxy(QWidget* owner = nullptr);
    ~TforGeneralProxy() override;

    // Reads the profiles, the redirections and the DNS servers; false when
    // the proxies could not be read.
    bool Initialize(TFirewallSession* session);
    // The export: error 1765 when the read fails; true when it ended with OK.
    static bool Execute(TFirewallSession* session);

    void UpdateControls();
    void GetControlsData();
    // Every row has a protocol, then a port, an interface and a profile;
    // the first missing cell is opened for editing.
    bool CheckRows();
    bool SendData();
    void RefreshProfileTexts();
    void IsModified(bool& modified) override;

    // The grid's rows.
    void AddRow();
    void RemoveRow();
    // The row's protocol (item data); -1 for none.
    int RowProtocol(int row) const;
    void SetRowProtocol(int row, uint8_t proto);
    TProfile* RowProfile(int row) const;
    void SetRowProfile(int row, TProfile* profile);
    // The protocols offered at the session's command version.
    std::vector<uint8_t> OfferedProtocols() const;
    std::vector<std::string> InterfaceNames() const;
    std::vector<std::string> ProfileTexts(uint8_t proto) const;
    TProfileList& ProfilesOf(uint8_t proto);
    // The protocol window of the button, with this window's profile list.
    void OpenProtocolWindow(uint8_t proto);

    TProxyGlobalProperty& Global() { return *global_; }
    TZELDNSProperties& Dns() { return *dns_; }

    // The protocol windows the buttons open (the module's own by default).
    TProxyWindowLaunch Launch[kRedirectProtoCount] = {};

    QWidget* panLeft;
    QLabel* labInfo;
    QTreeWidget* tlPort;
    QPushButton* bAdd;
    QPushButton* bRemove;
    QWidget* panAdvancedProxies;
    QPushButton* butHTTPProxy;
    QPushButton* butSNMPProxy;
    QPushButton* butPOP3Proxy;
    QPushButton* butFtpProxy;

protected:
    bool CloseQuery(int result) override;

private:
    bool Version7() const;
    void EnableProxyButtons();
    // Opens the editor on the cell.
    void EditCell(int row, int column);

    TFirewallSession* session_ = nullptr;
    std::unique_ptr<TProxyGlobalProperty> global_;
    TProfileList http_, smtp_, pop3_, ftp_;
    std::unique_ptr<TZELDNSProperties> dns_;
    TRedirectedPortList shown_;
};

// The editors of the redirected-port grid: pick lists for the protocol, the
// interface and the profile, a port of digits taken only when it is a port
// number, a comment without the characters of names' forbidden set.
class TRedirectedPortDelegate : public TStripedCellDelegate {
    Q_OBJECT
public:
    explicit TRedirectedPortDelegate(TforGeneralProxy& form);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Whether the cell may be edited: a row without protocol only in its
    // protocol, an explicit HTTP row never in its port.
    bool CanEdit(int row, int column) const;
    // The text typed into a cell taken: false when it is refused (the cell keeps its value).
    bool ApplyText(int row, int column, const QString& text) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TforGeneralProxy& form_;
};
