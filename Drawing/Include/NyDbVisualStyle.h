// NyDbVisualStyle: the drawing's visual styles (how faces, edges and the display are drawn),
// kept in the visual style dictionary, and the 24 built-in styles of every drawing.
//
// The object keeps its 58 numbered properties with their operation codes in an embedded run-time
// visual style (NyGiVisualStyleImpl), so it is handed to the graphics system without conversion.
// Its file layouts grew with the file versions; what an older version cannot hold travels in the
// "ACAD_XREC_ROUNDTRIP" xrecord of its extension dictionary (decomposeForSave, composeForLoad).
#ifndef NY_DB_VISUAL_STYLE_H
#define NY_DB_VISUAL_STYLE_H

#include "NyDbObject.h"
#include "NyDbObjectImpl.h"
#include "NyGiVisualStyleImpl.h"

class NyDbVisualStyleMorpher;
class NyDbDictionary;

class NyDbVisualStyleImpl : public NyDbObjectImpl
{
public:
  NyDbVisualStyleImpl();
  ~NyDbVisualStyleImpl() override;

  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  // The style handed to the graphics system: the morpher over the run-time style, made on first
  // use and refreshed on every later one.
  NyGiVisualStyle* morpher();

  NyStaticRxObject<NyGiVisualStyleImpl> m_style;
  NySmartPtr<NyDbVisualStyleMorpher> m_pMorpher;
  NyString m_description;
  bool m_bInternalUseOnly = false;
  // Carried only by the layouts before AC1024.
  double m_legacyDouble = 0.0;
};

class NyDbVisualStyle : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbVisualStyle);

  NyDbVisualStyle();
  static NySmartPtr<NyDbVisualStyle> createObject() { return nyDbCreateObject<NyDbVisualStyle>(); }

  typedef NyGiVisualStyleProperties::Property Property;
  typedef NyGiVisualStyle::Type Type;

  NyUInt32 setAttributes(NyGiDrawableTraits* traits) override;
  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

  void setDescription(const NyString& description);
  NyString description() const;
  // Applies the type's preset; false (type unchanged) when it fails.
  bool setType(Type type);
  Type type() const;
  void setFaceStyle(const NyGiFaceStyle& style);
  void setEdgeStyle(const NyGiEdgeStyle& style);
  void setDisplayStyle(const NyGiDisplayStyle& style);
  const NyGiFaceStyle& faceStyle() const;
  const NyGiEdgeStyle& edgeStyle() const;
  const NyGiDisplayStyle& displayStyle() const;
  void setInternalUseOnly(bool internalUseOnly);
  bool isInternalUseOnly() const;
  // Each raises NyError(eInvalidInput) when the style refuses the value (a number outside
  // 0..57, a value of another type, a null value).
  void setProperty(Property property, const NyGiVariant* value, int operation = 1);
  void setProperty(Property property, int value, int operation = 1);
  void setProperty(Property property, bool value, int operation = 1);
  void setProperty(Property property, double value, int operation = 1);
  void setProperty(Property property, double red, double green, double blue, int operation = 1);
  void setProperty(Property property, const NyCmColor* color, int operation = 1);
  void setProperty(Property property, const NyString& value, int operation = 1);
  // A copy of the value (empty outside 0..57, `operation` then untouched).
  NyGiVariantPtr property(Property property, int* operation = nullptr) const;
  int propertyOperation(Property property) const;
  // For the flag properties 3, 8, 14, 25 and 27; NyError(eInvalidInput) for any other.
  void setPropertyFlag(Property property, NyUInt32 flags, bool enable);
  bool isPropertyFlagSet(Property property, NyUInt32 flags) const;
  // The key under which the owning dictionary holds the style; NyError(eInvalidOwnerObject)
  // without a live owner.
  NyString name() const;

  NyDbVisualStyleImpl* styleImpl() const { return static_cast<NyDbVisualStyleImpl*>(impl()); }

protected:
  explicit NyDbVisualStyle(NyDbVisualStyleImpl* impl);
};

typedef NySmartPtr<NyDbVisualStyle> NyDbVisualStylePtr;

// The type of a built-in style's name in any letter case; false for any other name (also for
// names of 24 characters or more and names with a character code of 128 or more).
bool nyVisualStyleTypeFromName(const NyString& name, int& type);
// Adds a built-in style (description `name`, the type's preset, the flag) under its name.
void nyAddBuiltInVisualStyle(NyDbDictionary* dictionary, int type, const NyString& name,
                             bool internalUseOnly);
// Makes sure the visual style dictionary exists and holds every built-in style; existing
// styles are never changed.
void nyCreateBuiltInVisualStyles(NyDbDatabase* database);

#endif
