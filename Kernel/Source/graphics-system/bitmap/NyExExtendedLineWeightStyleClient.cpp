// NyExExtendedLineWeightStyleClient: caps, joins and segment bodies of a wide polyline.
#include "Gs/NyExExtendedLineWeightStyleClient.h"

#include "Ge/NyGeTol.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The vector normalised; false (and v unchanged) for a vector of zero length.
bool unit(NyGeVector3d& v)
{
  if (v.isZeroLength(nyGeDefaultTol)) return false;
  v = v * (1.0 / v.length());
  return true;
}
} // namespace

NyGeVector3d NyExExtendedLineWeightStyleClient::proj(const NyGeVector3d& v) const
{
  return v - m_normal * v.dotProduct(m_normal);
}

bool NyExExtendedLineWeightStyleClient::emit(int count)
{
  return fillPolygon(m_out, count);
}

bool NyExExtendedLineWeightStyleClient::cap(const NyGePoint3d& p, const NyGeVector3d& d, int index)
{
  const double h = m_halfWidth;
  const NyGeVector3d s = side(d);
  for (int& i : m_outIndices)
    i = index;
  switch (m_endStyle)
  {
  case 1:
    m_out[0] = p + d * h + s * h;
    m_out[1] = p + s * h;
    m_out[2] = p - s * h;
    m_out[3] = p + d * h - s * h;
    return emit(4);
  case 2:
    return fillRound(p, m_normal, h);
  case 3:
    m_out[0] = p + d * h;
    m_out[1] = p + s * h;
    m_out[2] = p - s * h;
    return emit(3);
  default:
    return true;
  }
}

bool NyExExtendedLineWeightStyleClient::processLineWeightStyle(const NyGePoint3d* points, int count,
                                                               double halfWidth)
{
  if (!points || count < 2) return true;
  m_halfWidth = halfWidth;
  const double h = halfWidth;
  const bool closed = count > 3 && points[0].isEqualTo(points[count - 1]);
  NyGeVector3d prevDir, prevSide;
  bool havePrev = false;
  if (closed)
  {
    // The last segment of any length gives the direction that the first vertex joins.
    for (int k = count - 1; k >= 1 && !havePrev; --k)
    {
      NyGeVector3d v = proj(points[k] - points[k - 1]);
      if (unit(v))
      {
        prevDir = v;
        prevSide = side(v);
        havePrev = true;
      }
    }
  }
  else
  {
    NyGeVector3d d;
    bool found = false;
    for (int k = 1; k < count && !found; ++k)
    {
      d = proj(points[k - 1] - points[k]);
      found = unit(d);
    }
    if (!found)
    {
      d = m_normal.perpVector();
      unit(d);
    }
    if (!cap(points[0], d, 0)) return false;
  }

  for (int i = 1; i < count; ++i)
  {
    const NyGePoint3d& p = points[i - 1];
    const NyGePoint3d& q = points[i];
    NyGeVector3d d = proj(q - p);
    if (!unit(d)) continue; // a repeated point: no join, no body
    const NyGeVector3d s = side(d);
    if ((i > 1 || closed) && havePrev)
    {
      m_outIndices[0] = m_outIndices[1] = m_outIndices[2] = m_outIndices[3] = i - 1;
      if (m_joinStyle == 2)
      {
        if (!fillRound(p, m_normal, h)) return false;
      }
      else if (m_joinStyle == 0 || m_joinStyle == 1 || m_joinStyle == 3)
      {
        double a = std::atan2(-prevDir.dotProduct(s), prevSide.dotProduct(s));
        if (std::fabs(a) > 1e-10)
        {
          double sigma = 1.0;
          if (a > 1e-10)
          {
            sigma = -1.0;
            a -= 2.0 * kPi;
          }
          const NyGePoint3d A = p + prevSide * (sigma * h);
          const NyGePoint3d B = p + s * (sigma * h);
          if (m_joinStyle == 1)
          {
            m_out[0] = p;
            m_out[1] = A;
            m_out[2] = B;
            if (!emit(3)) return false;
          }
          else
          {
            NyGeVector3d o = prevSide * h;
            o.rotateBy(a / 2.0, m_normal);
            if (m_joinStyle == 0)
            {
              // The mitre point lies h / sin of the half angle away; no limit applies.
              const double len = d.crossProduct(o * (1.0 / h)).length();
              if (len > 1e-10) o = o * (1.0 / len);
            }
            m_out[0] = p;
            m_out[1] = A;
            m_out[2] = p + o;
            m_out[3] = B;
            if (!emit(4)) return false;
          }
        }
      }
    }
    m_outIndices[0] = m_outIndices[3] = i - 1;
    m_outIndices[1] = m_outIndices[2] = i;
    m_out[0] = p + s * h;
    m_out[1] = q + s * h;
    m_out[2] = q - s * h;
    m_out[3] = p - s * h;
    if (!emit(4)) return false;
    prevDir = d;
    prevSide = s;
    havePrev = true;
  }
  if (closed) return true;

  NyGeVector3d d;
  bool found = false;
  for (int k = count - 1; k >= 1 && !found; --k)
  {
    d = proj(points[k] - points[k - 1]);
    found = unit(d);
  }
  if (!found)
  {
    d = m_normal.perpVector();
    unit(d);
  }
  return cap(points[count - 1], d, count - 1);
}
