// NyCmColor: the drawing database's full colour value (a colour word with a colour name and a
// colour-book name), its abstract interface NyCmColorBase, its DXF and DWG filing, and the
// check that repairs a colour index read from a file.
//
// NyCmColor is a plain value: copies share the name buffers. Every setter of the word either
// leaves a valid word or throws NyError and leaves the colour as it was; a colour read raw from
// a DWG file keeps the word it was stored with. The names take no part in the appearance, but
// they travel with the colour through comparison and filing. A colour may have a colour name
// without a book, never (through setNames) a book without a colour name.
//
// The queries that turn a colour into bytes or text (red, green, blue, colorNameForDisplay) and
// the writers reach the method, the index and the names through the virtual operations, so that
// a subclass that overrides those changes their answers too.
#ifndef NY_CM_COLOR_H
#define NY_CM_COLOR_H

#include "NyCmEntityColor.h"
#include "NyString.h"

class NyDbDwgFiler;
class NyDbDxfFiler;
class NyDbFiler;
class NyDbObject;

// What every colour class of the system answers.
class NyCmColorBase
{
public:
  virtual ~NyCmColorBase() = default;

  virtual NyCmEntityColor::ColorMethod colorMethod() const = 0;
  virtual void setColorMethod(NyCmEntityColor::ColorMethod method) = 0;
  virtual bool isByColor() const = 0;
  virtual bool isByLayer() const = 0;
  virtual bool isByBlock() const = 0;
  virtual bool isByACI() const = 0;
  virtual bool isForeground() const = 0;
  virtual bool isByDgnIndex() const = 0;
  // The raw colour word.
  virtual NyUInt32 color() const = 0;
  virtual void setColor(NyUInt32 color) = 0;
  virtual void setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue) = 0;
  virtual void setRed(NyUInt8 red) = 0;
  virtual void setGreen(NyUInt8 green) = 0;
  virtual void setBlue(NyUInt8 blue) = 0;
  virtual NyUInt8 red() const = 0;
  virtual NyUInt8 green() const = 0;
  virtual NyUInt8 blue() const = 0;
  virtual NyInt16 colorIndex() const = 0;
  virtual void setColorIndex(NyInt16 colorIndex) = 0;
  virtual bool setNames(const NyString& colorName, const NyString& bookName = NyString()) = 0;
  virtual NyString colorName() const = 0;
  virtual NyString bookName() const = 0;
  virtual NyString colorNameForDisplay() const = 0;
};

class NyCmColor : public NyCmColorBase
{
public:
  // By layer, without names.
  NyCmColor();
  NyCmColor(const NyCmColor& color);
  // Word 0, then setColorMethod: the index methods start at index 0, foreground gives ACI 7;
  // NyError(eInvalidInput) for any other method.
  explicit NyCmColor(NyCmEntityColor::ColorMethod method);
  // Takes the other colour's word through setColor (validated), then its two names.
  NyCmColor(const NyCmColorBase& color);
  ~NyCmColor() override;

  // Copies word and names as they are.
  NyCmColor& operator=(const NyCmColor& color);
  // The other colour's word through setColor, then its two names.
  NyCmColor& operator=(const NyCmColorBase& color);

  // Equal words and equal names (letter case matters).
  bool operator==(const NyCmColor& color) const;
  bool operator!=(const NyCmColor& color) const { return !(*this == color); }
  // Compares with a colour made from the other one (its word passes setColor first).
  bool operator==(const NyCmColorBase& color) const;
  bool operator!=(const NyCmColorBase& color) const { return !(*this == color); }

  NyCmEntityColor::ColorMethod colorMethod() const override;
  // Names untouched.
  void setColorMethod(NyCmEntityColor::ColorMethod method) override;
  bool isByColor() const override;
  bool isByLayer() const override;
  bool isByBlock() const override;
  bool isByACI() const override;
  bool isForeground() const override;
  bool isByDgnIndex() const override;
  bool isNone() const;

  NyUInt32 color() const override;
  // The colour-word rules of NyCmEntityColor::setColor; names untouched.
  void setColor(NyUInt32 color) override;
  void setRGB(NyUInt8 red, NyUInt8 green, NyUInt8 blue) override;
  // NyError(eNotApplicable) unless the colour is by colour.
  void setRed(NyUInt8 red) override;
  void setGreen(NyUInt8 green) override;
  void setBlue(NyUInt8 blue) override;
  // By colour the stored byte, by ACI the palette entry's byte, else 0.
  NyUInt8 red() const override;
  NyUInt8 green() const override;
  NyUInt8 blue() const override;
  NyInt16 colorIndex() const override;
  // The rules of NyCmEntityColor::setColorIndex; names untouched.
  void setColorIndex(NyInt16 colorIndex) override;

  // Sets the colour name, and the book name when there is a colour name. A book without a
  // colour name is refused: both names end empty and the answer is false.
  bool setNames(const NyString& colorName, const NyString& bookName = NyString()) override;
  NyString colorName() const override;
  NyString bookName() const override;
  // The colour name when there is one, else a text for the method ("BYLAYER", "red",
  // "200,100,50", "None", ...).
  NyString colorNameForDisplay() const override;

  // The colour as text: "BYLAYER", "BYBLOCK", "RGB:%d,%d,%d", the colour index as a number,
  // "NONE"; empty for the other methods.
  NyString colorText() const;
  // Reads such a text (letter case and surrounding blanks do not matter; an index from 1 to 255);
  // false, the colour unchanged, for a text it cannot read.
  bool setFromColorText(const NyString& text);

  // The colour as a colour word (the word passes setColor).
  NyCmEntityColor entityColor() const;
  // "book$colour" ("UNNAMED$colour" without a book); empty without a colour name.
  NyString getDictionaryKey() const;
  // Splits a dictionary key at its first "$" and sets the names; false (names unchanged) for a
  // key without "$".
  bool setNamesFromDictionaryKey(const NyString& key);

  // DXF groups 62, 420 and 430, each plus the offset. The caller has pushed the colour's first
  // group back. With trueColor clear a group 420 word is taken as it was stored.
  void dxfIn(NyDbDxfFiler* filer, int groupCodeOffset = 0, bool trueColor = true);
  void dxfOut(NyDbDxfFiler* filer, int groupCodeOffset = 0) const;
  // The index alone up to the R15 formats; from R18 on the word, a flags byte and the names.
  void dwgIn(NyDbDwgFiler* filer);
  void dwgOut(NyDbDwgFiler* filer) const;

private:
  NyCmEntityColor m_RGBM;
  NyString m_colorName;
  NyString m_bookName;
};

// Leaves a colour index in 0..257 alone; reports any other value (to the filer's audit, else as
// a warning of the database's host services) and replaces it by 256 (by layer). `object` names
// the object in the report; without one, the object the filer is loading is named.
void nyCmCheckColorIndex(NyInt16& colorIndex, NyDbFiler* filer, const NyDbObject* object);

#endif
