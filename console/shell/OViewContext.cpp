/*
 * Ties view records to their windows for the open project and is the one place that tells all open
 * forms about a change. RegisterView links a record to a given form or has the factory make one,
 * then hands the record to Views; RemoveView undoes this after saving the bounds of the flat and
 * topological views in the project. The XML methods restore views through the same registration
 * and store only those two kinds. The Notify and update methods all pass through Broadcast, which
 * skips views without an open form. Project, Sessions and MainForm may be null, and the methods
 * then do less.
 */
#include "console/shell/OViewContext.h"

#include "console/project/OProject.h"
#include "console/project/OViewData.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/OSessionPool.h"
#include "commonlib/ZelXML.h"

TViewContext::TViewContext(TFormFactory createForm)
    : TProjectSettings(0)
    , createForm_(std::move(createForm))
{
    // The handler is shared by all forms and captures this context, so a second context would take
    // over the events of the first.
    TforViewForm::ContextHandler() = [this](TforViewForm& form, uint8_t events) { SignalViewEvent(form, events); };
}

TViewContext::~TViewContext()
{
    // Forms may outlive the context; without this their events would call into a destroyed object.
    TforViewForm::ContextHandler() = nullptr;
}

void TViewContext::SignalViewEvent(TforViewForm& form, uint8_t events)
{
    if (OnViewEvent)
        OnViewEvent(form, events);
}

void TViewContext::RegisterView(std::unique_ptr<TView> view, TforViewForm* form)
{
    if (Views.IndexOf(view.get()) >= 0)
        return;
    // Without a main window only the record is kept, and a form passed in is not linked.
    if (!MainForm) {
        view->Form = nullptr;
        Views.Add(std::move(view));
        return;
    }
    {
        // The main window is not redrawn and the project reports no change
        // while the window is made, whatever the making throws.
        struct THold {
            QWidget* window;
            TProject* project;
            bool updates;
            // Remembers whether updates were enabled, so nested holds do not switch painting back
            // on too early.
            THold(QWidget* w, TProject* p) : window(w), project(p), updates(w->updatesEnabled())
            {
                window->setUpdatesEnabled(false);
                if (project)
                    project->BeginUpdate();
            }
            ~THold()
            {
                if (project)
                    project->EndUpdate(project->Modified());
                window->setUpdatesEnabled(updates);
            }
        } hold(MainForm, Project);
        if (form) {
            // The link is set in both directions, and RemoveView and Views.Remove rely on both.
            view->Form = form;
            form->View = view.get();
            form->OnViewEvent = nullptr;
            if (view->ViewType() == vtTask)
                UpdateManagers.AddForm(form);
        } else if (createForm_) {
            createForm_(*view);
        }
    }
    // Added only after the window is made: if the factory throws, the record is freed and the list
    // is unchanged, and OnViewAdded runs with the form already linked.
    Views.Add(std::move(view));
}

TView* TViewContext::OpenView(TViewType kind, TforViewForm* form)
{
    std::unique_ptr<TView> view = TView::CreateDefault(kind);
    // Taken before the record is moved; it stays valid because the list then owns the same object.
    TView* opened = view.get();
    RegisterView(std::move(view), form);
    return opened;
}

void TViewContext::RemoveView(TView* view)
{
    // The steps that need the form come before Views.Remove, which destroys the record. A null
    // view skips them all, and Views.Remove finds nothing to do.
    if (view && view->Form && view->ViewType() == vtTask)
        UpdateManagers.RemoveForm(view->Form);
    if (view && view->Form && Project) {
        TViewData* kept = view->ViewType() == vtFlat           ? static_cast<TViewData*>(&Project->FlatViewData)
                          : view->ViewType() == vtTopological ? &Project->TopologicalViewData
                                                               : nullptr;
        // The project keeps the last window place of these two kinds, since the view record itself
        // is about to go.
        if (kept) {
            const QRect bounds = view->Form->geometry();
            kept->SetBound(0, bounds.left());
            kept->SetBound(1, bounds.top());
            kept->SetBound(2, bounds.width());
            kept->SetBound(3, bounds.height());
            kept->WindowState = view->Form->GetWindowState();
        }
    }
    if (view && view->Form)
        view->Form->View = nullptr;
    Views.Remove(view);
}

void TViewContext::CloseViews(bool byContext)
{
    // Runs backwards because each RemoveView shortens the list, which would make a forward index
    // skip views.
    for (int i = Views.Count() - 1; i >= 0; --i) {
        TView* view = Views.Items(i);
        if (!view->Form) {
            RemoveView(view);
            continue;
        }
        // The form pointer is saved first, as RemoveView destroys the record. The form is closed
        // afterwards, when it no longer has a view.
        TforViewForm* form = view->Form;
        RemoveView(view);
        if (byContext)
            form->CloseByContext();
        else
            form->close();
    }
}

