#pragma once

// The window in which the console works on one appliance: the disconnected
// page, where the administrator gives an appliance or picks one of the
// address book and connects, and the connected page with the appliance's
// configuration areas and what the session knows of it. Its login
// (TManagerLogin) takes the appliance's session from the pool, opens it with
// the rights it needs and checks the firmware; the view reads the first data
// and closes the session again, waiting for the appliance after a reboot or
// an update.

#include "console/shell/FViewForm.h"
#include "console/manager/OManagerLogin.h"
#include "console/project/OAppParams.h"

#include "firewall/modules/Comm/src/CommDef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QStackedWidget;
class TClient;
class TFirewallSession;
class TProject;
class TdmManagerMenus;
class TfrmManagerConnected;
class TfrmManagerDisconnect;
class TManagerStatus;
class TSessionItem;
class TSessionList;
class TforMain;
class TfrmManagerBasic;

enum TManagerPage : uint8_t { mpDisconnected, mpConnected };
// Reasons of a reconnection, bit n standing for reason n in a set.
enum TReconnectReason : uint8_t { rrNone = 0, rrFirmwareUpdate = 1, rrReboot = 2, rrRestore = 4 };
constexpr uint8_t kAnyReconnectReason = 30;   // reasons 1 to 4
// DisconnectFlags: the disconnection was asked, its event is no loss.
constexpr uint8_t kDisconnectAsked = 1 << 4;

// The session's directory configuration read and, when it has the
// directory on, the session holds the other right and the command set is 2
// or more, its SSL VPN configuration too.
void LoadSslVpnUsedByDirectory(TFirewallSession& session);

class TforManagerView : public TforViewForm {
    Q_OBJECT
public:
    // Without a client, a ghost client of the console's login.
    TforManagerView(TView* view, TforMain& main, TClient* client = nullptr);
    ~TforManagerView() override;

    // The address, the client being connected and its session.
    TManagerLogin Login;
    TManagerPage Page = mpDisconnected;
    uint8_t DisconnectFlags = 0;
    std::unique_ptr<TManagerStatus> Status;
    bool DisconnectOnClose = true;

    QStackedWidget* pcCenter;
    QWidget *tbDisconnect, *tbConnected;
    TfrmManagerDisconnect* frmDisconnect;
    TfrmManagerConnected* frmConnected;
    // The main window's Firewall and Maintenance menus, acting on its manager view's appliance.
    TdmManagerMenus* Menus;

    // What the view asks of the user and the desktop; tests put their own in place.
    std::function<bool()> ShiftHeld;
    std::function<bool(const std::string& question)> AskYesNo;
    std::function<int(const std::string& question)> AskYesNoCancel;   // an mr... result
    // kind 0 warning, 1 error, 2 information.
    std::function<void(const std::string& text, uint8_t kind)> ShowMessage;
    // The address-book editor on the project's file: false when cancelled;
    // the password it gives back and the name of the appliance chosen in it.
    std::function<bool(TProject& project, std::string& password, std::string& chosen)> RunAddressBookEditor;
    // Waits for the appliance at the host to come back; true once it answers.
    std::function<bool(const std::string& host, uint8_t reason)> WaitForAppliance;

    bool ConnectWith(const TLoginData& login);
    // Connects to an appliance of the address book.
    bool ConnectClient(TClient* client);
    bool Connect(bool readOnly, bool force);
    bool ClientConnect(bool readOnly, bool force);
    bool LoadFirewallData(bool firstConnection);
    // True when the session was closed.
    bool Disconnect(bool silent, uint8_t reason, uint8_t reasonMask);
    bool CloseSession(uint8_t& raisedReasons);
    bool ReconnectManagerView(uint8_t reason);
    bool IsConnected() const;
    TClient* Client() const;
    TClient* ManagedClient() const override { return Client(); }
    bool ShowsConnection() const override { return Page == mpConnected && IsConnected(); }

    // A state change of the session, as the pool reports it.
    void SessionEvent(TSessionItem* item, const std::string& text, TConnectionStatus kind);
    void SetPage(TManagerPage page);
    void ShowPage();

    void EntityRemoved(TEntity* entity) override;
    void SetBusy(bool busy) override;
    void BeginViewUpdate() override;
    void EndViewUpdate() override;

    // The bracket of the main window's Firewall and Maintenance commands around a module.
    void BeginModuleCall();
    void EndModuleCall();
    // Manager mode: the address book read again, the pool emptied, a ghost entry of the console's login current.
    void ReloadAddressBook(bool keepPath);
    void EditAddressBook();
    TProject& Project();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class TWaitBracket;
    // Whether the window may close now, setting DisconnectOnClose.
    bool CanClose();
    TfrmManagerBasic* PageFrame(TManagerPage page) const;
    void ShowCaption(const std::string& caption);
    TforMain& main_;
    bool global_;
    TSessionList* pool_;   // the main window's session pool
};

// The manager view becomes the window of the manager kind of view, and the
// main window's login at start and its Disconnect command reach it.
void RegisterManagerView();
