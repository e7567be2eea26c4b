/*
 * Translates the texts of a window, frame or data module in place and routes F1 to a matching
 * translator's help handler. A walk over the owner's object tree applies a table of property
 * descriptions: named objects are looked up in the repository by a key built from names, nameless
 * ones by their English text. Source texts are remembered, so a later Translate first repeats the
 * walk to restore them and then translates afresh. The property table, the live translators and
 * the application repository are shared by the whole program with no lock, so this code belongs on
 * the GUI thread. Name the owner and set the handlers before calling Translate.
 */
#include "compo/Translator.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELModify.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <exception>

namespace {

// Qt returns -1 when no event number is free; the fixed fallback still lies in the range Qt leaves
// to applications (1000 to 65535).
int registerHelpEvent()
{
    const int type = QEvent::registerEventType();
    return type < 0 ? 1427 : type;
}

// Returns a reference to the pointer itself, so that SetApplicationRepository can assign through
// it. Being a local static, it is ready at first use, whatever the order in which other globals
// are initialized.
TTranslatorRepository*& applicationRepository()
{
    static TTranslatorRepository* repository = nullptr;
    return repository;
}

// Live translators, the most recently created last.
std::vector<TTranslator*>& liveTranslators()
{
    static std::vector<TTranslator*> translators;
    return translators;
}

void logFailure(const std::string& text)
{
    DebugWriteLog("Translator", text + "\r\n", 0);
}

// A null object gives an empty name, the same as an object without one.
std::string nameOf(const QObject* object)
{
    return object ? QStringToAnsi(object->objectName()) : std::string();
}

// Name of the dynamic property that marks a control whose own texts the walk leaves alone.
constexpr const char* kKeptFromTranslation = "tavrikKeptFromTranslation";

// The English of a text of the window's code that the translator put in
// place, kept on the object it shows on, by property.
QByteArray englishProperty(const std::string& property)
{
    return QByteArray("tavrikEnglish") + property.c_str();
}

// Texts such as "12:30", "..." or an empty string hold no letter and are not worth a lookup.
bool holdsLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The model whose column titles a view over a model shows; none for the
// views that hold their own items (their titles are a property of their own).
QAbstractItemModel* titledModel(const QObject* object)
{
    // These two derive from QTreeView and QTableView, so they must be ruled out before the casts
    // below, which would accept them as well.
    if (qobject_cast<const QTreeWidget*>(object) || qobject_cast<const QTableWidget*>(object))
        return nullptr;
    if (const auto* tree = qobject_cast<const QTreeView*>(object))
        return tree->model();
    if (const auto* table = qobject_cast<const QTableView*>(object))
        return table->model();
    return nullptr;
}

// The column titles of a tree or a table without a name, each looked up as a
// text of the window's code; restoring: back to the English kept on it.
int translateNamelessTitles(
    TTranslator& translator, bool restoring, QObject* object, const TTranslatableProperty& property)
{
    // The list is kept whole, including titles without letters, so that restoring gives SetLines a
    // list of the same length as the header.
    const QByteArray english = englishProperty(property.Name);
    if (restoring) {
        // An invalid value means that no titles of this object were translated, and the header
        // stays as it is.
        if (const QVariant source = object->property(english); source.isValid())
            property.SetLines(object, source.toStringList());
        return 0;
    }
    const QStringList source = property.GetLines(object);
    QStringList titles = source;
    int count = 0;
    for (QString& title : titles)
        if (holdsLetter(title)) {
            title = AnsiToQString(translator.TranslateText(QStringToAnsi(title)));
            ++count;
        }
    if (count == 0)
        return 0;
    property.SetLines(object, titles);
    object->setProperty(english, source);
    return count;
}

// QTabWidget puts its pages into an inner QStackedWidget, so the tab widget is the page's
// grandparent. A page of a stacked widget that stands alone fails the second cast and gives null.
QTabWidget* tabWidgetOfPage(const QObject* object)
{
    const auto* page = qobject_cast<const QWidget*>(object);
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget()))
        return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    return tabs && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

// Describes a text property through a getter and setter of T. The getter and setter use the cast
// object without a test, so AppliesTo must have accepted the object first.
template <class T>
TTranslatableProperty textProperty(const char* name, QString (T::*get)() const, void (T::*set)(const QString&))
{
    TTranslatableProperty property;
    property.Name = name;
    property.AppliesTo = [](const QObject* object) { return qobject_cast<const T*>(object) != nullptr; };
    property.GetText = [get](const QObject* object) { return (qobject_cast<const T*>(object)->*get)(); };
    property.SetText = [set](QObject* object, const QString& text) { (qobject_cast<T*>(object)->*set)(text); };
    return property;
}

