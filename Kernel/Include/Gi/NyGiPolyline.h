// NyGiPolyline: the lightweight polyline as a device receives it through NyGiGeometry::pline:
// vertices in the plane of the normal, bulged segments, widths, thickness, elevation and the
// linetype-generation flag, answered segment by segment.
#ifndef NY_GI_POLYLINE_H
#define NY_GI_POLYLINE_H

#include "NyRxObject.h"

class NyGeCircArc2d;
class NyGeCircArc3d;
class NyGeLineSeg2d;
class NyGeLineSeg3d;
class NyGePoint2d;
class NyGeVector3d;

class NyGiPolyline : public NyRxObject
{
public:
  NY_DECLARE_MEMBERS(NyGiPolyline);

  // What starts at a vertex.
  enum SegType
  {
    kLine = 0,
    kArc = 1,
    kCoincident = 2,
    kPoint = 3,
    kEmpty = 4
  };

  virtual unsigned int numVerts() const = 0;
  virtual bool isClosed() const = 0;
  virtual NyGeVector3d normal() const = 0;
  virtual double thickness() const = 0;
  virtual double getConstantWidth() const = 0;
  virtual bool hasWidth() const = 0;
  virtual bool hasPlinegen() const = 0;
  virtual double elevation() const = 0;
  virtual SegType segType(unsigned int index) const = 0;
  virtual void getLineSegAt(unsigned int index, NyGeLineSeg2d& line) const = 0;
  virtual void getLineSegAt(unsigned int index, NyGeLineSeg3d& line) const = 0;
  virtual void getArcSegAt(unsigned int index, NyGeCircArc2d& arc) const = 0;
  virtual void getArcSegAt(unsigned int index, NyGeCircArc3d& arc) const = 0;
  virtual void getPointAt(unsigned int index, NyGePoint2d& point) const = 0;
  virtual double getBulgeAt(unsigned int index) const = 0;
  virtual void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const = 0;
  // The object the polyline is drawn for (a counted reference), or null.
  virtual NyRxObjectPtr sourceObject() const = 0;

protected:
  NyGiPolyline() = default;
};

#endif
