/*
 * Keeps a combo box, a name field and a date label in step with one selected profile of a list it
 * does not own. User choices and refills both end in Select, which asks OnProfileChanging first
 * and moves current_ only if the owner agrees. Typing a name writes straight into the current
 * profile and refreshes the combo's entries. Entries and list are matched by index, so after
 * profiles are added, removed or reordered the owner must call Fill again; RefreshTexts only
 * renews captions.
 */
#include "firewall/modules/frames/src/frProfiles.h"

#include "firewall/modules/src/rules/OProfils.h"

#include "compo/Translator.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <cassert>

namespace {

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

} // namespace

TfraProfiles::TfraProfiles(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("fraProfiles");
    resize(451, 47);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    labProfile = new QLabel("Profile:", this);
    labProfile->setObjectName("labProfile");
    cbProfiles = new QComboBox(this);
    cbProfiles->setObjectName("cbProfiles");
    cbProfiles->setMinimumContentsLength(18);
    // The width follows the 18 characters set above and not the longest profile name, so a long
    // name does not stretch the strip.
    cbProfiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    labName = new QLabel("Name:", this);
    labName->setObjectName("labName");
    ediProfileName = new QLineEdit(this);
    ediProfileName->setObjectName("ediProfileName");
    ediProfileName->setMaxLength(50);
    ediProfileName->setMinimumWidth(150);
    ediProfileName->installEventFilter(this);
    butProfileReset = new QPushButton("Reset to default", this);
    butProfileReset->setObjectName("butProfileReset");
    labLastMod = new QLabel(this);
    labLastMod->setObjectName("labLastMod");
    labLastMod->setWordWrap(true);
    labLastMod->setMinimumWidth(150);
    for (QWidget* w : std::initializer_list<QWidget*> { labProfile, cbProfiles, labName, ediProfileName,
             butProfileReset, labLastMod })
        layout->addWidget(w, w == ediProfileName ? 2 : w == labLastMod ? 1 : 0);
    labProfile->setBuddy(cbProfiles);
    labName->setBuddy(ediProfileName);
    Beep = [] { QApplication::beep(); };
    Translator1 = new TTranslator(this);
    Translator1->setObjectName("Translator1");
    // The entries are profile names: never translated.
    Translator1->OnTranslateObject = [this](TTranslator&, QObject* component) { return component != cbProfiles; };
    connect(cbProfiles, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            cbProfilesChange();
    });
    // textEdited fires for user input only, so the setText in Select is not taken for a renaming.
    connect(ediProfileName, &QLineEdit::textEdited, this, [this] { ediProfileNameChange(); });
    connect(butProfileReset, &QPushButton::clicked, this, [this] { butProfileResetClick(); });
}

void TfraProfiles::Init(TProfileList* profiles, TProfile* profile, TProfileChangingEvent onChanging,
                        TProfileResetEvent onReset)
{
    assert(profiles && "frProfiles: Init needs the profile list");
    Translator1->AttachToRepository();
    Translator1->Translate();
    profiles_ = profiles;
    // Hooks left from an earlier Init are dropped before Fill, as its call to Select would
    // otherwise ask the former owner.
    OnProfileChanging = nullptr;
    OnProfileReset = nullptr;
    Fill(profile);
    OnProfileChanging = std::move(onChanging);
    OnProfileReset = std::move(onReset);
}

void TfraProfiles::Fill(TProfile* profile)
{
    {
        // clear and the first addItem both move the current index; without the block each would
        // look like a choice by the user.
        const QSignalBlocker blocker(cbProfiles);
        filling_ = true;
        cbProfiles->clear();
        for (int i = 0; profiles_ && i < profiles_->Count(); ++i)
            cbProfiles->addItem(Text(profiles_->GetItem(i)->GetCaption()));
        filling_ = false;
    }
    if (cbProfiles->count() == 0)
        return;
    // With no profile given the first entry is taken. Where asserts are compiled out, a profile
    // that is not in the list also ends on entry 0.
    const int index = profile ? profiles_->IndexOf(profile) : 0;
    assert(index >= 0 && "frProfiles: the profile belongs to the list");
    {
        const QSignalBlocker blocker(cbProfiles);
        cbProfiles->setCurrentIndex(std::max(0, index));
    }
    // Called directly because the index was set with signals blocked. It thus runs once even when
    // the combo already stood on that entry.
    Select();
}

void TfraProfiles::RefreshTexts()
{
    const QSignalBlocker blocker(cbProfiles);
    for (int i = 0; profiles_ && i < profiles_->Count() && i < cbProfiles->count(); ++i)
        cbProfiles->setItemText(i, Text(profiles_->GetItem(i)->GetCaption()));
}

int TfraProfiles::EntryOf(const TProfile* profile) const
{
    // -1 clears the combo's selection, which is the right state to return to when no profile was
    // current.
    return profile && profiles_ ? profiles_->IndexOf(profile) : -1;
}

void TfraProfiles::cbProfilesChange()
{
    Select();
}

void TfraProfiles::Select()
{
    const int index = cbProfiles->currentIndex();
    if (index < 0 || !profiles_ || index >= profiles_->Count())
        return;
    TProfile* old = current_;
    TProfile* profile = profiles_->GetItem(index);
    // Starts as true, so an owner that leaves allow alone accepts the change. During the call
    // CurrentProfile() still gives the old profile, which is null at the first selection.
    bool allow = true;
    if (OnProfileChanging)
        OnProfileChanging(old, profile, allow);
    if (!allow) {
        // The combo already shows the refused entry. Putting it back with signals on would run
        // Select again and ask the owner a second time.
        const QSignalBlocker blocker(cbProfiles);
        cbProfiles->setCurrentIndex(EntryOf(old));
        return;
    }
    current_ = profile;
    // A LastModified of 0 means no date is known, and the label is left blank.
    labLastMod->setText(profile->LastModified == 0
            ? QString()
            : Text(GlobalTranslationContainer().GetMessageFmt(
                  1655, { FormatDateTimeFmt("dd/mm/yyyy", "hh:nn:ss", profile->LastModified) })));
    ediProfileName->setText(Text(profile->Name));
}

void TfraProfiles::ediProfileNameChange()
{
    const std::string text = QStringToAnsi(ediProfileName->text());
    // While the field is empty or blank the profile keeps its last name. Trim serves this test
    // only; the name is stored with its spaces.
    if (Trim(text).empty())
        return;
    if (current_ && !SameText(text, current_->Name))
        current_->Name = text;
    RefreshTexts();
}

void TfraProfiles::butProfileResetClick()
{
    if (OnProfileReset)
        OnProfileReset(current_);
}

bool TfraProfiles::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ediProfileName && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Only single characters below 0x80 are put to the filter; keys without text, such as the
        // arrows, and letters such as "é" (0xE9) go on to the edit.
        if (typed.size() == 1 && typed[0].unicode() < 0x80) {
            char key = char(typed[0].unicode());
            FilterKeyByCharClass(key, ccName, Beep);
            // The filter sets key to 0 to refuse it, and returning true then keeps the key press
            // from the edit.
            if (key == 0)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
