// Tests of materials: the built-in materials of a database, naming, erasing, drawing
// attributes, DWG and DXF filing of every field, and the extension-dictionary records of a file
// save and load.
#include "DrawingTestSupport.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "NyDbBaseDatabasePE.h"
#include "NyDbDictionary.h"
#include "NyDbFileNames.h"
#include "NyDbMaterial.h"
#include "NyGiContextForDbDatabase.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"
#include "ChosenDxfFiler.h"
#include "TestFilers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Records the values a material hands to the traits.
class RecordingMaterialTraits : public NyStaticRxObject<NyGiMaterialTraits>
{
public:
  void setAmbient(const NyGiMaterialColor& color) override { ambient = color; }
  void setDiffuse(const NyGiMaterialColor&, const NyGiMaterialMap& map) override { diffuse = map; }
  void setSpecular(const NyGiMaterialColor&, const NyGiMaterialMap&, double) override {}
  void setReflection(const NyGiMaterialMap&) override {}
  void setOpacity(const NyGiMaterialMap&, double) override {}
  void setBump(const NyGiMaterialMap&) override {}
  void setRefraction(const NyGiMaterialMap&, double) override {}
  void setTranslucence(double) override {}
  void setSelfIllumination(double) override {}
  void setReflectivity(double) override {}
  void setIlluminationModel(IlluminationModel) override {}
  void setChannelFlags(ChannelFlags) override {}
  void setMode(Mode) override {}
  void setColorBleedScale(double) override {}
  double colorBleedScale() const override { return 0; }
  void setIndirectBumpScale(double) override {}
  double indirectBumpScale() const override { return 0; }
  void setReflectanceScale(double) override {}
  double reflectanceScale() const override { return 0; }
  void setTransmittanceScale(double) override {}
  double transmittanceScale() const override { return 0; }
  void setTwoSided(bool) override {}
  bool twoSided() const override { return false; }
  void setLuminanceMode(LuminanceMode) override {}
  LuminanceMode luminanceMode() const override { return kSelfIllumination; }
  void setLuminance(double) override {}
  double luminance() const override { return 0; }
  void setNormalMap(const NyGiMaterialMap&, int, double) override {}
  void normalMap(NyGiMaterialMap&, int&, double&) const override {}
  void setGlobalIllumination(GlobalIlluminationMode) override {}
  GlobalIlluminationMode globalIllumination() const override { return kGlobalIlluminationNone; }
  void setFinalGather(FinalGatherMode) override {}
  FinalGatherMode finalGather() const override { return kFinalGatherNone; }
  void setGlobalMaterialFactor(double factor) override { globalFactor = factor; }

  NyGiMaterialColor ambient;
  NyGiMaterialMap diffuse;
  double globalFactor = 0.0;
};

// Drawable traits that offer the material traits (or not).
class Traits : public NyStaticRxObject<NyGiDrawableTraits>
{
public:
  NyRxObject* queryX(const NyRxClass* cls) const override
  {
    if (offerMaterial && cls == NyGiMaterialTraits::desc())
      return const_cast<RecordingMaterialTraits*>(&material);
    return NyGiDrawableTraits::queryX(cls);
  }
  bool offerMaterial = true;
  RecordingMaterialTraits material;
};

NyGiMaterialMap imageMap(const wchar_t* file, int uTiling, int vTiling)
{
  NyGiMaterialMap map;
  map.setSourceFileName(NyString(file));
  map.setBlendFactor(0.25);
  NyGiMapper mapper;
  mapper.setProjection(NyGiMapper::kCylinder);
  mapper.setUTiling(uTiling);
  mapper.setVTiling(vTiling);
  mapper.setAutoTransform(NyGiMapper::kModel);
  NyGeMatrix3d transform;
  transform(0, 3) = 5.0;
  transform(1, 1) = 2.0;
  mapper.setTransform(transform);
  map.setMapper(mapper);
  return map;
}

