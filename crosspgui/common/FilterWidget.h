#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class GenericSortModel;
class QFrame;
class QLabel;
class QLineEdit;
class QModelIndex;
class QToolButton;

// The search bar above a list: 300 ms after the last keystroke the list's
// sort proxy keeps the rows where one column contains the text, ignoring
// case. A counter tells how many rows are shown out of how many exist.
class FilterWidget : public QWidget {
    Q_OBJECT
public:
    explicit FilterWidget(QWidget *parent = nullptr);

    // Attaches the bar to a list's proxy (null detaches it).
    void setProxyModel(GenericSortModel *proxy);
    void hideCount();
    void updateCount();

private slots:
    void filterEntryEdited(const QString &text);
    void layoutChanged();
    void proxyRowsInserted(const QModelIndex &parent, int first, int last);
    void proxyRowsRemoved(const QModelIndex &parent, int first, int last);
    void filterTimeout();
    void on_clearButton_clicked();

private:
    QLineEdit *m_searchEdit;
    QToolButton *m_clearButton;
    QLabel *m_counterLabel;
    QWidget *m_container;
    QTimer m_timer;
    QString m_pendingText;
    QPointer<GenericSortModel> m_proxy;
    QFrame *m_counterFrame;
};
