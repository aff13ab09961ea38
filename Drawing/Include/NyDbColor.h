// NyDbColor: the database object that holds one full colour (method and value, colour and book
// names) so that named colours can live in the drawing's dictionaries.
//
// Drawings of AC1015 and older keep only a colour index for it: a DWG save to such a version
// also puts the full colour into the object's "ACAD" extended data ("DBColXD"), and a load takes
// it back out.
#ifndef NY_DB_COLOR_H
#define NY_DB_COLOR_H

#include "NyCmColor.h"
#include "NyDbObject.h"
#include "NyDbObjectImpl.h"

class NyDbColorImpl : public NyDbObjectImpl
{
public:
  NyDbColorImpl() : m_color(NyCmEntityColor::kByLayer) {}
  void decomposeForSave(NyDbObject* object, int saveFormat, int version) override;
  void composeForLoad(NyDbObject* object, int saveFormat, int version,
                      NyAuditInfo* auditInfo) override;

  NyCmColor m_color;
};

class NyDbColor : public NyDbObject
{
public:
  NY_DECLARE_MEMBERS(NyDbColor);

  NyDbColor();
  static NySmartPtr<NyDbColor> createObject() { return nyDbCreateObject<NyDbColor>(); }

  NyCmColor color() const;
  // Copies the colour word and both names.
  void setColor(const NyCmColor& color);
  NyCmEntityColor entityColor() const;

  NyResult dwgInFields(NyDbDwgFiler* filer) override;
  void dwgOutFields(NyDbDwgFiler* filer) const override;
  NyResult dxfInFields(NyDbDxfFiler* filer) override;
  void dxfOutFields(NyDbDxfFiler* filer) const override;

protected:
  explicit NyDbColor(NyDbColorImpl* impl);

private:
  NyDbColorImpl* colorImpl() const { return static_cast<NyDbColorImpl*>(impl()); }
};

typedef NySmartPtr<NyDbColor> NyDbColorPtr;

// The id of the named-colour object under the key in the colour dictionary. With an entity colour
// the dictionary is created when missing, and a missing entry is added for a true colour (the
// names from the key); otherwise, and when the dictionary does not open, null.
NyDbObjectId nyDbNamedColorId(NyDbDatabase* database, const NyString& colorKey,
                              const NyCmEntityColor* color);

#endif
