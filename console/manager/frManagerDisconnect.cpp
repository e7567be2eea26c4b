#include "console/manager/frManagerDisconnect.h"

#include "console/manager/FManagerView.h"
#include "console/manager/FWait4Reco.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/ZelControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The grid's order: natural comparison of the cell texts.
class TNaturalSort : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        return CompareNatural(QStringToAnsi(left.data().toString()), QStringToAnsi(right.data().toString())) < 0;
    }
};

} // namespace

// ---- Direct connection

TfrmManagerDirect::TfrmManagerDirect(QWidget* parent)
    : TfrmManagerBasic(parent, okNone)
{
    setObjectName("frmMngDirect");
    ShiftHeld = [] { return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0; };
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 4, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto row = [this, form](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName,
                                  const char* caption, int tag) {
        edit = new QLineEdit(this);
        edit->setObjectName(editName);
        label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(labelName);
        label->setBuddy(edit);
        SetControlTag(label, tag);
        SetControlTag(edit, tag);
        form->addRow(label, edit);
    };
    row(lbConnectHost, edConnectHost, "lbConnectHost", "edConnectHost", "Firewall's &address", 2);
    row(lbConnectUser, edConnectUser, "lbConnectUser", "edConnectUser", "&Username", 3);
    row(lbConnectPass, edConnectPass, "lbConnectPass", "edConnectPass", "&Password", 4);
    edConnectPass->setEchoMode(QLineEdit::Password);
    cbConnectRO = new QCheckBox("&Read-only", this);
    cbConnectRO->setObjectName("cbConnectRO");
    SetControlTag(cbConnectRO, 5);
    form->addRow(QString(), cbConnectRO);
    btConnect = new QPushButton("C&onnect", this);
    btConnect->setObjectName("btConnect");
    SetControlTag(btConnect, 1);
    form->addRow(QString(), btConnect);
}

void TfrmManagerDirect::UpdateControls(TSessionItem* item, bool wait)
{
    TfrmManagerBasic::UpdateControls(item, wait);
}

void TfrmManagerDirect::FillFromClient()
{
    TLoginData login;
    if (SessionItem != nullptr && SessionItem->Client() != nullptr) {
        login.Host = SessionItem->Client()->Address();
        login.User = SessionItem->Client()->Login();
    }
    if (ManagerMode && login.Host.empty() && login.User.empty()) {
        LoadLastLogin(login);
        if (login.Host.empty() && login.User.empty())
            login = DefaultLogin();
    }
    login.Password.clear();
    ShowLogin(login);
}

void TfrmManagerDirect::FocusFirstEmpty()
{
    QLineEdit* target = edConnectHost;
    if (edConnectHost->text().isEmpty())
        target = edConnectHost;
    else if (edConnectUser->text().isEmpty())
        target = edConnectUser;
    else if (edConnectPass->text().isEmpty())
        target = edConnectPass;
    SafeSetFocus(target);
}

QWidget* TfrmManagerDirect::GetInvalidControl() const
{
    if (edConnectHost->text().trimmed().isEmpty())
        return edConnectHost;
    if (edConnectUser->text().trimmed().isEmpty())
        return edConnectUser;
    return nullptr;
}

bool TfrmManagerDirect::ValidateFields() const
{
    return GetInvalidControl() == nullptr;
}

TLoginData TfrmManagerDirect::LoginFromFields() const
{
    return {QStringToAnsi(edConnectHost->text().trimmed()), QStringToAnsi(edConnectUser->text().trimmed()),
            QStringToAnsi(edConnectPass->text()), cbConnectRO->isChecked(), ShiftHeld()};
}

void TfrmManagerDirect::ShowLogin(const TLoginData& login)
{
    edConnectHost->setText(AnsiToQString(login.Host));
    edConnectUser->setText(AnsiToQString(login.User));
    edConnectPass->setText(AnsiToQString(login.Password));
}

void TfrmManagerDirect::ApplyEnabled(bool enabled)
{
    TfrmManagerBasic::ApplyEnabled(enabled);
    UpdateEnabledColors(edConnectPass, 0);
    btConnect->setEnabled(enabled && ValidateFields());
}

// ---- Address-book grid

void TAddrBookModel::SetClients(std::vector<TRow> rows)
{
    beginResetModel();
    Rows = std::move(rows);
    endResetModel();
}

int TAddrBookModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(Rows.size());
}

int TAddrBookModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant TAddrBookModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return Rows.at(static_cast<size_t>(index.row())).Cells[index.column()];
}

QVariant TAddrBookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return captions_.Title(section, orientation, role);
}

bool TAddrBookModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    return captions_.SetTitle(*this, section, orientation, value, role);
}

TfrmManagerAddrBookGrid::TfrmManagerAddrBookGrid(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("frmMngAddrBookGrid");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    vtAddrBook = new QTreeView(this);
    vtAddrBook->setObjectName("vtAddrBook");
    Model = new TAddrBookModel(this);
    Sorted = new TNaturalSort(this);
    Sorted->setSourceModel(Model);
    vtAddrBook->setModel(Sorted);
    vtAddrBook->setRootIsDecorated(false);
    vtAddrBook->setUniformRowHeights(true);
    vtAddrBook->setAllColumnsShowFocus(true);
    vtAddrBook->setSelectionBehavior(QAbstractItemView::SelectRows);
    vtAddrBook->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vtAddrBook->setSortingEnabled(true);
    vtAddrBook->sortByColumn(0, Qt::AscendingOrder);
    vtAddrBook->setAlternatingRowColors(true);
    QHeaderView* header = vtAddrBook->header();
    header->setStretchLastSection(true);
    header->setSectionsMovable(false);
    const int widths[] = {156, 122, 122, 360};
    for (int i = 0; i < 4; ++i)
        header->resizeSection(i, widths[i]);
    header->setMinimumSectionSize(100);
    column->addWidget(vtAddrBook);
    SetClients(nullptr);
}

void TfrmManagerAddrBookGrid::SetClients(const TClientList* clients)
{
    std::vector<TAddrBookModel::TRow> shown;
    if (clients != nullptr)
        for (const TClient* client : clients->Items())
            if (!client->Ghosted)
                shown.push_back({client->ID,
                                 {AnsiToQString(client->Name()), AnsiToQString(client->Address()),
                                  AnsiToQString(client->Login()), AnsiToQString(client->GetSerial())}});
    SuspendUpdate();
    Model->SetClients(std::move(shown));
    ResumeUpdate();
    vtAddrBook->setFocusPolicy(Model->Rows.empty() ? Qt::NoFocus : Qt::StrongFocus);
}

TClient* TfrmManagerAddrBookGrid::ClientAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    const QModelIndex source = Sorted->mapToSource(index);
    if (!source.isValid() || !ClientOfID)
        return nullptr;
    return ClientOfID(Model->Rows.at(static_cast<size_t>(source.row())).ID);
}

TClient* TfrmManagerAddrBookGrid::GetFocusedClient() const
{
    return ClientAt(vtAddrBook->currentIndex());
}

TClient* TfrmManagerAddrBookGrid::GetClientUnderMouse() const
{
    return ClientAt(vtAddrBook->indexAt(vtAddrBook->viewport()->mapFromGlobal(QCursor::pos())));
}

void TfrmManagerAddrBookGrid::SuspendUpdate()
{
    vtAddrBook->setUpdatesEnabled(false);
}

void TfrmManagerAddrBookGrid::ResumeUpdate()
{
    vtAddrBook->setUpdatesEnabled(true);
}

// ---- Address book

