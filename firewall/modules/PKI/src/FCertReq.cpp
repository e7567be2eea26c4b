/*
 * Lists the pending requests, lets the user mark each one and carries the marks out when the
 * dialog is accepted. ShowRequestList drives it: InitList reads what is available, SetMode fills
 * the rows, and SendMarks runs from CloseQuery. A mark lives in its row's status cell, so it moves
 * with the row when the list is sorted. The mode picks the source and the key at each step:
 * certificate requests go through command_ and are named by email, user requests go through
 * IObjectsDB and are named by id.
 */
#include "firewall/modules/PKI/src/FCertReq.h"

#include "firewall/modules/PKI/src/FCertReqModify.h"
#include "firewall/modules/PKI/src/FCertReqOpt.h"
#include "firewall/modules/PKI/src/LoginProposal.h"
#include "firewall/modules/PKI/src/PKIControls.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/DefUserRequest.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelInputQuery.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

using namespace pkiui;

namespace {

// Bits of the session level. Sending needs the modify bit together with the bit that belongs to
// the mode.
constexpr uint32_t kModifyRight = 0x01;
constexpr uint32_t kUserRight = 0x40;
constexpr uint32_t kPkiRight = 0x80;
// Values kept behind the cells for sorting and for reading marks back, while the cells themselves
// show an icon or formatted text.
constexpr int kStatusRole = Qt::UserRole;
constexpr int kDateRole = Qt::UserRole + 1;
const char* const kStatusNames[] = {"Ignore", "Approve", "Disapprove"};
// Directory methods, compared through SameText, for which WarnPasswordMethod shows its message.
const char* const kNoPasswordUpdate[] = {"NONE", "SSL", "RADIUS", "NTLM", "KERBEROS"};

// The picture of a status: a grey dash (ignore), a green tick (approve), a red cross (disapprove).
QIcon StatusIcon(TRequestStatus status)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Indexed by the status, so the colours must stay in the order of TRequestStatus: 0 grey, 1
    // green, 2 red.
    const QColor colours[] = {QColor(128, 128, 128), QColor(0, 140, 0), QColor(200, 0, 0)};
    painter.setPen(QPen(colours[status], 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (status == rsIgnore) {
        painter.drawLine(QPointF(4, 8), QPointF(12, 8));
    } else if (status == rsApprove) {
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(picture);
}

// Text that is not a number counts as 0, which DateText takes for no date and which sorts below
// every positive date.
double Number(const std::string& text)
{
    bool ok = false;
    const double value = QString::fromStdString(text).toDouble(&ok);
    return ok ? value : 0;
}

// A creation date as a date and time; the text as it came when it is no date.
QString DateText(const std::string& date)
{
    const double value = Number(date);
    if (value <= 0)
        return AnsiToQString(date);
    // A number the formatter rejects with an exception is shown as it came, so one odd date does
    // not stop the list from filling.
    try {
        return AnsiToQString(FormatDateTime("yyyy/mm/dd hh:nn", value));
    } catch (const std::exception&) {
        return AnsiToQString(date);
    }
}

// Rows compare as integers (status, "#", renewal), by character codes
// (cn, mail) or as numbers (creation date).
class TRequestRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // A row outside a tree has no sort column and is compared by status.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        switch (column) {
        case TforCertRequestList::colReqStatus:
            return data(column, kStatusRole).toInt() < other.data(column, kStatusRole).toInt();
        case TforCertRequestList::colReqUserID:
        case TforCertRequestList::colReqRenewal:
            // Compared as text, "10" would come before "9". Text that is no integer counts as 0
            // here.
            return text(column).toInt() < other.text(column).toInt();
        case TforCertRequestList::colReqDate:
            return data(column, kDateRole).toDouble() < other.data(column, kDateRole).toDouble();
        default:
            // The comparison goes by character codes and so minds case: "Zoe" sorts before "adam".
            return QStringToAnsi(text(column)) < QStringToAnsi(other.text(column));
        }
    }
};

} // namespace

