/*
 * Creates two push buttons owned by the dialog and wires up Cancel alone.
 */
#include "compo/OkCancelButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

std::pair<QPushButton*, QPushButton*> AddOkCancelButtons(QDialog* dialog, QHBoxLayout* row, const char* okName)
{
    auto* ok = new QPushButton("&OK", dialog);
    ok->setObjectName(okName);
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Cancel", dialog);
    cancel->setObjectName("btCancel");
    // The stretch must come before the buttons: it takes the spare width and so pushes them to the
    // right.
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, cancel};
}
