#pragma once

#include "crosspgui/common/TreeView.h"
#include "crosspgui/shell/MainForm.h"
#include "crosspgui/trafficviews/AbstractConnectionsModel.h"
#include "crosspgui/trafficviews/ConnectionPane.h"
#include "crosspgui/trafficviews/ConnectionsSortModel.h"
#include "crosspgui/trafficviews/HostsDialog.h"
#include "crosspgui/tests/ModalHelper.h"
#include "crosspgui/trafficviews/HostsWidget.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// The pane's connections once the on-demand refresh of the selection ended.
inline bool paneFilled(ConnectionPane* pane)
{
    return QTest::qWaitFor([&] { return pane->proxy()->rowCount() > 0; }, 20000);
}

// "View source host..." (or "View destination host...") on a child row of
// a connection pane opens the hosts view on that row's own host, even once
// the list under the menu was replaced by a refresh. The child chosen is one
// whose row within its parent is the position, in the list, of a connection
// of another host. A destination outside the host table is told in a box.
inline void expectChildRowOpensItsHost(ConnectionPane* pane, TreeView* tree, const ClientId& client,
                                       const std::function<bool()>& refreshList, bool source = true)
{
    const std::shared_ptr<const MonConnections> list = pane->model()->connections();
    ASSERT_TRUE(list);
    const int column = source ? AbstractConnectionsModel::Source : AbstractConnectionsModel::Destination;
    const auto hostText = [source](const MonConnection& c) {
        const QString& name = source ? c.srcName : c.dstName;
        return name.isEmpty() ? (source ? c.src : c.dst) : name;
    };
    const QAbstractItemModel* proxy = pane->proxy();
    QModelIndex child;
    for (int row = 0; row < proxy->rowCount() && !child.isValid(); ++row) {
        const QModelIndex parent = proxy->index(row, 0);
        for (int at = 0; at < proxy->rowCount(parent) && !child.isValid(); ++at) {
            const QModelIndex candidate = proxy->index(at, 0, parent);
            const int sourceRow = pane->proxy()->mapToSource(candidate).row();
            if (candidate.siblingAtColumn(column).data().toString() != hostText(list->at(sourceRow)))
                child = candidate;
        }
    }
    ASSERT_TRUE(child.isValid());
    const QString host = child.siblingAtColumn(column).data().toString();

    tree->setCurrentIndex(QModelIndex());
    pane->beforeContextMenuPopup(QPoint());
    EXPECT_FALSE(pane->sourceHostAction()->isEnabled());   // no current row
    tree->setCurrentIndex(child);
    pane->beforeContextMenuPopup(QPoint());
    ASSERT_TRUE(pane->sourceHostAction()->isEnabled());
    ASSERT_TRUE(pane->destinationHostAction()->isEnabled());
    ASSERT_TRUE(refreshList());   // the list under the menu goes
    if (!source) {
        QString told;
        {
            const WhenModalShown answer([&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    told = box->text();
                    box->accept();
                }
            });
            pane->destinationHostAction()->trigger();
        }
        EXPECT_EQ(told, QString("%1 is not in host table.").arg(host));
        return;
    }
    pane->sourceHostAction()->trigger();
    auto* hosts = qobject_cast<HostsDialog*>(MainForm::instance()->findView(HostsDialog::ViewType, ClientSelection(client)));
    ASSERT_TRUE(hosts);
    const MonHost shown = hosts->hostsWidget()->currentHost();
    EXPECT_TRUE(shown.address() == host || shown.name() == host) << host.toStdString();
    delete hosts;
}
