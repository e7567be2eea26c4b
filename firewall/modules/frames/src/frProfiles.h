#pragma once

// The strip at the top of a window that edits one intrusion-prevention
// profile at a time: the appliance's profiles, the selected one's name (which
// the administrator may change) and its last modification, and a button that
// asks the owner to reset the profile. It sends nothing itself: changing the
// profile and the reset go to its owner through two events.

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TProfile;
class TProfileList;
class TTranslator;

class TfraProfiles : public QWidget {
    Q_OBJECT
public:
    // The owner may refuse a change of profile by clearing allow.
    using TProfileChangingEvent = std::function<void(TProfile* old, TProfile* profile, bool& allow)>;
    using TProfileResetEvent = std::function<void(TProfile* profile)>;

    explicit TfraProfiles(QWidget* parent = nullptr);

    // Shows the list (required, not owned) and selects profile (the first
    // when none); the events are taken after that first selection, so it
    // raises no OnProfileChanging.
    void Init(TProfileList* profiles, TProfile* profile, TProfileChangingEvent onChanging,
              TProfileResetEvent onReset);
    void Fill(TProfile* profile);
    // Every entry's text again from its profile; the selection stays.
    void RefreshTexts();
    TProfile* CurrentProfile() const { return current_; }

    QLabel* labProfile;
    QComboBox* cbProfiles;
    QLabel* labName;
    QLineEdit* ediProfileName;
    QPushButton* butProfileReset;
    QLabel* labLastMod;
    TTranslator* Translator1;

    TProfileChangingEvent OnProfileChanging;
    TProfileResetEvent OnProfileReset;
    // Sounds when a typed character is refused.
    std::function<void()> Beep;

    void cbProfilesChange();
    void ediProfileNameChange();
    void butProfileResetClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Select();
    int EntryOf(const TProfile* profile) const;

    TProfileList* profiles_ = nullptr;
    TProfile* current_ = nullptr;
    bool filling_ = false;
};
