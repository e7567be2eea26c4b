/*
 * Lets the user choose which values of one column a sort model keeps. The constructor builds the
 * form, copies the criteria stored for the column and fills the two value lists. From then on the
 * controls themselves hold the edits, and the slots move values between the lists. The model sees
 * nothing of this until apply(), which rebuilds m_criteria from the controls, stores or removes it
 * in the model's criteria table and has the rows filtered again.
 */
#include "crosspgui/common/FilterSectionWidget.h"
#include "crosspgui/common/GenericSortModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Looks the text up in the "filterSelectionWidget" context. tr() would search under the class name
// instead and miss translations filed under this one. Without a translation the text comes back
// unchanged.
QString formText(const char *text)
{
    return QCoreApplication::translate("filterSelectionWidget", text);
}

// Must equal the number of FilterValue operators, which run from 0 to 5, and of the names in
// filterCriterionName(). A larger count would add entries with an empty label.
constexpr int operatorCount = 6;

} // namespace

// The order of the calls matters: the controls must exist first, the combo needs its entries
// before loadCriteria() selects one, and the chosen values must be listed before
// fillAvailableValues() can leave them out. The widget keeps plain pointers to the model and its
// criteria table, so both must outlive it.
FilterSectionWidget::FilterSectionWidget(GenericSortModel *sortModel, int column)
    : m_sortModel(sortModel), m_column(column), m_criteriaTable(&sortModel->columnCriteria())
{
    if (m_criteriaTable->contains(column))
        m_criteria = m_criteriaTable->criteria(column);
    buildForm();
    // The slot's name binds it to the other radio button. This one needs the same slot, because
    // choosing it must enable the controls again.
    connect(m_rbFilterOnSelectedValue, &QRadioButton::clicked, this,
            &FilterSectionWidget::on_rbSelectNoneEmptyValue_clicked);
    // Defaults for a column without stored criteria. loadCriteria() changes them just for the two
    // kinds it knows.
    m_rbFilterOnSelectedValue->setChecked(true);
    setCriteriaEnabled(true);
    fillOperatorCombo();
    loadCriteria();
    fillAvailableValues();
}

void FilterSectionWidget::buildForm()
{
    setObjectName(QStringLiteral("filterSelectionWidget"));
    setWindowTitle(formText("Filtering"));
    resize(488, 376);

    auto *gridLayout2 = new QGridLayout(this);
    gridLayout2->setObjectName(QStringLiteral("gridLayout_2"));
    auto *stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    gridLayout2->addWidget(stackedWidget, 0, 0);
    auto *pageString = new QWidget;
    pageString->setObjectName(QStringLiteral("pageString"));
    stackedWidget->addWidget(pageString);
    auto *gridLayout = new QGridLayout(pageString);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    // Both radio buttons have pageString as parent, and Qt makes radio buttons with the same
    // parent exclusive, so no button group is needed.
    m_rbSelectNoneEmptyValue = new QRadioButton(formText("Select none empty value "), pageString);
    m_rbSelectNoneEmptyValue->setObjectName(QStringLiteral("rbSelectNoneEmptyValue"));
    gridLayout->addWidget(m_rbSelectNoneEmptyValue, 0, 0);

    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_rbFilterOnSelectedValue = new QRadioButton(formText("Filter on selected values"), pageString);
    m_rbFilterOnSelectedValue->setObjectName(QStringLiteral("rbFilterOnSelectedValue"));
    m_rbFilterOnSelectedValue->setChecked(true);
    horizontalLayout->addWidget(m_rbFilterOnSelectedValue);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_cbOperatorNot = new QCheckBox(formText("Not"), pageString);
    m_cbOperatorNot->setObjectName(QStringLiteral("cbOperatorNot"));
    m_cbOperatorNot->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_cbOperatorNot->setMinimumWidth(50);
    horizontalLayout->addWidget(m_cbOperatorNot);
    m_cbOperator = new QComboBox(pageString);
    m_cbOperator->setObjectName(QStringLiteral("cbOperator"));
    horizontalLayout->addWidget(m_cbOperator);
    gridLayout->addLayout(horizontalLayout, 1, 0);

    auto *horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_leFilterText = new QLineEdit(pageString);
    m_leFilterText->setObjectName(QStringLiteral("leFilterText"));
    m_leFilterText->setFrame(true);
    verticalLayout->addWidget(m_leFilterText);
    m_lwAvailableValue = new QListWidget(pageString);
    m_lwAvailableValue->setObjectName(QStringLiteral("lwAvailableValue"));
    verticalLayout->addWidget(m_lwAvailableValue);
    horizontalLayout2->addLayout(verticalLayout);

    auto *verticalLayout3 = new QVBoxLayout;
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_pbAdd = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/vpn_right.png")), formText("Add"), pageString);
    m_pbAdd->setObjectName(QStringLiteral("pbAdd"));
    m_pbAdd->setLayoutDirection(Qt::LeftToRight);
    verticalLayout3->addWidget(m_pbAdd);
    m_pbRemove = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/vpn_left.png")), formText("Remove"), pageString);
    m_pbRemove->setObjectName(QStringLiteral("pbRemove"));
    verticalLayout3->addWidget(m_pbRemove);
    m_pbClearFilter = new QPushButton(formText("Clear"), pageString);
    m_pbClearFilter->setObjectName(QStringLiteral("pbClearFilter"));
    verticalLayout3->addWidget(m_pbClearFilter);
    verticalLayout3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout2->addLayout(verticalLayout3);

    m_lwFilter = new QListWidget(pageString);
    m_lwFilter->setObjectName(QStringLiteral("lwFilter"));
    horizontalLayout2->addWidget(m_lwFilter);
    gridLayout->addLayout(horizontalLayout2, 2, 0);

    // Connects each on_<object name>_<signal> slot to the child with that name. It has to come
    // after the controls are created and named. Renaming an object or a slot on one side alone
    // still compiles, but the control then stops responding.
    QMetaObject::connectSlotsByName(this);
}