// The items of a list control, kept in place (data and icons stay) when the count stays.
template <class T>
TTranslatableProperty itemsProperty(QString (*text)(const T*, int), void (*setText)(T*, int, const QString&))
{
    TTranslatableProperty property;
    property.Name = "Items";
    property.kind = TTranslatableProperty::Kind::Lines;
    property.AppliesTo = [](const QObject* object) { return qobject_cast<const T*>(object) != nullptr; };
    property.GetLines = [text](const QObject* object) {
        const auto* list = qobject_cast<const T*>(object);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << text(list, i);
        return items;
    };
    property.SetLines = [setText](QObject* object, const QStringList& items) {
        auto* list = qobject_cast<T*>(object);
        // With equal counts only the texts change, so the selection, icons and item data survive.
        // Otherwise the list is rebuilt from plain texts and these are lost.
        if (items.size() == list->count()) {
            for (int i = 0; i < list->count(); ++i)
                setText(list, i, items[i]);
        } else {
            list->clear();
            list->addItems(items);
        }
    };
    return property;
}

// Several entries share the name "Caption", because AppliesTo decides by class which of them fits
// an object. The name becomes the last part of the lookup key, so renaming an entry detaches it
// from its stored translations.
std::vector<TTranslatableProperty> builtInProperties()
{
    std::vector<TTranslatableProperty> properties;
    properties.push_back(textProperty<QAbstractButton>("Caption", &QAbstractButton::text, &QAbstractButton::setText));
    properties.push_back(textProperty<QLabel>("Caption", &QLabel::text, &QLabel::setText));
    properties.push_back(textProperty<QGroupBox>("Caption", &QGroupBox::title, &QGroupBox::setTitle));
    properties.push_back(textProperty<QAction>("Caption", &QAction::text, &QAction::setText));
    properties.push_back(textProperty<QMenu>("Caption", &QMenu::title, &QMenu::setTitle));

    TTranslatableProperty window = textProperty<QWidget>("Caption", &QWidget::windowTitle, &QWidget::setWindowTitle);
    // Only a top-level widget shows its window title. A menu is also a window to Qt, but its
    // caption is already covered by the QMenu entry above, so it is excluded here.
    window.AppliesTo = [](const QObject* object) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
    };
    properties.push_back(window);

    // A tab's text belongs to the tab widget, not to the page, so it is read and written through
    // the page's index there. AppliesTo guarantees that the tab widget exists and that the index
    // is not negative.
    TTranslatableProperty page;
    page.Name = "Caption";
    page.AppliesTo = [](const QObject* object) { return tabWidgetOfPage(object) != nullptr; };
    page.GetText = [](const QObject* object) {
        QTabWidget* tabs = tabWidgetOfPage(object);
        return tabs->tabText(tabs->indexOf(const_cast<QWidget*>(qobject_cast<const QWidget*>(object))));
    };
    page.SetText = [](QObject* object, const QString& text) {
        QTabWidget* tabs = tabWidgetOfPage(object);
        tabs->setTabText(tabs->indexOf(qobject_cast<QWidget*>(object)), text);
    };
    properties.push_back(page);

    properties.push_back(textProperty<QWidget>("Hint", &QWidget::toolTip, &QWidget::setToolTip));
    // The units of the counters and the grey texts of empty edits.
    properties.push_back(textProperty<QSpinBox>("Suffix", &QSpinBox::suffix, &QSpinBox::setSuffix));
    properties.push_back(textProperty<QDoubleSpinBox>("Suffix", &QDoubleSpinBox::suffix, &QDoubleSpinBox::setSuffix));
    properties.push_back(
        textProperty<QLineEdit>("TextHint", &QLineEdit::placeholderText, &QLineEdit::setPlaceholderText));

    properties.push_back(itemsProperty<QComboBox>([](const QComboBox* list, int i) { return list->itemText(i); },
        [](QComboBox* list, int i, const QString& text) { list->setItemText(i, text); }));
    properties.push_back(
        itemsProperty<QListWidget>([](const QListWidget* list, int i) { return list->item(i)->text(); },
            [](QListWidget* list, int i, const QString& text) { list->item(i)->setText(text); }));

    // The column titles of the trees and tables, as one list; a list of another length changes nothing.
    TTranslatableProperty treeColumns;
    treeColumns.Name = "Columns";
    treeColumns.kind = TTranslatableProperty::Kind::Lines;
    treeColumns.AppliesTo = [](const QObject* object) { return qobject_cast<const QTreeWidget*>(object) != nullptr; };
    treeColumns.GetLines = [](const QObject* object) {
        const QTreeWidgetItem* header = qobject_cast<const QTreeWidget*>(object)->headerItem();
        QStringList titles;
        for (int column = 0; column < header->columnCount(); ++column)
            titles << header->text(column);
        return titles;
    };
    treeColumns.SetLines = [](QObject* object, const QStringList& titles) {
        QTreeWidgetItem* header = qobject_cast<QTreeWidget*>(object)->headerItem();
        if (titles.size() == header->columnCount())
            for (int column = 0; column < header->columnCount(); ++column)
                header->setText(column, titles[column]);
    };
    properties.push_back(treeColumns);
    TTranslatableProperty tableColumns;
    tableColumns.Name = "Columns";
    tableColumns.kind = TTranslatableProperty::Kind::Lines;
    tableColumns.AppliesTo = [](const QObject* object) { return qobject_cast<const QTableWidget*>(object) != nullptr; };
    tableColumns.GetLines = [](const QObject* object) {
        const auto* table = qobject_cast<const QTableWidget*>(object);
        QStringList titles;
        // A column without a header item yields an empty string, which keeps the positions in the
        // list equal to the column numbers. SetLines passes over such a column.
        for (int column = 0; column < table->columnCount(); ++column)
            titles << (table->horizontalHeaderItem(column) ? table->horizontalHeaderItem(column)->text() : QString());
        return titles;
    };
    tableColumns.SetLines = [](QObject* object, const QStringList& titles) {
        auto* table = qobject_cast<QTableWidget*>(object);
        if (titles.size() == table->columnCount())
            for (int column = 0; column < table->columnCount(); ++column)
                if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
                    header->setText(titles[column]);
    };
    properties.push_back(tableColumns);

    // The caption labels of the edits and bitmap buttons.
    TTranslatableProperty boundLabel;
    boundLabel.Name = "EditLabel";
    boundLabel.kind = TTranslatableProperty::Kind::SubComponent;
    boundLabel.AppliesTo = [](const QObject* object) {
        return dynamic_cast<const TCustomTavrikEdit*>(object) || dynamic_cast<const TZELBitBtn*>(object);
    };
    boundLabel.GetSubComponent = [](const QObject* object) -> QObject* {
        if (const auto* edit = dynamic_cast<const TCustomTavrikEdit*>(object))
            return edit->EditLabel();
        return dynamic_cast<const TZELBitBtn*>(object)->EditLabel();
    };
    properties.push_back(boundLabel);
    return properties;
}

