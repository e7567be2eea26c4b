/*
 * Shows two masked fields that start with the same text and accepts them only when they agree,
 * hold something and pass the pass phrase check. The password is read from the first field alone,
 * so it counts as confirmed only after validate() has returned true.
 */
#include "crosspgui/addressbook/EditPasswordWidget.h"

#include "commonlib/AnsiField.h"
#include "commonlib/AnsiText.h"
#include "crosspgui/common/MessageDialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

EditPasswordWidget::EditPasswordWidget(const QString& initialText)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* labels = new QVBoxLayout;
    auto* fields = new QVBoxLayout;
    passwordEdit = new QLineEdit(initialText, this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    // Filled like the first field, so an initial text left untouched passes the comparison without
    // being typed again.
    confirmationEdit = new QLineEdit(initialText, this);
    confirmationEdit->setObjectName(QStringLiteral("confirmationEdit"));
    confirmationEdit->setEchoMode(QLineEdit::Password);
    // Each label as high as its field, so that the two columns keep to the
    // same rows; room the window has beyond them stays below the rows.
    for (QLineEdit* field : {passwordEdit, confirmationEdit}) {
        auto* label = new QLabel(field == passwordEdit ? tr("Enter your password:") : tr("Confirmation:"), this);
        label->setFixedHeight(field->sizeHint().height());
        labels->addWidget(label);
        fields->addWidget(field);
    }
    labels->addStretch();
    fields->addStretch();
    layout->addLayout(labels);
    layout->addLayout(fields);
}

QString EditPasswordWidget::password() const
{
    return passwordEdit->text();
}

bool EditPasswordWidget::validate()
{
    if (passwordEdit->text() == confirmationEdit->text()) {
        const std::string refusal = NewPassPhraseRefusal(passwordEdit->text(), tr("Password"));
        // Tested before the refusal, so an empty text gets its own message whatever the pass
        // phrase check says of it.
        if (passwordEdit->text().isEmpty())
            MessageDialogs::error(this, tr("Password cannot be empty"));
        else if (!refusal.empty())
            MessageDialogs::error(this, AnsiToQString(refusal));
        else
            return true;
    } else {
        MessageDialogs::error(this, tr("Passwords don't match"));
        // Masked text does not show which field was mistyped, so both start afresh; after the
        // other refusals the texts stay for correction.
        passwordEdit->clear();
        confirmationEdit->clear();
    }
    passwordEdit->setFocus(Qt::OtherFocusReason);
    return false;
}
