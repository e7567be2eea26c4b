#pragma once

#include <QList>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

#include <memory>
#include <vector>

class MDIChild;
class QMdiArea;
class SubFocusBar;
struct FocusBarGroup;

// The bar of open windows: one button per group of windows of one view type.
// A one-window button brings its window forward; a group of several opens a
// pop-up list on the press; a refreshing window shows the refresh icon; the
// context menu closes a whole group.
class FocusBar : public QToolBar
{
    Q_OBJECT
public:
    FocusBar(QMdiArea* area, const QString& title, QWidget* parent);
    ~FocusBar() override;

    // Registers a window under its grouping key (FocusBarGroup::NoKey: alone).
    void addMdiChild(MDIChild* child, int key);

public slots:
    void updateTitle(MDIChild* child);
    void mdiChildUpdating(MDIChild* child);
    void mdiChildUpdated(MDIChild* child);
    void focusMDIChild(MDIChild* child, bool alreadyFocused);
    void focusMDIChild(MDIChild* child);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void actionTriggered(QAction* action);
    void mdiChildDestroyed(QObject* object);
    void subFocusBarClosed();
    void myCustomContextMenuRequested(const QPoint& position);
    void closeMenuTriggered(QAction* action);

private:
    FocusBarGroup* groupWithKey(int key) const;
    FocusBarGroup* groupOf(const QObject* child) const;
    FocusBarGroup* groupOfAction(const QAction* action) const;
    void check(const FocusBarGroup* group);
    void showSubFocusBar(FocusBarGroup* group);

    QMdiArea* mdiArea;
    std::vector<std::unique_ptr<FocusBarGroup>> groups;
    QPointer<SubFocusBar> subBar;
    FocusBarGroup* subBarGroup = nullptr;
    bool pressHandled = false;
    QMenu closeMenu;
    QAction* contextAction = nullptr;
};
