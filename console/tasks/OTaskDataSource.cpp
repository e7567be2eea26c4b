#include "console/tasks/OTaskDataSource.h"

#include "console/tasks/OBackupConfigTask.h"
#include "console/tasks/OBackupRestoreConfigTask.h"
#include "console/tasks/OGetInfosTask.h"
#include "console/tasks/OPartitionUpdateTask.h"
#include "console/tasks/OScriptTask.h"
#include "console/tasks/OWebUpdateTask.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/Format.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"

#include <array>

namespace {

constexpr int32_t kCustomStorage = 3;

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

std::string Message(int32_t number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The firmware item of the task's appliance; null for another task or without project.
TVersionUpdateItem* FirmwareItem(TCustomTask* task, TProject* project)
{
    auto* update = dynamic_cast<TWebUpdateTask*>(task);
    if (!update || !project)
        return nullptr;
    return dynamic_cast<TVersionUpdateItem*>(
        FindUpdateItem(project->UpdateLists.GetList(ukFirmware), update->Client()->ID));
}

// "all", or the categories of the list joined by ", ".
std::string CategoriesText(const std::string& list)
{
    std::string text;
    for (const std::string& item : SplitString(",", list, false)) {
        const std::string name = Trim(item);
        if (SameText(name, "all"))
            return name;
        if (!name.empty())
            text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Where the backup a restore task sends comes from: this appliance, another one, or none chosen.
std::string SelectedBackupText(const TBackupRestoreConfigTask& task, const TProject* project)
{
    const TBackupFile* file = task.BackupFile();
    if (!file)
        return Message(1588);
    const std::string date = FormatDateTime("dd/mm/yyyy hh:nn:ss", file->Date);
    const std::string serial = task.Client()->GetSerial();
    if (!serial.empty() && file->Serial.find(serial) != std::string::npos)
        return Format(Message(1586), {file->Version.GetAsString(), date});
    const TClient* other = project ? project->Clients().FindBySerial(file->Serial, true) : nullptr;
    const std::string source = other ? other->Name() + ": " + other->GetFirmwareVersion().GetAsString() : file->Serial;
    return Format(Message(1587), {source, date});
}

const std::array<const char*, TaskColumn::Count> kCaptions = {
    "",       "Validate", "Name",   "Address", "Current state", "Current version", "Update version",
    "Storage", "Work progress", "Result", "Msg", "Data changed", "Backup", "Comment", "Selected backup",
    "FwModel", "Bp", "Selected script", "Log", "Status"};

} // namespace

std::string UpdateStorageText(int32_t storage)
{
    static const char* const names[] = {"Unselected", "Web", "Local", "Custom"};
    if (storage < 0 || storage > 3)
        return {};
    return TranslateResourceString(names[storage], "Tasks");
}

TTaskDataSource::TTaskDataSource(TCustomTaskManager* manager, TProject* project, QObject* parent)
    : QAbstractTableModel(parent), manager_(manager), project_(project), rows_(manager->GetCount())
{
}

int TTaskDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int TTaskDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TaskColumn::Count;
}

TCustomTask* TTaskDataSource::GetTask(int row) const
{
    return row >= 0 && row < rows_ ? manager_->GetTask(row) : nullptr;
}

QVariant TTaskDataSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // A message longer than its column (a backup's path) shows whole under the pointer.
    const bool messageTip = role == Qt::ToolTipRole && index.column() == TaskColumn::Msg;
    if (role != Qt::DisplayRole && role != Qt::EditRole && !messageTip)
        return {};
    return GetValue(GetTask(index.row()), index.column());
}

bool TTaskDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TCustomTask* task = index.isValid() && role == Qt::EditRole ? GetTask(index.row()) : nullptr;
    if (!task)
        return false;
    SetValue(task, index.column(), value);
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), TaskColumn::Count - 1));
    return true;
}

