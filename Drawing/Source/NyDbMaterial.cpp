// NyDbMaterial: the material object's properties, its drawing attributes, DWG and DXF filing,
// the extension-dictionary records of a file save and load, and the built-in materials.
#include "NyDbMaterial.h"

#include "NyDbDatabase.h"
#include "NyDbDatabaseImpl.h"
#include "NyDbDictionary.h"
#include "NyDbDwgFiler.h"
#include "NyDbFileNames.h"
#include "NyDbFiler.h"
#include "NyDbHostAppServices.h"
#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"
#include "Gi/NyGiSubEntityTraits.h"
#include "NyCmColor.h"
#include "NyResBuf.h"

#include <functional>

namespace
{
NyRxObjectPtr makeMaterial()
{
  return NyRxObjectPtr(
      static_cast<NyRxObject*>(new NyObjectWithImpl<NyDbMaterial, NyDbMaterialImpl>()),
      kNyRxObjAttach);
}
} // namespace

NY_DEFINE_RTTI_MEMBERS(NyDbMaterial, NyDbObject)
NyRxObjectPtr NyDbMaterial::pseudoConstructor()
{
  return makeMaterial();
}
NY_DB_DEFINE_INIT_MEMBERS(NyDbMaterial, NyDbObject, L"AcDbMaterial", &makeMaterial, NyDb::kDHL_1015,
                          14, 0x481, L"MATERIAL", L"VuduvuROZ Classes", 0x180)

namespace
{
typedef NyDbMaterialImpl::Channel Channel;
const int kChannels = NyDbMaterialImpl::kChannelCount;

// DXF groups of each channel's map.
struct MapCodes
{
  int blend, source, file, projection, tiling, autoTransform, transform;
};
const MapCodes kMapCodes[kChannels] = {
    {42, 72, 3, 73, 74, 75, 43},       {46, 77, 4, 78, 79, 170, 47},
    {48, 171, 6, 172, 173, 174, 49},   {141, 175, 7, 176, 177, 178, 142},
    {143, 179, 8, 270, 271, 272, 144}, {146, 273, 9, 274, 275, 276, 147}};

bool isFileFiler(const NyDbFiler* filer)
{
  return filer->filerType() == NyDb::kFileFiler;
}

int channelOf(int code, int MapCodes::*field)
{
  for (int channel = 0; channel < kChannels; ++channel)
    if (kMapCodes[channel].*field == code) return channel;
  return -1;
}

NyCmEntityColor colorFromWord(NyUInt32 word)
{
  return NyCmEntityColor::fromWord(word);
}

// ----- DWG forms -----

void dwgOutColor(NyDbDwgFiler* filer, const NyGiMaterialColor& color)
{
  filer->wrInt8(static_cast<NyInt8>(color.method()));
  filer->wrDouble(color.factor());
  if (color.method() == NyGiMaterialColor::kOverride)
    filer->wrInt32(static_cast<NyInt32>(color.color().color()));
}

void dwgInColor(NyDbDwgFiler* filer, NyGiMaterialColor& color)
{
  color.setMethod(filer->rdInt8());
  color.setFactor(filer->rdDouble());
  if (color.method() == NyGiMaterialColor::kOverride)
    color.setColor(colorFromWord(static_cast<NyUInt32>(filer->rdInt32())));
}

void dwgOutVariant(NyDbDwgFiler* filer, const NyGiVariant& value)
{
  filer->wrInt16(static_cast<NyInt16>(value.type()));
  switch (value.type())
  {
  case NyGiVariant::kBoolean:
    filer->wrBool(value.asBoolean());
    break;
  case NyGiVariant::kInt:
    filer->wrInt16(static_cast<NyInt16>(value.asInt()));
    break;
  case NyGiVariant::kDouble:
    filer->wrDouble(value.asDouble());
    break;
  case NyGiVariant::kColor:
  {
    NyCmColor color;
    color.setColor(value.asColor().color());
    color.dwgOut(filer);
    break;
  }
  case NyGiVariant::kString:
    filer->wrString(value.asString());
    break;
  case NyGiVariant::kTable:
  {
    // Undefined elements are left out, and the count says how many were written.
    NyInt16 count = 0;
    NyString key;
    for (NyUInt32 i = 0; i < value.elementCount(); ++i)
      if (value.getElementAt(static_cast<int>(i), key)->type() != NyGiVariant::kUndefined) ++count;
    filer->wrInt16(count);
    for (NyUInt32 i = 0; i < value.elementCount(); ++i)
    {
      const NyGiVariant* element = value.getElementAt(static_cast<int>(i), key);
      if (element->type() == NyGiVariant::kUndefined) continue;
      filer->wrString(key);
      dwgOutVariant(filer, *element);
    }
    break;
  }
  default:
    break;
  }
}

NyGiVariantPtr newVariant()
{
  return NyGiVariantPtr(NyGiVariant::cast(NyGiVariant::desc()->create().get()));
}

void dwgInVariant(NyDbDwgFiler* filer, NyGiVariant& value)
{
  switch (filer->rdInt16())
  {
  case NyGiVariant::kBoolean:
    value.setBoolean(filer->rdBool());
    break;
  case NyGiVariant::kInt:
    value.setInt(filer->rdInt16());
    break;
  case NyGiVariant::kDouble:
    value.setDouble(filer->rdDouble());
    break;
  case NyGiVariant::kColor:
  {
    NyCmColor color;
    color.dwgIn(filer);
    value.setColor(color.entityColor());
    break;
  }
  case NyGiVariant::kString:
    value.setString(filer->rdString());
    break;
  case NyGiVariant::kTable:
  {
    const NyInt16 count = filer->rdInt16();
    for (NyInt16 i = 0; i < count; ++i)
    {
      const NyString key = filer->rdString();
      NyGiVariantPtr element = newVariant();
      dwgInVariant(filer, *element);
      value.setElement(key, *element);
    }
    break;
  }
  default:
    break;
  }
}

// An empty name read for a map without texture leaves it without one.
void setFileName(NyGiMaterialMap& map, const NyString& name)
{
  if (!name.isEmpty() || map.texture()) map.setSourceFileName(name);
}

void dwgOutMapper(NyDbDwgFiler* filer, const NyGiMapper& mapper, bool fileFiler)
{
  filer->wrInt8(static_cast<NyInt8>(mapper.projection()));
  filer->wrInt8(static_cast<NyInt8>(mapper.uTiling()));
  if (!fileFiler) filer->wrInt8(static_cast<NyInt8>(mapper.vTiling()));
  filer->wrInt8(static_cast<NyInt8>(mapper.autoTransform()));
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(mapper.transform()(row, column));
}

void dwgInMapper(NyDbDwgFiler* filer, NyGiMapper& mapper, bool fileFiler)
{
  mapper.setProjection(filer->rdInt8());
  mapper.setUTiling(filer->rdInt8());
  mapper.setVTiling(fileFiler ? mapper.uTiling() : filer->rdInt8());
  mapper.setAutoTransform(filer->rdInt8());
  NyGeMatrix3d transform;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      transform(row, column) = filer->rdDouble();
  mapper.setTransform(transform);
}

void dwgOutMap(NyDbDwgFiler* filer, const NyGiMaterialMap& map)
{
  const bool fileFiler = isFileFiler(filer);
  filer->wrDouble(map.blendFactor());
  dwgOutMapper(filer, map.mapper(), fileFiler);
  filer->wrInt8(static_cast<NyInt8>(map.source()));
  if (map.source() == NyGiMaterialMap::kFile)
    filer->wrString(map.sourceFileName());
  else if (map.source() == NyGiMaterialMap::kProcedural)
  {
    const NyGiProceduralTexture* texture = NyGiProceduralTexture::cast(map.texture());
    // A procedural source without a texture writes a type no reader takes.
    const NyInt16 type = texture ? static_cast<NyInt16>(texture->type()) : NyInt16(-1);
    filer->wrInt16(type);
    if (const NyGiWoodTexture* wood = NyGiWoodTexture::cast(texture))
    {
      dwgOutColor(filer, wood->color1());
      dwgOutColor(filer, wood->color2());
      filer->wrDouble(wood->radialNoise());
      filer->wrDouble(wood->axialNoise());
      filer->wrDouble(wood->grainThickness());
    }
    else if (const NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(texture))
    {
      dwgOutColor(filer, marble->stoneColor());
      dwgOutColor(filer, marble->veinColor());
      filer->wrDouble(marble->veinSpacing());
      filer->wrDouble(marble->veinWidth());
    }
    else if (const NyGiGenericTexture* generic = NyGiGenericTexture::cast(texture))
    {
      if (!fileFiler) dwgOutVariant(filer, generic->definition());
    }
  }
}

void dwgInMap(NyDbDwgFiler* filer, NyGiMaterialMap& map)
{
  const bool fileFiler = isFileFiler(filer);
  map.setBlendFactor(filer->rdDouble());
  dwgInMapper(filer, map.mapper(), fileFiler);
  map.setSource(filer->rdInt8());
  if (map.source() == NyGiMaterialMap::kFile)
    setFileName(map, filer->rdString());
  else if (map.source() == NyGiMaterialMap::kProcedural)
  {
    NyGiMaterialTexturePtr texture;
    switch (filer->rdInt16())
    {
    case NyGiProceduralTexture::kWood:
    {
      NySmartPtr<NyGiWoodTexture> wood = nyGiCreateTexture<NyGiWoodTexture>();
      NyGiMaterialColor color;
      dwgInColor(filer, color);
      wood->setColor1(color);
      dwgInColor(filer, color);
      wood->setColor2(color);
      wood->setRadialNoise(filer->rdDouble());
      wood->setAxialNoise(filer->rdDouble());
      wood->setGrainThickness(filer->rdDouble());
      texture = wood.get();
      break;
    }
    case NyGiProceduralTexture::kMarble:
    {
      NySmartPtr<NyGiMarbleTexture> marble = nyGiCreateTexture<NyGiMarbleTexture>();
      NyGiMaterialColor color;
      dwgInColor(filer, color);
      marble->setStoneColor(color);
      dwgInColor(filer, color);
      marble->setVeinColor(color);
      marble->setVeinSpacing(filer->rdDouble());
      marble->setVeinWidth(filer->rdDouble());
      texture = marble.get();
      break;
    }
    case NyGiProceduralTexture::kGeneric:
      if (!fileFiler)
      {
        NySmartPtr<NyGiGenericTexture> generic = nyGiCreateTexture<NyGiGenericTexture>();
        NyGiVariantPtr definition = newVariant();
        dwgInVariant(filer, *definition);
        generic->setDefinition(*definition);
        texture = generic.get();
      }
      break;
    default:
      break;
    }
    map.setTexture(texture.get());
  }
}

// ----- DXF forms -----

void dxfOutColor(NyDbDxfFiler* filer, const NyGiMaterialColor& color, int methodCode,
                 int factorCode, int colorCode)
{
  filer->wrInt16Opt(methodCode, static_cast<NyInt16>(color.method()), 0);
  filer->wrDoubleOpt(factorCode, color.factor(), 1.0);
  if (color.method() == NyGiMaterialColor::kOverride)
    filer->wrInt32(colorCode, static_cast<NyInt32>(color.color().color()));
}

// Procedural colours are written whole so that readers can take them by position.
void dxfOutTextureColor(NyDbDxfFiler* filer, const NyGiMaterialColor& color, int methodCode,
                        bool byte, int factorCode, int colorCode)
{
  if (byte)
    filer->wrUInt8(methodCode, static_cast<NyUInt8>(color.method()));
  else
    filer->wrUInt16(methodCode, static_cast<NyUInt16>(color.method()));
  filer->wrDouble(factorCode, color.factor());
  filer->wrInt32(colorCode, static_cast<NyInt32>(color.color().color()));
}

void dxfOutVariant(NyDbDxfFiler* filer, const NyGiVariant& value)
{
  switch (value.type())
  {
  case NyGiVariant::kBoolean:
    filer->wrBool(291, value.asBoolean());
    break;
  case NyGiVariant::kInt:
    filer->wrInt16(271, static_cast<NyInt16>(value.asInt()));
    break;
  case NyGiVariant::kDouble:
    filer->wrDouble(469, value.asDouble());
    break;
  case NyGiVariant::kColor:
  {
    NyCmColor color;
    color.setColor(value.asColor().color());
    color.dxfOut(filer, 0);
    filer->wrBool(291, false);
    break;
  }
  case NyGiVariant::kString:
    filer->wrString(301, value.asString());
    break;
  case NyGiVariant::kTable:
  {
    NyString key;
    for (NyUInt32 i = 0; i < value.elementCount(); ++i)
    {
      const NyGiVariant* element = value.getElementAt(static_cast<int>(i), key);
      if (element->type() == NyGiVariant::kUndefined) continue;
      filer->wrString(300, key);
      dxfOutVariant(filer, *element);
    }
    filer->wrBool(292, false);
    break;
  }
  default:
    break;
  }
}

void dxfInVariant(NyDbDxfFiler* filer, NyGiVariant& value)
{
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    switch (code)
    {
    case 300:
    {
      NyString key;
      filer->rdString(key);
      NyGiVariantPtr element = newVariant();
      dxfInVariant(filer, *element);
      value.setElement(key, *element);
      break;
    }
    case 62:
    case 420:
    case 430:
    {
      filer->pushBackItem();
      NyCmColor color;
      color.dxfIn(filer, 0);
      value.setColor(color.entityColor());
      if (!filer->atEndOfSubclass()) filer->nextItem();
      return;
    }
    case 469:
      value.setDouble(filer->rdDouble());
      return;
    case 301:
      value.setString(filer->rdString());
      return;
    case 271:
      value.setInt(filer->rdInt16());
      return;
    case 291:
      value.setBoolean(filer->rdBool());
      return;
    case 292:
      return;
    default:
      break;
    }
  }
}

