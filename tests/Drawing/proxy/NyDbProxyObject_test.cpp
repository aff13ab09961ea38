// Tests of proxy objects and proxy entities: the edits their proxy flags allow, their DXF groups,
// copies, the wrapper and zombie classes, and proxies made by reading real drawings that hold
// classes this program does not implement.
#include "../ChosenDxfFiler.h"
#include "../DrawingTestSupport.h"

#include "NyDbIOModule.h"
#include "NyDbIdMapping.h"
#include "NyDbProxyEntity.h"
#include "NyFlatMemStream.h"
#include "NyProxyClass.h"
#include "NyProxyDxfFiler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// A DXF filer over an xrecord that also knows where an object's groups end.
class ObjectDxfFiler : public ChosenDxfFiler
{
public:
  using ChosenDxfFiler::ChosenDxfFiler;
  bool atEndOfObject() override
  {
    if (atEOF()) return true;
    const int code = nextItem();
    pushBackItem();
    return code == 0;
  }
};

std::string narrow(const NyString& text)
{
  return static_cast<const char*>(text);
}

class ProxyTest : public XrecordDrawingTest
{
protected:
  void SetUp() override
  {
    XrecordDrawingTest::SetUp();
    ASSERT_NE(nullptr, nyDbLoadIOModule());
  }

  // A class known only from a file, with the given flags.
  NySmartPtr<NyProxyClass> fileClass(const wchar_t* name, NyUInt32 flags, bool entity)
  {
    NySmartPtr<NyProxyClass> cls = NyRxObjectImpl<NyProxyClass>::createObject();
    cls->setClassName(NyString(name));
    cls->setDxfName(NyString(L"CUSTOM"));
    cls->setAppName(NyString(L"CustomApp"));
    cls->setProxyFlags(flags);
    cls->setIsEntity(entity);
    return cls;
  }

  NyDbProxyObjectPtr proxyObject(NyUInt32 flags)
  {
    NyDbObjectPtr made = nyDbCreateProxyFor(fileClass(L"MyObject", flags, false).get());
    return NyDbProxyObjectPtr(NyDbProxyObject::cast(made.get()));
  }
  NyDbProxyEntityPtr proxyEntity(NyUInt32 flags)
  {
    NyDbObjectPtr made = nyDbCreateProxyFor(fileClass(L"MyEntity", flags, true).get());
    return NyDbProxyEntityPtr(NyDbProxyEntity::cast(made.get()));
  }

  // The groups an object writes to a DXF file of the version, from the marker on.
  std::vector<NyResBufPtr> dxfGroups(const NyDbObject* object, int version, const wchar_t* marker)
  {
    NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
    {
      ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, version);
      object->dxfOutFields(&out);
      out.flush();
    }
    std::vector<NyResBufPtr> groups;
    bool seen = false;
    for (NyResBufPtr rb = xrecord->rbChain(db.get()); !rb.isNull(); rb = rb->next())
    {
      seen = seen || (rb->restype() == 100 && rb->getString() == NyString(marker));
      if (seen) groups.push_back(rb);
    }
    return groups;
  }
  static std::vector<int> codes(const std::vector<NyResBufPtr>& groups)
  {
    std::vector<int> result;
    for (const NyResBufPtr& rb : groups)
      result.push_back(rb->restype());
    return result;
  }
};
} // namespace

TEST_F(ProxyTest, ObjectWithoutFlagsRefusesEraseAndCloningQuietlyInCopyContexts)
{
  NyDbProxyObjectPtr proxy = proxyObject(0);
  ASSERT_FALSE(proxy.isNull());
  const NyDbObjectId id = db->addNyDbObject(proxy.get());
  EXPECT_EQ(eNotAllowedForThisProxy, proxy->erase());
  EXPECT_FALSE(proxy->isErased());
  EXPECT_EQ(NyDb::kDrcIgnore, proxy->mergeStyle());
  EXPECT_TRUE(proxy->isAProxy());

  NyDbIdMappingPtr mapping = NyDbIdMapping::createObject(0);
  mapping->setDestinationDatabase(db.get());
  NyDbObjectPtr clone;
  EXPECT_NO_THROW(clone = proxy->subDeepClone(*mapping, nullptr, true));
  EXPECT_TRUE(clone.isNull());

  // Context 2 admits neither a silent refusal nor a wblock.
  NyDbIdMappingPtr other = NyDbIdMapping::createObject(2);
  other->setDestinationDatabase(db.get());
  try
  {
    proxy->subDeepClone(*other, nullptr, true);
    ADD_FAILURE() << "a deep clone in context 2 was not refused";
  }
  catch (const NyError& error)
  {
    EXPECT_EQ(eNotAllowedForThisProxy, error.code());
    EXPECT_NE(std::string::npos, narrow(error.description()).find("CustomApp - \"MyObject\""))
        << narrow(error.description());
  }
  EXPECT_THROW(proxy->subWblockClone(*other, nullptr, true), NyError);
  (void)id;
}

