/*
 * Hosts the settings form in a BasicDialog without margins, opens it at 550 by 350, and sets the
 * translated title again when the application's language changes.
 */
#include "crosspgui/tools/SettingsFormDialog.h"

#include "crosspgui/tools/SettingsFormWidget.h"

#include <QEvent>
#include <QLayout>

SettingsFormDialog::SettingsFormDialog(QWidget* parent)
    : BasicDialog(parent)
{
    setWidget(new SettingsFormWidget);
    setWindowTitle(tr("Settings"));
    layout()->setContentsMargins(0, 0, 0, 0);
    layout()->setSpacing(2);
    resize(550, 350);
}

void SettingsFormDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Settings"));
    else
        BasicDialog::changeEvent(event);
}
