#pragma once

#include <initializer_list>

#include "crosspgui/common/MDIChild.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientSelection.h"

#include <QList>

class ClientIdModel;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QVBoxLayout;

// Base of every view window of the MDI area, for one appliance or for all:
// a top bar (Refresh, the view's own widgets, the "Firewall: " chooser,
// Duplicate), the view's content and a status bar. The title tells the
// appliance, "(offline)" while it has no connection and " - updating..."
// while one of the view's data kinds is being refreshed for it.
class CustomMDIChild : public MDIChild {
    Q_OBJECT
public:
    explicit CustomMDIChild(qint32 viewType);

    QString titleText() const override;

    void setMainWidget(QWidget* widget, bool inScrollArea);
    void addTopBarWidget(QWidget* widget);
    void addDataKind(qint32 kind);
    void setAllClientsEntry(bool shown);
    void setClientId(const ClientSelection& selection);
    const ClientSelection& clientSelection() const { return clientId; }

    QWidget* mainWidget() const { return contentWidget; }
    bool isUpdating() const { return updatingFlag; }
    qint32 viewType() const { return viewTypeCode; }

    void setTopBarHidden(bool hidden);
    void setRefreshHidden(bool hidden);
    void setStatusBarHidden(bool hidden);
    void setStatusBarVisible(bool visible);
    void setClientComboEnabled(bool enabled);

signals:
    void updating();
    void updated();
    void duplicate();

public slots:
    void clientDataManagerChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate);
    void clientDataManagerChanged(
        const ClientDataContainer* container, const ClientDataTemplate* dataTemplate, bool newData);
    void topComboCurrentIndexChanged(qint32 row);
    void clientDataSourceConnStateChanged(const ClientId& client, bool connected);
    void shortcutActivated();
    void refreshButtonClick();

protected:
    // Hooks of the views; empty here.
    virtual void clientChanged() { }
    virtual void refreshData() { }
    virtual void firstShown() { }
    virtual void focused() { }
    virtual void dataKindChanging(const ClientDataContainer*, const ClientDataTemplate*) { }
    virtual void dataKindChanged(const ClientDataContainer*, const ClientDataTemplate*, bool) { }
    virtual void updatingStarted() { }
    virtual void updatingFinished() { }

    // Forces at once, retrying while busy, the kinds of those table rows
    // for the first appliance of the selection (its container made when
    // missing).
    void forceRefreshRows(std::initializer_list<int> rows);

    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    QStatusBar* statusBar;

private:
    bool follows(const ClientDataTemplate* dataTemplate) const;
    void retitle();
    void beginUpdating();
    void endUpdating();

    QLabel* clientLabel;
    ClientIdModel* clientModel;
    QComboBox* clientCombo;
    QWidget* topBar;
    QHBoxLayout* topBarLayout;
    QFrame* separatorLine;
    QVBoxLayout* mainLayout;
    QPushButton* refreshButton;
    int mainWidgetIndex = 0;
    ClientSelection clientId = ClientSelection::none();
    QWidget* contentWidget = nullptr;
    bool updatingFlag = false;
    bool firstShowPending = true;
    QScrollArea* scrollArea = nullptr;
    bool allClientsEntry = false;
    qint32 viewTypeCode;
    QList<int> dataKinds;
    int topBarInsertIndex = 1;
};
