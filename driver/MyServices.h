// MyServices: the driver's host services: system services, drawing host services and the
// driver's own search of reference and font folders for every file the kit asks for.
//
// Exactly one object exists: the static host services of the run (HostServices()), whose
// reference counting does nothing. Its lookup first asks the inherited lookup; a file it does
// not find is then searched by bare name in the reference folders (drawings, images) and in
// the font folders, with the usual extensions tried for names without one. The folder lists
// are filled at the start of an import from the XPATH and FONTPATH settings, the input's
// folder, the working folder and the program folder; every entry ends with a separator and no
// entry is listed twice. Repository mode (REPO) makes every lookup ignore the folder part of
// the name. A lookup never throws for a missing file: it answers an empty text. Used from the
// conversion's thread only.
#ifndef QV_MY_SERVICES_H
#define QV_MY_SERVICES_H

#include "ExHostAppServices.h"
#include "ExSystemServices.h"
#include "NyArray.h"
#include "NyRxObject.h"
#include "NyString.h"

#include <map>

class MyServices : public ExSystemServices, public ExHostAppServices
{
public:
  MyServices() = default;

  // The drawing meter's stop, limit and progress are silent in this program; its start is the
  // sample's.
  void stop() override {}
  void setLimit(int max) override {}
  void meterProgress() override {}

  NyString findFile(const NyString& fileName, NyDbDatabase* database = nullptr,
                    FindFileHint hint = kDefault) override;

  // The substitute of a missing font. A TrueType face (kind 2) is replaced by the installed
  // TrueType file that fontconfig ranks best for the face, with the default font (option FONT)
  // as the next preference, so a known face keeps its kind (serif, sans-serif, monospace) and
  // an unknown one takes the default font's; the answer is that file's full path. Other kinds,
  // and a face for which fontconfig has no TrueType file, get the inherited substitute.
  NyString getSubstituteFont(const NyString& name, int kind) override;
  // The default font that substitutes for unknown TrueType faces ("ARIAL" unless set).
  void setDefaultFont(const NyString& font);
  NyString defaultFont() const { return m_defaultFont; }

  // One lookup attempt: the inherited lookup, then the kit's font services.
  NyString lookupFile(const NyString& path, NyDbDatabase* database, FindFileHint hint);

  static void setRepoMode(bool on);
  static bool isRepoMode();

  // Reference folders: one entry, a ";"-separated list that replaces the list, and the three
  // folders of a run with the relative first entry resolved against each of them.
  void addXrefItem(const NyString& folder);
  void setMyXrefPath(const NyString& list);
  void initXrefPath(NyString workingFolder, NyString inputFolder, NyString programFolder);
  // Font folders: one entry, or a ";"-separated list that replaces the list.
  void addFontPath(const NyString& folder);
  void setFontPath(const NyString& list);

  void setInputFolder(const NyString& folder) { m_inputFolder = folder; }
  NyString inputFolder() const { return m_inputFolder; }
  const NyArray<NyString>& xrefPaths() const { return m_xrefPaths; }
  const NyArray<NyString>& fontPaths() const { return m_fontPaths; }
  int xrefCount() const { return m_xrefCount; }
  int fontCount() const { return m_fontCount; }

private:
  NyString m_inputFolder;
  NyArray<NyString> m_xrefPaths;
  int m_xrefCount = 0;
  NyArray<NyString> m_fontPaths;
  int m_fontCount = 0;
  std::map<NyString, NyString> m_map;
  NyString m_defaultFont{L"ARIAL"};
  // Faces already matched (key: the face and the default font, upper-cased).
  std::map<std::wstring, NyString> m_substitutes;
  static bool s_repoMode;
};

// The static host services object of the run: built before main, never deleted.
NyStaticRxObject<MyServices>& HostServices();

// Appends a relative name to a folder (changed in place): "./" and "../" at the start of the
// name are resolved against the folder, a leading separator of the name is dropped, and "/" is
// put between the two when the folder does not end in a separator.
void joinPath(NyString& folder, const NyString& name);

#endif
