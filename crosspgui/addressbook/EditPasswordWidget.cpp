#include "crosspgui/addressbook/EditPasswordWidget.h"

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
    labels->addWidget(new QLabel(tr("Enter your password:"), this));
    labels->addWidget(new QLabel(tr("Confirmation:"), this));
    auto* fields = new QVBoxLayout;
    passwordEdit = new QLineEdit(initialText, this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    confirmationEdit = new QLineEdit(initialText, this);
    confirmationEdit->setObjectName(QStringLiteral("confirmationEdit"));
    confirmationEdit->setEchoMode(QLineEdit::Password);
    fields->addWidget(passwordEdit);
    fields->addWidget(confirmationEdit);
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
        if (!passwordEdit->text().isEmpty())
            return true;
        MessageDialogs::error(this, tr("Password cannot be empty"));
    } else {
        MessageDialogs::error(this, tr("Passwords don't match"));
        passwordEdit->clear();
        confirmationEdit->clear();
    }
    passwordEdit->setFocus(Qt::OtherFocusReason);
    return false;
}
