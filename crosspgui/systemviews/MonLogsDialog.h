#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class MonLogsWidget;
class QPushButton;

// The alarms and activity view (code 3) of one appliance or of all, with
// the buttons that pause the fetching of alarms and show the help pane.
class MonLogsDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 3;
    // What pauseState tells of the selection's alarm kinds.
    enum PauseState { AllPaused = 0, NonePaused = 1, SomePaused = 2, NoAppliance = 3 };

    explicit MonLogsDialog(qint32 viewType = ViewType);

    MonLogsWidget* monLogsWidget() const { return widget; }
    QPushButton* pauseToggle() const { return pauseButton; }
    QPushButton* helpToggle() const { return helpButton; }

    PauseState pauseState() const;
    void setPaused(bool paused);
    void updatePauseButton();
    // The dashboard's entries.
    void setPriorityFilter(int priority);
    void selectFirstOfPriority(int priority);

public slots:
    void pauseButton_toggled(bool checked);

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    void showPaused(bool paused);

    MonLogsWidget* widget;
    QPushButton* pauseButton;
    QPushButton* helpButton;
};
