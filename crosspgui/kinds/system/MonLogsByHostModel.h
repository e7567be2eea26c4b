#pragma once

#include "crosspgui/common/GenericSortModel.h"
#include "crosspgui/kinds/system/MonLog.h"

// The entries of one host in the alarms and logs of one appliance: those
// whose source or destination address is the host's, dates sorted by their
// instants (the duration by its text).
class MonLogsByHostModel : public GenericSortModel
{
    Q_OBJECT

public:
    using GenericSortModel::GenericSortModel;

    void setHost(const QString& address);
    // Resets the model when the marker changes.
    void resetIfChanged(int marker);
    // A copy of the entry of a row of this proxy; an empty entry for none.
    MonLog logAt(const QModelIndex& index) const;
    // Of two indexes of the log table (a sort proxy above sorts by it too).
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;


private:
    int marker = -1;
};
