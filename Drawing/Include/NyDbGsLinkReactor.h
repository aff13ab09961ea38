// NyDbGsLinkReactor: the object reactors that tie a view of a layout helper to the database
// object it shows (a viewport record in model space, a viewport entity on paper): changes of the
// object reach the view, and on paper erasing the viewport takes its view off the device until
// the viewport comes back.
#ifndef NY_DB_GS_LINK_REACTOR_H
#define NY_DB_GS_LINK_REACTOR_H

#include "Gs/NyGsView.h"
#include "NyDbObject.h"

class NyGsPaperLayoutHelperImpl;

class NyDbGsLinkReactorMS : public NyDbObjectReactor
{
public:
  NY_DECLARE_MEMBERS(NyDbGsLinkReactorMS);

  void goodbye(const NyDbObject* object) override;
  // Copies the object's view into the linked view (not for an erased object).
  void modified(const NyDbObject* object) override;
  virtual NyDbObjectId linkedObjectId() const { return m_objectId; }
  virtual NyGsView* linkedView() const { return m_pView; }

  NyGsView* m_pView = nullptr;
  NyDbObjectId m_objectId;
};

class NyDbGsLinkReactor : public NyDbGsLinkReactorMS
{
public:
  NY_DECLARE_MEMBERS(NyDbGsLinkReactor);

  // Erasing takes the view off the device, unerasing puts it back at its old place with its old
  // display flags.
  void erased(const NyDbObject* object, bool erasing) override;
  void modified(const NyDbObject* object) override;
  NyGsView* linkedView() const override;

  NyGsPaperLayoutHelperImpl* m_pHelper = nullptr;
  NyGsViewPtr m_pKeptView;
  int m_savedIndex = -1;
  NyArray<NyUInt32> m_savedFlags;
};

typedef NySmartPtr<NyDbGsLinkReactorMS> NyDbGsLinkReactorMSPtr;

// Attaches a reactor (of the paper kind when a helper is given) to the object for the view;
// NyError(eInvalidInput) without view or object.
NyDbGsLinkReactorMSPtr nyDbGsAttachLink(NyGsView* view, NyDbObject* object,
                                        NyGsPaperLayoutHelperImpl* helper);
// Takes the reactor off its object; the object's graphics view becomes that of the first link
// reactor left on it.
void nyDbGsDetachLink(NyDbGsLinkReactorMS* reactor);
// The link operations of a helper on its array of reactors.
void nyDbGsLinkView(NyArray<NyDbGsLinkReactorMSPtr>& links, NyGsView* view,
                    NyGsPaperLayoutHelperImpl* helper);
void nyDbGsUnlinkView(NyArray<NyDbGsLinkReactorMSPtr>& links, NyGsView* view);
void nyDbGsUnlinkAll(NyArray<NyDbGsLinkReactorMSPtr>& links);
// The object's graphics view (viewport entities keep one), and setting it.
NyGsView* nyDbGsViewOf(const NyDbObject* object);
void nyDbGsSetViewOf(const NyDbObject* object, NyGsView* view);

#endif
