#include "compo/tests/CaptionCheck.h"

#include "commonlib/AnsiText.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextDocumentFragment>
#include <QTreeView>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <map>

namespace {

// A caption as the user reads it: the text of rich text.
QString PlainCaption(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The forms a text of the repository may take on the window: as it stands,
// its line breaks LF alone (the repository reads them back as CR LF), and the
// plain text of each, trimmed.
QSet<QString> Forms(QString text)
{
    QSet<QString> forms{text, PlainCaption(text).trimmed()};
    text.replace("\r\n", "\n");
    forms << text << PlainCaption(text).trimmed();
    return forms;
}

// One pair of the program's repository: its English and what the window
// shows for it (the translation, or the English when the pair has none).
struct TPair {
    QSet<QString> English;
    QSet<QString> Shown;
};

// The repository's pairs by key line, and what the translators show: the
// translation side of every pair (a lookup of an unknown text adds its pair
// with the text as its own translation), never the English of a translated pair.
struct TRepositoryTexts {
    std::map<std::string, TPair> ByKey;
    QSet<QString> Shown;

    TRepositoryTexts()
    {
        const TStringList& pairs = *ApplicationRepository()->GetTranslations()->List;
        std::string marks;
        for (int i = 0; i + 1 < pairs.Count(); i += 2) {
            const std::string& key = pairs[i];
            const size_t equal = key.find('=');
            const std::string english = equal == std::string::npos ? std::string() : key.substr(equal + 1);
            const std::string translation = UnescapeTranslation(pairs[i + 1], marks);
            TPair pair{Forms(AnsiToQString(UnescapeTranslation(english, marks))),
                       Forms(AnsiToQString(translation.empty() ? UnescapeTranslation(english, marks) : translation))};
            Shown.unite(pair.Shown);
            ByKey.emplace(key.substr(0, equal), std::move(pair));
        }
    }
    // The pair of a designed control's property: under the name of the
    // nearest window or frame above it that holds a translator (the window's
    // own title under the window's name alone); null when it has none.
    const TPair* Own(const QWidget& widget, const QWidget& window, const char* property = "Caption") const
    {
        std::string key = widget.objectName().toStdString() + "::" + property;
        if (&widget != &window) {
            const QWidget* owner = widget.parentWidget();
            while (owner && owner != &window
                   && owner->findChildren<TTranslator*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
                owner = owner->parentWidget();
            key = (owner ? owner->objectName().toStdString() : std::string()) + "::" + key;
        }
        const auto found = ByKey.find(key);
        return found == ByKey.end() ? nullptr : &found->second;
    }
};

// Whether the user sees the widget on some page of the window: neither it
// nor a container above it is hidden, pages of a stack or a tab aside.
bool ShownOnSomePage(const QWidget* widget, const QWidget& window)
{
    for (; widget && widget != &window; widget = widget->parentWidget())
        if (widget->isHidden() && !qobject_cast<const QStackedWidget*>(widget->parentWidget()))
            return false;
    return true;
}

// Whether the widget belongs to a window of its own inside the window (a
// window of its multiple-document area), which is checked apart.
bool InWindowOfItsOwn(const QWidget* widget, const QWidget& window)
{
    for (; widget && widget != &window; widget = widget->parentWidget())
        if (qobject_cast<const QMdiSubWindow*>(widget))
            return true;
    return false;
}

// A text in the other language of a complete translation; an empty one stays empty.
QString Translated(const QString& english)
{
    return english.isEmpty() ? english : TranslatedMark() + english;
}

} // namespace

QString TranslatedMark()
{
    return QStringLiteral("fr:");
}

std::string CompleteTranslation(const TStringList& pairs)
{
    std::string text;
    std::string marks;
    for (int i = 0; i + 1 < pairs.Count(); i += 2) {
        const std::string& key = pairs[i];
        const size_t equal = key.find('=');
        if (equal == std::string::npos)
            continue;
        const std::string context = key.substr(0, equal);
        const QString english = AnsiToQString(UnescapeTranslation(key.substr(equal + 1), marks));
        QString translation;
        if (context.ends_with("::Items") || context.ends_with("::Columns")) {
            QStringList items = CommaTextToList(english);
            for (QString& item : items)
                item = Translated(item);
            translation = ListToCommaText(items);
        } else {
            translation = Translated(english);
        }
        text += key + "\r\n" + EscapeTranslation(std::string(), QStringToAnsi(translation)) + "\r\n";
    }
    return text;
}

QStringList UnreachedCaptions(const QWidget& window, const QString& mark, bool menus)
{
    const TRepositoryTexts repository;
    QStringList unreached;
    // A caption is reached when it shows a translation side of the
    // repository, and not the English of its own pair translated otherwise.
    const auto check = [&](const char* kind, const QString& where, const QString& text, const TPair* own = nullptr) {
        const QSet<QString> forms = Forms(text) << text.trimmed();
        const QString plain = PlainCaption(text).trimmed();
        const auto shown = [&](const QSet<QString>& texts) { return forms.intersects(texts); };
        // A pseudo-object's caption is its translated name between "<" and ">".
        const bool placeholder = plain.startsWith('<') && plain.endsWith('>')
                                 && repository.Shown.contains(plain.mid(1, plain.size() - 2));
        const bool englishOfItsOwn = own && shown(own->English) && !shown(own->Shown);
        // Under a complete translation, the mark tells a translated caption (one put
        // together from a translated text and the data among them).
        const bool reached = mark.isEmpty() ? (shown(repository.Shown) || placeholder) && !englishOfItsOwn
                                            : text.contains(mark);
        if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }) || reached)
            return;
        unreached << QString("%1 %2=%3").arg(kind, where, text);
    };
    check("window", window.objectName(), window.windowTitle(), repository.Own(window, window));
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (InWindowOfItsOwn(widget, window))
            continue;
        const QString name = widget->objectName().isEmpty() ? QString("<%1>").arg(widget->metaObject()->className())
                                                             : widget->objectName();
        // The menus pop up: their titles and entries, whether shown now or not.
        if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            if (menus && menu->menuAction()->isVisible()) {
                check("menu", name, menu->title());
                for (const QAction* entry : menu->actions())
                    if (!entry->isSeparator() && !entry->menu() && entry->isVisible())
                        check("menu", name + "/" + (entry->objectName().isEmpty() ? "<QAction>" : entry->objectName()),
                              entry->text());
            }
            continue;
        }
        if (!ShownOnSomePage(widget, window))
            continue;
        const TPair* own = repository.Own(*widget, window);
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            check("text", name, label->text(), own);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            check("text", name, button->text(), own);
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            check("text", name, group->title(), own);
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget); tabs && !tabs->tabBar()->isHidden())
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    check("tab", tabs->widget(i)->objectName(), tabs->tabText(i),
                          repository.Own(*tabs->widget(i), window));
        // The units of the counters and the grey texts of empty edits.
        if (const auto* counter = qobject_cast<const QSpinBox*>(widget); counter && !counter->suffix().isEmpty())
            check("suffix", name, counter->suffix(), repository.Own(*widget, window, "Suffix"));
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && !edit->placeholderText().isEmpty())
            check("placeholder", name, edit->placeholderText(), repository.Own(*widget, window, "TextHint"));
        // The titles of a tree or a table of its own items are looked up as one list.
        QStringList titles;
        if (const auto* tree = qobject_cast<const QTreeWidget*>(widget))
            for (int i = 0; i < tree->columnCount(); ++i)
                titles << tree->headerItem()->text(i);
        if (const auto* table = qobject_cast<const QTableWidget*>(widget))
            for (int i = 0; i < table->columnCount(); ++i)
                titles << (table->horizontalHeaderItem(i) ? table->horizontalHeaderItem(i)->text() : QString());
        const bool titlesLookedUp = !titles.isEmpty() && repository.Shown.contains(ListToCommaText(titles));
        // A title of that list as its pair translates it, when the code changed another one since.
        QSet<QString> listed;
        if (const TPair* columns = titles.isEmpty() ? nullptr : repository.Own(*widget, window, "Columns"))
            for (const QString& list : columns->Shown)
                for (const QString& title : CommaTextToList(list))
                    listed << title;
        const auto checkTitle = [&](const QString& where, const QString& title) {
            if (!listed.contains(title))
                check("column", where, title);
        };
        if (const auto* view = qobject_cast<const QTreeView*>(widget);
            view && !view->isHeaderHidden() && view->model() && !titlesLookedUp)
            for (int i = 0; i < view->model()->columnCount(); ++i)
                if (!view->isColumnHidden(i))
                    checkTitle(name + "." + QString::number(i), view->model()->headerData(i, Qt::Horizontal).toString());
        if (const auto* table = qobject_cast<const QTableView*>(widget);
            table && !table->horizontalHeader()->isHidden() && table->model() && !titlesLookedUp)
            for (int i = 0; i < table->model()->columnCount(); ++i)
                if (!table->isColumnHidden(i))
                    checkTitle(name + "." + QString::number(i), table->model()->headerData(i, Qt::Horizontal).toString());
    }
    return unreached;
}
