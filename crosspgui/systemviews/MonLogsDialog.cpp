/*
 * Runs the alarm window for one or several appliances, with a button that pauses and resumes them.
 * The paused state lives in each appliance's container and not in the window; pauseState() reads
 * it back and the button mirrors it. Selection changes update the button and hand the selection to
 * the widget. Data notices go to the widget as a pair, the row count before the change and the
 * alarms after it.
 */
#include "crosspgui/systemviews/MonLogsDialog.h"

#include "crosspgui/systemviews/AlarmsForm.h"
#include "crosspgui/kinds/system/ClientMonLogsContainer.h"
#include "crosspgui/common/HelpPane.h"
#include "crosspgui/systemviews/MonLogsWidget.h"
#include "crosspgui/kinds/system/SystemViews.h"

#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QSignalBlocker>

MonLogsDialog::MonLogsDialog(qint32 viewType)
    : CustomMDIChild(viewType)
{
    // Built first: the chooser's entries may announce a selection at once.
    widget = new MonLogsWidget(this, viewType);
    pauseButton = new QPushButton(this);
    pauseButton->setObjectName(QStringLiteral("pauseButton"));
    pauseButton->setCheckable(true);
    // The callback reaches through widget, so the widget has to exist before it can run.
    helpButton = HelpPane::toggleButton(this, [this](bool shown) { widget->form().fraBrowser->setVisible(shown); });
    setTitle(tr("Activity"));
    setAllClientsEntry(true);
    setMainWidget(widget, false);
    setStatusBarHidden(true);
    resize(600, 400);
    addTopBarWidget(pauseButton);
    // The first updatePauseButton() below does not trigger this slot, because showPaused() blocks
    // the button's signals.
    connect(pauseButton, &QPushButton::toggled, this, &MonLogsDialog::pauseButton_toggled);
    updatePauseButton();
    addTopBarWidget(helpButton);
    addDataKind(ClientMonLogsContainer::Kind);
}

MonLogsDialog::PauseState MonLogsDialog::pauseState() const
{
    const ClientSelection& selection = clientSelection();
    int kinds = 0;
    int paused = 0;
    for (int i = 0; i < selection.count(); ++i) {
        // Appliances without an alarm container are left out of both counts.
        if (const ClientMonLogsContainer* logs = SystemViews::monLogsContainer(selection.at(i))) {
            ++kinds;
            paused += logs->isPaused() ? 1 : 0;
        }
    }
    if (kinds == 0)
        return NoAppliance;
    if (paused == kinds)
        return AllPaused;
    return paused == 0 ? NonePaused : SomePaused;
}

void MonLogsDialog::setPaused(bool paused)
{
    const ClientSelection& selection = clientSelection();
    for (int i = 0; i < selection.count(); ++i) {
        if (ClientMonLogsContainer* logs = SystemViews::monLogsContainer(selection.at(i)))
            logs->setPaused(paused);
    }
}

void MonLogsDialog::showPaused(bool paused)
{
    // Without the blocker, setChecked() would emit toggled on a change and lead back into
    // setPaused() for the whole selection.
    const QSignalBlocker quiet(pauseButton);
    pauseButton->setChecked(paused);
    pauseButton->setIcon(QIcon(paused ? QStringLiteral(":/Resources/16x16/pause.png")
                                      : QStringLiteral(":/Resources/16x16/play.png")));
    pauseButton->setText(paused ? tr("Paused") : tr("Playing"));
}

void MonLogsDialog::updatePauseButton()
{
    const PauseState state = pauseState();
    // One button cannot show a mix, so a mix is resumed: with 1 of 3 appliances paused, all 3 run
    // again and the button says Playing. A selection without alarm containers also shows Playing.
    if (state == SomePaused)
        setPaused(false);
    showPaused(state == AllPaused);
}

void MonLogsDialog::pauseButton_toggled(bool checked)
{
    showPaused(checked);
    setPaused(checked);
}

void MonLogsDialog::setPriorityFilter(int priority)
{
    widget->setPriorityFilter(priority);
}

void MonLogsDialog::selectFirstOfPriority(int priority)
{
    widget->selectFirstOfPriority(priority);
}

void MonLogsDialog::clientChanged()
{
    updatePauseButton();
    widget->setClientId(clientSelection());
}

void MonLogsDialog::refreshData()
{
    const ClientSelection& selection = clientSelection();
    for (int i = 0; i < selection.count(); ++i) {
        if (ClientMonLogsContainer* logs = SystemViews::monLogsContainer(selection.at(i)))
            logs->forceRefreshInfos(true);
    }
}

void MonLogsDialog::dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*)
{
    widget->rememberRowCount();
}

void MonLogsDialog::dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool newData)
{
    widget->alarmsChanged(newData);
}