NyGiMaterialMap woodMap()
{
  NySmartPtr<NyGiWoodTexture> wood = nyGiCreateTexture<NyGiWoodTexture>();
  wood->setColor1(NyGiMaterialColor(1, 0.5, NyCmEntityColor(10, 20, 30)));
  wood->setColor2(NyGiMaterialColor(1, 0.75, NyCmEntityColor(40, 50, 60)));
  wood->setRadialNoise(1.5);
  wood->setAxialNoise(2.5);
  wood->setGrainThickness(3.5);
  NyGiMaterialMap map;
  map.setTexture(wood.get());
  return map;
}

NyGiMaterialMap marbleMap()
{
  NySmartPtr<NyGiMarbleTexture> marble = nyGiCreateTexture<NyGiMarbleTexture>();
  marble->setStoneColor(NyGiMaterialColor(1, 0.1, NyCmEntityColor(1, 2, 3)));
  marble->setVeinColor(NyGiMaterialColor(1, 0.2, NyCmEntityColor(4, 5, 6)));
  marble->setVeinSpacing(7.0);
  marble->setVeinWidth(8.0);
  NyGiMaterialMap map;
  map.setTexture(marble.get());
  return map;
}

NyGiMaterialMap genericMap()
{
  NySmartPtr<NyGiGenericTexture> generic = nyGiCreateTexture<NyGiGenericTexture>();
  NyGiVariantPtr inner = NyGiVariant::createVariant(true);
  inner->setElement(NyString(L"depth"), *NyGiVariant::createVariant(2.5));
  inner->setElement(NyString(L"tint"), *NyGiVariant::createVariant(NyCmEntityColor(9, 8, 7)));
  NyGiVariantPtr composite = NyGiVariant::createVariant(NyInt32(0));
  composite->setElement(NyString(L"count"), *NyGiVariant::createVariant(NyInt32(12)));
  composite->setElement(NyString(L"name"), *NyGiVariant::createVariant(NyString(L"bricks")));
  composite->setElement(NyString(L"flag"), *NyGiVariant::createVariant(true));
  composite->setElement(NyString(L"inner"), *inner);
  generic->setDefinition(*composite);
  NyGiMaterialMap map;
  map.setTexture(generic.get());
  return map;
}

// The map of one channel through the material's getters.
NyGiMaterialMap channelMap(const NyDbMaterial* material, int channel)
{
  NyGiMaterialColor color;
  NyGiMaterialMap map;
  double value = 0.0;
  switch (channel)
  {
  case 0:
    material->diffuse(color, map);
    break;
  case 1:
    material->specular(color, map, value);
    break;
  case 2:
    material->reflection(map);
    break;
  case 3:
    material->opacity(value, map);
    break;
  case 4:
    material->bump(map);
    break;
  default:
    material->refraction(value, map);
    break;
  }
  return map;
}

void setChannelMap(NyDbMaterial* material, int channel, const NyGiMaterialMap& map)
{
  const NyGiMaterialColor color(1, 0.5, NyCmEntityColor(1, 2, 3));
  switch (channel)
  {
  case 0:
    material->setDiffuse(color, map);
    break;
  case 1:
    material->setSpecular(color, map, 0.7);
    break;
  case 2:
    material->setReflection(map);
    break;
  case 3:
    material->setOpacity(0.4, map);
    break;
  case 4:
    material->setBump(map);
    break;
  default:
    material->setRefraction(1.3, map);
    break;
  }
}

// A material with every scalar field away from its default.
void fillScalars(NyDbMaterial* material)
{
  material->setDescription(NyString(L"polished"));
  material->setAmbient(NyGiMaterialColor(1, 0.3, NyCmEntityColor(11, 22, 33)));
  material->setTranslucence(0.1);
  material->setSelfIllumination(0.2);
  material->setReflectivity(0.3);
  material->setMode(NyGiMaterialTraits::kAdvanced);
  material->setChannelFlags(NyGiMaterialTraits::kUseBump);
  material->setIlluminationModel(NyGiMaterialTraits::kMetalShader);
  material->setColorBleedScale(1.0);
  material->setIndirectBumpScale(2.0);
  material->setReflectanceScale(3.0);
  material->setTransmittanceScale(4.0);
  material->setTwoSided(false);
  material->setLuminanceMode(NyGiMaterialTraits::kEmissionColor);
  material->setLuminance(5.0);
  material->setAnonymous(true);
  material->setGlobalIllumination(NyGiMaterialTraits::kGlobalIlluminationCast);
  material->setFinalGather(NyGiMaterialTraits::kFinalGatherReceive);
}

