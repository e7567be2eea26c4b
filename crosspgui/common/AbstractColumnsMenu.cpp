/*
 * Gives a table header a context menu for hiding, resizing and filtering columns, and keeps the
 * header layout in QSettings. restoreColumns must run first, since saveColumns does nothing until
 * then; after that, header signals and menu actions lead back to saveColumns. The menu is rebuilt
 * at each right click, and its actions work on the column remembered from that click. Filter
 * actions edit the criteria table of the header's GenericSortModel and then have it filter again.
 */
#include "crosspgui/common/AbstractColumnsMenu.h"
#include "crosspgui/common/FilterSectionDialog.h"
#include "crosspgui/common/GenericSortModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QSettings>
#include <QSignalMapper>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The model must return a column's id under this role in its horizontal header data;
// restoreColumns compares it with the ids hidden by default.
constexpr int columnIdRole = Qt::UserRole + 1;

} // namespace

AbstractColumnsMenu::AbstractColumnsMenu(QHeaderView *header, const QString &widgetName, const QString &key,
                                         QSettings *settings)
    : QObject(header), m_header(header), m_settings(settings), m_key(key), m_widgetName(widgetName)
{
    m_signalMapper = new QSignalMapper(this);
    connect(m_signalMapper, &QSignalMapper::mappedObject, this, &AbstractColumnsMenu::updateCheckState);

    m_header->setContextMenuPolicy(Qt::CustomContextMenu);
    connectHeader();

    // The fixed actions belong to this object, not to the menu, so they survive the clear() at the
    // start of each buildMenu.
    m_hideAction = new QAction(tr("Hide column"), this);
    connect(m_hideAction, &QAction::triggered, this, &AbstractColumnsMenu::hideColumn);
    m_resizeAction = new QAction(tr("Resize columns to contents"), this);
    connect(m_resizeAction, &QAction::triggered, this, &AbstractColumnsMenu::autoResizeColumnsToContents);
    m_filterAction = new QAction(QIcon(QStringLiteral(":/Resources/12x12/grid_filter.png")), tr("Filter..."), this);
    connect(m_filterAction, &QAction::triggered, this, &AbstractColumnsMenu::filterColumn);
    m_clearColumnAction = new QAction(tr("Clear column filter"), this);
    connect(m_clearColumnAction, &QAction::triggered, this, &AbstractColumnsMenu::clearColumnFilter);
    m_clearAllAction = new QAction(tr("Clear all filter"), this);
    connect(m_clearAllAction, &QAction::triggered, this, &AbstractColumnsMenu::clearAllFilter);
    m_clearAllButAction = new QAction(tr("Clear all filter but this"), this);
    connect(m_clearAllButAction, &QAction::triggered, this, &AbstractColumnsMenu::clearAllButThisFilter);

    m_columnsMenu.setTitle(tr("Columns"));
}

AbstractColumnsMenu::~AbstractColumnsMenu()
{
    delete m_signalMapper;
    disconnect(m_header, &QWidget::customContextMenuRequested, this, &AbstractColumnsMenu::customContextMenuRequested);
}

void AbstractColumnsMenu::connectHeader()
{
    connect(m_header, &QWidget::customContextMenuRequested, this, &AbstractColumnsMenu::customContextMenuRequested);
    connect(m_header, &QHeaderView::sectionResized, this, &AbstractColumnsMenu::headerSectionResized);
    connect(m_header, &QHeaderView::sectionMoved, this, &AbstractColumnsMenu::headerSectionMoved);
    connect(m_header, &QHeaderView::sortIndicatorChanged, this, &AbstractColumnsMenu::headerSortIndicatorChanged);
}

// Drops every connection from the header to this object, the context menu one included, so each
// call needs a matching connectHeader. Calling connectHeader twice without it would run each slot
// twice per signal.
void AbstractColumnsMenu::disconnectHeader()
{
    disconnect(m_header, nullptr, this, nullptr);
}

// Gives null when the header has no model or one of another type; callers then leave out or skip
// filtering.
GenericSortModel *AbstractColumnsMenu::sortModel() const
{
    return qobject_cast<GenericSortModel *>(m_header->model());
}

