#pragma once

#include "crosspgui/common/GenericModel.h"
#include "crosspgui/data/ClientId.h"

#include <QModelIndexList>
#include <QStringList>

class ClientDataContainer;
class ClientDataTemplate;

// Base of the per-appliance item models of the views: the appliance shown
// and its data container (null while it has none).
//
// A model holds no rows: it reads the data its template publishes. It
// announces every publication to its views inside the template's
// publishing() and published() signals: a layout change when the row count
// stays (the persistent indexes follow their row's key), a reset otherwise.
class ClientDataModel : public GenericModel
{
    Q_OBJECT

public:
    using GenericModel::GenericModel;

    const ClientId& clientId() const { return m_client; }
    ClientDataContainer* container() const { return m_container; }
    // Shows another appliance: looks its container up (never creates it),
    // calls clientChanged, follows the publications of publisher() and
    // resets the model.
    void setClientId(const ClientId& client);
    int commandVersion() const;

protected:
    virtual void clientChanged();
    // The template whose data the rows are; null: none (the base).
    virtual ClientDataTemplate* publisher() const;
    // The row count once the running publication is made.
    virtual int incomingRowCount() const;
    // What identifies the record of a row across publications; empty (the
    // base): rows are kept by position.
    virtual QString rowKey(int row) const;

private:
    void publicationStarts();
    void publicationEnds();

    ClientId m_client;
    ClientDataContainer* m_container = nullptr;
    QMetaObject::Connection starts;
    QMetaObject::Connection ends;
    enum class Announced { Nothing, Layout, Reset } announced = Announced::Nothing;
    QModelIndexList keptIndexes;
    QStringList keptKeys;
};
