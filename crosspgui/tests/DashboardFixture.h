/*
 * Opens the dashboard dialog for the emulated appliance and finds its parts by object name, so
 * tests can compare what is on screen. The helpers read through the dialog, so open() has to come
 * before them.
 */
#pragma once

#include "crosspgui/common/Formatters.h"
#include "crosspgui/dashboard/DashboardDialog.h"
#include "crosspgui/dashboard/DashboardWidget.h"
#include "crosspgui/tests/AllViewKindsFixture.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include <gtest/gtest.h>

// The dashboard over one emulated appliance of the command set of the
// parameter, logged in with the rights to read logs and vulnerabilities.
class DashboardFixture : public AllViewKindsFixture
{
protected:
    void TearDown() override
    {
        // The dialog goes before the base fixture is taken down.
        delete dialog;
        AllViewKindsFixture::TearDown();
    }
    void open()
    {
        // Opening again replaces the dialog, so widgets fetched earlier are dangling.
        delete dialog;
        dialog = new DashboardDialog;
        dialog->setClientId(ClientSelection(client()));
        dialog->show();
    }
    template <typename Widget = QLabel>
    Widget* part(const char* name) const
    {
        // A missing part fails the test but still returns null, so callers have to check it.
        Widget* widget = dialog->dashboardWidget()->findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    QString textOf(const char* name) const
    {
        const QLabel* label = part(name);
        return label ? label->text() : QString();
    }
    bool visible(const char* name) const
    {
        const QWidget* widget = part<QWidget>(name);
        // isHidden() asks for the widget's own flag, whatever its parents' state.
        return widget && !widget->isHidden();
    }
    bool loadHaCase(const char* name) const
    {
        std::string error;
        const bool loaded = scenario().ha().loadCase(appliance::MonitorHa::caseFolder(name), &error);
        EXPECT_TRUE(loaded) << error;
        return loaded;
    }
    static QString red(const QString& text) { return formatColored(text, QColor(Qt::red)); }
    static QImage imageOf(const char* path) { return QPixmap(QLatin1String(path)).toImage(); }

    QPointer<DashboardDialog> dialog;
};

