/*
 * Builds the five pages of the wizard, checks what was entered and sends it as a single command
 * that creates the authority. ShowPKIWizard drives it: LoadProperties asks the appliance for sizes
 * and validities, FillSchemes fills the protocol list, then the dialog runs. The pages keep their
 * state in the widgets themselves, and nothing is sent before Finish. NextClicked then runs the
 * field check, the confirmation and InitializePKI in that order, and closes the dialog when all
 * three succeed. The distribution point list is edited through the protocol and URL fields, whose
 * joined text is the entry.
 */
#include "firewall/modules/PKI/src/FPKIWiz.h"

#include "firewall/modules/PKI/src/PKIControls.h"
#include "firewall/modules/PKI/src/PKIEnrolment.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Countries.h"
#include "commonlib/Format.h"
#include "commonlib/ZelCrypto.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QSpinBox>
#include <QVBoxLayout>

#include <tuple>

using namespace pkiui;

namespace {

constexpr int kHelpContext = 57;
// Upper limit given to the authority's certificate and revocation list validities, and the first
// value of the certificate's.
constexpr int kMaxDays = 3650;
// The hint beside the passphrase field spells out the same 8 as text, so both must change
// together.
constexpr int kMinPassphrase = 8;
// Their order is the order of the protocol list, and the first is the one selected at the start.
const char* const kSchemes[] = {"HTTP", "HTTPS", "LDAP", "LDAPS"};

// The text goes inside bold markup, so the label reads it as rich text: a "<" or "&" in a title
// would be taken as markup.
QLabel* Title(const char* name, const char* text, QWidget* parent)
{
    auto* title = new QLabel(QString("<b>%1</b>").arg(text), parent);
    title->setObjectName(name);
    return title;
}

// Fills a key size list with the sizes offered, the default selected.
void FillSizes(QComboBox* list, const std::vector<int32_t>& sizes, int32_t selected)
{
    list->clear();
    for (int32_t size : sizes)
        list->addItem(QString::number(size));
    // A default that is not among the sizes gives -1 from findText, which leaves nothing selected.
    // With sizes 1024 and 2048 and a default of 2048, row 1 is selected.
    list->setCurrentIndex(list->findText(QString::number(selected)));
}

// The list holds plain numbers as text, so the choice is read back by parsing it. An empty text,
// as when nothing is selected, gives 0.
int32_t SelectedSize(const QComboBox* list)
{
    return list->currentText().toInt();
}

QString Lower(const QString& text)
{
    return text.toLower();
}

} // namespace

TforPKIInitializeWizard::TforPKIInitializeWizard(TFirewallSession* session, QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forPKIInitializeWizard");
    setWindowTitle("PKI wizard");
    setProperty("HelpContext", kHelpContext);
    AddPage(MakeGlobalPage(), "tsGlobal");
    // Kept in a member because Next is held back on this page alone, and both that test and
    // CheckFields find the page by its widget rather than by a fixed index.
    passphrasePage_ = MakePassphrasePage();
    AddPage(passphrasePage_, "tsPassphrase");
    AddPage(MakeOptionsPage(), "tsOptions");
    AddPage(MakeCRLPage(), "tsCRL");
    AddPage(MakeEnrolmentPage(), "tsWebEnrolment");
    AttachTranslator(this, "Translator");
    resize(560, 470);
}