// Filled with the built-in entries at first use; RegisterTranslatableProperty appends to the same
// vector.
std::vector<TTranslatableProperty>& translatableProperties()
{
    static std::vector<TTranslatableProperty> properties = builtInProperties();
    return properties;
}

// A help request: the window in which F1 was released (none when no window
// could be told).
class THelpRequest : public QEvent {
public:
    explicit THelpRequest(QWidget* window)
        : QEvent(static_cast<QEvent::Type>(WM_TRANSLATOR_DISPLAY_HELP))
        , Window(window)
    {
    }
    // The request is posted and handled later, when the window may already be gone; the guarded
    // pointer is null by then instead of dangling.
    QPointer<QWidget> Window;
};

// The window that received a key event: the receiver's own window, or the
// top-level widget of a native window.
QWidget* windowOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window();
    // Key events also pass through the native window, which is a QWindow and not a widget, so its
    // widget is found by comparing window handles.
    if (receiver && receiver->isWindowType())
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->windowHandle() == receiver)
                return widget;
    // May be null when no window of the program is active; the request then goes to the most
    // recent translator.
    return QApplication::activeWindow();
}

// The translator that answers a help request made in window: the one that
// translates that window, else one of a frame inside it, else the same for the
// window it belongs to (a box over a form); the most recent translator when no
// window on the way has one.
TTranslator* helpTranslatorOf(QWidget* window)
{
    const std::vector<TTranslator*>& translators = liveTranslators();
    // Climbs from a window to the window of its parent widget. For a message box over a form, the
    // first round looks at the box, the second at the form.
    for (QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        TTranslator* ofFrame = nullptr;
        // Runs from the newest translator to the oldest. A translator of the window itself wins at
        // once, while the newest one of a frame inside is only noted, since a direct match may
        // still follow.
        for (auto it = translators.rbegin(); it != translators.rend(); ++it) {
            auto* owner = qobject_cast<QWidget*>((*it)->parent());
            if (owner == w)
                return *it;
            if (!ofFrame && owner && owner->window() == w)
                ofFrame = *it;
        }
        if (ofFrame)
            return ofFrame;
    }
    return translators.empty() ? nullptr : translators.back();
}

} // namespace

