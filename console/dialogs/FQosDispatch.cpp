#include "console/dialogs/FQosDispatch.h"

#include "console/project/ODispatching.h"
#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString Tr(const char* text)
{
    return AnsiToQString(TranslateResourceString(text, "TforQosDispatch"));
}

} // namespace

bool IsQosDispatchVersion(const TClient& client)
{
    const TVersion& version = client.GetFirmwareVersion();
    return version.CompareToStr("6.1.0.0") >= 0 && version.CompareToStr("9.9.9.9") < 0;
}

TfrmQosDispatchOptions::TfrmQosDispatchOptions(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmQosDispatchOptions");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(Tr("Deployment options"), this);
    auto* options = new QVBoxLayout(box);
    cbOnlyUsedQosItems = new QCheckBox(Tr("Only used elements"), box);
    cbOnlyUsedQosItems->setObjectName("cbOnlyUsedQosItems");
    options->addWidget(cbOnlyUsedQosItems);
    auto* note = new QLabel(Tr("Copy only elements used in filter rules on the source firewall."), box);
    note->setWordWrap(true);
    options->addWidget(note);
    layout->addWidget(box);
}

TforQosDispatch::TforQosDispatch(TProject& project, TDispatching& job, QWidget* owner)
    : TforGenericDispatch(project, job, owner)
{
    setObjectName("forQosDispatch");
    setWindowTitle(Tr("QoS dispatching"));
    auto* layout = static_cast<QVBoxLayout*>(ClientArea()->layout());
    lblWarning = new QLabel(Tr("The QoS configuration of the destinations is replaced by the source's, which may "
                               "break their filtering. The element list is reduced to the smallest capacity among "
                               "the destinations."),
                            ClientArea());
    lblWarning->setObjectName("lblWarning");
    lblWarning->setWordWrap(true);
    lblWarning->setStyleSheet("color: #a00000;");
    layout->insertWidget(0, lblWarning);
    lblCapacity = new QLabel(Tr("Notice: the QoS element list will be reduced to the first %u elements."), gbSource);
    lblCapacity->setObjectName("lblCapacity");
    capacityText_ = lblCapacity->text();
    static_cast<QBoxLayout*>(gbSource->layout())->addWidget(lblCapacity);
    frmQosDispatchOptions = new TfrmQosDispatchOptions(ClientArea());
    layout->addWidget(frmQosDispatchOptions);
    const auto change = frmClientList->OnChange;
    frmClientList->OnChange = [this, change] {
        if (change)
            change();
        UpdateCapacityNotice();
    };
    UpdateCapacityNotice();
    // Room for the warning, the options and several destinations.
    resize(480, 560);
}

void TforQosDispatch::UpdateCapacityNotice()
{
    std::vector<TClient*> destinations;
    const TClientList listed = frmClientList->GetClients();
    for (TClient* client : listed.Items())
        if (TDispatching::IsVersionSupported(*client) && IsQosDispatchVersion(*client))
            destinations.push_back(client);
    const int capacity = SmallestQosCapacity(destinations);
    lblCapacity->setVisible(capacity >= 0);
    if (capacity >= 0)
        lblCapacity->setText(AnsiToQString(Format(QStringToAnsi(capacityText_), {static_cast<uint32_t>(capacity)})));
}

void TforQosDispatch::LoadFromJob()
{
    TforGenericDispatch::LoadFromJob();
    frmQosDispatchOptions->cbOnlyUsedQosItems->setChecked(job_.OnlyUsedQosItems);
    UpdateCapacityNotice();
}

void TforQosDispatch::SaveToJob()
{
    TforGenericDispatch::SaveToJob();
    job_.OnlyUsedQosItems = frmQosDispatchOptions->cbOnlyUsedQosItems->isChecked();
}

bool TforQosDispatch::CanAddDestination(TClient& client)
{
    if (!TforGenericDispatch::CanAddDestination(client))
        return false;
    if (client.GetFirmwareVersion().CompareToStr("6.1.0.0") >= 0)
        return true;
    ShowError(Format(TranslateResourceString("%s (%s) : The client version is too low for this operation",
                                             "TforQosDispatch"),
                     {client.Name(), client.GetFirmwareVersion().GetAsString()}));
    return false;
}

bool TforQosDispatch::IsUsableSource(const TClient& client) const
{
    return TforGenericDispatch::IsUsableSource(client) && IsQosDispatchVersion(client);
}