// The buttons inherited from the basic list are given new captions and actions: Add approves,
// Delete disapproves and Modify opens the details. No rows are read here; that waits for InitList
// and SetMode.
TforCertRequestList::TforCertRequestList(TFirewallSession* session, int mode, QWidget* owner)
    : TforBasicList(owner)
    , session_(session)
    , mode_(mode)
    , command_(session)
{
    setObjectName("forCertRequestList");
    setMinimumHeight(345);
    bAdd->setText("&Approve");
    bDelete->setText("&Disapprove");
    bModify->setText("D&etails...");
    bImport->hide();
    bExport->hide();
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, panListAction);
        b->setObjectName(name);
        return b;
    };
    bIgnore = button("bIgnore", "&Ignore");
    bExtraParam = button("bExtraParam", "Advanced...");
    bRefresh = button("bRefresh", "&Refresh");
    // The marks first, then the details and the list's own actions.
    auto* actions = static_cast<QVBoxLayout*>(panListAction->layout());
    // Counts layout places, gaps included, and a null entry stands for a gap. The four buttons
    // before it take places 0 to 3, the gap 4, bExtraParam 5 and bRefresh 6.
    int position = 0;
    for (QWidget* action : std::initializer_list<QWidget*>{bAdd, bDelete, bIgnore, bModify, nullptr, bExtraParam,
                                                           bRefresh}) {
        if (!action) {
            actions->insertSpacing(position++, 12);
            continue;
        }
        // The inherited buttons may already have a place in this layout, so each is taken out
        // before it is put in at its new one; for a button not yet there this does nothing.
        actions->removeWidget(action);
        actions->insertWidget(position++, action);
    }
    dxtList->setColumnCount(6);
    dxtList->setHeaderLabels({"", "#", "User cn", "Email", "Created", "Renewal"});
    dxtList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dxtList->setSelectionBehavior(QAbstractItemView::SelectRows);
    dxtList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = dxtList->header();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(colReqStatus, QHeaderView::Fixed);
    header->resizeSection(colReqStatus, 28);
    header->resizeSection(colReqUserID, 40);
    header->setSectionResizeMode(colReqUserCN, QHeaderView::Stretch);
    header->setSectionResizeMode(colReqUserEMail, QHeaderView::Stretch);
    header->resizeSection(colReqDate, 125);
    dxtList->setSortingEnabled(true);
    dxtList->sortByColumn(colReqUserCN, Qt::AscendingOrder);
    SetSendMode(true);
    connect(bAdd, &QPushButton::clicked, this, [this] { MarkSelected(rsApprove); });
    connect(bDelete, &QPushButton::clicked, this, [this] { MarkSelected(rsDisapprove); });
    connect(bIgnore, &QPushButton::clicked, this, [this] { MarkSelected(rsIgnore); });
    connect(bModify, &QPushButton::clicked, this, [this] { ShowDetails(); });
    connect(bExtraParam, &QPushButton::clicked, this,
            [this] { ShowRequestOptions(session_, mode_, properties_); });
    connect(bRefresh, &QPushButton::clicked, this, [this] { Refresh(); });
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *dxtList);
    resize(640, 380);
}

// Fills properties_, which the advanced options and the signing after a user approval read later,
// so it has to run before the list is used.
bool TforCertRequestList::InitList()
{
    dxtList->setColumnHidden(colReqDate, mode_ != 1);
    dxtList->setColumnHidden(colReqRenewal, true);
    bool usable = false;
    {
        // The inner braces end the life of the wait object before the message below is shown.
        TWaitShown wait(session_->WaitForm(), true, Msg(705));
        command_.GetProperties(properties_);
        // The directory is asked only when the authority is not initialized; either one is enough
        // to go on.
        usable = properties_.Initialized || ILdap::LDAPInitialized(session_);
    }
    if (!usable)
        ZelShowMessage(Msg(838));
    return usable;
}

// Changes the mode and refills the list, so marks made before the call are lost.
void TforCertRequestList::SetMode(int mode)
{
    mode_ = mode;
    dxtList->setColumnHidden(colReqDate, mode_ != 1);
    setWindowTitle(QMsg(mode == 0 ? 848 : 847));
    FillList();
}

