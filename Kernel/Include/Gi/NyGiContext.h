// NyGiContext: the drawing context a vectorization runs under: it names the database being
// drawn, opens drawables by id and gives the drawing-wide settings (isolines, fill, text
// quality, fading, plot styles, silhouettes). NyGiDefaultContext gives the answers a context
// without a database gives.
//
// Ids cross the interface as the stub pointer of an id (null for none), handles as 64-bit
// values: the graphics interface knows no database types.
#ifndef NY_GI_CONTEXT_H
#define NY_GI_CONTEXT_H

#include "NyCmEntityColor.h"
#include "NyRxObject.h"
#include "NyString.h"

class NyDbStub;
class NyGePoint3d;
class NyGiDrawable;
class NyGiTextStyle;
struct NyPsPlotStyleData;

// How selected geometry is shown: four styles addressed by two switches, each with an edge
// part and a face part.
struct NyGiSelectionStyleSet
{
  // Bits of a part's flags.
  enum PartFlags : NyUInt32
  {
    kBuilt = 0x1,
    kSelectionColor = 0x4, // the part takes the selection colour
    kCallerSwitch = 0x8,
    kKindOne = 0x10,
    kKindTwo = 0x20
  };
  struct Part
  {
    NyUInt32 flags = 0;
    NyCmEntityColor color;
    NyUInt32 alpha = 0;
    NyUInt32 size = 0;
  };
  struct Style
  {
    Part edge;
    Part face;
  };
  Style styles[4];

  Style& style(bool a, bool b) { return styles[(b ? 2 : 0) + (a ? 1 : 0)]; }
  const Style& style(bool a, bool b) const { return styles[(b ? 2 : 0) + (a ? 1 : 0)]; }
};

class NyGiContext : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiContext);

  // Fills the style with the default text style; a context without one leaves it unchanged.
  virtual void getDefaultTextStyle(NyGiTextStyle& style) const {}
  // Where geometry given in eye (1) or device (2) coordinates enters the conveyor.
  virtual int coordinateSpaceFor(int kind) const { return kind; }
  // True when the drawing in progress is to stop.
  virtual bool regenAbort() const { return false; }
  // The database an id belongs to (null for a null id or a context without databases).
  virtual NyRxObject* databaseOf(NyDbStub* id) const { return nullptr; }
  // Asked for drawables whose flags ask for it: whether layer traits override their own.
  virtual bool forceLayerTraits() const { return false; }

  // The database being drawn, or null.
  virtual NyRxObject* database() const = 0;
  // The drawable of an id open for read, or null.
  virtual NyRxObjectPtr openDrawable(NyDbStub* id) = 0;
  virtual int defaultLineweight() const = 0;
  virtual double globalLinetypeScale() const = 0;
  virtual bool isPlotGeneration() const = 0;
  // Packed RGB of the background the drawing is shown on.
  virtual NyUInt32 paletteBackground() const = 0;
  virtual int textFill() const = 0;
  virtual NyUInt32 numberOfIsolines() const = 0;
  virtual bool fillMode() const = 0;
  virtual bool quickTextMode() const = 0;
  virtual NyUInt32 textQualityPercent() const = 0;
  virtual int imageHighlight() const = 0;
  // The fading of locked layers (kind 0), of referenced drawings (1) and of references being
  // edited (2), in percent.
  virtual NyUInt32 fadingPercent(int kind) const = 0;
  // Fills the selection styles; false when the context has none of its own.
  virtual bool selectionStyle(NyUInt32 styleKind, NyGiSelectionStyleSet& styles) const = 0;
  virtual NyUInt32 viewportFilterId(NyDbStub* viewportId) const = 0;
  virtual bool filterDrawable(NyUInt32 filterId, const NyGiDrawable* drawable,
                              NyUInt32 drawFlags) const = 0;
  // 0 no plot-style table, 1 colour-dependent, 2 named plot styles.
  virtual int plotStyleType() const = 0;
  // The plot style of a colour index, or of a plot-style name object; the base leaves the
  // record as it is.
  virtual void plotStyleByColor(int colorIndex, NyPsPlotStyleData& data) const {}
  virtual void plotStyleByName(NyDbStub* plotStyleNameId, NyPsPlotStyleData& data) const {}
  virtual NyDbStub* idFromHandle(NyUInt64 handle) const = 0;
  // The material of that name in the database of the object (or the context's), or null.
  virtual NyDbStub* materialIdByName(const NyRxObject* databaseObject,
                                     const NyString& name) const = 0;
  // The material of that handle in the database of the object (or the context's); null for a
  // zero handle or an object that is no material.
  virtual NyDbStub* materialIdByHandle(const NyRxObject* databaseObject, NyUInt64 handle) const
  {
    return nullptr;
  }
  // Bit 0x2: silhouettes are drawn; bit 0x1: also when plotting.
  virtual NyUInt32 silhouetteFlags() const = 0;
  virtual bool lineSmoothing() const = 0;
  virtual bool xrefPropertiesOverride() const = 0;
  // The box of `length` characters of `text` (-1: up to the end) in the style, in text units
  // (x along the baseline from the start, y up, before rotation), and the pen position after
  // the last character. Flag 4: the characters are raw (no %%-codes). Without a font service
  // every character has a cell of the text size times the width factor, from the baseline to
  // the text size.
  virtual void textExtentsBox(const NyGiTextStyle& style, const wchar_t* text, int length,
                              NyUInt32 flags, NyGePoint3d& min, NyGePoint3d& max,
                              NyGePoint3d* endPos) const;
};

