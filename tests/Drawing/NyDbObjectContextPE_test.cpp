// Tests of the object-context protocol: objects without contexts, adding the first and further
// annotation scales, removing the default scale, choosing a default, and the fallbacks of objects
// without a context-data manager.
#include "DbObjectsTestSupport.h"
#include "NyDbAnnotationScale.h"
#include "NyDbObjectContextDataManager.h"
#include "NyDbObjectContextPE.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An object whose implementation keeps context data and records the default changes it hears.
class AnnotativeImpl : public NyDbObjectImpl
{
public:
  NyDbObjectContextDataManager* contextDataManager() override { return &manager; }
  void defaultContextDataChanged(NyDbObject*, NyDbObjectContextData* newDefault,
                                 NyDbObjectContextData* previousDefault) override
  {
    changes.emplace_back(newDefault, previousDefault);
  }
  NyDbObjectContextDataManager manager;
  std::vector<std::pair<NyDbObjectContextData*, NyDbObjectContextData*>> changes;
};

class Annotative : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(Annotative);
  Annotative() : NyDbObject(new AnnotativeImpl()) {}
  AnnotativeImpl* own() const { return static_cast<AnnotativeImpl*>(impl()); }
};
NY_DEFINE_MEMBERS2(Annotative, NyDbObject, nullptr, 0, 0, 0, L"", L"", 0)

// Makes scale data bound to the new context and remembers what it was copied from.
class ScalePE : public NyDbObjectContextPE
{
public:
  NyDbObjectContextDataPtr createContextData(const NyDbObject*, const NyDbObjectContext& context,
                                             const NyDbObjectContext& copyFrom) const override
  {
    NySmartPtr<NyDbAnnotScaleObjectContextData> data(new NyDbAnnotScaleObjectContextData(),
                                                     kNyRxObjAttach);
    data->setContext(const_cast<NyDbObjectContext*>(&context));
    copiedFrom.push_back(copyFrom.name());
    return NyDbObjectContextDataPtr(data.get());
  }
  mutable std::vector<NyString> copiedFrom;
};

// A context of another collection, identified by an object of the database.
class OtherContext : public NyDbObjectContext
{
public:
  explicit OtherContext(const NyDbObjectId& id) : m_id(id) {}
  NyString name() const override { return NyString(L"other"); }
  NyResult setName(const NyString&) override { return eOk; }
  std::intptr_t uniqueIdentifier() const override
  {
    return reinterpret_cast<std::intptr_t>(static_cast<NyDbStub*>(m_id));
  }
  NyString collectionName() const override { return NyString(L"OTHER_COLLECTION"); }

private:
  NyDbObjectId m_id;
};
} // namespace

class NyDbObjectContextPETest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    NyDbObjectContextData::rxInit();
    NyDbAnnotScaleObjectContextData::rxInit();
    Annotative::rxInit();
    db = NyDbDatabase::createObject();
    db->initialize(1);
    scales = nyDbAnnotationScales(db.get());
    object = NySmartPtr<Annotative>(new Annotative(), kNyRxObjAttach);
  }
  void TearDown() override
  {
    object = nullptr;
    db = nullptr;
    Annotative::rxUninit();
    NyDbAnnotScaleObjectContextData::rxUninit();
    NyDbObjectContextData::rxUninit();
    DrawingTest::TearDown();
  }
  const NyDbObjectContext& scale(const wchar_t* name)
  {
    held.push_back(scales->getContext(NyString(name)));
    return *held.back();
  }
  NyString defaultName(const NyString& collection = NyString(L"ACDB_ANNOTATIONSCALES"))
  {
    NyDbObjectContextDataPtr data = pe.getDefaultContextData(object.get(), collection);
    return data ? data->context()->name() : NyString(L"none");
  }

  NyDbDatabasePtr db;
  NyDbAnnotationScaleCollection* scales = nullptr;
  NySmartPtr<Annotative> object;
  NyStaticRxObject<ScalePE> pe;
  std::vector<NyDbObjectContextPtr> held;
};

