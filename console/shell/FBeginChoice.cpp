/*
 * Asks at start what to open and returns the answer as a TBeginChoice value. Execute shows the
 * dialog modally; a click on a panel stores its value in Choice and accepts, so Choice, not the
 * result of exec, carries the answer. The link in the corner takes another path: it may change the
 * saved mode, leaves the restart request in the resources object and then ends like Exit.
 */
#include "console/shell/FBeginChoice.h"

#include "console/shell/DM.h"
#include "console/shell/Flaunch.h"

#include "console/project/OConfig.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "compo/ClicLabel.h"
#include "compo/ReliefLabel.h"
#include "compo/ZELSpeedPanel.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The two labels of a speed panel, over the whole panel; clicks go through
// them to the panel's button.
class TPanelLabels : public QWidget {
public:
    explicit TPanelLabels(QWidget* panel) : QWidget(panel)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The panel has no layout that would size this widget, so its resize events are watched to
        // keep the labels over its whole area.
        panel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget*>(watched)->rect());
        // The event is only observed; returning true would keep the panel from handling its own
        // events.
        return false;
    }
};

} // namespace

TforBeginChoice::TforBeginChoice(const TPath& lastProject, TGlobalConfig& config, TdmResources* resources,
                                 QWidget* owner)
    : QDialog(owner)
    , lastProject_(lastProject)
    , config_(config)
    , resources_(resources)
{
    setObjectName("forBeginChoice");
    setWindowTitle("Welcome");
    // The default question is a message box; ChangeModeClick asks only through this member, so a
    // replacement set after construction takes effect.
    Ask = [](const std::string& question) { return ZelConfirm(question); };
    auto* layout = new QVBoxLayout(this);
    auto* title = new TReliefLabel(this);
    title->setObjectName("labTitle");
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    spNewProject = AddPanel("spNewProject", "New project", "Start with an empty project", bcNewProject);
    spOpen = AddPanel("spOpen", "Open a project", "Open and edit an existing project", bcOpen);
    spOpenlast = AddPanel("spOpenlast", "Open last project", QString(), bcOpenLast, &labOpenLastComment);
    // It stays disabled until showEvent has checked that the last project's file exists.
    spOpenlast->setEnabled(false);
    layout->addSpacing(8);
    spExit = AddPanel("spExit", "Exit", "Close the console", bcExit);
    lnkChangeMode = new TClicLabel(this);
    lnkChangeMode->setObjectName("lnkChangeMode");
    lnkChangeMode->setText("Restart in manager mode (one appliance)");
    lnkChangeMode->setAlignment(Qt::AlignRight);
    lnkChangeMode->setCursor(Qt::PointingHandCursor);
    lnkChangeMode->OnClick = [this](QObject*) { ChangeModeClick(); };
    layout->addWidget(lnkChangeMode);
    setMinimumWidth(420);
    AttachTranslator(this, "Translator");
    // Set after the translator is attached, so that the title ends as CockpitTitle.
    title->setText(CockpitTitle);
}

// Panels stand in the order of the calls. The layout cast holds because the constructor installs a
// QVBoxLayout before the first call.
TZELSpeedPanel* TforBeginChoice::AddPanel(const char* name, const char* caption, const QString& comment,
                                          uint8_t choice, QLabel** commentLabel)
{
    auto* panel = new TZELSpeedPanel(this);
    panel->setObjectName(name);
    panel->SetFlat(true);
    panel->setMinimumHeight(54);
    auto* labels = new TPanelLabels(panel);
    auto* inside = new QVBoxLayout(labels);
    auto* head = new QLabel(QString::fromUtf8(caption), labels);
    QFont bold = head->font();
    bold.setBold(true);
    head->setFont(bold);
    auto* note = new QLabel(comment, labels);
    note->setObjectName(QString(name) + "Comment");
    inside->addWidget(head);
    inside->addWidget(note);
    panel->OnClick = [this, choice](QObject*) {
        Choice = choice;
        accept();
    };
    static_cast<QVBoxLayout*>(layout())->addWidget(panel);
    if (commentLabel != nullptr)
        *commentLabel = note;
    return panel;
}

void TforBeginChoice::showEvent(QShowEvent* event)
{
    // The width is taken on showing, when the layout has sized the panel: a panel of 380 pixels
    // with its label at 11 leaves 364 for the path, which is cut in the middle to keep both drive
    // and file name.
    const int width = spOpenlast->width() - labOpenLastComment->x() - 5;
    labOpenLastComment->setText(
        QFontMetrics(labOpenLastComment->font()).elidedText(PathToQString(lastProject_), Qt::ElideMiddle, width));
    const bool last = !lastProject_.empty() && SafeFileExists(lastProject_);
    spOpenlast->setEnabled(last);
    spOpenlast->setFocusPolicy(last ? Qt::StrongFocus : Qt::NoFocus);
    QDialog::showEvent(event);
}

// In full mode, yes saves manager mode for good and needs no parameter, while no passes -MANAGER
// to the next start and leaves the configuration alone. If full mode is already off, nothing is
// asked.
void TforBeginChoice::ChangeModeClick()
{
    std::vector<std::string> parameters;
    if (config_.FullApplicationMode) {
        const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
        if (Ask(messages.GetMessageFmt(1908, {messages.GetMessage(1903)}))) {
            config_.FullApplicationMode = false;
            config_.Save();
        } else {
            parameters.push_back("-MANAGER");   // this start only
        }
    }
    if (resources_ != nullptr) {
        resources_->RestartOnExit = true;
        resources_->RestartParams = parameters;
    }
    // The caller sees an ordinary exit; RestartOnExit is what tells it apart.
    Choice = bcExit;
    accept();
}

uint8_t TforBeginChoice::Execute(const TPath& lastProject, TGlobalConfig& config, TdmResources* resources)
{
    TforBeginChoice choice(lastProject, config, resources);
    choice.Choice = bcExit;
    choice.exec();
    return choice.Choice;
}
