#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/system/DynamicList.h"

#include <memory>

class ClientDynamicListContainer;

// One dynamic address list of one appliance (type 0 the black list, 1 the
// white list) as a table of three columns.
class DynamicListModel : public ClientListModel<DynamicListModel, QList<DynamicListItem>>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 3;
    enum Column { Items, Type, Expiration };
    enum ListType { BlackList = 0, WhiteList = 1 };

    explicit DynamicListModel(int listType, QObject* parent = nullptr);

    static std::span<const ColumnEntry> columns();

    int listType() const { return m_listType; }
    ClientDynamicListContainer* listContainer() const;
    // The displayed list shown; null without a container or for another type.
    std::shared_ptr<const DynamicList> list() const;

    // The text of the expiration column for an expiration, at now.
    static QString expirationText(const QDateTime& expiration, const QDateTime& now);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const QList<DynamicListItem>* rows() const override;
    QVariant recordData(const QModelIndex& index, const DynamicListItem& entry, int role) const override;

private:
    int m_listType;
};
