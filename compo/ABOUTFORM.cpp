/*
 * Shows the program's picture or title, its version and a web link, with a second page of licence
 * notices laid over the first. The constructor builds both pages; Prepare then fills in the texts
 * and sizes the box, so it belongs before the box is shown. PrepareForProgram gathers the running
 * program's version, folder and language and passes them to Prepare, with the link read from a
 * shortcut file by WebSiteUrlOf. The first show translates the fixed texts.
 */
#include "compo/ABOUTFORM.h"

#include "compo/ClicLabel.h"
#include "compo/Translator.h"
#include "compo/ZelInfoZone.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr const char* kLicences =
    "<p><b>Qt</b> &mdash; the Qt Company Ltd, under the GNU Lesser General Public License version 3.</p>"
    "<p><b>OpenSSL</b> &mdash; the OpenSSL Project Authors, under the Apache License 2.0.</p>"
    "<p><b>zlib</b> &mdash; Jean-loup Gailly and Mark Adler, under the zlib license.</p>"
    "<p><b>Minizip</b> &mdash; Gilles Vollant and contributors, under the zlib license.</p>";

} // namespace

// Without a frame there is no title bar to close the box by; a click on the picture or the version
// line does it, through eventFilter.
TforAboutBox::TforAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("forAboutBox");
    setWindowTitle("About");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    auto* stack = new QStackedLayout(this);
    // StackAll leaves the pages visible on top of each other, so the notices are switched by
    // showing and hiding their page, not by changing the current one.
    stack->setStackingMode(QStackedLayout::StackAll);

    panAbout = new QFrame(this);
    panAbout->setObjectName("panAbout");
    panAbout->setFrameShape(QFrame::Box);
    auto* about = new QVBoxLayout(panAbout);
    iAbout = new QLabel(panAbout);
    iAbout->setObjectName("iAbout");
    iAbout->setAlignment(Qt::AlignCenter);
    // A QLabel has no click signal, so the form watches the label's mouse events itself.
    iAbout->installEventFilter(this);
    labVersion = new QLabel(panAbout);
    labVersion->setObjectName("labVersion");
    labVersion->setAlignment(Qt::AlignRight);
    labVersion->setWordWrap(true);
    labVersion->installEventFilter(this);
    about->addWidget(iAbout, 1);
    about->addWidget(labVersion);
    auto* links = new QHBoxLayout();
    lnkLicences = new TClicLabel(panAbout);
    lnkLicences->setObjectName("lnkLicences");
    lnkLicences->setText("Copyrights and Licences...");
    lnkLicences->setCursor(Qt::PointingHandCursor);
    llTavrik = new TClicLabel(panAbout);
    llTavrik->setObjectName("llTavrik");
    llTavrik->setText("Visit Tavrik website...");
    llTavrik->setAlignment(Qt::AlignRight);
    llTavrik->setCursor(Qt::PointingHandCursor);
    links->addWidget(lnkLicences);
    links->addStretch(1);
    links->addWidget(llTavrik);
    about->addLayout(links);
    stack->addWidget(panAbout);

    panThirdPartyLicence = new QWidget(this);
    panThirdPartyLicence->setObjectName("panThirdPartyLicence");
    // The about page stays visible underneath and would show through without a filled background.
    panThirdPartyLicence->setAutoFillBackground(true);
    auto* notices = new QVBoxLayout(panThirdPartyLicence);
    notices->setContentsMargins(10, 10, 10, 10);
    htmlLicences = new TZelInfoZone(panThirdPartyLicence);
    htmlLicences->setObjectName("htmlLicences");
    htmlLicences->SetCaption(kLicences);
    bPrevious = new QPushButton("<", panThirdPartyLicence);
    bPrevious->setObjectName("bPrevious");
    bPrevious->setFixedWidth(32);
    notices->addWidget(bPrevious, 0, Qt::AlignLeft);
    notices->addWidget(htmlLicences, 1);
    stack->addWidget(panThirdPartyLicence);
    panThirdPartyLicence->hide();
    stack->setCurrentWidget(panAbout);

    // Raised as well as shown, as the about page was made current and may lie on top. The "<"
    // button merely hides the notices, which uncovers the first page.
    lnkLicences->OnClick = [this](QObject*) {
        panThirdPartyLicence->show();
        panThirdPartyLicence->raise();
    };
    connect(bPrevious, &QPushButton::clicked, panThirdPartyLicence, &QWidget::hide);
    // These two get their text at run time from Prepare, already in its final form, so the
    // translation at first show must leave them alone.
    KeepFromTranslation(iAbout);
    KeepFromTranslation(labVersion);
}

void TforAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    TranslateOnFirstShow(*this);
}

// An empty address hides the link and an empty version hides its line. The size follows the
// picture with room for margins and the lines below: 400 by 200 gives 424 by 290, and without a
// picture 360 by 140 gives 384 by 230.
void TforAboutBox::Prepare(const QImage& picture, const std::string& title, const std::string& version,
                           const std::string& webSite)
{
    if (!picture.isNull()) {
        iAbout->setPixmap(QPixmap::fromImage(picture));
    } else {
        QFont big = iAbout->font();
        big.setPointSizeF(big.pointSizeF() * 2);
        big.setBold(true);
        iAbout->setFont(big);
        iAbout->setText(AnsiToQString(title));
    }
    llTavrik->LinkedAddress = webSite;
    llTavrik->setToolTip(AnsiToQString(webSite));
    llTavrik->setVisible(!webSite.empty());
    labVersion->setVisible(!version.empty());
    labVersion->setText("\n" + AnsiToQString(TranslateResourceString("Version")) + " " + AnsiToQString(version));
    const QSize shown = picture.isNull() ? QSize(360, 140) : picture.size();
    resize(shown.width() + 24, shown.height() + 90);
}

void TforAboutBox::PrepareForProgram(const QImage& picture, const std::string& title)
{
    const QFileInfo program(PathToQString(GetProgramFileName()));
    // absolutePath() ends without a slash, so one is added to make the path name a folder.
    const TPath folder = QStringToPath(program.absolutePath() + "/");
    const TTranslatorRepository* repository = ApplicationRepository();
    // Without a repository the language stays empty, and WebSiteUrlOf then takes the English
    // shortcut.
    const std::string language = repository != nullptr ? repository->GetCurrentLanguageExt() : std::string();
    Prepare(picture, title, GetProgramVersionText(), WebSiteUrlOf(folder, "tavrik", language));
}

// Reacts to the release of any mouse button. Returning true ends the event here, so the label does
// not handle it after the box has been accepted.
bool TforAboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == iAbout || watched == labVersion) && event->type() == QEvent::MouseButtonRelease) {
        accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// An Internet shortcut is laid out like an INI file, so QSettings can read it. For "tavrik" and
// "FRA" the file is tavrik-FRA.url. A missing file or key yields an invalid value, hence an empty
// string, and Prepare then hides the link.
std::string WebSiteUrlOf(const TPath& folder, const std::string& name, const std::string& language)
{
    const QString file
        = PathToQString(folder / (name + "-" + (language.empty() ? std::string("ENG") : language) + ".url"));
    QSettings shortcut(file, QSettings::IniFormat);
    return QStringToAnsi(shortcut.value("InternetShortcut/URL").toString());
}
