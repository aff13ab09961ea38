// NyDbFontServices: turns the font request of a text style (SHX file, big-font file, TrueType
// face with bold and italic) into loaded fonts: font-map substitutes, the style's own file, the
// TrueType face index built from the font folders, the alternate font and finally the
// built-in fonts. Each missing font is reported once per process ("FNTSUBST").
#ifndef NY_DB_FONT_SERVICES_H
#define NY_DB_FONT_SERVICES_H

#include "NyFont.h"
#include "NyFontTable.h"
#include "NyMutex.h"

#include <vector>

class NyDbBaseHostAppServices;
class NyDbDatabase;
class NyGiTextStyle;

class NyDbFontServices : public NyFontServices
{
public:
  NY_DECLARE_MEMBERS(NyDbFontServices);

  void loadStyleRec(NyGiTextStyle& style, NyRxObject* database) override;
  // Full path of the style's main font file, empty when not found.
  NyString getFontFilePath(const NyGiTextStyle& style, NyDbDatabase* database);
  NyString getBigFontFilePath(const NyGiTextStyle& style, NyDbDatabase* database);
  NyFont* defaultFont() override;

  // Reads the family names and style of a TrueType, OpenType or collection file.
  bool readTtfDescriptor(const NyString& path, NyFontDescriptor& descriptor);
  // With an empty typeface: registers `fileName` (or every font file of a folder named
  // "<folder>/*.*"); with a typeface: finds the file of the face into `fileName`.
  bool findTrueTypeFontFile(const NyFontDescriptor& descriptor, NyString& fileName,
                            NyDbBaseHostAppServices* host);
  // The font folders: those of the environment variable ZIRE (":"-separated), else
  // "/usr/share/fonts/truetype" and its direct sub-folders.
  bool fontSearchPaths(std::vector<NyString>& folders, NyDbBaseHostAppServices* host);
  // Appends the full paths of the folder's entries that match the mask (case ignored).
  void collectFolderFiles(std::vector<NyString>& files, const NyString& folder,
                          const NyString& mask);
  // The existing file whose path equals the requested one ignoring case; empty when none.
  NyString locateFontFile(const NyString& fileName, NyDbBaseHostAppServices* host);

private:
  NyFontPtr loadBigFont(NyGiTextStyle& style, NyDbDatabase* database, NyFontTable& table);
  void reportSubstitution(NyDbBaseHostAppServices* host, const NyString& requested,
                          const NyString& substitute, const NyString& path);
  void reportDefault(NyDbBaseHostAppServices* host, const NyString& requested, bool gdt);
  bool lookupFace(const NyFontDescriptor& descriptor, NyString& fileName);
  bool registerFile(const NyString& path, const NyFontDescriptor& descriptor,
                    NyDbBaseHostAppServices* host);

  std::vector<NyFontDescriptor> m_index;
  NyMutex m_indexMutex;
  bool m_bIndexBuilt = false;
};

// Forgets the fonts reported as substituted (root module shut-down).
void nyResetFontSubstitutionReports();

#endif
