// ChosenDxfFiler: a DXF filer over the items of an xrecord that reports the filer kind and the
// drawing version a test chooses, with the subclass tests of a drawing-file reader.
#ifndef CHOSEN_DXF_FILER_H
#define CHOSEN_DXF_FILER_H

#include "NyDbXrecDxfFiler.h"
#include "NyDbXrecord.h"

#include <vector>

class ChosenDxfFiler : public NyStaticRxObject<NyDbXrecDxfFiler>
{
public:
  ChosenDxfFiler(NyDbXrecord* xrecord, NyDbDatabase* db, NyDb::FilerType kind, int version)
      : NyStaticRxObject<NyDbXrecDxfFiler>(xrecord, db), m_kind(kind), m_version(version)
  {
  }
  NyDb::FilerType filerType() const override { return m_kind; }
  int dwgVersion(int* maintenance) const override
  {
    if (maintenance) *maintenance = 0;
    return m_version;
  }
  bool atEndOfSubclass() override
  {
    if (atEOF()) return true;
    const int code = nextItem();
    pushBackItem();
    return code == 0 || code == 100 || code == 101 || code == 1001;
  }
  bool atSubclassData(const NyString& name) override
  {
    if (atEOF()) return false;
    if (nextItem() == 100 && NyDbDxfFiler::rdString() == name) return true;
    pushBackItem();
    return false;
  }

private:
  NyDb::FilerType m_kind;
  int m_version;
};

// The group codes of an xrecord's items from the first group 100 with `marker` on.
inline std::vector<int> groupsFrom(NyDbXrecord* xrecord, NyDbDatabase* db, const wchar_t* marker)
{
  std::vector<int> groups;
  bool seen = false;
  for (NyResBufPtr rb = xrecord->rbChain(db); !rb.isNull(); rb = rb->next())
  {
    seen = seen || (rb->restype() == 100 && rb->getString() == NyString(marker));
    if (seen) groups.push_back(rb->restype());
  }
  return groups;
}

#endif
