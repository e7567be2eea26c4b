#pragma once

#include "crosspgui/data/ClientDataTemplateList.h"
#include "crosspgui/data/ClientId.h"

#include <QList>
#include <QObject>

#include <functional>

class ClientDataTemplate;
class ClientSessionsContainer;

// The data templates of one appliance, built in the order of the table of
// data kinds (also the order of the timer walk), with their prerequisites.
// Owns its templates.
class ClientDataContainer : public QObject
{
    Q_OBJECT

public:
    static constexpr int RowCount = 35;

    // One row of the table of data kinds: rows count from 1.
    struct DataKindRow {
        int row;
        int kind;
        const char* className;
    };
    static const QList<DataKindRow>& dataKinds();

    // Builds the template of a table row for an appliance. Each view
    // subsystem installs the factories of its rows; a row without one has
    // no template. Row 1 (the administrator sessions) is installed here.
    using TemplateFactory = std::function<ClientDataTemplate*(const ClientId&)>;
    static void setTemplateFactory(int row, TemplateFactory factory);

    explicit ClientDataContainer(const ClientId& client);
    ~ClientDataContainer() override;

    const ClientId& client() const { return m_client; }
    const ClientDataTemplateList& templates() const { return list; }

    void refreshInfos();
    void resetLastRefreshAll();
    void resetAll();
    // A template whose kind is listed is busy; false for an empty list.
    bool isBusy(const QList<int>& kinds) const;

    // The template of a table row (1 to 35), null when the row has none.
    ClientDataTemplate* templateAt(int row) const;
    ClientSessionsContainer* sessions() const;

signals:
    void dataChanging(const ClientDataTemplate* dataTemplate);
    void dataChanged(const ClientDataTemplate* dataTemplate, bool newData);
    void dataFed();
    void dataFed(const ClientDataTemplate* dataTemplate);

private:
    void wirePrerequisites();

    ClientId m_client;
    ClientDataTemplateList list;
    QList<ClientDataTemplate*> rows;   // by table row - 1; null where a row has no template
};

// The template of a table row of the container when it is of that kind; null
// without a container or without such a template.
template <typename Kind>
Kind* templateOf(const ClientDataContainer* container, int row)
{
    return container ? qobject_cast<Kind*>(container->templateAt(row)) : nullptr;
}
