/*
 * Joins the templates of one appliance to a single set of signals: add() connects a template, and
 * the slots pass its signals on with the template found through sender(). The allFed checks decide
 * when the appliance as a whole is announced as fed.
 */
#include "crosspgui/data/ClientDataTemplateList.h"

#include "crosspgui/data/ClientDataTemplate.h"

void ClientDataTemplateList::add(ClientDataTemplate* dataTemplate)
{
    templates.append(dataTemplate);
    connect(dataTemplate, &ClientDataTemplate::dataChanging, this, &ClientDataTemplateList::dataTemplateChanging);
    connect(dataTemplate, &ClientDataTemplate::dataChanged, this, &ClientDataTemplateList::dataTemplateChanged);
    connect(dataTemplate, &ClientDataTemplate::dataFed, this, &ClientDataTemplateList::dataTemplateFed);
}

bool ClientDataTemplateList::allFed(int mode) const
{
    // A mode without templates counts as fed, so an appliance with no periodic template can still
    // be complete.
    for (const ClientDataTemplate* t : templates) {
        if (t->mode() == mode && !t->isFed())
            return false;
    }
    return true;
}

bool ClientDataTemplateList::allFedKinds(const QList<int>& kinds) const
{
    for (const ClientDataTemplate* t : templates) {
        if ((kinds.isEmpty() || kinds.contains(t->kind())) && !t->isFed())
            return false;
    }
    return true;
}

bool ClientDataTemplateList::allRefreshedKinds(const QList<int>& kinds) const
{
    for (const ClientDataTemplate* t : templates) {
        if ((kinds.isEmpty() || kinds.contains(t->kind())) && t->lastRefresh().isNull())
            return false;
    }
    return true;
}

bool ClientDataTemplateList::isDataFed(int kind) const
{
    // Also true for a kind that no template has.
    return allFedKinds({kind});
}

void ClientDataTemplateList::dataTemplateChanging()
{
    // sender() names the template only while its signal runs this slot; a plain call from
    // elsewhere would emit null.
    emit dataChanging(qobject_cast<const ClientDataTemplate*>(sender()));
}

void ClientDataTemplateList::dataTemplateChanged(bool newData)
{
    emit dataChanged(qobject_cast<const ClientDataTemplate*>(sender()), newData);
}

void ClientDataTemplateList::dataTemplateFed()
{
    emit dataFed(qobject_cast<const ClientDataTemplate*>(sender()));
    // On-demand templates are not waited for.
    if (allFed(ClientDataTemplate::Periodic) && allFed(ClientDataTemplate::OncePerConnection))
        emit dataFed();
}
