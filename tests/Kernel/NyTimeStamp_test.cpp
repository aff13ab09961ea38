// Tests of time stamps: Julian-day calendar, time fields, seconds since 1970, zones and the
// date formatter.
#include "NyError.h"
#include "NyString.h"
#include "NyTimeStamp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace
{
// The text as UTF-8.
std::string narrow(const NyString& s)
{
  return static_cast<const char*>(s);
}

// Civil date to Julian day by counting days (proleptic Gregorian), as an independent check.
long daysFromCivil(long y, long m, long d)
{
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe + 1721120; // Julian day of 1 March of year 0 is 1721120
}

NyTimeStamp stamp(short month, short day, short year, short h = 0, short m = 0, short s = 0,
                  short ms = 0)
{
  NyTimeStamp t;
  EXPECT_EQ(eOk, t.setDate(month, day, year));
  t.setTime(h, m, s, ms);
  return t;
}

std::string format(const NyTimeStamp& t, const char* fmt)
{
  NyString result(L"<unchanged>");
  t.strftime(NyString(fmt, CP_UTF_8), result);
  return narrow(result);
}

void expectOutOfRange(void (*f)(NyTimeStamp&), const char* what)
{
  NyTimeStamp t = stamp(5, 6, 2007, 10, 15, 20, 500);
  NyTimeStamp before = t;
  try
  {
    f(t);
    ADD_FAILURE() << what << " must raise eOutOfRange";
  }
  catch (const NyError& e)
  {
    EXPECT_EQ(eOutOfRange, e.code()) << what;
  }
  EXPECT_TRUE(t == before) << what << " must leave the stamp unchanged";
}

// Sets TZ for one test and restores it.
class ZoneTest : public ::testing::Test
{
protected:
  void use(const char* zone)
  {
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override
  {
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (old) m_old = old;
  }
  void TearDown() override
  {
    if (m_had)
      setenv("TZ", m_old.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool m_had = false;
  std::string m_old;
};
} // namespace

TEST(NyTimeStamp, KnownJulianDays)
{
  struct Case
  {
    short month, day, year;
    NyUInt32 julianDay;
    int weekday;
  } cases[] = {
      {1, 1, 1970, 2440588, 4},  {1, 1, 2000, 2451545, 6}, {11, 17, 1858, 2400001, 3},
      {3, 5, 2024, 2460375, 2},  {1, 1, 1801, 2378862, 4}, {12, 31, 9999, 5373484, 5},
      {2, 29, 2000, 2451604, 2}, {1, 1, 1990, 2447893, 1},
  };
  for (const Case& c : cases)
  {
    NyTimeStamp t;
    ASSERT_EQ(eOk, t.setDate(c.month, c.day, c.year));
    EXPECT_EQ(c.julianDay, t.julianDay()) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(c.weekday, t.dayOfWeek()) << c.year << "-" << c.month << "-" << c.day;
    short m, d, y;
    t.getDate(m, d, y);
    EXPECT_EQ(c.month, m);
    EXPECT_EQ(c.day, d);
    EXPECT_EQ(c.year, y);
  }
}

TEST(NyTimeStamp, EveryDayReadsBackAgainstCivilDayCount)
{
  // Every 7th day from 1801 to 32767, and every day of 1899-1901 and 1999-2001 (century rules).
  for (NyUInt32 jd = 2378862; jd <= 13689000; jd += 7)
  {
    NyTimeStamp t;
    t.setJulianDay(jd);
    short m, d, y;
    t.getDate(m, d, y);
    ASSERT_EQ(long(jd), daysFromCivil(y, m, d)) << "day " << jd;
    NyTimeStamp back;
    ASSERT_EQ(eOk, back.setDate(m, d, y));
    ASSERT_EQ(jd, back.julianDay());
  }
  for (long y : {1899L, 1900L, 1901L, 1999L, 2000L, 2001L})
    for (long jd = daysFromCivil(y, 1, 1); jd < daysFromCivil(y + 1, 1, 1); ++jd)
    {
      NyTimeStamp t;
      t.setJulianDay(static_cast<NyUInt32>(jd));
      short m, dd, yy;
      t.getDate(m, dd, yy);
      ASSERT_EQ(jd, daysFromCivil(yy, m, dd)) << "day " << jd;
    }
}

TEST(NyTimeStamp, SetDateChecksItsFieldsAndCarriesDays)
{
  NyTimeStamp t;
  EXPECT_EQ(eOk, t.setDate(2, 31, 2001));
  EXPECT_EQ(3, t.month());
  EXPECT_EQ(3, t.day());
  EXPECT_EQ(2001, t.year());
  struct Bad
  {
    short month, day, year;
  } bad[] = {{13, 1, 2000}, {0, 1, 2000}, {1, 0, 2000}, {1, 32, 2000}, {1, 1, 0}, {1, 1, -5}};
  for (const Bad& b : bad)
  {
    NyTimeStamp u = stamp(6, 7, 2008);
    EXPECT_EQ(eOutOfRange, u.setDate(b.month, b.day, b.year))
        << b.year << "-" << b.month << "-" << b.day;
    EXPECT_EQ(2454625u, u.julianDay()) << "unchanged";
  }
}

TEST(NyTimeStamp, DaysWithoutAReadableYear)
{
  NyTimeStamp zero;
  EXPECT_EQ(1, zero.month());
  EXPECT_EQ(1, zero.day());
  EXPECT_EQ(1990, zero.year());
  EXPECT_EQ(631152000, zero.secondsSince1970()) << "twenty years from 1970 to 1990";
  NyTimeStamp old;
  old.setJulianDay(2342338); // 1 January 1701, before 1801
  EXPECT_EQ(1601, old.year());
  EXPECT_EQ(1, old.month());
  EXPECT_EQ(1, old.day());
  EXPECT_EQ(-1, old.secondsSince1970());
}

TEST(NyTimeStamp, SingleFieldSetters)
{
  NyTimeStamp t = stamp(5, 6, 2007, 10, 15, 20, 500);
  t.setMinute(30);
  EXPECT_EQ(10, t.hour());
  EXPECT_EQ(30, t.minute());
  EXPECT_EQ(20, t.second());
  EXPECT_EQ(500, t.millisecond());
  t.setYear(2008);
  t.setMonth(2);
  t.setDay(29);
  EXPECT_EQ(2454526u, t.julianDay()); // 29 February 2008
  expectOutOfRange([](NyTimeStamp& s) { s.setMillisecond(1000); }, "setMillisecond(1000)");
  expectOutOfRange([](NyTimeStamp& s) { s.setHour(-1); }, "setHour(-1)");
  expectOutOfRange([](NyTimeStamp& s) { s.setHour(24); }, "setHour(24)");
  expectOutOfRange([](NyTimeStamp& s) { s.setMinute(60); }, "setMinute(60)");
  expectOutOfRange([](NyTimeStamp& s) { s.setSecond(-2); }, "setSecond(-2)");
  expectOutOfRange([](NyTimeStamp& s) { s.setMonth(13); }, "setMonth(13)");
  expectOutOfRange([](NyTimeStamp& s) { s.setDay(0); }, "setDay(0)");
  expectOutOfRange([](NyTimeStamp& s) { s.setYear(0); }, "setYear(0)");
}

TEST(NyTimeStamp, SecondsSince1970)
{
  struct Case
  {
    NyInt64 seconds;
    short month, day, year, hour, minute, second;
  } cases[] = {
      {0, 1, 1, 1970, 0, 0, 0},
      {-86400, 12, 31, 1969, 0, 0, 0},
      {1709629623, 3, 5, 2024, 9, 7, 3},
      {86399, 1, 1, 1970, 23, 59, 59},
  };
  for (const Case& c : cases)
  {
    NyTimeStamp t;
    t.setSecondsSince1970(c.seconds);
    EXPECT_EQ(c.year, t.year()) << c.seconds;
    EXPECT_EQ(c.month, t.month()) << c.seconds;
    EXPECT_EQ(c.day, t.day()) << c.seconds;
    EXPECT_EQ(c.hour, t.hour()) << c.seconds;
    EXPECT_EQ(c.minute, t.minute()) << c.seconds;
    EXPECT_EQ(c.second, t.second()) << c.seconds;
    EXPECT_EQ(0, t.millisecond());
    EXPECT_EQ(c.seconds < 0 ? -1 : c.seconds, t.secondsSince1970()) << c.seconds;
  }
  for (NyInt64 ignored : {NyInt64(-1), NyInt64(-5), NyInt64(-86401)})
  {
    NyTimeStamp t = stamp(6, 7, 2008, 1, 2, 3, 4);
    NyTimeStamp before = t;
    t.setSecondsSince1970(ignored);
    EXPECT_TRUE(t == before) << ignored << " must change nothing";
  }
  EXPECT_EQ(1709629623, stamp(3, 5, 2024, 9, 7, 3, 999).secondsSince1970());
}

TEST(NyTimeStamp, PackedDaysAndArithmetic)
{
  NyTimeStamp t;
  t.setPackedDays(2451545.75);
  EXPECT_EQ(2451545u, t.julianDay());
  EXPECT_EQ(64800000u, t.msecsPastMidnight());
  EXPECT_DOUBLE_EQ(2451545.75, t.packedDays());
  for (double ignored : {-1.0, std::nan(""), 1e300})
  {
    NyTimeStamp u = t;
    u.setPackedDays(ignored);
    EXPECT_TRUE(u == t) << ignored;
  }

  NyTimeStamp a = stamp(12, 31, 1999, 23, 0, 0, 0);
  NyTimeStamp twoHours;
  twoHours.setMsecsPastMidnight(2 * 3600000);
  a += twoHours;
  EXPECT_EQ(2451545u, a.julianDay()) << "carries into 1 January 2000";
  EXPECT_EQ(3600000u, a.msecsPastMidnight());
  a -= twoHours;
  EXPECT_TRUE(a == stamp(12, 31, 1999, 23, 0, 0, 0));

  NyTimeStamp early = stamp(1, 1, 2000, 12), late = stamp(1, 1, 2000, 13), next = stamp(1, 2, 2000);
  EXPECT_TRUE(late > early);
  EXPECT_TRUE(early < late);
  EXPECT_TRUE(next > late);
  EXPECT_FALSE(early < early);
  EXPECT_FALSE(early > early);
}

TEST(NyTimeStamp, Formatter)
{
  NyTimeStamp t = stamp(3, 5, 2024, 9, 7, 3);
  struct Case
  {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%Y-%m-%dT%H:%M:%S", "2024-03-05T09:07:03"},
      {"%#m/%#d/%Y", "3/5/2024"},
      {"%x", "3/5/2024"},
      {"%e", " 5"},
      {"%j", "065"},
      {"%A %a %B %b %h", "Tuesday Tue March Mar Mar"},
      {"%C", "Tue Mar  5 09:07:03 2024"},
      {"%c", "03/05/24 09:07:03"},
      {"%D|%R|%r|%T|%X", "03/05/24|09:07|09:07:03 AM|09:07:03|09:07:03"},
      {"%k|%l|%I|%p", " 9| 9|09|AM"},
      {"%U %W %w", "09 10 2"},
      {"%y%Z|%n|%t|", "24|\n|\t|"},
      {"100%", "100%"},
      {"%q%", "%q%"},
      {"%%Y", "%2024"},
      {"%#q", "%#q"},
      {"%#H:%#M", "9:7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, format(t, c.format)) << "format " << c.format;

  NyTimeStamp midnight = stamp(1, 1, 2023, 0, 30, 0);
  EXPECT_EQ("12 AM", format(midnight, "%I %p"));
  EXPECT_EQ("00|  |", format(midnight, "%H|%k|%#H")) << "a zero writes pad characters only";
  EXPECT_EQ("PM", format(stamp(1, 1, 2023, 12), "%p"));
  EXPECT_EQ("0", format(stamp(1, 1, 2023), "%w")) << "1 January 2023 is a Sunday";
  EXPECT_EQ("01 00", format(stamp(1, 1, 2023), "%U %W"));
}

TEST(NyTimeStamp, FormatterLimits)
{
  NyTimeStamp t = stamp(3, 5, 2024, 9, 7, 3);
  std::string fits(255, 'x'), tooLong(256, 'x');
  EXPECT_EQ(fits, format(t, fits.c_str()));
  EXPECT_EQ("<unchanged>", format(t, tooLong.c_str()));
  EXPECT_EQ("<unchanged>", format(t, (std::string(251, 'x') + "%B").c_str()));
  EXPECT_EQ("<unchanged>", format(t, ""));

  struct tm bad = {};
  bad.tm_wday = 7;
  bad.tm_mon = 12;
  char buffer[32];
  EXPECT_EQ(0u, nyStrftime(buffer, sizeof(buffer), "%A", &bad));
  EXPECT_EQ(0u, nyStrftime(buffer, sizeof(buffer), "%b", &bad));
  EXPECT_EQ(2u, nyStrftime(buffer, sizeof(buffer), "%H", &bad));
  EXPECT_EQ(0u, nyStrftime(buffer, 0, "x", &bad));
  EXPECT_EQ(0u, nyStrftime(buffer, 3, "abc", &bad)) << "the last byte stays for the zero";
  EXPECT_EQ(2u, nyStrftime(buffer, 3, "ab", &bad));
  EXPECT_STREQ("ab", buffer);
}

TEST_F(ZoneTest, LocalAndUniversalConversions)
{
  use("EST5");
  NyTimeStamp t = stamp(3, 5, 2024, 22, 7, 3, 250);
  t.localToUniversal();
  EXPECT_TRUE(t == stamp(3, 6, 2024, 3, 7, 3, 250)) << "five hours later, the next day";
  t.universalToLocal();
  EXPECT_TRUE(t == stamp(3, 5, 2024, 22, 7, 3, 250));

  use("JST-9");
  NyTimeStamp u = stamp(1, 1, 2020, 5);
  u.localToUniversal();
  EXPECT_TRUE(u == stamp(12, 31, 2019, 20));
  u.universalToLocal();
  EXPECT_TRUE(u == stamp(1, 1, 2020, 5));

  NyTimeStamp none;
  none.localToUniversal();
  none.universalToLocal();
  EXPECT_EQ(0u, none.julianDay());
  EXPECT_EQ(0u, none.msecsPastMidnight());
}

TEST_F(ZoneTest, ClockAndCText)
{
  use("UTC0");
  NyInt64 before = static_cast<NyInt64>(std::time(nullptr));
  NyTimeStamp local(NyTimeStamp::kInitLocalTime);
  NyTimeStamp universal(NyTimeStamp::kInitUniversalTime);
  NyInt64 after = static_cast<NyInt64>(std::time(nullptr));
  EXPECT_GE(local.secondsSince1970(), before);
  EXPECT_LE(local.secondsSince1970(), after);
  EXPECT_GE(universal.secondsSince1970(), before);
  EXPECT_LE(universal.secondsSince1970(), after);
  NyTimeStamp zero(NyTimeStamp::kInitZero);
  EXPECT_EQ(0u, zero.julianDay());

  NyString text;
  stamp(1, 2, 1970).ctime(text);
  EXPECT_EQ("Fri Jan  2 00:00:00 1970", narrow(text));
  EXPECT_EQ("60", format(stamp(1, 1, 1970, 0, 1), "%s"));
  EXPECT_EQ("x", format(stamp(1, 1, 1970), "x%s")) << "nothing when not positive";
  EXPECT_EQ("<unchanged>", format(stamp(1, 1, 1970), "%s")) << "an empty text is no result";
}
