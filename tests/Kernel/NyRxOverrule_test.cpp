// Tests of overrules: kinds, attaching to subtrees, order, the switch and the call protocol.
#include "NyRxOverrule.h"

#include "NyRxClass.h"
#include "NyTestServices.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The subject family: Shape <- Circle, registered while the runtime runs.
class Shape : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(Shape);
  // An overruled operation of kind 1: overrules first, then the shape's own text.
  std::string describe() const;
  virtual std::string ownDescribe() const { return "shape"; }
};

class Circle : public Shape
{
public:
  NY_DECLARE_MEMBERS(Circle);
  std::string ownDescribe() const override { return "circle"; }
};

// The overrule family of kind 1 is recognised by the name of its top class.
class NyDbObjectOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(NyDbObjectOverrule);
  // The base implementation goes on with the next overrule that applies.
  virtual std::string describe(const Shape* subject)
  {
    if (NyRxOverrule* next = findNextOverrule(subject))
      return static_cast<NyDbObjectOverrule*>(next)->describe(subject);
    return subject->ownDescribe();
  }
};

// A kind-less overrule family.
class StrayOverrule : public NyRxOverrule
{
public:
  NY_DECLARE_MEMBERS(StrayOverrule);
  bool appliesTo(const NyRxObject*) const override { return true; }
};

std::string Shape::describe() const
{
  if (NyRxOverrule* first = NyRxOverrule::findOverrule(this, 1))
    return static_cast<NyDbObjectOverrule*>(first)->describe(this);
  return ownDescribe();
}

// Prefixes its tag and passes the call on, or not.
class Tagger : public NyStaticRxObject<NyDbObjectOverrule>
{
public:
  Tagger(const char* tag, bool applies = true, bool passOn = true)
      : m_tag(tag), m_applies(applies), m_passOn(passOn)
  {
  }
  bool appliesTo(const NyRxObject*) const override { return m_applies; }
  std::string describe(const Shape* subject) override
  {
    return m_tag + (m_passOn ? NyDbObjectOverrule::describe(subject) : std::string("."));
  }

private:
  std::string m_tag;
  bool m_applies;
  bool m_passOn;
};

class NyRxOverruleTest : public NyRuntimeTest
{
protected:
  void SetUp() override
  {
    NyRuntimeTest::SetUp();
    Shape::rxInit();
    Circle::rxInit();
    NyDbObjectOverrule::rxInit();
    StrayOverrule::rxInit();
    NyRxOverrule::setOverrulingEnabled(true);
  }
  void TearDown() override
  {
    NyRxOverrule::setOverrulingEnabled(false);
    StrayOverrule::rxUninit();
    NyDbObjectOverrule::rxUninit();
    Circle::rxUninit();
    Shape::rxUninit();
    NyRuntimeTest::TearDown();
  }
  NyStaticRxObject<Circle> circle;
  NyStaticRxObject<Shape> shape;
};
} // namespace

NY_CONS_DEFINE_MEMBERS(Shape, NyRxObject)
NY_CONS_DEFINE_MEMBERS(Circle, Shape)
NY_NO_CONS_DEFINE_MEMBERS(NyDbObjectOverrule, NyRxOverrule)
NY_NO_CONS_DEFINE_MEMBERS(StrayOverrule, NyRxOverrule)

TEST_F(NyRxOverruleTest, KindsComeFromTheTopOverruleClass)
{
  EXPECT_EQ(1, NyRxOverrule::overruleKind(NyDbObjectOverrule::desc()));
  EXPECT_EQ(kNyRxOverruleKinds, NyRxOverrule::overruleKind(StrayOverrule::desc()));
  EXPECT_EQ(kNyRxOverruleKinds, NyRxOverrule::overruleKind(NyRxOverrule::desc()));
  EXPECT_EQ(kNyRxOverruleKinds, NyRxOverrule::overruleKind(Shape::desc()));
  NyStaticRxObject<StrayOverrule> stray;
  EXPECT_EQ(eInvalidInput, NyRxOverrule::attachOverrule(Shape::desc(), &stray));
  EXPECT_FALSE(NyRxOverrule::hasOverruleOfKind(&shape, StrayOverrule::desc()));
}