void dxfOutProcedural(NyDbDxfFiler* filer, const NyGiProceduralTexture* texture, int channel,
                      bool fileFiler)
{
  if (!fileFiler)
  {
    filer->wrBool(292, true);
    filer->wrInt16(277, static_cast<NyInt16>(channel));
  }
  filer->wrInt16Opt(277, static_cast<NyInt16>(texture->type()), -1);
  if (const NyGiWoodTexture* wood = NyGiWoodTexture::cast(texture))
  {
    dxfOutTextureColor(filer, wood->color1(), 278, false, 460, 95);
    dxfOutTextureColor(filer, wood->color2(), 279, false, 461, 96);
    filer->wrDouble(462, wood->radialNoise());
    filer->wrDouble(463, wood->axialNoise());
    filer->wrDouble(464, wood->grainThickness());
  }
  else if (const NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(texture))
  {
    dxfOutTextureColor(filer, marble->stoneColor(), 280, true, 465, 97);
    dxfOutTextureColor(filer, marble->veinColor(), 281, true, 466, 98);
    filer->wrDouble(466, marble->veinSpacing());
    filer->wrDouble(467, marble->veinWidth());
  }
  else if (const NyGiGenericTexture* generic = NyGiGenericTexture::cast(texture))
    dxfOutVariant(filer, generic->definition());
}

void dxfOutMap(NyDbDxfFiler* filer, const NyGiMaterialMap& map, int channel, int version)
{
  const MapCodes& codes = kMapCodes[channel];
  const bool fileFiler = isFileFiler(filer);
  filer->wrDoubleOpt(codes.blend, map.blendFactor(), 1.0);
  const NyInt16 source = static_cast<NyInt16>(map.source());
  if (channel == NyDbMaterialImpl::kDiffuse && version > NyDb::kDHL_1800)
    filer->wrInt16(codes.source, source);
  else
    filer->wrInt16Opt(codes.source, source, channel == NyDbMaterialImpl::kRefraction ? 0 : 1);
  filer->wrStringOpt(codes.file, map.sourceFileName());
  const NyGiMapper& mapper = map.mapper();
  filer->wrInt16Opt(codes.projection, static_cast<NyInt16>(mapper.projection()), 1);
  if (fileFiler)
    filer->wrInt16Opt(codes.tiling, static_cast<NyInt16>(mapper.uTiling()), 1);
  else if (mapper.uTiling() == mapper.vTiling())
  {
    filer->wrInt16Opt(codes.tiling, static_cast<NyInt16>(mapper.uTiling()), 1);
    filer->wrInt16Opt(codes.tiling, static_cast<NyInt16>(mapper.vTiling()), 1);
  }
  else
  {
    filer->wrInt16(codes.tiling, static_cast<NyInt16>(mapper.uTiling()));
    filer->wrInt16(codes.tiling, static_cast<NyInt16>(mapper.vTiling()));
  }
  filer->wrInt16Opt(codes.autoTransform, static_cast<NyInt16>(mapper.autoTransform()), 1);
  if (!mapper.transform().isEqualTo(NyGeMatrix3d::identityMatrix))
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 4; ++column)
        filer->wrDouble(codes.transform, mapper.transform()(row, column));
  const NyGiProceduralTexture* texture = NyGiProceduralTexture::cast(map.texture());
  const bool carries = channel == NyDbMaterialImpl::kDiffuse
                           ? (version > NyDb::kDHL_1800 || !fileFiler)
                           : !fileFiler;
  if (texture && carries) dxfOutProcedural(filer, texture, channel, fileFiler);
}

NyGiMaterialColor readDxfTextureColor(NyDbDxfFiler* filer, bool byte)
{
  NyGiMaterialColor color;
  color.setMethod(byte ? filer->rdUInt8() : filer->rdUInt16());
  filer->nextItem();
  color.setFactor(filer->rdDouble());
  filer->nextItem();
  color.setColor(colorFromWord(filer->rdUInt32()));
  return color;
}