// Turns a release of F1 into a help request, answered by the translator of the
// window in which the key was released.
class TTranslatorHelpFilter : public QObject {
public:
    using QObject::QObject;

    // Once on each application object (the filter goes with it).
    static void Install()
    {
        // Becomes null when the application object is destroyed, so a later application object
        // gets a filter of its own. Every translator's constructor calls Install, and this pointer
        // keeps a second filter from being added.
        static QPointer<QCoreApplication> installedOn;
        QCoreApplication* application = QCoreApplication::instance();
        if (!application || installedOn == application)
            return;
        installedOn = application;
        application->installEventFilter(new TTranslatorHelpFilter(application));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Holding the key down can produce repeated releases, which are ignored, so one press
            // asks for help once.
            if (key->key() == Qt::Key_F1 && !key->isAutoRepeat()) {
                // Posting lets the current key event finish before the help handler runs, which
                // may well open a window.
                QCoreApplication::postEvent(QCoreApplication::instance(), new THelpRequest(windowOf(watched)));
                // Swallows the release. Without this, the same key passed on from the native
                // window to its widget would come through the filter again and make a second
                // request.
                return true;
            }
        } else if (event->type() == WM_TRANSLATOR_DISPLAY_HELP && watched == QCoreApplication::instance()) {
            // An event of this type that is not a THelpRequest carries no window and is answered
            // by the most recent translator.
            const auto* request = dynamic_cast<const THelpRequest*>(event);
            if (TTranslator* translator = helpTranslatorOf(request ? request->Window.data() : nullptr))
                translator->AppMessage();
            return true;
        }
        return false;
    }
};

// Registered once during static initialization. THelpRequest and the filter both use this number,
// so it must not change while the program runs.
const int WM_TRANSLATOR_DISPLAY_HELP = registerHelpEvent();

// Replaces the repository that translators pick up when they attach. Translators holding the old
// one are detached, so the old one can be destroyed afterwards; they don't move to the new one
// until AttachToRepository is called. Setting the same repository again changes nothing.
void SetApplicationRepository(TTranslatorRepository* repository)
{
    TTranslatorRepository* old = applicationRepository();
    applicationRepository() = repository;
    if (old && old != repository) {
        for (TTranslator* translator : liveTranslators())
            if (translator->repository_ == old)
                translator->repository_ = nullptr;
    }
}

TTranslatorRepository* ApplicationRepository()
{
    return applicationRepository();
}

// Covers the control's own texts and titles only. Its children and its bound label are still
// translated unless they are marked too.
void KeepFromTranslation(QObject* control)
{
    control->setProperty(kKeptFromTranslation, true);
}

bool KeptFromTranslation(const QObject* control)
{
    // An unset property gives an invalid QVariant, which reads as false.
    return control->property(kKeptFromTranslation).toBool();
}

// The new entry counts from the next walk on. WalkObject holds pointers into this vector, and an
// append may move its elements, so don't register from a handler called during a walk.
void RegisterTranslatableProperty(TTranslatableProperty property)
{
    translatableProperties().push_back(std::move(property));
}

// Joins the items into one line that CommaTextToList splits again. The items a, b c, an empty one
// and d"e become a,"b c","","d""e": an item is quoted when it is empty or holds a blank, a control
// character, a comma or a quote, and inner quotes are doubled.
QString ListToCommaText(const QStringList& items)
{
    QStringList parts;
    for (const QString& item : items) {
        const bool quote = item.isEmpty() || std::any_of(item.begin(), item.end(), [](QChar c) {
            return c.unicode() <= ' ' || c == u',' || c == u'"';
        });
        parts << (quote ? u'"' + QString(item).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' : item);
    }
    return parts.join(u',');
}

// Blanks separate items as commas do, so a b gives two items while "a b" gives one. An empty text
// gives an empty list, whereas a pair of quotes gives one empty item; ListToCommaText relies on
// this difference.
QStringList CommaTextToList(const QString& text)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Testing the position first makes it false past the end, so the loops that skip blanks stop
    // there without reading beyond the text.
    auto blank = [&](qsizetype at) { return at < n && text[at].unicode() >= 1 && text[at].unicode() <= ' '; };
    while (blank(i))
        ++i;
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote stands for one quote within the item; a single one closes
                    // it. A quoted item that is not closed runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i].unicode() > ' ' && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items << item;
        while (blank(i))
            ++i;
        if (i < n && text[i] == u',') {
            // A comma at the very end announces one more, empty item: a, gives a and an empty
            // string. In the middle, as in a,,b, the next round of the loop adds the empty item
            // itself.
            if (i + 1 == n)
                items << QString();
            do
                ++i;
            while (blank(i));
        }
    }
    return items;
}