void AbstractColumnsMenu::restoreColumns(const QStringList &hiddenByDefault)
{
    // Restoring resizes and hides sections, which emits sectionResized. On a repeated restore,
    // with m_restored already true, that would reach saveColumns while the groups below are open
    // and store a half-applied layout under a nested path.
    disconnectHeader();
    m_settings->beginGroup(QStringLiteral("WidgetColumns"));
    m_settings->beginGroup(m_widgetName);
    // Remembered for fitColumnsUnlessSaved, so a stored layout is not overridden by automatic
    // widths.
    m_savedLayout = m_settings->contains(m_key);
    if (m_savedLayout) {
        m_header->restoreState(m_settings->value(m_key).toByteArray());
    } else if (const QAbstractItemModel *model = m_header->model()) {
        // Without a stored layout, listed columns are hidden and the others only ever widened: a
        // section of 60 with a hint of 85 grows to 85, while one of 100 stays at 100.
        for (int i = 0; i < model->columnCount(); ++i) {
            if (hiddenByDefault.contains(model->headerData(i, Qt::Horizontal, columnIdRole).toString()))
                m_header->hideSection(i);
            // A first layout shows every title whole.
            else if (m_header->sectionSize(i) < m_header->sectionSizeHint(i))
                m_header->resizeSection(i, m_header->sectionSizeHint(i));
        }
    }
    m_settings->endGroup();
    m_settings->endGroup();
    m_settings->beginGroup(QStringLiteral("Form"));
    m_filterGeometry = m_settings->value(QStringLiteral("FilterGeometry")).toByteArray();
    m_settings->endGroup();
    m_restored = true;
    connectHeader();
}

void AbstractColumnsMenu::saveColumns()
{
    // Before the restore, the header holds a fresh view's layout and this
    // object no filter geometry: saving them would replace what is stored.
    if (!m_restored)
        return;
    disconnectHeader();
    // The groups must match those in restoreColumns, or the saved layout would not be found again.
    m_settings->beginGroup(QStringLiteral("WidgetColumns"));
    m_settings->beginGroup(m_widgetName);
    m_settings->setValue(m_key, m_header->saveState());
    m_settings->endGroup();
    m_settings->endGroup();
    m_settings->beginGroup(QStringLiteral("Form"));
    m_settings->setValue(QStringLiteral("FilterGeometry"), m_filterGeometry);
    m_settings->endGroup();
    connectHeader();
}

void AbstractColumnsMenu::customContextMenuRequested(QPoint position)
{
    const QPoint global = m_header->viewport()->mapToGlobal(position);
    // Gives -1 when the click falls past the last section. The value has to be set before exec(),
    // because the actions triggered from the menu read it.
    m_clickedColumn = m_header->logicalIndexAt(position);
    buildMenu();
    m_headerMenu.exec(global);
}

void AbstractColumnsMenu::buildMenu()
{
    m_headerMenu.clear();
    m_columnsMenu.clear();
    if (sortModel()) {
        m_headerMenu.addAction(m_filterAction);
        m_headerMenu.addAction(m_clearColumnAction);
        m_headerMenu.addAction(m_clearAllAction);
        m_headerMenu.addAction(m_clearAllButAction);
        m_headerMenu.addSeparator();
    }
    m_headerMenu.addAction(m_hideAction);
    m_headerMenu.addMenu(&m_columnsMenu);

    const QAbstractItemModel *model = m_header->model();
    if (!model)
        return;
    // Sorting the pairs lists columns in their on-screen order. If logical columns 0, 1, 2 stand
    // at visual positions 2, 0, 1, the pairs (2,0), (0,1), (1,2) sort so that the entries run 1,
    // 2, 0.
    std::vector<std::pair<int, int>> columns;   // visual index, logical index
    for (int logical = 0; logical < m_header->count(); ++logical)
        columns.emplace_back(m_header->visualIndex(logical), logical);
    std::sort(columns.begin(), columns.end());
    for (const auto &[visual, logical] : columns) {
        QAction *entry = m_columnsMenu.addAction(model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString());
        // The entry carries the logical index, since its place in the menu follows the visual
        // order.
        entry->setData(logical);
        entry->setCheckable(true);
        entry->setChecked(!m_header->isSectionHidden(logical));
        // Connected only after the check mark is set; otherwise filling the menu would itself emit
        // changed and trigger updateCheckState for every column.
        connect(entry, &QAction::changed, m_signalMapper, qOverload<>(&QSignalMapper::map));
        m_signalMapper->setMapping(entry, entry);
    }
    m_headerMenu.addAction(m_resizeAction);
    // Reached on each build, after the menu was cleared, so extra entries have to be added anew
    // every time. They come last, and are left out when the header has no model.
    addExtraActions();
}