TEST_F(ProxyTest, DuplicateRecordRuleFollowsTheFlags)
{
  const struct
  {
    NyUInt32 flags;
    int rule;
  } cases[] = {{0, NyDb::kDrcIgnore},
               {kProxyLineWeightChangeAllowed, NyDb::kDrcReplace},
               {kProxyPlotStyleChangeAllowed, NyDb::kDrcMangleName},
               {kProxyLineWeightChangeAllowed | kProxyPlotStyleChangeAllowed, NyDb::kDrcReplace},
               {kProxyEraseAllowed, NyDb::kDrcIgnore}};
  for (const auto& c : cases)
    EXPECT_EQ(c.rule, proxyObject(c.flags)->mergeStyle()) << "flags " << c.flags;
}

TEST_F(ProxyTest, EntityEditsNeedTheirFlags)
{
  struct Case
  {
    const char* name;
    NyUInt32 flag;
    std::function<NyResult(NyDbProxyEntity*)> edit;
  };
  const Case cases[] = {
      {"colour", kProxyColorChangeAllowed, [](NyDbProxyEntity* e) { return e->setColorIndex(3); }},
      {"layer", kProxyLayerChangeAllowed,
       [&](NyDbProxyEntity* e) { return e->setLayer(db->getLayerZeroId()); }},
      {"linetype scale", kProxyLinetypeScaleChangeAllowed,
       [](NyDbProxyEntity* e) { return e->setLinetypeScale(2.0); }},
      {"line weight", kProxyLineWeightChangeAllowed,
       [](NyDbProxyEntity* e) { return e->setLineWeight(NyDb::kLnWt050); }},
      {"visibility", kProxyVisibilityChangeAllowed,
       [](NyDbProxyEntity* e) { return e->setVisibility(NyDb::kInvisible); }},
      {"erase", kProxyEraseAllowed, [](NyDbProxyEntity* e) { return e->erase(); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    NyDbProxyEntityPtr refused = proxyEntity(~c.flag & 0xFFF);
    db->addNyDbObject(refused.get());
    EXPECT_EQ(eNotAllowedForThisProxy, c.edit(refused.get()));
    NyDbProxyEntityPtr allowed = proxyEntity(c.flag);
    db->addNyDbObject(allowed.get());
    EXPECT_EQ(eOk, c.edit(allowed.get()));
  }
  // What was refused stayed as it was.
  NyDbProxyEntityPtr entity = proxyEntity(0);
  db->addNyDbObject(entity.get());
  entity->setColorIndex(3);
  entity->setLinetypeScale(2.0);
  EXPECT_EQ(256, entity->colorIndex());
  EXPECT_EQ(1.0, entity->linetypeScale());
}

TEST_F(ProxyTest, DxfGroupsOfAProxyObjectFollowTheFileVersion)
{
  NyDbProxyObjectPtr proxy = proxyObject(0);
  NyProxyStuff* stuff = proxy->proxyStuff();
  stuff->m_nDataVersion = 23;
  stuff->m_nDataMaintVersion = 47;
  stuff->m_data.append(0xA5);
  stuff->m_nDataBits = 8;
  const NyDbObjectId a = addObject(db.get(), 1), b = addObject(db.get(), 2),
                     c = addObject(db.get(), 3);
  for (auto ref : {std::make_pair(a, 0), std::make_pair(b, 1), std::make_pair(c, 3)})
  {
    NyProxyIdRef item;
    item.m_id = ref.first;
    item.m_kind = ref.second;
    stuff->m_ids.append(item);
  }

  // R14: the zombie subclass, no version and no form groups.
  std::vector<NyResBufPtr> old = dxfGroups(proxy.get(), 20, L"AcDbZombieObject");
  EXPECT_EQ((std::vector<int>{100, 90, 1, 93, 310, 330, 340, 360, 94}), codes(old));
  EXPECT_EQ(499, old[1]->getInt32());
  EXPECT_EQ(NyString(L"MyObject"), old[2]->getString());

  // AC1015: the packed version 95 gives back data version 23 and release 47.
  std::vector<NyResBufPtr> groups = dxfGroups(proxy.get(), 23, L"AcDbProxyObject");
  EXPECT_EQ((std::vector<int>{100, 90, 1, 95, 70, 93, 310, 330, 340, 360, 94}), codes(groups));
  EXPECT_EQ((47 << 16) | 23, groups[3]->getInt32());
  EXPECT_EQ(0, groups[4]->getInt16());
  EXPECT_EQ(8, groups[5]->getInt32());

  // AC1032: separate version groups and 64-bit sizes.
  EXPECT_EQ((std::vector<int>{100, 90, 1, 71, 97, 70, 161, 310, 330, 340, 360, 94}),
            codes(dxfGroups(proxy.get(), 33, L"AcDbProxyObject")));

  // Without ids there is no 94.
  stuff->m_ids.clear();
  EXPECT_EQ((std::vector<int>{100, 90, 1, 95, 70, 93, 310}),
            codes(dxfGroups(proxy.get(), 23, L"AcDbProxyObject")));
}

TEST_F(ProxyTest, ProxyEntityWithoutGraphicsWritesAnEmptyStream)
{
  NyDbProxyEntityPtr proxy = proxyEntity(0);
  std::vector<NyResBufPtr> groups = dxfGroups(proxy.get(), 23, L"AcDbProxyEntity");
  ASSERT_GE(groups.size(), 7u);
  EXPECT_EQ(92, groups[5]->restype());
  EXPECT_EQ(8, groups[5]->getInt32());
  EXPECT_EQ(310, groups[6]->restype());
  const NyBinaryData chunk = groups[6]->getBinaryChunk();
  EXPECT_EQ((std::vector<NyUInt8>{8, 0, 0, 0, 0, 0, 0, 0}),
            std::vector<NyUInt8>(chunk.begin(), chunk.end()));
}

TEST_F(ProxyTest, DxfProxyGroupsReadBack)
{
  // The groups of a proxy entity as a file of version 23 holds them.
  NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
  const NyDbObjectId target = addObject(db.get(), 7);
  NyDbProxyEntityPtr source = proxyEntity(kProxyEraseAllowed);
  NyProxyStuff* stuff = source->proxyImpl();
  stuff->m_nDataVersion = 23;
  stuff->m_nDataMaintVersion = 47;
  for (NyUInt8 byte : {1, 2, 3})
    stuff->m_data.append(byte);
  stuff->m_nDataBits = 20;
  NyProxyIdRef ref;
  ref.m_id = target;
  ref.m_kind = kHardOwnerRef;
  stuff->m_ids.append(ref);
  NyBinaryData graphics;
  for (NyUInt8 byte : {16, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 28, 0, 0, 0})
    graphics.append(byte);
  source->setGraphicsData(graphics);
  {
    ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, 23);
    source->dxfOutFields(&out);
    out.flush();
  }

  // The class is found by name in the database's class list.
  NySmartPtr<NyProxyClass> listed = fileClass(L"MyEntity", kProxyEraseAllowed, true);
  db->dbImpl()->m_classDictionary.putAt(listed->name(), listed.get());
  NyDbProxyEntityPtr read = NyDbProxyEntity::cast(NyDbProxyEntity::desc()->create().get());
  ObjectDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, 23);
  ASSERT_EQ(eOk, read->dxfInFields(&in));
  NyProxyStuff* back = read->proxyImpl();
  EXPECT_EQ(NyString(L"MyEntity"), read->originalClassName());
  EXPECT_EQ(23, back->m_nDataVersion);
  EXPECT_EQ(47u, back->m_nDataMaintVersion);
  EXPECT_EQ(20u, back->m_nDataBits);
  EXPECT_EQ(3u, back->m_data.length());
  ASSERT_EQ(1u, back->m_ids.length());
  EXPECT_EQ(target, back->m_ids[0].m_id);
  EXPECT_EQ(kHardOwnerRef, back->m_ids[0].m_kind);
  EXPECT_EQ(16u, read->graphicsData().length());
  EXPECT_EQ(kFullGraphics, read->graphicsMetafileType());

  // A class nobody lists: eNoClassId.
  db->dbImpl()->m_classDictionary.remove(listed->name());
  NyDbProxyEntityPtr unknown = NyDbProxyEntity::cast(NyDbProxyEntity::desc()->create().get());
  ObjectDxfFiler again(xrecord.get(), db.get(), NyDb::kFileFiler, 23);
  EXPECT_EQ(eNoClassId, unknown->dxfInFields(&again));
}