QWidget* TforPKIInitializeWizard::MakeGlobalPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Title("labGlobalTitle", "Global", page));
    layout->addWidget(NamedNote("labWelcome", "Welcome to the Public Key Infrastructure wizard. It will guide you through the process "
                           "of creating your own PKI on the firewall.",
                           page));
    auto* form = new QFormLayout;
    edOrganization = NewNamedEdit(page, "edOrganization");
    edOrganizationalUnit = NewNamedEdit(page, "edOrganizationalUnit");
    edLocality = NewNamedEdit(page, "edLocality");
    edState = NewNamedEdit(page, "edState");
    cbCountry = new QComboBox(page);
    cbCountry->setObjectName("cbCountry");
    cbCountry->setMaxVisibleItems(12);
    // Countries are added in the order of GetCountry until it returns null, without sorting or
    // skipping. The row is therefore also the index for GetCountry, and InitializePKI relies on
    // that to get the code back.
    for (int i = 0; const TCountry* country = GetCountry(i, false); ++i)
        cbCountry->addItem(AnsiToQString(std::string(country->Name) + " (" + std::string(country->Code) + ")"));
    // A combo box selects its first item as soon as it is added. Clearing that makes the user
    // choose, and CheckFields refuses an index below 0.
    cbCountry->setCurrentIndex(-1);
    AddFieldRow(form, "Organization:", edOrganization);
    AddFieldRow(form, "Organization Unit:", edOrganizationalUnit);
    AddFieldRow(form, "City:", edLocality);
    AddFieldRow(form, "State:", edState);
    AddFieldRow(form, "Country:", cbCountry);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TforPKIInitializeWizard::MakePassphrasePage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Title("labPassphraseTitle", "Passphrase", page));
    layout->addWidget(NamedNote("labPassphraseNote", "This password will protect the private key of the CA.", page));
    auto* information = NamedNote("labPassphraseWarning", "This passphrase will not be saved on the firewall. If you forget it, you will need to "
                             "initialize all the PKI and you will lose your current PKI configuration.",
                             page);
    information->setFrameShape(QFrame::StyledPanel);
    information->setMargin(6);
    layout->addWidget(information);
    auto* form = new QFormLayout;
    edCAPassphrase = NewNamedEdit(page, "edCAPassphrase", true);
    edConfirmPassPhrase = NewNamedEdit(page, "edConfirmPassPhrase", true);
    AddFieldRow(form, "CA passphrase:",
                WithLabel(edCAPassphrase, "labCAPassphraseHint", "(minimum 8 caracters)", TLabelKind::Hint));
    AddFieldRow(form, "Confirm the CA passphrase:", edConfirmPassPhrase);
    layout->addLayout(form);
    layout->addStretch();
    // Either field can make or break the match, so both run the same test on each change.
    for (QLineEdit* edit : {edCAPassphrase, edConfirmPassPhrase})
        connect(edit, &QLineEdit::textChanged, this, [this] { edCAPassphraseChange(); });
    return page;
}

QWidget* TforPKIInitializeWizard::MakeOptionsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Title("labOptionsTitle", "Options", page));
    auto* authority = new QGroupBox("Certification Authority", page);
    authority->setObjectName("gbAuthority");
    auto* authorityForm = new QFormLayout(authority);
    cbCAKeysize = new QComboBox(authority);
    cbCAKeysize->setObjectName("cbCAKeysize");
    edCACertDays = Days("edCACertDays", 1, kMaxDays, authority);
    // This and the other validities set on this page are starting values: LoadProperties replaces
    // them with the appliance's defaults before the wizard is shown.
    edCACertDays->setValue(kMaxDays);
    edCACRLDays = Days("edCACRLDays", 1, kMaxDays, authority);
    edCACRLDays->setValue(31);
    cbCAKeysize->setMinimumWidth(80);
    AddFieldRow(authorityForm, "Key size:", WithLabel(cbCAKeysize, "labCAKeysizeUnit", "bits"));
    AddFieldRow(authorityForm, "Certificate validity:", WithLabel(edCACertDays, "labCACertDaysUnit", "days"));
    AddFieldRow(authorityForm, "Revocation list validity:", WithLabel(edCACRLDays, "labCACRLDaysUnit", "days"));
    layout->addWidget(authority);
    layout->addWidget(UserGroup(page, cbUserKeysize, edUserCertDays));
    edUserCertDays->setValue(365);
    gbRandomInitSN = new QGroupBox("Random serial number for first certificate", page);
    gbRandomInitSN->setObjectName("gbRandomInitSN");
    gbRandomInitSN->setCheckable(true);
    gbRandomInitSN->setChecked(false);
    auto* serialLine = new QHBoxLayout(gbRandomInitSN);
    auto* serialLabel = new QLabel("64 bits hexadecimal number:", gbRandomInitSN);
    serialLabel->setObjectName("labRandomSN");
    serialLine->addWidget(serialLabel);
    eRandomSN = NewNamedEdit(gbRandomInitSN, "eRandomSN");
    // 64 bits are 16 hexadecimal digits of 4 bits each. The validator below repeats the limit,
    // refuses other characters and lets the field be empty.
    eRandomSN->setMaxLength(16);
    eRandomSN->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,16}"), eRandomSN));
    eRandomSN->setText("01");
    // Letters are turned to upper case while typing. textEdited is emitted for the user's edits
    // and not for setText, so the handler does not call itself.
    connect(eRandomSN, &QLineEdit::textEdited, eRandomSN, [this](const QString& text) {
        // setText moves the cursor to the end, so its position is put back; otherwise a digit
        // typed in the middle would throw the user to the end of the field.
        const int caret = eRandomSN->cursorPosition();
        eRandomSN->setText(text.toUpper());
        eRandomSN->setCursorPosition(caret);
    });
    serialLine->addWidget(eRandomSN, 1);
    bRandomSN = new QPushButton("...", gbRandomInitSN);
    bRandomSN->setObjectName("bRandomSN");
    bRandomSN->setFixedWidth(30);
    serialLine->addWidget(bRandomSN);
    connect(bRandomSN, &QPushButton::clicked, this, [this] { bRandomSNClick(); });
    // A checkable group disables its children while unchecked: the serial
    // and its button follow the box.
    layout->addWidget(gbRandomInitSN);
    layout->addStretch();
    return page;
}

