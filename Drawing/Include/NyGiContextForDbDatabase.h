// NyGiContextForDbDatabase: the drawing context every vectorization of a drawing database runs
// under. It answers from the database's header variables, from the settings of the database's
// host services and from switches its caller sets; without a database it answers as
// NyGiDefaultContext.
//
// The context watches its database through a reactor of static lifetime when setDatabase is
// asked to: when the database goes away the context forgets it. A context set up without the
// reactor is not told, so its caller must give it another database (or null) first.
// One vectorization uses a context at a time; it takes no locks.
#ifndef NY_GI_CONTEXT_FOR_DB_DATABASE_H
#define NY_GI_CONTEXT_FOR_DB_DATABASE_H

#include "Gi/NyGiContext.h"
#include "NyDbDatabase.h"
#include "NyPsPlotStyleServices.h"

struct NyGsViewClientInfo;

class NyGiContextForDbDatabase : public NyGiDefaultContext
{
public:
  NY_DECLARE_MEMBERS(NyGiContextForDbDatabase);

  // Bits of the switch word.
  enum Flags : NyUInt32
  {
    kPlotGeneration = 0x1,
    kFlag0x2 = 0x2,
    kFlag0x4 = 0x4,
    kFlag0x8 = 0x8,
    kFlag0x10 = 0x10,
    kReactorAttached = 0x20,
    kContextualColors = 0x40,
    kFlag0x80 = 0x80,
    kFlag0x100 = 0x100,
    kFlag0x200 = 0x200,
    kSilhouettesAsPlotted = 0x400,
    kFlag0x800 = 0x800,
    kSuppressValue = 0x1000,
    kModeOne = 0x2000,
    kModeTwo = 0x4000
  };

  NyGiContextForDbDatabase();
  ~NyGiContextForDbDatabase() override;

  // Binds the context to a database (null unbinds). With `attachReactor` the context watches
  // the database and stops watching the previous one; it never watches one twice.
  void setDatabase(NyDbDatabase* database, bool attachReactor = true);
  NyDbDatabase* getDatabase() const { return m_holder.m_pDatabase; }

  NyRxObject* database() const override;
  NyRxObjectPtr openDrawable(NyDbStub* id) override;
  int defaultLineweight() const override;
  double globalLinetypeScale() const override;
  bool isPlotGeneration() const override { return isSet(kPlotGeneration); }
  NyUInt32 paletteBackground() const override { return m_paletteBackground; }
  int textFill() const override;
  NyUInt32 numberOfIsolines() const override;
  bool fillMode() const override;
  bool quickTextMode() const override;
  NyUInt32 textQualityPercent() const override;
  // Lays the text out with the style's fonts (loading them first); without a font the
  // context's fallback cells.
  void textExtentsBox(const NyGiTextStyle& style, const wchar_t* text, int length, NyUInt32 flags,
                      NyGePoint3d& min, NyGePoint3d& max, NyGePoint3d* endPos) const override;
  int imageHighlight() const override;
  NyUInt32 fadingPercent(int kind) const override;
  // Without a database, or with the host's SELECTIONEFFECT 0, the default answer. Otherwise
  // plain styles for unselected geometry and translucent blue ones for selected geometry, in
  // the colour index SELECTIONEFFECTCOLOR when the host sets one.
  bool selectionStyle(NyUInt32 styleKind, NyGiSelectionStyleSet& styles) const override;
  NyUInt32 viewportFilterId(NyDbStub* viewportId) const override;
  bool filterDrawable(NyUInt32 filterId, const NyGiDrawable* drawable,
                      NyUInt32 drawFlags) const override;
  int plotStyleType() const override;
  NyDbStub* idFromHandle(NyUInt64 handle) const override;
  NyDbStub* materialIdByName(const NyRxObject* databaseObject, const NyString& name) const override;
  NyDbStub* materialIdByHandle(const NyRxObject* databaseObject, NyUInt64 handle) const override;
  NyUInt32 silhouetteFlags() const override;
  bool lineSmoothing() const override;
  bool xrefPropertiesOverride() const override;

  void setPlotGeneration(bool on) { setFlag(kPlotGeneration, on); }
  void setPaletteBackground(NyUInt32 color) { m_paletteBackground = color; }
  // The plot-style table plot styles come from; null for none.
  void setPlotStyleTable(NyPsPlotStyleTable* table) { m_plotStyleTable = table; }
  NyPsPlotStyleTable* plotStyleTable() const { return m_plotStyleTable.get(); }
  // Reads the table through the module "PlotStyleServices" when that module can be loaded;
  // without it the context keeps the table it has.
  void loadPlotStyleTable(NyStreamBuf* stream);
  // The plot style of a pen (1 for the first style) or of a plot-style name (the id of its
  // entry in the plot-style name dictionary), with the lineweight as a value (-1 for the
  // object's own). The table's index errors pass on; without a table or a style the default
  // values.
  void plotStyleByColor(int colorIndex, NyPsPlotStyleData& data) const override;
  void plotStyleByName(NyDbStub* plotStyleNameId, NyPsPlotStyleData& data) const override;

  // Switches whose meaning lies with the vectorizers that read them.
  bool isSet(NyUInt32 flag) const { return (m_flags & flag) != 0; }
  void setFlag(NyUInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
  bool useContextualColors() const { return isSet(kContextualColors); }
  void setUseContextualColors(bool on) { setFlag(kContextualColors, on); }
  // 0 when flag 0x1000 is set, else the value.
  NyUInt32 valueUnlessFlag0x1000(NyUInt32 value) const { return isSet(kSuppressValue) ? 0 : value; }
  // A three-valued mode: 0, 1 or 2; setting any other value gives 0.
  int contextMode() const;
  void setContextMode(int mode);
  // The link of a view to a viewport entity or viewport record: its object id, no window id.
  void fillViewLinkInfo(const NyDbObjectId& viewportId, NyGsViewClientInfo& info) const;

private:
  bool fillPlotStyleValues(const NyPsPlotStyle* style, NyPsPlotStyleData& data) const;

  // Forgets the database when it goes away.
  class DatabaseHolder : public NyStaticRxObject<NyDbDatabaseReactor>
  {
  public:
    NyDbDatabase* m_pDatabase = nullptr;
    void databaseGoingAway(const NyDbDatabase* database) override;
  };

  NyUInt32 m_flags = 0;
  DatabaseHolder m_holder;
  NyUInt32 m_paletteBackground = 0;
  NyPsPlotStyleTablePtr m_plotStyleTable;
};

typedef NySmartPtr<NyGiContextForDbDatabase> NyGiContextForDbDatabasePtr;

// The raster-image loader of drawing databases: the file is found through the database's host
// services (without a database the name is the path) and read by the module
// "RxRasterServices"; without that module there is no image.
class NyGiRasterImageLoaderForDbDatabase : public NyGiRasterImageLoaderPE
{
public:
  NySmartPtr<NyGiRasterImage> loadRasterImage(const NyString& fileName, NyRxObject* database,
                                              int hint) const override;
};

#endif
