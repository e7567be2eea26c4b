/*
 * Leads the user through three pages, name and comment, kind, then files, and copies the answers
 * into a certificate entry. The kind's number ties the parts together: it is the radio button's
 * id, the index of the file page and the value stored in the entry. Files picked with an ellipsis
 * button are examined by FileChosen, while UpdateNext decides whether the last page can be
 * finished. On Finish the name goes through NameTest, and RunCertificateWizard calls Collect only
 * after the wizard was accepted.
 */
#include "firewall/modules/Vpn/src/FVPNCertWiz.h"

#include "firewall/modules/Vpn/src/FVPNCert.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "compo/TavrikButtons.h"
#include "compo/ZelMessageDlg.h"
#include "sealib/certificates.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Characters a certificate's name never holds.
const QString kRefusedNameChars = QStringLiteral("\t !\"$%&'()*<=>?@\\`|~");

// Whether the button's edit names a file.
bool IsFile(const TButtonEllipsis* button)
{
    // An empty path is sorted out first; a folder or a missing file does not count either.
    const TPath path = button->Path();
    return !path.empty() && QFileInfo(PathToQString(path)).isFile();
}

// Shows the reason and empties the edit. For the edits connected to UpdateNext, clearing also
// brings the Next button up to date.
void Refuse(QLineEdit* edit, int message)
{
    ZelShowMessage(Message(message), kMessageError);
    edit->clear();
}

void LogResult(const char* source, const char* format, int result)
{
    // The format must hold exactly one integer placeholder, since a single value is passed.
    DebugWriteLog(source, Format(format, {result}), 0);
}

} // namespace

