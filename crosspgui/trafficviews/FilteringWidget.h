#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/trafficviews/FilteringForm.h"

#include <QModelIndex>
#include <QWidget>

class ConnectionPane;
class FilteringModel;
class FilteringSortModel;
class RuleConnectionsModel;

// The content of the filtering view: the rules in force on one appliance,
// by rule group, and the connections that matched the selected rule.
class FilteringWidget : public QWidget
{
    Q_OBJECT

public:
    explicit FilteringWidget(QWidget* parent = nullptr);

    void setClientId(const ClientId& client);
    const ClientId& client() const { return m_client; }
    void showMessage(const QString& text);
    // Expands the groups of the global and local filter and NAT rules.
    void expandGroups();

    // The dialog's data-kind hooks and Refresh button.
    void rememberRuleRows();
    void rememberConnectionRows();
    void refreshRules(bool changed);
    void refreshConnections(bool changed);
    void refreshData();

    FilteringForm& form() { return ui; }
    FilteringSortModel* sortModel() const { return m_sortModel; }
    ConnectionPane* connectionPane() const { return pane; }
    int selectedGroup() const { return group; }
    const QString& selectedRuleId() const { return ruleId; }

public slots:
    void currentRuleChanged(const QModelIndex& current, const QModelIndex& previous);

protected:
    void changeEvent(QEvent* event) override;

private:
    // From this command-set version the appliance reports its rules in force.
    static constexpr int FilteringFromVersion = 2;

    // Gives the selected rule to the connection container; reloads the
    // list at once when no refresh starts.
    void bindConnections();

    FilteringForm ui;
    FilteringModel* model;
    FilteringSortModel* m_sortModel;
    RuleConnectionsModel* connectionsModel;
    ConnectionPane* pane;
    ClientId m_client;
    int group = -1;
    QString ruleId;
    int savedRuleRows = 0;
    bool firstClient = true;
    bool groupsExpandedOnce = false;
    bool reloadConnections = false;
};
