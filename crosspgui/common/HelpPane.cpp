/*
 * Shows help pages and keeps the address line, progress bar and browser button in step with the
 * page's load signals. show() stores the item's key and address and starts the load; the signals
 * then report back to the private slots. The stored key decides whether a page is loaded again, so
 * whatever makes the shown page differ from the item's clears it through forget().
 */
#include "crosspgui/common/HelpPane.h"

#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/common/KnowledgeBaseLinks.h"
#include "crosspgui/common/CustomWebPage.h"

#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

HelpPane::HelpPane(QLabel* labUrl, QProgressBar* pbLoading, QPushButton* pbOpenInBrowser, QTextBrowser* wvHelp,
                   QObject* parent)
    : QObject(parent)
    , labUrl(labUrl)
    , pbLoading(pbLoading)
    , pbOpenInBrowser(pbOpenInBrowser)
    , helpPage(new CustomWebPage(wvHelp, KnowledgeBaseLinks::instance()->base(), this))
{
    connect(helpPage, &CustomWebPage::loadStarted, this, &HelpPane::loadStarted);
    connect(helpPage, &CustomWebPage::loadProgress, this, &HelpPane::loadProgress);
    connect(helpPage, &CustomWebPage::loadFinished, this, &HelpPane::loadFinished);
    connect(helpPage, &CustomWebPage::urlChanged, this, &HelpPane::urlChanged);
    connect(pbOpenInBrowser, &QPushButton::clicked, this, &HelpPane::openInBrowser);
    pbLoading->hide();
    showEmpty();
}

QPushButton* HelpPane::toggleButton(QWidget* parent, std::function<void(bool)> showHelp)
{
    auto* button = new QPushButton(QIcon(QStringLiteral(":/Resources/16x16/about.png")), tr("Show help"), parent);
    button->setObjectName(QStringLiteral("helpButton"));
    button->setCheckable(true);
    // The button is also the connection's context, so the callback goes when the button does.
    connect(button, &QPushButton::toggled, button, [button, showHelp = std::move(showHelp)](bool down) {
        button->setText(down ? tr("Hide help") : tr("Show help"));
        showHelp(down);
    });
    return button;
}

void HelpPane::show(const QString& key, const QUrl& url)
{
    // Stored even when nothing loads, since urlChanged() compares against it.
    helpUrl = url;
    if (key == helpKey)
        return;
    // Set before the load, so that a failure or another address reported for it can clear the key
    // again.
    helpKey = key;
    helpPage->stop();
    helpPage->load(url);
}

void HelpPane::forget()
{
    helpKey.clear();
}

// The empty page is no address a browser could open.
void HelpPane::showEmpty()
{
    helpPage->setHtml(htmlHeader());
    pbOpenInBrowser->setEnabled(false);
    forget();
}

void HelpPane::loadStarted()
{
    pbLoading->show();
    labUrl->setText(tr("Loading help, please wait..."));
}

void HelpPane::loadProgress(int percent)
{
    pbLoading->setValue(percent);
}

void HelpPane::loadFinished(bool ok)
{
    pbLoading->hide();
    pbLoading->reset();
    if (!ok) {
        showEmpty();
        labUrl->setText(tr("Unable to load online help (no connectivity?)"));
        return;
    }
    const QUrl& shown = helpPage->url();
    if (shown == QUrl(QStringLiteral("about:blank"))) {
        pbOpenInBrowser->setEnabled(false);
        labUrl->setText(tr("No help available"));
        return;
    }
    pbOpenInBrowser->setEnabled(shown.isValid());
    labUrl->setText(shown.toString());
}

// Another page than the item's (a link of the site followed in the pane):
// the next choice of that item loads its page again. Links elsewhere never
// load here: the page hands them to the desktop's browser.
void HelpPane::urlChanged(const QUrl& url)
{
    // Fragments are left out: moving from page.html#a to page.html#b is still the item's page and
    // keeps the key.
    if (url.adjusted(QUrl::RemoveFragment) != helpUrl.adjusted(QUrl::RemoveFragment))
        forget();
}

void HelpPane::openInBrowser()
{
    ::openInBrowser(helpPage->url(), pbOpenInBrowser->window());
}
