#pragma once

#include "commonlib/StringList.h"

#include <QTextBrowser>
#include <string>

class QUrl;

// A rich-text zone that shows its caption as HTML, each line break of the text
// as a line break of the page. Links open in the desktop's browser, and only
// web links do.
class TCustomZelInfoZone : public QTextBrowser {
    Q_OBJECT
public:
    explicit TCustomZelInfoZone(QWidget* parent = nullptr);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& text);
    const TStringList& Lines() const { return lines_; }
    void SetLines(const TStringList& lines);
    void SetBackgroundColor(const QColor& color);

    // Hands an absolute http or https link to the browser (a warning with the
    // link when none came up); any other target (blank, relative, a file or
    // another scheme) is ignored: false.
    static bool OpenLink(const QUrl& url);

protected:
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Render();

    std::string caption_;
    TStringList lines_;
};

class TZelInfoZone : public TCustomZelInfoZone {
    Q_OBJECT
public:
    using TCustomZelInfoZone::TCustomZelInfoZone;
};
