#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class LogWidget;

// The VPN log view (code 526) or the system log view (code 782) of one
// appliance.
class LogDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    explicit LogDialog(qint32 viewType);

    LogWidget* logWidget() const { return widget; }
    // The VPN log lines of that SPI only; 0: every line.
    void showInSpi(quint32 spi);
    void showOutSpi(quint32 spi);
    // Fetches the appliance's log lines again at once.
    void refreshData() override;

protected:
    void clientChanged() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    LogWidget* widget;
};
