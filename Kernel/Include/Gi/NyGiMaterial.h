// NyGiMaterialColor, NyGiMaterialMap, the material textures and NyGiMaterialTraits: the material
// records of the graphics interface that drawing materials hand to the graphics system.
//
// A material map holds one counted texture (shared between copies of the map) and a source that
// follows the texture's kind: 0 scene, 1 image file, 2 procedural. The texture classes are
// counted kit objects registered at runtime start-up; the traits interface is what a drawable's
// traits object offers when it takes materials.
#ifndef NY_GI_MATERIAL_H
#define NY_GI_MATERIAL_H

#include "Gi/NyGiMapper.h"
#include "Gi/NyGiVariant.h"
#include "NyCmEntityColor.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyGiMaterialColor
{
public:
  enum Method
  {
    kInherit = 0,
    kOverride = 1
  };

  NyGiMaterialColor() = default;
  NyGiMaterialColor(NyInt32 method, double factor, const NyCmEntityColor& color)
      : m_method(method), m_factor(factor), m_color(color)
  {
  }

  NyInt32 method() const { return m_method; }
  void setMethod(NyInt32 method) { m_method = method; }
  double factor() const { return m_factor; }
  void setFactor(double factor) { m_factor = factor; }
  const NyCmEntityColor& color() const { return m_color; }
  NyCmEntityColor& color() { return m_color; }
  void setColor(const NyCmEntityColor& color) { m_color = color; }

  bool operator==(const NyGiMaterialColor& other) const
  {
    return m_method == other.m_method && m_factor == other.m_factor && m_color == other.m_color;
  }
  bool operator!=(const NyGiMaterialColor& other) const { return !(*this == other); }

private:
  NyInt32 m_method = kInherit;
  double m_factor = 1.0;
  NyCmEntityColor m_color = NyCmEntityColor(0, 0, 0);
};

class NyGiMaterialTexture : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiMaterialTexture);
  // Same class and equal contents.
  virtual bool isEqualTexture(const NyGiMaterialTexture& other) const = 0;

protected:
  NyGiMaterialTexture() = default;
};
typedef NySmartPtr<NyGiMaterialTexture> NyGiMaterialTexturePtr;

class NyGiImageFileTexture : public NyGiMaterialTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiImageFileTexture);
  const NyString& sourceFileName() const { return m_fileName; }
  void setSourceFileName(const NyString& name) { m_fileName = name; }
  bool isEqualTexture(const NyGiMaterialTexture& other) const override;

private:
  NyString m_fileName;
};

class NyGiSceneTexture : public NyGiMaterialTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiSceneTexture);
  bool isEqualTexture(const NyGiMaterialTexture& other) const override;
};

class NyGiProceduralTexture : public NyGiMaterialTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiProceduralTexture);
  enum Type
  {
    kWood = 0,
    kMarble = 1,
    kGeneric = 2
  };
  virtual Type type() const = 0;

protected:
  NyGiProceduralTexture() = default;
};

class NyGiWoodTexture : public NyGiProceduralTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiWoodTexture);
  Type type() const override { return kWood; }
  bool isEqualTexture(const NyGiMaterialTexture& other) const override;

  const NyGiMaterialColor& color1() const { return m_color1; }
  void setColor1(const NyGiMaterialColor& color) { m_color1 = color; }
  const NyGiMaterialColor& color2() const { return m_color2; }
  void setColor2(const NyGiMaterialColor& color) { m_color2 = color; }
  double radialNoise() const { return m_radialNoise; }
  void setRadialNoise(double value) { m_radialNoise = value; }
  double axialNoise() const { return m_axialNoise; }
  void setAxialNoise(double value) { m_axialNoise = value; }
  double grainThickness() const { return m_grainThickness; }
  void setGrainThickness(double value) { m_grainThickness = value; }

private:
  NyGiMaterialColor m_color1 = NyGiMaterialColor(0, 0.0, NyCmEntityColor::fromWord(0));
  NyGiMaterialColor m_color2 = NyGiMaterialColor(0, 0.0, NyCmEntityColor::fromWord(0));
  double m_radialNoise = 0.0;
  double m_axialNoise = 0.0;
  double m_grainThickness = 0.0;
};

class NyGiMarbleTexture : public NyGiProceduralTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiMarbleTexture);
  Type type() const override { return kMarble; }
  bool isEqualTexture(const NyGiMaterialTexture& other) const override;

  const NyGiMaterialColor& stoneColor() const { return m_stoneColor; }
  void setStoneColor(const NyGiMaterialColor& color) { m_stoneColor = color; }
  const NyGiMaterialColor& veinColor() const { return m_veinColor; }
  void setVeinColor(const NyGiMaterialColor& color) { m_veinColor = color; }
  double veinSpacing() const { return m_veinSpacing; }
  void setVeinSpacing(double value) { m_veinSpacing = value; }
  double veinWidth() const { return m_veinWidth; }
  void setVeinWidth(double value) { m_veinWidth = value; }

private:
  NyGiMaterialColor m_stoneColor = NyGiMaterialColor(0, 0.0, NyCmEntityColor::fromWord(0));
  NyGiMaterialColor m_veinColor = NyGiMaterialColor(0, 0.0, NyCmEntityColor::fromWord(0));
  double m_veinSpacing = 0.0;
  double m_veinWidth = 0.0;
};

class NyGiGenericTexture : public NyGiProceduralTexture
{
public:
  NY_DECLARE_MEMBERS(NyGiGenericTexture);
  NyGiGenericTexture();
  ~NyGiGenericTexture() override;
  Type type() const override { return kGeneric; }
  bool isEqualTexture(const NyGiMaterialTexture& other) const override;

