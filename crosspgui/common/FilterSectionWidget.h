#pragma once

#include "crosspgui/common/BasicDialogWidget.h"
#include "crosspgui/common/ColumnCriteria.h"

class ColumnCriteriaTable;
class GenericSortModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

// The content of the column filter dialog: keep the rows whose cell is not
// empty, or the rows whose cell matches one of the chosen values (none of
// them with "Not") by the chosen operator.
class FilterSectionWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    // column -1 stands for all columns.
    FilterSectionWidget(GenericSortModel *sortModel, int column);

    bool validate() override;
    // Writes the criteria into the sort model and re-filters it.
    void apply() override;

    void setCriteriaEnabled(bool enabled);

private slots:
    void on_lwAvailableValue_itemClicked(QListWidgetItem *item);
    void on_lwAvailableValue_itemDoubleClicked(QListWidgetItem *item);
    void on_lwFilter_itemClicked(QListWidgetItem *item);
    void on_lwFilter_itemDoubleClicked(QListWidgetItem *item);
    void on_pbAdd_clicked(bool checked);
    void on_pbRemove_clicked(bool checked);
    void on_pbClearFilter_clicked(bool checked);
    void on_rbSelectNoneEmptyValue_clicked(bool checked);

private:
    void buildForm();
    void fillOperatorCombo();
    void loadCriteria();
    void fillAvailableValues();
    void removeSelectedValue();

    GenericSortModel *m_sortModel;
    int m_column;
    ColumnCriteriaTable *m_criteriaTable;
    ColumnCriteria m_criteria;

    QRadioButton *m_rbSelectNoneEmptyValue = nullptr;
    QRadioButton *m_rbFilterOnSelectedValue = nullptr;
    QCheckBox *m_cbOperatorNot = nullptr;
    QComboBox *m_cbOperator = nullptr;
    QLineEdit *m_leFilterText = nullptr;
    QListWidget *m_lwAvailableValue = nullptr;
    QPushButton *m_pbAdd = nullptr;
    QPushButton *m_pbRemove = nullptr;
    QPushButton *m_pbClearFilter = nullptr;
    QListWidget *m_lwFilter = nullptr;
};
