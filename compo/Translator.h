#pragma once

#include "commonlib/StringList.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractItemView;
class QTableWidget;
class QTreeWidget;
class TTranslatorRepository;

// Event type of a help request (the F1 key released); 1427 when no type could be registered.
extern const int WM_TRANSLATOR_DISPLAY_HELP;

// The repository that translators find when they are created: the one the
// program made at start (none until it registers it). Unregistering (nullptr,
// or another repository) makes every translator forget the old one; a program
// unregisters its repository before destroying it.
void SetApplicationRepository(TTranslatorRepository* repository);
TTranslatorRepository* ApplicationRepository();

// One translatable property of a kind of component, as the translator walks it:
// a text, a list of texts (translated as one comma text), or a sub-component
// (a bound label) whose own properties are walked with the component in the key path.
struct TTranslatableProperty {
    enum class Kind { Text, Lines, SubComponent };
    std::string Name; // "Caption", "Hint", "Title", "Items", ...
    Kind kind = Kind::Text;
    std::function<bool(const QObject*)> AppliesTo;
    std::function<QString(const QObject*)> GetText;
    std::function<void(QObject*, const QString&)> SetText;
    std::function<QStringList(const QObject*)> GetLines;
    std::function<void(QObject*, const QStringList&)> SetLines;
    std::function<QObject*(const QObject*)> GetSubComponent;
};

// Adds a property to those the translator knows (widget kinds of other units
// register theirs, such as the bound labels of their edits).
void RegisterTranslatableProperty(TTranslatableProperty property);

// Keeps the control's own texts (its caption, hint, items) out of every
// translator: a control that shows the window's data (an object's name, a
// list of names the appliance gave, a value the window reads back) rather
// than a caption. The caption label bound to it is still translated.
void KeepFromTranslation(QObject* control);
bool KeptFromTranslation(const QObject* control);

// Delphi's comma text of a list: items joined by ",", an item that holds a
// blank, a comma or a double quote written in double quotes (quotes doubled).
QString ListToCommaText(const QStringList& items);
// Items cut at commas and blanks outside double quotes.
QStringList CommaTextToList(const QString& text);

// Translates the texts of its owner (a form, a frame or a data module) and of
// everything on it, under keys "<owner>::<path>::<property>", and puts the
// English texts back before each later translation, so that a form switched
// to another language shows that language's texts. The captions of a control
// without a name (a form row's label) and the column titles of the views over
// a model (which must take them through setHeaderData) are looked up as texts
// of the window's code; a list without a name keeps its items.
class TTranslator : public QObject {
    Q_OBJECT
public:
    using TTranslateMessageEvent
        = std::function<void(TTranslator& sender, const std::string& original, std::string& translated)>;
    using TTranslateObjectEvent = std::function<bool(TTranslator& sender, QObject* component)>;
    using TTranslationLoadingEvent = std::function<bool(TTranslator& sender)>;
    using TNotifyEvent = std::function<void(TTranslator& sender)>;

    // owner: the form (a window), frame (a widget inside another) or data module
    // (any other object) whose texts it translates; the translator is its child.
    explicit TTranslator(QObject* owner);
    ~TTranslator() override;

    void Translate();
    // Whether Translate ran at least once.
    bool Translated() const { return !firstTranslation_; }
    // A single English text of the form's code in the current language.
    std::string TranslateText(const std::string& text, const std::string& context = std::string());
    void SetRepository(TTranslatorRepository* repository);
    TTranslatorRepository* Repository() const { return repository_; }
    // Takes the application's repository; false when there is none.
    bool AttachToRepository();

    // "<owner>::<path>::<property>"; chain: the components through which the walk
    // reached object, the most recently added last.
    std::string BuildKey(
        const QObject* object, const std::vector<const QObject*>& chain, std::string_view property) const;

    // The column titles of a view over a model, each looked up as a text of
    // the window's code from its English (kept on the model); none for a
    // model that takes no titles. The walk does it for the views it meets.
    int TranslateViewTitles(QObject* view);

    QWidget* CurrentForm() const { return currentForm_; }
    const TStringList& SourceTexts() const { return sourceTexts_; }
    const TStringList& DebugList() const { return debugList_; }
    bool Debug() const { return debug_; }
    void SetDebug(bool value);

    uint8_t Charset = 1;
    bool EnableDynamicReload = true;
    bool EnableTranslatorShowing = true;
    TNotifyEvent OnDynamicReload;
    TTranslateMessageEvent OnTranslateMessage;
    TTranslateObjectEvent OnTranslateObject;
    TTranslationLoadingEvent OnTranslationLoading;

private:
    enum class OwnerKind { Form, Frame, DataModule };
    friend void SetApplicationRepository(TTranslatorRepository*);
    friend class TTranslatorHelpFilter;

    void TranslateOwner();
    void RestoreOriginalTexts();
    int TranslateForm(QWidget* form);
    int TranslateFrame(QWidget* frame);
    int TranslateDataModule(QObject* module);
    int TranslateChildren(QObject* parent);
    int TranslateObject(QObject* object);
    int WalkObject(QObject* object);
    int WalkNameless(QObject* object);
    std::string TranslateValue(const std::string& key, const std::string& source);
    void TranslateStringProp(QObject* object, const TTranslatableProperty& property, const std::string& key);
    void TranslateStringsProp(QObject* object, const TTranslatableProperty& property, const std::string& key);
    std::string RememberedText(const std::string& key) const;
    bool IsFrame(const QObject* object) const;
    void AppMessage();

    OwnerKind ownerKind_;
    TTranslatorRepository* repository_ = nullptr;
    TStringList sourceTexts_;
    std::vector<const QObject*> parentChain_;
    TStringList debugList_;
    std::string baseName_;
    QPointer<QWidget> currentForm_;
    bool debug_ = false;
    bool restoring_ = false;
    bool firstTranslation_ = true;
    bool loadingSilenced_ = false;
};

// The translator of a window or frame named name, with filter as its object
// filter (none: every object translated), attached to the program's
// repository and run at once.
TTranslator* AttachTranslator(QObject* owner, const char* name, TTranslator::TTranslateObjectEvent filter = {});

// Puts a window into the program's language the first time it is shown: the
// base forms call it from their show event, after the window's own show
// handling. A translator of the window's own that has not run yet runs; a
// window that attached none gets one named "Translator" (or the one attach
// attaches and runs); a window translated already is left as it is. The
// values the window recorded to compare with at Cancel are recorded again
// after that first translation.
void TranslateOnFirstShow(QWidget& form, const std::function<void()>& attach = {});

// Puts the column titles of a tree into the translator's language, each
// looked up as a text of the window's code from the title it shows; empty
// titles stay empty.
void TranslateColumnTitles(TTranslator& translator, QTreeWidget& tree);
void TranslateColumnTitles(TTranslator& translator, QTableWidget& table);
// A view given its model after its window was translated.
void TranslateColumnTitles(TTranslator& translator, QAbstractItemView& view);