TfrmManagerAddrBook::TfrmManagerAddrBook(QWidget* parent, TforManagerView& view, bool globalMode)
    : TfrmManagerBasic(parent, okDisconnect)
    , view_(view)
{
    setObjectName("frmMngAddrBook");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    pcContent = new QStackedWidget(this);
    pcContent->setObjectName("pcContent");
    column->addWidget(pcContent);

    tsAbNone = new QWidget(pcContent);
    tsAbNone->setObjectName("tsAbNone");
    SetControlTag(tsAbNone, 6);
    auto* none = new QVBoxLayout(tsAbNone);
    lbAbNone = new QLabel("No suitable add&ress book was found.", tsAbNone);
    btAbNone = new QPushButton("&New address book", tsAbNone);
    btAbNone->setObjectName("btAbNone");
    lbAbNone->setBuddy(btAbNone);
    panAbNone = new QFrame(tsAbNone);
    panAbNone->setObjectName("panAbNone");
    panAbNone->setStyleSheet("#panAbNone { background: #fff6d8; border: 1px solid #e0c870; }");
    auto* info = new QVBoxLayout(panAbNone);
    stAbNone = new QLabel(panAbNone);
    stAbNone->setObjectName("stAbNone");
    stAbNone->setWordWrap(true);
    info->addWidget(stAbNone);
    none->addWidget(lbAbNone);
    none->addWidget(btAbNone, 0, Qt::AlignLeft);
    none->addWidget(panAbNone);
    none->addStretch(1);

    tsAbLocked = new QWidget(pcContent);
    tsAbLocked->setObjectName("tsAbLocked");
    SetControlTag(tsAbLocked, 7);
    auto* locked = new QVBoxLayout(tsAbLocked);
    lbAbLocked = new QLabel("Address book pass&word", tsAbLocked);
    edAbLocked = new QLineEdit(tsAbLocked);
    edAbLocked->setObjectName("edAbLocked");
    edAbLocked->setEchoMode(QLineEdit::Password);
    lbAbLocked->setBuddy(edAbLocked);
    btAbLocked = new QPushButton("Unloc&k", tsAbLocked);
    btAbLocked->setObjectName("btAbLocked");
    stAbLocked = new QLabel("Address book is password-protected; Type your password to open it.", tsAbLocked);
    stAbLocked->setWordWrap(true);
    locked->addWidget(lbAbLocked);
    auto* unlockRow = new QHBoxLayout;
    unlockRow->addWidget(edAbLocked);
    unlockRow->addWidget(btAbLocked);
    unlockRow->addStretch(1);
    locked->addLayout(unlockRow);
    locked->addWidget(stAbLocked);
    locked->addStretch(1);

    tsAbOpened = new QWidget(pcContent);
    tsAbOpened->setObjectName("tsAbOpened");
    SetControlTag(tsAbOpened, 8);
    auto* opened = new QVBoxLayout(tsAbOpened);
    opened->setContentsMargins(0, 0, 0, 0);
    btAbOpened = new QPushButton("E&dit", tsAbOpened);
    btAbOpened->setObjectName("btAbOpened");
    SetControlTag(btAbOpened, 9);
    frmMngAddrBookGrid = new TfrmManagerAddrBookGrid(tsAbOpened);
    frmMngAddrBookGrid->ClientOfID = [this](int32_t id) { return view_.Project().GetClientByID(id); };
    opened->addWidget(btAbOpened, 0, Qt::AlignLeft);
    opened->addWidget(frmMngAddrBookGrid, 1);

    pcContent->addWidget(tsAbNone);
    pcContent->addWidget(tsAbLocked);
    pcContent->addWidget(tsAbOpened);
    pcContent->setCurrentWidget(tsAbNone);

    tmAbRefresh = AddTimer(5000, "tmAbRefresh", [this] { CheckFileChange(); });
    if (!globalMode)
        tmAbRefresh->start();
}

int64_t TfrmManagerAddrBook::FileDateOf(const TPath& path)
{
    const QFileInfo file(PathToQString(path));
    return !path.empty() && file.exists() ? file.lastModified().toMSecsSinceEpoch() : 0;
}

void TfrmManagerAddrBook::UpdateControls(TSessionItem* item, bool wait)
{
    TfrmManagerBasic::UpdateControls(item, wait);
    SetAllowTimer(false, wait);
    struct TRelease {
        TfrmManagerBasic* frame;
        ~TRelease() { frame->SetAllowTimer(true, false); }
    } release{this};
    TProject& project = view_.Project();
    switch (project.Status()) {
    case psBadPassword:
        pcContent->setCurrentWidget(tsAbLocked);
        break;
    case psLoaded:
        pcContent->setCurrentWidget(tsAbOpened);
        frmMngAddrBookGrid->SetClients(&project.Clients());
        break;
    default:
        pcContent->setCurrentWidget(tsAbNone);
        panAbNone->setVisible(project.Status() != psNotLoaded);
        stAbNone->setText(AnsiToQString(ProjectLoadErrorText(project.Status(), project.FileName())));
        break;
    }
    FileDate = FileDateOf(project.FileName());
}

void TfrmManagerAddrBook::ApplyEnabled(bool enabled)
{
    TfrmManagerBasic::ApplyEnabled(enabled);
    UpdateEnabledColors(edAbLocked, 0);
}

void TfrmManagerAddrBook::CheckFileChange()
{
    const TProject& project = view_.Project();
    const int64_t date = FileDateOf(project.FileName());
    if (!project.IsLoaded() || date == 0 || date == FileDate)
        return;
    if (view_.AskYesNo(GlobalTranslationContainer().GetMessage(2094))) {
        frmMngAddrBookGrid->SuspendUpdate();
        EnableControls(false);
        view_.ReloadAddressBook(true);
        UpdateControls(nullptr, false);
        EnableControls(true);
        frmMngAddrBookGrid->ResumeUpdate();
    } else {
        UpdateControls(nullptr, false);
    }
}