TEST_F(ProxyTest, CopiesKeepDataIdsAndGraphics)
{
  NyDbProxyEntityPtr proxy = proxyEntity(kProxyCloningAllowed);
  db->addNyDbObject(proxy.get());
  NyProxyStuff* stuff = proxy->proxyImpl();
  stuff->m_nDataVersion = 31;
  for (NyUInt8 byte : {9, 8, 7, 6})
    stuff->m_data.append(byte);
  stuff->m_nDataBits = 30;
  stuff->m_strings.append(0x55);
  stuff->m_nStringBits = 7;
  NyProxyIdRef ref;
  ref.m_id = addObject(db.get(), 4);
  ref.m_kind = kSoftOwnerRef;
  stuff->m_ids.append(ref);
  NyBinaryData graphics;
  graphics.resize(24);
  proxy->setGraphicsData(graphics);

  NyDbEntityPtr copy = proxy->cloneEntity();
  NyDbProxyEntity* same = NyDbProxyEntity::cast(copy.get());
  ASSERT_NE(nullptr, same);
  const NyProxyStuff* back = same->proxyImpl();
  EXPECT_EQ(stuff->m_pOriginalClass.get(), back->m_pOriginalClass.get());
  EXPECT_EQ(31, back->m_nDataVersion);
  EXPECT_EQ(30u, back->m_nDataBits);
  EXPECT_EQ(std::vector<NyUInt8>({9, 8, 7, 6}),
            std::vector<NyUInt8>(back->m_data.begin(), back->m_data.end()));
  EXPECT_EQ(7u, back->m_nStringBits);
  ASSERT_EQ(1u, back->m_ids.length());
  EXPECT_EQ(ref.m_id, back->m_ids[0].m_id);
  EXPECT_EQ(kSoftOwnerRef, back->m_ids[0].m_kind);
  EXPECT_EQ(24u, same->graphicsData().length());
}