TTranslator::TTranslator(QObject* owner)
    : QObject(owner)
{
    const auto* widget = qobject_cast<QWidget*>(owner);
    // Decided once, here: the owner must already have its final parent and window flags, because a
    // widget that becomes a window later is still treated as a frame.
    ownerKind_ = !widget ? OwnerKind::DataModule : widget->isWindow() ? OwnerKind::Form : OwnerKind::Frame;
    liveTranslators().push_back(this);
    TTranslatorHelpFilter::Install();
    AttachToRepository();
    // Drops the debug setting that attaching has just taken from the repository. A later
    // AttachToRepository, such as the one in AttachTranslator, takes it again.
    debug_ = false;
}

// The help filter and SetApplicationRepository follow the pointers in the shared list, so a
// translator must leave it before it is gone.
TTranslator::~TTranslator()
{
    auto& translators = liveTranslators();
    translators.erase(std::remove(translators.begin(), translators.end(), this), translators.end());
}

// Takes the application's current repository and tells whether there was one. Without it the
// translator still works, but keyed texts stay as they are.
bool TTranslator::AttachToRepository()
{
    repository_ = nullptr;
    SetRepository(ApplicationRepository());
    return repository_ != nullptr;
}

// Debug mode and Charset are copied at this moment; later changes in the repository don't reach
// the translator. A null repository leaves both as they were.
void TTranslator::SetRepository(TTranslatorRepository* repository)
{
    repository_ = repository;
    if (repository_) {
        SetDebug(repository_->DebugTranslators);
        Charset = repository_->Charset;
    }
}

// Setting it to true starts with an empty list, even if debug mode was on already.
void TTranslator::SetDebug(bool value)
{
    if (value)
        debugList_.Clear();
    debug_ = value;
}

// Translates the owner from its source texts; it may be called again, for instance after the
// language has changed.
void TTranslator::Translate()
{
    const std::string name = nameOf(parent());
    // Cuts the name at its last underscore, so that numbered copies of a window share their keys:
    // OrderForm_1 and OrderForm_2 both give OrderForm, and Main_Form_2 gives Main_Form. A name
    // without an underscore has no base name and is used whole.
    const size_t underscore = name.rfind('_');
    baseName_ = underscore == std::string::npos ? std::string() : name.substr(0, underscore);
    // A handler that returns false is not asked again by this translator. The translation itself
    // goes on either way.
    if (OnTranslationLoading && !loadingSilenced_ && !OnTranslationLoading(*this))
        loadingSilenced_ = true;
    // After the first run the objects show translated texts, which would not serve as sources, so
    // the originals are put back before the next lookup.
    if (!firstTranslation_)
        RestoreOriginalTexts();
    firstTranslation_ = false;
    TranslateOwner();
}

// Looks up a text by its English instead of by a key; the repository of this translator is not
// consulted. The handler is given the source beside the translation before the result is returned.
std::string TTranslator::TranslateText(const std::string& text, const std::string& context)
{
    std::string translated = TranslateResourceString(text, context);
    if (OnTranslateMessage)
        OnTranslateMessage(*this, text, translated);
    return translated;
}

// Serves both directions: restoring_ decides whether the walk translates or puts the originals
// back. The casts to QWidget hold because the constructor chose Form and Frame only for a widget.
void TTranslator::TranslateOwner()
{
    switch (ownerKind_) {
    case OwnerKind::Form:
        TranslateForm(static_cast<QWidget*>(parent()));
        break;
    case OwnerKind::Frame:
        TranslateFrame(static_cast<QWidget*>(parent()));
        break;
    case OwnerKind::DataModule:
        TranslateDataModule(parent());
        break;
    }
}

void TTranslator::RestoreOriginalTexts()
{
    restoring_ = true;
    try {
        TranslateOwner();
    } catch (...) {
        // If the flag stayed set after an exception, the next walk would restore texts instead of
        // translating them.
        restoring_ = false;
        throw;
    }
    restoring_ = false;
}

int TTranslator::TranslateForm(QWidget* form)
{
    // Remembered for AppMessage, which hands the form to the help handler.
    currentForm_ = form;
    parentChain_.clear();
    // The form's own caption and hint are translated as well as its children, unlike a frame,
    // whose own properties TranslateFrame leaves alone.
    return TranslateObject(form) + TranslateChildren(form);
}

int TTranslator::TranslateFrame(QWidget* frame)
{
    return TranslateChildren(frame);
}

int TTranslator::TranslateDataModule(QObject* module)
{
    return TranslateChildren(module);
}