// ---- Disconnected page

TfrmManagerDisconnect::TfrmManagerDisconnect(QWidget* parent, TforManagerView& view, bool globalMode)
    : TfrmManagerBasic(parent, okView)
    , view_(view)
{
    setObjectName("frmMngDisconnect");
    auto* column = new QVBoxLayout(this);
    panHeader = new QWidget(this);
    panHeader->setObjectName("panHeader");
    auto* headerRow = new QVBoxLayout(panHeader);
    headerRow->setContentsMargins(0, 0, 0, 0);
    frmMngHeader = new TfrmManagerHeader(panHeader);
    headerRow->addWidget(frmMngHeader);
    column->addWidget(panHeader);

    gbDirect = new QGroupBox("Direct Connection", this);
    gbDirect->setObjectName("gbDirect");
    auto* directRow = new QHBoxLayout(gbDirect);
    frmMngDirect = new TfrmManagerDirect(gbDirect);
    frmMngDirect->ManagerMode = !globalMode;
    frmMngDirect->setMaximumWidth(420);
    frmMngHint = new TfrmManagerHint(gbDirect);
    directRow->addWidget(frmMngDirect, 1);
    directRow->addSpacing(16);
    directRow->addWidget(frmMngHint, 1);
    column->addWidget(gbDirect);

    gbAddressBook = new QGroupBox("Address Book", this);
    gbAddressBook->setObjectName("gbAddressBook");
    auto* bookRow = new QVBoxLayout(gbAddressBook);
    frmMngAddrBook = new TfrmManagerAddrBook(gbAddressBook, view, globalMode);
    bookRow->addWidget(frmMngAddrBook);
    column->addWidget(gbAddressBook, 1);
    SetSubFrames({frmMngDirect, frmMngAddrBook});

    for (QLineEdit* edit : {frmMngDirect->edConnectHost, frmMngDirect->edConnectUser, frmMngDirect->edConnectPass}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { edDirectChange(); });
        edit->installEventFilter(this);
    }
    frmMngDirect->cbConnectRO->installEventFilter(this);
    frmMngDirect->btConnect->installEventFilter(this);
    frmMngAddrBook->edAbLocked->installEventFilter(this);
    connect(frmMngDirect->btConnect, &QPushButton::clicked, this, [this] { btDirectConnectClick(); });
    connect(frmMngAddrBook->btAbNone, &QPushButton::clicked, this, [this] { view_.EditAddressBook(); });
    connect(frmMngAddrBook->btAbOpened, &QPushButton::clicked, this, [this] { view_.EditAddressBook(); });
    connect(frmMngAddrBook->btAbLocked, &QPushButton::clicked, this, [this] { btAddrBookLockedClick(); });
    QTreeView* grid = frmMngAddrBook->frmMngAddrBookGrid->vtAddrBook;
    grid->installEventFilter(this);
    connect(grid, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (TClient* client = frmMngAddrBook->frmMngAddrBookGrid->ClientAt(index))
            view_.ConnectClient(client);
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (const TClient* client = frmMngAddrBook->GetFocusedClient())
            frmMngDirect->ShowLogin({client->Address(), client->Login(), client->Password(), false, false});
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == nullptr || !isAncestorOf(now))
            return;
        if (now == frmMngDirect->edConnectHost || now == frmMngDirect->edConnectUser
            || now == frmMngDirect->edConnectPass || now == frmMngDirect->cbConnectRO || now == frmMngDirect->btConnect)
            GenericControlEnter(now);
        else if (gbAddressBook->isAncestorOf(now))
            GenericControlEnter(gbAddressBook);
    });
}

void TfrmManagerDisconnect::UpdateControls(TSessionItem* item, bool wait)
{
    TfrmManagerBasic::UpdateControls(item, wait);
    frmMngDirect->FillFromClient();
    edDirectChange();
    frmMngDirect->FocusFirstEmpty();
}

