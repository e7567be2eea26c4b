#pragma once

#include <QDomElement>
#include <QDomNode>
#include <QString>

// Child elements of a document or an element: the first direct child
// element of a name, its text and its number.

QDomElement findOrCreateChildElement(QDomNode node, const QString& name, bool create);
QString childElementText(const QDomNode& node, const QString& name, const QString& defaultValue = QString());
// The child's text as a decimal number; the default when the child is
// missing or its text is no number.
int childElementInt(const QDomNode& node, const QString& name, int defaultValue);
// Replaces the first child of that name by a new one holding the text,
// appended as the node's last child.
void setChildElementText(QDomNode node, const QString& name, const QString& text);
void setChildElementInt(QDomNode node, const QString& name, int value);
void removeChildElement(QDomNode node, const QString& name);
