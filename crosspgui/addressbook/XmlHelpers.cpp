/*
 * Reads and changes the first direct child element of a given name below a DOM node. Nodes are
 * taken by value, but a QDom node is a handle to shared data, so the setters change the caller's
 * tree.
 */
#include "crosspgui/addressbook/XmlHelpers.h"

#include <QDomDocument>
#include <QDomText>

namespace {

// A new element has to come from the document that owns the node, and the node may be that
// document itself.
QDomDocument documentOf(const QDomNode& node)
{
    return node.isDocument() ? node.toDocument() : node.ownerDocument();
}

} // namespace

QDomElement findOrCreateChildElement(QDomNode node, const QString& name, bool create)
{
    QDomElement child = node.firstChildElement(name);
    if (child.isNull() && create) {
        child = documentOf(node).createElement(name);
        node.appendChild(child);
    }
    return child;
}

QString childElementText(const QDomNode& node, const QString& name, const QString& defaultValue)
{
    const QDomElement child = node.firstChildElement(name);
    return child.isNull() ? defaultValue : child.text();
}

int childElementInt(const QDomNode& node, const QString& name, int defaultValue)
{
    bool ok = false;
    // A missing child sends the default through as text, so 7 becomes "7" and then 7 again; a text
    // like "12a" clears ok.
    const int value = childElementText(node, name, QString::number(defaultValue)).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

void setChildElementText(QDomNode node, const QString& name, const QString& text)
{
    // Without this the new child would stand behind the old one, and reads would still find the
    // old text.
    removeChildElement(node, name);
    QDomDocument document = documentOf(node);
    QDomElement child = document.createElement(name);
    child.appendChild(document.createTextNode(text));
    node.appendChild(child);
}

void setChildElementInt(QDomNode node, const QString& name, int value)
{
    setChildElementText(node, name, QString::number(value));
}

void removeChildElement(QDomNode node, const QString& name)
{
    const QDomElement child = node.firstChildElement(name);
    if (!child.isNull())
        node.removeChild(child);
}
