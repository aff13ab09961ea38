// NyDbMaterial: the drawing's materials (colours, six texture channels and rendering values) kept
// in the material dictionary, and the built-in materials "ByLayer", "ByBlock" and "Global".
//
// Each channel has two maps: the API map (what callers set and read) and the stored map (what
// drawing files carry). Setters make them equal; a file save rebuilds the stored maps in the form
// the target version can hold and keeps the rest in extension-dictionary records
// (decomposeForSave), a file load takes the records back (composeForLoad). Copy, undo and the
// other in-memory filers file the API maps with every field.
#ifndef NY_DB_MATERIAL_H
#define NY_DB_MATERIAL_H

#include "Gi/NyGiMaterial.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbMaterialImpl : public NyDbObjectImpl
{
public:
  enum Channel
  {
    kDiffuse = 0,
    kSpecular,
    kReflection,
    kOpacity,
    kBump,
    kRefraction,
    kChannelCount
  };

  NyDbMaterialImpl();

  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  NyString m_name;
  NyString m_description;
  NyGiMaterialColor m_ambient;
  NyGiMaterialColor m_diffuse;
  NyGiMaterialColor m_specular;
  double m_gloss = 0.5;
  double m_opacity = 1.0;
  double m_refractionIndex = 1.0;
  double m_translucence = 0.0;
  double m_selfIllumination = 0.0;
  double m_reflectivity = 0.0;
  NyInt32 m_mode = NyGiMaterialTraits::kRealistic;
  NyInt32 m_channelFlags = NyGiMaterialTraits::kUseAll;
  NyInt32 m_illuminationModel = NyGiMaterialTraits::kBlinnShader;
  double m_colorBleedScale = 100.0;
  double m_indirectBumpScale = 100.0;
  double m_reflectanceScale = 100.0;
  double m_transmittanceScale = 100.0;
  bool m_twoSided = true;
  NyInt32 m_luminanceMode = NyGiMaterialTraits::kSelfIllumination;
  double m_luminance = 0.0;
  NyGiMaterialMap m_normalMap;
  NyInt32 m_normalMapMethod = 0;
  double m_normalMapStrength = 1.0;
  bool m_anonymous = false;
  NyInt32 m_globalIllumination = NyGiMaterialTraits::kGlobalIlluminationCastAndReceive;
  NyInt32 m_finalGather = NyGiMaterialTraits::kFinalGatherCastAndReceive;
  bool m_advancedData = false;
  NyGiMaterialMap m_storedMaps[kChannelCount];
  NyGiMaterialMap m_apiMaps[kChannelCount];
};