// The procedural texture that starts at the current group 277 (file filers) or after the
// channel index of group 292 (in-memory filers).
void dxfInProcedural(NyDbDxfFiler* filer, NyGiMaterialMap& map, bool fileFiler)
{
  if (!fileFiler)
  {
    if (filer->atEndOfSubclass()) return;
    filer->nextItem();
    if (filer->rdInt16() == -1) return;
  }
  NyGiMaterialTexturePtr texture;
  switch (filer->rdInt16())
  {
  case NyGiProceduralTexture::kWood:
  {
    NySmartPtr<NyGiWoodTexture> wood = nyGiCreateTexture<NyGiWoodTexture>();
    if (!fileFiler)
    {
      filer->nextItem();
      wood->setColor1(readDxfTextureColor(filer, false));
      filer->nextItem();
      wood->setColor2(readDxfTextureColor(filer, false));
      filer->nextItem();
      wood->setRadialNoise(filer->rdDouble());
      filer->nextItem();
      wood->setAxialNoise(filer->rdDouble());
      filer->nextItem();
      wood->setGrainThickness(filer->rdDouble());
    }
    texture = wood.get();
    break;
  }
  case NyGiProceduralTexture::kMarble:
  {
    NySmartPtr<NyGiMarbleTexture> marble = nyGiCreateTexture<NyGiMarbleTexture>();
    if (!fileFiler)
    {
      filer->nextItem();
      marble->setStoneColor(readDxfTextureColor(filer, true));
      filer->nextItem();
      marble->setVeinColor(readDxfTextureColor(filer, true));
      filer->nextItem();
      marble->setVeinSpacing(filer->rdDouble());
      filer->nextItem();
      marble->setVeinWidth(filer->rdDouble());
    }
    texture = marble.get();
    break;
  }
  case NyGiProceduralTexture::kGeneric:
    if (!fileFiler)
    {
      NySmartPtr<NyGiGenericTexture> generic = nyGiCreateTexture<NyGiGenericTexture>();
      NyGiVariantPtr definition = newVariant();
      dxfInVariant(filer, *definition);
      generic->setDefinition(*definition);
      texture = generic.get();
    }
    break;
  default:
    break;
  }
  map.setTexture(texture.get());
}

template <class T> T* diffuseTexture(NyDbMaterialImpl* record)
{
  T* texture = T::cast(record->m_storedMaps[NyDbMaterialImpl::kDiffuse].texture());
  if (!texture) throw NyError(eNullObjectPointer);
  return texture;
}

// ----- Extension-dictionary records -----

// The xrecord filer with the subclass tests that the definition-tree reader asks.
class RecordFiler : public NyStaticRxObject<NyDbXrecDxfFiler>
{
public:
  RecordFiler(NyDbXrecord* xrecord, NyDbDatabase* database)
      : NyStaticRxObject<NyDbXrecDxfFiler>(xrecord, database)
  {
  }
  bool atEndOfSubclass() override
  {
    if (atEOF()) return true;
    const int code = nextItem();
    pushBackItem();
    return code == 0 || code == 100 || code == 101 || code == 1001;
  }
};

NyString tileKey(int channel)
{
  return NyString(nyDbMaterialChannelName(channel)) + NyString(NyDbNames::kMaterialTileSuffix);
}

void removeRecord(NyDbObject* object, const NyString& key)
{
  const NyDbObjectId dictId = object->extensionDictionary();
  if (dictId.isNull()) return;
  NyDbDictionaryPtr dict = NyDbDictionary::cast(dictId.openObject(NyDb::kForWrite).get());
  if (dict.isNull()) return;
  const NyDbObjectId removed = dict->remove(key);
  if (!removed.isNull())
    if (NyDbObjectPtr gone = removed.openObject(NyDb::kForWrite)) gone->erase();
  dict = nullptr;
  object->releaseExtensionDictionary();
}

// The record under the key opened for read, or null.
NyDbXrecordPtr findRecord(NyDbObject* object, const NyString& key)
{
  const NyDbObjectId dictId = object->extensionDictionary();
  if (dictId.isNull()) return NyDbXrecordPtr();
  NyDbDictionaryPtr dict = NyDbDictionary::cast(dictId.openObject(NyDb::kForRead).get());
  if (dict.isNull()) return NyDbXrecordPtr();
  return NyDbXrecord::cast(dict->getAt(key, NyDb::kForWrite).get());
}

void writeColorRecord(NyDbDxfFiler* filer, const NyGiMaterialColor& color, int methodCode,
                      bool byte, int factorCode, int colorCode)
{
  if (byte)
    filer->wrUInt8(methodCode, static_cast<NyUInt8>(color.method()));
  else
    filer->wrUInt16(methodCode, static_cast<NyUInt16>(color.method()));
  filer->wrDouble(factorCode, color.factor());
  filer->wrUInt32(colorCode, color.color().color());
}

void writeWoodOrMarble(NyDbDxfFiler* filer, const NyGiMaterialTexture* texture)
{
  if (const NyGiWoodTexture* wood = NyGiWoodTexture::cast(texture))
  {
    filer->wrInt16(277, 0);
    writeColorRecord(filer, wood->color1(), 278, false, 140, 95);
    writeColorRecord(filer, wood->color2(), 279, false, 141, 96);
    filer->wrDouble(142, wood->radialNoise());
    filer->wrDouble(143, wood->axialNoise());
    filer->wrDouble(144, wood->grainThickness());
  }
  else if (const NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(texture))
  {
    filer->wrInt16(277, 1);
    writeColorRecord(filer, marble->stoneColor(), 280, true, 145, 97);
    writeColorRecord(filer, marble->veinColor(), 281, true, 146, 98);
    filer->wrDouble(147, marble->veinSpacing());
    filer->wrDouble(148, marble->veinWidth());
  }
}

// Applies one group of a wood or marble texture record; false for a group it does not know.
bool applyTextureGroup(NyGiMaterialTexturePtr& texture, int code, const NyResBuf& item)
{
  NyGiWoodTexture* wood = NyGiWoodTexture::cast(texture.get());
  NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(texture.get());
  auto colorPart = [&](const NyGiMaterialColor& from, int part)
  {
    NyGiMaterialColor color = from;
    if (part == 0)
      color.setMethod(code == 280 || code == 281 ? item.getInt8() & 0xFF
                                                 : item.getInt16() & 0xFFFF);
    if (part == 1) color.setFactor(item.getDouble());
    if (part == 2) color.setColor(colorFromWord(static_cast<NyUInt32>(item.getInt32())));
    return color;
  };
  switch (code)
  {
  case 277:
    if (item.getInt16() == 0)
      texture = nyGiCreateTexture<NyGiWoodTexture>().get();
    else if (item.getInt16() == 1)
      texture = nyGiCreateTexture<NyGiMarbleTexture>().get();
    else
      texture = nullptr;
    return true;
  case 278:
  case 140:
  case 95:
    if (wood) wood->setColor1(colorPart(wood->color1(), code == 278 ? 0 : code == 140 ? 1 : 2));
    return true;
  case 279:
  case 141:
  case 96:
    if (wood) wood->setColor2(colorPart(wood->color2(), code == 279 ? 0 : code == 141 ? 1 : 2));
    return true;
  case 142:
    if (wood) wood->setRadialNoise(item.getDouble());
    return true;
  case 143:
    if (wood) wood->setAxialNoise(item.getDouble());
    return true;
  case 144:
    if (wood) wood->setGrainThickness(item.getDouble());
    return true;
  case 280:
  case 145:
  case 97:
    if (marble)
      marble->setStoneColor(colorPart(marble->stoneColor(), code == 280 ? 0 : code == 145 ? 1 : 2));
    return true;
  case 281:
  case 146:
  case 98:
    if (marble)
      marble->setVeinColor(colorPart(marble->veinColor(), code == 281 ? 0 : code == 146 ? 1 : 2));
    return true;
  case 147:
    if (marble) marble->setVeinSpacing(item.getDouble());
    return true;
  case 148:
    if (marble) marble->setVeinWidth(item.getDouble());
    return true;
  default:
    return false;
  }
}

// The round-trip form of a procedural texture: items appended after `tail`.
void appendItem(NyResBufPtr& tail, int code, const std::function<void(NyResBuf&)>& set)
{
  NyResBufPtr item = NyResBuf::newRb(code);
  set(*item);
  tail->setNext(item.get());
  tail = item;
}

void appendColorItems(NyResBufPtr& tail, const NyGiMaterialColor& color, int methodCode, bool byte,
                      int factorCode, int colorCode)
{
  appendItem(tail, methodCode,
             [&](NyResBuf& rb)
             {
               if (byte)
                 rb.setInt8(static_cast<NyInt8>(color.method()));
               else
                 rb.setInt16(static_cast<NyInt16>(color.method()));
             });
  appendItem(tail, factorCode, [&](NyResBuf& rb) { rb.setDouble(color.factor()); });
  appendItem(tail, colorCode,
             [&](NyResBuf& rb) { rb.setInt32(static_cast<NyInt32>(color.color().color())); });
}

