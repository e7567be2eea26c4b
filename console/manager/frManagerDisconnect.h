#pragma once

// The disconnected page of the manager view: the direct connection (address,
// user, password, read-only), its hint, and the address book of the manager
// mode's project (none, locked by a password, or opened with its appliances).

#include "console/manager/frManagerBasic.h"
#include "console/project/OAppParams.h"

#include "compo/ColumnTitles.h"

#include <QAbstractTableModel>

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QStackedWidget;
class QTreeView;
class TClient;
class TClientList;
class TProject;
class TforManagerView;

class TfrmManagerDirect : public TfrmManagerBasic {
    Q_OBJECT
public:
    explicit TfrmManagerDirect(QWidget* parent);

    QLabel *lbConnectHost, *lbConnectUser, *lbConnectPass;
    QLineEdit *edConnectHost, *edConnectUser, *edConnectPass;
    QCheckBox* cbConnectRO;
    QPushButton* btConnect;
    // Whether Shift is held down; tests put their own in place.
    std::function<bool()> ShiftHeld;
    // In manager mode an empty client falls back to the last and then the factory login.
    bool ManagerMode = true;

    void UpdateControls(TSessionItem* item, bool wait) override;
    void FillFromClient();
    void FocusFirstEmpty();
    bool ValidateFields() const;
    // The first empty required field.
    QWidget* GetInvalidControl() const;
    TLoginData LoginFromFields() const;
    void ShowLogin(const TLoginData& login);

protected:
    void ApplyEnabled(bool enabled) override;
};

// The appliances of the address book, without the ghosts of direct
// connections: their texts as shown, and their identifiers, by which the
// grid finds a client in the project (the book may be read again meanwhile).
class TAddrBookModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    struct TRow {
        int32_t ID;
        QString Cells[4];   // name, address, login, serial number
    };
    std::vector<TRow> Rows;
    void SetClients(std::vector<TRow> rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's title in the program's language (the view's translator gives it).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

private:
    TColumnTitles captions_{{"Name", "Address", "User name", "Serial number"}};
};

class TfrmManagerAddrBookGrid : public QFrame {
    Q_OBJECT
public:
    explicit TfrmManagerAddrBookGrid(QWidget* parent);
    QTreeView* vtAddrBook;
    TAddrBookModel* Model;
    QSortFilterProxyModel* Sorted;
    // The client of an identifier in the current project.
    std::function<TClient*(int32_t id)> ClientOfID;

    void SetClients(const TClientList* clients);
    TClient* GetFocusedClient() const;
    TClient* GetClientUnderMouse() const;
    TClient* ClientAt(const QModelIndex& index) const;
    void SuspendUpdate();
    void ResumeUpdate();
};

class TfrmManagerAddrBook : public TfrmManagerBasic {
    Q_OBJECT
public:
    TfrmManagerAddrBook(QWidget* parent, TforManagerView& view, bool globalMode);

    QStackedWidget* pcContent;
    QWidget *tsAbNone, *tsAbLocked, *tsAbOpened;
    QPushButton *btAbNone, *btAbLocked, *btAbOpened;
    QLabel *lbAbNone, *lbAbLocked, *stAbNone, *stAbLocked;
    QWidget* panAbNone;
    QLineEdit* edAbLocked;
    TfrmManagerAddrBookGrid* frmMngAddrBookGrid;
    QTimer* tmAbRefresh;
    int64_t FileDate = 0;   // of the file when last shown; 0 none

    uint8_t GetOwnerKind() const override { return okDisconnect; }
    void UpdateControls(TSessionItem* item, bool wait) override;
    TClient* GetFocusedClient() const { return frmMngAddrBookGrid->GetFocusedClient(); }
    TClient* GetClientUnderMouse() const { return frmMngAddrBookGrid->GetClientUnderMouse(); }
    // The file watch: a changed book is offered for reloading once per file date.
    void CheckFileChange();
    // The modification time of the file in milliseconds; 0 when it is missing.
    static int64_t FileDateOf(const TPath& path);

protected:
    void ApplyEnabled(bool enabled) override;

private:
    TforManagerView& view_;
};

class TfrmManagerDisconnect : public TfrmManagerBasic {
    Q_OBJECT
public:
    TfrmManagerDisconnect(QWidget* parent, TforManagerView& view, bool globalMode);

    QWidget* panHeader;
    TfrmManagerHeader* frmMngHeader;
    QGroupBox *gbDirect, *gbAddressBook;
    TfrmManagerHint* frmMngHint;
    TfrmManagerDirect* frmMngDirect;
    TfrmManagerAddrBook* frmMngAddrBook;

    uint8_t GetOwnerKind() const override { return okView; }
    void UpdateControls(TSessionItem* item, bool wait) override;
    void AfterShow() override;
    void SetRedrawLocked(bool locked);

    void edDirectChange();
    void btDirectConnectClick();
    void GenericControlEnter(QWidget* sender);
    void btAddrBookLockedClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TforManagerView& view_;
};
