// The filter manager on a list of log filters.

#include "logdesk/reports/FFilterManager.h"

#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include "commonlib/TransConsts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

TFilterLogList SampleFilters()
{
    TFilterLogList list;
    list.Filters().push_back({"Major alarms", tlAlarm, {{"pri", "<=", "2"}}});
    list.Filters().push_back({"Blocked web", tlWebClipp, {{"action", "=", "block"}, {"dst", "LIKE", "%.example%"}}});
    return list;
}

// The manager is opened on a const list and works on its own copy, which Result() returns. The
// count in that copy goes from 2 to 3 by adding and back to 2 by deleting, while the original
// stays at 2.
TEST(FilterManager, ListsAddsChangesAndRemovesFiltersOnACopy)
{
    TranslateCommonConsts();
    const TFilterLogList original = SampleFilters();
    TforFilterManager manager(original);
    manager.show();
    ASSERT_EQ(manager.dxtList->topLevelItemCount(), 2);
    EXPECT_EQ(manager.dxtList->topLevelItem(1)->text(2), QString::fromStdString(original.Filters()[1].Text()));
    SaveShot(&manager, "filter-manager.png");

    // A name that another filter has is refused; a new one is added.
    bool named = false;
    // The handler may also be handed modal windows other than the editor, which the cast filters
    // out; named makes sure the editor is filled in once only.
    Answering(
        [&](QWidget* modal) {
            auto* editor = qobject_cast<TforFilterEdit*>(modal);
            if (!editor)
                return;
            if (!named) {
                named = true;
                // Differs from "Major alarms" in case alone, so the refusal below shows that names
                // are compared without regard to case.
                editor->edName->setText("major ALARMS");
                editor->cbLogType->setCurrentIndex(editor->cbLogType->findData(int(tlAuth)));
                // Runs from the event loop after the handler has returned, because the first OK
                // opens a further modal box. With editor as context, the call is dropped if the
                // editor is gone by then.
                QTimer::singleShot(0, editor, [editor] {
                    editor->findChild<QPushButton*>("bAddCondition")->click();
                    editor->dxtConditions->item(0, 2)->setText("admin");
                    SaveShot(editor, "filter-edit.png");
                    // The refused OK leaves the editor open with its condition kept, so a new name
                    // and a second OK are enough.
                    const QStringList shown = TextsOfBoxesShownBy([editor] { editor->bOK->click(); });
                    EXPECT_EQ(shown, QStringList{"This rule name already exists. Please choose another."});
                    editor->edName->setText("Admin logins");
                    editor->bOK->click();
                });
            }
        },
        [&] { manager.bAdd->click(); });
    ASSERT_EQ(manager.Result().Filters().size(), 3u);
    const TFilterLog& added = manager.Result().Filters()[2];
    EXPECT_EQ(added.Name, "Admin logins");
    EXPECT_EQ(added.LogType, tlAuth);
    ASSERT_EQ(added.Conditions.size(), 1u);
    EXPECT_EQ(added.Conditions[0].Operator, "=");
    EXPECT_EQ(added.Conditions[0].Value, "admin");
    // The test sets no field or operator; the field preselected for a new condition must be one
    // that the chosen log type has.
    EXPECT_TRUE(TCustomLog(tlAuth).HasField(added.Conditions[0].Field));

    manager.dxtList->setCurrentItem(manager.dxtList->topLevelItem(0));
    EXPECT_EQ(TextsOfBoxesAnswered([&] { manager.bDelete->click(); }), QStringList{"Remove Major alarms ?"});
    EXPECT_EQ(manager.Result().Filters().size(), 2u);
    EXPECT_EQ(original.Filters().size(), 2u);   // the caller's list changes only on OK
}

} // namespace
