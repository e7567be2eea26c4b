#pragma once

#include "crosspgui/common/BasicDialog.h"

class FilterSectionWidget;
class GenericSortModel;
#include <QResizeEvent>

// The column filter dialog: edits the criteria of one column of a list's
// sort model; OK writes them back and re-filters the list.
class FilterSectionDialog : public BasicDialog {
    Q_OBJECT
public:
    FilterSectionDialog(QWidget *parent, GenericSortModel *sortModel, int column);

    FilterSectionWidget *filterWidget() const { return m_filterWidget; }

signals:
    void resized(QResizeEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    FilterSectionWidget *m_filterWidget;
};
