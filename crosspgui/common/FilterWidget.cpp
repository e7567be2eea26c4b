/*
 * Turns typing in a search field into a text filter on the attached proxy and shows how many rows
 * remain. An edit is kept in m_pendingText and starts a timer, and the timer's slot hands the text
 * to the proxy. Row, layout and reset signals of the proxy, and row signals of its source model,
 * refresh the counter. The slots test m_proxy before use, because no proxy may be attached and the
 * QPointer turns null when the proxy is destroyed.
 */
#include "crosspgui/common/FilterWidget.h"
#include "crosspgui/common/GenericSortModel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The wait starts again with each edit. Keystrokes at 0, 100 and 200 ms cause one filter run at
// about 500 ms.
constexpr int filterDelayMs = 300;

} // namespace

FilterWidget::FilterWidget(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy = sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Fixed);
    setSizePolicy(policy);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_container = new QWidget(this);
    outer->addWidget(m_container);

    auto *row = new QHBoxLayout(m_container);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(new QLabel(tr("Search: "), m_container));
    m_searchEdit = new QLineEdit(m_container);
    row->addWidget(m_searchEdit);
    m_counterFrame = new QFrame(m_container);
    row->addWidget(m_counterFrame);

    // The layout sits inside the edit field itself, and the expanding spacer pushes the clear
    // button to its right end.
    auto *inEdit = new QHBoxLayout(m_searchEdit);
    inEdit->setContentsMargins(2, 2, 2, 2);
    inEdit->setSpacing(2);
    inEdit->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed));
    m_clearButton = new QToolButton(m_searchEdit);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->setToolTip(tr("Clear"));
    m_clearButton->setIcon(QIcon(QStringLiteral(":/Resources/16x16/cancel.png")));
    m_clearButton->setAutoRaise(true);
    m_clearButton->hide();
    inEdit->addWidget(m_clearButton);

    m_counterFrame->setFrameShape(QFrame::Box);
    m_counterFrame->setFrameShadow(QFrame::Raised);
    auto *counterRow = new QHBoxLayout(m_counterFrame);
    counterRow->setContentsMargins(3, 0, 3, 0);
    m_counterLabel = new QLabel(m_counterFrame);
    m_counterLabel->setObjectName(QStringLiteral("labelFiltered"));
    counterRow->addWidget(m_counterLabel);

    // One timeout per pause in typing. A repeating timer would go on filtering if its slot did not
    // stop it.
    m_timer.setSingleShot(true);
    // textEdited reports changes by the user but not those made by code, so clearing the field in
    // on_clearButton_clicked() does not start the timer.
    connect(m_searchEdit, &QLineEdit::textEdited, this, &FilterWidget::filterEntryEdited);
    connect(m_clearButton, &QToolButton::clicked, this, &FilterWidget::on_clearButton_clicked);
    connect(&m_timer, &QTimer::timeout, this, &FilterWidget::filterTimeout);
}

// Call this once the proxy has its source model, as the source's signals are connected here and
// nowhere else. Text already typed is not passed on to the new proxy.
void FilterWidget::setProxyModel(GenericSortModel *proxy)
{
    if (m_proxy) {
        // Drops every connection from the old proxy to this bar. Without it, attaching the same
        // proxy twice would run each slot twice per signal.
        disconnect(m_proxy, nullptr, this, nullptr);
        if (m_proxy->sourceModel())
            disconnect(m_proxy->sourceModel(), nullptr, this, nullptr);
    }
    m_proxy = proxy;
    if (!proxy)
        return;
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    updateCount();
    connect(proxy, &QAbstractItemModel::layoutChanged, this, &FilterWidget::layoutChanged);
    // A re-filter shows and hides rows through the proxy's own row signals.
    connect(proxy, &QAbstractItemModel::rowsInserted, this, &FilterWidget::proxyRowsInserted);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, &FilterWidget::proxyRowsRemoved);
    connect(proxy, &QAbstractItemModel::modelReset, this, &FilterWidget::layoutChanged);
    // A new source row that the filter rejects causes no row signal from the proxy, yet the total
    // changes, for example from 3/10 to 3/11.
    if (QAbstractItemModel *source = proxy->sourceModel()) {
        connect(source, &QAbstractItemModel::rowsInserted, this, &FilterWidget::proxyRowsInserted);
        connect(source, &QAbstractItemModel::rowsRemoved, this, &FilterWidget::proxyRowsRemoved);
    }
}

// Hides the frame with the label in it. updateCount() goes on setting the text of the hidden
// label.
void FilterWidget::hideCount()
{
    m_counterFrame->hide();
}

// Counts top-level rows: the proxy gives those that pass its filter, the source gives the total.
// Three of ten rows show as "Items: 3/10", and a proxy without a source shows 0 as the total.
void FilterWidget::updateCount()
{
    if (!m_proxy)
        return;
    const QAbstractItemModel *source = m_proxy->sourceModel();
    m_counterLabel->setText(tr("Items: %1/%2")
                                .arg(m_proxy->rowCount())
                                .arg(source ? source->rowCount() : 0));
}

void FilterWidget::filterEntryEdited(const QString &text)
{
    // Starting a running timer restarts it, so just the latest text is applied.
    m_pendingText = text;
    m_timer.start(filterDelayMs);
    m_clearButton->setVisible(!text.isEmpty());
}

void FilterWidget::layoutChanged()
{
    updateCount();
}

void FilterWidget::proxyRowsInserted(const QModelIndex &, int, int)
{
    updateCount();
}

void FilterWidget::proxyRowsRemoved(const QModelIndex &, int, int)
{
    updateCount();
}

void FilterWidget::filterTimeout()
{
    m_timer.stop();
    if (!m_proxy)
        return;
    // Empty text removes the filter, so deleting the last character by hand has the same effect on
    // the proxy as the clear button.
    if (m_pendingText.isEmpty())
        m_proxy->clearTextFilter();
    else
        m_proxy->setTextFilter(m_pendingText, FilterValue::Contains);
    updateCount();
}

void FilterWidget::on_clearButton_clicked()
{
    // Applies at once, without the delay. A timer still running from an earlier edit finds the
    // pending text empty and merely clears the filter again, so the old text can't return.
    m_pendingText.clear();
    m_searchEdit->clear();
    m_clearButton->hide();
    if (!m_proxy)
        return;
    m_proxy->clearTextFilter();
    updateCount();
}
