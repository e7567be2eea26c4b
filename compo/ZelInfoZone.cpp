#include "compo/ZelInfoZone.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/Format.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QUrl>

TCustomZelInfoZone::TCustomZelInfoZone(QWidget* parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::Box);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colours.color(QPalette::ToolTipBase));
    colours.setColor(QPalette::Text, colours.color(QPalette::ToolTipText));
    colours.setColor(QPalette::Link, Qt::blue);
    colours.setColor(QPalette::LinkVisited, Qt::green);
    setPalette(colours);
    setFont(QFont("Arial", 8));
    document()->setDefaultStyleSheet("pre, tt, code { font-family: \"Courier New\"; }");
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setViewportMargins(4, 2, 4, 2);
    connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) { OpenLink(url); });
}

void TCustomZelInfoZone::SetCaption(const std::string& text)
{
    caption_ = text;
    lines_.SetTextStr(text);
    Render();
}

void TCustomZelInfoZone::SetLines(const TStringList& lines)
{
    caption_ = lines.Text();
    lines_ = lines;
    Render();
}

void TCustomZelInfoZone::SetBackgroundColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, color);
    setPalette(colours);
}

void TCustomZelInfoZone::Render()
{
    if (caption_.empty()) {
        clear();
        return;
    }
    std::string html = ReplaceAllText("\r\n", "<br>", caption_);
    html = ReplaceAllText("\n", "<br>", html);
    html = ReplaceAllText("\r", "<br>", html);
    setHtml(AnsiToQString(html));
}

bool TCustomZelInfoZone::OpenLink(const QUrl& url)
{
    if (url.toString().trimmed().isEmpty() || url.isRelative())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https")
        return false;
    const QString link = url.toString();
    HandToBrowser(link, QCoreApplication::instance(), [link] {
        ZelShowMessage(Format(TranslateResourceString("No web browser could be started to open this link. Open it "
                                                      "in a web browser: %s"),
                              {QStringToAnsi(link)}),
                       kMessageWarning);
    });
    return true;
}

void TCustomZelInfoZone::keyReleaseEvent(QKeyEvent* event)
{
    if (textCursor().hasSelection() && event->modifiers() == Qt::ControlModifier
        && (event->key() == Qt::Key_Insert || event->key() == Qt::Key_C)) {
        copy();
        return;
    }
    QTextBrowser::keyReleaseEvent(event);
}
