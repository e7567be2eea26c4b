#pragma once

// Whether a window speaks the program's language: the captions it shows that
// no translator reached, judged against the program's translation repository,
// and the complete translation that tells an English caption from a
// translated one (every text of the repository translated with a mark).

#include <QString>
#include <QStringList>

#include <string>

class QWidget;
class TStringList;

// What every text of a complete translation begins with.
QString TranslatedMark();

// Every pair of the list ("<key>=<English>", then its translation) with its
// English translated, as a translation file holds them: the mark before each
// text, before each item of a list (so that the list keeps its length); an
// empty text stays empty.
std::string CompleteTranslation(const TStringList& pairs);

// Every caption the window shows on any of its pages (its title, labels,
// buttons, group titles, tabs, column titles, counters' units and edits'
// grey texts holding a letter; with menus, the titles and entries of the
// menus it holds) that no translator looked up, as "<kind> <where>=<text>";
// the windows of its multiple-document area are windows of their own.
// Without mark: a caption that shows no translation side of a pair of the
// application's repository (a pair without translation shows its English),
// or that shows the English of its own control's pair whose translation
// differs. With mark (the repository is a complete translation): a caption
// that does not show the mark, which stayed English.
QStringList UnreachedCaptions(const QWidget& window, const QString& mark, bool menus = false);
