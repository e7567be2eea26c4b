#pragma once

// The client choice of the topology diagram: a new client, or one of the
// project's clients offered by the caller.

#include "compo/BasicForm.h"

#include <cstdint>
#include <functional>
#include <vector>

class TClient;

class TforChooseFirewall : public TforBasic {
    Q_OBJECT
public:
    // newClient makes a client of the kind and adds it to the project (none when
    // cancelled); without it "&New client" is disabled.
    TforChooseFirewall(std::vector<TClient*> candidates, uint8_t kind, std::function<TClient*(uint8_t)> newClient,
                       QWidget* owner = nullptr);

    QPushButton *bNewClient, *bSelectAClient;
    TClient* Chosen = nullptr;
    // Picks one of the candidates; none when cancelled. Tests put their own in place.
    std::function<TClient*(const std::vector<TClient*>&)> SelectClient;

    void bNewClientClick();
    void bSelectAClientClick();

private:
    std::vector<TClient*> candidates_;
    uint8_t kind_;
    std::function<TClient*(uint8_t)> newClient_;
};

// The chosen or newly made client; none when cancelled.
TClient* ChooseClient(std::vector<TClient*> candidates, uint8_t kind, std::function<TClient*(uint8_t)> newClient,
                      QWidget* parent);
