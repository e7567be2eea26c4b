#pragma once

#include <QFrame>
#include <QIcon>
#include <QMap>
#include <QMenu>
#include <QSize>

class MDIChild;
class QToolButton;
class QVBoxLayout;

// The pop-up list of a focus-bar group with several windows: one button per
// window. Closes when a window is picked, on a press outside it and when a
// main window moves; deletes itself when closed.
class SubFocusBar : public QFrame
{
    Q_OBJECT
public:
    explicit SubFocusBar(QWidget* parent);

    void setIconSize(const QSize& size);
    void setMdiChildren(const QList<MDIChild*>& children);
    void showUpdating(MDIChild* child);
    void showUpdated(MDIChild* child);

signals:
    void mdiChildFocused(MDIChild* child);
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void toolButtonClicked();
    void myCustomContextMenuRequested(const QPoint& position);
    void closeMenuTriggered(QAction* action);
    void mdiChildDestroyed(QObject* object);

private:
    void scheduleClose();

    QMap<QToolButton*, MDIChild*> buttons;
    QMap<MDIChild*, QIcon> savedIcons;
    QVBoxLayout* layout;
    bool closing = false;
    QSize iconSize{16, 16};
    QMenu closeMenu;
    QToolButton* contextButton = nullptr;
};
