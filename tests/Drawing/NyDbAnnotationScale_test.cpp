// Tests of annotation-scale contexts and their collections: units and factors of linked and
// unlinked contexts, name order, adding, removing and renaming contexts, the synchronisation
// with the scale list, the current context and the reactor registry.
#include "DbObjectsTestSupport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbAnnotationScaleReactorMgr.h"
#include "NyDbDictionaryVar.h"
#include "NyDbFileNames.h"
#include "NyDbScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string narrow(const NyString& text)
{
  return std::string(static_cast<const char*>(text));
}

std::vector<std::string> names(const NyDbObjectContextCollection* collection)
{
  std::vector<std::string> result;
  NyDbObjectContextCollectionIteratorPtr it = collection->newIterator();
  for (; !it->done(); it->next())
    result.push_back(narrow(it->getContext()->name()));
  return result;
}
} // namespace

class NyDbAnnotationScaleTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    db->disableUndoRecording(false);
    scales = nyDbAnnotationScales(db.get());
    views = nyDbAnnotationScaleViews(db.get());
  }
  void TearDown() override
  {
    db = nullptr;
    DrawingTest::TearDown();
  }
  NyDbDictionaryPtr scaleList(NyDb::OpenMode mode = NyDb::kForRead)
  {
    NyDbObjectPtr object = db->getScaleListDictionaryId(false).safeOpenObject(mode);
    return NyDbDictionaryPtr(NyDbDictionary::cast(object.get()));
  }
  NyDbAnnotationScale* scaleContext(NyDbObjectContextCollection* collection, const wchar_t* name)
  {
    held = collection->getContext(NyString(name));
    return NyDbAnnotationScale::cast(held.get());
  }

  NyDbDatabasePtr db;
  NyDbAnnotationScaleCollection* scales = nullptr;
  NyDbAnnotationScaleViewCollection* views = nullptr;
  NyDbObjectContextPtr held;
};

TEST_F(NyDbAnnotationScaleTest, UnlinkedContextsKeepTheirOwnUnits)
{
  NyRxObjectPtr created = NyDbAnnotationScale::desc()->create();
  NyDbAnnotationScale* context = NyDbAnnotationScale::cast(created.get());
  ASSERT_NE(nullptr, context);
  EXPECT_TRUE(context->name().isEmpty());
  EXPECT_TRUE(context->getIsTemporaryScale());
  EXPECT_EQ(0, context->uniqueIdentifier());
  double factor = 0;
  EXPECT_EQ(eOk, context->getScale(factor));
  EXPECT_DOUBLE_EQ(1.0, factor);

  EXPECT_EQ(eInvalidInput, context->setPaperUnits(0));
  EXPECT_EQ(eInvalidInput, context->setDrawingUnits(-1));
  EXPECT_DOUBLE_EQ(1.0, context->getPaperUnits());
  EXPECT_EQ(eOk, context->setDrawingUnits(0.5));
  EXPECT_EQ(eOk, context->getScale(factor));
  EXPECT_DOUBLE_EQ(2.0, factor);
  EXPECT_EQ(eOk, context->setName(NyString())) << "an empty name is accepted";

  // A copy of a SCALE object with no drawing units cannot give a factor; a context linked to
  // that object gives the object's 0.
  const NyDbObjectId zeroId = scaleList()->getAt(NyString(L"A1"));
  {
    NyDbObjectPtr object = zeroId.safeOpenObject(NyDb::kForWrite);
    NyDbScale::cast(object.get())->setDrawingUnits(0);
    context->copyFrom(object.get());
  }
  EXPECT_EQ(0, context->uniqueIdentifier());
  factor = 7;
  EXPECT_EQ(eArithmeticOverflow, context->getScale(factor));
  EXPECT_DOUBLE_EQ(7.0, factor);
  NyDbAnnotationScale* linked = scaleContext(scales, L"1:2");
  ASSERT_NE(nullptr, linked);
  EXPECT_EQ(eOk, linked->getScale(factor));
  EXPECT_DOUBLE_EQ(0.0, factor);
  EXPECT_FALSE(linked->getIsTemporaryScale());
}