void appendProcedural(NyResBufPtr& tail, const NyGiMaterialTexture* texture)
{
  const NyGiProceduralTexture* procedural = NyGiProceduralTexture::cast(texture);
  if (!procedural) return;
  appendItem(tail, 277,
             [&](NyResBuf& rb) { rb.setInt16(static_cast<NyInt16>(procedural->type())); });
  if (const NyGiWoodTexture* wood = NyGiWoodTexture::cast(texture))
  {
    appendColorItems(tail, wood->color1(), 278, false, 140, 95);
    appendColorItems(tail, wood->color2(), 279, false, 141, 96);
    appendItem(tail, 142, [&](NyResBuf& rb) { rb.setDouble(wood->radialNoise()); });
    appendItem(tail, 143, [&](NyResBuf& rb) { rb.setDouble(wood->axialNoise()); });
    appendItem(tail, 144, [&](NyResBuf& rb) { rb.setDouble(wood->grainThickness()); });
  }
  else if (const NyGiMarbleTexture* marble = NyGiMarbleTexture::cast(texture))
  {
    appendColorItems(tail, marble->stoneColor(), 280, true, 145, 97);
    appendColorItems(tail, marble->veinColor(), 281, true, 146, 98);
    appendItem(tail, 147, [&](NyResBuf& rb) { rb.setDouble(marble->veinSpacing()); });
    appendItem(tail, 148, [&](NyResBuf& rb) { rb.setDouble(marble->veinWidth()); });
  }
}

bool saveRoundTrip(NyDbObject* object)
{
  NyDbDatabase* database = object->database();
  NyDbHostAppServices* services = database ? database->appServices() : nullptr;
  return !services || services->getSAVEROUNDTRIP();
}

// Reads the procedural items that follow a source of 2 in the round-trip chain; `item` is left
// at the first item that is not one of them.
void readRoundTripProcedural(NyResBufPtr& item, NyGiMaterialMap& map)
{
  NyGiMaterialTexturePtr texture;
  while (!item.isNull() && applyTextureGroup(texture, item->restype(), *item))
    item = item->next();
  map.setTexture(texture.get());
}

// The material section of the round-trip chain; false when it is malformed.
bool readRoundTrip(NyDbMaterialImpl* record, const NyResBuf* chain)
{
  NyResBufPtr item(const_cast<NyResBuf*>(chain));
  while (!item.isNull() &&
         !(item->restype() == 102 && item->getString() == NyString(NyDbNames::kMaterialRecord)))
    item = item->next();
  if (item.isNull()) return true;
  item = item->next();
  auto expect = [&](int code) { return !item.isNull() && item->restype() == code; };
  if (!expect(148)) return false;
  record->m_translucence = item->getDouble();
  item = item->next();
  if (!expect(149)) return false;
  record->m_selfIllumination = item->getDouble();
  item = item->next();
  if (!expect(149)) return false;
  record->m_reflectivity = item->getDouble();
  item = item->next();
  if (!expect(93)) return false;
  record->m_illuminationModel = item->getInt32();
  item = item->next();
  if (!expect(94)) return false;
  record->m_channelFlags = item->getInt32();
  item = item->next();
  if (!expect(282)) return false;
  record->m_mode = item->getInt8();
  item = item->next();
  for (int channel = 0; channel < kChannels; ++channel)
  {
    if (!expect(nyDbMaterialChannelSourceCode(channel))) return false;
    NyGiMaterialMap& map = record->m_storedMaps[channel];
    map.setSource(item->getInt16());
    item = item->next();
    if (map.source() == NyGiMaterialMap::kProcedural) readRoundTripProcedural(item, map);
  }
  return true;
}
} // namespace

// ----- Module helpers -----

const wchar_t* nyDbMaterialChannelName(int channel)
{
  return (channel >= 0 && channel < kChannels) ? NyDbNames::kMaterialChannelKeys[channel] : nullptr;
}

int nyDbMaterialChannelSourceCode(int channel)
{
  return (channel >= 0 && channel < kChannels) ? kMapCodes[channel].source : 0;
}

void nyDbMaterialStoreMap(NyDbMaterialImpl* record, NyGiMaterialMap& stored,
                          const NyGiMaterialMap& api, NyDbObject* object, int channel, bool forSave,
                          int version)
{
  (void)record;
  stored = api;
  if (!forSave) return;
  const bool procedural =
      stored.texture() != nullptr && stored.source() == NyGiMaterialMap::kProcedural;
  if (version <= NyDb::kDHL_1009)
  {
    if (procedural) stored.setTexture(nullptr);
    return;
  }
  const NyString key(nyDbMaterialChannelName(channel));
  removeRecord(object, key);
  if (!procedural) return;
  const bool generic = NyGiGenericTexture::cast(stored.texture()) != nullptr;
  // The file forms carry a diffuse wood or marble texture themselves.
  if (!generic && channel == NyDbMaterialImpl::kDiffuse) return;
  NyDbXrecordPtr xrecord = object->getOrCreateXDictionaryEntry(key, 1);
  RecordFiler filer(xrecord.get(), object->database());
  filer.wrString(300, NyString(NyDbNames::kMaterialContainer));
  if (const NyGiGenericTexture* texture = NyGiGenericTexture::cast(stored.texture()))
    dxfOutVariant(&filer, texture->definition());
  else if (NyGiWoodTexture::cast(stored.texture()) || NyGiMarbleTexture::cast(stored.texture()))
  {
    filer.wrInt16(nyDbMaterialChannelSourceCode(channel), NyGiMaterialMap::kProcedural);
    writeWoodOrMarble(&filer, stored.texture());
  }
  filer.flush();
  stored.setTexture(nullptr);
}

void nyDbMaterialRestoreMap(NyDbMaterialImpl* record, const NyGiMaterialMap& stored,
                            NyGiMaterialMap& api, NyDbObject* object, int channel, bool forLoad)
{
  (void)record;
  api = stored;
  if (!forLoad) return;
  const NyString key(nyDbMaterialChannelName(channel));
  NyDbXrecordPtr xrecord = findRecord(object, key);
  if (xrecord.isNull())
  {
    object->releaseExtensionDictionary();
    return;
  }
  RecordFiler filer(xrecord.get(), object->database());
  while (!filer.atEOF())
  {
    if (filer.nextItem() != 300 ||
        static_cast<NyDbDxfFiler&>(filer).rdString() != NyString(NyDbNames::kMaterialContainer))
      continue;
    NyGiMaterialTexturePtr texture;
    const int code = filer.atEOF() ? -1 : filer.nextItem();
    bool sourceGroup = false;
    for (int c = 0; c < kChannels; ++c)
      sourceGroup = sourceGroup || code == kMapCodes[c].source;
    if (sourceGroup)
    {
      while (!filer.atEOF())
      {
        const int group = filer.nextItem();
        NyResBufPtr item = NyResBuf::newRb(group);
        switch (group)
        {
        case 277:
        case 279:
        case 278:
          item->setInt16(filer.rdInt16());
          break;
        case 280:
        case 281:
          item->setInt8(static_cast<NyInt8>(filer.rdUInt8()));
          break;
        case 95:
        case 96:
        case 97:
        case 98:
          item->setInt32(static_cast<NyInt32>(filer.rdUInt32()));
          break;
        default:
          if ((group >= 140 && group <= 148)) item->setDouble(filer.rdDouble());
          break;
        }
        applyTextureGroup(texture, group, *item);
      }
    }
    else
    {
      if (code != -1) filer.pushBackItem();
      NySmartPtr<NyGiGenericTexture> generic = nyGiCreateTexture<NyGiGenericTexture>();
      NyGiVariantPtr definition = newVariant();
      dxfInVariant(&filer, *definition);
      generic->setDefinition(*definition);
      texture = generic.get();
    }
    api.setTexture(texture.get());
    api.setSource(NyGiMaterialMap::kProcedural);
    xrecord->erase();
    xrecord = nullptr;
    removeRecord(object, key);
    return;
  }
  xrecord = nullptr;
  object->releaseExtensionDictionary();
}

// ----- The implementation record -----

NyDbMaterialImpl::NyDbMaterialImpl()
{
  m_storedMaps[kRefraction].setSource(NyGiMaterialMap::kScene);
  m_apiMaps[kRefraction].setSource(NyGiMaterialMap::kScene);
}

