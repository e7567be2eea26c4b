/*
 * Collects the warnings of Qt's model tester in a list by installing a message handler while the
 * object lives. The handler is a plain function without an object, so the list is static and
 * shared by all instances. Instances alive together must be destroyed in reverse order of
 * creation, or the wrong handler is put back.
 */
#pragma once

#include <QAbstractItemModelTester>
#include <QStringList>

#include <memory>

// Watches a model with QAbstractItemModelTester for as long as it lives and
// collects what the tester finds wrong.
class ModelCheck {
public:
    explicit ModelCheck(QAbstractItemModel *model)
    {
        // A new instance also empties what older, still living ones have collected.
        failuresSeen().clear();
        m_previous = qInstallMessageHandler(&ModelCheck::collect);
        // Created after the handler is installed, because the tester already checks the model in
        // its constructor.
        m_tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Warning);
    }
    ~ModelCheck()
    {
        // The tester goes first, so that it cannot report once the handler is gone.
        m_tester.reset();
        qInstallMessageHandler(m_previous);
    }
    ModelCheck(const ModelCheck &) = delete;
    ModelCheck &operator=(const ModelCheck &) = delete;

    QStringList failures() const { return failuresSeen(); }

private:
    static QStringList &failuresSeen()
    {
        static QStringList failures;
        return failures;
    }
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Other messages are swallowed, not forwarded.
        if (type == QtWarningMsg && context.category && QByteArray(context.category) == "qt.modeltest")
            failuresSeen().append(message);
    }

    QtMessageHandler m_previous = nullptr;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};