void expectScalars(const NyDbMaterial* material)
{
  NyGiMaterialColor ambient;
  material->ambient(ambient);
  EXPECT_EQ(NyGiMaterialColor(1, 0.3, NyCmEntityColor(11, 22, 33)), ambient);
  EXPECT_EQ(NyString(L"polished"), material->description());
  EXPECT_DOUBLE_EQ(0.1, material->translucence());
  EXPECT_DOUBLE_EQ(0.2, material->selfIllumination());
  EXPECT_DOUBLE_EQ(0.3, material->reflectivity());
  EXPECT_EQ(NyGiMaterialTraits::kAdvanced, material->mode());
  EXPECT_EQ(NyGiMaterialTraits::kUseBump, material->channelFlags());
  EXPECT_EQ(NyGiMaterialTraits::kMetalShader, material->illuminationModel());
  EXPECT_DOUBLE_EQ(1.0, material->colorBleedScale());
  EXPECT_DOUBLE_EQ(2.0, material->indirectBumpScale());
  EXPECT_DOUBLE_EQ(3.0, material->reflectanceScale());
  EXPECT_DOUBLE_EQ(4.0, material->transmittanceScale());
  EXPECT_FALSE(material->twoSided());
  EXPECT_EQ(NyGiMaterialTraits::kEmissionColor, material->luminanceMode());
  EXPECT_DOUBLE_EQ(5.0, material->luminance());
  EXPECT_TRUE(material->anonymous());
  EXPECT_EQ(NyGiMaterialTraits::kGlobalIlluminationCast, material->globalIllumination());
  EXPECT_EQ(NyGiMaterialTraits::kFinalGatherReceive, material->finalGather());
  EXPECT_TRUE(material->hasAdvancedData());
}

struct ChannelCase
{
  const char* name;
  NyGiMaterialMap (*make)();
};

const ChannelCase kMapKinds[] = {
    {"image", [] { return imageMap(L"brick.png", 2, 3); }},
    {"wood", &woodMap},
    {"marble", &marbleMap},
    {"generic", &genericMap},
};

class MaterialTest : public XrecordDrawingTest
{
protected:
  // A new material added to the material dictionary under the name, open for write.
  NyDbMaterialPtr addMaterial(const wchar_t* name)
  {
    NyDbDictionaryPtr dict =
        NyDbDictionary::cast(db->getMaterialDictionaryId().openObject(NyDb::kForWrite).get());
    NyDbMaterialPtr material = NyDbMaterial::createObject();
    dict->setAt(NyString(name), material.get());
    return material;
  }

  // The items of a record in the material's extension dictionary, as "code:value" texts.
  std::vector<std::string> record(const NyDbMaterial* material, const wchar_t* key)
  {
    std::vector<std::string> items;
    NyDbDictionaryPtr dict =
        NyDbDictionary::cast(material->extensionDictionary().openObject(NyDb::kForRead).get());
    if (dict.isNull()) return items;
    NyDbXrecordPtr xrecord = NyDbXrecord::cast(dict->getAt(NyString(key), NyDb::kForRead).get());
    if (xrecord.isNull()) return items;
    for (NyResBufPtr rb = xrecord->rbChain(db.get()); !rb.isNull(); rb = rb->next())
      items.push_back(std::to_string(rb->restype()));
    return items;
  }
};
} // namespace