TEST_F(NyDbAnnotationScaleTest, LinkedContextsWriteThroughToTheirScale)
{
  NyDbAnnotationScale* context = scaleContext(scales, L"1:4");
  ASSERT_NE(nullptr, context);
  const NyDbObjectId id = scaleList()->getAt(NyString(L"A2"));
  EXPECT_TRUE(context->matchScaleId(reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(id))));
  ASSERT_EQ(eOk, context->setDrawingUnits(8));
  ASSERT_EQ(eOk, context->setName(NyString(L"Quarter")));
  NyDbObjectPtr object = id.safeOpenObject();
  const NyDbScale* scale = NyDbScale::cast(object.get());
  EXPECT_DOUBLE_EQ(8.0, scale->drawingUnits());
  EXPECT_EQ(NyString(L"Quarter"), scale->scaleName());
  EXPECT_TRUE(views->hasContext(NyString(L"Quarter")));
  object = nullptr;

  // Once the object is erased the accessors that open it fail; the factor falls back.
  object = id.safeOpenObject(NyDb::kForWrite);
  object->erase(true);
  object = nullptr;
  EXPECT_THROW(context->getPaperUnits(), NyError);
  double factor = 0;
  EXPECT_EQ(eOk, context->getScale(factor));
  EXPECT_DOUBLE_EQ(0.125, factor) << "the record's own units, written through as 1:8";
}

TEST_F(NyDbAnnotationScaleTest, ContextsComeOutInCodeOrderOfTheirNames)
{
  const std::vector<std::string> expected = {"100:1", "10:1", "1:1",  "1:10", "1:100", "1:16",
                                             "1:2",   "1:20", "1:30", "1:4",  "1:40",  "1:5",
                                             "1:50",  "1:8",  "2:1",  "4:1",  "8:1"};
  EXPECT_EQ(expected, names(scales));
  EXPECT_EQ(expected, names(views));
  NyDbObjectContextCollectionIteratorPtr it = scales->newIterator();
  while (it->next())
  {
  }
  EXPECT_TRUE(it->done());
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->getContext().isNull());
  EXPECT_EQ(eOk, it->start());
  EXPECT_EQ(NyString(L"100:1"), it->getContext()->name());
}

TEST_F(NyDbAnnotationScaleTest, AddingContextsMakesScalesOnlyForNewNames)
{
  const int before = scaleList()->numEntries();
  // A view context is a kind of annotation scale; the view collection takes only views.
  NyDbAnnotationScalePtr plain = NyDbAnnotationScale::create(NyString(L"3:1"), 3, 1);
  NyRxObjectPtr viewObject = NyDbAnnotationScaleView::desc()->create();
  NyDbAnnotationScaleView* view = NyDbAnnotationScaleView::cast(viewObject.get());
  view->setName(NyString(L"5:1"));
  view->setPaperUnits(5);
  EXPECT_EQ(eInvalidInput, views->addContext(plain.get()));
  EXPECT_EQ(eInvalidInput, scales->addContext(nullptr));
  EXPECT_EQ(eInvalidInput, scales->addContext(NyDbAnnotationScale::create(NyString()).get()));
  EXPECT_EQ(eOk, scales->addContext(view));
  EXPECT_EQ(eOk, scales->addContext(plain.get()));
  EXPECT_EQ(eOk, scales->addContext(NyDbAnnotationScale::create(NyString(L"1:1")).get()));
  EXPECT_EQ(before + 2, scaleList()->numEntries());

  // The new context is linked to a SCALE object under an anonymous key; the other collection
  // is not changed.
  ASSERT_NE(0, plain->uniqueIdentifier());
  const NyDbObjectId id(reinterpret_cast<NyDbStub*>(plain->uniqueIdentifier()));
  const NyString key = scaleList()->nameAt(id);
  EXPECT_EQ(L'*', key.c_str()[0]) << narrow(key);
  EXPECT_FALSE(views->hasContext(NyString(L"3:1")));
  NyDbObjectPtr object = id.safeOpenObject();
  const NyDbScale* scale = NyDbScale::cast(object.get());
  EXPECT_DOUBLE_EQ(3.0, scale->scale());
  EXPECT_FALSE(scale->isTemporaryScale());
  EXPECT_FALSE(scale->isUnitScale());
}

TEST_F(NyDbAnnotationScaleTest, RemovingContexts)
{
  // The current context's name clears the current context even when nothing is removed.
  NyDbAnnotationScalePtr loose = NyDbAnnotationScale::create(NyString(L"ghost"));
  NyDbObjectContextPtr current = scales->currentContext(nullptr);
  ASSERT_FALSE(current.isNull());
  EXPECT_EQ(NyString(L"1:1"), current->name());
  scales->setCurrent(NyDbObjectContextPtr(loose.get()));
  EXPECT_EQ(eKeyNotFound, scales->removeContext(NyString(L"ghost")));
  EXPECT_NE(loose.get(), scales->currentContext(nullptr).get());

  // A linked context removed from the view collection erases its SCALE object, which takes
  // the entries of both collections.
  const NyDbObjectId id = scaleList()->getAt(NyString(L"A7"));
  EXPECT_EQ(eOk, views->removeContext(NyString(L"1:20")));
  EXPECT_TRUE(id.isErased());
  EXPECT_FALSE(views->hasContext(NyString(L"1:20")));
  EXPECT_FALSE(scales->hasContext(NyString(L"1:20")));
}

