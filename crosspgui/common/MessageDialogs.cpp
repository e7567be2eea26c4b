#include "crosspgui/common/MessageDialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("MessageDialogs", text);
}

// A message box whose Escape key and close button do nothing unless it has
// an Escape button.
class MessageBox : public QMessageBox
{
public:
    MessageBox(QWidget* parent, Icon icon, const QString& title, const QString& text)
        : QMessageBox(icon, title, text, NoButton, parent)
    {
        // A short text would leave the box too narrow for its title beside
        // the buttons of the desktop's title bar, which would cut it short.
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            QFont bold = font();
            bold.setBold(true);
            const int width = QFontMetrics(bold).horizontalAdvance(title) + TitleBarButtonsRoom;
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                          grid->columnCount());
        }
    }

    // What the desktop's title bar takes beside the title: the window's
    // icon, its close, maximize and minimize buttons and their margins.
    static constexpr int TitleBarButtonsRoom = 160;

    QPushButton* add(StandardButton button, const char* text)
    {
        QPushButton* added = addButton(button);
        added->setText(tr(text));
        return added;
    }

    void setEscape(QAbstractButton* button)
    {
        escape = button;
        setEscapeButton(button);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && !escape) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!escape) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    QAbstractButton* escape = nullptr;
};

QString titleOr(const QString& title, const char* fallback)
{
    return title.isEmpty() ? tr(fallback) : title;
}

void notify(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title)
{
    MessageBox box(parent, icon, title, text);
    QPushButton* ok = box.add(QMessageBox::Ok, QT_TRANSLATE_NOOP("MessageDialogs", "Ok"));
    box.setDefaultButton(ok);
    box.setEscape(ok);
    box.exec();
}

} // namespace

namespace MessageDialogs {

void information(QWidget* parent, const QString& text, const QString& title)
{
    notify(parent, QMessageBox::Information, text,
           titleOr(title, QT_TRANSLATE_NOOP("MessageDialogs", "Information")));
}

void error(QWidget* parent, const QString& text, const QString& title)
{
    notify(parent, QMessageBox::Critical, text, titleOr(title, QT_TRANSLATE_NOOP("MessageDialogs", "Error")));
}

QMessageBox::StandardButton askYesNo(QWidget* parent, const QString& text, bool withAbort, const QString& title)
{
    MessageBox box(parent, QMessageBox::Question, titleOr(title, QT_TRANSLATE_NOOP("MessageDialogs", "Question")),
                   text);
    box.add(QMessageBox::Yes, QT_TRANSLATE_NOOP("MessageDialogs", "Yes"));
    box.setDefaultButton(box.add(QMessageBox::No, QT_TRANSLATE_NOOP("MessageDialogs", "No")));
    if (withAbort)
        box.setEscape(box.add(QMessageBox::Abort, QT_TRANSLATE_NOOP("MessageDialogs", "Abort")));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    return clicked == QMessageBox::Yes || clicked == QMessageBox::No ? clicked : QMessageBox::Abort;
}

QMessageBox::StandardButton askYesNoAll(QWidget* parent, const QString& text, const QString& title)
{
    MessageBox box(parent, QMessageBox::Question, titleOr(title, QT_TRANSLATE_NOOP("MessageDialogs", "Question")),
                   text);
    box.add(QMessageBox::Yes, QT_TRANSLATE_NOOP("MessageDialogs", "Yes"));
    box.setEscape(box.add(QMessageBox::No, QT_TRANSLATE_NOOP("MessageDialogs", "No")));
    box.setDefaultButton(box.add(QMessageBox::YesToAll, QT_TRANSLATE_NOOP("MessageDialogs", "All")));
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    return clicked == QMessageBox::Yes || clicked == QMessageBox::YesToAll ? clicked : QMessageBox::No;
}

bool question(QWidget* parent, const QString& text, const QString& title)
{
    return askYesNo(parent, text, false, title) == QMessageBox::Yes;
}

} // namespace MessageDialogs