TEST_F(NyRxOverruleTest, OrderOfAttachmentAndTheSwitch)
{
  Tagger a("a>"), b("b>");
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(Shape::desc(), &a));
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(Shape::desc(), &b));
  EXPECT_EQ("b>a>circle", circle.describe()) << "the one attached last is asked first";
  EXPECT_EQ("b>a>shape", shape.describe());
  NyRxOverrule::setOverrulingEnabled(false);
  EXPECT_EQ("circle", circle.describe()) << "no overrule is asked while switched off";
  NyRxOverrule::setOverrulingEnabled(true);

  EXPECT_EQ(eOk, NyRxOverrule::detachOverrule(Shape::desc(), &a));
  EXPECT_EQ(eOk, NyRxOverrule::detachOverrule(Shape::desc(), &b));
  EXPECT_EQ(eKeyNotFound, NyRxOverrule::detachOverrule(Shape::desc(), &b));
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(Shape::desc(), &a, true));
  ASSERT_EQ(eOk, NyRxOverrule::attachOverrule(Shape::desc(), &b, true));
  EXPECT_EQ("a>b>circle", circle.describe()) << "added at the end: first attached, first asked";
}

TEST_F(NyRxOverruleTest, SkippingAndEndingTheChain)
{
  Tagger skipped("x>", false), stopper("stop", true, false), passer("p>");
  NyRxOverrule::attachOverrule(Shape::desc(), &stopper);
  NyRxOverrule::attachOverrule(Shape::desc(), &skipped);
  NyRxOverrule::attachOverrule(Shape::desc(), &passer);
  EXPECT_EQ("p>stop.", circle.describe());
  NyRxOverrule::detachOverrule(Shape::desc(), &stopper);
  EXPECT_EQ("p>circle", circle.describe()) << "nothing else applies: the object's own";
  NyRxOverrule::detachOverrule(Shape::desc(), &passer);
  EXPECT_EQ("circle", circle.describe());
  EXPECT_TRUE(NyRxOverrule::hasOverruleOfKind(&circle, NyDbObjectOverrule::desc()))
      << "listed, although it does not apply";
}

TEST_F(NyRxOverruleTest, AttachmentReachesRegisteredDescendantsOnly)
{
  Tagger a("a>");
  NyRxOverrule::attachOverrule(Circle::desc(), &a);
  EXPECT_EQ("a>circle", circle.describe());
  EXPECT_EQ("shape", shape.describe()) << "the parent is not reached";
  EXPECT_FALSE(NyRxOverrule::hasOverruleOfKind(&shape, NyDbObjectOverrule::desc()));
  EXPECT_TRUE(NyRxOverrule::hasOverruleOfKind(&circle, NyDbObjectOverrule::desc()));

  // A class registered after the attachment starts with empty lists.
  Circle::rxUninit();
  Circle::rxInit();
  EXPECT_EQ("circle", circle.describe());
  EXPECT_EQ(eKeyNotFound, NyRxOverrule::detachOverrule(Circle::desc(), &a));
}

TEST_F(NyRxOverruleTest, BadArgumentsAndDetachingEverything)
{
  Tagger a("a>");
  EXPECT_EQ(eInvalidInput, NyRxOverrule::attachOverrule(nullptr, &a));
  EXPECT_EQ(eInvalidInput, NyRxOverrule::attachOverrule(Shape::desc(), nullptr));
  EXPECT_EQ(eInvalidInput, NyRxOverrule::detachOverrule(nullptr, &a));
  NyRxOverrule::attachOverrule(NyRxObject::desc(), &a);
  NyRxOverrule::attachOverrule(Shape::desc(), &a); // listed twice on shapes
  EXPECT_EQ("a>a>circle", circle.describe());
  NyRxOverrule::detachAllOverrules();
  EXPECT_EQ("circle", circle.describe());
  EXPECT_FALSE(NyRxOverrule::hasOverruleOfKind(&circle, NyDbObjectOverrule::desc()));
}