TEST_F(NyDbAnnotationScaleTest, CurrentContextFollowsTheDictionaryVariable)
{
  struct Case
  {
    const wchar_t* variable;
    const char* scale;
    const char* view;
  };
  const Case cases[] = {{L"1:50", "1:50", "1:50"}, {L"7:9", "1:1", "1:1"}, {nullptr, "1:1", "1:1"}};
  for (const Case& c : cases)
  {
    NyDbDatabasePtr other = NyDbDatabase::createObject();
    other->initialize(1);
    if (c.variable)
      nyDbOpenDictionaryVar(other.get(), NyString(NyDbNames::kCannoscaleVar), NyDb::kForWrite)
          ->setValue(NyString(c.variable));
    // Forget the scale the default list cached, as a drawing read from a file has none.
    other->dbImpl()->m_CANNOSCALE = nullptr;
    SCOPED_TRACE(c.variable ? narrow(NyString(c.variable)) : "no variable");
    EXPECT_EQ(c.scale, narrow(nyDbAnnotationScales(other.get())->currentContext(nullptr)->name()));
    NyDbObjectContextPtr view = nyDbAnnotationScaleViews(other.get())->currentContext(nullptr);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(c.view, narrow(view->name()));
    EXPECT_EQ(NyDbAnnotationScaleView::desc(), view->isA());
  }

  // A view collection without the current scale's name has no current context.
  views->contexts().erase(NyString(L"1:1"));
  EXPECT_TRUE(views->currentContext(nullptr).isNull());

  // Setting a current context takes the stored one of that name.
  EXPECT_EQ(eOk, scales->setCurrentContext(NyDbAnnotationScale::create(NyString(L"1:8")).get()));
  EXPECT_EQ(scales->getContext(NyString(L"1:8")), scales->currentContext(nullptr));
  EXPECT_EQ(eKeyNotFound,
            scales->setCurrentContext(NyDbAnnotationScale::create(NyString(L"x")).get()));
  EXPECT_EQ(eInvalidInput, scales->setCurrentContext(nullptr));

  NyDbAnnotationScaleCollectionPtr orphan = createScaleCollection(nullptr);
  EXPECT_THROW(orphan->currentContext(nullptr), NyError);
  EXPECT_EQ(eNotImplementedYet, scales->lockContext(nullptr));
  EXPECT_TRUE(scales->locked());
}

TEST_F(NyDbAnnotationScaleTest, SynchronisationFillsEmptyCollectionsOnce)
{
  NyDbDatabasePtr other = NyDbDatabase::createObject();
  other->initialize(1);
  NyDbAnnotationScaleCollection* otherScales = nyDbAnnotationScales(other.get());
  NyDbAnnotationScaleViewCollection* otherViews = nyDbAnnotationScaleViews(other.get());
  const NyDbObjectId listId = other->getScaleListDictionaryId(false);
  {
    NyDbObjectPtr object = listId.safeOpenObject(NyDb::kForWrite);
    TestObjectPtr stranger(TestObject::make(), kNyRxObjAttach);
    NyDbDictionary::cast(object.get())->setAt(NyString(L"ZZ"), stranger.get());
  }
  otherScales->contexts().clear();
  otherViews->contexts().clear();
  synchronizeScaleCollections(listId);
  EXPECT_EQ(17u, otherScales->contexts().size()) << "the stranger is skipped";
  EXPECT_EQ(17u, otherViews->contexts().size());

  // Nothing happens while the annotation-scale collection holds an entry.
  otherViews->contexts().clear();
  synchronizeScaleCollections(listId);
  EXPECT_TRUE(otherViews->contexts().empty());
  synchronizeScaleCollections(NyDbObjectId());
}

