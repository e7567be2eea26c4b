/*
 * Asks for a password twice, with a hash method, and gives both back once they pass the checks.
 * The two Show functions build the dialog, fill it through Setup and run it; on OK, CloseQuery
 * calls CheckPassword, which copies the fields into password_ and hashName_. Entry 0 of the hash
 * list means no change and leaves the dialog as an empty name. On any other result the caller's
 * values stay as they were.
 */
#include "firewall/modules/ObjectsDB/src/FAuthPassword.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"

#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/DefUsers.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWUserV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace objectsui;

namespace {

// What the user object gets as its hash method when entry 0 is chosen.
constexpr uint8_t kNoHashChange = 6;

} // namespace

TdlgAuthPassword::TdlgAuthPassword(QWidget* owner) : TforBasic(owner)
{
    setObjectName("dlgAuthPassword");
    setWindowTitle("Authentication password");
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(12, 12, 12, 4);
    edPassword = new QLineEdit(ClientArea());
    edPassword->setObjectName("edPassword");
    edPasswordConfirm = new QLineEdit(ClientArea());
    edPasswordConfirm->setObjectName("edPasswordConfirm");
    for (QLineEdit* edit : {edPassword, edPasswordConfirm}) {
        edit->setEchoMode(QLineEdit::Password);
        connect(edit, &QLineEdit::textChanged, this, [this] { edPasswordChange(); });
    }
    labHash = new QLabel("Hash method :", ClientArea());
    labHash->setObjectName("labHash");
    cbHash = new QComboBox(ClientArea());
    cbHash->setObjectName("cbHash");
    // Must stay the first entry: Setup searches from index 1 and CheckPassword turns index 0 into
    // an empty name.
    cbHash->addItem(AnsiToQString(Message(31)));
    for (std::string_view hash : HashMethodWords)
        cbHash->addItem(AnsiToQString(std::string(hash)));
    connect(cbHash, &QComboBox::currentIndexChanged, this, [this] { edPasswordChange(); });
    auto* passwordLabel = new QLabel("Password :", ClientArea());
    passwordLabel->setObjectName("lblPassword");
    auto* confirmLabel = new QLabel("Confirm Password :", ClientArea());
    confirmLabel->setObjectName("lblPasswordConfirm");
    form->addRow(passwordLabel, edPassword);
    form->addRow(confirmLabel, edPasswordConfirm);
    form->addRow(labHash, cbHash);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    resize(300, 209);
}

void TdlgAuthPassword::Setup(const std::string& password, const std::string& hashName, bool hashEnabled,
                             bool firstEntry)
{
    labHash->setEnabled(hashEnabled);
    cbHash->setEnabled(hashEnabled);
    // Stays 0 when firstEntry is set or no entry has the name.
    int selected = 0;
    if (!firstEntry)
        for (int i = 1; i < cbHash->count(); ++i)
            if (SameText(QStringToAnsi(cbHash->itemText(i)), hashName))
                selected = i;
    cbHash->setCurrentIndex(selected);
    edPassword->setText(AnsiToQString(password));
    edPasswordConfirm->setText(AnsiToQString(password));
    // Needed although the fields have change handlers: setText() with the text already there emits
    // nothing, so an empty password would leave the OK button's state unset.
    edPasswordChange();
}

void TdlgAuthPassword::edPasswordChange()
{
    // Runs on each change, so OK is available just while both fields are equal and not empty.
    bOK->setEnabled(!edPassword->text().isEmpty() && edPassword->text() == edPasswordConfirm->text());
}

// The first failing check wins: it focuses its field and shows its message. password_ and
// hashName_ are written after the last check, so a refused attempt leaves them alone.
bool TdlgAuthPassword::CheckPassword()
{
    auto refuse = [](QLineEdit* edit, const std::string& text) {
        edit->setFocus();
        // Without a session UI the input is still refused, just without a message.
        if (ISessionUi* ui = SessionUi())
            ui->ShowMessage(text, 1, 0);
        return false;
    };
    const std::string password = QStringToAnsi(edPassword->text());
    if (password.empty())
        return refuse(edPassword, Message(655));
    if (password != QStringToAnsi(edPasswordConfirm->text()))
        return refuse(edPasswordConfirm, Message(656));
    std::string found;
    // What the check reports in found is inserted into the message.
    if (!HasNoQuoteOrTab(password, found))
        return refuse(edPassword, Format(Message(1459), {found}));
    password_ = password;
    hashName_ = cbHash->currentIndex() == 0 ? std::string() : QStringToAnsi(cbHash->currentText());
    return true;
}

bool TdlgAuthPassword::CloseQuery(int result)
{
    // For OK the checks alone decide; other results are left to the base class.
    if (result == mrOk)
        return CheckPassword();
    return TforBasic::CloseQuery(result);
}

bool ShowAuthPasswordDialog(std::string& password, std::string& hashName, bool hashEnabled)
{
    TdlgAuthPassword dialog(QApplication::activeWindow());
    dialog.Setup(password, hashName, hashEnabled, false);
    if (dialog.exec() != mrOk)
        return false;
    password = dialog.Password();
    hashName = dialog.HashName();
    return true;
}

bool ShowAuthPasswordDialogV2(TFWUserV2& user, bool hashEnabled)
{
    const uint8_t hash = user.GetHashMethod();
    // A method outside the table, such as 6 if the table is that short, gives an empty name
    // instead of an index past its end.
    const std::string hashName = hash < HashMethodWords.size() ? std::string(HashMethodWords[hash]) : std::string();
    TdlgAuthPassword dialog(QApplication::activeWindow());
    dialog.setObjectName("dlgAuthPasswordV2");
    // The last argument starts the list at entry 0 whatever the user's method is, so OK without
    // touching the list stores kNoHashChange.
    dialog.Setup(user.GetPassword(), hashName, hashEnabled, true);
    if (dialog.exec() != mrOk)
        return false;
    user.SetPassword(dialog.Password());
    user.SetHashMethod(dialog.HashName().empty() ? kNoHashChange : ParseHashMethod(dialog.HashName()));
    return true;
}