// Tells whether a widget below the owner has a translator as a direct child. Such a widget looks
// after its own texts, so the outer walk leaves it out with everything inside it. The owner also
// has such a child and must not count, or the walk would skip it.
bool TTranslator::IsFrame(const QObject* object) const
{
    if (object == parent() || !object->isWidgetType())
        return false;
    for (const QObject* child : object->children())
        if (qobject_cast<const TTranslator*>(child))
            return true;
    return false;
}

// Works in two passes. The first collects the objects and the bound labels, the second translates;
// a label may come before its edit among the children, so it can't be recognized in a single pass.
int TTranslator::TranslateChildren(QObject* parentObject)
{
    // Bound labels are reached through the component that holds them.
    std::vector<const QObject*> subComponents;
    std::vector<QObject*> components;
    // A stack filled in reverse, so that objects come out in creation order, parents before
    // children: A with A1 and A2, followed by B, gives A, A1, A2, B.
    std::vector<QObject*> pending(parentObject->children().rbegin(), parentObject->children().rend());
    while (!pending.empty()) {
        QObject* object = pending.back();
        pending.pop_back();
        if (IsFrame(object))
            continue;
        components.push_back(object);
        for (const TTranslatableProperty& property : translatableProperties())
            if (property.kind == TTranslatableProperty::Kind::SubComponent && property.AppliesTo(object))
                subComponents.push_back(property.GetSubComponent(object));
        pending.insert(pending.end(), object->children().rbegin(), object->children().rend());
    }
    int count = 0;
    for (QObject* object : components) {
        // Translating the label here as well would use a second key, without the name of the
        // component that holds it.
        if (std::find(subComponents.begin(), subComponents.end(), object) != subComponents.end())
            continue;
        // An exception in WalkObject can leave holders on the chain, and they would get into the
        // keys of the next object.
        parentChain_.clear();
        count += TranslateObject(object);
    }
    return count;
}

// Catches failures object by object, so that one bad control costs only its own texts and the rest
// of the window is still translated. The failed object counts as 0.
int TTranslator::TranslateObject(QObject* object)
{
    try {
        return WalkObject(object);
    } catch (const std::exception& e) {
        logFailure("Translation of " + nameOf(object) + " stopped: " + e.what());
    }
    return 0;
}

int TTranslator::WalkObject(QObject* object)
{
    // The handler's refusal also covers the object's bound label, but not its children, which
    // TranslateChildren visits separately. It is asked while restoring too, so it should give the
    // same answer for the same object.
    if (!object || IsFrame(object) || qobject_cast<TTranslator*>(object)
        || (OnTranslateObject && !OnTranslateObject(*this, object)))
        return 0;
    // Without a name no key can be built, so the English text itself has to serve for the lookup.
    if (object->objectName().isEmpty())
        return WalkNameless(object);
    std::vector<const TTranslatableProperty*> properties;
    for (const TTranslatableProperty& property : translatableProperties())
        if (property.AppliesTo(object))
            properties.push_back(&property);
    // Handles properties in the order of their names, for example Caption before Hint; entries of
    // the same name stay in the order of registration.
    std::stable_sort(
        properties.begin(), properties.end(), [](const auto* a, const auto* b) { return a->Name < b->Name; });
    const bool kept = KeptFromTranslation(object);
    int count = kept ? 0 : TranslateViewTitles(object);
    for (const TTranslatableProperty* property : properties) {
        if (property->kind == TTranslatableProperty::Kind::SubComponent) {
            if (QObject* sub = property->GetSubComponent(object)) {
                // The holder's name becomes part of the label's key, so it must be on the chain
                // only while the label is walked.
                parentChain_.push_back(object);
                count += WalkObject(sub);
                parentChain_.pop_back();
            }
            continue;
        }
        if (kept)
            continue;
        const std::string key = BuildKey(object, parentChain_, property->Name);
        // Counts the properties visited, including those whose text turns out to be empty.
        ++count;
        if (restoring_ && !sourceTexts_.Empty()) {
            // Empty sources are not remembered, so a key that isn't found gives an empty string,
            // which is what the property held when it was translated.
            const QString text = AnsiToQString(RememberedText(key));
            if (property->kind == TTranslatableProperty::Kind::Text)
                property->SetText(object, text);
            else
                property->SetLines(object, CommaTextToList(text));
        } else if (property->kind == TTranslatableProperty::Kind::Text) {
            TranslateStringProp(object, *property, key);
        } else {
            TranslateStringsProp(object, *property, key);
        }
    }
    return count;
}