TEST_F(NyDbAnnotationScaleTest, RenamingContexts)
{
  EXPECT_EQ(eInvalidInput, renameScaleContext(nullptr, NyString(L"1:1"), NyString(L"x")));
  EXPECT_EQ(eInvalidInput, renameScaleContext(scales, NyString(), NyString(L"x")));
  EXPECT_EQ(eDuplicateKey, renameScaleContext(scales, NyString(L"nothing"), NyString(L"1:2")));
  EXPECT_EQ(eKeyNotFound, renameScaleContext(scales, NyString(L"nothing"), NyString(L"x")));
  scales->contexts()[NyString(L"loose")] =
      NyDbObjectContextPtr(NyDbAnnotationScale::create(NyString(L"loose")).get());
  EXPECT_EQ(eNullObjectId, renameScaleContext(scales, NyString(L"loose"), NyString(L"x")));

  NyDbObjectContextPtr context = scales->getContext(NyString(L"1:5"));
  ASSERT_EQ(eOk, renameScaleContext(scales, NyString(L"1:5"), NyString(L"Fifth")));
  EXPECT_EQ(context, scales->getContext(NyString(L"Fifth")));
  EXPECT_EQ(NyString(L"Fifth"), context->name());
  EXPECT_FALSE(scales->hasContext(NyString(L"1:5")));
  EXPECT_TRUE(views->hasContext(NyString(L"Fifth")));
  EXPECT_FALSE(views->hasContext(NyString(L"1:5")));
  NyDbObjectPtr object = scaleList()->getAt(NyString(L"A3"), NyDb::kForRead);
  EXPECT_EQ(NyString(L"Fifth"), NyDbScale::cast(object.get())->scaleName());
}

TEST_F(NyDbAnnotationScaleTest, OneUnitScaleAtATime)
{
  NyDbAnnotationScalePtr context = NyDbAnnotationScale::create(NyString(L"Mine"), 1, 3);
  setUnitScaleContext(scales, context.get());
  int unitScales = 0;
  NyDbDictionaryPtr list = scaleList();
  for (NyDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next())
  {
    NyDbObjectPtr object = it->getObject();
    const NyDbScale* scale = NyDbScale::cast(object.get());
    if (scale->isUnitScale())
    {
      ++unitScales;
      EXPECT_EQ(NyString(L"Mine"), scale->scaleName());
    }
  }
  EXPECT_EQ(1, unitScales);
  EXPECT_TRUE(context->record().isUnitScale);
  EXPECT_NE(0, context->uniqueIdentifier());
}

TEST_F(NyDbAnnotationScaleTest, ReactorRegistration)
{
  NyStaticRxObject<NyDbAnnotationScaleReactor> reactor;
  ASSERT_NE(nullptr, annotationScaleReactorRegistry());
  EXPECT_FALSE(addAnnotationScaleReactor(&reactor));
  EXPECT_TRUE(addAnnotationScaleReactor(&reactor)) << "listed already";
  EXPECT_FALSE(removeAnnotationScaleReactor(&reactor)) << "listed once, removed";
  EXPECT_TRUE(removeAnnotationScaleReactor(&reactor)) << "not listed";
}

TEST_F(NyDbAnnotationScaleTest, UndoOfTheCurrentScaleRestoresTheCollectionsScale)
{
  NyDbAnnotationScale* half = scaleContext(scales, L"1:2");
  NyDbAnnotationScale* tenth = scaleContext(scales, L"1:10");
  NyDbObjectContextPtr keepHalf(half);
  db->setCANNOSCALE(half);
  db->startUndoRecord();
  db->setCANNOSCALE(tenth);
  db->undo();
  EXPECT_EQ(static_cast<NyDbAnnotationScale*>(keepHalf.get()), db->getCANNOSCALE().get())
      << "the linked context itself, not a new scale of its name";
  EXPECT_NE(0, db->getCANNOSCALE()->uniqueIdentifier());
}

namespace
{
class InitialListener : public NyStaticRxObject<NyDbAnnotationScaleReactor>
{
public:
  void annotationScaleChanged(const NyDbDatabase*, const NyDbViewport*,
                              const NyDbAnnotationScale* scale, bool initial) override
  {
    heard.push_back(narrow(scale->name()) + (initial ? " initial" : ""));
  }
  std::vector<std::string> heard;
};
} // namespace

TEST_F(NyDbAnnotationScaleTest, ReactorsLearnWhetherAScaleWasCachedBefore)
{
  InitialListener listener;
  addAnnotationScaleReactor(&listener);
  db->setCANNOSCALE(scaleContext(scales, L"1:50"));
  // A drawing read from a file has no cached scale until it is asked for one.
  db->dbImpl()->m_CANNOSCALE = nullptr;
  db->setCANNOSCALE(scaleContext(scales, L"1:20"));
  removeAnnotationScaleReactor(&listener);
  EXPECT_EQ((std::vector<std::string>{"1:50", "1:20 initial"}), listener.heard);
}
