/*
 * Builds a modal form of three radio buttons and turns the outcome into a number: Ask runs the
 * form, Choice maps the checked button, and nothing is shut down here.
 */
#include "firewall/modules/HA/src/FShutDown.h"

#include <QRadioButton>
#include <QVBoxLayout>

TforShutDown::TforShutDown(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forShutDown");
    setWindowTitle("Shutdown");
    auto* layout = new QVBoxLayout(ClientArea());
    rbThis = new QRadioButton("Shut down this appliance", ClientArea());
    rbThis->setObjectName("rbThis");
    rbPeer = new QRadioButton("Shut down its peer", ClientArea());
    rbPeer->setObjectName("rbPeer");
    rbBoth = new QRadioButton("Shut down both appliances of the pair", ClientArea());
    rbBoth->setObjectName("rbBoth");
    rbThis->setChecked(true);
    for (QRadioButton* choice : { rbThis, rbPeer, rbBoth })
        layout->addWidget(choice);
    resize(360, sizeHint().height());
}

int32_t TforShutDown::Choice() const
{
    // The buttons share one parent, so Qt keeps one checked; rbThis needs no test and is the
    // remaining case, 1.
    return rbBoth->isChecked() ? 3 : rbPeer->isChecked() ? 2 : 1;
}

int32_t TforShutDown::Ask()
{
    TforShutDown form;
    return form.exec() == QDialog::Accepted ? form.Choice() : 0;
}