void NyDbMaterialImpl::decomposeForSave(NyDbObject* object, int saveFormat, int version)
{
  for (int channel = 0; channel < kChannelCount; ++channel)
    nyDbMaterialStoreMap(this, m_storedMaps[channel], m_apiMaps[channel], object, channel, true,
                         version);
  if (version > NyDb::kDHL_1009)
  {
    for (int channel = 0; channel < kChannelCount; ++channel)
    {
      removeRecord(object, tileKey(channel));
      const NyGiMapper& mapper = m_storedMaps[channel].mapper();
      if (mapper.uTiling() == mapper.vTiling()) continue;
      NyDbXrecordPtr xrecord = object->getOrCreateXDictionaryEntry(tileKey(channel), 1);
      RecordFiler filer(xrecord.get(), object->database());
      filer.wrInt16(270, static_cast<NyInt16>(mapper.uTiling()));
      filer.wrInt16(271, static_cast<NyInt16>(mapper.vTiling()));
      filer.flush();
    }
    const NyString advanced(NyDbNames::kMaterialAdvanced);
    removeRecord(object, advanced);
    if (m_advancedData)
    {
      NyDbXrecordPtr xrecord = object->getOrCreateXDictionaryEntry(advanced, 1);
      RecordFiler filer(xrecord.get(), object->database());
      filer.wrDouble(460, m_colorBleedScale);
      filer.wrDouble(461, m_indirectBumpScale);
      filer.wrDouble(462, m_reflectanceScale);
      filer.wrDouble(463, m_transmittanceScale);
      filer.wrBool(290, m_twoSided);
      filer.wrInt16(270, static_cast<NyInt16>(m_luminanceMode));
      filer.wrDouble(464, m_luminance);
      filer.wrBool(293, m_anonymous);
      filer.wrInt16(272, static_cast<NyInt16>(m_globalIllumination));
      filer.wrInt16(273, static_cast<NyInt16>(m_finalGather));
      filer.flush();
    }
  }
  if (version > NyDb::kDHL_1009 && version <= NyDb::kDHL_1800 && saveRoundTrip(object))
  {
    NyResBufPtr head = NyResBuf::newRb(102);
    head->setString(NyString(NyDbNames::kMaterialRecord));
    NyResBufPtr tail = head;
    appendItem(tail, 148, [&](NyResBuf& rb) { rb.setDouble(m_translucence); });
    appendItem(tail, 149, [&](NyResBuf& rb) { rb.setDouble(m_selfIllumination); });
    appendItem(tail, 149, [&](NyResBuf& rb) { rb.setDouble(m_reflectivity); });
    appendItem(tail, 93, [&](NyResBuf& rb) { rb.setInt32(m_illuminationModel); });
    appendItem(tail, 94, [&](NyResBuf& rb) { rb.setInt32(m_channelFlags); });
    appendItem(tail, 282, [&](NyResBuf& rb) { rb.setInt8(static_cast<NyInt8>(m_mode)); });
    const NyGiMaterialMap& diffuse = m_storedMaps[kDiffuse];
    appendItem(tail, 72,
               [&](NyResBuf& rb) { rb.setInt16(static_cast<NyInt16>(diffuse.source())); });
    if (diffuse.source() == NyGiMaterialMap::kProcedural) appendProcedural(tail, diffuse.texture());
    for (int channel = kSpecular; channel < kChannelCount; ++channel)
    {
      const NyInt16 source = static_cast<NyInt16>(m_storedMaps[channel].source());
      appendItem(tail, nyDbMaterialChannelSourceCode(channel),
                 [&](NyResBuf& rb) { rb.setInt16(source); });
    }
    NyDbXrecordPtr xrecord =
        object->getOrCreateXDictionaryEntry(NyString(NyDbNames::kXrecRoundTrip), 1);
    xrecord->setFromRbChain(head.get(), object->database());
  }
  NyDbObjectImpl::decomposeForSave(object, saveFormat, version);
  // The older forms cannot carry a diffuse procedural texture: the file gets an empty image map.
  if (version <= NyDb::kDHL_1800 && m_storedMaps[kDiffuse].source() == NyGiMaterialMap::kProcedural)
    m_storedMaps[kDiffuse].setSource(NyGiMaterialMap::kFile);
}

void NyDbMaterialImpl::composeForLoad(NyDbObject* object, int saveFormat, int version,
                                      NyAuditInfo* auditInfo)
{
  NyDbObjectImpl::composeForLoad(object, saveFormat, version, auditInfo);
  if (!object->extensionDictionary().isNull() && version <= NyDb::kDHL_1800)
  {
    NyDbXrecordPtr xrecord = findRecord(object, NyString(NyDbNames::kXrecRoundTrip));
    if (!xrecord.isNull())
    {
      NyResBufPtr chain = xrecord->rbChain(object->database());
      // A malformed section ends the completion here and keeps the record.
      if (!readRoundTrip(this, chain.get())) return;
      xrecord->erase();
      xrecord = nullptr;
      removeRecord(object, NyString(NyDbNames::kXrecRoundTrip));
    }
  }
  const NyString advanced(NyDbNames::kMaterialAdvanced);
  if (NyDbXrecordPtr xrecord = findRecord(object, advanced))
  {
    RecordFiler filer(xrecord.get(), object->database());
    while (!filer.atEOF())
    {
      switch (filer.nextItem())
      {
      case 460:
        m_colorBleedScale = filer.rdDouble();
        break;
      case 461:
        m_indirectBumpScale = filer.rdDouble();
        break;
      case 462:
        m_reflectanceScale = filer.rdDouble();
        break;
      case 463:
        m_transmittanceScale = filer.rdDouble();
        break;
      case 464:
        m_luminance = filer.rdDouble();
        break;
      case 290:
        m_twoSided = filer.rdBool();
        break;
      case 293:
        m_anonymous = filer.rdBool();
        break;
      case 270:
        m_luminanceMode = filer.rdInt16();
        break;
      case 272:
        m_globalIllumination = filer.rdInt16();
        break;
      case 273:
        m_finalGather = filer.rdInt16();
        break;
      default:
        break;
      }
    }
    xrecord->erase();
    xrecord = nullptr;
    removeRecord(object, advanced);
    m_advancedData = true;
  }
  else
    object->releaseExtensionDictionary();
  for (int channel = 0; channel < kChannelCount; ++channel)
  {
    NyDbXrecordPtr xrecord = findRecord(object, tileKey(channel));
    if (xrecord.isNull())
    {
      object->releaseExtensionDictionary();
      continue;
    }
    NyGiMapper& mapper = m_storedMaps[channel].mapper();
    RecordFiler filer(xrecord.get(), object->database());
    while (!filer.atEOF())
    {
      const int code = filer.nextItem();
      if (code == 270) mapper.setUTiling(filer.rdInt16());
      if (code == 271) mapper.setVTiling(filer.rdInt16());
    }
    xrecord->erase();
    xrecord = nullptr;
    removeRecord(object, tileKey(channel));
  }
  for (int channel = 0; channel < kChannelCount; ++channel)
    nyDbMaterialRestoreMap(this, m_storedMaps[channel], m_apiMaps[channel], object, channel, true);
}

// ----- The object -----

NyDbMaterial::NyDbMaterial() : NyDbObject(new NyDbMaterialImpl()) {}

NyDbMaterial::NyDbMaterial(NyDbMaterialImpl* impl) : NyDbObject(impl) {}

NyResult NyDbMaterial::setName(const NyString& name)
{
  assertWriteEnabled();
  materialImpl()->m_name = name;
  const NyDbObjectId owner = ownerId();
  if (owner.isNull()) return eOk;
  NyDbDictionaryPtr dict = NyDbDictionary::cast(owner.openObject(NyDb::kForWrite).get());
  if (dict.isNull()) return eOk;
  const NyString key = dict->nameAt(objectId());
  if (key == name) return eOk;
  return dict->setName(key, name) ? eOk : eInvalidKey;
}

NyString NyDbMaterial::name() const
{
  assertReadEnabled();
  const NyDbObjectId owner = ownerId();
  if (!owner.isNull())
  {
    NyDbDictionaryPtr dict = NyDbDictionary::cast(owner.openObject(NyDb::kForRead).get());
    if (!dict.isNull()) return dict->nameAt(objectId());
  }
  return materialImpl()->m_name;
}

#define NY_MATERIAL_VALUE(Getter, Setter, Type, field, advanced)                                   \
  Type NyDbMaterial::Getter() const                                                                \
  {                                                                                                \
    assertReadEnabled();                                                                           \
    return static_cast<Type>(materialImpl()->field);                                               \
  }                                                                                                \
  void NyDbMaterial::Setter(Type value)                                                            \
  {                                                                                                \
    assertWriteEnabled();                                                                          \
    materialImpl()->field = value;                                                                 \
    if (advanced) materialImpl()->m_advancedData = true;                                           \
  }

NY_MATERIAL_VALUE(translucence, setTranslucence, double, m_translucence, false)
NY_MATERIAL_VALUE(selfIllumination, setSelfIllumination, double, m_selfIllumination, false)
NY_MATERIAL_VALUE(reflectivity, setReflectivity, double, m_reflectivity, false)
NY_MATERIAL_VALUE(mode, setMode, NyGiMaterialTraits::Mode, m_mode, false)
NY_MATERIAL_VALUE(channelFlags, setChannelFlags, NyGiMaterialTraits::ChannelFlags, m_channelFlags,
                  false)
