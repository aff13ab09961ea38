// NyDwgFileLoader: the reader of the R13 to R15 drawing layout (AC1012 to AC1015) and the base
// of the readers of the later layouts.
//
// beginLoad reads the file structure: the file header with its section locators, the object
// map (every listed handle gets an id whose stub holds a load resolver), the classes, the header
// variables, the template's measurement and the preview. Objects are read when their ids are
// first opened; endLoad opens every id still unloaded. With CRC checking on (the host's
// checkCrcOnLoad), the stream is wrapped so that every byte passes a CRC-16 register: the file
// header and the header variables are checked (NyError(eDwgCRCError)). Counts, sizes and
// addresses read from the file are checked against the stream before they are used: a
// section beyond the end of the file is NyError(eInvalidInput), an object map or locator list
// that cannot be right is NyError(eDwgNeedsRecovery). A loader serves one read on one thread.
#ifndef NY_DWG_FILE_LOADER_H
#define NY_DWG_FILE_LOADER_H

#include "NyDbDwgClasses.h"
#include "NyDwgFileController.h"
#include "NyTimeStamp.h"

class NyDbHostAppProgressMeter;
class NyDbHostAppServices;
class NyStreamWithCrc16;
class NyDwgFileStream;
class NyDwgFileSplitStream;

class NyDwgFileLoader : public NyDwgInController, public NyDwgClassesLoader
{
public:
  NY_DECLARE_MEMBERS(NyDwgFileLoader);

  // State a multithreaded load keeps (made by the later loaders); none in this loader.
  class MTContext
  {
  public:
    virtual ~MTContext() = default;
  };

  NyDwgFileLoader();
  ~NyDwgFileLoader() override;

  bool isDwgLoader() const override { return true; }
  // Wraps the stream for CRC checking when the host asks for it, binds the database and reads
  // the file structure.
  void beginLoad(NyDbDatabase* database, NyDbHostAppProgressMeter* meter) override;
  // Reads every object not read yet (nothing in a partial load beyond the meter).
  void endLoad() override;
  // The object whose record starts at the file address; null when it cannot be read.
  NyDbObject* loadObject(int address) override;
  // A new database of the host services filled with this file's header variables only.
  virtual NySmartPtr<NyDbDatabase> loadHeaderOnly(NyDbHostAppServices* services);

  // Steps the later layouts replace or extend.
  virtual void loadVbaProject() {}
  virtual void readSignature() {}
  // The last-update time of the summary information; zero for this layout, which has none.
  virtual NyTimeStamp lastUpdateTime() { return NyTimeStamp(); }
  virtual void readFileStructure();
  virtual void readHeaderVariables();
  virtual void readClasses();
  // The same through a given object stream (the later layouts keep texts in a part of their
  // own); the stream's handle part is used as it is set.
  void readHeaderVariablesThrough(NyDwgFileSplitStream* filer);
  void readClassesThrough(NyDwgFileStream* filer);

  // Readers of the sections the later layouts keep apart, each on the current stream placed at
  // the start of the section's data.
  // The drawing properties: eight texts, two skipped values, two time stamps and the custom
  // properties, into the database's summary information.
  void readSummaryInfo();
  // The auxiliary header: the save count and the value the writers emit again are kept, the
  // rest (and whatever follows the last item) is skipped.
  void readAuxHeader();
  // The ObjFreeSpace section: only the approximate object count is kept.
  virtual void readObjFreeSpace();
  NyUInt32 approxObjectCount() const { return m_approxObjectCount; }

  // Steps of readFileStructure.
  void readFileHeader();
  void readObjectMap();
  void readTemplate();
  // The template's measurement at templateAddress, whatever the address (a section stream of
  // the paged layouts starts at 0).
  void readTemplateData();

  // The current stream as the CRC wrapper when CRC checking is on, else null.
  NyStreamWithCrc16* crcStream() const;

  // The classes section hands each class record here: the registered class of that name, or
  // the record itself when none is registered, enters the database's class list.
  void addClass(NyProxyClass* record, int classNumber) override;

protected:
  // The 32-bit size that opens the header and classes sections; the high half that AC1024 files
  // of later maintenance releases and AC1032 files add is read and dropped.
  NyUInt32 readSectionSize();
  // The CRC register is seeded when the stream is wrapped.
  void seedCrc(NyUInt16 value);
  // NyError(eDwgCRCError) when the register, after the stored CRC went through it, is not 0.
  void checkCrc();

  MTContext* m_pMTContext = nullptr;
  NyUInt32 m_approxObjectCount = 0;
};

typedef NySmartPtr<NyDwgFileLoader> NyDwgFileLoaderPtr;

#endif
