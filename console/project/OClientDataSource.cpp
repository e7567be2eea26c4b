#include "console/project/OClientDataSource.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

namespace {

constexpr std::string_view PasswordMask = "********";

} // namespace

TClientDataSource::TClientDataSource(TClientList& clients, QObject* parent)
    : QAbstractTableModel(parent)
    , clients_(clients)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    on_ = messages.GetMessage(1328);
    off_ = messages.GetMessage(1329);
    unknown_ = messages.GetMessage(1133);
    notAvailable_ = messages.GetMessage(1135);
    online_ = messages.GetMessage(1598);
    offline_ = messages.GetMessage(1599);
}

int TClientDataSource::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : clients_.Count();
}

int TClientDataSource::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

TClient* TClientDataSource::RecordHandle(int row) const
{
    return row >= 0 && row < clients_.Count() ? clients_.GetClient(row) : nullptr;
}

std::string TClientDataSource::GetValue(const TClient* client, int column) const
{
    if (!client)
        return std::string();
    const TAttributList& attributes = client->Attributs();
    switch (column) {
    case cnEnabled:
        return client->Enabled ? on_ : off_;
    case cnMonitoring:
        return client->MonitoringOn ? on_ : off_;
    case cnName:
        return client->Name();
    case cnAddress:
        return client->Address();
    case cnLogin:
        return client->Login();
    case cnPassword:
        return client->Password().empty() ? std::string() : std::string(PasswordMask);
    case cnCurrentVersion: {
        const std::string firmware = attributes.GetValue("Firmware", std::string());
        return firmware.empty() ? unknown_ : ShownFirmwareVersion(firmware);
    }
    case cnBackupVersion: {
        const TAttribut* other = attributes.Find("OtherPartitionVersion");
        return !other ? notAvailable_ : other->Value.empty() ? unknown_ : ShownFirmwareVersion(other->Value);
    }
    case cnSerial: {
        const std::string serial = client->GetSerial();
        return serial.empty() ? notAvailable_ : serial;
    }
    case cnDescription:
        return JoinLines(client->Description, "  ");
    case cnCompany:
        return client->Company;
    case cnLocation:
        return client->Location;
    case cnZipcode:
        return client->Zipcode;
    case cnCountry:
        return client->Country;
    case cnLastname:
        return client->Lastname;
    case cnFirstName:
        return client->FirstName;
    case cnEmail:
        return client->Email;
    case cnModel:
        return std::string(EntityKindNames.at(client->ObjectType() % kEntityKindCount));
    case cnStatus:
        switch (client->ReachableState) {
        case osReachable:
        case osWorking:
            return online_;
        case osUnreachable:
            return offline_;
        default:
            return std::string();
        }
    case cnCustom1:
    case cnCustom2:
    case cnCustom3:
        return client->Custom[static_cast<size_t>(column - cnCustom1)];
    case cnCity:
        return client->City;
    default:
        return std::string();
    }
}

bool TClientDataSource::SetValue(TClient& client, int column, const std::string& value)
{
    switch (column) {
    case cnEnabled:
        client.Enabled = SameText(value, on_);
        return true;
    case cnMonitoring:
        client.MonitoringOn = SameText(value, on_);
        return true;
    case cnName:
        if (!value.empty())
            client.SetName(value);
        return true;
    case cnAddress:
        client.SetAddress(value);
        return true;
    case cnLogin:
        client.SetLogin(value);
        return true;
    case cnPassword:
        client.SetPassword(value);
        return true;
    case cnDescription:
        client.Description = value;
        return true;
    case cnCompany:
        client.Company = value;
        return true;
    case cnLocation:
        client.Location = value;
        return true;
    case cnZipcode:
        client.Zipcode = value;
        return true;
    case cnCountry:
        client.Country = value;
        return true;
    case cnLastname:
        client.Lastname = value;
        return true;
    case cnFirstName:
        client.FirstName = value;
        return true;
    case cnEmail:
        client.Email = value;
        return true;
    case cnModel:
        client.SetObjectType(KindFromStoredName(value));
        return true;
    case cnCustom1:
    case cnCustom2:
    case cnCustom3:
        client.Custom[static_cast<size_t>(column - cnCustom1)] = value;
        return true;
    case cnCity:
        client.City = value;
        return true;
    default:
        return false;
    }
}

QVariant TClientDataSource::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return AnsiToQString(GetValue(RecordHandle(index.row()), index.column()));
}

bool TClientDataSource::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TClient* client = index.isValid() && role == Qt::EditRole ? RecordHandle(index.row()) : nullptr;
    if (!client || !SetValue(*client, index.column(), QStringToAnsi(value.toString())))
        return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags TClientDataSource::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const int column = index.column();
    if (column != cnCurrentVersion && column != cnBackupVersion && column != cnSerial && column != cnStatus)
        flags |= Qt::ItemIsEditable;
    return flags;
}

void TClientDataSource::DeleteRecord(int row)
{
    TClient* client = RecordHandle(row);
    if (!client)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    clients_.Remove(client);
    endRemoveRows();
}