NY_MATERIAL_VALUE(illuminationModel, setIlluminationModel, NyGiMaterialTraits::IlluminationModel,
                  m_illuminationModel, false)
NY_MATERIAL_VALUE(colorBleedScale, setColorBleedScale, double, m_colorBleedScale, true)
NY_MATERIAL_VALUE(indirectBumpScale, setIndirectBumpScale, double, m_indirectBumpScale, true)
NY_MATERIAL_VALUE(reflectanceScale, setReflectanceScale, double, m_reflectanceScale, true)
NY_MATERIAL_VALUE(transmittanceScale, setTransmittanceScale, double, m_transmittanceScale, true)
NY_MATERIAL_VALUE(twoSided, setTwoSided, bool, m_twoSided, true)
NY_MATERIAL_VALUE(luminanceMode, setLuminanceMode, NyGiMaterialTraits::LuminanceMode,
                  m_luminanceMode, true)
NY_MATERIAL_VALUE(luminance, setLuminance, double, m_luminance, true)
NY_MATERIAL_VALUE(gloss, setGloss, double, m_gloss, false)
NY_MATERIAL_VALUE(anonymous, setAnonymous, bool, m_anonymous, true)
NY_MATERIAL_VALUE(globalIllumination, setGlobalIllumination,
                  NyGiMaterialTraits::GlobalIlluminationMode, m_globalIllumination, true)
NY_MATERIAL_VALUE(finalGather, setFinalGather, NyGiMaterialTraits::FinalGatherMode, m_finalGather,
                  true)
#undef NY_MATERIAL_VALUE

void NyDbMaterial::setDescription(const NyString& description)
{
  assertWriteEnabled();
  materialImpl()->m_description = description;
}

NyString NyDbMaterial::description() const
{
  assertReadEnabled();
  return materialImpl()->m_description;
}

void NyDbMaterial::setAmbient(const NyGiMaterialColor& color)
{
  assertWriteEnabled();
  materialImpl()->m_ambient = color;
}

void NyDbMaterial::ambient(NyGiMaterialColor& color) const
{
  assertReadEnabled();
  color = materialImpl()->m_ambient;
}

namespace
{
void setChannel(NyDbMaterial* material, int channel, const NyGiMaterialMap& map)
{
  NyDbMaterialImpl* record = material->materialImpl();
  record->m_apiMaps[channel] = map;
  nyDbMaterialStoreMap(record, record->m_storedMaps[channel], map, material, channel, false, 0);
}
} // namespace

void NyDbMaterial::setDiffuse(const NyGiMaterialColor& color, const NyGiMaterialMap& map)
{
  assertWriteEnabled();
  materialImpl()->m_diffuse = color;
  setChannel(this, NyDbMaterialImpl::kDiffuse, map);
}

void NyDbMaterial::diffuse(NyGiMaterialColor& color, NyGiMaterialMap& map) const
{
  assertReadEnabled();
  color = materialImpl()->m_diffuse;
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kDiffuse];
}

void NyDbMaterial::setSpecular(const NyGiMaterialColor& color, const NyGiMaterialMap& map,
                               double gloss)
{
  assertWriteEnabled();
  materialImpl()->m_specular = color;
  materialImpl()->m_gloss = gloss;
  setChannel(this, NyDbMaterialImpl::kSpecular, map);
}

void NyDbMaterial::specular(NyGiMaterialColor& color, NyGiMaterialMap& map, double& gloss) const
{
  assertReadEnabled();
  color = materialImpl()->m_specular;
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kSpecular];
  gloss = materialImpl()->m_gloss;
}

void NyDbMaterial::setReflection(const NyGiMaterialMap& map)
{
  assertWriteEnabled();
  setChannel(this, NyDbMaterialImpl::kReflection, map);
}

void NyDbMaterial::reflection(NyGiMaterialMap& map) const
{
  assertReadEnabled();
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kReflection];
}

void NyDbMaterial::setOpacity(double percentage, const NyGiMaterialMap& map)
{
  assertWriteEnabled();
  materialImpl()->m_opacity = percentage;
  setChannel(this, NyDbMaterialImpl::kOpacity, map);
}

void NyDbMaterial::opacity(double& percentage, NyGiMaterialMap& map) const
{
  assertReadEnabled();
  percentage = materialImpl()->m_opacity;
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kOpacity];
}

void NyDbMaterial::setBump(const NyGiMaterialMap& map)
{
  assertWriteEnabled();
  setChannel(this, NyDbMaterialImpl::kBump, map);
}

void NyDbMaterial::bump(NyGiMaterialMap& map) const
{
  assertReadEnabled();
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kBump];
}

void NyDbMaterial::setRefraction(double index, const NyGiMaterialMap& map)
{
  assertWriteEnabled();
  materialImpl()->m_refractionIndex = index;
  setChannel(this, NyDbMaterialImpl::kRefraction, map);
}

void NyDbMaterial::refraction(double& index, NyGiMaterialMap& map) const
{
  assertReadEnabled();
  index = materialImpl()->m_refractionIndex;
  map = materialImpl()->m_apiMaps[NyDbMaterialImpl::kRefraction];
}

void NyDbMaterial::normalMap(NyGiMaterialMap& map, int& method, double& strength) const
{
  assertReadEnabled();
  map = materialImpl()->m_normalMap;
  method = materialImpl()->m_normalMapMethod;
  strength = materialImpl()->m_normalMapStrength;
}

void NyDbMaterial::setNormalMap(const NyGiMaterialMap& map, int method, double strength)
{
  assertWriteEnabled();
  materialImpl()->m_normalMap = map;
  materialImpl()->m_normalMapMethod = method;
  materialImpl()->m_normalMapStrength = strength;
}

bool NyDbMaterial::hasAdvancedData() const
{
  assertReadEnabled();
  return materialImpl()->m_advancedData;
}

NyUInt32 NyDbMaterial::setAttributes(NyGiDrawableTraits* traits)
{
  NyUInt32 flags = NyDbObject::setAttributes(traits);
  NyDbDatabase* db = isDBRO() ? database() : nullptr;
  const NyDbObjectId self = isDBRO() ? objectId() : NyDbObjectId();
  if (db)
  {
    flags = (db->getMaterialByBlockId() == self) ? (flags | 0x20000) : (flags & ~0x20000u);
    flags = (db->getMaterialByLayerId() == self) ? (flags | 0x40000) : (flags & ~0x40000u);
  }
  NyGiMaterialTraits* material =
      traits ? static_cast<NyGiMaterialTraits*>(traits->queryX(NyGiMaterialTraits::desc()))
             : nullptr;
  if (!material) return flags;
  const NyDbMaterialImpl* r = materialImpl();
  material->setAmbient(r->m_ambient);
  material->setDiffuse(r->m_diffuse, r->m_apiMaps[NyDbMaterialImpl::kDiffuse]);
  material->setSpecular(r->m_specular, r->m_apiMaps[NyDbMaterialImpl::kSpecular], r->m_gloss);
  material->setReflection(r->m_apiMaps[NyDbMaterialImpl::kReflection]);
  material->setOpacity(r->m_apiMaps[NyDbMaterialImpl::kOpacity], r->m_opacity);
  material->setBump(r->m_apiMaps[NyDbMaterialImpl::kBump]);
  material->setRefraction(r->m_apiMaps[NyDbMaterialImpl::kRefraction], r->m_refractionIndex);
  material->setTranslucence(r->m_translucence);
  material->setSelfIllumination(r->m_selfIllumination);
  material->setReflectivity(r->m_reflectivity);
  material->setIlluminationModel(
      static_cast<NyGiMaterialTraits::IlluminationModel>(r->m_illuminationModel));
  material->setChannelFlags(static_cast<NyGiMaterialTraits::ChannelFlags>(r->m_channelFlags));
  material->setMode(static_cast<NyGiMaterialTraits::Mode>(r->m_mode));
  material->setColorBleedScale(r->m_colorBleedScale);
  material->setIndirectBumpScale(r->m_indirectBumpScale);
  material->setReflectanceScale(r->m_reflectanceScale);
  material->setTransmittanceScale(r->m_transmittanceScale);
  material->setTwoSided(r->m_twoSided);
  material->setLuminanceMode(static_cast<NyGiMaterialTraits::LuminanceMode>(r->m_luminanceMode));
  material->setLuminance(r->m_luminance);
  material->setNormalMap(r->m_normalMap, r->m_normalMapMethod, r->m_normalMapStrength);
  material->setGlobalIllumination(
      static_cast<NyGiMaterialTraits::GlobalIlluminationMode>(r->m_globalIllumination));
  material->setFinalGather(static_cast<NyGiMaterialTraits::FinalGatherMode>(r->m_finalGather));
  // A material outside a database is drawn as an ordinary material.
  const bool global = db && db->getMaterialGlobalId() == self;
  material->setGlobalMaterialFactor(global ? -0.1 : 0.96);
  return flags;
}

