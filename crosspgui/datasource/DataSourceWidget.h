#pragma once

#include "crosspgui/datasource/DataSource.h"

#include <QList>
#include <QWidget>

class FilterWidget;
class QAction;
class QTextBrowser;
class TreeView;
class TreeViewColumnsMenu;

// The list of data sources with its filter bar, column menu and the
// connection log pane. Its commands call the data-source model and the
// connection layer; the log pane's text goes back to the model when the
// widget is destroyed, so that the next window shows it again.
class DataSourceWidget : public QWidget {
    Q_OBJECT

public:
    explicit DataSourceWidget(QWidget* parent = nullptr);
    ~DataSourceWidget() override;

    TreeView* sourcesView() const { return tvDataSources; }
    QTextBrowser* logsView() const { return tbLogs; }
    // The sources of the selected rows, in row order.
    QList<DataSourcePtr> selectedSources() const;

public slots:
    void newConnLog(const QString& logline);
    void on_actionDisconnect_triggered();
    void on_actionRemove_triggered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_tbLogs_customContextMenuRequested(const QPoint& pos);

    TreeView* tvDataSources = nullptr;
    FilterWidget* filter = nullptr;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    QTextBrowser* tbLogs = nullptr;
    QAction* actionDisconnect = nullptr;
    QAction* actionRemove = nullptr;
};