TEST_F(MaterialTest, NewDatabaseHasTheBuiltInMaterialsInGreyWithByLayerCurrent)
{
  const NyDbObjectId ids[3] = {db->getMaterialByLayerId(), db->getMaterialByBlockId(),
                               db->getMaterialGlobalId()};
  const wchar_t* names[3] = {L"ByLayer", L"ByBlock", L"Global"};
  NyDbDictionaryPtr dict =
      NyDbDictionary::cast(db->getMaterialDictionaryId(false).openObject(NyDb::kForRead).get());
  ASSERT_FALSE(dict.isNull());
  EXPECT_EQ(3, dict->numEntries());
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(ids[i], dict->getAt(NyString(names[i])));
    NyDbMaterialPtr material = NyDbMaterial::cast(ids[i].openObject(NyDb::kForRead).get());
    ASSERT_FALSE(material.isNull());
    EXPECT_EQ(NyString(names[i]), material->name());
    NyGiMaterialColor ambient;
    material->ambient(ambient);
    EXPECT_EQ(NyGiMaterialColor(0, 1.0, NyCmEntityColor(128, 128, 128)), ambient);
  }
  EXPECT_EQ(ids[0], db->getCMATERIAL());
}

TEST_F(MaterialTest, ErasedBuiltInMaterialIsAddedAgainWithTheConstructorColours)
{
  const NyDbObjectId global = db->getMaterialGlobalId();
  {
    NyDbObjectPtr material = global.openObject(NyDb::kForWrite);
    ASSERT_EQ(eOk, material->erase());
  }
  const NyDbObjectId again = db->getMaterialGlobalId();
  ASSERT_NE(global, again);
  NyDbMaterialPtr material = NyDbMaterial::cast(again.openObject(NyDb::kForRead).get());
  NyGiMaterialColor ambient;
  material->ambient(ambient);
  EXPECT_EQ(NyGiMaterialColor(), ambient);
  EXPECT_EQ(NyString(L"Global"), material->name());
}

TEST_F(MaterialTest, NewMaterialDefaultsAndWhichSettersMarkAdvancedData)
{
  NyDbMaterialPtr material = NyDbMaterial::createObject();
  EXPECT_EQ(NyString(), material->name());
  for (int channel = 0; channel < 6; ++channel)
    EXPECT_EQ(channel == 5 ? 0 : 1, channelMap(material.get(), channel).source()) << channel;
  EXPECT_DOUBLE_EQ(0.5, material->gloss());
  EXPECT_EQ(NyGiMaterialTraits::kUseAll, material->channelFlags());
  EXPECT_EQ(NyGiMaterialTraits::kGlobalIlluminationCastAndReceive, material->globalIllumination());

  struct SetterCase
  {
    const char* name;
    void (*set)(NyDbMaterial*);
    bool advanced;
  };
  const SetterCase cases[] = {
      {"gloss", [](NyDbMaterial* m) { m->setGloss(0.5); }, false},
      {"translucence", [](NyDbMaterial* m) { m->setTranslucence(0.0); }, false},
      {"mode", [](NyDbMaterial* m) { m->setMode(NyGiMaterialTraits::kRealistic); }, false},
      {"channel flags", [](NyDbMaterial* m) { m->setChannelFlags(NyGiMaterialTraits::kUseAll); },
       false},
      {"colour bleed", [](NyDbMaterial* m) { m->setColorBleedScale(100.0); }, true},
      {"two-sided", [](NyDbMaterial* m) { m->setTwoSided(true); }, true},
      {"luminance", [](NyDbMaterial* m) { m->setLuminance(0.0); }, true},
      {"anonymous", [](NyDbMaterial* m) { m->setAnonymous(false); }, true},
      {"final gather",
       [](NyDbMaterial* m) { m->setFinalGather(NyGiMaterialTraits::kFinalGatherCastAndReceive); },
       true},
  };
  for (const SetterCase& c : cases)
  {
    NyDbMaterialPtr fresh = NyDbMaterial::createObject();
    c.set(fresh.get());
    EXPECT_EQ(c.advanced, fresh->hasAdvancedData()) << c.name;
  }
}

