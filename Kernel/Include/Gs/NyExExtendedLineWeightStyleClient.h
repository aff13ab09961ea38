// NyExExtendedLineWeightStyleClient: turns a wide polyline whose caps or joins are not round
// into polygons: a quadrilateral per segment, a cap at each open end and a join at each inner
// vertex, handed to fillPolygon (three or four points) and fillRound (round caps and joins).
//
// End styles: 0 flat, 1 square, 2 round, 3 pointed (others: no cap). Join styles: 0 mitre,
// 1 bevel, 2 round, 3 diamond (others: no join). Mitres have no limit. A callback answering
// false stops the processing at once.
#ifndef NY_EX_EXTENDED_LINE_WEIGHT_STYLE_CLIENT_H
#define NY_EX_EXTENDED_LINE_WEIGHT_STYLE_CLIENT_H

#include "Ge/NyGePoint3d.h"
#include "Ge/NyGeVector3d.h"

class NyExExtendedLineWeightStyleClient
{
public:
  NyExExtendedLineWeightStyleClient() = default;
  virtual ~NyExExtendedLineWeightStyleClient() = default;

  virtual bool fillPolygon(const NyGePoint3d* points, int count) = 0;
  virtual bool fillRound(const NyGePoint3d& point, const NyGeVector3d& normal, double radius) = 0;

  void setNormal(const NyGeVector3d& normal) { m_normal = normal; }
  void setStyles(int endStyle, int joinStyle)
  {
    m_endStyle = endStyle;
    m_joinStyle = joinStyle;
  }
  // Generates every polygon of the polyline: cap, then per segment join and body, then cap.
  // Fewer than two points (or none) generate nothing. False when a callback stopped it.
  bool processLineWeightStyle(const NyGePoint3d* points, int count, double halfWidth);

protected:
  NyGeVector3d m_normal = NyGeVector3d(0, 0, 1);
  double m_halfWidth = 0.0;
  int m_endStyle = 2;
  int m_joinStyle = 2;
  NyGePoint3d m_out[4];
  int m_outIndices[4] = {0, 0, 0, 0};

private:
  bool cap(const NyGePoint3d& p, const NyGeVector3d& d, int index);
  bool emit(int count);
  NyGeVector3d proj(const NyGeVector3d& v) const;
  NyGeVector3d side(const NyGeVector3d& d) const { return m_normal.crossProduct(d); }
};

#endif
