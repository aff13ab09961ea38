// NyGsDevice: the output-device interface of the graphics system, and the device rectangles.
//
// The runtime registers the class at start-up; the graphics system supplies devices. A
// rectangle exists in device units (64-bit integers) and as doubles; the double forms of the
// size operations round each value half away from zero and call the integer forms.
#ifndef NY_GS_DEVICE_H
#define NY_GS_DEVICE_H

#include "NyRxObject.h"

struct NyGsDCPoint
{
  NyInt64 x = 0;
  NyInt64 y = 0;
};

struct NyGsDCRect
{
  NyGsDCPoint m_min;
  NyGsDCPoint m_max;
};

struct NyGsDCPointDouble
{
  double x = 0.0;
  double y = 0.0;
};

struct NyGsDCRectDouble
{
  NyGsDCPointDouble m_min;
  NyGsDCPointDouble m_max;
};

// A device coordinate from a double: half away from zero, clamped to the 64-bit range.
NyInt64 nyGsRoundToDC(double value);
NyGsDCRect nyGsRoundRect(const NyGsDCRectDouble& rect);

class NyGsDevice : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGsDevice);

  virtual void onSize(const NyGsDCRect& outputRect) = 0;
  // Rounds the rectangle and calls the integer form.
  virtual void onSize(const NyGsDCRectDouble& outputRect);
  virtual void getSize(NyGsDCRect& outputRect) const = 0;
  // The integer form on a zeroed rectangle, converted to doubles.
  virtual void getSize(NyGsDCRectDouble& outputRect) const;
};

typedef NySmartPtr<NyGsDevice> NyGsDevicePtr;

#endif