NyResult NyDbMaterial::subErase(bool erasing)
{
  if (erasing && isDBRO())
    if (NyDbDatabase* db = database())
      if (db->getCMATERIAL() == objectId()) return eCannotBeErasedByCaller;
  return NyDbObject::subErase(erasing);
}

// ----- Filing -----

NyResult NyDbMaterial::dwgInFields(NyDbDwgFiler* filer)
{
  assertWriteEnabled();
  NyDbObject::dwgInFields(filer);
  NyDbMaterialImpl* r = materialImpl();
  const bool fileFiler = isFileFiler(filer);
  const int version = filer->dwgVersion();
  r->m_name = filer->rdString();
  r->m_description = filer->rdString();
  dwgInColor(filer, r->m_ambient);
  dwgInColor(filer, r->m_diffuse);
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kDiffuse]);
  dwgInColor(filer, r->m_specular);
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kSpecular]);
  r->m_gloss = filer->rdDouble();
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kReflection]);
  r->m_opacity = filer->rdDouble();
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kOpacity]);
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kBump]);
  r->m_refractionIndex = filer->rdDouble();
  dwgInMap(filer, r->m_storedMaps[NyDbMaterialImpl::kRefraction]);
  if (version > NyDb::kDHL_1800)
  {
    r->m_translucence = filer->rdDouble();
    r->m_selfIllumination = filer->rdDouble();
    r->m_reflectivity = filer->rdDouble();
    r->m_illuminationModel = filer->rdInt32();
    r->m_channelFlags = filer->rdInt32();
    r->m_mode = filer->rdInt32();
  }
  if (!fileFiler)
  {
    r->m_advancedData = filer->rdBool();
    r->m_colorBleedScale = filer->rdDouble();
    r->m_indirectBumpScale = filer->rdDouble();
    r->m_reflectanceScale = filer->rdDouble();
    r->m_transmittanceScale = filer->rdDouble();
    r->m_twoSided = filer->rdBool();
    r->m_luminanceMode = filer->rdInt16();
    r->m_luminance = filer->rdDouble();
    r->m_anonymous = filer->rdBool();
    r->m_globalIllumination = filer->rdInt16();
    r->m_finalGather = filer->rdInt16();
    for (int channel = 0; channel < kChannels; ++channel)
      r->m_apiMaps[channel] = r->m_storedMaps[channel];
  }
  return eOk;
}

void NyDbMaterial::dwgOutFields(NyDbDwgFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dwgOutFields(filer);
  NyDbMaterialImpl* r = materialImpl();
  const bool fileFiler = isFileFiler(filer);
  const int version = filer->dwgVersion();
  if (!fileFiler)
    for (int channel = 0; channel < kChannels; ++channel)
      r->m_storedMaps[channel] = r->m_apiMaps[channel];
  filer->wrString(name());
  filer->wrString(r->m_description);
  dwgOutColor(filer, r->m_ambient);
  dwgOutColor(filer, r->m_diffuse);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kDiffuse]);
  dwgOutColor(filer, r->m_specular);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kSpecular]);
  filer->wrDouble(r->m_gloss);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kReflection]);
  filer->wrDouble(r->m_opacity);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kOpacity]);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kBump]);
  filer->wrDouble(r->m_refractionIndex);
  dwgOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kRefraction]);
  if (version > NyDb::kDHL_1800)
  {
    filer->wrDouble(r->m_translucence);
    filer->wrDouble(r->m_selfIllumination);
    filer->wrDouble(r->m_reflectivity);
    filer->wrInt32(r->m_illuminationModel);
    filer->wrInt32(r->m_channelFlags);
    filer->wrInt32(r->m_mode);
  }
  if (!fileFiler)
  {
    filer->wrBool(r->m_advancedData);
    filer->wrDouble(r->m_colorBleedScale);
    filer->wrDouble(r->m_indirectBumpScale);
    filer->wrDouble(r->m_reflectanceScale);
    filer->wrDouble(r->m_transmittanceScale);
    filer->wrBool(r->m_twoSided);
    filer->wrInt16(static_cast<NyInt16>(r->m_luminanceMode));
    filer->wrDouble(r->m_luminance);
    filer->wrBool(r->m_anonymous);
    filer->wrInt16(static_cast<NyInt16>(r->m_globalIllumination));
    filer->wrInt16(static_cast<NyInt16>(r->m_finalGather));
  }
}

void NyDbMaterial::dxfOutFields(NyDbDxfFiler* filer) const
{
  assertReadEnabled();
  NyDbObject::dxfOutFields(filer);
  NyDbMaterialImpl* r = materialImpl();
  const bool fileFiler = isFileFiler(filer);
  const int version = filer->dwgVersion();
  if (!fileFiler)
    for (int channel = 0; channel < kChannels; ++channel)
      r->m_storedMaps[channel] = r->m_apiMaps[channel];
  filer->wrSubclassMarker(NyString(L"AcDbMaterial"));
  filer->wrString(1, name());
  filer->wrStringOpt(2, r->m_description);
  dxfOutColor(filer, r->m_ambient, 70, 40, 90);
  dxfOutColor(filer, r->m_diffuse, 71, 41, 91);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kDiffuse], NyDbMaterialImpl::kDiffuse,
            version);
  filer->wrDoubleOpt(44, r->m_gloss, 0.5);
  dxfOutColor(filer, r->m_specular, 76, 45, 92);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kSpecular], NyDbMaterialImpl::kSpecular,
            version);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kReflection], NyDbMaterialImpl::kReflection,
            version);
  filer->wrDoubleOpt(140, r->m_opacity, 1.0);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kOpacity], NyDbMaterialImpl::kOpacity,
            version);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kBump], NyDbMaterialImpl::kBump, version);
  filer->wrDoubleOpt(145, r->m_refractionIndex, 1.0);
  dxfOutMap(filer, r->m_storedMaps[NyDbMaterialImpl::kRefraction], NyDbMaterialImpl::kRefraction,
            version);
  if (version > NyDb::kDHL_1800)
  {
    filer->wrDoubleOpt(148, r->m_translucence, 0.0);
    filer->wrDoubleOpt(149, r->m_selfIllumination, 0.0);
    filer->wrDoubleOpt(468, r->m_reflectivity, 0.0);
    filer->wrInt32Opt(93, r->m_illuminationModel, 0);
    filer->wrInt32Opt(94, r->m_channelFlags, 0);
    filer->wrInt8Opt(282, static_cast<NyInt8>(r->m_mode), 0);
  }
  if (!fileFiler)
  {
    filer->wrBool(291, r->m_advancedData);
    filer->wrDouble(460, r->m_colorBleedScale);
    filer->wrDouble(461, r->m_indirectBumpScale);
    filer->wrDouble(462, r->m_reflectanceScale);
    filer->wrDouble(463, r->m_transmittanceScale);
    filer->wrBool(290, r->m_twoSided);
    filer->wrInt16(270, static_cast<NyInt16>(r->m_luminanceMode));
    filer->wrDouble(464, r->m_luminance);
    filer->wrBool(293, r->m_anonymous);
    filer->wrInt16(272, static_cast<NyInt16>(r->m_globalIllumination));
    filer->wrInt16(273, static_cast<NyInt16>(r->m_finalGather));
  }
}

