/*
 * Lays out a label and one masked field that starts with the given text; password() returns
 * whatever the field holds at the time of the call, even nothing.
 */
#include "crosspgui/addressbook/PasswordWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

PasswordWidget::PasswordWidget(const QString& initialText)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(new QLabel(tr("Password:"), this));
    passwordEdit = new QLineEdit(initialText, this);
    passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    layout->addWidget(passwordEdit);
}

QString PasswordWidget::password() const
{
    return passwordEdit->text();
}
