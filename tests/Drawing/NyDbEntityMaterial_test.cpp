// Tests of an entity's material: the lazy default by material kind, the database defaults, the
// material handed to the drawing traits and the material step of the entity audit.
#include "Gi/NyGiSubEntityTraits.h"
#include "NyDbDictionary.h"
#include "NyDbHostAppServices.h"
#include "NyDbMaterial.h"
#include "ReportingAudit.h"
#include "TablesTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class EntityMaterialTest : public TablesTest
{
protected:
  void SetUp() override
  {
    TablesTest::SetUp();
    db = NyDbDatabase::createObject(&host);
    db->initialize(0);
  }
  NyDbEntityImpl* implOf(const NyDbObjectId& id)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    return NyDbEntityImpl::getImpl(NyDbEntity::cast(object.get()));
  }
  void audit(const NyDbObjectId& id, NyAuditInfo& info)
  {
    NyDbObjectPtr object = id.safeOpenObject();
    object->impl()->audit(object.get(), &info);
  }
  NyDbObjectId addMaterial(const wchar_t* name, bool inDictionary)
  {
    NyDbMaterialPtr material = NyDbMaterial::createObject();
    if (!inDictionary) return db->addNyDbObject(material.get());
    NyDbDictionaryPtr dict =
        NyDbDictionary::cast(db->getMaterialDictionaryId().openObject(NyDb::kForWrite).get());
    return dict->setAt(NyString(name), material.get());
  }
  NyStaticRxObject<NyDbHostAppServices> host;
};

// Traits that record the material they are given.
class MaterialTraits : public NyStaticRxObject<NyGiSubEntityTraits>
{
public:
  void setColor(NyUInt16) override {}
  void setTrueColor(const NyCmEntityColor&) override {}
  void setLayer(NyDbStub*) override {}
  void setLineType(NyDbStub*) override {}
  void setSelectionMarker(NyGsMarker) override {}
  void setFillType(NyGiFillType) override {}
  void setLineWeight(NyInt32) override {}
  void setLineTypeScale(double) override {}
  void setThickness(double) override {}
  void setMaterial(NyDbStub* id) override { material = id; }
  NyDbStub* material = nullptr;
};
} // namespace

TEST_F(EntityMaterialTest, UnresolvedMaterialReadsAsTheMaterialOfItsKind)
{
  const NyDbObjectId point = addPoint();
  struct Case
  {
    int kind;
    NyDbObjectId expected;
  };
  const Case cases[] = {{0, db->getMaterialByLayerId()},
                        {1, db->getMaterialByBlockId()},
                        {2, db->getMaterialGlobalId()},
                        {3, NyDbObjectId()}};
  for (const Case& c : cases)
  {
    NyDbEntityImpl* impl = implOf(point);
    impl->setMaterialIdRaw(NyDbObjectId());
    impl->setMaterialKind(c.kind);
    NyDbEntityPtr entity = NyDbEntity::cast(point.safeOpenObject().get());
    EXPECT_EQ(c.expected, entity->materialId()) << "kind " << c.kind;
    EXPECT_EQ(c.expected, impl->m_materialId) << "kind " << c.kind;
  }
}

TEST_F(EntityMaterialTest, DefaultsAndSettingAMaterialChooseTheKind)
{
  const NyDbObjectId steel = addMaterial(L"Steel", true);
  NyDbEntityPtr entity = NyDbEntity::cast(addPoint().safeOpenObject(NyDb::kForWrite).get());
  entity->setDatabaseDefaults(db.get());
  EXPECT_EQ(db->getCMATERIAL(), entity->materialId());
  EXPECT_EQ(0, NyDbEntityImpl::getImpl(entity.get())->materialKind());
  entity->setMaterial(steel);
  EXPECT_EQ(3, NyDbEntityImpl::getImpl(entity.get())->materialKind());
  EXPECT_EQ(NyString(L"Steel"), entity->material());
  entity->setMaterial(db->getCMATERIAL());
  EXPECT_EQ(0, NyDbEntityImpl::getImpl(entity.get())->materialKind());

  MaterialTraits traits;
  entity->setMaterial(NyDbObjectId());
  NyDbEntityImpl::getImpl(entity.get())->setMaterialKind(2);
  entity->setAttributes(&traits);
  EXPECT_EQ(db->getMaterialGlobalId().stub(), traits.material);
}

TEST_F(EntityMaterialTest, AuditResetsADanglingMaterialToByLayer)
{
  struct Case
  {
    const char* name;
    NyDbObjectId material;
    bool good;
  };
  const Case cases[] = {{"in the dictionary", addMaterial(L"Steel", true), true},
                        {"outside the dictionary", addMaterial(L"", false), false},
                        {"not a material", db->getLayerZeroId(), false}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const NyDbObjectId point = addPoint();
    implOf(point)->setMaterialIdRaw(c.material);
    implOf(point)->setMaterialKind(3);
    ReportingAudit check(false);
    audit(point, check);
    EXPECT_EQ(c.good ? 0 : 1, check.numErrors());
    EXPECT_EQ(c.material, implOf(point)->m_materialId);
    if (c.good) continue;
    ReportingAudit fix(true);
    audit(point, fix);
    ASSERT_EQ(1u, fix.reports.size());
    EXPECT_EQ("Material Id " +
                  std::string(static_cast<const char*>(nyDbIdDescription(c.material))) +
                  " | Invalid | Set to ByLayer",
              fix.reports[0]);
    EXPECT_EQ(db->getMaterialByLayerId(), implOf(point)->m_materialId);
    EXPECT_EQ(0, implOf(point)->materialKind());
  }
  // An erased material is dangling too.
  const NyDbObjectId gone = addMaterial(L"Gone", true);
  gone.safeOpenObject(NyDb::kForWrite)->erase();
  const NyDbObjectId point = addPoint();
  implOf(point)->setMaterialIdRaw(gone);
  implOf(point)->setMaterialKind(3);
  ReportingAudit fix(true);
  audit(point, fix);
  EXPECT_EQ(1, fix.numErrors());
}