NyResult NyDbMaterial::dxfInFields(NyDbDxfFiler* filer)
{
  assertWriteEnabled();
  NyResult result = NyDbObject::dxfInFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclassData(NyString(L"AcDbMaterial"))) return eOk;
  NyDbMaterialImpl* r = materialImpl();
  const bool fileFiler = isFileFiler(filer);
  const int version = filer->dwgVersion();
  NyGiMaterialMap* maps = r->m_storedMaps;
  while (!filer->atEndOfSubclass())
  {
    const int code = filer->nextItem();
    int channel = -1;
    switch (code)
    {
    case 1:
      filer->rdString(r->m_name);
      continue;
    case 2:
      filer->rdString(r->m_description);
      continue;
    case 40:
      r->m_ambient.setFactor(filer->rdDouble());
      continue;
    case 41:
      r->m_diffuse.setFactor(filer->rdDouble());
      continue;
    case 45:
      r->m_specular.setFactor(filer->rdDouble());
      continue;
    case 70:
      r->m_ambient.setMethod(filer->rdInt16());
      continue;
    case 71:
      r->m_diffuse.setMethod(filer->rdInt16());
      continue;
    case 76:
      r->m_specular.setMethod(filer->rdInt16());
      continue;
    case 90:
      r->m_ambient.setColor(colorFromWord(static_cast<NyUInt32>(filer->rdInt32())));
      continue;
    case 91:
      r->m_diffuse.setColor(colorFromWord(filer->rdUInt32()));
      continue;
    case 92:
      r->m_specular.setColor(colorFromWord(filer->rdUInt32()));
      continue;
    case 44:
      r->m_gloss = filer->rdDouble();
      continue;
    case 140:
      r->m_opacity = filer->rdDouble();
      continue;
    case 145:
      r->m_refractionIndex = filer->rdDouble();
      continue;
    case 148:
      r->m_translucence = filer->rdDouble();
      continue;
    case 149:
      r->m_selfIllumination = filer->rdDouble();
      continue;
    case 468:
      r->m_reflectivity = filer->rdDouble();
      continue;
    case 93:
      r->m_illuminationModel = filer->rdInt32();
      continue;
    case 94:
      r->m_channelFlags = filer->rdInt32();
      continue;
    case 282:
      r->m_mode = filer->rdInt8();
      continue;
    case 277:
      dxfInProcedural(filer, maps[NyDbMaterialImpl::kDiffuse], true);
      continue;
    case 278:
    case 279:
    case 280:
    case 281:
    {
      if (!fileFiler || version <= NyDb::kDHL_1800) continue;
      filer->pushBackItem();
      if (filer->atEndOfSubclass()) continue;
      filer->nextItem();
      const NyGiMaterialColor color = readDxfTextureColor(filer, code >= 280);
      if (code == 278) diffuseTexture<NyGiWoodTexture>(r)->setColor1(color);
      if (code == 279) diffuseTexture<NyGiWoodTexture>(r)->setColor2(color);
      if (code == 280) diffuseTexture<NyGiMarbleTexture>(r)->setStoneColor(color);
      if (code == 281) diffuseTexture<NyGiMarbleTexture>(r)->setVeinColor(color);
      continue;
    }
    case 462:
      diffuseTexture<NyGiWoodTexture>(r)->setRadialNoise(filer->rdDouble());
      continue;
    case 463:
      diffuseTexture<NyGiWoodTexture>(r)->setAxialNoise(filer->rdDouble());
      continue;
    case 464:
      diffuseTexture<NyGiWoodTexture>(r)->setGrainThickness(filer->rdDouble());
      continue;
    case 466:
      diffuseTexture<NyGiMarbleTexture>(r)->setVeinSpacing(filer->rdDouble());
      continue;
    case 467:
      diffuseTexture<NyGiMarbleTexture>(r)->setVeinWidth(filer->rdDouble());
      continue;
    case 291:
      if (fileFiler) continue;
      r->m_advancedData = filer->rdBool();
      filer->nextItem();
      r->m_colorBleedScale = filer->rdDouble();
      filer->nextItem();
      r->m_indirectBumpScale = filer->rdDouble();
      filer->nextItem();
      r->m_reflectanceScale = filer->rdDouble();
      filer->nextItem();
      r->m_transmittanceScale = filer->rdDouble();
      filer->nextItem();
      r->m_twoSided = filer->rdBool();
      filer->nextItem();
      r->m_luminanceMode = filer->rdInt16();
      filer->nextItem();
      r->m_luminance = filer->rdDouble();
      filer->nextItem();
      r->m_anonymous = filer->rdBool();
      filer->nextItem();
      r->m_globalIllumination = filer->rdInt16();
      filer->nextItem();
      r->m_finalGather = filer->rdInt16();
      continue;
    case 292:
    {
      if (fileFiler) continue;
      filer->nextItem();
      const int index = filer->rdInt16();
      if (index >= 0 && index < kChannels) dxfInProcedural(filer, maps[index], false);
      continue;
    }
    default:
      break;
    }
    if ((channel = channelOf(code, &MapCodes::file)) >= 0)
      setFileName(maps[channel], filer->rdString());
    else if ((channel = channelOf(code, &MapCodes::blend)) >= 0)
      maps[channel].setBlendFactor(filer->rdDouble());
    else if ((channel = channelOf(code, &MapCodes::source)) >= 0)
      maps[channel].setSource(filer->rdInt16());
    else if ((channel = channelOf(code, &MapCodes::projection)) >= 0)
      maps[channel].mapper().setProjection(filer->rdInt16());
    else if ((channel = channelOf(code, &MapCodes::autoTransform)) >= 0)
      maps[channel].mapper().setAutoTransform(filer->rdInt16());
    else if ((channel = channelOf(code, &MapCodes::tiling)) >= 0)
    {
      NyGiMapper& mapper = maps[channel].mapper();
      mapper.setUTiling(filer->rdInt16());
      mapper.setVTiling(mapper.uTiling());
      if (!fileFiler && !filer->atEndOfSubclass())
      {
        if (filer->nextItem() == code)
          mapper.setVTiling(filer->rdInt16());
        else
          filer->pushBackItem();
      }
    }
    else if ((channel = channelOf(code, &MapCodes::transform)) >= 0)
    {
      NyGeMatrix3d transform;
      transform(0, 0) = filer->rdDouble();
      bool cut = false;
      for (int entry = 1; entry < 16 && !cut; ++entry)
      {
        if (filer->nextItem() != code)
        {
          filer->pushBackItem();
          cut = true;
          break;
        }
        transform(entry / 4, entry % 4) = filer->rdDouble();
      }
      maps[channel].mapper().setTransform(cut ? NyGeMatrix3d::identityMatrix : transform);
    }
  }
  if (!fileFiler)
    for (int c = 0; c < kChannels; ++c)
      r->m_apiMaps[c] = r->m_storedMaps[c];
  return eOk;
}

// ----- Built-in materials -----

void nyDbSetDefaultMaterialColors(NyDbMaterial* material)
{
  NyGiMaterialColor color;
  NyGiMaterialMap map;
  double gloss = 0.0;
  const NyGiMaterialColor grey(0, 1.0, NyCmEntityColor(128, 128, 128));
  material->diffuse(color, map);
  material->setDiffuse(grey, map);
  material->specular(color, map, gloss);
  material->setSpecular(grey, map, gloss);
  material->setAmbient(grey);
}

namespace
{
const wchar_t* const kBuiltInMaterials[3] = {NyDbNames::kByLayer, NyDbNames::kByBlock,
                                             NyDbNames::kGlobal};

NyDbObjectId* builtInCache(NyDbDatabaseImpl* db, int index)
{
  NyDbObjectId* caches[3] = {&db->m_materialByLayerId, &db->m_materialByBlockId,
                             &db->m_materialGlobalId};
  return caches[index];
}
} // namespace

void nyDbCreateDefaultMaterials(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbDictionaryPtr named = NyDbDictionary::cast(
      database->getNamedObjectsDictionaryId().openObject(NyDb::kForWrite).get());
  if (named.isNull()) return;
  NyDbDictionaryPtr created = nyDbCreateObject<NyDbDictionary>();
  db->m_materialDictId = named->setAt(NyString(NyDbNames::kMaterialDict), created.get());
  created = nullptr;
  named = nullptr;
  NyDbDictionaryPtr dict =
      NyDbDictionary::cast(db->m_materialDictId.openObject(NyDb::kForWrite).get());
  for (int i = 0; i < 3; ++i)
  {
    NyDbMaterialPtr material = nyDbCreateObject<NyDbMaterial>();
    material->setName(NyString(kBuiltInMaterials[i]));
    nyDbSetDefaultMaterialColors(material.get());
    *builtInCache(db, i) = dict->setAt(NyString(kBuiltInMaterials[i]), material.get());
    if (i == 0)
    {
      material = nullptr;
      database->setCMATERIAL(db->m_materialByLayerId);
    }
  }
}

void nyDbEnsureDefaultMaterials(NyDbDatabase* database)
{
  NyDbDatabaseImpl* db = database->dbImpl();
  NyDbDictionaryPtr named = NyDbDictionary::cast(
      database->getNamedObjectsDictionaryId().openObject(NyDb::kForWrite).get());
  if (named.isNull()) return;
  const NyString key(NyDbNames::kMaterialDict);
  db->m_materialDictId = named->getAt(key);
  if (nyDbIsIdErased(db->m_materialDictId))
  {
    NyDbDictionaryPtr created = nyDbCreateObject<NyDbDictionary>();
    db->m_materialDictId = named->setAt(key, created.get());
  }
  named = nullptr;
  NyDbDictionaryPtr dict =
      NyDbDictionary::cast(db->m_materialDictId.openObject(NyDb::kForWrite).get());
  if (dict.isNull()) return;
  for (int i = 0; i < 3; ++i)
  {
    const NyString name(kBuiltInMaterials[i]);
    NyDbObjectId* cache = builtInCache(db, i);
    *cache = dict->getAt(name);
    if (!nyDbIsIdErased(*cache)) continue;
    NyDbMaterialPtr material = nyDbCreateObject<NyDbMaterial>();
    material->setName(name);
    *cache = dict->setAt(name, material.get());
  }
  dict = nullptr;
  if (nyDbIsIdErased(database->getCMATERIAL())) database->setCMATERIAL(db->m_materialByLayerId);
}