QWidget* TforPKIInitializeWizard::MakeCRLPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Title("labCRLTitle", "CRL", page));
    auto* group = new QGroupBox("CRL", page);
    group->setObjectName("gbCRL");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(NamedNote("labCRLNote", "Allows the tools which support it to recover the CRL associated with the "
                                "authority. Distribution points are read in their order on the list.",
                                group));
    auto* entry = new QGridLayout;
    // Each entry gives the label's object name, its caption and its column, above the field placed
    // in the same column of row 1.
    for (const auto& [name, caption, column] : {std::tuple{"labCRLURIScheme", "Protocol", 0},
                                                std::tuple{"labCRLURI", "URL", 1}}) {
        auto* label = new QLabel(caption, group);
        label->setObjectName(name);
        entry->addWidget(label, 0, column);
    }
    // Stays empty until FillSchemes runs.
    cbCRLURI = new QComboBox(group);
    cbCRLURI->setObjectName("cbCRLURI");
    ediCRLURI = NewNamedEdit(group, "ediCRLURI");
    entry->addWidget(cbCRLURI, 1, 0);
    entry->addWidget(ediCRLURI, 1, 1);
    entry->setColumnStretch(1, 1);
    groupLayout->addLayout(entry);
    auto* buttons = new QHBoxLayout;
    // Each call appends its button to the row at once, so the order of the calls, with the stretch
    // between them, is the layout: Add and Remove on the left, Up and Down on the right.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, group);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    butCRLAdd = button("butCRLAdd", "Add");
    butCRLRemove = button("butCRLRemove", "Remove");
    buttons->addStretch();
    butCRLUp = button("butCRLUp", "Up");
    butCRLDown = button("butCRLDown", "Down");
    butCRLUp->setToolTip("Move the distribution point up");
    butCRLDown->setToolTip("Move the distribution point down");
    groupLayout->addLayout(buttons);
    auto* points = new QLabel("Distribution point list", group);
    points->setObjectName("labCRLDp");
    groupLayout->addWidget(points);
    tlCRLDp = new QListWidget(group);
    tlCRLDp->setObjectName("tlCRLDp");
    tlCRLDp->setSelectionBehavior(QAbstractItemView::SelectRows);
    groupLayout->addWidget(tlCRLDp, 1);
    layout->addWidget(group, 1);
    connect(butCRLAdd, &QPushButton::clicked, this, [this] { AddDistributionPoint(); });
    connect(butCRLRemove, &QPushButton::clicked, this, [this] { RemoveDistributionPoint(); });
    connect(butCRLUp, &QPushButton::clicked, this, [this] { MoveDistributionPointUp(); });
    connect(butCRLDown, &QPushButton::clicked, this, [this] { MoveDistributionPointDown(); });
    // A click copies the entry into the fields above, which is also how an existing entry becomes
    // the one Remove acts on.
    connect(tlCRLDp, &QListWidget::itemClicked, this, [this] { SelectDistributionPoint(); });
    return page;
}

QWidget* TforPKIInitializeWizard::MakeEnrolmentPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Title("labEnrolmentTitle", "Web enrolment", page));
    layout->addWidget(NamedNote("labEnrolmentNote", "You can choose to activate the web enrolment (on internal interface) for your users. "
                           "You can do this later with the Authentication setup screen.",
                           page));
    cbActivateWebEnrolment = new QCheckBox("Activate user enrolment", page);
    cbActivateWebEnrolment->setObjectName("cbActivateWebEnrolment");
    layout->addWidget(cbActivateWebEnrolment);
    layout->addStretch();
    return page;
}

// Asks the appliance before touching a widget, so a failure leaves the lists empty and the
// validities at their starting values. The spin boxes clamp a default that lies outside their
// range.
bool TforPKIInitializeWizard::LoadProperties()
{
    if (!command_.GetProperties(properties_))
        return false;
    FillSizes(cbCAKeysize, properties_.CaKeySizes, properties_.DefaultCaKeySize);
    FillSizes(cbUserKeysize, properties_.UserKeySizes, properties_.DefaultUserKeySize);
    edCACertDays->setValue(properties_.DefaultCaDays);
    edCACRLDays->setValue(properties_.DefaultCrlDays);
    edUserCertDays->setValue(properties_.DefaultUserDays);
    return true;
}

