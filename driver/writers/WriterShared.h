// WriterShared: the process-wide lists and flags that the controller and the geometry dumper
// fill and the vector writers read.
//
// One instance per run, used from the conversion thread only; nothing is locked. The controller
// rebuilds the per-conversion lists (layouts, line types) before each conversion.
#ifndef QV_WRITER_SHARED_H
#define QV_WRITER_SHARED_H

#include "NyString.h"
#include "VectorElements.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class NyDbDatabase;
class TRANS_BASE2;

// One layout being converted (and the viewport scales the controller appends).
struct LAYOUT_ENTRY
{
  double scale = 1.0;
};

// A line type of the drawing: its dash elements (positive dash, negative gap, 0 dot).
struct LINE_TYPE_ENTRY
{
  NyString name;
  std::vector<double> dashes;
};

// Ten change flags of the drawing compare: layer, colour, lineweight, linestyle, coordinates,
// size, style, text, angle, parameter.
using COMPARE_MARK = std::array<bool, 10>;

// The attributes of one block reference.
struct BLOCK_ATTRIBUTE_SET
{
  std::string handle; // hexadecimal
  std::string id;
  std::vector<BLOCK_ATTRIBUTE> attributes;
};

// A room label met while drawing.
struct ROOM_LABEL
{
  NyString name;
  double x = 0.0, y = 0.0, x2 = 0.0, y2 = 0.0;
  uint8_t used = 0;
};

struct WriterShared
{
  TRANS_BASE2* currentWriter = nullptr;
  std::vector<LAYOUT_ENTRY> layoutList;
  std::vector<LINE_TYPE_ENTRY> lineTypeList;
  std::vector<NyString> complexLineTypes;
  std::vector<NyString> dashlessLineTypes;
  std::vector<NyString> textOnlyBlocks;
  std::vector<NyString> attributeTagList;
  std::map<std::string, COMPARE_MARK> compareMarks;
  std::vector<POLYLINE_ELEMENT> viewportClippingList;
  std::vector<BLOCK_ATTRIBUTE_SET> blockAttributeSets;
  std::vector<ROOM_LABEL> roomLabels;
  bool modelSpaceOutput = false;
  bool pdfImported = false;
  bool dgnImported = false;
  bool dwfImported = false;
  NyDbDatabase* database = nullptr; // the current drawing, null when none
  std::string programFolder;        // ends in "/"
  // Set by the geometry dumper before certain filled outlines; SetColor clears it.
  bool contrastRequest = false;
  // Set by the geometry dumper while it draws certain entity classes.
  uint8_t entityClassFlag = 0;
};

WriterShared& Shared();

// The first attribute set whose handle equals `handle` without regard to case; null when none.
const BLOCK_ATTRIBUTE_SET* FindBlockAttributeSet(const std::string& handle);
// True when the line type (compared exactly) is listed as complex.
bool IsComplexLineType(const NyString& name);

// Forgets every list and flag (tests only).
void ResetWriterSharedForTesting();

#endif