TEST_F(ProxyTest, WrapperAndZombieClassesMakeMarkedProxies)
{
  NyRxClass* zombie = nyClassByName(NyString(L"AcDbDxfZombieObject"));
  ASSERT_NE(nullptr, zombie);
  NyRxObjectPtr made = zombie->create();
  NyDbProxyObject* object = NyDbProxyObject::cast(made.get());
  ASSERT_NE(nullptr, object);
  EXPECT_EQ(NyDbProxyObject::desc(), object->isA());
  EXPECT_TRUE(object->proxyStuff()->m_bZombie);
  EXPECT_TRUE(object->proxyStuff()->m_pOriginalClass.isNull());

  NyRxClass* wrapper = nyClassByName(NyString(L"AcDbProxyEntityWrapper"));
  ASSERT_NE(nullptr, wrapper);
  made = wrapper->create();
  NyDbProxyEntity* entity = NyDbProxyEntity::cast(made.get());
  ASSERT_NE(nullptr, entity);
  EXPECT_TRUE(entity->proxyImpl()->m_bWrapper);
  EXPECT_EQ(NyString(L"AcDbProxyEntityWrapper"), entity->originalClassName());
  EXPECT_EQ(NyString(L"ACAD_PROXY_ENTITY_WRAPPER"), entity->originalDxfName());
}

