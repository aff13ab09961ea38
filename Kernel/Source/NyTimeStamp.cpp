// NyTimeStamp: Julian-day calendar arithmetic, clock and zone conversions, seconds since 1970,
// and the date formatter behind nyStrftime.
#include "NyTimeStamp.h"

#include "NyAnsiString.h"
#include "NyError.h"
#include "NyString.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <sys/time.h>

namespace
{
const NyUInt32 kMsecsPerDay = 86400000;
const NyUInt32 kJulianDay1970 = 2440588;

// Julian day of a Gregorian date; divisions truncate toward zero and e % 12 keeps e's sign.
NyInt32 julianDayOf(int month, int day, int year)
{
  int e = month - 14;
  int f = year + e / 12;
  return (1461 * (f + 4800)) / 4 + day + (367 * (e % 12) + 4404) / 12 -
         (3 * ((f + 4900) / 100)) / 4 - 32075;
}

void throwOutOfRange()
{
  throw NyError(eOutOfRange);
}
} // namespace

NyTimeStamp::NyTimeStamp(int initialValue) : m_julianDay(0), m_msecsPastMidnight(0)
{
  if (initialValue == kInitLocalTime)
    getLocalTime();
  else if (initialValue == kInitUniversalTime)
    getUniversalTime();
}

void NyTimeStamp::setJulianDate(NyUInt32 day, NyUInt32 msecs)
{
  m_julianDay = day;
  m_msecsPastMidnight = msecs;
}

double NyTimeStamp::packedDays() const
{
  return m_julianDay + m_msecsPastMidnight / double(kMsecsPerDay);
}

void NyTimeStamp::setPackedDays(double days)
{
  // Also refuses NaN and values that no 32-bit day number holds.
  if (!(days >= 0.0 && days < 4294967296.0)) return;
  double whole = std::floor(days);
  m_julianDay = static_cast<NyUInt32>(whole);
  m_msecsPastMidnight = static_cast<NyUInt32>((days - whole) * kMsecsPerDay);
}

void NyTimeStamp::getDate(short& month, short& day, short& year) const
{
  if (m_julianDay == 0)
  {
    month = 1;
    day = 1;
    year = 1990;
    return;
  }
  // The day number is read as signed 32 bits; 64-bit steps keep large numbers from
  // overflowing before the year check below rejects them.
  NyInt64 l = NyInt64(NyInt32(m_julianDay)) + 68569;
  NyInt64 n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  NyInt64 i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  NyInt64 j = 80 * l / 2447;
  NyInt64 d = l - 2447 * j / 80;
  l = j / 11;
  NyInt64 m = j + 2 - 12 * l;
  NyInt64 y = 100 * (n - 49) + i + l;
  if (y < 1801 || y > 32767)
  {
    month = 1;
    day = 1;
    year = 1601;
    return;
  }
  month = static_cast<short>(m);
  day = static_cast<short>(d);
  year = static_cast<short>(y);
}

short NyTimeStamp::month() const
{
  short m, d, y;
  getDate(m, d, y);
  return m;
}

short NyTimeStamp::day() const
{
  short m, d, y;
  getDate(m, d, y);
  return d;
}

short NyTimeStamp::year() const
{
  short m, d, y;
  getDate(m, d, y);
  return y;
}

NyResult NyTimeStamp::setDate(short month, short day, short year)
{
  if (month < 1 || month > 12 || day < 1 || day > 31 || year <= 0) return eOutOfRange;
  m_julianDay = static_cast<NyUInt32>(julianDayOf(month, day, year));
  return eOk;
}

void NyTimeStamp::setMonth(short month)
{
  if (month < 1 || month > 12) throwOutOfRange();
  short m, d, y;
  getDate(m, d, y);
  setDate(month, d, y);
}

void NyTimeStamp::setDay(short day)
{
  if (day < 1 || day > 31) throwOutOfRange();
  short m, d, y;
  getDate(m, d, y);
  setDate(m, day, y);
}

void NyTimeStamp::setYear(short year)
{
  if (year < 1) throwOutOfRange();
  short m, d, y;
  getDate(m, d, y);
  setDate(m, d, year);
}

void NyTimeStamp::getTime(short& hour, short& minute, short& second, short& millisecond) const
{
  hour = this->hour();
  minute = this->minute();
  second = this->second();
  millisecond = this->millisecond();
}