// The items carry "://" so that protocol and URL make an entry by plain joining, and
// SelectDistributionPoint can split it again by the same text.
void TforPKIInitializeWizard::FillSchemes()
{
    cbCRLURI->clear();
    for (const char* scheme : kSchemes)
        cbCRLURI->addItem(QString(scheme) + "://");
    cbCRLURI->setCurrentIndex(0);
}

void TforPKIInitializeWizard::NextClicked(bool finish)
{
    // The order matters: the user confirms only fields that passed the check, and the command goes
    // out only after the confirmation. A failure at any step leaves the wizard open with its
    // entries kept. Without finish there is nothing to do here.
    if (finish && CheckFields() && ZelConfirm(Msg(808)) && InitializePKI())
        accept();
}

void TforPKIInitializeWizard::PageChanged(int)
{
    // Next is enabled first because edCAPassphraseChange returns at once on the other pages.
    // Without this, going back from an incomplete passphrase would leave the button disabled
    // there.
    bNext->setEnabled(true);
    edCAPassphraseChange();
}

void TforPKIInitializeWizard::edCAPassphraseChange()
{
    if (PageIndex() != pcWizard->indexOf(passphrasePage_))
        return;
    const QString passphrase = edCAPassphrase->text();
    // Both conditions are needed: two empty fields match each other, and the length test is what
    // holds them back.
    bNext->setEnabled(passphrase == edConfirmPassPhrase->text() && passphrase.size() >= kMinPassphrase);
}

// Turns to the page first, so that the control is visible when it takes the focus and the message
// opens. The constant false lets a check refuse and return in one statement.
bool TforPKIInitializeWizard::Refuse(QWidget* page, QWidget* control, const std::string& message)
{
    ShowPage(pcWizard->indexOf(page));
    control->setFocus();
    ZelShowMessage(message, kMessageError);
    return false;
}

bool TforPKIInitializeWizard::CheckFields()
{
    // The name fields are expected on the first page added by the constructor. The page must stay
    // first, or a refusal would show the wrong one.
    QWidget* global = Page(0);
    QWidget* passphrasePage = passphrasePage_;
    // Fields are tested in the order of the pages, and the first refusal ends the check. A field
    // holding only spaces counts as filled.
    for (QLineEdit* edit : {edOrganization, edOrganizationalUnit, edLocality, edState})
        if (edit->text().isEmpty())
            return Refuse(global, edit, Msg(29));
    if (cbCountry->currentIndex() < 0)
        return Refuse(global, cbCountry, Msg(1208));
    const std::string passphrase = Std(edCAPassphrase);
    if (passphrase.empty())
        return Refuse(passphrasePage, edCAPassphrase, Msg(29));
    std::string found;
    // On refusal, found holds the text that the message names.
    if (!HasNoQuoteOrTab(passphrase, found))
        return Refuse(passphrasePage, edCAPassphrase, Format(Msg(1459), {found}));
    if (passphrase != Std(edConfirmPassPhrase))
        return Refuse(passphrasePage, edConfirmPassPhrase, Msg(29));
    return true;
}

bool TforPKIInitializeWizard::InitializePKI()
{
    // Declared outside the block so the result outlives the wait object, whose lifetime ends with
    // the block, before the caller closes the dialog.
    bool created = false;
    {
        TWaitShown wait(session_->WaitForm(), true, Msg(813));
        // The row of the country list is the index here, as MakeGlobalPage filled it. A null
        // country would send an empty code.
        const TCountry* country = GetCountry(cbCountry->currentIndex(), false);
        created = command_.Initialize(Std(edOrganization), Std(edOrganizationalUnit), Std(edLocality), Std(edState),
                                      country ? std::string(country->Code) : std::string(), Std(edCAPassphrase),
                                      SelectedSize(cbCAKeysize), SelectedSize(cbUserKeysize), edCACertDays->value(),
                                      edCACRLDays->value(), edUserCertDays->value(), JoinDistributionPoints(),
                                      Std(eRandomSN));
        // The authentication module shows its own refusals; the authority stays created.
        if (created && cbActivateWebEnrolment->isChecked())
            SwitchPKIEnrolmentOn(session_);
    }
    return created;
}

std::vector<std::string> TforPKIInitializeWizard::DistributionPoints() const
{
    std::vector<std::string> points;
    for (int i = 0; i < tlCRLDp->count(); ++i)
        points.push_back(QStringToAnsi(tlCRLDp->item(i)->text()));
    return points;
}