// The answers without a database.
class NyGiDefaultContext : public NyGiContext
{
public:
  NY_DECLARE_MEMBERS(NyGiDefaultContext);

  NyRxObject* database() const override { return nullptr; }
  NyRxObjectPtr openDrawable(NyDbStub*) override { return NyRxObjectPtr(); }
  int defaultLineweight() const override { return 0; }
  double globalLinetypeScale() const override { return 1.0; }
  bool isPlotGeneration() const override { return false; }
  NyUInt32 paletteBackground() const override { return 0; }
  int textFill() const override { return 1; }
  NyUInt32 numberOfIsolines() const override { return 4; }
  bool fillMode() const override { return true; }
  bool quickTextMode() const override { return false; }
  NyUInt32 textQualityPercent() const override { return 50; }
  int imageHighlight() const override { return 0; }
  NyUInt32 fadingPercent(int kind) const override { return kind == 2 ? 70 : 50; }
  bool selectionStyle(NyUInt32, NyGiSelectionStyleSet&) const override { return false; }
  NyUInt32 viewportFilterId(NyDbStub*) const override { return 0; }
  bool filterDrawable(NyUInt32, const NyGiDrawable*, NyUInt32) const override { return false; }
  int plotStyleType() const override { return 0; }
  NyDbStub* idFromHandle(NyUInt64) const override { return nullptr; }
  NyDbStub* materialIdByName(const NyRxObject*, const NyString&) const override { return nullptr; }
  NyUInt32 silhouetteFlags() const override { return 0; }
  bool lineSmoothing() const override { return false; }
  bool xrefPropertiesOverride() const override { return false; }
};

typedef NySmartPtr<NyGiContext> NyGiContextPtr;

class NyGiRasterImage;

// Loads the raster image files that a drawing names, for a context of that kind of drawing;
// found on the context's class as a protocol extension.
class NyGiRasterImageLoaderPE : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiRasterImageLoaderPE);

  // The image of the file, looked for as the database's host looks for files (with the hint
  // of its file search); null when it is not found or cannot be read.
  virtual NySmartPtr<NyGiRasterImage> loadRasterImage(const NyString& fileName,
                                                      NyRxObject* database, int hint) const = 0;
};

#endif
