#include "console/shell/FViewForm.h"
#include "console/shell/OView.h"
#include "console/shell/OViewContext.h"

#include "console/project/OProject.h"
#include "console/project/ProjectArchive.h"

#include "commonlib/ZelXML.h"
#include "console/shell/tests/ShellTestApp.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CountingForm : public TforViewForm {
public:
    using TforViewForm::TforViewForm;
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
    task.SetBound(2, 500);
    EXPECT_EQ(task.GetBound(2), 500);
    EXPECT_EQ(task.GetBound(9), 0);
    task.SetAttribute("Split", "120");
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
    form.DecBusy();
    EXPECT_EQ(form.busyOff, 0);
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
    form.EndViewUpdate();
    EXPECT_EQ(form.State(), vfsNormal);
    EXPECT_EQ(form.UpdateCount(), 0);
}

TEST(ViewFramework, SettingsMakeWindowsOnlyForKindsThatHaveThem)
{
    App();
    std::vector<std::unique_ptr<CountingForm>> forms;
    TViewContext context([&forms](TView& view) -> TforViewForm* {
        if (view.ViewType() == vtTask || view.ViewType() == vtNone)
            return nullptr;
        forms.push_back(std::make_unique<CountingForm>(&view));
        return forms.back().get();
    });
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
    context.Views.OnViewRemoved = nullptr;
    for (auto& form : forms)
        form->View = nullptr;
    context.Clear();
}

TEST(ViewFramework, ViewsKeepTheirPlaceThroughTheProjectFile)
{
    App();
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/site.ckp";
    TProject project;
    ASSERT_TRUE(project.Save(file, "pw"));

    TViewContext context;
    TView* flat = context.OpenView(vtFlat, nullptr);
    flat->SetBound(0, 20);
    flat->SetBound(1, 30);
    flat->SetBound(2, 600);
    flat->SetBound(3, 400);
    flat->SetWindowState(wsNormal);
    flat->ZOrder = 1;
    flat->SetAttribute("Grouping", "Model");
    TView* topology = context.OpenView(vtTopological, nullptr);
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
    EXPECT_EQ(loaded.Views.Items(1)->WindowState(), wsMaximized);
    const std::vector<TView*> order = loaded.Views.SortedByZOrder();
    EXPECT_EQ(order.front()->ViewType(), vtTopological);   // z-order 0 first
    EXPECT_FALSE(loaded.Load(file, "wrong"));
    EXPECT_EQ(loaded.Views.Count(), 0);
}

} // namespace
