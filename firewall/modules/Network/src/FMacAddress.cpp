#include "firewall/modules/Network/src/FMacAddress.h"

#include "compo/Translator.h"
#include "compo/ZelControls.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

TforMacAddress::TforMacAddress(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("forMacAddress");
    setWindowTitle("Mac Address");
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QHBoxLayout;
    for (size_t i = 0; i < edFields.size(); ++i) {
        if (i > 0)
            fields->addWidget(new QLabel(":", this));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("edField%1").arg(i + 1));
        edit->setMaxLength(2);
        edit->setAlignment(Qt::AlignCenter);
        edit->setFixedWidth(36);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,2}"), edit));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, i, edit](const QString& text) {
            if (text != text.toUpper()) {
                edit->setText(text.toUpper());
            }
            if (text.size() == 2 && i + 1 < edFields.size())
                edFields[i + 1]->setFocus();
        });
        edFields[i] = edit;
        fields->addWidget(edit);
    }
    layout->addLayout(fields);
    AddOkCancelRow(layout, this, "&OK", bOK, bCancel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(bOK, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Only the caption and the two buttons have texts to translate.
    AttachTranslator(this, "Translator",
                     [this](TTranslator&, QObject* component) {
                         return component == this || component == bOK || component == bCancel;
                     });
}

void TforMacAddress::SetText(const std::string& text)
{
    const std::string trimmed = Trim(text);
    const size_t separator = trimmed.find_first_of(":-");
    if (trimmed.empty() || separator != 2 || !IsHexDigit(trimmed[0]) || !IsHexDigit(trimmed[1]))
        return;
    size_t field = 0;
    for (const QString& piece : AnsiToQString(trimmed).split(QRegularExpression("[:-]"))) {
        if (field >= edFields.size())
            break;
        edFields[field]->setText((edFields[field]->text() + piece.trimmed()).left(2).toUpper());
        ++field;
    }
}

std::string TforMacAddress::Address() const
{
    std::vector<std::string> parts;
    for (const QLineEdit* edit : edFields) {
        std::string part = Trim(QStringToAnsi(edit->text().toUpper()));
        if (part.size() == 1)
            part = "0" + part;
        parts.push_back(part.empty() ? "00" : part);
    }
    return Format("%s:%s:%s:%s:%s:%s", {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]});
}

void TforMacAddress::Paste()
{
    for (QLineEdit* edit : edFields)
        edit->clear();
    SetText(QStringToAnsi(QApplication::clipboard()->text()));
}

void TforMacAddress::OkClick()
{
    for (QLineEdit* edit : edFields)
        if (edit->text().trimmed().isEmpty()) {
            edit->setFocus();
            return;
        }
    accept();
}

bool TforMacAddress::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const auto at = std::find(edFields.begin(), edFields.end(), edit);
    if (!edit || at == edFields.end())
        return QDialog::eventFilter(watched, event);
    const size_t i = size_t(at - edFields.begin());
    if (event->type() == QEvent::FocusIn) {
        QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        Paste();
        return true;
    }
    const bool atStart = edit->cursorPosition() == 0 && !edit->hasSelectedText();
    const bool atEnd = edit->cursorPosition() == edit->text().size() && !edit->hasSelectedText();
    if ((key->key() == Qt::Key_Backspace && i > 0 && edit->text().isEmpty()) ||
        (key->key() == Qt::Key_Left && i > 0 && atStart)) {
        edFields[i - 1]->setFocus();
        return true;
    }
    if (key->key() == Qt::Key_Right && i + 1 < edFields.size() && atEnd) {
        edFields[i + 1]->setFocus();
        return true;
    }
    return false;
}

std::string EditMacAddress(const std::string& text, QWidget* owner)
{
    TforMacAddress dialog(owner ? owner->window() : nullptr);
    dialog.SetText(text);
    return dialog.exec() == QDialog::Accepted ? dialog.Address() : text;
}
