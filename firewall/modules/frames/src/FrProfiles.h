#pragma once

// The profile bar above the proxy and intrusion-prevention forms: the
// profiles of one area in a combo box, the last modification of the one
// shown, its name (renamed as the user types) and "Reset to default". The
// form decides whether the bar may leave a profile and what a reset does.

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
    // Before the bar shows another profile; clearing accept keeps the old one.
    using TProfileChanging = std::function<void(TProfile* from, TProfile* to, bool& accept)>;
    using TProfileReset = std::function<void(TProfile* profile)>;

    explicit TfraProfiles(QWidget* parent = nullptr);

    // Translates the bar, lists the profiles and shows initial (the first
    // when none) without asking onChanging; either callback may be empty.
    void Setup(TProfileList* profiles, TProfile* initial, TProfileChanging onChanging, TProfileReset onReset);
    void SetResetVisible(bool visible);
    void SetResetEnabled(bool enabled);
    // Null before Setup or for an empty list.
    TProfile* CurrentProfile() const { return current_; }

    QLabel* labProfiles;
    QComboBox* cbProfiles;
    QLabel* labLastMod;
    QLabel* labProfileName;
    QLineEdit* ediProfileName;
    QPushButton* butProfileReset;
    TTranslator* Translator;

private:
    void Show(TProfile* profile);
    void ProfileChosen(int index);
    void NameEdited(const QString& text);
    void RefreshCaptions();

    TProfileList* profiles_ = nullptr;
    TProfile* current_ = nullptr;
    TProfileChanging onChanging_;
    TProfileReset onReset_;
};
