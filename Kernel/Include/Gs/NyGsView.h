// NyGsView: the view interface of the graphics system (a view of a device).
//
// The runtime registers the class at start-up; the graphics system supplies views. The double
// forms of the viewport operations round half away from zero and call the integer forms.
#ifndef NY_GS_VIEW_H
#define NY_GS_VIEW_H

#include "Gs/NyGsDevice.h"

class NyGsView : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsView);

  virtual void setViewport(const NyGsDCRect& screenRect) = 0;
  // Rounds the rectangle and calls the integer form.
  virtual void setViewport(const NyGsDCRectDouble& screenRect);
  virtual void getViewport(NyGsDCRect& screenRect) const = 0;
  // The integer form on a zeroed rectangle, converted to doubles.
  virtual void getViewport(NyGsDCRectDouble& screenRect) const;
};

typedef NySmartPtr<NyGsView> NyGsViewPtr;

#endif
