#pragma once

// The answer to the window's choice of what to reactivate after a network
// change: the kinds it offered are kept, then all of them are ticked (or
// all left unticked).

#include "compo/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

inline QPointer<QTimer> TickEveryKind(QStringList& offered, Qt::CheckState state = Qt::Checked)
{
    return AnswerModalNamed("forReactivation", [&offered, state](QWidget* modal) {
        auto* kinds = modal->findChild<QListWidget*>("lvKinds");
        ASSERT_NE(kinds, nullptr);
        for (int i = 0; i < kinds->count(); ++i) {
            offered << kinds->item(i)->text();
            kinds->item(i)->setCheckState(state);
        }
        modal->findChild<QPushButton*>("bOK")->click();
    });
}