TVPNCertificateWizard::TVPNCertificateWizard(QWidget* owner)
    : TforCustomWizard(owner)
{
    setObjectName("VPNCertificateWizard");
    setWindowTitle("Certificate Wizard");

    auto* general = new QWidget;
    general->setObjectName("tsCertGlobal");
    auto* generalLayout = new QGridLayout(general);
    auto* welcome = new QLabel("Welcome to the Certificate Wizard. It will guide you through the process of managing "
                               "a certificate for your firewall.",
                               general);
    welcome->setWordWrap(true);
    generalLayout->addWidget(welcome, 0, 0, 1, 2);
    generalLayout->addWidget(new QLabel("Please give a name for this certificate:", general), 1, 0, 1, 2);
    edCertName = new QLineEdit(general);
    edCertName->setObjectName("edCertName");
    edComment = new QLineEdit(general);
    edComment->setObjectName("edComment");
    generalLayout->addWidget(new QLabel("Name:", general), 2, 0);
    generalLayout->addWidget(edCertName, 2, 1);
    generalLayout->addWidget(new QLabel("Comment:", general), 3, 0);
    generalLayout->addWidget(edComment, 3, 1);
    generalLayout->setRowStretch(4, 1);
    AddPage(general, "General");

    auto* type = new QWidget;
    type->setObjectName("tsCertType");
    auto* typeLayout = new QVBoxLayout(type);
    typeLayout->addWidget(new QLabel("Choose the type of certificate:", type));
    auto* typeBox = new QGroupBox(" Certificate Type ", type);
    typeBox->setObjectName("gbCertType");
    auto* typeBoxLayout = new QVBoxLayout(typeBox);
    rgCertType = new QButtonGroup(this);
    rgCertType->setObjectName("rgCertType");
    // The ids 0 to 3 are used as TVPNCertKind values and as indices into pcCertProperties, so the
    // file pages below must be added in this order: private key, peer, authority, PKCS12.
    for (int kind = 0; kind < 4; ++kind) {
        auto* item = new QRadioButton(AnsiToQString(CertificateCategoryCaption(kind)), typeBox);
        rgCertType->addButton(item, kind);
        typeBoxLayout->addWidget(item);
    }
    typeLayout->addWidget(typeBox);
    typeLayout->addStretch();
    AddPage(type, "Certificate type");

    auto* properties = new QWidget;
    properties->setObjectName("tsCertProperties");
    auto* propertiesLayout = new QVBoxLayout(properties);
    // The last wizard page holds one stacked page per kind, of which the chosen one shows.
    pcCertProperties = new QStackedWidget(properties);
    pcCertProperties->setObjectName("pcCertProperties");
    propertiesLayout->addWidget(pcCertProperties, 1);
    propertiesLayout->addWidget(new QLabel("* All files will be sent when you click on \"Finish\".", properties));

    tsPrivateKey = NewFilePage("tsPrivateKey", "Private key properties");
    bCertFileName = AddFile(tsPrivateKey, edCertFileName, "edCertFileName", "bCertFileName",
                            "Certificate file name: *", 2);
    bPrivKeyFileName = AddFile(tsPrivateKey, edPrivKeyFileName, "edPrivKeyFileName", "bPrivKeyFileName",
                               "Private key file name: *", 5);
    tsPrivateKey->layout()->addWidget(new QLabel("You can select only a unencrypted private key.", tsPrivateKey));

    tsPeerCertificate = NewFilePage("tsPeerCertificate", "Peer certificate properties");
    bPeerCertFileName = AddFile(tsPeerCertificate, edPeerCertFileName, "edPeerCertFileName", "bPeerCertFileName",
                                "Certificate file name: *", 2);

    // Built by hand rather than with NewFilePage because the warning has to stand above the title.
    // It must still be added between the peer and the PKCS12 page to get index 2.
    tsCACertificate = new QWidget;
    tsCACertificate->setObjectName("tsCACertificate");
    auto* caLayout = new QVBoxLayout(tsCACertificate);
    auto* notice = new QLabel("Warning : All certificates that are delivered by this authority will be trusted.",
                              tsCACertificate);
    notice->setWordWrap(true);
    caLayout->addWidget(notice);
    caLayout->addWidget(new QLabel("<b>Certification authority properties</b>", tsCACertificate));
    bCACertFileName = AddFile(tsCACertificate, edCACertFileName, "edCACertFileName", "bCACertFileName",
                              "Certificate file name: *", 2);
    bCACRLFileName = AddFile(tsCACertificate, edCACRLFileName, "edCACRLFileName", "bCACRLFileName",
                             "Certificate Revocation List: *", 6);
    caLayout->addStretch();
    pcCertProperties->addWidget(tsCACertificate);

    tsPKCS12 = NewFilePage("tsPKCS12", "PKCS12 container properties");
    bPKCS12FileName = AddFile(tsPKCS12, edPKCS12FileName, "edPKCS12FileName", "bPKCS12FileName",
                              "PKCS12 file name: *", 7);
    tsPKCS12->layout()->addWidget(new QLabel("Password to open PKCS12 container:", tsPKCS12));
    edPKCS12Password = new QLineEdit(tsPKCS12);
    edPKCS12Password->setObjectName("edPKCS12Password");
    edPKCS12Password->setEchoMode(QLineEdit::Password);
    tsPKCS12->layout()->addWidget(edPKCS12Password);
    // The stretch goes in last so that it stays below the rows added since NewFilePage; the
    // authority page has its own already.
    for (QWidget* page : {tsPrivateKey, tsPeerCertificate, tsPKCS12})
        static_cast<QVBoxLayout*>(page->layout())->addStretch();
    AddPage(properties, "Certificate properties");

    // The first page can be left only with a name, so the later pages can count on one.
    connect(edCertName, &QLineEdit::textChanged, this, [this] { bNext->setEnabled(!edCertName->text().isEmpty()); });
    edCertName->installEventFilter(this);
    // idClicked comes from the user's clicks only; SelectKind therefore switches the page itself.
    connect(rgCertType, &QButtonGroup::idClicked, this, [this](int kind) { pcCertProperties->setCurrentIndex(kind); });
    // The revocation list's edit is left out because it has no part in the rules of UpdateNext.
    for (QLineEdit* edit : {edCertFileName, edPrivKeyFileName, edPeerCertFileName, edCACertFileName,
                            edPKCS12FileName, edPKCS12Password})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateNext(); });
    // A kind is checked from the start, so the second page needs no test of its own.
    SelectKind(TVPNCertKind::ckPrivateKey);
    bNext->setEnabled(false);
    resize(620, 400);
}

QWidget* TVPNCertificateWizard::NewFilePage(const char* name, const char* title)
{
    auto* page = new QWidget;
    page->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QString("<b>%1</b>").arg(title), page));
    pcCertProperties->addWidget(page);
    return page;
}

