#pragma once

#include <QByteArray>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QStringList>

class FilterSectionDialog;
class GenericSortModel;
class QAction;
class QHeaderView;
#include <QResizeEvent>
class QSettings;
class QSignalMapper;

// The context menu of a list's column header: filter a column through the
// column filter dialog, clear column filters, hide and show columns, resize
// them to their contents. Saves the header's layout (order, widths, hidden
// columns, sort indicator) in the settings whenever the user changes it and
// restores it once the list has its columns. Lives as long as the header.
class AbstractColumnsMenu : public QObject {
    Q_OBJECT
public:
    // The layout is kept under "WidgetColumns/<widgetName>/<key>".
    AbstractColumnsMenu(QHeaderView *header, const QString &widgetName, const QString &key, QSettings *settings);
    ~AbstractColumnsMenu() override;

    // The saved layout, or else hides the columns whose identifier (header
    // data of role Qt::UserRole + 1) is in the list.
    void restoreColumns(const QStringList &hiddenByDefault);
    // Sizes the columns to their titles and contents, unless a saved layout
    // was restored: called once, when the list first has rows.
    void fitColumnsUnlessSaved();
    // The same, the first time it is told that the list has rows.
    void fitColumnsOnFirstRows(int rows);
    // Writes the layout and the filter geometry; nothing before the first restore.
    void saveColumns();
    void buildMenu();

    QMenu *headerMenu() { return &m_headerMenu; }
    QMenu *columnsMenu() { return &m_columnsMenu; }
    int clickedColumn() const { return m_clickedColumn; }

protected:
    // Appends a subclass's own entries at the end of every menu build.
    virtual void addExtraActions() = 0;

private slots:
    void customContextMenuRequested(QPoint position);
    void updateCheckState(QObject *entry);
    void headerSectionResized(int logicalIndex, int oldSize, int newSize);
    void headerSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void headerSortIndicatorChanged(int logicalIndex, Qt::SortOrder order);
    void filterWindowResizeEvent(QResizeEvent *event);
    void autoResizeColumnsToContents();
    void hideColumn();
    void filterColumn();
    void clearColumnFilter();
    void clearAllFilter();
    void clearAllButThisFilter();

private:
    void connectHeader();
    void disconnectHeader();
    GenericSortModel *sortModel() const;

    QHeaderView *m_header;
    QMenu m_headerMenu;
    QMenu m_columnsMenu;
    QSignalMapper *m_signalMapper;
    QSettings *m_settings;
    QString m_key;
    QString m_widgetName;
    QAction *m_resizeAction;
    QAction *m_hideAction;
    QAction *m_filterAction;
    QAction *m_clearColumnAction;
    QAction *m_clearAllAction;
    QAction *m_clearAllButAction;
    int m_clickedColumn = -1;
    QByteArray m_filterGeometry;
    FilterSectionDialog *m_filterDialog = nullptr;
    bool m_restored = false;
    bool m_savedLayout = false;
    bool m_fitPending = true;
};
