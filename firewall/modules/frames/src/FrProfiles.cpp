/*
 * Binds a combo box, a name edit and a label to one current profile. Setup fills the combo and
 * picks the profile to start with; later choices arrive through the combo's signal, pass the
 * owner's callback and end in Show, the one place that sets current_ and brings the controls in
 * line with it. A rename goes straight into the profile and then into the combo's captions. The
 * bar keeps bare pointers to the list and the profile, so both must outlive their use here.
 */
#include "firewall/modules/frames/src/FrProfiles.h"

#include "firewall/modules/src/OProfile.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

namespace {

constexpr int kMaxNameLength = 50;

// A profile name holds no character of the name set (TAB ! " & ( ) * , ; <
// = > \ | ~); typed or pasted, a text that does is refused with a beep.
class TProfileNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is tested in its ANSI form, the form NameEdited stores. Invalid rather than
    // Intermediate makes the line edit drop the change, so textEdited is not emitted and the
    // profile keeps its name.
    State validate(QString& input, int&) const override
    {
        if (IsNameText(QStringToAnsi(input)))
            return Acceptable;
        QApplication::beep();
        return Invalid;
    }
};

} // namespace

TfraProfiles::TfraProfiles(QWidget* parent) : QWidget(parent)
{
    setObjectName("fraProfiles");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    labProfiles = new QLabel("Profile:", this);
    labProfiles->setObjectName("labProfiles");
    cbProfiles = new QComboBox(this);
    cbProfiles->setObjectName("cbProfiles");
    cbProfiles->setMinimumContentsLength(18);
    cbProfiles->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    labProfiles->setBuddy(cbProfiles);
    labProfileName = new QLabel("Name:", this);
    labProfileName->setObjectName("labProfileName");
    ediProfileName = new QLineEdit(this);
    ediProfileName->setObjectName("ediProfileName");
    ediProfileName->setMaxLength(kMaxNameLength);
    ediProfileName->setMinimumWidth(ediProfileName->fontMetrics().averageCharWidth() * 24);
    ediProfileName->setValidator(new TProfileNameValidator(ediProfileName));
    labProfileName->setBuddy(ediProfileName);
    butProfileReset = new QPushButton("Reset to default", this);
    butProfileReset->setObjectName("butProfileReset");
    labLastMod = new QLabel(this);
    labLastMod->setObjectName("labLastMod");
    layout->addWidget(labProfiles);
    layout->addWidget(cbProfiles);
    layout->addSpacing(8);
    layout->addWidget(labProfileName);
    layout->addWidget(ediProfileName, 1);
    layout->addWidget(butProfileReset);
    layout->addSpacing(8);
    layout->addWidget(labLastMod);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");

    connect(cbProfiles, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfraProfiles::ProfileChosen);
    // textEdited reports the user's edits and not setText, so Show can fill in a name without
    // renaming the profile.
    connect(ediProfileName, &QLineEdit::textEdited, this, &TfraProfiles::NameEdited);
    connect(butProfileReset, &QPushButton::clicked, this, [this] {
        if (onReset_ && current_)
            onReset_(current_);
    });
}

void TfraProfiles::Setup(TProfileList* profiles, TProfile* initial, TProfileChanging onChanging, TProfileReset onReset)
{
    Translator->Translate();
    profiles_ = profiles;
    onChanging_ = {};
    onReset_ = {};
    {
        // The first addItem into an empty combo makes that item current and would emit
        // currentIndexChanged, running ProfileChosen while current_ still comes from the previous
        // setup.
        const QSignalBlocker blocker(cbProfiles);
        cbProfiles->clear();
        for (int i = 0; profiles && i < profiles->Count(); ++i)
            cbProfiles->addItem(AnsiToQString(profiles->Items(i)->GetCaption()));
    }
    // Without an initial profile index is -1 and the next line shows item 0; a null or empty list
    // shows no profile and disables the name edit.
    const int index = profiles && initial ? profiles->IndexOf(initial) : -1;
    Show(profiles && profiles->Count() > 0 ? profiles->Items(index < 0 ? 0 : index) : nullptr);
    onChanging_ = std::move(onChanging);
    onReset_ = std::move(onReset);
}

void TfraProfiles::SetResetVisible(bool visible)
{
    butProfileReset->setVisible(visible);
}

void TfraProfiles::SetResetEnabled(bool enabled)
{
    butProfileReset->setEnabled(enabled);
}

void TfraProfiles::Show(TProfile* profile)
{
    current_ = profile;
    // Keeps setCurrentIndex from coming back through ProfileChosen. Index -1 leaves the combo
    // without a selection.
    const QSignalBlocker blocker(cbProfiles);
    cbProfiles->setCurrentIndex(profile ? profiles_->IndexOf(profile) : -1);
    ediProfileName->setText(profile ? AnsiToQString(profile->Name) : QString());
    ediProfileName->setEnabled(profile != nullptr);
    const bool modified = profile && profile->LastMod != 0;
    labLastMod->setText(modified ? AnsiToQString(GlobalTranslationContainer().GetMessageFmt(
                                       1655, { FormatDateTime("yyyy/mm/dd hh:nn:ss", profile->LastMod) }))
                                 : QString());
}

// The combo has already moved to the new entry when this runs, so a refusal has to move it back:
// Show(current_) does that and rewrites the name and date as well.
void TfraProfiles::ProfileChosen(int index)
{
    if (!profiles_ || index < 0 || index >= profiles_->Count())
        return;
    TProfile* chosen = profiles_->Items(index);
    if (chosen == current_)
        return;
    bool accept = true;
    if (onChanging_)
        onChanging_(current_, chosen, accept);
    Show(accept ? chosen : current_);
}

void TfraProfiles::NameEdited(const QString& text)
{
    // An empty name is not stored: the edit may be blank while the user retypes, and the profile
    // keeps its last name until there is text again.
    const std::string name = Trim(QStringToAnsi(text));
    if (!current_ || name.empty() || SameText(name, current_->Name))
        return;
    current_->Name = name;
    RefreshCaptions();
}

void TfraProfiles::RefreshCaptions()
{
    // Changing an item's text leaves the current index alone, so no signal blocker is needed.
    for (int i = 0; i < profiles_->Count() && i < cbProfiles->count(); ++i)
        cbProfiles->setItemText(i, AnsiToQString(profiles_->Items(i)->GetCaption()));
}