// Leaves out the two radio buttons, so that the user can still switch back after "none empty" has
// disabled the rest.
void FilterSectionWidget::setCriteriaEnabled(bool enabled)
{
    for (QWidget *control : std::initializer_list<QWidget *>{m_cbOperatorNot, m_leFilterText, m_cbOperator,
                                                            m_lwAvailableValue, m_pbAdd, m_pbRemove,
                                                            m_pbClearFilter, m_lwFilter})
        control->setEnabled(enabled);
}

// Adds the operators in numeric order, which makes the combo index equal to the operator number.
// loadCriteria() and apply() both rely on that.
void FilterSectionWidget::fillOperatorCombo()
{
    for (int op = 0; op < operatorCount; ++op)
        m_cbOperator->addItem(filterCriterionName(op), op);
}

void FilterSectionWidget::loadCriteria()
{
    // Values of different operators (set elsewhere) show as "equals".
    const int common = m_criteria.commonOperator();
    // Anything outside 0 to 5 falls back to index 0. As the combo holds a single operator, apply()
    // later gives that one to all the values listed.
    m_cbOperator->setCurrentIndex(common >= 0 && common < operatorCount ? common : 0);
    m_lwFilter->addItems(m_criteria.texts());
    if (m_criteria.kind() == ColumnCriteria::NonEmpty) {
        m_rbSelectNoneEmptyValue->setChecked(true);
        setCriteriaEnabled(false);
    } else if (m_criteria.kind() == ColumnCriteria::ByValues) {
        m_rbFilterOnSelectedValue->setChecked(true);
        setCriteriaEnabled(true);
    }
    m_cbOperatorNot->setChecked(m_criteria.isNegated());
}