void AbstractColumnsMenu::updateCheckState(QObject *entry)
{
    const auto *action = qobject_cast<QAction *>(entry);
    if (!action)
        return;
    // A checked entry means a visible column, hence the negation.
    m_header->setSectionHidden(action->data().toInt(), !action->isChecked());
    saveColumns();
}

void AbstractColumnsMenu::headerSectionResized(int, int, int)
{
    saveColumns();
}

void AbstractColumnsMenu::headerSectionMoved(int, int, int)
{
    saveColumns();
}

void AbstractColumnsMenu::headerSortIndicatorChanged(int, Qt::SortOrder)
{
    saveColumns();
}

// Takes the geometry while the dialog still exists, so the next filterColumn can reopen it at the
// same size and place.
void AbstractColumnsMenu::filterWindowResizeEvent(QResizeEvent *)
{
    if (!m_filterDialog)
        return;
    m_filterGeometry = m_filterDialog->saveGeometry();
    saveColumns();
}

void AbstractColumnsMenu::autoResizeColumnsToContents()
{
    m_header->resizeSections(QHeaderView::ResizeToContents);
    saveColumns();
}

// Relies on what the last restoreColumns found; saves made since then do not change m_savedLayout.
void AbstractColumnsMenu::fitColumnsUnlessSaved()
{
    if (!m_savedLayout)
        autoResizeColumnsToContents();
}

// Fits at most once per pending request, and an empty result does not use it up: with row counts
// 0, 50 and 80, only the call with 50 fits the columns.
void AbstractColumnsMenu::fitColumnsOnFirstRows(int rows)
{
    if (!m_fitPending || rows == 0)
        return;
    m_fitPending = false;
    fitColumnsUnlessSaved();
}

void AbstractColumnsMenu::hideColumn()
{
    // No column was hit when the index is -1, so nothing is hidden.
    if (m_clickedColumn >= 0)
        m_header->hideSection(m_clickedColumn);
    saveColumns();
}

void AbstractColumnsMenu::filterColumn()
{
    GenericSortModel *model = sortModel();
    if (!model)
        return;
    auto dialog = std::make_unique<FilterSectionDialog>(QApplication::activeWindow(), model, m_clickedColumn);
    m_filterDialog = dialog.get();
    // Geometry is restored before resized is connected, so applying the stored size does not cause
    // a save.
    if (!m_filterGeometry.isEmpty())
        dialog->restoreGeometry(m_filterGeometry);
    connect(dialog.get(), &FilterSectionDialog::resized, this, &AbstractColumnsMenu::filterWindowResizeEvent);
    dialog->exec();
    // exec() blocks until the dialog closes; the pointer is cleared before the unique_ptr destroys
    // the dialog, so it never dangles.
    m_filterDialog = nullptr;
}

void AbstractColumnsMenu::clearColumnFilter()
{
    if (GenericSortModel *model = sortModel()) {
        model->columnCriteria().remove(m_clickedColumn);
        // The criteria were changed through a reference to the table, so the model is told
        // separately to filter its rows again.
        model->invalidateFilter();
    }
}

void AbstractColumnsMenu::clearAllFilter()
{
    if (GenericSortModel *model = sortModel()) {
        model->columnCriteria().clear();
        model->invalidateFilter();
    }
}

void AbstractColumnsMenu::clearAllButThisFilter()
{
    GenericSortModel *model = sortModel();
    if (!model)
        return;
    ColumnCriteriaTable &table = model->columnCriteria();
    // Whether the column had an entry is noted and its criteria copied before clear() empties the
    // table. With filters on columns 1 and 3, a click on 3 leaves only 3, while a click on 2
    // leaves none and adds no entry for 2.
    const bool kept = table.contains(m_clickedColumn);
    const ColumnCriteria criteria = table.criteria(m_clickedColumn);
    table.clear();
    if (kept)
        table.setCriteria(m_clickedColumn, criteria);
    model->invalidateFilter();
}
