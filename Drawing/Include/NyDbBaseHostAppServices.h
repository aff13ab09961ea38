// NyDbBaseHostAppServices: what a database asks of its host: support files and progress meters.
//
// This holds the part the driver's services build on today: the file lookup by name with its
// hints and the progress-meter hand-out. The lookup answers the full path of an existing,
// readable file or an empty text; it never throws for a missing file.
#ifndef NY_DB_BASE_HOST_APP_SERVICES_H
#define NY_DB_BASE_HOST_APP_SERVICES_H

#include "NyDb.h"
#include "NyDbHostAppProgressMeter.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <string>

class NyDbDatabase;

class NyDbBaseHostAppServices : public NyRxObject
{
public:
  // What kind of file a lookup is for.
  enum FindFileHint
  {
    kDefault = 0,
    kFontFile = 1,         // a font of either kind
    kShxFontFile = 2,      // a compiled shape font: ".shx" is added to a bare name
    kTrueTypeFontFile = 3, // ".ttf" is added to a bare name
    kXrefDrawing = 5,      // the drawing an external reference names
    kPatternFile = 6,
  };

  // The default lookup, in order: the name with "\" read as "/", a missing font extension added
  // for the font hints and a drive prefix ("C:") dropped; the name unchanged; the bare file
  // name; then, for the font and pattern hints, each folder of the environment variable ZIRE
  // (":"-separated); finally the folder of the running program.
  virtual NyString findFile(const NyString& fileName, NyDbDatabase* database = nullptr,
                            FindFileHint hint = kDefault);

  // The text of a message code of the system services' message table, with its printf-style
  // arguments applied.
  virtual NyString formatMessage(unsigned int code, ...);
  // Reports a warning text; the default hands it to the system services.
  virtual void warning(const NyString& message);

  // Font lookups of the font services. Kinds of font names: 0 none, 1 a text font file, 2 a
  // TrueType face, 3 a shape file, 4 a big-font file.
  // The FONTALT setting: the font that stands in for a missing one.
  virtual NyString getAlternateFontName() const { return NyString(L"simplex.shx"); }
  // The font map file (empty: no font map).
  virtual NyString getFontMapFileName() const { return NyString(); }
  // The alternate font: empty for kinds 3 and 4 and for "gdt" or "gdt.shx" of kind 1.
  virtual NyString getSubstituteFont(const NyString& name, int kind);
  // The font-map substitute (empty for kind 3).
  virtual NyString getPreferableSubstituteFont(const NyString& name, int kind);
  // A warning under a prefix ("FNTSUBST"); the default drops it.
  virtual void warning(const char* prefix, const NyString& message) {}

  // The meter for a long task; the default has none. A meter handed out is given back through
  // releaseProgressMeter.
  virtual NyDbHostAppProgressMeter* newProgressMeter() { return nullptr; }
  virtual void releaseProgressMeter(NyDbHostAppProgressMeter* meter) {}

protected:
  // A file (not a folder) that this process may read.
  static bool readableFile(const std::string& path);
};

// The six-character name that opens a drawing file of the version ("AC1015", ...); empty for a
// version that has none.
const char* dwgVersionHeaderName(NyDb::DwgVersion version);
// The version of the name that opens a drawing file (the text up to its first zero, compared
// exactly); kDHL_Unknown for a name that no version has.
NyDb::DwgVersion dwgVersionFromHeaderName(const char* name);

#endif
