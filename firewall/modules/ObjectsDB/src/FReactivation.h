#pragma once

// "Choose what to reactivate": after renamed objects were carried into the
// rules, the administrator ticks the kinds of slot to activate again.

#include "compo/BasicForm.h"

#include <cstdint>

class QListWidget;
class TTranslator;

// Bits of the kinds of slot: 0 filter, 1 address translation, 2 URL, 3 VPN, 4 proxy.
using TReactivationKinds = uint8_t;

class TforReactivation : public TforBasic {
    Q_OBJECT
public:
    explicit TforReactivation(QWidget* owner = nullptr);

    // One item per offered kind, in kind order; the chosen ones ticked when shown.
    void SetKinds(TReactivationKinds offered, TReactivationKinds chosen);
    // The ticked kinds (after OK).
    TReactivationKinds Chosen() const { return chosen_; }

    QListWidget* lvKinds;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    TReactivationKinds chosen_ = 0;
    bool shown_ = false;
};

// Runs the dialog; on OK chosen becomes the ticked kinds and the result is
// true; on Cancel chosen keeps its value.
bool ShowReactivation(TReactivationKinds offered, TReactivationKinds& chosen);
