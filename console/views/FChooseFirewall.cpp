#include "console/views/FChooseFirewall.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"

#include <QInputDialog>
#include <QPushButton>
#include <QVBoxLayout>

TforChooseFirewall::TforChooseFirewall(std::vector<TClient*> candidates, uint8_t kind,
                                       std::function<TClient*(uint8_t)> newClient, QWidget* owner)
    : TforBasic(owner)
    , candidates_(std::move(candidates))
    , kind_(kind)
    , newClient_(std::move(newClient))
{
    setObjectName("forChooseFirewall");
    setWindowTitle("Choose a client");
    bOK->hide();
    auto* layout = new QVBoxLayout(ClientArea());
    bNewClient = new QPushButton("&New client", ClientArea());
    bNewClient->setObjectName("bNewClient");
    bNewClient->setEnabled(static_cast<bool>(newClient_));
    bSelectAClient = new QPushButton("&Select a client", ClientArea());
    bSelectAClient->setObjectName("bSelectAClient");
    for (QPushButton* button : {bNewClient, bSelectAClient}) {
        button->setMinimumHeight(32);
        layout->addWidget(button);
    }
    layout->addStretch();
    resize(320, 170);
    connect(bNewClient, &QPushButton::clicked, this, &TforChooseFirewall::bNewClientClick);
    connect(bSelectAClient, &QPushButton::clicked, this, &TforChooseFirewall::bSelectAClientClick);
    SelectClient = [this](const std::vector<TClient*>& clients) -> TClient* {
        QStringList names;
        for (const TClient* client : clients)
            names << AnsiToQString(client->Name() + "  (" + client->Address() + ")");
        bool ok = false;
        const QString picked = QInputDialog::getItem(this, "Select a client", "Client:", names, 0, false, &ok);
        const qsizetype at = names.indexOf(picked);
        return ok && at >= 0 ? clients[static_cast<size_t>(at)] : nullptr;
    };
}

void TforChooseFirewall::bNewClientClick()
{
    Chosen = newClient_ ? newClient_(kind_) : nullptr;
    done(Chosen ? Accepted : Rejected);
}

void TforChooseFirewall::bSelectAClientClick()
{
    Chosen = candidates_.empty() ? nullptr : SelectClient(candidates_);
    done(Chosen ? Accepted : Rejected);
}

TClient* ChooseClient(std::vector<TClient*> candidates, uint8_t kind, std::function<TClient*(uint8_t)> newClient,
                      QWidget* parent)
{
    TforChooseFirewall dialog(std::move(candidates), kind, std::move(newClient), parent);
    return dialog.exec() == QDialog::Accepted ? dialog.Chosen : nullptr;
}