short NyTimeStamp::hour() const
{
  return static_cast<short>(m_msecsPastMidnight / 3600000);
}

short NyTimeStamp::minute() const
{
  return static_cast<short>(m_msecsPastMidnight / 60000 % 60);
}

short NyTimeStamp::second() const
{
  return static_cast<short>(m_msecsPastMidnight / 1000 % 60);
}

short NyTimeStamp::millisecond() const
{
  return static_cast<short>(m_msecsPastMidnight % 1000);
}

void NyTimeStamp::setTime(short hour, short minute, short second, short millisecond)
{
  setHour(hour);
  setMinute(minute);
  setSecond(second);
  setMillisecond(millisecond);
}

void NyTimeStamp::setHour(short hour)
{
  NyUInt16 h = static_cast<NyUInt16>(hour);
  if (h > 23) throwOutOfRange();
  m_msecsPastMidnight = m_msecsPastMidnight - NyUInt32(this->hour()) * 3600000 + h * 3600000u;
}

void NyTimeStamp::setMinute(short minute)
{
  NyUInt16 m = static_cast<NyUInt16>(minute);
  if (m > 59) throwOutOfRange();
  m_msecsPastMidnight = m_msecsPastMidnight - NyUInt32(this->minute()) * 60000 + m * 60000u;
}

void NyTimeStamp::setSecond(short second)
{
  NyUInt16 s = static_cast<NyUInt16>(second);
  if (s > 59) throwOutOfRange();
  m_msecsPastMidnight = m_msecsPastMidnight - NyUInt32(this->second()) * 1000 + s * 1000u;
}

void NyTimeStamp::setMillisecond(short millisecond)
{
  NyUInt16 ms = static_cast<NyUInt16>(millisecond);
  if (ms > 999) throwOutOfRange();
  m_msecsPastMidnight = m_msecsPastMidnight - NyUInt32(this->millisecond()) + ms;
}

int NyTimeStamp::dayOfWeek() const
{
  return static_cast<int>((m_julianDay + 1) % 7);
}

namespace
{
// A leap second ("60") of a zone with leap seconds is held as the last second of its minute.
short clockSecond(int second)
{
  return static_cast<short>(second > 59 ? 59 : second);
}

// The stamp broken down as the C library wants it (daylight flag 0).
struct tm brokenDown(const NyTimeStamp& stamp)
{
  short month, day, year, hour, minute, second, ms;
  stamp.getDate(month, day, year);
  stamp.getTime(hour, minute, second, ms);
  struct tm t;
  std::memset(&t, 0, sizeof(t));
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}
} // namespace

void NyTimeStamp::getLocalTime()
{
  time_t now = std::time(nullptr);
  struct tm local;
  localtime_r(&now, &local);
  setDate(static_cast<short>(local.tm_mon + 1), static_cast<short>(local.tm_mday),
          static_cast<short>(local.tm_year + 1900));
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  setTime(static_cast<short>(local.tm_hour), static_cast<short>(local.tm_min),
          clockSecond(local.tm_sec), static_cast<short>(tv.tv_usec / 1000));
}

void NyTimeStamp::getUniversalTime()
{
  getLocalTime();
  localToUniversal();
}

void NyTimeStamp::localToUniversal()
{
  if (m_julianDay == 0) return;
  struct tm local = brokenDown(*this);
  time_t t = mktime(&local);
  struct tm universal;
  if (!gmtime_r(&t, &universal)) return;
  short ms = millisecond();
  setDate(static_cast<short>(universal.tm_mon + 1), static_cast<short>(universal.tm_mday),
          static_cast<short>(universal.tm_year + 1900));
  setTime(static_cast<short>(universal.tm_hour), static_cast<short>(universal.tm_min),
          clockSecond(universal.tm_sec), ms);
}

void NyTimeStamp::universalToLocal()
{
  if (m_julianDay == 0) return;
  // The zone's offset now: the current universal time read back as local time.
  time_t now = std::time(nullptr);
  struct tm universal;
  if (!gmtime_r(&now, &universal)) return;
  universal.tm_isdst = 0;
  time_t asLocal = mktime(&universal);
  double offset = difftime(now, asLocal);
  NyTimeStamp shift;
  shift.setMsecsPastMidnight(static_cast<NyUInt32>(std::fabs(offset) * 1000.0));
  if (offset > 0)
    *this += shift;
  else
    *this -= shift;
}

