#include "compo/FPassword.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "compo/OkCancelButtons.h"
#include "compo/Translator.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// The characters no field of a command may hold.
constexpr char kForbiddenChars[] = "\"\t";

QLabel* namedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* passwordEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QWidget* namedPanel(QWidget* parent, const char* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    return panel;
}

} // namespace

TdlgPassword::TdlgPassword(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("dlgPassword");
    setWindowTitle("Password");
    auto* layout = new QVBoxLayout(this);

    // The length hint stands 3 pixels below the first entry.
    auto* entry = new QGridLayout;
    entry->setVerticalSpacing(3);
    labPassword1 = namedLabel(this, "labPassword1", "Enter password :");
    ePassword1 = passwordEdit(this, "ePassword1");
    labPassword1->setBuddy(ePassword1);
    entry->addWidget(labPassword1, 0, 0);
    entry->addWidget(ePassword1, 0, 1);
    panHelp = namedPanel(this, "panHelp");
    auto* helpLayout = new QHBoxLayout(panHelp);
    helpLayout->setContentsMargins(0, 0, 0, 0);
    stHelp = namedLabel(panHelp, "stHelp", "");
    helpLayout->addWidget(stHelp);
    entry->addWidget(panHelp, 1, 1);
    layout->addLayout(entry);

    panConfirm = namedPanel(this, "panConfirm");
    auto* confirmLayout = new QHBoxLayout(panConfirm);
    confirmLayout->setContentsMargins(0, 0, 0, 0);
    labPassword2 = namedLabel(panConfirm, "labPassword2", "Confirm :");
    ePassword2 = passwordEdit(panConfirm, "ePassword2");
    labPassword2->setBuddy(ePassword2);
    confirmLayout->addWidget(labPassword2);
    confirmLayout->addWidget(ePassword2);
    layout->addWidget(panConfirm);

    PanHelpPassword = namedPanel(this, "PanHelpPassword");
    auto* zoneLayout = new QVBoxLayout(PanHelpPassword);
    zoneLayout->setContentsMargins(0, 0, 0, 0);
    izHelpText = new TZelInfoZone(PanHelpPassword);
    izHelpText->setObjectName("izHelpText");
    izHelpText->setFrameShape(QFrame::NoFrame);
    zoneLayout->addWidget(izHelpText);
    layout->addWidget(PanHelpPassword);

    auto* buttons = new QHBoxLayout;
    std::tie(btOK, btCancel) = AddOkCancelButtons(this, buttons);
    layout->addLayout(buttons);

    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    connect(ePassword1, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(ePassword2, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(btOK, &QPushButton::clicked, this, [this] { btOKClick(); });
}

std::string TdlgPassword::Password() const
{
    return QStringToAnsi(ePassword1->text());
}

void TdlgPassword::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TdlgPassword::FormShow()
{
    Translator->Translate();
    textNoMatch_ = Translator->TranslateText("The passwords do not match.");
    textMinLength_ = Translator->TranslateText("(%d chars or more)");
    textCharNotAllowed_ = Translator->TranslateText("Char %s is not allowed in password!");

    panConfirm->setVisible(Confirm);
    panHelp->setVisible(MinLength > 0);
    stHelp->setText(MinLength > 0 ? AnsiToQString(LengthHint()) : QString());
    PanHelpPassword->setVisible(!HelpText.empty());
    izHelpText->SetCaption(HelpText);
    // Both entries start at the same place, whatever the language of their labels.
    const int labelWidth = std::max(labPassword1->sizeHint().width(), labPassword2->sizeHint().width());
    labPassword1->setFixedWidth(labelWidth);
    labPassword2->setFixedWidth(labelWidth);
    UpdateOkButton();
    ePassword1->setFocus();
}

std::string TdlgPassword::LengthHint() const
{
    try {
        return Format(textMinLength_, { MinLength });
    } catch (const EConvertError& error) {
        DebugWriteLog("TdlgPassword", "The length hint \"" + textMinLength_ + "\" is no format: " + error.what() + "\r\n", 0);
        return Format("(%d chars or more)", { MinLength });
    }
}

void TdlgPassword::UpdateOkButton()
{
    const bool match = !Confirm || ePassword1->text() == ePassword2->text();
    const bool longEnough = MinLength <= 0 || ePassword1->text().size() >= MinLength;
    btOK->setEnabled(match && longEnough);
}

void TdlgPassword::btOKClick()
{
    if (!WindowTextFitsAnsi(this))
        return;
    if (NewPassPhrase) {
        const std::string refusal = NewPassPhraseRefusal(ePassword1->text(), QStringLiteral("Pass phrase"));
        if (!refusal.empty()) {
            ZelShowMessage(refusal, kMessageError);
            ePassword1->setFocus();
            return;
        }
    }
    const std::string first = Password();
    const size_t forbidden = first.find_first_of(kForbiddenChars);
    if (forbidden != std::string::npos) {
        ZelShowMessageFmt(textCharNotAllowed_, { FormatArg(first[forbidden]) }, kMessageError);
        ePassword1->setFocus();
        return;
    }
    if (Confirm && ePassword1->text() != ePassword2->text()) {
        ZelShowMessage(textNoMatch_, kMessageError);
        return;
    }
    accept();
}

namespace {

bool RunPasswordDialog(TdlgPassword& dialog, const std::string& caption, std::string& password,
    TTranslatorRepository* repository)
{
    dialog.Translator->SetRepository(repository);
    if (!caption.empty())
        dialog.setWindowTitle(AnsiToQString(caption));
    if (dialog.exec() != mrOk)
        return false;
    password = dialog.Password();
    return true;
}

} // namespace

bool ShowPasswordDialog(const std::string& caption, std::string& password, bool confirm,
    TTranslatorRepository* repository, int minLength, const std::string& helpText)
{
    TdlgPassword dialog;
    dialog.Confirm = confirm;
    dialog.MinLength = minLength;
    dialog.HelpText = helpText;
    return RunPasswordDialog(dialog, caption, password, repository);
}

bool ShowNewPassPhraseDialog(const std::string& caption, std::string& phrase, TTranslatorRepository* repository)
{
    TdlgPassword dialog;
    dialog.Confirm = true;
    dialog.NewPassPhrase = true;
    return RunPasswordDialog(dialog, caption, phrase, repository);
}
