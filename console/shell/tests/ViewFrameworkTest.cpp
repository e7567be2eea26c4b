/*
 * Exercises views, their forms and the context that holds them, from single bounds and attributes
 * up to a round trip through a project file. A view and its form point at each other, and the
 * forms belong to the tests, either on the stack or in a vector. Tests that leave such forms
 * linked therefore end in a fixed order: drop the OnViewRemoved callback, clear each form's View,
 * then call Clear().
 */
#include "console/shell/FViewForm.h"
#include "console/shell/OView.h"
#include "console/shell/OViewContext.h"

#include "console/project/OProject.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ProjectArchive.h"

#include "commonlib/ZelXML.h"
#include "firewall/modules/src/OSessionPool.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Counts the calls that reach the overrides, so a test can tell how often the base class or the
// context really makes them.
class CountingForm : public TforViewForm {
public:
    using TforViewForm::TforViewForm;
    // The conditional yields one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void SetBusy(bool busy) override { (busy ? busyOn : busyOff)++; }
    void RefreshView() override { ++refreshed; }
    int busyOn = 0, busyOff = 0, refreshed = 0;
};

TEST(ViewFramework, KindsBoundsAndAttributes)
{
    App();
    struct Case {
        const char* name;
        TViewType kind;
        const char* caption;
    };
    // Names match whatever their case. An unknown name still gives a view object, of kind vtNone
    // and with an empty caption, not a null pointer.
    const Case cases[] = {{"flat", vtFlat, "Flat view"},      {"TOPOLOGICAL", vtTopological, "Topological view"},
                          {"Task", vtTask, "Client update manager"}, {"manager", vtManager, "Firewall view"},
                          {"Other", vtNone, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TView> view = TView::CreateFromName(c.name);
        EXPECT_EQ(view->ViewType(), c.kind);
        EXPECT_EQ(view->Caption(), c.caption);
        EXPECT_EQ(view->ZOrder, -1);
    }
    TView task(vtTask, "t");
    EXPECT_EQ(task.GetBound(0), -1);
    EXPECT_EQ(task.GetBound(2), 890);   // left not set: the right is the width
    task.SetBound(0, 10);
    // With the left at 10, the right reads back as the 500 that was stored; the default of 890
    // applied only while nothing was set.
    task.SetBound(2, 500);
    EXPECT_EQ(task.GetBound(2), 500);
    // An index outside the four bounds reads as 0, not as the -1 of an unset left.
    EXPECT_EQ(task.GetBound(9), 0);
    task.SetAttribute("Split", "120");
    // Attribute names ignore case, so this replaces "120" instead of adding a second entry, and
    // the number is kept as text.
    task.SetAttributeInt("split", 140);
    EXPECT_EQ(task.Attributes().Count(), 1);
    EXPECT_EQ(task.GetAttribute("SPLIT"), "140");
    EXPECT_EQ(task.GetAttribute("none"), "");
}

TEST(ViewFramework, FormsFollowTheirViewsAndCountBusyness)
{
    App();
    TView view(vtFlat, "Flat view");
    CountingForm form(&view);
    EXPECT_EQ(view.Form, &form);
    EXPECT_EQ(form.windowTitle(), "Flat view");
    form.SetCaption("Renamed");
    EXPECT_EQ(view.Caption(), "Renamed");
    EXPECT_EQ(form.windowTitle(), "Renamed");
    form.SetZOrder(3);
    EXPECT_EQ(view.ZOrder, 3);
    // A DecBusy with no IncBusy before it is ignored. If it took the count to -1, the pairs below
    // would be out of step.
    form.DecBusy();
    EXPECT_EQ(form.busyOff, 0);
    // Only the outermost pair reaches SetBusy: the count goes 1, 2, 1, 0, with one call on leaving
    // 0 and one on returning to it.
    form.IncBusy();
    form.IncBusy();
    form.DecBusy();
    form.DecBusy();
    EXPECT_EQ(form.busyOn, 1);
    EXPECT_EQ(form.busyOff, 1);
    form.BeginViewUpdate();
    form.BeginViewUpdate();
    EXPECT_EQ(form.State(), vfsUpdating);
    form.EndViewUpdate();
    form.EndViewUpdate();
    // One call more than was begun: the count stays at 0, so a later BeginViewUpdate still takes
    // effect.
    form.EndViewUpdate();
    EXPECT_EQ(form.State(), vfsNormal);
    EXPECT_EQ(form.UpdateCount(), 0);
}

TEST(ViewFramework, SettingsMakeWindowsOnlyForKindsThatHaveThem)
{
    App();
    std::vector<std::unique_ptr<CountingForm>> forms;
    // The factory hands out a plain pointer and the vector keeps ownership. Null means that the
    // kind has no window; its view is kept all the same.
    TViewContext context([&forms](TView& view) -> TforViewForm* {
        if (view.ViewType() == vtTask || view.ViewType() == vtNone)
            return nullptr;
        forms.push_back(std::make_unique<CountingForm>(&view));
        return forms.back().get();
    });
    QWidget mainForm;
    // Needed before the views are read, because without a main window the context does not call
    // the factory.
    context.MainForm = &mainForm;
    TZelXmlFiller xml;
    TZelXmlNode& list = *xml.Root()->FindChild("Views", true);
    for (const char* type : {"Manager", "Task", "Flat"})
        list.AddChild("View")->WriteString("Type", type);
    context.ReadFromXml(xml);
    ASSERT_EQ(context.Views.Count(), 3);
    EXPECT_NE(context.FindViewForm(vtManager), nullptr);
    EXPECT_EQ(context.FindViewForm(vtTask), nullptr);
    EXPECT_NE(context.FindView(vtTask), nullptr);

    context.NotifyRefresh(context.FindView(vtFlat));   // the given view is skipped
    EXPECT_EQ(static_cast<CountingForm*>(context.FindViewForm(vtManager))->refreshed, 1);
    EXPECT_EQ(static_cast<CountingForm*>(context.FindViewForm(vtFlat))->refreshed, 0);

    TZelXmlFiller saved;
    context.WriteToXml(saved);
    std::vector<TZelXmlNode*> written;
    saved.Root()->FindChild("Views")->GetChildren("View", written);
    ASSERT_EQ(written.size(), 1u);   // neither the manager nor the task view
    EXPECT_EQ(written[0]->ReadString("Type", ""), "Flat");
    // Clear() below empties the view list while the forms are still alive. Without the callback
    // and the back pointers, neither side reaches for the other during the teardown.
    context.Views.OnViewRemoved = nullptr;
    for (auto& form : forms)
        form->View = nullptr;
    context.Clear();
}

// Reports the kind it was given, which decides the slot it takes among the update managers.
class TaskForm : public TforViewForm {
public:
    TaskForm(TView* view, int kind) : TforViewForm(view), kind_(kind) {}
    int TaskKind() const override { return kind_; }

private:
    int kind_;
};

// Stands for a manager window; the client it reports is null until a test sets one.
class ManagerForm : public TforViewForm {
public:
    using TforViewForm::TforViewForm;
    TClient* ManagedClient() const override { return client; }
    TClient* client = nullptr;
};

TEST(ViewFramework, TaskWindowsTakeTheSlotOfTheirKindUntilRemoved)
{
    App();
    QWidget mainForm;
    TViewContext context;
    context.MainForm = &mainForm;
    std::vector<std::unique_ptr<TaskForm>> forms;
    for (int kind : {2, 12, 130, 40}) {   // 130 is kind 2 again; 40 has no slot
        forms.push_back(std::make_unique<TaskForm>(nullptr, kind));
        // The forms are made without a view, and OpenView links each one to a new view. The forms
        // of kinds 2 and 130 compete for one slot, and the later one, forms[2], takes it from
        // forms[0].
        context.OpenView(vtTask, forms.back().get());
    }
    EXPECT_EQ(context.UpdateManagers.Form(2), forms[2].get());
    EXPECT_EQ(context.UpdateManagers.Form(12), forms[1].get());
    EXPECT_EQ(context.UpdateManagers.Form(40), nullptr);
    // Removing the view frees the slot and clears the form's back pointer, but the form itself
    // stays alive in the vector.
    context.RemoveView(forms[1]->View);
    EXPECT_EQ(context.UpdateManagers.Form(12), nullptr);
    EXPECT_EQ(forms[1]->View, nullptr);
    context.RemoveView(forms[2]->View);
    // The slot becomes empty; it does not fall back to forms[0], which is still open with kind 2.
    EXPECT_EQ(context.UpdateManagers.Form(2), nullptr);
    context.Views.OnViewRemoved = nullptr;
    for (auto& form : forms)
        form->View = nullptr;
    context.Clear();
}

TEST(ViewFramework, WithoutAMainWindowViewsStayWithoutWindows)
{
    App();
    int made = 0;
    TViewContext context([&made](TView&) -> TforViewForm* {
        ++made;
        return nullptr;
    });
    context.OpenView(vtFlat, nullptr);
    // The factory was never called, yet the view is in the list.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(context.Views.Count(), 1);
}

TEST(ViewFramework, AFailingWindowLeavesTheMainWindowAndProjectAsTheyWere)
{
    App();
    QWidget mainForm;
    TProject project;
    int changes = 0;
    project.OnChange = [&changes](TProject&, bool) { ++changes; };
    TViewContext context([&mainForm, &project](TView&) -> TforViewForm* {
        // Runs inside OpenView, where painting of the main window is already switched off. The
        // exception below has to pass through OpenView, which must undo that and the hold on the
        // project before the caller sees it.
        EXPECT_FALSE(mainForm.updatesEnabled());
        project.SetModified(true);   // held back while the window is made
        throw std::runtime_error("no window");
    });
    context.MainForm = &mainForm;
    context.Project = &project;
    EXPECT_THROW(context.OpenView(vtFlat, nullptr), std::runtime_error);
    EXPECT_TRUE(mainForm.updatesEnabled());
    // The change made during the hold is dropped, not delivered late.
    EXPECT_FALSE(project.Modified());
    project.SetModified(true);   // reported again
    EXPECT_TRUE(project.Modified());
    // Only a lower limit, so the test does not depend on how many times a change is reported.
    EXPECT_GE(changes, 1);
}

TEST(ViewFramework, TheManagerViewsClientIsKnownAndBusyOnlyWhileConnected)
{
    App();
    QWidget mainForm;
    // The pool takes the address of this list, so the list is declared first and destroyed last.
    TTCPClientList threads;
    TSessionList pool(&threads);
    TViewContext context;
    context.MainForm = &mainForm;
    context.Sessions = &pool;
    TClient client("fw1");
    client.SetAddress("127.0.0.1");
    EXPECT_EQ(context.GetManagerClient(), nullptr);
    ManagerForm form(nullptr);
    form.client = &client;
    context.OpenView(vtManager, &form);
    EXPECT_EQ(context.GetManagerClient(), &client);
    EXPECT_FALSE(context.IsClientInManagerView(&client));   // no session in the pool
    // The true makes the pool add a session for the client. That alone is not enough, as the
    // client counts only once the session is connected.
    pool.GetItem(&client, true);
    EXPECT_FALSE(context.IsClientInManagerView(&client));   // a session, not connected
    EXPECT_FALSE(context.IsClientInManagerView(nullptr));
    context.Views.OnViewRemoved = nullptr;
    form.View = nullptr;
    context.Clear();
}

TEST(ViewFramework, ViewsKeepTheirPlaceThroughTheProjectFile)
{
    App();
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "site.ckp").Bytes();
    TProject project;
    // Creates the project file first, under the password that the later Save and Load calls use.
    ASSERT_TRUE(project.Save(file, "pw"));

    TViewContext context;
    // No main window is set in this test, so the views are saved and loaded without forms.
    TView* flat = context.OpenView(vtFlat, nullptr);
    flat->SetBound(0, 20);
    flat->SetBound(1, 30);
    flat->SetBound(2, 600);
    flat->SetBound(3, 400);
    flat->SetWindowState(wsNormal);
    flat->ZOrder = 1;
    flat->SetAttribute("Grouping", "Model");
    TView* topology = context.OpenView(vtTopological, nullptr);
    // Created second but first in z-order, so that list order and z-order differ and a mix-up
    // would show.
    topology->ZOrder = 0;
    ASSERT_TRUE(context.Save(file, "pw"));

    TViewContext loaded;
    ASSERT_TRUE(loaded.Load(file, "pw"));
    ASSERT_EQ(loaded.Views.Count(), 2);
    const TView& a = *loaded.Views.Items(0);
    EXPECT_EQ(a.ViewType(), vtFlat);
    EXPECT_EQ(a.GetBound(0), 20);
    EXPECT_EQ(a.GetBound(1), 30);
    EXPECT_EQ(a.GetBound(2), 600);
    EXPECT_EQ(a.GetBound(3), 400);
    EXPECT_EQ(a.WindowState(), wsNormal);
    EXPECT_EQ(a.GetAttribute("grouping"), "Model");
    // No state was set for the topological view, and it comes back maximized.
    EXPECT_EQ(loaded.Views.Items(1)->WindowState(), wsMaximized);
    const std::vector<TView*> order = loaded.Views.SortedByZOrder();
    EXPECT_EQ(order.front()->ViewType(), vtTopological);   // z-order 0 first
    // A failed load also empties the context: the two views read before are gone, not kept.
    EXPECT_FALSE(loaded.Load(file, "wrong"));
    EXPECT_EQ(loaded.Views.Count(), 0);
}

} // namespace
