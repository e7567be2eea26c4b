#pragma once

// The pending requests of users: certificate requests to the appliance's
// authority (mode 0) or account requests to its directory (mode 1). Each
// row is marked to approve, disapprove or ignore; Send carries the marks
// out in the list's order, the authority's pass phrase asked once.

#include "compo/BasicList.h"
#include "firewall/modules/PKI/src/OPKICmd.h"
#include "firewall/modules/src/model/DefPKI.h"

#include <optional>
#include <string>

class QPushButton;
class QTreeWidgetItem;
class TFirewallSession;

enum TRequestStatus { rsIgnore = 0, rsApprove = 1, rsDisapprove = 2 };

class TforCertRequestList : public TforBasicList {
    Q_OBJECT
public:
    enum Column { colReqStatus, colReqUserID, colReqUserCN, colReqUserEMail, colReqDate, colReqRenewal };

    TforCertRequestList(TFirewallSession* session, int mode, QWidget* owner = nullptr);

    // Reads what the authority offers; false (with its message) when there
    // is neither an authority nor a directory.
    bool InitList();
    void SetMode(int mode);
    void FillList();
    void UpdateButtons();
    void WarnPasswordMethod();
    // Gives every selected row the status.
    void MarkSelected(TRequestStatus status);
    // Carries out every row's mark in the list's order.
    void SendMarks();
    void Refresh();

    int RowCount() const;
    QTreeWidgetItem* Row(int index) const;
    static TRequestStatus StatusOf(const QTreeWidgetItem* row);
    static void SetStatus(QTreeWidgetItem* row, TRequestStatus status);

    QPushButton* bIgnore;
    QPushButton* bExtraParam;
    QPushButton* bRefresh;

protected:
    bool CloseQuery(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dxtListDblClick(const QPoint& position) override;

private:
    void ApproveRequest(QTreeWidgetItem* row);
    void ApproveCertificateRequest(QTreeWidgetItem* row);
    void DisapproveRequest(QTreeWidgetItem* row);
    void ShowDetails();
    // The pass phrase of this sending, asked while there is none; false when cancelled.
    bool AskPassphrase();

    TFirewallSession* session_;
    int mode_;
    TPKICmd command_;
    TPKIProperties properties_;
    std::optional<std::string> passphrase_;
    bool shownOnce_ = false;
};

// The list on the session (mode 0: certificate requests, 1: user requests);
// true when it ended with Send.
bool ShowRequestList(TFirewallSession* session, int mode);
