#include "crosspgui/data/CustomMDIChild.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/data/ClientIdModel.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSpacerItem>
#include <QStatusBar>
#include <QVBoxLayout>

CustomMDIChild::CustomMDIChild(qint32 viewType)
    : viewTypeCode(viewType)
{
    setAttribute(Qt::WA_DeleteOnClose);
    mainLayout = new QVBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(2);
    topBar = new QWidget(this);
    topBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    topBarLayout = new QHBoxLayout(topBar);
    topBarLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->addWidget(topBar);

    refreshButton = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/refresh.png")), tr("Refresh"), topBar);
    refreshButton->setObjectName(QStringLiteral("refreshButton"));
    topBarLayout->addWidget(refreshButton);
    topBarInsertIndex = 1;
    connect(refreshButton, &QPushButton::clicked, this, &CustomMDIChild::refreshButtonClick);

    topBarLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    clientLabel = new QLabel(tr("Firewall: "), topBar);
    topBarLayout->addWidget(clientLabel);
    clientCombo = new QComboBox(topBar);
    clientCombo->setObjectName(QStringLiteral("clientCombo"));
    clientModel = new ClientIdModel(this);
    clientCombo->setModel(clientModel);
    // An appliance's entry grows when it disconnects: the box follows.
    clientCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    topBarLayout->addWidget(clientCombo);
    connect(clientCombo, &QComboBox::currentIndexChanged, this, &CustomMDIChild::topComboCurrentIndexChanged);

    auto* duplicateButton
        = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/duplicate.png")), tr("Duplicate"), topBar);
    duplicateButton->setObjectName(QStringLiteral("duplicateButton"));
    topBarLayout->addWidget(duplicateButton);
    connect(duplicateButton, &QPushButton::clicked, this, &CustomMDIChild::duplicate);

    separatorLine = new QFrame(this);
    separatorLine->setFrameShape(QFrame::HLine);
    separatorLine->setFrameShadow(QFrame::Raised);
    mainLayout->addWidget(separatorLine);
    mainWidgetIndex = mainLayout->indexOf(separatorLine) + 1;

    resize(500, 300);
    setTitle(tr("Don't forget to title me!"));

    statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    statusBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mainLayout->addWidget(statusBar);
    statusBar->showMessage(QStringLiteral("<message>"));
    endUpdating();

    connect(ClientIdManager::instance(), &ClientIdManager::connStateChanged, this,
        &CustomMDIChild::clientDataSourceConnStateChanged);
    connect(ClientDataManager::instance(), &ClientDataManager::dataChanging, this,
        &CustomMDIChild::clientDataManagerChanging);
    connect(ClientDataManager::instance(), &ClientDataManager::dataChanged, this,
        &CustomMDIChild::clientDataManagerChanged);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &CustomMDIChild::shortcutActivated);
}

QString CustomMDIChild::titleText() const
{
    if (clientId.isAll())
        return tr("%1 (all)").arg(title);
    if (clientId.count() != 1)
        return title;
    const ClientId client = clientId.at(0);
    if (client.name().isEmpty())
        return tr("%1").arg(title);
    if (ClientIdManager::instance()->connectionId(client) < 0)
        return tr("%1 (%2) (offline)").arg(title, client.name());
    return tr("%1 (%2)").arg(title, client.toString());
}

void CustomMDIChild::setMainWidget(QWidget* widget, bool inScrollArea)
{
    if (inScrollArea) {
        scrollArea = new QScrollArea;
        scrollArea->setWidget(widget);
        scrollArea->setWidgetResizable(true);
        scrollArea->setFrameShape(QFrame::NoFrame);
    }
    contentWidget = widget;
    mainLayout->insertWidget(mainWidgetIndex, scrollArea ? static_cast<QWidget*>(scrollArea) : widget, 0);
    widget->setLayoutDirection(QApplication::layoutDirection());
    if (QLayout* layout = widget->layout())
        layout->setContentsMargins(4, 4, 4, 4);
}

void CustomMDIChild::addTopBarWidget(QWidget* widget)
{
    topBarLayout->insertWidget(topBarInsertIndex, widget, 0);
    ++topBarInsertIndex;
}

void CustomMDIChild::forceRefreshRows(std::initializer_list<int> rows)
{
    if (clientId.count() == 0)
        return;
    const ClientDataContainer* container = ClientDataManager::instance()->container(clientId.at(0), true);
    if (!container)
        return;
    for (int row : rows) {
        if (ClientDataTemplate* kind = container->templateAt(row))
            kind->forceRefreshInfos(true);
    }
}

