// NyDbPageController: what a host implements to let a database take objects out of memory:
// the paging modes and the storage of page records.
#ifndef NY_DB_PAGE_CONTROLLER_H
#define NY_DB_PAGE_CONTROLLER_H

#include "NyDbObjectId.h"
#include "NyRxObject.h"
#include "NyStreamBuf.h"

class NyDbDatabase;

class NyDbPageController : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyDbPageController);

  // Bits of pagingModes.
  enum PagingMode
  {
    kUnload = 1,
    kPage = 2,
    kNoTouchOnUse = 4
  };

  virtual int pagingModes() = 0;
  // A stream that delivers the bytes stored under the key from its start; null when none.
  virtual NyStreamBufPtr readPage(NyInt64 key) = 0;
  // Stores the stream's bytes from its position and sets the key to read them again; false
  // when they could not be stored.
  virtual bool writePage(NyInt64& key, NyStreamBuf* stream) = 0;
  virtual NyResult setDatabase(NyDbDatabase* database) = 0;
  virtual NyDbDatabase* database() = 0;
  // Asked before each object is paged or unloaded: eSkipObjPaging skips it, eStopPaging ends
  // the walk.
  virtual NyResult beforePaging(const NyDbObjectId& id) { return eOk; }

protected:
  NyDbPageController() = default;
};

typedef NySmartPtr<NyDbPageController> NyDbPageControllerPtr;

#endif