// Lists the distinct, non-empty texts of the column that are not chosen yet. They come from the
// source model and not from the sort model, so values in rows that are now filtered out are
// offered too. With "b" chosen, the rows "a", "b", "a", "" give just "a".
void FilterSectionWidget::fillAvailableValues()
{
    m_lwAvailableValue->clear();
    const QAbstractItemModel *source = m_sortModel->sourceModel();
    if (!source)
        return;
    // Sets keep the two tests per row cheap on long lists.
    QSet<QString> selected;
    for (int i = 0; i < m_lwFilter->count(); ++i)
        selected.insert(m_lwFilter->item(i)->text());
    QSet<QString> seen;
    QStringList values;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QString text = source->index(row, m_column).data(Qt::DisplayRole).toString();
        if (text.isEmpty() || selected.contains(text) || seen.contains(text))
            continue;
        seen.insert(text);
        values.append(text);
    }
    m_lwAvailableValue->addItems(values);
    m_lwAvailableValue->sortItems(Qt::AscendingOrder);
}

void FilterSectionWidget::on_lwAvailableValue_itemClicked(QListWidgetItem *item)
{
    m_leFilterText->setText(item->text());
}

// on_pbAdd_clicked() may delete the item, so it must not be used after that call.
void FilterSectionWidget::on_lwAvailableValue_itemDoubleClicked(QListWidgetItem *item)
{
    m_leFilterText->setText(item->text());
    on_pbAdd_clicked(false);
}

void FilterSectionWidget::on_lwFilter_itemClicked(QListWidgetItem *item)
{
    m_leFilterText->setText(item->text());
}

void FilterSectionWidget::on_lwFilter_itemDoubleClicked(QListWidgetItem *)
{
    removeSelectedValue();
}

// Adds the text of the edit field to the chosen values. It need not occur in the column: a
// wildcard typed by hand is accepted as well. Empty text is ignored.
void FilterSectionWidget::on_pbAdd_clicked(bool)
{
    const QString text = m_leFilterText->text();
    if (text.isEmpty())
        return;
    m_lwFilter->addItem(text);
    m_lwFilter->sortItems(Qt::AscendingOrder);
    const QList<QListWidgetItem *> available = m_lwAvailableValue->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (available.isEmpty())
        return;
    // Deleting a QListWidgetItem also takes it out of its list, so the value is no longer offered
    // on the left.
    delete available.first();
    m_leFilterText->clear();
}

void FilterSectionWidget::on_pbRemove_clicked(bool)
{
    removeSelectedValue();
}

// Rebuilds the available list instead of moving the item over. A value that occurs in the column
// is offered again, while one that was typed by hand and has no such row disappears.
void FilterSectionWidget::removeSelectedValue()
{
    QListWidgetItem *current = m_lwFilter->currentItem();
    if (!current)
        return;
    delete current;
    m_leFilterText->clear();
    fillAvailableValues();
}

void FilterSectionWidget::on_pbClearFilter_clicked(bool)
{
    m_lwFilter->clear();
    m_leFilterText->clear();
    fillAvailableValues();
}

// Reads the button's state and not the argument, since the slot serves both radio buttons and the
// argument belongs to the one clicked.
void FilterSectionWidget::on_rbSelectNoneEmptyValue_clicked(bool)
{
    setCriteriaEnabled(!m_rbSelectNoneEmptyValue->isChecked());
}

bool FilterSectionWidget::validate()
{
    return true;
}

// The values are collected for either kind, so those chosen before a switch to "none empty" are
// stored too and show up when the dialog is opened again.
void FilterSectionWidget::apply()
{
    const int filterOperator = m_cbOperator->currentIndex();
    // m_criteria still holds the loaded values, which would otherwise stay beside the ones from
    // the list.
    m_criteria.clearValues();
    for (int i = 0; i < m_lwFilter->count(); ++i)
        m_criteria.addValue(FilterValue(filterOperator, m_lwFilter->item(i)->text()));
    m_criteria.setNegated(m_cbOperatorNot->isChecked());
    m_criteria.setKind(m_rbSelectNoneEmptyValue->isChecked() ? ColumnCriteria::NonEmpty : ColumnCriteria::ByValues);
    // An empty value list means no filter on this column, so its entry is dropped, even with "Not"
    // checked. "None empty" needs no values and is stored regardless.
    if (m_criteria.values().isEmpty() && m_criteria.kind() == ColumnCriteria::ByValues)
        m_criteriaTable->remove(m_column);
    else
        m_criteriaTable->setCriteria(m_column, m_criteria);
    m_sortModel->invalidateFilter();
}
