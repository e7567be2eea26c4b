#pragma once

// The grid data source of the task windows: one row per task of a task
// manager, one column per column identifier (a window shows the columns it
// binds and hides the others). Values come from the task, its appliance and
// the project's update items; edits go back to them.

#include <QAbstractTableModel>

#include <cstdint>
#include <string>

class TCustomTask;
class TCustomTaskManager;
class TProject;

using TTaskColumnId = int;
namespace TaskColumn {
constexpr TTaskColumnId StatePicture = 0, Validate = 1, Name = 2, Address = 3, CurrentState = 4,
                        CurrentVersion = 5, UpdateVersion = 6, Storage = 7, WorkProgress = 8, Result = 9, Msg = 10,
                        DataChanged = 11, Backup = 12, Comment = 13, SelectedBackup = 14, FwModel = 15, Bp = 16,
                        SelectedScript = 17, Log = 18, Status = 19;
constexpr int Count = 20;
}

// The display texts of the firmware storages 0 to 3 ("Unselected" .. "Custom").
std::string UpdateStorageText(int32_t storage);

class TTaskDataSource : public QAbstractTableModel {
public:
    // project (may be null) gives the update items and the default script.
    TTaskDataSource(TCustomTaskManager* manager, TProject* project, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Deletes the tasks from the manager's list (no run may be under way).
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

    // The value of a column for a task; null for a null task or an unknown column.
    QVariant GetValue(TCustomTask* task, TTaskColumnId column) const;
    void SetValue(TCustomTask* task, TTaskColumnId column, const QVariant& value);
    // Null for a bad row.
    TCustomTask* GetTask(int row) const;
    // After tasks were added or removed, or changed state: the rows follow the list.
    void Refresh();

private:
    QVariant Value(TCustomTask* task, TTaskColumnId column) const;
    void Edit(TCustomTask* task, TTaskColumnId column, const QVariant& value);

    TCustomTaskManager* manager_;
    TProject* project_;
    int rows_ = 0;
};