void TforCertRequestList::FillList()
{
    // Old rows go first, marks included, so when the listing fails the list stays empty.
    dxtList->clear();
    const bool listed = mode_ == 0 ? command_.ListRequests() : IObjectsDB::UserRequestList(session_);
    if (listed) {
        // The users module's list is the last answer of this thread's commands.
        const TSections requests = mode_ == 0 ? command_.GetSections() : session_->LastAnswerSections();
        // With sorting on, rows could be moved again for each cell written. Switching it back on
        // after the loop sorts once, by the column chosen in the header.
        dxtList->setSortingEnabled(false);
        // Counts the lines without a cn as well, so in mode 0 "#" is the place in the answer: if
        // the second of three lines has no cn, the rows show 0 and 2.
        int index = 0;
        for (const std::string& line : requests) {
            const TZelParser pairs = RequestLineFields(line);
            const std::string cn = pairs.ReadString("cn", "");
            if (!cn.empty()) {
                auto* row = new TRequestRow(dxtList);
                SetStatus(row, rsIgnore);
                row->setText(colReqUserID,
                             mode_ == 0 ? QString::number(index) : AnsiToQString(pairs.ReadString("id", "")));
                row->setText(colReqUserCN, AnsiToQString(cn));
                row->setText(colReqUserEMail, AnsiToQString(pairs.ReadString("email", "")));
                if (mode_ == 1) {
                    const std::string date = pairs.ReadString("date", "");
                    // The plain number is kept for sorting, because the shown text may be a
                    // formatted date or whatever text arrived.
                    row->setData(colReqDate, kDateRole, Number(date));
                    row->setText(colReqDate, DateText(date));
                }
            }
            ++index;
        }
        dxtList->setSortingEnabled(true);
    }
    UpdateButtons();
}

void TforCertRequestList::UpdateButtons()
{
    // The inherited rules run first, so that the settings below have the last word on these
    // buttons.
    TforBasicList::UpdateButtons();
    const bool rows = RowCount() > 0;
    for (QPushButton* button : {bAdd, bDelete, bIgnore, bModify})
        button->setEnabled(rows);
    const uint32_t level = session_->GetSessionLevel();
    const uint32_t right = mode_ == 0 ? kPkiRight : kUserRight;
    // A level of 0x81 may send certificate requests but not user requests, which need 0x41. An
    // empty list cannot be sent at all.
    bOK->setEnabled((level & kModifyRight) && rows && (level & right));
}

int TforCertRequestList::RowCount() const
{
    return dxtList->topLevelItemCount();
}

QTreeWidgetItem* TforCertRequestList::Row(int index) const
{
    // The index follows the current sort order, not the "#" column, and one out of range gives
    // null.
    return dxtList->topLevelItem(index);
}

TRequestStatus TforCertRequestList::StatusOf(const QTreeWidgetItem* row)
{
    // A cell without a stored status reads as 0, which is rsIgnore.
    return static_cast<TRequestStatus>(row->data(colReqStatus, kStatusRole).toInt());
}

void TforCertRequestList::SetStatus(QTreeWidgetItem* row, TRequestStatus status)
{
    // Painted on the first call and then shared by the rows. A pixmap needs the running
    // application, so these cannot be built as globals at start-up. The order must match
    // TRequestStatus.
    static const std::array<QIcon, 3> icons{StatusIcon(rsIgnore), StatusIcon(rsApprove), StatusIcon(rsDisapprove)};
    row->setData(colReqStatus, kStatusRole, int(status));
    row->setIcon(colReqStatus, icons[status]);
    row->setToolTip(colReqStatus, kStatusNames[status]);
}

void TforCertRequestList::MarkSelected(TRequestStatus status)
{
    // The selection is copied before the loop, so rows that move while their status changes, as
    // they can when sorted by status, are still marked once each.
    for (QTreeWidgetItem* row : dxtList->selectedItems())
        SetStatus(row, status);
}

void TforCertRequestList::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        dxtList->selectAll();
        return;
    }
    TforBasicList::keyPressEvent(event);
}

void TforCertRequestList::dxtListDblClick(const QPoint& position)
{
    // Steps from ignore to approve to disapprove and round again: (2 + 1) % 3 is 0. A double click
    // on empty space finds no row.
    if (QTreeWidgetItem* row = dxtList->itemAt(position))
        SetStatus(row, static_cast<TRequestStatus>((StatusOf(row) + 1) % 3));
}

void TforCertRequestList::ShowDetails()
{
    // The current row is used rather than the selection, so one request is opened even when
    // several rows are selected.
    const QTreeWidgetItem* row = dxtList->currentItem();
    if (!row)
        return;
    // In mode 0 "#" is just a position, so the request is named by its email; in mode 1 the same
    // column holds the real id.
    ShowRequestDetails(session_, mode_, QStringToAnsi(row->text(mode_ == 0 ? colReqUserEMail : colReqUserID)));
}

bool TforCertRequestList::CloseQuery(int result)
{
    if (result == QDialog::Accepted)
        SendMarks();
    return TforBasicList::CloseQuery(result);
}

