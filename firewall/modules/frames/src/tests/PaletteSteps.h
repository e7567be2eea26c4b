#pragma once

// What the rules managers' tests do with their object palette: focus a row,
// drag it onto a rule cell as the palette and the grid exchange it, and
// create a host through the objects database module's wizard.

#include "firewall/modules/frames/src/FrObjectDragNDrop.h"
#include "firewall/modules/frames/src/FrRulesEdition.h"

#include "firewall/modules/src/tests/SessionHarness.h"

#include "compo/tests/TestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <string>

namespace palettetest {

// Shows the category and focuses its row of that name; false when no row has it.
inline bool FocusRowNamed(TfrmObjectDragNDrop& palette, TfrmObjectDragNDrop::TCategory category, const std::string& name)
{
    palette.SelectCategory(category);
    for (int row = 0; row < palette.RowCount(category); ++row)
        if (palette.RowTexts(category, row).front() == name) {
            palette.List(category)->FocusRow(row);
            return true;
        }
    return false;
}

// The first texts of a category's rows.
inline std::vector<std::string> RowNames(const TfrmObjectDragNDrop& palette, TfrmObjectDragNDrop::TCategory category)
{
    std::vector<std::string> names;
    for (int row = 0; row < palette.RowCount(category); ++row)
        names.push_back(palette.RowTexts(category, row).front());
    return names;
}

// Drags the focused row of the palette's active list onto a cell of the
// frame: the palette announces the drag, the grid sees it enter, move and
// drop, then the drag ends. True when the grid offered that cell; the drop
// is made either way, so that a refused one can be seen to change nothing.
inline bool DragFocusedRowOnto(TfrmObjectDragNDrop& palette, TfrmRulesEdition& frame, int row, int column)
{
    const std::unique_ptr<TFWObjectDrag> drag = palette.FocusedDrag();
    if (!drag)
        return false;
    const auto data = drag->ToMimeData();
    palette.OnObjectDragStart(*drag);
    const bool offered = frame.IsDropCandidate(row, column);
    const QPoint point = frame.TreeRules->visualRect(frame.TreeRules->model()->index(row, column)).center();
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.TreeRules->viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.TreeRules->viewport(), &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame.TreeRules->viewport(), &drop);
    palette.OnObjectDragEnd(&palette);
    return offered;
}

// Fills the next host wizard of the objects database module with a name
// that resolves to nothing and lets it create the host.
inline void CreateHostInWizard(const std::string& name)
{
    auto* timer = new QTimer(&TestApp());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name] {
        QWidget* wizard = QApplication::activeModalWidget();
        if (!wizard || wizard->objectName() != "forHostWizardV2")
            return;
        timer->stop();
        timer->deleteLater();
        wizard->findChild<QLineEdit*>("edName")->setText(QString::fromStdString(name));
        auto* resolve = wizard->findChild<QComboBox*>("cbResolve");
        resolve->setCurrentIndex(1);
        emit resolve->activated(1);
        auto* next = wizard->findChild<QPushButton*>("bNext");
        next->click();
        next->click();
        sessiontest::RunEventsUntil([&] { return !wizard->isVisible(); });
    });
    timer->start();
}

// "&New object..." on the hosts page, the wizard filled as above; true when
// the palette counts the host as created.
inline bool NewHostFromPalette(TfrmObjectDragNDrop& palette, const std::string& name)
{
    palette.SelectCategory(TfrmObjectDragNDrop::catHosts);
    CreateHostInWizard(name);
    palette.NewObject();
    return palette.ObjectsCreated();
}

} // namespace palettetest
