#pragma once

// Several objects checked before they are deleted together: those the
// configuration does not use (safe to delete) and those it uses or whose use
// could not be verified.

#include "firewall/modules/src/model/OFWObjectV2.h"

#include "compo/BasicForm.h"

#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QWidget;
class TImageList;

// Changes one object (the objects window's Modify).
using TModifyObject = std::function<void(TFWObjectV2& object)>;

class TforInterDeletion : public TforBasic {
    Q_OBJECT
public:
    TforInterDeletion(const std::vector<TFWObjectV2*>& objects, TModifyObject modify, QWidget* owner = nullptr);

    // Checks every object again and lists it as used or unused.
    void Check();
    const std::vector<TFWObjectV2*>& Unused() const { return unused_; }

    QWidget* panUnused;
    QWidget* panUsed;
    QListWidget* lvUnused;
    QListWidget* lvUsed;
    QPushButton* btnDeleteUnused;
    QPushButton* btnRefresh;
    QLabel* labRefresh;
    QPushButton* btnDeleteAll;
    QMenu* pmObjPopup;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Fill(QListWidget* list, const std::vector<TFWObjectV2*>& objects);
    void Popup(QListWidget* list, const QPoint& at);

    std::vector<TFWObjectV2*> objects_, used_, unused_;
    TModifyObject modify_;
    TImageList* pictures_;
    TFWObjectV2* current_ = nullptr;
    bool checked_ = false;
};

// How the window ended: the list then holds the unused objects (coConfirmed),
// all of them (coForced) or none (coCancelled).
int ShowDependentDeletion(std::vector<TFWObjectV2*>& objects, TModifyObject modify);