TEST_F(ProxyTest, ProxyEntityDataWritesItsMatrixAsGroups41To56)
{
  NyRxObjectPtr made = nyClassByName(NyString(L"AcDbProxyEntityData"))->create();
  NyDbProxyEntityData* data = NyDbProxyEntityData::cast(made.get());
  ASSERT_NE(nullptr, data);
  data->setTransform(NyGeMatrix3d::translation(NyGeVector3d(10, 20, 30)));
  std::vector<NyResBufPtr> groups = dxfGroups(data, 33, L"AcDbProxyEntityData");
  ASSERT_EQ(17u, groups.size());
  std::map<int, double> values;
  for (size_t i = 1; i < groups.size(); ++i)
    values[groups[i]->restype()] = groups[i]->getDouble();
  const std::map<int, double> expected = {{41, 1}, {42, 0},  {43, 0}, {44, 10}, {45, 0}, {46, 1},
                                          {47, 0}, {48, 20}, {49, 0}, {50, 0},  {51, 1}, {52, 30},
                                          {53, 0}, {54, 0},  {55, 0}, {56, 1}};
  EXPECT_EQ(expected, values);

  // Read back, elements 9 to 15 included.
  NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
  {
    ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, 33);
    data->dxfOutFields(&out);
    out.flush();
  }
  NyRxObjectPtr again = made->isA()->create();
  NyDbProxyEntityData* back = NyDbProxyEntityData::cast(again.get());
  ObjectDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, 33);
  ASSERT_EQ(eOk, back->dxfInFields(&in));
  EXPECT_EQ(data->transform(), back->transform());
}

// ---------------------------------------------------------------------------------------------
// The DXF-form filers

TEST_F(ProxyTest, CapturedGroupsReadBackInOrderWithTheirIds)
{
  for (int version : {NyDb::kDHL_1800, NyDb::kDHL_1032})
  {
    SCOPED_TRACE(version);
    NyDbProxyObjectPtr proxy = proxyObject(0);
    NyProxyStuff* stuff = proxy->proxyStuff();
    stuff->m_nDataVersion = static_cast<NyInt16>(version);
    const NyDbObjectId a = addObject(db.get(), 1);
    {
      NyStaticRxObject<NyProxy2OrigDxfFiler> capture;
      capture.openForWrite(db.get(), stuff);
      capture.wrString(100, NyString(L"AcDbMyThing"));
      capture.wrPoint3d(10, NyGePoint3d(1, 2, 3));
      capture.wrObjectId(330, a);
      capture.wrDouble(40, 2.5);
      capture.wrPoint2d(11, NyGePoint2d(4, 5));
      capture.wrObjectId(325, a);
      capture.finish();
    }
    // Strings live in the data stream before version 26 and apart from it later.
    EXPECT_EQ(version >= NyDb::kDHL_2100a, stuff->m_nStringBits != 0);
    ASSERT_EQ(2u, stuff->m_ids.length());
    EXPECT_EQ(kSoftPointerRef, stuff->m_ids[0].m_kind);
    EXPECT_EQ(kSoftPointerRef, stuff->m_ids[1].m_kind);

    NyStaticRxObject<NyProxy2OrigDxfFiler> read;
    read.openForRead(db.get(), stuff);
    EXPECT_FALSE(read.atSubclassData(NyString(L"acdbmything"))) << "names compare exactly";
    EXPECT_TRUE(read.atSubclassData(NyString(L"AcDbMyThing")));
    EXPECT_EQ(10, read.nextItem());
    NyGePoint3d point;
    read.rdPoint3d(point);
    EXPECT_EQ(NyGePoint3d(1, 2, 3), point);
    EXPECT_EQ(330, read.nextItem());
    EXPECT_EQ(a, read.rdObjectId());
    EXPECT_EQ(40, read.nextItem());
    EXPECT_EQ(2.5, read.rdDouble());
    EXPECT_EQ(11, read.nextItem());
    NyGePoint2d flat;
    read.rdPoint2d(flat);
    EXPECT_EQ(NyGePoint2d(4, 5), flat);
    EXPECT_EQ(325, read.nextItem());
    EXPECT_EQ(a, read.rdObjectId());
    EXPECT_THROW(read.rdDouble(), NyError) << "a value read twice";
    EXPECT_TRUE(read.atEndOfObject());
    read.finish();

    // Copied to a DXF file, every group keeps its own code (325 too: codes 320 to 369 carry
    // distinct meanings).
    NyDbXrecordPtr xrecord(new NyDbXrecord(), kNyRxObjAttach);
    {
      ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, version);
      NyStaticRxObject<NyProxy2OrigDxfFiler> copy;
      copy.openForRead(db.get(), stuff);
      while (!copy.atEndOfObject())
        out.copyItem(&copy);
      copy.finish();
      out.flush();
    }
    EXPECT_EQ((std::vector<int>{100, 10, 330, 40, 11, 325}),
              groupsFrom(xrecord.get(), db.get(), L"AcDbMyThing"));
  }
}