TView* TViewContext::FindView(TViewType kind) const
{
    for (int i = 0; i < Views.Count(); ++i)
        if (Views.Items(i)->ViewType() == kind)
            return Views.Items(i);
    return nullptr;
}

TforViewForm* TViewContext::FindViewForm(TViewType kind) const
{
    const TView* view = FindView(kind);
    return view ? view->Form : nullptr;
}

TClient* TViewContext::GetManagerClient() const
{
    const TforViewForm* form = FindViewForm(vtManager);
    return form ? form->ManagedClient() : nullptr;
}

bool TViewContext::IsClientInManagerView(const TEntity* entity) const
{
    if (!entity || !Sessions)
        return false;
    // True only for the client the manager view is showing, and only while its session is
    // connected.
    const TClient* client = GetManagerClient();
    return client && client == entity && Sessions->IsConnected(client);
}

void TUpdateManagerForms::AddForm(TforViewForm* form)
{
    const int slot = SlotOf(form->TaskKind());
    // A later form of the same slot replaces the earlier one.
    if (slot >= 0)
        forms_[slot] = form;
}

void TUpdateManagerForms::RemoveForm(const TforViewForm* form)
{
    // Matches by pointer, not by kind, so a form that has lost its slot to another does not clear
    // the newcomer.
    for (TforViewForm*& held : forms_)
        if (held == form)
            held = nullptr;
}

TforViewForm* TUpdateManagerForms::Form(int kind) const
{
    const int slot = SlotOf(kind);
    return slot >= 0 ? forms_[slot] : nullptr;
}

int TUpdateManagerForms::SlotOf(int kind)
{
    // Kinds 128 apart share a slot: 3 and 131 both give 3. A negative remainder, or one not below
    // kSlots, gives -1.
    const int slot = kind % 128;
    return slot >= 0 && slot < kSlots ? slot : -1;
}

void TViewContext::ReadFromXml(TZelXmlFiller& xml)
{
    // Runs before the list is looked for, so a project without saved views does not keep the
    // previous ones.
    Clear();
    const TZelXmlNode* list = xml.Root()->FindChild("Views");
    if (!list)
        return;
    std::vector<TZelXmlNode*> nodes;
    list->GetChildren("View", nodes);
    for (const TZelXmlNode* node : nodes) {
        std::unique_ptr<TView> view = TView::CreateFromName(node->ReadString("Type", std::string()));
        if (const TZelXmlNode* attributes = node->FindChild("Attributes")) {
            std::vector<TZelXmlNode*> pairs;
            attributes->GetChildren("Attribute", pairs);
            for (const TZelXmlNode* pair : pairs)
                view->SetAttribute(pair->ReadString("Name", std::string()), pair->ReadString("Value", std::string()));
        }
        // Left and top go in before width and height, which are stored as edges relative to them:
        // left 50 and width 100 give right 150.
        view->SetBound(0, node->ReadInteger("Left", 0));
        view->SetBound(1, node->ReadInteger("Top", 0));
        view->SetBound(2, node->ReadInteger("Width", 100));
        view->SetBound(3, node->ReadInteger("Height", 100));
        view->SetWindowState(StrToWindowState(node->ReadString("WindowState", "wsNormal")));
        view->ZOrder = node->ReadInteger("ZOrder", 0);
        // Comes last, because the factory may need the finished record and the pointer is moved
        // away here. The null form asks for a new window.
        RegisterView(std::move(view), nullptr);
    }
}