void TforCertRequestList::SendMarks()
{
    passphrase_.reset();
    // Approving and disapproving leave the rows in place, so the indexes hold through the loop.
    // Ignored rows cause no call.
    for (int i = 0; i < RowCount(); ++i) {
        QTreeWidgetItem* row = Row(i);
        if (StatusOf(row) == rsApprove)
            ApproveRequest(row);
        else if (StatusOf(row) == rsDisapprove)
            DisapproveRequest(row);
    }
    // The pass phrase served this sending only.
    passphrase_.reset();
}

bool TforCertRequestList::AskPassphrase()
{
    // Once stored, the pass phrase lets later rows skip the question. An empty entry brings a
    // message and the question again. Cancelling stores nothing, so the next request to be signed
    // asks anew.
    while (!passphrase_) {
        std::string entry;
        if (!ZelInputQuery(Msg(817), Msg(818), entry, icAsTyped, true))
            return false;
        if (entry.empty())
            ZelShowMessage(Msg(29), kMessageError);
        else
            passphrase_ = entry;
    }
    return true;
}

// Serves both modes: directly for a certificate request, and after a user approval when signing is
// to follow. A cancelled pass phrase leaves the request unsigned.
void TforCertRequestList::ApproveCertificateRequest(QTreeWidgetItem* row)
{
    if (AskPassphrase())
        command_.SignRequest(QStringToAnsi(row->text(colReqUserEMail)), *passphrase_);
}

void TforCertRequestList::ApproveRequest(QTreeWidgetItem* row)
{
    if (mode_ == 0) {
        ApproveCertificateRequest(row);
        return;
    }
    const std::string id = QStringToAnsi(row->text(colReqUserID));
    TUserRequest request;
    // The request is read first to learn whether it has a login; if it cannot be read, it is not
    // approved.
    if (!IObjectsDB::UserRequestShow(session_, id, &request))
        return;
    TTavrikConfiguration settings;
    // A request without a login gets one built from the configured format and the names, stored as
    // its uid before the approval below.
    if (request.Login.empty())
        IObjectsDB::UserRequestUpdate(
            session_, id, "uid",
            FormatLoginProposal(settings.GetUserUIDFormat(), request.LastName, request.FirstName));
    // The approval stands first in the condition, so it is carried out whatever the other terms
    // say. Signing follows only if it succeeded, automatic signing is set, the authority is
    // initialized and the session holds the PKI right.
    if (IObjectsDB::UserRequestApprove(session_, id) && settings.GetAutoSignCARequest() && properties_.Initialized
        && (session_->GetSessionLevel() & kPkiRight))
        ApproveCertificateRequest(row);
}

void TforCertRequestList::DisapproveRequest(QTreeWidgetItem* row)
{
    if (mode_ == 0)
        command_.RemoveRequest(QStringToAnsi(row->text(colReqUserEMail)));
    else
        IObjectsDB::UserRequestRemove(session_, QStringToAnsi(row->text(colReqUserID)));
}

void TforCertRequestList::Refresh()
{
    // Refilling discards the marks, so the user is asked first, but only when some row is not on
    // ignore.
    bool marked = false;
    for (int i = 0; i < RowCount(); ++i)
        marked = marked || StatusOf(Row(i)) != rsIgnore;
    if (marked && !ZelConfirm(Msg(1201)))
        return;
    // When neither service is usable the old rows and their marks stay as they are.
    if (InitList()) {
        FillList();
        WarnPasswordMethod();
    }
}

void TforCertRequestList::showEvent(QShowEvent* event)
{
    TforBasicList::showEvent(event);
    // The flag limits this to the first showing; a refresh gives the warning again by its own
    // call.
    if (!std::exchange(shownOnce_, true))
        WarnPasswordMethod();
}

void TforCertRequestList::WarnPasswordMethod()
{
    if (mode_ != 1)
        return;
    TLdapInfo directory;
    // If the configuration cannot be read there is no warning and the list works on.
    if (!ILdap::LDAPDownloadConfig(session_, &directory, 0))
        return;
    for (const char* method : kNoPasswordUpdate)
        if (SameText(directory.Method, method)) {
            ZelShowMessage(Format(Msg(770), {directory.Method}));
            return;
        }
}

// False means that nothing was usable, so no list was shown, or that the user closed it without
// sending.
bool ShowRequestList(TFirewallSession* session, int mode)
{
    THourGlass hourGlass;
    TforCertRequestList list(session, mode);
    if (!list.InitList())
        return false;
    list.SetMode(mode);
    list.setProperty("HelpContext", mode == 0 ? 59 : 54);
    // The dialog's exec returns only when it is closed, so the hourglass and the wait window have
    // to go before it.
    hourGlass.Release();
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return list.exec() == QDialog::Accepted;
}
