/*
 * Checks that an element's text is gathered from its whole subtree in document order, without
 * comments and processing instructions, and that very deep nesting can be loaded and read.
 */
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlText, GathersEveryDescendantInOrder) {
  struct Case {
    const char *name;
    QString xml, text;
  };
  const QList<Case> cases = {
      {"mixed", "<r>1<b>2<c>3</c>4</b>5<![CDATA[<6>]]><!--x--><?pi y?><e/>7</r>", "12345<6>7"},
      {"empty", "<r/>", ""},
      {"siblingsAfterDeepBranch", "<r><a><b><c>1</c></b></a><d>2</d>3</r>", "123"},
      {"entities", "<r>a &amp; b<x>&#234;</x></r>", "a & bê"},
  };
  for (const Case &c : cases) {
    Xml::Document d;
    ASSERT_TRUE(d.loadXML(c.xml)) << c.name;
    EXPECT_EQ(d.selectSingleNode("/r").text(), c.text) << c.name;
  }
}

TEST(XmlText, NestingDeeperThanAnyStackHolds) {
  // Levels each costing a stack frame would overflow the stack long before this.
  const int depth = 500000;
  // The b behind the deep branch shows that the walk finds its way back up to r's next child, so r
  // reads "deep" and then "end".
  const QString xml = "<r>" + QString("<a>").repeated(depth) + "deep" +
                      QString("</a>").repeated(depth) + "<b>end</b></r>";
  Xml::Document d;
  ASSERT_TRUE(d.loadXML(xml));
  const Xml::Element r = d.selectSingleNode("/r");
  EXPECT_EQ(r.text(), "deepend");
  EXPECT_EQ(r.childText("b"), "end");
  EXPECT_EQ(r.child("a").child("a").text(), "deep");
}

} // namespace
