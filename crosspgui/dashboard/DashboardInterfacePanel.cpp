// The dashboard's interface panel: the directions loaded to 80 % of their
// bandwidth or more, and the top five interfaces by incoming and by
// outgoing throughput.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/dashboard/TopRanks.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/traffic/ClientInterfacesContainer.h"
#include "crosspgui/kinds/traffic/InterfacesModel.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QGridLayout>
#include <QGroupBox>

namespace {

// A direction loaded to this share of its bandwidth or more warns.
constexpr quint64 LoadLimit = 80;

// The throughput in percent of the bandwidth, rounded to the nearest whole
// number (halves up); -1 without bandwidth.
qint64 loadPercent(quint64 throughput, quint64 bandwidth)
{
    // Avoids a division by zero; -1 lies below the limit, so such a direction does not warn.
    if (bandwidth == 0)
        return -1;
    // Adding half the divisor rounds in integers. For 795 of 1000 this is (159000 + 1000) / 2000 =
    // 80, which warns; 794 gives 159800 / 2000, cut to 79, which does not.
    return qint64((throughput * 200 + bandwidth) / (2 * bandwidth));
}

} // namespace

void DashboardWidget::updateInterfacePanel()
{
    // Cleared before anything else, so the early return below also leaves it false.
    interfaceProblem = false;
    // qDeleteAll leaves the pointers in the list, so clear has to follow.
    qDeleteAll(interfaceWidgets);
    interfaceWidgets.clear();
    markRefresh({form.gbInterfaces, form.gbTop5IntfIn, form.gbTop5IntfOut}, {TrafficViews::InterfacesRow});
    if (!mayReadLogs()) {
        interfaceWarning->hide();
        m_llInterface->setText(tr("Not enought level"));
        m_llInterface->setObjectName(QStringLiteral("m_llInterface"));
        interfaceGrid->update();
        form.gbTop5IntfIn->hide();
        form.gbTop5IntfOut->hide();
        updateGlobalStatus();
        return;
    }
    form.gbTop5IntfIn->show();
    form.gbTop5IntfOut->show();
    const auto* kind = kindAt<ClientInterfacesContainer>(TrafficViews::InterfacesRow);
    QList<MonInterface> shown;
    // Both tests are needed: the container may exist before its data has been fed. Until then
    // shown stays empty and the panel reads "Updating...".
    if (kind && fed(ClientInterfacesContainer::Kind)) {
        for (int i = 0; i < kind->interfaces().count(); ++i)
            shown.append(kind->interfaces().at(i));
    } else {
        interfaceWarning->hide();
        m_llInterface->setText(tr("Updating..."));
        m_llInterface->setObjectName(QStringLiteral("m_llInterface"));
    }

    int row = 0;
    // The first warning reuses the permanent icon and link in row 0; later ones get new widgets.
    // With two warnings, the second lands in row 1. The object name carries the interface, for
    // example "eth0_intfLabel", which is why the other states set it back to "m_llInterface".
    const auto warn = [&](const MonInterface& itf, const QString& message) {
        const QString text = formatColored(message, QColor(Qt::red));
        const QString name = itf.name + QLatin1String("_intfLabel");
        interfaceProblem = true;
        if (row == 0) {
            m_llInterface->setText(text);
            m_llInterface->setObjectName(name);
            interfaceWarning->show();
        } else {
            addInterfaceWidget(createWarningIcon(), row, 0);
            auto* line = new LinkLabel(text);
            line->setObjectName(name);
            connect(line, &LinkLabel::released, this, [this, line] { callInterfaceForm(line); });
            addInterfaceWidget(line, row, 1);
        }
        ++row;
    };
    // Both directions are tested on their own, so one interface can add two rows.
    for (const MonInterface& itf : std::as_const(shown)) {
        const qint64 in = loadPercent(itf.values.throughput[1], itf.values.mediaSpeed());
        // The cast keeps the comparison signed. Against the unsigned LoadLimit, -1 would turn into
        // a huge number and warn.
        if (in >= qint64(LoadLimit))
            warn(itf, tr("Throughput in on %1 interface reach %2%.").arg(itf.name).arg(in));
        const qint64 out = loadPercent(itf.values.throughputOut[1], itf.values.mediaSpeedOut());
        if (out >= qint64(LoadLimit))
            warn(itf, tr("Throughput out on %1 interface reach %2%.").arg(itf.name).arg(out));
    }
    // Repeats the test for fed data, so "Updating..." is not replaced by an all-clear before there
    // is data.
    if (!interfaceProblem && kind && fed(ClientInterfacesContainer::Kind)) {
        interfaceWarning->hide();
        m_llInterface->setText(tr("No interface problem."));
        m_llInterface->setObjectName(QStringLiteral("m_llInterface"));
    }
    interfaceGrid->update();

    const int version = ClientIdManager::instance()->commandVersion(client);
    const auto fill = [&](QLabel* const* images, LinkLabel* const* links, QLabel* const* values, auto throughput,
                          auto text) {
        // Ranks the list collected above, so the places are empty too while the data is still
        // awaited.
        const auto ranked = topRanks(shown, DashboardForm::TopCount, throughput);
        for (size_t rank = 0; rank < size_t(DashboardForm::TopCount); ++rank) {
            const MonInterface* itf = rank < ranked.size() ? ranked[rank] : nullptr;
            // kind is not null whenever itf is set, because shown gets entries only from an
            // existing container. The empty pixmap removes an icon left from an earlier update.
            images[rank]->setPixmap(itf ? kind->interfaces().colorIcon(itf->name) : QPixmap());
            links[rank]->setText(itf ? itf->name : QStringLiteral("-"));
            values[rank]->setText(itf ? text(*itf) : QStringLiteral("-"));
        }
    };
    fill(form.imgT5IntfIn, m_llT5IntfIn, form.labT5IntfInValue,
         [](const MonInterface& itf) { return itf.values.throughput[1]; },
         [](const MonInterface& itf) { return InterfacesModel::throughputInText(itf); });
    fill(form.imgT5IntfOut, m_llT5IntfOut, form.labT5IntfOutValue,
         [](const MonInterface& itf) { return itf.values.throughputOut[1]; },
         [version](const MonInterface& itf) { return InterfacesModel::throughputOutText(itf, version); });
    // Comes last, when interfaceProblem has its final value for this run.
    updateGlobalStatus();
}
