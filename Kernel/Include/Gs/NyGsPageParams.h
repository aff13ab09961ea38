// NyGsPageParams: the paper size and the four margins of one printed page.
#ifndef NY_GS_PAGE_PARAMS_H
#define NY_GS_PAGE_PARAMS_H

// Six doubles in one unit (millimetres, points or device units, as the user decides). The
// setter keeps the old values when a value is negative or the margins leave no paper.
class NyGsPageParams
{
public:
  NyGsPageParams() = default;
  NyGsPageParams(double width, double height);

  double getPaperWidth() const { return m_paperWidth; }
  double getPaperHeight() const { return m_paperHeight; }
  double getLeftMargin() const { return m_leftMargin; }
  double getRightMargin() const { return m_rightMargin; }
  double getBottomMargin() const { return m_bottomMargin; }
  double getTopMargin() const { return m_topMargin; }

  // False (and the old values kept) when any value is below -1e-10 or the paper minus the
  // equal-point tolerance is not larger than the two margins across it.
  bool set(double width, double height, double left = 0.0, double right = 0.0, double bottom = 0.0,
           double top = 0.0);
  bool setPaperSize(double width, double height);
  // Multiplies every value by the factor (unit conversion); no checks.
  void scale(double factor);
  // Stores the six values without checks (callers that validated them themselves).
  void setRaw(double width, double height, double left, double right, double bottom, double top);

private:
  double m_paperWidth = 210.0;
  double m_paperHeight = 297.0;
  double m_leftMargin = 0.0;
  double m_rightMargin = 0.0;
  double m_bottomMargin = 0.0;
  double m_topMargin = 0.0;
};

#endif