void CustomMDIChild::addDataKind(qint32 kind)
{
    if (!dataKinds.contains(kind))
        dataKinds.append(kind);
}

void CustomMDIChild::setAllClientsEntry(bool shown)
{
    allClientsEntry = shown;
    clientModel->setShowAll(shown);
}

void CustomMDIChild::retitle()
{
    setWindowTitle(updatingFlag ? titleText() + tr(" - updating...") : titleText());
    emit windowTitleChanged();
}

void CustomMDIChild::setClientId(const ClientSelection& selection)
{
    if (selection == clientId)
        return;
    clientId = selection;
    retitle();
    if (clientId.isAll()) {
        clientCombo->setCurrentIndex(0);
    } else {
        const int position = clientId.count() > 0 ? ClientIdManager::instance()->indexOf(clientId.at(0)) : -1;
        clientCombo->setCurrentIndex(position < 0 ? -1 : position + (allClientsEntry ? 1 : 0));
    }
    refreshButton->setEnabled(clientId.anyConnected());
    if (clientId.isBusy(dataKinds))
        beginUpdating();
    else
        endUpdating();
    clientChanged();
}

void CustomMDIChild::topComboCurrentIndexChanged(qint32 row)
{
    if (row < 0)
        return;
    setClientId(clientModel->selectionAt(row));
}

void CustomMDIChild::clientDataSourceConnStateChanged(const ClientId& client, bool connected)
{
    const ClientSelection remembered = clientModel->selectionAt(clientCombo->currentIndex());
    if (remembered.isValid()) {
        const QSignalBlocker quiet(clientCombo);
        clientCombo->setCurrentIndex(clientModel->rowOf(remembered));
    }
    if (clientId.indexOf(client) < 0)
        return;
    clientCombo->update();
    if (titleText() != windowTitle()) {
        setWindowTitle(titleText());
        emit windowTitleChanged();
    }
    refreshButton->setEnabled(connected);
}

bool CustomMDIChild::follows(const ClientDataTemplate* dataTemplate) const
{
    return clientId.indexOf(dataTemplate->client()) >= 0 && dataKinds.contains(dataTemplate->kind());
}

void CustomMDIChild::clientDataManagerChanging(
    const ClientDataContainer* container, const ClientDataTemplate* dataTemplate)
{
    if (!follows(dataTemplate))
        return;
    beginUpdating();
    dataKindChanging(container, dataTemplate);
}

void CustomMDIChild::clientDataManagerChanged(
    const ClientDataContainer* container, const ClientDataTemplate* dataTemplate, bool newData)
{
    if (!follows(dataTemplate))
        return;
    if (!clientId.isBusy(dataKinds))
        endUpdating();
    dataKindChanged(container, dataTemplate, newData);
}

void CustomMDIChild::beginUpdating()
{
    if (updatingFlag)
        return;
    updatingFlag = true;
    retitle();
    emit updating();
    updatingStarted();
}

void CustomMDIChild::endUpdating()
{
    if (!updatingFlag)
        return;
    updatingFlag = false;
    emit updated();
    updatingFinished();
    retitle();
}

void CustomMDIChild::shortcutActivated()
{
    if (!updatingFlag)
        refreshData();
}

void CustomMDIChild::refreshButtonClick()
{
    if (!updatingFlag)
        refreshData();
}

void CustomMDIChild::setTopBarHidden(bool hidden)
{
    topBar->setHidden(hidden);
    separatorLine->setHidden(hidden);
}

void CustomMDIChild::setRefreshHidden(bool hidden)
{
    refreshButton->setHidden(hidden);
}

void CustomMDIChild::setStatusBarHidden(bool hidden)
{
    statusBar->setHidden(hidden);
}

void CustomMDIChild::setStatusBarVisible(bool visible)
{
    statusBar->setVisible(visible);
}

void CustomMDIChild::setClientComboEnabled(bool enabled)
{
    clientCombo->setEnabled(enabled);
}

void CustomMDIChild::showEvent(QShowEvent* event)
{
    MDIChild::showEvent(event);
    if (firstShowPending) {
        firstShowPending = false;
        firstShown();
    }
}

void CustomMDIChild::focusInEvent(QFocusEvent* event)
{
    MDIChild::focusInEvent(event);
    focused();
}