TEST_F(NyDbObjectContextPETest, ObjectsWithoutContextsAnswerTheDefaultExtension)
{
  TestObjectPtr line(TestObject::make(), kNyRxObjAttach);
  NyRxObjectPtr x(line->queryX(NyDbObjectContextInterface::desc()), kNyRxObjAttach);
  NyDbObjectContextInterface* plain = NyDbObjectContextInterface::cast(x.get());
  ASSERT_NE(nullptr, plain);
  EXPECT_FALSE(plain->supportsCollection(line.get(), NyString(L"ACDB_ANNOTATIONSCALES")));
  EXPECT_FALSE(plain->hasContext(line.get(), scale(L"1:1")));
  EXPECT_EQ(eNotApplicable, plain->addContext(line.get(), scale(L"1:1")));
  EXPECT_EQ(eNotApplicable, plain->removeContext(line.get(), scale(L"1:1")));

  // The common extension on an object without a manager.
  EXPECT_FALSE(pe.supportsCollection(line.get(), NyString(L"ACDB_ANNOTATIONSCALES")));
  EXPECT_EQ(eNotImplementedYet, pe.addContext(line.get(), scale(L"1:1")));
  EXPECT_EQ(eNotImplementedYet, pe.removeContext(line.get(), scale(L"1:1")));
  EXPECT_EQ(eNotImplementedYet, pe.setDefaultContext(line.get(), scale(L"1:1")));
  EXPECT_TRUE(pe.getContextData(line.get(), scale(L"1:1")).isNull());
}

TEST_F(NyDbObjectContextPETest, TheFirstScaleBecomesTheDefaultAndLaterOnesCopyIt)
{
  EXPECT_EQ(eOk, pe.addContext(object.get(), scale(L"1:2")));
  EXPECT_TRUE(pe.supportsCollection(object.get(), NyString(L"ACDB_ANNOTATIONSCALES")));
  EXPECT_EQ(NyString(L"1:2"), defaultName());
  EXPECT_EQ(eOk, pe.addContext(object.get(), scale(L"1:5")));
  EXPECT_EQ(eOk, pe.addContext(object.get(), scale(L"1:2")));
  EXPECT_EQ((std::vector<NyString>{NyString(L"1:2"), NyString(L"1:2")}), pe.copiedFrom)
      << "the first copies itself, the second the default; a held scale adds nothing";
  EXPECT_EQ(NyString(L"1:2"), defaultName());
  EXPECT_EQ(2u,
            object->own()->manager.getSubManager(NyString(L"ACDB_ANNOTATIONSCALES"))->numEntries());
  EXPECT_TRUE(pe.hasContext(object.get(), scale(L"1:5")));
  EXPECT_FALSE(pe.hasContext(object.get(), scale(L"1:4")));
}

TEST_F(NyDbObjectContextPETest, RemovingTheDefaultScaleTellsTheObject)
{
  pe.addContext(object.get(), scale(L"1:2"));
  pe.addContext(object.get(), scale(L"1:5"));
  NyDbObjectContextDataPtr first = pe.getContextData(object.get(), scale(L"1:2"));
  ASSERT_EQ(eOk, pe.removeContext(object.get(), scale(L"1:2")));
  ASSERT_EQ(1u, object->own()->changes.size());
  EXPECT_EQ(first.get(), object->own()->changes[0].second);
  EXPECT_EQ(NyString(L"1:5"), object->own()->changes[0].first->context()->name());
  // Removing a scale that is not the default tells nothing; nor does another collection.
  pe.addContext(object.get(), scale(L"1:8"));
  EXPECT_EQ(eOk, pe.removeContext(object.get(), scale(L"1:8")));
  NyStaticRxObject<OtherContext> other(db->getLayerZeroId());
  pe.addContext(object.get(), other);
  EXPECT_EQ(eOk, pe.removeContext(object.get(), other));
  EXPECT_EQ(1u, object->own()->changes.size());
}

TEST_F(NyDbObjectContextPETest, ChoosingTheDefault)
{
  pe.addContext(object.get(), scale(L"1:2"));
  pe.addContext(object.get(), scale(L"1:5"));
  EXPECT_EQ(eOk, pe.setDefaultContext(object.get(), scale(L"1:5")));
  EXPECT_EQ(NyString(L"1:5"), defaultName());
  EXPECT_FALSE(pe.getContextData(object.get(), scale(L"1:2"))->isDefaultContextData());
  // A scale the object does not hold changes no mark.
  EXPECT_EQ(eOk, pe.setDefaultContext(object.get(), scale(L"1:10")));
  EXPECT_EQ(NyString(L"1:5"), defaultName());
  // Without any mark the first data stand in for the default.
  pe.getContextData(object.get(), scale(L"1:5"))->setIsDefault(false);
  EXPECT_EQ(NyString(L"1:2"), defaultName());
  EXPECT_EQ(NyString(L"none"), defaultName(NyString(L"OTHER_COLLECTION")));

  // Applying the default hands the object its default data as both new and previous.
  pe.setDefaultContext(object.get(), scale(L"1:5"));
  pe.applyDefaultContextData(object.get());
  ASSERT_EQ(1u, object->own()->changes.size());
  EXPECT_EQ(object->own()->changes[0].first, object->own()->changes[0].second);
  EXPECT_EQ(NyString(L"1:5"), object->own()->changes[0].first->context()->name());
}
