#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class CustomWebPage;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QWidget;

// The knowledge-base pane of a view: loads the page of the item the user
// chose into the text browser, tells on the address line how the load goes
// ("Loading help, please wait...", the address, or why it failed) and opens
// the shown page in the desktop's browser on request. A page is asked once
// per item: the same item chosen again loads nothing, unless its load
// failed or the user followed a link of the page meanwhile.
class HelpPane : public QObject
{
    Q_OBJECT

public:
    HelpPane(QLabel* labUrl, QProgressBar* pbLoading, QPushButton* pbOpenInBrowser, QTextBrowser* wvHelp,
             QObject* parent);

    // Loads the page of the item named key, unless it is the one shown.
    void show(const QString& key, const QUrl& url);
    // The next item chosen loads its page, whatever is shown.
    void forget();
    // Shows the empty page; the next item chosen loads its page.
    void showEmpty();

    // The checkable "Show help" button of a view's top bar: a click shows
    // or hides the view's help (showHelp is called with the new state) and
    // the text then tells what the next click does.
    static QPushButton* toggleButton(QWidget* parent, std::function<void(bool)> showHelp);

    CustomWebPage* page() const { return helpPage; }
    const QUrl& url() const { return helpUrl; }

private:
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void urlChanged(const QUrl& url);
    void openInBrowser();

    QLabel* labUrl;
    QProgressBar* pbLoading;
    QPushButton* pbOpenInBrowser;
    CustomWebPage* helpPage;
    QUrl helpUrl;
    QString helpKey;
};