QVariant TTaskDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= TaskColumn::Count)
        return QAbstractTableModel::headerData(section, orientation, role);
    return Text(TranslateResourceString(kCaptions[static_cast<size_t>(section)], "Tasks"));
}

Qt::ItemFlags TTaskDataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    switch (index.column()) {
    case TaskColumn::Validate:
    case TaskColumn::UpdateVersion:
    case TaskColumn::Storage:
    case TaskColumn::Comment:
    case TaskColumn::SelectedScript: return flags | Qt::ItemIsEditable;
    default: return flags;
    }
}

bool TTaskDataSource::removeRows(int row, int count, const QModelIndex& parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows_)
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    for (int i = row + count - 1; i >= row; --i)
        manager_->Tasks().DeleteTask(manager_->GetTask(i));
    rows_ = manager_->GetCount();
    endRemoveRows();
    return true;
}

void TTaskDataSource::Refresh()
{
    const int count = manager_->GetCount();
    if (count != rows_) {
        beginResetModel();
        rows_ = count;
        endResetModel();
    } else if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, TaskColumn::Count - 1));
    }
}

QVariant TTaskDataSource::GetValue(TCustomTask* task, TTaskColumnId column) const
{
    try {
        return Value(task, column);
    } catch (const std::exception& e) {
        DebugTraceFmt("function TTaskDataSource.GetValue: %s, %s", {std::string(e.what()), ClassNameOf(e)}, 2, false);
        return {};
    }
}

void TTaskDataSource::SetValue(TCustomTask* task, TTaskColumnId column, const QVariant& value)
{
    try {
        Edit(task, column, value);
    } catch (const std::exception& e) {
        DebugTraceFmt("function TTaskDataSource.SetValue: %s, %s", {std::string(e.what()), ClassNameOf(e)}, 2, false);
    }
}

QVariant TTaskDataSource::Value(TCustomTask* task, TTaskColumnId column) const
{
    if (!task)
        return {};
    auto* appliance = dynamic_cast<TTavrikConnectTask*>(task);
    TClient* client = appliance ? appliance->Client() : nullptr;
    const TTaskState state = task->GetState();
    switch (column) {
    case TaskColumn::StatePicture:
    case TaskColumn::Log: return 0;
    case TaskColumn::Validate: return client ? QVariant(client->SuperviseFirewallValidBackup) : QVariant();
    case TaskColumn::Name: return Text(client ? client->Name() : task->Name());
    case TaskColumn::Address: return client ? QVariant(Text(client->Address())) : QVariant();
    case TaskColumn::CurrentState:
        if (state == TaskState::Working && dynamic_cast<TWebUpdateTask*>(task) && task->CurrentJobId() >= 0)
            return Text(TWebUpdateTask::StepName(task->CurrentJobId()));
        return Text(TaskStateText(state));
    case TaskColumn::CurrentVersion: {
        if (!client)
            return {};
        const std::string firmware = client->Attributs().GetValue("Firmware", std::string());
        return Text(firmware.empty() ? Message(1494) : ShownFirmwareVersion(firmware));
    }
    case TaskColumn::UpdateVersion: {
        if (dynamic_cast<TPartitionUpdateTask*>(task))
            return Text(ShownFirmwareVersion(client->Attributs().GetValue("OtherPartitionVersion", std::string())));
        const TVersionUpdateItem* item = FirmwareItem(task, project_);
        if (!item)
            return {};
        switch (item->Storage) {
        case 1:
        case 2: return Text((item->Patch ? Message(1300) + " " : std::string()) + item->Version.GetAsString());
        case kCustomStorage: return PathToQString(item->FileName);
        default: return QString();
        }
    }
    case TaskColumn::Storage: {
        const TVersionUpdateItem* item = FirmwareItem(task, project_);
        return item ? QVariant(Text(UpdateStorageText(item->Storage))) : QVariant();
    }
    case TaskColumn::Result:
        if (state == TaskState::Finished) {
            // Shown after the session has gone (its end clears the status text).
            if (auto* restore = dynamic_cast<TBackupRestoreConfigTask*>(task);
                restore && restore->RebootNeeded() && !restore->RebootIfNeeded)
                task->SetStatusText(Message(2255));
            return Text(Message(1358));
        }
        if (state == TaskState::Aborted)
            return Text(Message(1359));
        return QString();
    case TaskColumn::Msg:
        if (auto* backup = dynamic_cast<TBackupConfigTask*>(task); backup && state == TaskState::Finished)
            return Text(Format(TranslateResourceString("Saved in %s", "Tasks"), {PathToAnsi(backup->BackupFile())}));
        return Text(task->StatusText());
    case TaskColumn::DataChanged: {
        auto* infos = dynamic_cast<TGetInfosTask*>(task);
        if (!infos || state != TaskState::Finished)
            return {};
        return Text(Message(infos->DataChanged() ? 630 : 631));
    }
    case TaskColumn::Backup: {
        auto* restore = dynamic_cast<TBackupRestoreConfigTask*>(task);
        return restore ? QVariant(Text(CategoriesText(restore->Categories))) : QVariant();
    }
    case TaskColumn::Comment: {
        auto* backup = dynamic_cast<TBackupConfigTask*>(task);
        return backup ? QVariant(Text(backup->Comment())) : QVariant();
    }
    case TaskColumn::SelectedBackup: {
        auto* restore = dynamic_cast<TBackupRestoreConfigTask*>(task);
        return restore ? QVariant(Text(SelectedBackupText(*restore, project_))) : QVariant();
    }
    case TaskColumn::FwModel:
        return client ? QVariant(Text(client->Attributs().GetValue("ProductModel", std::string()))) : QVariant();
    case TaskColumn::Bp: return int(task->BreakPointMark);
    case TaskColumn::SelectedScript: {
        auto* script = dynamic_cast<TScriptTask*>(task);
        if (!script)
            return {};
        const TPath file = script->ScriptFileName();
        return file.empty() ? Text(Message(632)) : PathToQString(file);
    }
    case TaskColumn::Status: return client ? QVariant(client->ModifiedFilesEmpty()) : QVariant();
    default: return {};   // the columns of task kinds this list holds none of, and unknown ones
    }
}