TEST_F(MaterialTest, RenamingRenamesTheDictionaryEntryAndRefusesATakenKey)
{
  NyDbMaterialPtr material = addMaterial(L"Steel");
  EXPECT_EQ(NyString(L"Steel"), material->name());
  EXPECT_EQ(eOk, material->setName(NyString(L"Iron")));
  EXPECT_EQ(NyString(L"Iron"), material->name());
  EXPECT_EQ(eInvalidKey, material->setName(NyString(L"Global")));
  EXPECT_EQ(NyString(L"Iron"), material->name());
}

TEST_F(MaterialTest, TheCurrentMaterialCannotBeErasedButGlobalCan)
{
  NyDbObjectPtr byLayer = db->getMaterialByLayerId().openObject(NyDb::kForWrite);
  EXPECT_EQ(eCannotBeErasedByCaller, byLayer->erase());
  EXPECT_FALSE(byLayer->isErased());
  byLayer = nullptr;
  NyDbObjectPtr global = db->getMaterialGlobalId().openObject(NyDb::kForWrite);
  EXPECT_EQ(eOk, global->erase());
}

TEST_F(MaterialTest, DrawingAttributesMarkByBlockAndByLayerAndTheGlobalFactor)
{
  struct Case
  {
    NyDbObjectId id;
    NyUInt32 flags;
    double factor;
  };
  NyDbMaterialPtr steel = addMaterial(L"Steel");
  const NyDbObjectId steelId = steel->objectId();
  steel = nullptr;
  const Case cases[] = {{db->getMaterialByBlockId(), 0x20000, 0.96},
                        {db->getMaterialByLayerId(), 0x40000, 0.96},
                        {db->getMaterialGlobalId(), 0, -0.1},
                        {steelId, 0, 0.96}};
  for (const Case& c : cases)
  {
    NyDbMaterialPtr material = NyDbMaterial::cast(c.id.openObject(NyDb::kForRead).get());
    Traits traits;
    EXPECT_EQ(c.flags, material->setAttributes(&traits))
        << static_cast<const char*>(material->name());
    EXPECT_DOUBLE_EQ(c.factor, traits.material.globalFactor)
        << static_cast<const char*>(material->name());
  }
}

TEST_F(MaterialTest, DrawingAttributesHandTheApiMapsToTheTraits)
{
  NyDbMaterialPtr material = addMaterial(L"Wood");
  material->setDiffuse(NyGiMaterialColor(), woodMap());
  // A save for an old version empties the stored diffuse map; the traits keep the API map.
  material->materialImpl()->decomposeForSave(material.get(), 0, NyDb::kDHL_1009);
  Traits traits;
  material->setAttributes(&traits);
  EXPECT_EQ(woodMap(), traits.material.diffuse);
}

// DWG copy and DXF round trips through in-memory filers keep every field of every channel.
TEST_F(MaterialTest, InMemoryFilersKeepEveryFieldOfEveryChannel)
{
  for (const ChannelCase& kind : kMapKinds)
    for (int channel = 0; channel < 6; ++channel)
      for (bool dxf : {false, true})
      {
        SCOPED_TRACE(std::string(kind.name) + " channel " + std::to_string(channel) +
                     (dxf ? " DXF" : " DWG"));
        NyDbMaterialPtr source = NyDbMaterial::createObject();
        fillScalars(source.get());
        setChannelMap(source.get(), channel, kind.make());
        NyDbMaterialPtr copy = NyDbMaterial::createObject();
        if (dxf)
        {
          NyDbXrecordPtr xrecord = NyDbXrecordPtr(new NyDbXrecord(), kNyRxObjAttach);
          {
            ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kCopyFiler, NyDb::kDHL_CURRENT);
            source->dxfOutFields(&out);
            out.flush();
          }
          ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kCopyFiler, NyDb::kDHL_CURRENT);
          ASSERT_EQ(eOk, copy->dxfInFields(&in));
        }
        else
        {
          NyStaticRxObject<NyDbDwgCopyFiler> filer;
          source->dwgOutFields(&filer);
          filer.rewind();
          ASSERT_EQ(eOk, copy->dwgInFields(&filer));
        }
        expectScalars(copy.get());
        for (int c = 0; c < 6; ++c)
          EXPECT_EQ(channelMap(source.get(), c), channelMap(copy.get(), c)) << "channel " << c;
      }
}

