/*
 * Builds a form of four rows, each a label and its field in a grid, and sets the label texts in
 * the current language. The widgets are children of the form, so Qt deletes them with it. The
 * constructor has to create all labels before it calls retranslate(), which uses them unchecked.
 */
#include "crosspgui/datasource/DirectConnectWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The context is named explicitly because the class has no Q_OBJECT macro: tr() would look the
// text up under a base class's name.
QString formText(const char* text)
{
    return QCoreApplication::translate("DirectConnect", text);
}

template <typename W> W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

DirectConnectWidget::DirectConnectWidget()
{
    setObjectName(QStringLiteral("DirectConnect"));
    resize(211, 101);
    auto* grid = named(new QGridLayout(this), "gridLayout");
    grid->setSpacing(6);
    grid->setContentsMargins(4, 4, 4, 4);
    labAddress = named(new QLabel(this), "labAddress");
    labLogin = named(new QLabel(this), "labLogin");
    labPassword = named(new QLabel(this), "labPassword");
    labReadOnly = named(new QLabel(this), "labReadOnly");
    leAddress = named(new QLineEdit(this), "leAddress");
    leLogin = named(new QLineEdit(this), "leLogin");
    lePassword = named(new QLineEdit(this), "lePassword");
    lePassword->setEchoMode(QLineEdit::Password);
    cbReadOnly = named(new QCheckBox(this), "cbReadOnly");
    // The arrays run in parallel: entry i of both makes up grid row i. A further field needs its
    // label at the same index, a higher loop bound and its place in the tab order below.
    QLabel* const labels[] = { labAddress, labLogin, labPassword, labReadOnly };
    QWidget* const fields[] = { leAddress, leLogin, lePassword, cbReadOnly };
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(labels[row], row, 0);
        grid->addWidget(fields[row], row, 1, 1, 2);
        labels[row]->setBuddy(fields[row]);
    }
    setTabOrder(leAddress, leLogin);
    setTabOrder(leLogin, lePassword);
    setTabOrder(lePassword, cbReadOnly);
    retranslate();
}

void DirectConnectWidget::retranslate()
{
    labAddress->setText(formText("Address:"));
    labLogin->setText(formText("Login:"));
    labPassword->setText(formText("Password:"));
    labReadOnly->setText(formText("Read only"));
}

void DirectConnectWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    BasicDialogWidget::changeEvent(event);
}
