/*
 * Wraps the connection form in a fixed-size dialog and passes values straight between the caller
 * and the form's fields, keeping no copy of its own. The getters return whatever the fields hold
 * at the time of the call, neither trimmed nor checked. The translated texts are set on
 * construction and again on each language change.
 */
#include "crosspgui/datasource/DirectConnectDialog.h"

#include "crosspgui/datasource/DirectConnectWidget.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

DirectConnectDialog::DirectConnectDialog(QWidget* parent)
    : BasicDialog(parent)
    , form(new DirectConnectWidget)
{
    setWidget(form);
    setFixedSize(250, 150);
    retranslate();
}

void DirectConnectDialog::retranslate()
{
    setWindowTitle(tr("Direct connection"));
    setButtonText(1, tr("Connect"));
}

void DirectConnectDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BasicDialog::changeEvent(event);
}

QString DirectConnectDialog::address() const
{
    return form->leAddress->text();
}

QString DirectConnectDialog::login() const
{
    return form->leLogin->text();
}

QString DirectConnectDialog::password() const
{
    return form->lePassword->text();
}

bool DirectConnectDialog::readOnly() const
{
    return form->cbReadOnly->isChecked();
}

void DirectConnectDialog::setAddress(const QString& address)
{
    form->leAddress->setText(address);
}

void DirectConnectDialog::setLogin(const QString& login)
{
    form->leLogin->setText(login);
}

void DirectConnectDialog::setReadOnly(bool readOnly)
{
    form->cbReadOnly->setChecked(readOnly);
}

void DirectConnectDialog::setFocusOnPassword(bool focus)
{
    // Only stored here and read by showEvent(), so it has to be set before the dialog is shown.
    focusPassword = focus;
}

void DirectConnectDialog::showEvent(QShowEvent* event)
{
    BasicDialog::showEvent(event);
    // Comes after the base class has handled the event, so that the focus set here is the last one
    // this handler sets.
    if (focusPassword)
        form->lePassword->setFocus(Qt::OtherFocusReason);
}