TEST_F(ProxyTest, EmptyCaptureHoldsTheEndCodeAlone)
{
  NyDbProxyObjectPtr proxy = proxyObject(0);
  NyProxyStuff* stuff = proxy->proxyStuff();
  stuff->m_nDataVersion = NyDb::kDHL_1015;
  NyStaticRxObject<NyProxy2OrigDxfFiler> capture;
  capture.openForWrite(db.get(), stuff);
  capture.finish();
  EXPECT_EQ(2u, stuff->m_nDataBits);
  EXPECT_EQ(1u, stuff->m_data.length());

  NyStaticRxObject<NyProxy2OrigDxfFiler> big;
  big.openForWrite(db.get(), stuff);
  NyBinaryData chunk;
  chunk.resize(70000);
  EXPECT_THROW(big.wrBinaryChunk(310, chunk.asArrayPtr(), chunk.length()), NyError);
  big.finish();
}

TEST_F(ProxyTest, WrappersTakeBackTheirClassFromRoundTripData)
{
  NySmartPtr<NyProxyClass> listed = fileClass(L"MyThing", 0, false);
  db->dbImpl()->m_classDictionary.putAt(listed->name(), listed.get());
  const int number = 500 + static_cast<int>(db->dbImpl()->m_classDictionary.idAt(listed->name()));

  NyRxObjectPtr made = nyClassByName(NyString(L"AcDbProxyObjectWrapper"))->create();
  NyDbProxyObject* proxy = NyDbProxyObject::cast(made.get());
  ASSERT_NE(nullptr, proxy);
  db->addNyDbObject(proxy);
  NyResBufPtr chain = NyResBuf::newRb(1001);
  chain->setString(NyString(L"ACAD"));
  NyResBufPtr last = chain;
  auto add = [&](int code) -> NyResBufPtr
  {
    NyResBufPtr item = NyResBuf::newRb(code);
    last->setNext(item.get());
    last = item;
    return item;
  };
  add(1000)->setString(NyString(L"kept"));
  add(1000)->setString(NyString(L"AcadProxyRoundTripData"));
  add(1071)->setInt32(number);
  add(1071)->setInt32((47 << 16) | 23);
  add(1070)->setInt16(1);
  proxy->setXData(chain.get());

  proxy->impl()->composeForLoad(proxy, 0, NyDb::kDHL_1015, nullptr);
  NyProxyStuff* stuff = proxy->proxyStuff();
  EXPECT_EQ(NyString(L"MyThing"), proxy->originalClassName());
  EXPECT_EQ(23, stuff->m_nDataVersion);
  EXPECT_EQ(47u, stuff->m_nDataMaintVersion);
  EXPECT_TRUE(stuff->m_bDxfForm);
  EXPECT_FALSE(stuff->m_bWrapper);
  // The round-trip items are gone; the application's other data stays.
  std::vector<int> codes;
  for (NyResBufPtr item = proxy->xData(NyString(L"ACAD")); !item.isNull(); item = item->next())
    codes.push_back(item->restype());
  EXPECT_EQ((std::vector<int>{1001, 1000}), codes);

  // A wrapper whose data names a class the list lacks stays a wrapper.
  made = nyClassByName(NyString(L"AcDbProxyObjectWrapper"))->create();
  NyDbProxyObject* other = NyDbProxyObject::cast(made.get());
  db->addNyDbObject(other);
  chain->next()->next()->next()->setInt32(number + 40);
  other->setXData(chain.get());
  other->impl()->composeForLoad(other, 0, NyDb::kDHL_1015, nullptr);
  EXPECT_TRUE(other->proxyStuff()->m_bWrapper);
  EXPECT_EQ(NyString(L"AcDbProxyObjectWrapper"), other->originalClassName());
}