  // The definition tree, copied deeply in and out.
  void setDefinition(const NyGiVariant& definition);
  void definition(NyGiVariant& definition) const;
  const NyGiVariant& definition() const { return *m_definition; }

private:
  NyGiVariantPtr m_definition;
};

// A new counted texture of the class, made through its descriptor
// (NyError(eNotInitializedYet) while the class is not registered).
template <class T> NySmartPtr<T> nyGiCreateTexture()
{
  NyRxClass* desc = T::desc();
  if (!desc) throw NyError(eNotInitializedYet);
  NyRxObjectPtr object = desc->create();
  return NySmartPtr<T>(T::cast(object.get()));
}

class NyGiMaterialMap
{
public:
  enum Source
  {
    kScene = 0,
    kFile = 1,
    kProcedural = 2
  };

  NyInt32 source() const { return m_source; }
  // A different source releases the texture.
  void setSource(NyInt32 source);
  // The image-file texture's name when the source is 1 and the texture is one, else empty.
  NyString sourceFileName() const;
  // Keeps an image-file texture of that name with source 1; otherwise makes a new one.
  void setSourceFileName(const NyString& name);
  double blendFactor() const { return m_blendFactor; }
  void setBlendFactor(double factor) { m_blendFactor = factor; }
  const NyGiMapper& mapper() const { return m_mapper; }
  NyGiMapper& mapper() { return m_mapper; }
  void setMapper(const NyGiMapper& mapper) { m_mapper = mapper; }
  NyGiMaterialTexture* texture() const { return m_texture.get(); }
  // The source follows the texture's kind; no texture leaves source 1.
  void setTexture(NyGiMaterialTexture* texture);

  // Equal fields and equal (or both missing) textures.
  bool operator==(const NyGiMaterialMap& other) const;
  bool operator!=(const NyGiMaterialMap& other) const { return !(*this == other); }

private:
  NyInt32 m_source = kFile;
  double m_blendFactor = 1.0;
  NyGiMapper m_mapper;
  NyGiMaterialTexturePtr m_texture;
};

// What the traits of a draw take of a material.
class NyGiMaterialTraits : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiMaterialTraits);

  enum Mode
  {
    kRealistic = 0,
    kAdvanced = 1
  };
  enum IlluminationModel
  {
    kBlinnShader = 0,
    kMetalShader = 1
  };
  enum ChannelFlags
  {
    kNone = 0,
    kUseDiffuse = 1,
    kUseSpecular = 2,
    kUseReflection = 4,
    kUseOpacity = 8,
    kUseBump = 16,
    kUseRefraction = 32,
    kUseNormalMap = 64,
    kUseEmission = 128,
    kUseTint = 256,
    kUseAll = 127
  };
  enum LuminanceMode
  {
    kSelfIllumination = 0,
    kLuminance = 1,
    kEmissionColor = 2
  };
  enum GlobalIlluminationMode
  {
    kGlobalIlluminationNone = 0,
    kGlobalIlluminationCast = 1,
    kGlobalIlluminationReceive = 2,
    kGlobalIlluminationCastAndReceive = 3
  };
  enum FinalGatherMode
  {
    kFinalGatherNone = 0,
    kFinalGatherCast = 1,
    kFinalGatherReceive = 2,
    kFinalGatherCastAndReceive = 3
  };

  virtual void setAmbient(const NyGiMaterialColor& color) = 0;
  virtual void setDiffuse(const NyGiMaterialColor& color, const NyGiMaterialMap& map) = 0;
  virtual void setSpecular(const NyGiMaterialColor& color, const NyGiMaterialMap& map,
                           double gloss) = 0;
  virtual void setReflection(const NyGiMaterialMap& map) = 0;
  virtual void setOpacity(const NyGiMaterialMap& map, double percentage) = 0;
  virtual void setBump(const NyGiMaterialMap& map) = 0;
  virtual void setRefraction(const NyGiMaterialMap& map, double index) = 0;
  virtual void setTranslucence(double value) = 0;
  virtual void setSelfIllumination(double value) = 0;
  virtual void setReflectivity(double value) = 0;
  virtual void setIlluminationModel(IlluminationModel model) = 0;
  virtual void setChannelFlags(ChannelFlags flags) = 0;
  virtual void setMode(Mode mode) = 0;
  virtual void setColorBleedScale(double value) = 0;
  virtual double colorBleedScale() const = 0;
  virtual void setIndirectBumpScale(double value) = 0;
  virtual double indirectBumpScale() const = 0;
  virtual void setReflectanceScale(double value) = 0;
  virtual double reflectanceScale() const = 0;
  virtual void setTransmittanceScale(double value) = 0;
  virtual double transmittanceScale() const = 0;
  virtual void setTwoSided(bool value) = 0;
  virtual bool twoSided() const = 0;
  virtual void setLuminanceMode(LuminanceMode mode) = 0;
  virtual LuminanceMode luminanceMode() const = 0;
  virtual void setLuminance(double value) = 0;
  virtual double luminance() const = 0;
  virtual void setNormalMap(const NyGiMaterialMap& map, int method, double strength) = 0;
  virtual void normalMap(NyGiMaterialMap& map, int& method, double& strength) const = 0;
  virtual void setGlobalIllumination(GlobalIlluminationMode mode) = 0;
  virtual GlobalIlluminationMode globalIllumination() const = 0;
  virtual void setFinalGather(FinalGatherMode mode) = 0;
  virtual FinalGatherMode finalGather() const = 0;
  virtual void setGlobalMaterialFactor(double factor) = 0;

protected:
  NyGiMaterialTraits() = default;
};

#endif