NyTimeStamp& NyTimeStamp::operator+=(const NyTimeStamp& other)
{
  NyUInt64 total = NyUInt64(m_julianDay) * kMsecsPerDay + m_msecsPastMidnight +
                   NyUInt64(other.m_julianDay) * kMsecsPerDay + other.m_msecsPastMidnight;
  m_julianDay = static_cast<NyUInt32>(total / kMsecsPerDay);
  m_msecsPastMidnight = static_cast<NyUInt32>(total % kMsecsPerDay);
  return *this;
}

NyTimeStamp& NyTimeStamp::operator-=(const NyTimeStamp& other)
{
  NyUInt64 total = NyUInt64(m_julianDay) * kMsecsPerDay + m_msecsPastMidnight -
                   (NyUInt64(other.m_julianDay) * kMsecsPerDay + other.m_msecsPastMidnight);
  m_julianDay = static_cast<NyUInt32>(total / kMsecsPerDay);
  m_msecsPastMidnight = static_cast<NyUInt32>(total % kMsecsPerDay);
  return *this;
}

bool NyTimeStamp::operator==(const NyTimeStamp& other) const
{
  return m_julianDay == other.m_julianDay && m_msecsPastMidnight == other.m_msecsPastMidnight;
}

bool NyTimeStamp::operator>(const NyTimeStamp& other) const
{
  return m_julianDay > other.m_julianDay ||
         (m_julianDay == other.m_julianDay && m_msecsPastMidnight > other.m_msecsPastMidnight);
}

bool NyTimeStamp::operator<(const NyTimeStamp& other) const
{
  return !(*this > other) && !(*this == other);
}

NyInt64 NyTimeStamp::secondsSince1970() const
{
  // Through the calendar fields, so day 0 counts as 1990 and an unreadable year as 1601.
  NyTimeStamp value;
  short month, day, year, hour, minute, second, ms;
  getDate(month, day, year);
  getTime(hour, minute, second, ms);
  value.setDate(month, day, year);
  value.setTime(hour, minute, second, ms);
  if (value.m_julianDay < kJulianDay1970) return -1;
  return NyInt64(value.m_julianDay - kJulianDay1970) * 86400 + value.m_msecsPastMidnight / 1000;
}

void NyTimeStamp::setSecondsSince1970(NyInt64 seconds)
{
  if (seconds == -1) return;
  if (seconds < 0 && seconds % 86400 != 0) return;
  NyInt64 day = seconds / 86400 + kJulianDay1970;
  m_julianDay = static_cast<NyUInt32>(day);
  m_msecsPastMidnight = static_cast<NyUInt32>(seconds < 0 ? 0 : seconds % 86400 * 1000);
}

void NyTimeStamp::ctime(NyString& text) const
{
  time_t t = static_cast<time_t>(secondsSince1970());
  char buffer[64];
  if (!ctime_r(&t, buffer)) buffer[0] = 0;
  NyString result(buffer, CP_CURRENT);
  result.remove(L'\n');
  text = result;
}

void NyTimeStamp::strftime(const NyString& format, NyString& result) const
{
  if (format.isEmpty()) return;
  struct tm t = brokenDown(*this);
  t.tm_wday = dayOfWeek();
  t.tm_yday = static_cast<int>(m_julianDay) - julianDayOf(1, 1, t.tm_year + 1900);
  NyAnsiString narrowFormat(format, CP_CURRENT);
  char buffer[256];
  if (nyStrftime(buffer, sizeof(buffer), narrowFormat.c_str(), &t) > 0)
    result = NyString(buffer, CP_CURRENT);
}

