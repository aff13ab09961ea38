// NyTimeStamp: the kit's date and time value (Julian day and milliseconds since midnight) and
// its locale-free date formatter.
//
// A plain value: 1 January 1970 is Julian day 2440588, and day 0 means "no date" (it reads as
// 1 January 1990). Calendar fields are Gregorian; a year outside 1801-32767 reads as 1 January
// 1601. The clock and time-zone operations use the C library's local-time rules of the process
// (time zone from the environment). The formatter writes fixed English names whatever the
// locale.
#ifndef NY_TIME_STAMP_H
#define NY_TIME_STAMP_H

#include "NyResult.h"
#include "NyTypes.h"

#include <cstddef>

class NyString;
struct tm;

class NyTimeStamp
{
public:
  enum InitialValue
  {
    kInitZero = 1,
    kInitLocalTime = 2,
    kInitUniversalTime = 3
  };

  NyTimeStamp() : m_julianDay(0), m_msecsPastMidnight(0) {}
  // Zero, or the current local (2) or universal (3) time; other values give zero.
  explicit NyTimeStamp(int initialValue);

  NyUInt32 julianDay() const { return m_julianDay; }
  void setJulianDay(NyUInt32 day) { m_julianDay = day; }
  NyUInt32 msecsPastMidnight() const { return m_msecsPastMidnight; }
  void setMsecsPastMidnight(NyUInt32 msecs) { m_msecsPastMidnight = msecs; }
  void setJulianDate(NyUInt32 day, NyUInt32 msecs);
  // Days with the time as a fraction of a day.
  double packedDays() const;
  // The inverse of packedDays: whole days and the truncated milliseconds of the fraction. A
  // negative value, a NaN or one beyond the 32-bit day range changes nothing.
  void setPackedDays(double days);

  // Calendar date.
  void getDate(short& month, short& day, short& year) const;
  short month() const;
  short day() const;
  short year() const;
  // eOutOfRange (value unchanged) unless month is 1-12, day 1-31 and year above 0; a day past
  // the month's end carries into the next month.
  NyResult setDate(short month, short day, short year);
  // Each keeps the other two date fields; NyError(eOutOfRange) for a bad field.
  void setMonth(short month);
  void setDay(short day);
  void setYear(short year);

  // Time of day.
  void getTime(short& hour, short& minute, short& second, short& millisecond) const;
  short hour() const;
  short minute() const;
  short second() const;
  short millisecond() const;
  // Each replaces one field; NyError(eOutOfRange) outside 0-23, 0-59, 0-59, 0-999 (negative
  // values included).
  void setTime(short hour, short minute, short second, short millisecond);
  void setHour(short hour);
  void setMinute(short minute);
  void setSecond(short second);
  void setMillisecond(short millisecond);
  // 0 is Sunday.
  int dayOfWeek() const;

  // Clock and zones.
  void getLocalTime();
  void getUniversalTime();
  // Convert in place; a stamp without a date (day 0) is left alone. universalToLocal applies
  // the zone's current offset, whatever the stamp's own date.
  void localToUniversal();
  void universalToLocal();

  // Arithmetic on total milliseconds; the subtrahend must not be greater.
  NyTimeStamp& operator+=(const NyTimeStamp& other);
  NyTimeStamp& operator-=(const NyTimeStamp& other);
  bool operator==(const NyTimeStamp& other) const;
  bool operator>(const NyTimeStamp& other) const;
  bool operator<(const NyTimeStamp& other) const;

  // Seconds since 1 January 1970 00:00; -1 for an earlier stamp.
  NyInt64 secondsSince1970() const;
  // -1, and a negative count that is not whole days, change nothing.
  void setSecondsSince1970(NyInt64 seconds);
  // The C library's ctime text of secondsSince1970 without line feeds.
  void ctime(NyString& text) const;
  // Formats the stamp (letters as nyStrftime); an empty format, or a text of 256 bytes or
  // more, leaves `result` unchanged.
  void strftime(const NyString& format, NyString& result) const;

private:
  NyUInt32 m_julianDay;
  NyUInt32 m_msecsPastMidnight;
};

// The kit's date formatter over a broken-down time. Conversions are "%", an optional "#"
// (numbers without padding) and a letter: A a B b h C c D d e H I j k l M m n p R r S s T t U
// W w X x Y y Z. Any other character, and a "%" not followed by such a letter, is copied. The
// text always leaves the buffer's last byte for the terminating zero: the answer is the length
// written, or 0 when `size` is 0, the text does not fit, or a weekday or month index is out of
// range for a name.
std::size_t nyStrftime(char* buffer, std::size_t size, const char* format, const struct tm* time);

#endif
