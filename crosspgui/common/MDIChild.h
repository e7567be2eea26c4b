#pragma once

#include <QString>
#include <QWidget>

// Base of every MDI window: a base title from which the derived window
// builds the title it shows (in its title bar, the focus bar and its pop-up).
class MDIChild : public QWidget
{
    Q_OBJECT
public:
    MDIChild();

    // Stores the base title and shows titleText().
    virtual void setTitle(const QString& text);
    virtual QString titleText() const = 0;
    QString baseTitle() const { return title; }
    // Deletes the window and then the MDI sub-window that frames it.
    static void deleteWithSubWindow(MDIChild* child);

signals:
    void windowTitleChanged();

protected:
    QString title;
};
