#include "crosspgui/addressbook/XmlHelpers.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

QDomElement parse(QDomDocument& document, const char* xml)
{
    EXPECT_TRUE(document.setContent(QByteArray(xml)));
    return document.documentElement();
}

} // namespace

TEST(XmlHelpers, ChildElementIntFallsBackOnMissingOrBadNumbers)
{
    QDomDocument document;
    const QDomElement root = parse(document, "<r><a>12x</a><b> 42 </b><c>-7</c></r>");
    EXPECT_EQ(childElementInt(root, "a", 5), 5);
    EXPECT_EQ(childElementInt(root, "missing", 5), 5);
    EXPECT_EQ(childElementInt(root, "c", 5), -7);
    EXPECT_EQ(childElementText(root, "missing", "none"), "none");
}

TEST(XmlHelpers, SetChildElementTextMovesTheChildToTheEnd)
{
    QDomDocument document;
    QDomElement root = parse(document, "<r><Name>old</Name><Other/><Name>second</Name></r>");
    setChildElementText(root, "Name", "new");
    EXPECT_EQ(document.toString(-1), "<r><Other/><Name>second</Name><Name>new</Name></r>");
    setChildElementInt(root, "Port", 1380);
    removeChildElement(root, "Other");
    EXPECT_EQ(document.toString(-1), "<r><Name>second</Name><Name>new</Name><Port>1380</Port></r>");
}

TEST(XmlHelpers, FindOrCreateAppendsOnlyWhenAsked)
{
    QDomDocument document;
    QDomElement root = parse(document, "<r><a>1</a></r>");
    EXPECT_TRUE(findOrCreateChildElement(root, "b", false).isNull());
    const QDomElement created = findOrCreateChildElement(root, "b", true);
    EXPECT_FALSE(created.isNull());
    EXPECT_EQ(findOrCreateChildElement(root, "a", true).text(), "1");
    EXPECT_EQ(document.toString(-1), "<r><a>1</a><b/></r>");
    QDomDocument empty(QStringLiteral("CKP"));
    EXPECT_EQ(findOrCreateChildElement(empty, "Tavrik", true).tagName(), "Tavrik");
    EXPECT_EQ(empty.documentElement().tagName(), "Tavrik");
}
