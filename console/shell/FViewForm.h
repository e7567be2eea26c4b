#pragma once

// The base of the console's view windows: linked to its view record, it
// reports its life events and takes the notifications the view context sends.

#include "console/shell/OView.h"

#include <QWidget>

#include <functional>

class QPushButton;
class TClient;
class TEntity;

enum TViewFormState : uint8_t { vfsNormal, vfsCreating, vfsUpdating, vfsClosingByContext, vfsClosed };
// View events, combined as bits. A view window is activated and deactivated
// as the active window of the main window's frame changes, never by the main
// window's own activation; veConnectionLost is what a manager view reports
// when its appliance's session dropped the connection.
enum TViewEvent : uint8_t {
    veActivated = 2,
    veCaptionChanged = 4,
    veClosed = 8,
    veCreated = 16,
    veDeactivated = 32,
    veConnectionLost = 64
};

class TforViewForm : public QWidget {
    Q_OBJECT
public:
    explicit TforViewForm(TView* view, QWidget* parent = nullptr);
    ~TforViewForm() override;

    TView* View;   // not owned
    std::function<void(TforViewForm& form, uint8_t events)> OnViewEvent;
    QWidget* panBottom;
    QPushButton* bClose;

    TViewFormState State() const { return state_; }
    // To OnViewEvent when set, else to the view context's handler.
    void Signal(uint8_t events);
    std::string GetCaption() const;
    void SetCaption(const std::string& value);
    TViewWindowState GetWindowState() const;
    void SetWindowState(TViewWindowState value);
    int32_t GetZOrder() const;
    void SetZOrder(int32_t value);
    // Called by the view when its caption or state changed.
    void ApplyCaption(const std::string& value);
    void ApplyWindowState(TViewWindowState value);
    void IncBusy();
    void DecBusy();
    int BusyCount() const { return busy_; }
    int UpdateCount() const { return updates_; }

    virtual void SetBusy(bool busy) {}
    virtual void CloseByContext();
    virtual void StoreState() {}
    virtual void RefreshView() {}
    virtual void BeginViewUpdate();
    virtual void EndViewUpdate();
    virtual void ClientAdded(TClient* client) {}
    virtual void EntityRemoved(TEntity* entity) {}
    virtual void ClientChanged(TClient* client) {}
    // The task kind of an update-manager window; -1 for the other views.
    virtual int TaskKind() const { return -1; }
    // The client a manager view works on; none for the other views.
    virtual TClient* ManagedClient() const { return nullptr; }
    // A manager view connected and showing its appliance; false for the other views.
    virtual bool ShowsConnection() const { return false; }

    // The handler the view context installs for forms without their own.
    static std::function<void(TforViewForm& form, uint8_t events)>& ContextHandler();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Activation follows the frame window the form is shown in.
    void FollowFrameWindow();
    QMetaObject::Connection frameActivation_;
    TViewFormState state_ = vfsCreating;
    int updates_ = 0;
    int busy_ = 0;
};