class NyDbMaterial : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbMaterial);

  NyDbMaterial();
  // NyError(eNotInitializedYet) while the class is not registered.
  static NySmartPtr<NyDbMaterial> createObject() { return nyDbCreateObject<NyDbMaterial>(); }

  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  NyResult subErase(bool erasing) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  // Renames the owning dictionary's entry too; eInvalidKey when the dictionary refuses it (the
  // stored name keeps the new value).
  virtual NyResult setName(const NyString& name);
  // The owning dictionary's key, else the stored name.
  virtual NyString name() const;
  virtual void setDescription(const NyString& description);
  virtual NyString description() const;
  virtual void setAmbient(const NyGiMaterialColor& color);
  virtual void ambient(NyGiMaterialColor& color) const;
  virtual void setDiffuse(const NyGiMaterialColor& color, const NyGiMaterialMap& map);
  virtual void diffuse(NyGiMaterialColor& color, NyGiMaterialMap& map) const;
  virtual void setSpecular(const NyGiMaterialColor& color, const NyGiMaterialMap& map,
                           double gloss);
  virtual void specular(NyGiMaterialColor& color, NyGiMaterialMap& map, double& gloss) const;
  virtual void setReflection(const NyGiMaterialMap& map);
  virtual void reflection(NyGiMaterialMap& map) const;
  virtual void setOpacity(double percentage, const NyGiMaterialMap& map);
  virtual void opacity(double& percentage, NyGiMaterialMap& map) const;
  virtual void setBump(const NyGiMaterialMap& map);
  virtual void bump(NyGiMaterialMap& map) const;
  virtual void setRefraction(double index, const NyGiMaterialMap& map);
  virtual void refraction(double& index, NyGiMaterialMap& map) const;
  virtual double translucence() const;
  virtual void setTranslucence(double value);
  virtual double selfIllumination() const;
  virtual void setSelfIllumination(double value);
  virtual double reflectivity() const;
  virtual void setReflectivity(double value);
  virtual NyGiMaterialTraits::Mode mode() const;
  virtual void setMode(NyGiMaterialTraits::Mode mode);
  virtual NyGiMaterialTraits::ChannelFlags channelFlags() const;
  virtual void setChannelFlags(NyGiMaterialTraits::ChannelFlags flags);
  virtual NyGiMaterialTraits::IlluminationModel illuminationModel() const;
  virtual void setIlluminationModel(NyGiMaterialTraits::IlluminationModel model);
  // The advanced properties: each setter also marks the advanced data as set.
  virtual double colorBleedScale() const;
  virtual void setColorBleedScale(double value);
  virtual double indirectBumpScale() const;
  virtual void setIndirectBumpScale(double value);
  virtual double reflectanceScale() const;
  virtual void setReflectanceScale(double value);
  virtual double transmittanceScale() const;
  virtual void setTransmittanceScale(double value);
  virtual bool twoSided() const;
  virtual void setTwoSided(bool value);
  virtual NyGiMaterialTraits::LuminanceMode luminanceMode() const;
  virtual void setLuminanceMode(NyGiMaterialTraits::LuminanceMode mode);
  virtual double luminance() const;
  virtual void setLuminance(double value);
  virtual double gloss() const;
  virtual void setGloss(double value);
  virtual void normalMap(NyGiMaterialMap& map, int& method, double& strength) const;
  // Checks write access and stores the three values (they are not filed).
  virtual void setNormalMap(const NyGiMaterialMap& map, int method, double strength);
  virtual bool anonymous() const;
  virtual void setAnonymous(bool value);
  virtual NyGiMaterialTraits::GlobalIlluminationMode globalIllumination() const;
  virtual void setGlobalIllumination(NyGiMaterialTraits::GlobalIlluminationMode mode);
  virtual NyGiMaterialTraits::FinalGatherMode finalGather() const;
  virtual void setFinalGather(NyGiMaterialTraits::FinalGatherMode mode);

  // Whether an advanced property was set or read.
  bool hasAdvancedData() const;

  NyDbMaterialImpl* materialImpl() const { return static_cast<NyDbMaterialImpl*>(impl()); }

protected:
  explicit NyDbMaterial(NyDbMaterialImpl* impl);
};

typedef NySmartPtr<NyDbMaterial> NyDbMaterialPtr;

// The material dictionary with "ByLayer", "ByBlock" and "Global" in grey; CMATERIAL becomes
// "ByLayer".
void nyDbCreateDefaultMaterials(NyDbDatabase* database);
// Adds what is missing of the dictionary and the three materials (with the constructor's
// colours) and sets CMATERIAL to "ByLayer" when it is null or erased.
void nyDbEnsureDefaultMaterials(NyDbDatabase* database);
// Grey (128, 128, 128) ambient, diffuse and specular colours of method 0.
void nyDbSetDefaultMaterialColors(NyDbMaterial* material);

// The channel's key in the extension dictionary ("DIFFUSE" ... "REFRACTION"), null outside 0..5.
const wchar_t* nyDbMaterialChannelName(int channel);
// The DXF group of the channel's source (72, 77, 171, 175, 179, 273), 0 outside 0..5.
int nyDbMaterialChannelSourceCode(int channel);
// stored := api; with forSave also converts it for the version, keeping what the file cannot
// carry in the channel's extension-dictionary record.
void nyDbMaterialStoreMap(NyDbMaterialImpl* record, NyGiMaterialMap& stored,
                          const NyGiMaterialMap& api, NyDbObject* object, int channel, bool forSave,
                          int version);
// api := stored; with forLoad also takes back the channel's record.
void nyDbMaterialRestoreMap(NyDbMaterialImpl* record, const NyGiMaterialMap& stored,
                            NyGiMaterialMap& api, NyDbObject* object, int channel, bool forLoad);

#endif
