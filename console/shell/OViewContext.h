#pragma once

// The views of the open project: created with their windows, saved to and
// read from the project's ".vie" entry, and told of the project's changes.

#include "console/project/OProjectSettings.h"
#include "console/shell/FViewForm.h"
#include "console/shell/OView.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TProject;
class TSessionList;

// The open update-manager windows, one slot per task kind (the kind taken
// modulo 128); kinds beyond the slots are not kept.
class TUpdateManagerForms {
public:
    static constexpr int kSlots = 15;
    void AddForm(TforViewForm* form);
    // Empties the slot that holds the form.
    void RemoveForm(const TforViewForm* form);
    TforViewForm* Form(int kind) const;

private:
    static int SlotOf(int kind);
    TforViewForm* forms_[kSlots] = {};
};

class TViewContext : public TProjectSettings {
public:
    // The window of a view of a kind, or none for a kind that has none.
    using TFormFactory = std::function<TforViewForm*(TView& view)>;

    explicit TViewContext(TFormFactory createForm = {});
    ~TViewContext() override;

    TViewList Views;
    TProject* Project = nullptr;   // its stored view data keeps a removed view's bounds
    // The window whose updates are held while a view's window is made; none:
    // views are kept without windows.
    QWidget* MainForm = nullptr;
    TSessionList* Sessions = nullptr;   // the session pool
    TUpdateManagerForms UpdateManagers;
    std::function<void(TforViewForm& form, uint8_t events)> OnViewEvent;

    void ReadFromXml(TZelXmlFiller& xml) override;
    void WriteToXml(TZelXmlFiller& xml) const override;
    void Clear() override { Views.Clear(); }

    // Registering a registered view changes nothing.
    void RegisterView(std::unique_ptr<TView> view, TforViewForm* form);
    TView* OpenView(TViewType kind, TforViewForm* form);
    void RemoveView(TView* view);
    void CloseViews(bool byContext);
    TView* FindView(TViewType kind) const;
    TforViewForm* FindViewForm(TViewType kind) const;
    void SignalViewEvent(TforViewForm& form, uint8_t events);
    // The client of the open manager view, or none.
    TClient* GetManagerClient() const;
    // The entity is the open manager view's client and its pool session is connected.
    bool IsClientInManagerView(const TEntity* entity) const;

    // Broadcasts to every view window but skip's (none: none skipped).
    void NotifyStoreState(const TView* skip = nullptr);
    void NotifyRefresh(const TView* skip = nullptr);
    void BeginViewsUpdate(const TView* skip = nullptr);
    void EndViewsUpdate(const TView* skip = nullptr);
    void NotifyClientAdded(TClient* client, const TView* skip = nullptr);
    void NotifyEntityRemoved(TEntity* entity, const TView* skip = nullptr);
    // The entities (clients and reporting items) out of every view, the
    // clients' sessions closed, then out of the project, freed.
    void RemoveEntities(const std::vector<TEntity*>& entities);
    void NotifyClientChanged(TClient* client, const TView* skip = nullptr);

private:
    void Broadcast(const TView* skip, const std::function<void(TforViewForm&)>& call);
    TFormFactory createForm_;
};
