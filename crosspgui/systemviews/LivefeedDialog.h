#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class LivefeedWidget;
class QPushButton;

// The Livefeed view (code 11): the update modules of one appliance, and the
// button that runs them now.
class LivefeedDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 11;

    LivefeedDialog();

    LivefeedWidget* livefeedWidget() const { return widget; }
    QPushButton* runButton() const { return run; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    LivefeedWidget* widget;
    QPushButton* run;
};