TEST_F(MaterialTest, DwgFileFilerKeepsOneTilingAndDropsInMemoryFields)
{
  NyDbMaterialPtr source = NyDbMaterial::createObject();
  fillScalars(source.get());
  source->setBump(imageMap(L"bump.png", 2, 3));
  for (int version : {int(NyDb::kDHL_1800), int(NyDb::kDHL_1021)})
  {
    SCOPED_TRACE(version);
    TestDwgFiler filer;
    filer.control.version = version;
    source->dwgOutFields(&filer);
    filer.rewind();
    NyDbMaterialPtr copy = NyDbMaterial::createObject();
    ASSERT_EQ(eOk, copy->dwgInFields(&filer));
    NyDbMaterialImpl* read = copy->materialImpl();
    const NyGiMapper& mapper = read->m_storedMaps[NyDbMaterialImpl::kBump].mapper();
    EXPECT_EQ(2, mapper.uTiling());
    EXPECT_EQ(2, mapper.vTiling());
    EXPECT_EQ(NyString(L"bump.png"), read->m_storedMaps[NyDbMaterialImpl::kBump].sourceFileName());
    EXPECT_FALSE(read->m_advancedData);
    EXPECT_DOUBLE_EQ(version > NyDb::kDHL_1800 ? 0.3 : 0.0, read->m_reflectivity);
  }
}

TEST_F(MaterialTest, DxfFileOfANewMaterialHoldsOnlyTheGroupsThatDifferFromTheirDefaults)
{
  struct Case
  {
    int version;
    std::vector<int> groups;
  };
  const Case cases[] = {{NyDb::kDHL_1021, {100, 1, 72, 94}}, {NyDb::kDHL_1800, {100, 1}}};
  for (const Case& c : cases)
  {
    NyDbMaterialPtr material = NyDbMaterial::createObject();
    material->setName(NyString(L"Plain"));
    NyDbXrecordPtr xrecord = NyDbXrecordPtr(new NyDbXrecord(), kNyRxObjAttach);
    ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, c.version);
    material->dxfOutFields(&out);
    out.flush();
    const std::vector<int> groups = groupsFrom(xrecord.get(), db.get(), L"AcDbMaterial");
    EXPECT_EQ(c.groups, groups) << "version " << c.version;
  }
}

TEST_F(MaterialTest, DxfFileReadKeepsADiffuseWoodTextureFromAC1021On)
{
  NyDbMaterialPtr source = NyDbMaterial::createObject();
  source->setDiffuse(NyGiMaterialColor(), woodMap());
  source->setSpecular(NyGiMaterialColor(), imageMap(L"spec.png", 4, 4), 0.5);
  NyDbXrecordPtr xrecord = NyDbXrecordPtr(new NyDbXrecord(), kNyRxObjAttach);
  {
    ChosenDxfFiler out(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1021);
    source->dxfOutFields(&out);
    out.flush();
  }
  ChosenDxfFiler in(xrecord.get(), db.get(), NyDb::kFileFiler, NyDb::kDHL_1021);
  NyDbMaterialPtr copy = NyDbMaterial::createObject();
  ASSERT_EQ(eOk, copy->dxfInFields(&in));
  const NyDbMaterialImpl* read = copy->materialImpl();
  EXPECT_EQ(woodMap(), read->m_storedMaps[NyDbMaterialImpl::kDiffuse]);
  EXPECT_EQ(imageMap(L"spec.png", 4, 4), read->m_storedMaps[NyDbMaterialImpl::kSpecular]);
}