// Translates an object without a name by its English texts and keeps each source on the object,
// since there is no key to remember it under in sourceTexts_.
int TTranslator::WalkNameless(QObject* object)
{
    const bool kept = KeptFromTranslation(object);
    int count = kept ? 0 : TranslateViewTitles(object);
    for (const TTranslatableProperty& property : translatableProperties()) {
        if (!property.AppliesTo(object))
            continue;
        if (property.kind == TTranslatableProperty::Kind::SubComponent) {
            // The chain is left alone because the holder has no name to add. A label with a name
            // is therefore keyed as if it stood by itself.
            if (QObject* sub = property.GetSubComponent(object))
                count += WalkObject(sub);
            continue;
        }
        if (kept)
            continue;
        const QByteArray english = englishProperty(property.Name);
        if (property.kind == TTranslatableProperty::Kind::Lines) {
            // A list without a name may hold anything: its items stay as the window put
            // them; the column titles of a tree or a table are captions.
            if (property.Name == "Columns")
                count += translateNamelessTitles(*this, restoring_, object, property);
            continue;
        }
        if (restoring_) {
            if (const QVariant source = object->property(english); source.isValid())
                property.SetText(object, source.toString());
            continue;
        }
        const QString source = property.GetText(object);
        if (!holdsLetter(source))
            continue;
        ++count;
        property.SetText(object, AnsiToQString(TranslateText(QStringToAnsi(source))));
        // Kept only for texts that were looked up; restoring skips a property that has no kept
        // source.
        object->setProperty(english, source);
    }
    return count;
}

// The titles are kept in English on the model, so that a model shown by two
// views, or a window translated again, looks each title up from its English.
int TTranslator::TranslateViewTitles(QObject* object)
{
    QAbstractItemModel* model = titledModel(object);
    if (!model)
        return 0;
    const QByteArray english = englishProperty("Columns");
    // The kept list takes precedence over the model's headers, which may already show translations
    // made through another view.
    const QVariant kept = model->property(english);
    if (restoring_) {
        const QStringList titles = kept.toStringList();
        for (int column = 0; column < titles.size() && column < model->columnCount(); ++column)
            model->setHeaderData(column, Qt::Horizontal, titles[column]);
        return 0;
    }
    QStringList titles = kept.toStringList();
    if (!kept.isValid())
        for (int column = 0; column < model->columnCount(); ++column)
            titles << model->headerData(column, Qt::Horizontal).toString();
    int count = 0;
    // Stops at the shorter of the two, as the model may have gained or lost columns since the
    // titles were kept.
    for (int column = 0; column < titles.size() && column < model->columnCount(); ++column) {
        if (!holdsLetter(titles[column]))
            continue;
        const QString translated = AnsiToQString(TranslateText(QStringToAnsi(titles[column])));
        // A model that refuses header changes, as the default implementation in QAbstractItemModel
        // does, ends the attempt.
        if (!model->setHeaderData(column, Qt::Horizontal, translated))
            return count;
        ++count;
    }
    // Stores the sources, not the translations; storing them again on a repeated run changes
    // nothing.
    model->setProperty(english, titles);
    return count;
}

// Searches the lines from the start, and the first one with the key wins. The equals sign belongs
// to the prefix, so a key doesn't match a longer one that begins with it; equals signs within the
// text are preserved.
std::string TTranslator::RememberedText(const std::string& key) const
{
    const std::string prefix = key + "=";
    for (const std::string& line : sourceTexts_)
        if (line.starts_with(prefix))
            return line.substr(prefix.size());
    return std::string();
}

// Remembers the source under the key so that the next Translate can restore it. An empty text is
// neither looked up nor remembered.
void TTranslator::TranslateStringProp(QObject* object, const TTranslatableProperty& property, const std::string& key)
{
    const std::string source = QStringToAnsi(property.GetText(object));
    if (source.empty())
        return;
    property.SetText(object, AnsiToQString(TranslateValue(key, source)));
    sourceTexts_.Add(key + "=" + source);
}

// Treats the whole list as one text under one key: Yes and Not now are looked up together as
// Yes,"Not now". A translation with another number of items rebuilds a combo or list box but is
// ignored by column titles.
void TTranslator::TranslateStringsProp(QObject* object, const TTranslatableProperty& property, const std::string& key)
{
    const QStringList lines = property.GetLines(object);
    // Also true for a list with no items at all.
    if (std::all_of(lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); }))
        return;
    const std::string source = QStringToAnsi(ListToCommaText(lines));
    property.SetLines(object, CommaTextToList(AnsiToQString(TranslateValue(key, source))));
    sourceTexts_.Add(key + "=" + source);
}