void TTaskDataSource::Edit(TCustomTask* task, TTaskColumnId column, const QVariant& value)
{
    if (!task)
        return;
    if (auto* script = dynamic_cast<TScriptTask*>(task); script && column == TaskColumn::SelectedScript) {
        if (!value.canConvert<QString>()) {
            script->SetScriptFileName(project_ ? project_->ScriptFileName : TPath());
            return;
        }
        const QString file = value.toString();
        if (file != Text(Message(632)))
            script->SetScriptFileName(QStringToPath(file));
        return;
    }
    if (auto* backup = dynamic_cast<TBackupConfigTask*>(task)) {
        if (column == TaskColumn::Validate)
            backup->Client()->SuperviseFirewallValidBackup = value.toBool();
        else if (column == TaskColumn::Comment)
            backup->SetComment(QStringToAnsi(value.toString()));
        return;
    }
    TVersionUpdateItem* item = FirmwareItem(task, project_);
    if (!item)
        return;
    if (column == TaskColumn::Storage) {
        item->Storage = value.toInt();
        return;
    }
    if (column != TaskColumn::UpdateVersion)
        return;
    std::string text = QStringToAnsi(value.toString());
    switch (item->Storage) {
    case 1:
    case 2: {
        const std::string patch = Message(1300);
        const size_t at = text.find(patch);
        item->Patch = at != std::string::npos;
        if (item->Patch)
            text.erase(at, patch.size() + 1);
        item->Version.SetAsString(text);
        if (item->Version.IsValid())
            item->FileName = AnsiToPath(text);
        break;
    }
    case kCustomStorage: item->FileName = QStringToPath(value.toString()); break;
    default:
        item->FileName = AnsiToPath(text);
        item->Version = TVersion();
        break;
    }
}