TEST_F(MaterialTest, SaveMovesWhatTheFileCannotHoldIntoRecordsAndLoadTakesItBack)
{
  NyDbMaterialPtr material = addMaterial(L"Stone");
  fillScalars(material.get());
  material->setSpecular(NyGiMaterialColor(), marbleMap(), 0.5);
  material->setBump(imageMap(L"bump.png", 2, 3));
  material->setReflection(genericMap());
  NyDbMaterialImpl* impl = material->materialImpl();
  impl->decomposeForSave(material.get(), 0, NyDb::kDHL_1021);

  const std::vector<std::string> specular = record(material.get(), L"SPECULAR");
  EXPECT_EQ((std::vector<std::string>{"300", "77", "277", "280", "145", "97", "281", "146", "98",
                                      "147", "148"}),
            specular);
  EXPECT_EQ((std::vector<std::string>{"270", "271"}), record(material.get(), L"BUMPTILE"));
  EXPECT_FALSE(record(material.get(), L"REFLECTION").empty());
  EXPECT_EQ(10u, record(material.get(), L"ADVMATERIAL").size());
  EXPECT_TRUE(record(material.get(), NyDbNames::kXrecRoundTrip).empty());
  EXPECT_EQ(1, impl->m_storedMaps[NyDbMaterialImpl::kSpecular].source());
  EXPECT_EQ(nullptr, impl->m_storedMaps[NyDbMaterialImpl::kSpecular].texture());

  // A load starts from the file form: the API maps and the advanced values are what the file
  // gave, and the file carries one tiling.
  const NyGiMaterialMap specularSet = marbleMap();
  for (int c = 0; c < 6; ++c)
    impl->m_apiMaps[c] = impl->m_storedMaps[c];
  impl->m_storedMaps[NyDbMaterialImpl::kBump].mapper().setVTiling(2);
  impl->m_advancedData = false;
  impl->m_colorBleedScale = 100.0;
  impl->composeForLoad(material.get(), 0, NyDb::kDHL_1021, nullptr);
  EXPECT_EQ(specularSet, channelMap(material.get(), 1));
  EXPECT_EQ(2, channelMap(material.get(), 1).source());
  EXPECT_EQ(imageMap(L"bump.png", 2, 3), channelMap(material.get(), 4));
  EXPECT_EQ(genericMap(), channelMap(material.get(), 2));
  expectScalars(material.get());
  EXPECT_TRUE(material->extensionDictionary().isNull());
}

TEST_F(MaterialTest, OldVersionSaveKeepsTheDiffuseWoodInTheRoundTripRecord)
{
  NyDbMaterialPtr material = addMaterial(L"Oak");
  material->setDiffuse(NyGiMaterialColor(), woodMap());
  material->setTranslucence(0.25);
  material->setReflectivity(0.75);
  NyDbMaterialImpl* impl = material->materialImpl();
  impl->decomposeForSave(material.get(), 0, NyDb::kDHL_1800);
  EXPECT_TRUE(record(material.get(), L"DIFFUSE").empty());
  const std::vector<std::string> roundTrip = record(material.get(), NyDbNames::kXrecRoundTrip);
  EXPECT_EQ((std::vector<std::string>{"102", "148", "149", "149", "93",  "94",  "282", "72",
                                      "277", "278", "140", "95",  "279", "141", "96",  "142",
                                      "143", "144", "77",  "171", "175", "179", "273"}),
            roundTrip);
  EXPECT_EQ(1, impl->m_storedMaps[NyDbMaterialImpl::kDiffuse].source());
  EXPECT_EQ(nullptr, impl->m_storedMaps[NyDbMaterialImpl::kDiffuse].texture());

  // The AC1018 file carries none of these: the load takes them from the record.
  impl->m_translucence = 0.0;
  impl->m_reflectivity = 0.0;
  for (int c = 0; c < 6; ++c)
    impl->m_apiMaps[c] = NyGiMaterialMap();
  impl->composeForLoad(material.get(), 0, NyDb::kDHL_1800, nullptr);
  EXPECT_DOUBLE_EQ(0.25, material->translucence());
  EXPECT_DOUBLE_EQ(0.75, material->reflectivity());
  EXPECT_EQ(woodMap(), channelMap(material.get(), 0));
  EXPECT_TRUE(material->extensionDictionary().isNull());
}