void TfrmManagerDisconnect::AfterShow()
{
    // The buttons of the address book line up with the direct-connection fields.
    const int left = frmMngDirect->edConnectHost->mapTo(this, QPoint(0, 0)).x()
        - frmMngAddrBook->mapTo(this, QPoint(0, 0)).x();
    for (QWidget* page : {frmMngAddrBook->tsAbNone, frmMngAddrBook->tsAbLocked})
        page->layout()->setContentsMargins(std::max(left, 0), 0, 0, 0);
    frmMngAddrBook->btAbNone->setMinimumWidth(frmMngDirect->edConnectHost->width());
    frmMngAddrBook->edAbLocked->setFixedWidth(frmMngDirect->edConnectHost->width());
    TfrmManagerBasic::AfterShow();
}

void TfrmManagerDisconnect::SetRedrawLocked(bool locked)
{
    for (QWidget* part : std::initializer_list<QWidget*>{frmMngAddrBook, frmMngDirect, frmMngHint, frmMngHeader}) {
        if (locked)
            LockRedraw(part);
        else
            UnlockRedraw(part);
    }
}

void TfrmManagerDisconnect::edDirectChange()
{
    frmMngDirect->btConnect->setEnabled(frmMngDirect->ValidateFields());
}

void TfrmManagerDisconnect::btDirectConnectClick()
{
    frmMngDirect->btConnect->setEnabled(false);
    // The address goes into the appliances' 8-bit text as the login does (the
    // session, the project, the settings): refused as the monitor's direct
    // connection refuses it, before anything is sent.
    QLineEdit* refused = frmMngDirect->edConnectHost;
    std::string refusal = AnsiFieldRefusal(frmMngDirect->edConnectHost->text().trimmed(), QStringLiteral("Address"));
    if (refusal.empty()) {
        refusal = LoginRefusal(frmMngDirect->edConnectUser->text().trimmed(), frmMngDirect->edConnectPass->text());
        refused = AnsiLackedLetters(frmMngDirect->edConnectUser->text()).isEmpty() ? frmMngDirect->edConnectPass
                                                                                   : frmMngDirect->edConnectUser;
    }
    if (!refusal.empty()) {
        view_.ShowMessage(refusal, 1);
        SafeSetFocus(refused);
    } else if (frmMngDirect->ValidateFields()) {
        if (GetOwnerView() != nullptr)
            view_.ConnectWith(frmMngDirect->LoginFromFields());
    } else if (QWidget* invalid = frmMngDirect->GetInvalidControl()) {
        SafeSetFocus(invalid);
    }
    edDirectChange();
}

void TfrmManagerDisconnect::GenericControlEnter(QWidget* sender)
{
    QWidget* shown = sender;
    if (sender == frmMngDirect->edConnectHost)
        shown = frmMngDirect->lbConnectHost;
    else if (sender == frmMngDirect->edConnectUser)
        shown = frmMngDirect->lbConnectUser;
    else if (sender == frmMngDirect->edConnectPass)
        shown = frmMngDirect->lbConnectPass;
    frmMngHint->ShowHintFor(shown);
}

void TfrmManagerDisconnect::btAddrBookLockedClick()
{
    TfrmManagerAddrBook& book = *frmMngAddrBook;
    book.SetAllowTimer(false, false);
    struct TRelease {
        TfrmManagerBasic* frame;
        ~TRelease() { frame->SetAllowTimer(true, false); }
    } release{&book};
    const std::string password = QStringToAnsi(book.edAbLocked->text());
    if (password.empty()) {
        SafeSetFocus(book.edAbLocked);
        return;
    }
    TProject& project = view_.Project();
    const int32_t result = LoadProjectFileKeepingPath(project, password, true);
    if (result != psLoaded)
        view_.ShowMessage(ProjectLoadErrorText(result, project.FileName()), result == psBadPassword ? 0 : 1);
    book.UpdateControls(nullptr, true);
    if (project.Status() == psBadPassword) {
        SafeSetFocus(book.edAbLocked);
        book.edAbLocked->selectAll();
    }
}

bool TfrmManagerDisconnect::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TfrmManagerBasic::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (watched == frmMngAddrBook->edAbLocked) {
        frmMngAddrBook->btAbLocked->click();
        return true;
    }
    if (watched == frmMngAddrBook->frmMngAddrBookGrid->vtAddrBook) {
        if (TClient* client = frmMngAddrBook->GetFocusedClient())
            view_.ConnectClient(client);
        return true;
    }
    if (watched != frmMngDirect->btConnect && frmMngDirect->btConnect->isEnabled())
        frmMngDirect->btConnect->click();
    return watched != frmMngDirect->btConnect;
}
