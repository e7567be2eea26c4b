#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/system/DynamicListItem.h"

#include <QList>

// The entries of one dynamic address list answer, in answer order.
class DynamicList : public ThreadDecoderObject
{
public:
    explicit DynamicList(int commandVersion);

    void decode(int id) override;

    const QList<DynamicListItem>& entries() const { return m_entries; }
    int commandVersion() const { return m_commandVersion; }
    // The entries that expire.
    int temporaryCount() const;

private:
    QList<DynamicListItem> m_entries;
    int m_commandVersion;
};