void TViewContext::WriteToXml(TZelXmlFiller& xml) const
{
    TZelXmlNode& list = *xml.Root()->FindChild("Views", true);
    for (int i = 0; i < Views.Count(); ++i) {
        const TView& view = *Views.Items(i);
        if (view.ViewType() != vtFlat && view.ViewType() != vtTopological)
            continue;   // the other kinds are opened again by their own windows
        std::vector<TZelXmlNode*> nodes;
        list.GetChildren("View", nodes);
        TZelXmlNode* node = nullptr;
        // Nodes are reused by type, so the saved entry of a view that is not open now survives. If
        // several nodes match, the last is taken.
        for (TZelXmlNode* candidate : nodes)
            if (SameText(candidate->ReadString("Type", std::string()), ViewTypeName(view.ViewType())))
                node = candidate;
        if (!node) {
            node = list.AddChild("View");
            node->WriteString("Type", ViewTypeName(view.ViewType()));
        }
        node->WriteString("Caption", view.Caption());
        // The record's values are the starting point; a live form overrides them below, since
        // moving a window need not have updated the record.
        TViewWindowState state = view.WindowState();
        int32_t left = view.GetBound(0), top = view.GetBound(1), width = view.GetBound(2), height = view.GetBound(3);
        if (view.Form) {
            state = view.Form->GetWindowState();
            if (state != wsMaximized) {
                const QRect bounds = view.Form->geometry();
                left = bounds.left();
                top = bounds.top();
                width = bounds.width();
                height = bounds.height();
            } else if (Project) {   // the restored bounds, not the maximized ones
                const TViewData& kept = view.ViewType() == vtFlat ? static_cast<const TViewData&>(Project->FlatViewData)
                                                                  : Project->TopologicalViewData;
                left = kept.GetBound(0);
                top = kept.GetBound(1);
                width = kept.GetBound(2);
                height = kept.GetBound(3);
            }
        }
        node->WriteInteger("Left", left);
        node->WriteInteger("Top", top);
        node->WriteInteger("Width", width);
        node->WriteInteger("Height", height);
        node->WriteString("WindowState", WindowStateToStr(state));
        node->WriteInteger("ZOrder", view.Form ? view.Form->GetZOrder() : view.ZOrder);
        for (int a = 0; a < view.Attributes().Count(); ++a) {
            const TViewAttribute& attribute = view.Attributes().Items(a);
            // Fetched inside the loop, so a view without attributes adds no empty node. Saved
            // attributes the view does not have are left in place.
            TZelXmlNode& attributes = *node->FindChild("Attributes", true);
            std::vector<TZelXmlNode*> pairs;
            attributes.GetChildren("Attribute", pairs);
            TZelXmlNode* pair = nullptr;
            // Compared with regard to case, unlike the lookup in TViewAttributeList.
            for (TZelXmlNode* candidate : pairs)
                if (candidate->ReadString("Name", std::string()) == attribute.Name)
                    pair = candidate;
            if (!pair) {
                pair = attributes.AddChild("Attribute");
                pair->WriteString("Name", attribute.Name);
            }
            pair->WriteString("Value", attribute.Value);
        }
    }
}

void TViewContext::Broadcast(const TView* skip, const std::function<void(TforViewForm&)>& call)
{
    // The count is read again on each pass, so a view appended by a call is reached as well.
    for (int i = 0; i < Views.Count(); ++i) {
        TView* view = Views.Items(i);
        if (view != skip && view->Form && view->Form->State() != vfsClosed)
            call(*view->Form);
    }
}

void TViewContext::NotifyStoreState(const TView* skip)
{
    Broadcast(skip, [](TforViewForm& form) { form.StoreState(); });
}

void TViewContext::NotifyRefresh(const TView* skip)
{
    Broadcast(skip, [](TforViewForm& form) { form.RefreshView(); });
}

void TViewContext::BeginViewsUpdate(const TView* skip)
{
    // Must be matched by EndViewsUpdate with the same skip, or some forms get a begin without an
    // end.
    Broadcast(skip, [](TforViewForm& form) { form.BeginViewUpdate(); });
}

void TViewContext::EndViewsUpdate(const TView* skip)
{
    Broadcast(skip, [](TforViewForm& form) { form.EndViewUpdate(); });
}

void TViewContext::NotifyClientAdded(TClient* client, const TView* skip)
{
    Broadcast(skip, [client](TforViewForm& form) { form.ClientAdded(client); });
}

void TViewContext::NotifyEntityRemoved(TEntity* entity, const TView* skip)
{
    Broadcast(skip, [entity](TforViewForm& form) { form.EntityRemoved(entity); });
}

void TViewContext::RemoveEntities(const std::vector<TEntity*>& entities)
{
    BeginViewsUpdate();
    // Views and sessions let go of each entity first, while the project still holds it; the
    // project removes them all afterwards.
    for (TEntity* entity : entities) {
        NotifyEntityRemoved(entity);
        // The cast gives null for entities that are not clients, and these have no session to
        // close.
        if (auto* client = dynamic_cast<TClient*>(entity); client && Sessions != nullptr) {
            Sessions->CloseSession(client, false);
            Sessions->RemoveClient(client);
        }
    }
    if (Project != nullptr)
        Project->RemoveEntities(entities);
    // Ends the update only after the project has changed, so the forms do not leave update mode
    // halfway through the removal.
    EndViewsUpdate();
}

void TViewContext::NotifyClientChanged(TClient* client, const TView* skip)
{
    Broadcast(skip, [client](TforViewForm& form) { form.ClientChanged(client); });
}
