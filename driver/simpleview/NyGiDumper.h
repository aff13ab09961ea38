// NyGiDumper and NyGiDumperImpl: the sample geometry dumper at the end of the conveyor dumper.
// Its polyline output turns one point list into the writer's drawing calls (dots, lines,
// polylines, fills, circles recognised from point runs, images of OLE frames) under the stroke
// state of the drawing state; its other dump operations write nothing.
#ifndef QV_NY_GI_DUMPER_H
#define QV_NY_GI_DUMPER_H

#include "NyRxObject.h"
#include "NyString.h"

class NyGePoint3d;
class NyGiTextStyle;

class NyGiDumper : public NyRxObject
{
public:
  // The sample dumper's labelled outputs: nothing is printed.
  virtual void output(const NyString& label) {}
  virtual void output(const NyString& label, const NyString& value) {}
  virtual void dumpPolyline(int numPoints, const NyGePoint3d* points) = 0;
  virtual void dumpTextStyle(const NyGiTextStyle* style) {}
  virtual void pushIndent() = 0;
  virtual void popIndent() = 0;
  virtual int currIndent() const = 0;
};

class NyGiDumperImpl : public NyGiDumper
{
public:
  static NySmartPtr<NyGiDumper> createObject();

  void dumpPolyline(int numPoints, const NyGePoint3d* points) override;
  void pushIndent() override { m_indent += 2; }
  void popIndent() override { m_indent -= 2; }
  int currIndent() const override { return m_indent; }

private:
  int m_indent = 0;
};

#endif