// Adds a caption and a row with an edit and its browse button. The edit is returned through the
// reference, which sets the wizard's member, and the button is the result. The page must already
// have its layout, as NewFilePage gives it.
TButtonEllipsis* TVPNCertificateWizard::AddFile(QWidget* page, QLineEdit*& edit, const char* editName,
                                                const char* buttonName, const char* caption, int filterMessage)
{
    page->layout()->addWidget(new QLabel(caption, page));
    auto* row = new QWidget(page);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(row);
    edit->setObjectName(editName);
    SetEditHoldsPath(edit);   // a file name: it keeps every letter
    auto* button = new TButtonEllipsis(row);
    button->setObjectName(buttonName);
    button->setFixedWidth(28);
    button->SetEllipsisDialog(edOpenFile);
    button->FileFilter = Message(filterMessage);
    button->SetAssociate(edit);
    rowLayout->addWidget(edit, 1);
    rowLayout->addWidget(button);
    page->layout()->addWidget(row);
    // The file is examined only if the dialog changed the value; cancelling it neither repeats a
    // check nor shows an error again.
    button->OnClick = [this, button](QObject*) {
        if (button->ValueChanged)
            FileChosen(button);
    };
    return button;
}

// Keeps the radio button and the file page together. The kind must be one of the four with a
// button, otherwise button() gives null.
void TVPNCertificateWizard::SelectKind(TVPNCertKind kind)
{
    const int index = static_cast<int>(kind);
    rgCertType->button(index)->setChecked(true);
    pcCertProperties->setCurrentIndex(index);
}

void TVPNCertificateWizard::showEvent(QShowEvent* event)
{
    // Focus is set after the base has shown the window, so that typing starts in the name.
    TforCustomWizard::showEvent(event);
    edCertName->setFocus();
}

// Swallows a refused character as it is typed into the name: a space or "*" beeps and does not
// arrive, a letter goes through. Keys that yield no text, such as the arrows, have size 0 and
// pass.
bool TVPNCertificateWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edCertName && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && kRefusedNameChars.contains(typed[0])) {
            QApplication::beep();
            return true;
        }
    }
    return TforCustomWizard::eventFilter(watched, event);
}

void TVPNCertificateWizard::PageChanged(int index)
{
    TforCustomWizard::PageChanged(index);
    // Next is enabled by default on a page change, and UpdateNext then restricts it on the last
    // page. Going back to the name page is fine with this, because a name was needed to leave it.
    bNext->setEnabled(true);
    UpdateNext();
}

// Called on each page change, edit and file choice; before the last page it leaves the button
// alone.
void TVPNCertificateWizard::UpdateNext()
{
    // The rules are those of the properties page, the last one.
    if (!IsLastPage())
        return;
    const QWidget* page = pcCertProperties->currentWidget();
    // For a private key the certificate file must exist, while the key file may be left empty. A
    // key path that is filled in but names no file blocks Finish. An authority needs just its
    // certificate, and a container needs its file and a password.
    if (page == tsPrivateKey)
        bNext->setEnabled(IsFile(bCertFileName) && (IsFile(bPrivKeyFileName) || edPrivKeyFileName->text().isEmpty()));
    else if (page == tsPeerCertificate)
        bNext->setEnabled(IsFile(bPeerCertFileName));
    else if (page == tsCACertificate)
        bNext->setEnabled(IsFile(bCACertFileName));
    else
        bNext->setEnabled(IsFile(bPKCS12FileName) && !edPKCS12Password->text().isEmpty());
}