std::string TTranslator::TranslateValue(const std::string& key, const std::string& source)
{
    // Starts as the source, so without a repository the text stays unchanged; the handler is
    // called in that case too.
    std::string result = source;
    if (repository_)
        repository_->Translate(key, source, result);
    if (OnTranslateMessage)
        OnTranslateMessage(*this, source, result);
    return result;
}

// In the window OrderForm_1 the label lbl held by edName gets OrderForm::edName.lbl::Caption. The
// window itself has no owner part, which gives OrderForm::Caption. Stored translations depend on
// this exact form.
std::string TTranslator::BuildKey(
    const QObject* object, const std::vector<const QObject*>& chain, std::string_view property) const
{
    const QObject* owned = chain.empty() ? object : chain.front();
    // Everything the walk meets is the translator owner's; the owner itself
    // belongs to the nameless application.
    const std::string ownerName = owned == parent() ? std::string() : nameOf(parent());
    std::string key;
    if (!ownerName.empty())
        key = (!baseName_.empty() && ownerName.starts_with(baseName_) ? baseName_ : ownerName) + "::";
    // Adds the holders from the innermost outwards, each followed by a dot.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        key += nameOf(*it) + ".";
    const std::string name = nameOf(object);
    key += !baseName_.empty() && name.starts_with(baseName_) ? baseName_ : name;
    return key + "::" + std::string(property);
}

// Calls the repository's help handler, if there is one. Only a translator of a form passes a
// window, which is null until the form has been translated; frames and data modules pass null.
void TTranslator::AppMessage()
{
    if (!repository_ || !repository_->OnDisplayHelp)
        return;
    try {
        repository_->OnDisplayHelp(this, ownerKind_ == OwnerKind::Form ? currentForm_.data() : nullptr);
    } catch (const std::exception& e) {
        logFailure(std::string("Help request failed: ") + e.what());
    }
}

// Creates a translator and translates the owner at once. The filter has to be in place before
// Translate, because the walk asks it about each object it meets. The owner, as the QObject
// parent, deletes the translator.
TTranslator* AttachTranslator(QObject* owner, const char* name, TTranslator::TTranslateObjectEvent filter)
{
    auto* translator = new TTranslator(owner);
    translator->setObjectName(name);
    translator->OnTranslateObject = std::move(filter);
    translator->AttachToRepository();
    translator->Translate();
    return translator;
}

// Can be called at each show: once one of the form's own translators has translated, it returns at
// once. Otherwise it uses the caller's attach function, a default translator, or the ones already
// present but not yet run.
void TranslateOnFirstShow(QWidget& form, const std::function<void()>& attach)
{
    // Looks at direct children only, because a translator further down belongs to a frame and says
    // nothing about the form.
    const QList<TTranslator*> own = form.findChildren<TTranslator*>(QString(), Qt::FindDirectChildrenOnly);
    if (!own.isEmpty()
        && std::any_of(own.begin(), own.end(), [](const TTranslator* translator) { return translator->Translated(); }))
        return;
    if (own.isEmpty() && attach)
        attach();
    else if (own.isEmpty())
        AttachTranslator(&form, "Translator");
    else
        for (TTranslator* translator : own)
            translator->Translate();
    // What the window recorded to compare with at Cancel holds the captions
    // in English: it records them again as the user sees them.
    for (QObject* child : form.findChildren<QObject*>())
        if (auto* modify = dynamic_cast<TZELModify*>(child); modify && !modify->Table().empty())
            modify->StoreValues();
}

namespace {

QString TranslatedTitle(TTranslator& translator, const QString& title)
{
    return AnsiToQString(translator.TranslateText(QStringToAnsi(title)));
}

} // namespace

// Looks up the titles as they are shown and keeps no English, so call it while the header still
// holds the source texts.
void TranslateColumnTitles(TTranslator& translator, QTreeWidget& tree)
{
    QTreeWidgetItem* header = tree.headerItem();
    for (int column = 0; column < header->columnCount(); ++column)
        if (!header->text(column).isEmpty())
            header->setText(column, TranslatedTitle(translator, header->text(column)));
}

void TranslateColumnTitles(TTranslator& translator, QTableWidget& table)
{
    // Columns without a header item show Qt's default numbers and have nothing to translate.
    for (int column = 0; column < table.columnCount(); ++column)
        if (QTableWidgetItem* header = table.horizontalHeaderItem(column); header && !header->text().isEmpty())
            header->setText(TranslatedTitle(translator, header->text()));
}

// Meant for views over a separate model, where the English is kept on the model and a repeated
// call is harmless. A QTreeWidget or QTableWidget passed as a plain QAbstractItemView is left
// unchanged.
void TranslateColumnTitles(TTranslator& translator, QAbstractItemView& view)
{
    translator.TranslateViewTitles(&view);
}
