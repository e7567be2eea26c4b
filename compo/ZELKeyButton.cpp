/*
 * Asks for one secret key in a modal form and keeps it in two forms, as bytes and as hexadecimal
 * digits. A click lets OnClick adjust the key item, builds the form from that item and, on OK,
 * passes KeyText to SetPassword, which derives both forms again. The key goes into the edit and
 * back as Latin-1, one character per byte, so a length counted on the bytes matches what was
 * typed.
 */
#include "compo/ZELKeyButton.h"

#include "compo/ZELHexa.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cctype>

namespace {

const char kHexDigits[] = "0123456789abcdef";

// The loop variable is unsigned so that a byte above 127 does not give a negative index into
// kHexDigits. The byte 0x4B splits into 4 and 11 and gives "4b".
std::string ToHex(const std::string& text)
{
    std::string hex;
    for (unsigned char c : text) {
        hex.push_back(kHexDigits[c >> 4]);
        hex.push_back(kHexDigits[c & 15]);
    }
    return hex;
}

} // namespace

// The digits are kept exactly as given, so their letter case stays until SetPassword next rebuilds
// them in lower case.
void TZELKeyItem::SetPasswordHex(const std::string& hex)
{
    passwordHex_ = hex;
    password_ = HexToText(hex);
}

void TZELKeyItem::SetPassword(const std::string& text)
{
    password_ = text;
    passwordHex_ = ToHex(text);
}

TZELKeyForm::TZELKeyForm(const TZELKeyItem& key, TZELKeyFormat format, QWidget* owner)
    : TforBasic(owner)
    , forcedLength_(key.ForcedLength)
{
    setObjectName("TZELKeyForm");
    setWindowTitle(key.Mode == kmPSK ? "Pre-shared key" : "Key");
    auto* grid = new QGridLayout(ClientArea());
    labKey = new QLabel("&Key:", ClientArea());
    labKey->setObjectName("labKey");
    edKey = new QLineEdit(ClientArea());
    edKey->setObjectName("edKey");
    edKey->setEchoMode(QLineEdit::Password);
    edKey->setMinimumWidth(320);
    labKey->setBuddy(edKey);
    cbFormat = new QComboBox(ClientArea());
    cbFormat->setObjectName("cbFormat");
    cbFormat->addItems({"ASCII", "Hexadecimal"});
    cbFormat->setCurrentIndex(format == kfHEX ? 1 : 0);
    cbShowKey = new QCheckBox("&Show the key", ClientArea());
    cbShowKey->setObjectName("cbShowKey");
    labLength = new QLabel(ClientArea());
    labLength->setObjectName("labLength");
    grid->addWidget(labKey, 0, 0);
    grid->addWidget(edKey, 0, 1);
    grid->addWidget(cbFormat, 0, 2);
    grid->addWidget(cbShowKey, 1, 1);
    grid->addWidget(labLength, 2, 0, 1, 3);
    // Filled before the signals are connected, so no handler runs on the half-built form; the
    // UpdateState call at the end sets the first state of OK.
    edKey->setText(QString::fromLatin1(format == kfHEX ? key.PasswordHex() : key.Password()));
    if (forcedLength_ > 0)
        labLength->setText(QString("The key must be %1 characters long (%2 bits).").arg(forcedLength_).arg(forcedLength_ * 8));
    connect(cbShowKey, &QCheckBox::toggled, this,
            [this](bool shown) { edKey->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password); });
    // The index is already the new one while the edit still holds the old format. Index 1
    // therefore means that characters must be encoded: "AB" becomes "4142".
    connect(cbFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        const std::string text = edKey->text().toLatin1().toStdString();
        // The key keeps its value: its digits become characters or back, a character being one byte.
        if (index == 1) {
            TZELKeyItem item;
            item.SetPassword(text);
            edKey->setText(QString::fromLatin1(item.PasswordHex()));
        } else {
            edKey->setText(QString::fromLatin1(HexToText(text)));
        }
        // setText emits textChanged only when the text differs, so this call refreshes OK when the
        // conversion leaves the text as it was, as with an empty key.
        UpdateState();
    });
    connect(edKey, &QLineEdit::textChanged, this, [this] { UpdateState(); });
    UpdateState();
}

std::string TZELKeyForm::KeyText() const
{
    const std::string typed = edKey->text().toLatin1().toStdString();
    return cbFormat->currentIndex() == 1 ? HexToText(typed) : typed;
}

void TZELKeyForm::UpdateState()
{
    const QString typed = edKey->text();
    bool valid = true;
    if (cbFormat->currentIndex() == 1)
        for (QChar c : typed)
            valid = valid && c.unicode() < 128 && std::isxdigit(c.unicode());
    // The decoded bytes are counted, not the typed digits: a forced length of 16 takes 16
    // characters or 32 hexadecimal digits.
    const int length = static_cast<int>(KeyText().size());
    bOK->setEnabled(valid && (forcedLength_ <= 0 || length == forcedLength_));
}

TZELKeyButton::TZELKeyButton(QWidget* parent)
    : TCustomZELButton(parent)
{
    setText("&Key...");
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TZELKeyButton::Click()
{
    if (OnClick)
        OnClick(this);
    // Built after OnClick because the constructor copies the forced length and reads the mode, so
    // later changes to Key would not reach the form.
    TZELKeyForm form(Key, Format, window());
    if (form.exec() != mrOk)
        return;
    Key.SetPassword(form.KeyText());
    if (OnChange)
        OnChange(this);
}
