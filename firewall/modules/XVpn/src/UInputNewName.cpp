#include "firewall/modules/XVpn/src/UInputNewName.h"

#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::string MaxLengthText()
{
    return GlobalTranslationContainer().GetMessageFmt(2072, {std::to_string(TFInputNewName::kMaxNameLength)});
}

} // namespace

const std::vector<char>& TFInputNewName::ForbiddenChars()
{
    static const std::vector<char> chars = {'"', '\t', '&', '~', '|', '=', '*', '<', '>', '!', '(', ')', '\\', '$',
        '%', '?', '\'', '`', '@', ' ', ',', '\r', '\n', '#', ' '};
    return chars;
}

TFInputNewName::TFInputNewName(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("FInputNewName");
    setWindowTitle("Enter new name");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    aizInputName = new TZelInfoZone(this);
    aizInputName->setObjectName("aizInputName");
    aizInputName->SetCaption("The name can not be empty, have space or containing the following chars :");
    aizInputName->setMinimumWidth(340);
    aizInputName->setFixedHeight(84);
    layout->addWidget(aizInputName);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("Name :", this);
    label->setObjectName("lblName");
    edNewName = new QLineEdit(this);
    edNewName->setObjectName("edNewName");
    label->setBuddy(edNewName);
    row->addWidget(label);
    row->addWidget(edNewName, 1);
    layout->addLayout(row);
    AddOkCancelRow(layout, this, "OK", bOK, bCancel);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* translator = new TTranslator(this);
    translator->AttachToRepository();
    translator->Translate();
}

void TFInputNewName::BuildInfoText()
{
    std::string chars;
    auto add = [&](char c) { chars += (chars.empty() ? "" : ", ") + std::string(1, c); };
    for (char c : ForbiddenChars()) {
        if (static_cast<unsigned char>(c) > ' ')
            add(c);
    }
    for (char c : extra_) {
        if (c != ' ')
            add(c);
    }
    // The characters are shown as text, never read as markup.
    aizInputName->SetCaption(aizInputName->Caption() + "\r\n<font name=\"courrier new\">"
                             + QStringToAnsi(AnsiToQString(chars).toHtmlEscaped())
                             + "</font>\r\n" + MaxLengthText());
}

bool TFInputNewName::Accepts(const std::string& name, const std::vector<char>& extra, int& message)
{
    auto holds = [&](const std::vector<char>& chars) {
        return std::any_of(chars.begin(), chars.end(), [&](char c) { return name.find(c) != std::string::npos; });
    };
    message = 0;
    if (name.empty() || holds(ForbiddenChars()) || holds(extra))
        message = 99;
    else if (name.size() > kMaxNameLength)
        message = 2072;
    return message == 0;
}

void TFInputNewName::bOKClick()
{
    int message = 0;
    if (Accepts(QStringToAnsi(edNewName->text()), extra_, message)) {
        accept();
        return;
    }
    ZelShowMessage(message == 99 ? GlobalTranslationContainer().GetMessage(99) : MaxLengthText(), kMessageWarning,
        taCenter, true);
}

bool InputNewName(std::string& name, const std::vector<char>& extraChars)
{
    TFInputNewName dialog;
    dialog.SetExtraChars(extraChars);
    dialog.BuildInfoText();
    dialog.edNewName->setText(AnsiToQString(name));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = QStringToAnsi(dialog.edNewName->text());
    return true;
}