// Examines the file just picked and empties its edit when it is of the wrong sort. A PKCS12
// container matches no branch, so for it only the rules of UpdateNext apply.
void TVPNCertificateWizard::FileChosen(TButtonEllipsis* button)
{
    if (button == bCertFileName) {
        // A private key entry takes an end-entity certificate; an authority's certificate is
        // refused with message 470.
        if (CertificateType(bCertFileName->Path().c_str()) != CERT_END_ENTITY)
            Refuse(edCertFileName, 470);
    } else if (button == bPrivKeyFileName) {
        // The key is compared with the certificate, so there is nothing to examine until a
        // certificate file is given.
        if (!IsFile(bCertFileName))
            return;
        const int format = PrivateKeyFormat(bPrivKeyFileName->Path().c_str());
        const int coherence =
            CoherenceInKprvCertFile(bPrivKeyFileName->Path().c_str(), bCertFileName->Path().c_str());
        // The key is refused if it cannot be read, is not a key, or does not belong to the
        // certificate. Both results are logged, since the user sees the same message 472 for all
        // three.
        if (format == CERT_ERR_NOT_KEY || format == CERT_ERR_KEY_READ || coherence != CERT_KEY_MATCHES) {
            const char* source = "TVPNCertificateWizard.bPrivKeyFileNameClick";
            LogResult(source, "SEALIB_PrivateKeyFormat-> %d", format);
            LogResult(source, "SEALIB_CoherenceInKprvCertFile-> %d", coherence);
            Refuse(edPrivKeyFileName, 472);
        }
    } else if (button == bPeerCertFileName || button == bCACertFileName) {
        // Both buttons share the test with opposite expectations: a peer needs an end-entity
        // certificate (message 470 otherwise), an authority a CA certificate (message 471).
        const bool peer = button == bPeerCertFileName;
        QLineEdit* edit = peer ? edPeerCertFileName : edCACertFileName;
        const int type = CertificateType(button->Path().c_str());
        if (type != (peer ? CERT_END_ENTITY : CERT_AUTHORITY)) {
            LogResult(peer ? "TVPNCertificateWizard.bPeerCertFileNameClick"
                           : "TVPNCertificateWizard.bCACertFileNameClick",
                      "SEALIB_CertificateType -> %d", type);
            Refuse(edit, peer ? 470 : 471);
        }
    } else if (button == bCACRLFileName) {
        const int format = CrlFormat(bCACRLFileName->Path().c_str());
        // Just these two results refuse the list; any other value is taken as a usable format.
        if (format == CERT_ERR_READ || format == CERT_ERR_NOT_CRL) {
            LogResult("TVPNCertificateWizard.bCACRLFileNameClick", "SEALIB_CrlFormat-> %d", format);
            Refuse(edCACRLFileName, 473);
        }
    }
    // Runs after refusals too, so the button reflects an edit that was just emptied.
    UpdateNext();
}

void TVPNCertificateWizard::NextClicked(bool finish)
{
    // Only Finish needs work here; the checks for moving between pages are in the button's enabled
    // state.
    if (!finish)
        return;
    const std::string name = QStringToAnsi(edCertName->text());
    // Without a NameTest any name is accepted. A refused name takes the user back to the first
    // page with the other answers kept.
    if (NameTest && !NameTest(name)) {
        ZelShowMessageFmt(Message(465), {name}, kMessageError);
        ShowPage(0);
        edCertName->setFocus();
        return;
    }
    accept();
}

void TVPNCertificateWizard::Collect(TCertificate& entry) const
{
    // The entry comes in with the caller's values, so kind and second file are reset first. The
    // peer branch does not write SecondFile and relies on it being empty.
    entry.CertKind = TVPNCertKind::ckPrivateKey;
    entry.SecondFile.clear();
    entry.SetName(QStringToAnsi(edCertName->text()));
    entry.Comment = QStringToAnsi(edComment->text());
    // checkedId is -1 when no button is checked; max turns that into 0, the private key.
    entry.CertKind = static_cast<TVPNCertKind>(std::max(rgCertType->checkedId(), 0));
    switch (entry.CertKind) {
    case TVPNCertKind::ckPrivateKey:
        entry.CertFile = bCertFileName->Path();
        // SecondFile depends on the kind: the key file's path here, the revocation list's path for
        // an authority, and the password itself for a PKCS12 container. An empty path means the
        // optional file was not given.
        entry.SecondFile = bPrivKeyFileName->Path().Bytes();
        break;
    case TVPNCertKind::ckPeer:
        entry.CertFile = bPeerCertFileName->Path();
        break;
    case TVPNCertKind::ckCA:
        entry.CertFile = bCACertFileName->Path();
        entry.SecondFile = bCACRLFileName->Path().Bytes();
        break;
    case TVPNCertKind::ckPKCS12:
        entry.CertFile = bPKCS12FileName->Path();
        entry.SecondFile = QStringToAnsi(edPKCS12Password->text());
        break;
    }
}

// The kind in entry preselects the type, and the remaining fields are filled only on acceptance; a
// cancelled wizard leaves entry as it was.
bool RunCertificateWizard(TCertificate& entry, const std::function<bool(const std::string&)>& nameTest)
{
    TVPNCertificateWizard wizard(QApplication::activeWindow());
    // Set before exec, because NextClicked calls it while the wizard is still open.
    wizard.NameTest = nameTest;
    // A kind of PKCS12 or above is not preselected; the wizard then stays on the private key
    // chosen by its constructor.
    if (entry.CertKind < TVPNCertKind::ckPKCS12)
        wizard.SelectKind(entry.CertKind);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    wizard.Collect(entry);
    return true;
}