std::string TforPKIInitializeWizard::JoinDistributionPoints() const
{
    std::string joined;
    for (const std::string& point : DistributionPoints())
        joined += (joined.empty() ? "" : "|") + point;
    return joined;
}

void TforPKIInitializeWizard::AddDistributionPoint()
{
    // Trimming serves this test only; the entry itself is built from the text as typed.
    if (ediCRLURI->text().trimmed().isEmpty())
        return;
    QString entry = cbCRLURI->currentText() + ediCRLURI->text();
    if (entry.endsWith('/'))
        entry.chop(1);
    // Duplicates are found without regard to case, and a second one is ignored without a message.
    // The first spelling stays in the list.
    for (int i = 0; i < tlCRLDp->count(); ++i)
        if (Lower(tlCRLDp->item(i)->text()) == Lower(entry))
            return;
    tlCRLDp->addItem(entry);
}

void TforPKIInitializeWizard::RemoveDistributionPoint()
{
    if (tlCRLDp->count() == 0)
        return;
    // The entry to remove is the one spelled by the two fields, not the selected row; clicking a
    // row fills them through SelectDistributionPoint.
    const QString entry = cbCRLURI->currentText() + ediCRLURI->text();
    if (!ZelConfirm(Format(Msg(807), {QStringToAnsi(entry)})))
        return;
    // The match is on the whole text and its case, unlike the duplicate test in
    // AddDistributionPoint. When no row matches, the list stays as it is.
    const QList<QListWidgetItem*> found = tlCRLDp->findItems(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // takeItem hands the item over to the caller, so it must be deleted here.
    if (!found.isEmpty())
        delete tlCRLDp->takeItem(tlCRLDp->row(found.first()));
}

void TforPKIInitializeWizard::SelectDistributionPoint()
{
    const QListWidgetItem* focused = tlCRLDp->currentItem();
    if (!focused)
        return;
    const QString entry = focused->text();
    for (int i = 0; i < cbCRLURI->count(); ++i) {
        const QString scheme = cbCRLURI->itemText(i);
        if (entry.contains(scheme)) {
            cbCRLURI->setCurrentIndex(i);
            ediCRLURI->setText(entry.mid(scheme.size()));
            return;
        }
    }
    // Reached when no protocol of the list occurs in the entry; the fields then keep their former
    // contents.
    ZelShowMessage(Format("RetreiveTURI error: %s", {QStringToAnsi(entry)}), kMessageError);
}

// Shared by Up and Down. With no current row, from is -1 and nothing moves; at either end of the
// list, to falls outside it and the call is ignored too.
void TforPKIInitializeWizard::MoveDistributionPoint(int from, int to)
{
    if (from < 0 || to < 0 || to >= tlCRLDp->count())
        return;
    // The item belongs to nobody between takeItem and insertItem. As the row is already out, to is
    // the final position: moving row 0 of A, B, C to 1 leaves B, C, and inserting at 1 gives B, A,
    // C.
    QListWidgetItem* item = tlCRLDp->takeItem(from);
    tlCRLDp->insertItem(to, item);
    // Taking the item out moves the current row to another entry. Selecting it again lets repeated
    // clicks carry the same point further.
    tlCRLDp->setCurrentItem(item);
}

void TforPKIInitializeWizard::MoveDistributionPointUp()
{
    MoveDistributionPoint(tlCRLDp->currentRow(), tlCRLDp->currentRow() - 1);
}

void TforPKIInitializeWizard::MoveDistributionPointDown()
{
    MoveDistributionPoint(tlCRLDp->currentRow(), tlCRLDp->currentRow() + 1);
}

void TforPKIInitializeWizard::bRandomSNClick()
{
    // setText does not run the upper-case handler of the field, which is no loss as
    // RandomSerialText already returns capitals.
    eRandomSN->setText(AnsiToQString(RandomSerialText(RandomInt64())));
}

std::string RandomSerialText(uint64_t value)
{
    // The arguments are field width 16, base 16 and "0" as fill, so leading zeros are kept and the
    // length is constant: 255 gives "00000000000000FF". This fits the 16 characters the serial
    // field accepts.
    return QString("%1").arg(value, 16, 16, QChar('0')).toUpper().toStdString();
}

// False covers both a failed read of the properties, which is reported here, and a wizard closed
// without creating anything.
bool ShowPKIWizard(TFirewallSession* session)
{
    TforPKIInitializeWizard wizard(session);
    if (!wizard.LoadProperties()) {
        ZelShowMessage(Msg(775));
        return false;
    }
    wizard.FillSchemes();
    // The wait form may be null. It is hidden before exec, which blocks until the wizard closes.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return wizard.exec() == QDialog::Accepted;
}