TEST_F(MaterialTest, MalformedRoundTripRecordIsKeptAndStopsTheLoad)
{
  NyDbMaterialPtr material = addMaterial(L"Broken");
  NyDbXrecordPtr xrecord =
      material->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
  NyResBufPtr head = NyResBuf::newRb(102);
  head->setString(NyString(L"MATERIAL"));
  NyResBufPtr wrong = NyResBuf::newRb(93);
  wrong->setInt32(1);
  head->setNext(wrong.get());
  xrecord->setFromRbChain(head.get(), db.get());
  xrecord = nullptr;
  material->materialImpl()->composeForLoad(material.get(), 0, NyDb::kDHL_1800, nullptr);
  EXPECT_EQ(2u, record(material.get(), NyDbNames::kXrecRoundTrip).size());
}

TEST_F(MaterialTest, SaveToAC1009DropsProceduralTexturesAndWritesNoRecord)
{
  NyDbMaterialPtr material = addMaterial(L"Old");
  material->setSpecular(NyGiMaterialColor(), marbleMap(), 0.5);
  material->setBump(imageMap(L"b.png", 2, 3));
  material->setLuminance(1.0);
  NyDbMaterialImpl* impl = material->materialImpl();
  impl->decomposeForSave(material.get(), 0, NyDb::kDHL_1009);
  EXPECT_TRUE(material->extensionDictionary().isNull());
  EXPECT_EQ(nullptr, impl->m_storedMaps[NyDbMaterialImpl::kSpecular].texture());
  EXPECT_EQ(marbleMap(), channelMap(material.get(), 1));
}

TEST_F(MaterialTest, DrawingContextFindsMaterialsByNameAndHandle)
{
  NyStaticRxObject<NyGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  const NyDbObjectId global = db->getMaterialGlobalId();
  EXPECT_EQ(global.stub(), context.materialIdByName(nullptr, NyString(L"Global")));
  EXPECT_EQ(global.stub(), context.materialIdByHandle(nullptr, global.getHandle()));
  EXPECT_EQ(global.stub(), context.materialIdByHandle(db.get(), global.getHandle()));
  EXPECT_EQ(nullptr, context.materialIdByHandle(nullptr, db->getLayerZeroId().getHandle()));
  EXPECT_EQ(nullptr, context.materialIdByHandle(nullptr, 0));
  context.setDatabase(nullptr);
  EXPECT_EQ(nullptr, context.materialIdByHandle(nullptr, global.getHandle()));
}

TEST_F(MaterialTest, BaseProtocolAnswersNameAndWhetherAMaterialIsBuiltIn)
{
  NyDbMaterialPtr steel = addMaterial(L"Steel");
  NyDbMaterialPtr global =
      NyDbMaterial::cast(db->getMaterialGlobalId().openObject(NyDb::kForRead).get());
  NyDbMaterialPtr loose = NyDbMaterial::createObject();
  NyDbBaseMaterialPE* pe =
      static_cast<NyDbBaseMaterialPE*>(global->queryX(NyDbBaseMaterialPE::desc()));
  ASSERT_NE(nullptr, pe);
  EXPECT_EQ(NyString(L"Global"), pe->getName(global.get()));
  EXPECT_EQ(NyString(L"Steel"), pe->getName(steel.get()));
  EXPECT_EQ(NyString(), pe->getName(nullptr));
  EXPECT_TRUE(pe->isDefaultMaterial(global.get()));
  EXPECT_FALSE(pe->isDefaultMaterial(steel.get()));
  EXPECT_FALSE(pe->isDefaultMaterial(loose.get()));
  EXPECT_FALSE(pe->isDefaultMaterial(nullptr));
}