namespace
{
const char* const kDayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};
const char* const kDayAbbreviations[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonthNames[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
const char* const kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Writes into a buffer, always keeping its last byte for the terminating zero.
class DateWriter
{
public:
  DateWriter(char* buffer, std::size_t size) : m_p(buffer), m_end(buffer + size - 1) {}

  bool put(char c)
  {
    if (m_p >= m_end) return false;
    *m_p++ = c;
    return true;
  }
  bool put(const char* text)
  {
    for (; *text; ++text)
      if (!put(*text)) return false;
    return true;
  }
  // The digits of a positive value (none for 0 or less), padded on the left to `width` with
  // `pad` unless padding is off.
  bool number(long value, int width, char pad, bool noPad)
  {
    char digits[24];
    int n = 0;
    for (; value > 0; value /= 10)
      digits[n++] = static_cast<char>('0' + value % 10);
    if (!noPad)
      for (int i = n; i < width; ++i)
        if (!put(pad)) return false;
    while (n > 0)
      if (!put(digits[--n])) return false;
    return true;
  }
  bool format(const char* fmt, const struct tm* t);
  char* position() const { return m_p; }

private:
  bool conversion(char letter, bool noPad, const struct tm* t);

  char* m_p;
  char* m_end;
};

bool isConversionLetter(char c)
{
  return c != 0 && std::strchr("AaBbhCcDdeHIjklMmnpRrSsTtUWwXxYyZ", c) != nullptr;
}

bool DateWriter::format(const char* fmt, const struct tm* t)
{
  for (const char* p = fmt; *p; ++p)
  {
    if (*p == '%')
    {
      if (p[1] == '#' && isConversionLetter(p[2]))
      {
        if (!conversion(p[2], true, t)) return false;
        p += 2;
        continue;
      }
      if (isConversionLetter(p[1]))
      {
        if (!conversion(p[1], false, t)) return false;
        ++p;
        continue;
      }
    }
    if (!put(*p)) return false;
  }
  return true;
}

bool DateWriter::conversion(char letter, bool noPad, const struct tm* t)
{
  int hour12 = t->tm_hour % 12 == 0 ? 12 : t->tm_hour % 12;
  bool dayOk = t->tm_wday >= 0 && t->tm_wday <= 6;
  bool monthOk = t->tm_mon >= 0 && t->tm_mon <= 11;
  switch (letter)
  {
  case 'A':
    return dayOk && put(kDayNames[t->tm_wday]);
  case 'a':
    return dayOk && put(kDayAbbreviations[t->tm_wday]);
  case 'B':
    return monthOk && put(kMonthNames[t->tm_mon]);
  case 'b':
  case 'h':
    return monthOk && put(kMonthAbbreviations[t->tm_mon]);
  case 'C':
    return format("%a %b %e %H:%M:%S %Y", t);
  case 'c':
    return format("%m/%d/%y %H:%M:%S", t);
  case 'D':
    return format("%m/%d/%y", t);
  case 'd':
    return number(t->tm_mday, 2, '0', noPad);
  case 'e':
    return number(t->tm_mday, 2, ' ', noPad);
  case 'H':
    return number(t->tm_hour, 2, '0', noPad);
  case 'I':
    return number(hour12, 2, '0', noPad);
  case 'j':
    return number(t->tm_yday + 1, 3, '0', noPad);
  case 'k':
    return number(t->tm_hour, 2, ' ', noPad);
  case 'l':
    return number(hour12, 2, ' ', noPad);
  case 'M':
    return number(t->tm_min, 2, '0', noPad);
  case 'm':
    return number(t->tm_mon + 1, 2, '0', noPad);
  case 'n':
    return put('\n');
  case 'p':
    return put(t->tm_hour > 11 ? "PM" : "AM");
  case 'R':
    return format("%H:%M", t);
  case 'r':
    return format("%I:%M:%S %p", t);
  case 'S':
    return number(t->tm_sec, 2, '0', noPad);
  case 's':
  {
    struct tm copy = *t;
    time_t seconds = mktime(&copy);
    return seconds <= 0 || number(static_cast<long>(seconds), 0, '0', true);
  }
  case 'T':
  case 'X':
    return format("%H:%M:%S", t);
  case 't':
    return put('\t');
  case 'U':
    return number((t->tm_yday + 7 - t->tm_wday) / 7, 2, '0', noPad);
  case 'W':
    return number((t->tm_yday + 7 - (t->tm_wday == 0 ? 6 : t->tm_wday - 1)) / 7, 2, '0', noPad);
  case 'w':
    return number(t->tm_wday, 1, '0', noPad);
  case 'x':
    return format("%#m/%#d/%Y", t);
  case 'Y':
    return number(t->tm_year + 1900L, 4, '0', noPad);
  case 'y':
    return number((t->tm_year + 1900L) % 100, 2, '0', noPad);
  case 'Z':
    return true;
  default:
    return false;
  }
}
} // namespace

std::size_t nyStrftime(char* buffer, std::size_t size, const char* format, const struct tm* time)
{
  if (size == 0) return 0;
  DateWriter writer(buffer, size);
  if (!writer.format(format, time)) return 0;
  *writer.position() = 0;
  return static_cast<std::size_t>(writer.position() - buffer);
}
