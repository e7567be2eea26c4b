/*
 * Publishes three lists of names in turn and checks how a two-column model reports each
 * publication to Qt views. The template keeps the names being published in one list and the names
 * on display in another, and the step handed to publish copies the first over the second. The
 * model answers its row count and keys from the displayed list and its incoming row count from the
 * other. Signal spies and a model checker watch the model throughout.
 */
#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/common/TeardownSteps.h"
#include "crosspgui/tests/ModelCheck.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A template that publishes a list of names when told.
class NamesTemplate : public ClientDataTemplate
{
public:
    NamesTemplate()
        : ClientDataTemplate(ClientId("10.0.0.1", "SN-1"), 12, Periodic)
    {
    }
    bool isReady() const override { return true; }
    int period() const override { return 3600; }
    void objectDecoded(ThreadDecoderObject*, int) override { }

    void publishNames(const QStringList& names)
    {
        // Must be set before publish: incomingRowCount reads this list, while rowCount and rowKey
        // go on reading shown until the step below has run.
        incoming = names;
        publish([this] { shown = incoming; });
    }

    QStringList shown;
    QStringList incoming;

protected:
    void refresh() override { }
};

// One row per name, the name its key.
class NamesModel : public ClientDataModel
{
public:
    explicit NamesModel(NamesTemplate* source)
        : source(source)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(source->shown.size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return ClientDataModel::data(index, role);
        // The column number is appended so that a cell's text tells its column too: name "b" in
        // column 1 reads "b1".
        return source->shown.at(index.row()) + QString::number(index.column());
    }

protected:
    ClientDataTemplate* publisher() const override { return source; }
    int incomingRowCount() const override { return int(source->incoming.size()); }
    // Read from shown, so the same row number gives the old key before the step in publishNames
    // runs and the new key after it.
    QString rowKey(int row) const override { return source->shown.at(row); }

private:
    NamesTemplate* source;
};

} // namespace

// Same row count: a layout change whose persistent indexes follow their
// row's key (invalid once the key is gone); another row count: a reset.
TEST(ClientDataModel, AnnouncesEveryPublication)
{
    {
        // Declared before the model, so it is destroyed after it; the model holds a plain pointer
        // to it. The inner block ends both lives before the teardown step runs.
        NamesTemplate source;
        NamesModel model(&source);
        model.setClientId(source.client());
        ModelCheck check(&model);
        QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

        source.publishNames({"a", "b", "c"});
        EXPECT_EQ(resets.size(), 1);
        ASSERT_EQ(model.rowCount(), 3);
        const QPersistentModelIndex b(model.index(1, 1));
        const QPersistentModelIndex c(model.index(2, 0));

        // Three rows again, so no second reset: b moves from row 1 to row 0 and keeps column 1,
        // while the key "c" is gone and its index turns invalid.
        source.publishNames({"b", "x", "a"});
        EXPECT_EQ(layouts.size(), 1);
        EXPECT_EQ(resets.size(), 1);
        EXPECT_EQ(b.row(), 0);
        EXPECT_EQ(b.column(), 1);
        EXPECT_EQ(b.data().toString(), "b1");
        EXPECT_FALSE(c.isValid());

        source.publishNames({"b"});
        EXPECT_EQ(resets.size(), 2);
        EXPECT_EQ(model.rowCount(), 1);
        EXPECT_EQ(check.failures(), QStringList());
    }
    runTeardownStep(TeardownStep::ThreadDecoder);
}
