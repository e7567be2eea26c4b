#pragma once

#include <QList>
#include <QObject>

class ClientDataTemplate;

// The templates of one appliance in order, not owned; re-emits their
// signals with the sending template.
class ClientDataTemplateList : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void add(ClientDataTemplate* dataTemplate);
    int size() const { return templates.size(); }
    ClientDataTemplate* at(int i) const { return templates.at(i); }

    // Every template of that mode is fed.
    bool allFed(int mode) const;
    // Every template whose kind is listed (every template for an empty list)
    // is fed, respectively has refreshed.
    bool allFedKinds(const QList<int>& kinds) const;
    bool allRefreshedKinds(const QList<int>& kinds) const;
    bool isDataFed(int kind) const;

signals:
    void dataChanging(const ClientDataTemplate* dataTemplate);
    void dataChanged(const ClientDataTemplate* dataTemplate, bool newData);
    void dataFed();
    void dataFed(const ClientDataTemplate* dataTemplate);

public slots:
    void dataTemplateChanging();
    void dataTemplateChanged(bool newData);
    void dataTemplateFed();

private:
    QList<ClientDataTemplate*> templates;
};
