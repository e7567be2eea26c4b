#pragma once

// "Customize columns": the bands of a grid and their columns, each with a
// check box; a change shows or hides it in the grid, which keeps its layout.
// Rebuilt after every layout change of the grid. The log grid and the
// statistics database grid both use it through `TCustomizableGrid`.

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

// What the form shows of a grid and changes in it.
class TCustomizableGrid {
public:
    struct TColumn {
        std::string Key; // handed back to SetColumnShown
        std::string Caption;
        bool Shown = true;
    };
    struct TBand {
        std::string Caption;
        bool Shown = true;
        std::vector<TColumn> Columns; // in display order
    };

    virtual std::vector<TBand> CustomizeBands() const = 0;
    virtual void SetColumnShown(const std::string& key, bool shown) = 0;
    virtual void SetBandShown(int band, bool shown) = 0;

protected:
    ~TCustomizableGrid() = default;
};

class TforCustomizeColumns : public QWidget {
    Q_OBJECT
public:
    TforCustomizeColumns(TCustomizableGrid& grid, QWidget* owner);

    // The tree from the grid's layout again.
    void RefreshCustomizeColumns();

    QTreeWidget* tvColumns;

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ItemChanged(QTreeWidgetItem* item);

    TCustomizableGrid& grid_;
    bool building_ = false;
};

// The menu item of a grid's "&Customize": opens the form for the grid
// (checked item) when it is not open, else closes it (unchecked item). The
// form is freed when it closes, which clears the reference.
void ShowCustomizeColumns(QPointer<TforCustomizeColumns>& form, TCustomizableGrid& grid, QWidget* owner,
                          QAction* menuItem);
void CloseCustomizeColumns(QPointer<TforCustomizeColumns>& form);
// Nothing when the form is not open.
void RefreshCustomizeColumns(TforCustomizeColumns* form);
