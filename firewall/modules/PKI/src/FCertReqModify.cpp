/*
 * Shows one request as a table of names and values and, for a user request, lets the login be
 * changed. LoadRequest fills the table and keeps the user request in request_; dxPropertiesEdited
 * copies a typed login there and sets modified_; CloseQuery then stores the login or asks before
 * dropping it. Certificate requests (mode 0) are read-only. The loading_ flag keeps the table's
 * own filling from being taken for typing.
 */
#include "firewall/modules/PKI/src/FCertReqModify.h"

#include "firewall/modules/PKI/src/LoginProposal.h"
#include "firewall/modules/PKI/src/PKIControls.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace pkiui;

namespace {

constexpr uint32_t kModifyRight = 0x01;
constexpr uint32_t kPkiRight = 0x80;
// What a masked password shows, whatever its length.
constexpr const char* kMasked = "********";

// The login's editor makes typed text login characters.
class TLoginDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The editor owns its validator, so the two are destroyed together. Any editor that is not
        // a line edit is left as it is.
        if (auto* edit = qobject_cast<QLineEdit*>(editor))
            edit->setValidator(new TLoginValidator(false, edit));
        return editor;
    }
};

std::string Unquoted(const std::string& value)
{
    // Takes off one surrounding pair only. The length test keeps a lone quote, which is both first
    // and last character, from being cut as a pair.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

TforCertRequestDetails::TforCertRequestDetails(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forCertRequestDetails");
    setWindowTitle("Request properties");
    auto* layout = new QVBoxLayout(ClientArea());
    dxProperties = new QTableWidget(0, 2, ClientArea());
    dxProperties->setObjectName("dxProperties");
    dxProperties->horizontalHeader()->hide();
    dxProperties->verticalHeader()->hide();
    dxProperties->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dxProperties->horizontalHeader()->setStretchLastSection(true);
    dxProperties->setSelectionMode(QAbstractItemView::SingleSelection);
    // All triggers are on, yet an editor opens only in cells flagged editable, and LoadRequest
    // flags just the login.
    dxProperties->setEditTriggers(QAbstractItemView::AllEditTriggers);
    dxProperties->setItemDelegateForColumn(1, new TLoginDelegate(dxProperties));
    layout->addWidget(dxProperties);
    // The signal also fires when code changes a cell, which is why the handler has to filter.
    connect(dxProperties, &QTableWidget::cellChanged, this, [this](int row, int column) {
        dxPropertiesEdited(row, column);
    });
    // The OK caption follows the mode.
    AttachTranslator(this, "Translator", [this](TTranslator&, QObject* component) { return component != bOK; });
    resize(420, 340);
}

void TforCertRequestDetails::SetMode(int mode)
{
    mode_ = mode;
    // Certificate details have nothing to discard, so OK is their one button of the two.
    bCancel->setVisible(mode == 1);
    bOK->setText(mode == 1 ? "&Send" : "&OK");
    // A certificate request's details only close: OK needs no right there.
    const uint32_t level = session_->GetSessionLevel();
    bOK->setEnabled(mode == 0 || ((level & kModifyRight) && (level & kPkiRight)));
}

// Both cells start read-only, and only the value can be selected. The table takes ownership of the
// items.
void TforCertRequestDetails::AddRow(const std::string& name, const std::string& value)
{
    const int row = dxProperties->rowCount();
    dxProperties->insertRow(row);
    auto* nameItem = new QTableWidgetItem(AnsiToQString(name));
    nameItem->setFlags(Qt::ItemIsEnabled);
    nameItem->setBackground(palette().button());
    auto* valueItem = new QTableWidgetItem(AnsiToQString(value));
    valueItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    valueItem->setBackground(palette().button());
    dxProperties->setItem(row, 0, nameItem);
    dxProperties->setItem(row, 1, valueItem);
}

bool TforCertRequestDetails::LoadRequest(const std::string& request, int mode)
{
    // Must be set before the first cell is written and cleared after the last change to the
    // login's flags and font, since these raise cellChanged too.
    loading_ = true;
    dxProperties->setRowCount(0);
    // No row has this number, so in mode 0 no cell counts as the login.
    loginRow_ = -1;
    SetMode(mode);
    bool loaded = false;
    if (mode == 0) {
        TStringList lines;
        loaded = command_.ShowRequest(request, lines);
        if (loaded) {
            bool first = true;
            for (const std::string& line : lines) {
                const size_t equal = line.find('=');
                // The exchange comes first in the condition, so the first line is skipped whatever
                // it holds. Other lines need an equals sign with a name before it.
                if (std::exchange(first, false) || equal == std::string::npos || Trim(line.substr(0, equal)).empty())
                    continue;
                // The split is at the first equals sign: CN="a=b" gives the name CN and the value
                // a=b.
                AddRow(line.substr(0, equal), Unquoted(line.substr(equal + 1)));
            }
        }
    } else {
        loaded = IObjectsDB::UserRequestShow(session_, request, &request_);
        if (loaded) {
            AddRow("RequestId", std::to_string(request_.RequestId));
            // A missing login is filled with a proposal and counted as a change, so accepting
            // stores it even if the user types nothing.
            if (request_.Login.empty()) {
                request_.Login = FormatLoginProposal(TTavrikConfiguration().GetUserUIDFormat(), request_.LastName,
                                                     request_.FirstName);
                modified_ = true;
            }
            // Taken before the rows are added, so the login must stay first in the list below.
            // With RequestId in row 0 this is row 1.
            loginRow_ = dxProperties->rowCount();
            // The numbers are message ids for the captions. A password appears only as a fixed
            // mask, and an empty one stays empty, so the table tells whether there is one but not
            // its length.
            const std::pair<int, std::string> rows[] = {
                {264, request_.Login},       {258, request_.LastName}, {259, request_.FirstName},
                {260, request_.Mail},        {261, request_.Description}, {262, request_.Phone},
                {263, request_.Password.empty() ? std::string() : kMasked}, {265, request_.RequestType}};
            for (const auto& [message, value] : rows)
                AddRow(Msg(message), value);
            QTableWidgetItem* login = dxProperties->item(loginRow_, 1);
            // AddRow made this cell read-only; the flags, the lighter background and the bold font
            // open it and set it apart.
            login->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            login->setBackground(palette().base());
            QFont bold = login->font();
            bold.setBold(true);
            login->setFont(bold);
        }
    }
    loading_ = false;
    return loaded;
}

void TforCertRequestDetails::dxPropertiesEdited(int row, int column)
{
    if (loading_ || mode_ != 1 || row != loginRow_ || column != 1)
        return;
    const std::string login = QStringToAnsi(dxProperties->item(row, column)->text());
    // Changes that leave the text alone, or retyping the same login, do not count as a
    // modification.
    if (login != request_.Login) {
        request_.Login = login;
        modified_ = true;
    }
}

bool TforCertRequestDetails::CloseQuery(int result)
{
    // Without a change the form closes with no call and no question.
    if (mode_ != 1 || !modified_)
        return true;
    // The result of the update decides the answer, so a login that could not be stored does not
    // let the form close as accepted.
    if (result == QDialog::Accepted)
        return IObjectsDB::UserRequestUpdate(session_, std::to_string(request_.RequestId), "uid", request_.Login);
    // The question is put only to a user who could have sent the change. Without the rights, a
    // proposed login alone may have set modified_, and there is nothing to lose.
    return !bOK->isEnabled() || ZelConfirm(Msg(849));
}

bool ShowRequestDetails(TFirewallSession* session, int mode, const std::string& request)
{
    TforCertRequestDetails form(session);
    // A request that cannot be read opens no window, and the result is the same false as for a
    // cancelled one.
    if (!form.LoadRequest(request, mode))
        return false;
    return form.exec() == QDialog::Accepted;
}
