// Tests of the device rectangle defaults: rounding half away from zero, clamping, and the double
// forms reaching the integer forms (the view's forms are tested with the graphics system).
#include "Gs/NyGsDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
class Device : public NyGsDevice
{
public:
  void onSize(const NyGsDCRect& rect) override { last = rect; }
  using NyGsDevice::onSize;
  void getSize(NyGsDCRect& rect) const override
  {
    EXPECT_EQ(0, rect.m_min.x) << "asked with a zeroed rectangle";
    rect = last;
  }
  using NyGsDevice::getSize;
  NyGsDCRect last;
};

} // namespace

TEST(NyGsDeviceTest, RoundingHalfAwayFromZero)
{
  const double big = 1e300;
  struct Case
  {
    double in;
    NyInt64 out;
  } cases[] = {{0.5, 1},
               {-0.5, -1},
               {1.49, 1},
               {-2.5, -3},
               {2.4999, 2},
               {0.0, 0},
               {big, std::numeric_limits<NyInt64>::max()},
               {-big, std::numeric_limits<NyInt64>::min()},
               {9223372036854775807.0, std::numeric_limits<NyInt64>::max()},
               {std::nan(""), 0}};
  for (const Case& c : cases)
    EXPECT_EQ(c.out, nyGsRoundToDC(c.in)) << c.in;
}

TEST(NyGsDeviceTest, DoubleFormsCallTheIntegerForms)
{
  NyStaticRxObject<Device> device;
  NyGsDCRectDouble rect;
  rect.m_min = {0.5, -0.5};
  rect.m_max = {1.49, -2.5};
  device.onSize(rect);
  EXPECT_EQ(1, device.last.m_min.x);
  EXPECT_EQ(-1, device.last.m_min.y);
  EXPECT_EQ(1, device.last.m_max.x);
  EXPECT_EQ(-3, device.last.m_max.y);
  NyGsDCRectDouble back;
  device.getSize(back);
  EXPECT_EQ(-3.0, back.m_max.y);
}
