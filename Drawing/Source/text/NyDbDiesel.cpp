// NyDbDiesel: the DIESEL evaluator (text copying, call collection, the 30 functions) and the
// drawing database's service.
#include "NyDbDiesel.h"

#include "Ge/NyGePoint3d.h"
#include "NyDbDatabaseSummaryInfo.h"
#include "Ge/NyGePoint3d.h"
#include "NyResBuf.h"
#include "NySysVarInfo.h"
#include "NyTimeStamp.h"
#include "NyUnitsFormatter.h"

#include <cmath>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

namespace
{
typedef std::wstring Text;

// The longest text an output, a call or a copied result may hold.
const size_t kLimit = 236;
const wchar_t kOverflow[] = L" $(++)";
// At most 32 nested EVAL calls.
const int kMaxEvalDepth = 31;
int g_evalDepth = 0;

const wchar_t* const kFunctionNames[] = {
    L"+",      L"-",    L"*",       L"/",      L"=",      L"<",      L">",   L"!=",
    L"<=",     L">=",   L"AND",     L"EQ",     L"EVAL",   L"FIX",    L"IF",  L"INDEX",
    L"NTH",    L"OR",   L"STRFILL", L"STRLEN", L"SUBSTR", L"UPPER",  L"XOR", L"EDTIME",
    L"GETENV", L"TIME", L"GETVAR",  L"ANGTOS", L"RTOS",   L"GETPROP"};

Text upper(const Text& text)
{
  NyString s(text.c_str());
  s.makeUpper();
  return Text(s.c_str());
}

Text formatText(const wchar_t* format, ...)
{
  wchar_t buffer[512];
  va_list args;
  va_start(args, format);
  std::vswprintf(buffer, 512, format, args);
  va_end(args);
  return Text(buffer);
}

long evaluate(NyDieselService* service, const wchar_t* input, Text& out);

// Evaluates a text on its own; true when that succeeds.
bool evaluateText(NyDieselService* service, const Text& in, Text& out)
{
  out.clear();
  return evaluate(service, in.c_str(), out) == 0;
}

Text trimmed(const Text& text, const wchar_t* blanks)
{
  const size_t first = text.find_first_not_of(blanks);
  if (first == Text::npos) return Text();
  const size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// "%.12f" without trailing zeros (one digit after the point stays, then a final ".0" goes).
Text numberText(double value)
{
  Text text = formatText(L"%.12f", value);
  if (text.find(L'E') == Text::npos && text.find(L'.') != Text::npos)
  {
    while (text.size() > 2 && text.back() == L'0' && text[text.size() - 2] != L'.')
      text.pop_back();
    if (text.size() > 2 && text.compare(text.size() - 2, 2, L".0") == 0)
      text.resize(text.size() - 2);
  }
  return text;
}

// One call: the parts and what the functions read of them.
class Call
{
public:
  Call(NyDieselService* service, const std::vector<Text>& parts)
      : m_service(service), m_parts(parts)
  {
  }

  // 0 the name failed, 1 done, 2 the result is an error or overflow text.
  int run(Text& result);

private:
  int args() const { return static_cast<int>(m_parts.size()) - 1; }
  Text part(int k) const { return k < static_cast<int>(m_parts.size()) ? m_parts[k] : Text(); }
  bool text(int k, Text& value) const { return evaluateText(m_service, part(k), value); }
  bool number(int k, double& value) const;
  bool integer(int k, long& value) const;
  bool name(int k, Text& value) const
  {
    if (!text(k, value)) return false;
    value = upper(trimmed(value, L" \"'"));
    return true;
  }
  bool prepared(int k, Text& value) const
  {
    if (!text(k, value)) return false;
    value = trimmed(value, L" \t\r\n\f\v");
    for (wchar_t& c : value)
      c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return true;
  }
  int fail(Text& result) const
  {
    result = L" $(" + m_name + L",??) ";
    return 2;
  }
  int overflow(Text& result) const
  {
    result = kOverflow;
    return 2;
  }
  int edtime(Text& result) const;
  void cut(Text& value) const
  {
    if (value.size() > kLimit) value.resize(kLimit);
  }

  NyDieselService* m_service;
  const std::vector<Text>& m_parts;
  Text m_name;
};

bool Call::number(int k, double& value) const
{
  Text t;
  if (!prepared(k, t)) return false;
  if (t == L"false")
  {
    value = 0.0;
    return true;
  }
  if (t == L"true")
  {
    value = 1.0;
    return true;
  }
  // A decimal number only: sign, digits with a point, an exponent.
  size_t i = 0;
  if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) ++i;
  size_t digits = 0;
  while (i < t.size() && std::iswdigit(static_cast<wint_t>(t[i])))
    ++i, ++digits;
  if (i < t.size() && t[i] == L'.')
  {
    ++i;
    while (i < t.size() && std::iswdigit(static_cast<wint_t>(t[i])))
      ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == L'e' || t[i] == L'E'))
  {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == L'+' || t[j] == L'-')) ++j;
    if (j < t.size() && std::iswdigit(static_cast<wint_t>(t[j])))
    {
      while (j < t.size() && std::iswdigit(static_cast<wint_t>(t[j])))
        ++j;
      i = j;
    }
  }
  value = std::wcstod(t.substr(0, i).c_str(), nullptr);
  return true;
}

bool Call::integer(int k, long& value) const
{
  Text t;
  if (!prepared(k, t)) return false;
  if (t == L"false" || t == L"true")
  {
    value = t == L"true" ? 1 : 0;
    return true;
  }
  int read = 0;
  if (std::swscanf(t.c_str(), L"%i", &read) != 1) return false;
  value = read;
  return true;
}

int Call::edtime(Text& result) const
{
  double when = 0.0;
  Text picture;
  if (args() != 2 || !number(1, when) || !text(2, picture)) return fail(result);
  NyTimeStamp stamp;
  if (std::fabs(when) < 1e-10)
    stamp.getLocalTime();
  else if (when > 0.0)
  {
    const double day = std::floor(when);
    stamp.setJulianDate(static_cast<NyUInt32>(day),
                        static_cast<NyUInt32>((when - day) * 86400000.0));
  }
  short month = 0, dayOfMonth = 0, year = 0, hour = 0, minute = 0, second = 0, msec = 0;
  stamp.getDate(month, dayOfMonth, year);
  stamp.getTime(hour, minute, second, msec);
  const int weekday = static_cast<int>((stamp.julianDay() + 1) % 7);
  const bool twelve = picture.find(L"AM/PM") != Text::npos || picture.find(L"A/P") != Text::npos ||
                      picture.find(L"am/pm") != Text::npos || picture.find(L"a/p") != Text::npos;
  const int shownHour = twelve ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
  static const wchar_t* const months[] = {L"January",   L"February", L"March",    L"April",
                                          L"May",       L"June",     L"July",     L"August",
                                          L"September", L"October",  L"November", L"December"};
  static const wchar_t* const days[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};
  const Text monthName = months[(month >= 1 && month <= 12) ? month - 1 : 0];
  const Text dayName = days[weekday];
  auto startsWith = [&](size_t at, const wchar_t* word)
  {
    const size_t n = std::wcslen(word);
    if (at + n > picture.size()) return false;
    for (size_t k = 0; k < n; ++k)
      if (std::towupper(static_cast<wint_t>(picture[at + k])) != static_cast<wint_t>(word[k]))
        return false;
    return true;
  };
  result.clear();
  size_t i = 0;
  while (i < picture.size())
  {
    if (result.size() > kLimit)
    {
      result += kOverflow;
      return 2;
    }
    const bool lower = std::iswlower(static_cast<wint_t>(picture[i])) != 0;
    const wchar_t half = hour < 12 ? L'A' : L'P';
    if (startsWith(i, L"MONTH"))
      result += monthName, i += 5;
    else if (startsWith(i, L"MON"))
      result += monthName.substr(0, 3), i += 3;
    else if (startsWith(i, L"DDDD"))
      result += dayName, i += 4;
    else if (startsWith(i, L"DDD"))
      result += dayName.substr(0, 3), i += 3;
    else if (startsWith(i, L"AM/PM"))
    {
      result += lower ? static_cast<wchar_t>(std::towlower(half)) : half;
      result += picture[i + 1];
      i += 5;
    }
    else if (startsWith(i, L"A/P"))
    {
      result += lower ? static_cast<wchar_t>(std::towlower(half)) : half;
      i += 3;
    }
    else if (startsWith(i, L"YYYY"))
      result += formatText(L"%02d", year), i += 4;
    else if (startsWith(i, L"DD"))
      result += formatText(L"%02d", dayOfMonth), i += 2;
    else if (startsWith(i, L"HH"))
      result += formatText(L"%02d", shownHour), i += 2;
    else if (startsWith(i, L"MM"))
      result += formatText(L"%02d", minute), i += 2;
    else if (startsWith(i, L"MO"))
      result += formatText(L"%02d", month), i += 2;
    else if (startsWith(i, L"SS"))
      result += formatText(L"%02d", second), i += 2;
    else if (startsWith(i, L"YY"))
      result += formatText(L"%02d", year % 100), i += 2;
    else if (startsWith(i, L"D"))
      result += formatText(L"%d", dayOfMonth), i += 1;
    else if (startsWith(i, L"H"))
      result += formatText(L"%d", shownHour), i += 1;
    else if (startsWith(i, L"M"))
      result += formatText(L"%d", month), i += 1;
    else
      result += picture[i++];
  }
  return 1;
}

int Call::run(Text& result)
{
  result.clear();
  Text evaluated;
  if (!text(0, evaluated)) return 0;
  m_name = upper(evaluated);
  int index = -1;
  for (int k = 0; k < 30; ++k)
    if (m_name == kFunctionNames[k]) index = k;
  if (index < 0)
  {
    result = L" $(" + m_name + L")?? ";
    return 2;
  }
  const int n = args();
  switch (index)
  {
  case 0: // +
  case 1: // -
  case 2: // *
  case 3: // /
  {
    double value = (index == 2 || index == 3) ? 1.0 : 0.0;
    for (int k = 1; k <= n; ++k)
    {
      double v = 0.0;
      if (!number(k, v)) return fail(result);
      if (k == 1 && (index == 1 || index == 3))
        value = v;
      else if (index == 0)
        value += v;
      else if (index == 1)
        value -= v;
      else if (index == 2)
        value *= v;
      else
        value /= v;
    }
    result = numberText(value);
    return 1;
  }
  case 4: // =
  case 5: // <
  case 6: // >
  case 7: // !=
  case 8: // <=
  case 9: // >=
  {
    double a = 0.0, b = 0.0;
    if (n != 2 || !number(1, a) || !number(2, b)) return fail(result);
    const bool truth[] = {std::fabs(a - b) < 1e-10, a<b, a> b, std::fabs(a - b) >= 1e-10, a <= b,
                          a >= b};
    result = truth[index - 4] ? L"1" : L"0";
    return 1;
  }
  case 10: // AND
  case 17: // OR
  case 22: // XOR
  {
    long value = index == 10 ? -1L : 0L;
    for (int k = 1; k <= n; ++k)
    {
      long v = 0;
      if (!integer(k, v)) return fail(result);
      value = index == 10 ? (value & v) : (index == 17 ? (value | v) : (value ^ v));
    }
    if (index == 10 && n == 0) value = 1;
    result = formatText(L"%ld", value);
    return 1;
  }
  case 11: // EQ
  {
    Text a, b;
    if (n != 2 || !text(1, a) || !text(2, b)) return fail(result);
    result = a == b ? L"1" : L"0";
    return 1;
  }
  case 12: // EVAL
  {
    Text value;
    if (n != 1 || !text(1, value) || g_evalDepth > kMaxEvalDepth) return fail(result);
    ++g_evalDepth;
    const bool ok = evaluateText(m_service, value, result);
    --g_evalDepth;
    if (!ok) return fail(result);
    return 1;
  }
  case 13: // FIX
  {
    double v = 0.0;
    if (n != 1 || !number(1, v)) return fail(result);
    const double truncated = std::trunc(v);
    const long fixed = (truncated >= -2147483648.0 && truncated <= 2147483647.0)
                           ? static_cast<long>(truncated)
                           : -2147483648L;
    result = formatText(L"%d", static_cast<int>(fixed));
    return 1;
  }
  case 14: // IF
  {
    long condition = 0;
    if (n < 2 || n > 3 || !integer(1, condition)) return fail(result);
    if (condition != 0 || n == 3)
      if (!text(condition != 0 ? 2 : 3, result)) return fail(result);
    cut(result);
    return 1;
  }
  case 15: // INDEX
  {
    long which = 0;
    Text list;
    if (n != 2 || !integer(1, which) || which < 0 || !text(2, list)) return fail(result);
    size_t start = 0;
    for (long k = 0; k < which; ++k)
    {
      const size_t comma = list.find(L',', start);
      if (comma == Text::npos)
      {
        result.clear();
        return 1;
      }
      start = comma + 1;
    }
    const size_t end = list.find(L',', start);
    result = list.substr(start, end == Text::npos ? Text::npos : end - start);
    cut(result);
    return 1;
  }
  case 16: // NTH
  {
    long which = 0;
    if (n < 2 || n > 9 || !integer(1, which) || which < 0 || which >= n - 1) return fail(result);
    if (!text(static_cast<int>(which) + 2, result)) return fail(result);
    cut(result);
    return 1;
  }
  case 18: // STRFILL
  {
    Text fill;
    long count = 0;
    if (n != 2 || !text(1, fill) || !integer(2, count)) return fail(result);
    for (long k = 0; k < count; ++k)
    {
      if (result.size() + fill.size() > kLimit - 1) return overflow(result);
      result += fill;
    }
    return 1;
  }
  case 19: // STRLEN
  {
    Text value;
    if (n != 1 || !text(1, value)) return fail(result);
    result = formatText(L"%zd", value.size());
    return 1;
  }
  case 20: // SUBSTR
  {
    Text value;
    long start = 0, length = 257;
    if (n < 2 || n > 3 || !text(1, value) || !integer(2, start) || (n == 3 && !integer(3, length)))
      return fail(result);
    if (start >= 1 && static_cast<size_t>(start) <= value.size() && length > 0)
      result = value.substr(static_cast<size_t>(start - 1), static_cast<size_t>(length));
    return 1;
  }
  case 21: // UPPER
  {
    Text value;
    if (n != 1 || !text(1, value)) return fail(result);
    result = upper(value);
    return 1;
  }
  case 23: // EDTIME
    return edtime(result);
  case 24: // GETENV
  case 26: // GETVAR
  case 29: // GETPROP
  {
    Text key;
    if (n != 1 || !name(1, key)) return fail(result);
    NyString value;
    bool found = false;
    if (index == 24)
      found = m_service->getEnv(NyString(key.c_str()), value) || true;
    else if (index == 26)
      found = m_service->getSysVar(NyString(key.c_str()), value);
    else
      found = m_service->getProperty(NyString(key.c_str()), value);
    if (!found) return fail(result);
    result = value.c_str();
    if (result.size() > kLimit - 1) return overflow(result);
    return 1;
  }
  case 25: // TIME
    if (n != 0) return fail(result);
    result = formatText(L"%ld", static_cast<long>(std::time(nullptr)));
    return 1;
  case 27: // ANGTOS
  case 28: // RTOS
  {
    double value = 0.0;
    int aunits = 0, auprec = 0, lunits = 2, luprec = 4, dimzin = 0, unitmode = 0;
    m_service->getUnitsSettings(&aunits, &auprec, &lunits, &luprec, &dimzin, &unitmode);
    long mode = index == 27 ? aunits : lunits;
    long precision = index == 27 ? auprec : luprec;
    long zeros = dimzin & 0xFF;
    if (n < 1 || n > 4 || !number(1, value) || (n >= 2 && !integer(2, mode)) ||
        (n >= 3 && !integer(3, precision)) || (n >= 4 && !integer(4, zeros)))
      return fail(result);
    if (precision < 0 || precision > 16) precision = 8;
    const NyString text =
        index == 27
            ? NyUnitsFormatter::formatAngle(value, static_cast<int>(mode),
                                            static_cast<int>(precision), static_cast<int>(zeros),
                                            unitmode, nullptr)
            : NyUnitsFormatter::formatLinear(value, static_cast<int>(mode),
                                             static_cast<int>(precision), static_cast<int>(zeros),
                                             unitmode, nullptr, nullptr, true);
    result = text.c_str();
    cut(result);
    return 1;
  }
  default:
    return fail(result);
  }
}

long evaluate(NyDieselService* service, const wchar_t* input, Text& out)
{
  bool quoted = false;
  size_t i = 0;
  for (;;)
  {
    const wchar_t c = input[i];
    if (c == 0) return quoted ? -1 : 0;
    if (c == L'"')
    {
      if (!quoted)
      {
        quoted = true;
        ++i;
      }
      else if (input[i + 1] == L'"')
      {
        out += L'"';
        i += 2;
      }
      else
      {
        quoted = false;
        ++i;
      }
    }
    else if (!quoted && c == L'$' && input[i + 1] == L'(')
    {
      i += 2;
      std::vector<Text> parts(1);
      int depth = 0, separators = 0;
      bool inQuotes = false;
      size_t collected = 0;
      bool complete = false;
      while (!complete)
      {
        const wchar_t d = input[i];
        if (d == 0)
        {
          out += L"$?";
          return static_cast<long>(i > 0 ? i : 1);
        }
        if (d == L'"')
        {
          if (!inQuotes)
            inQuotes = true;
          else if (input[i + 1] == L'"')
          {
            parts.back() += L'"';
            ++collected;
            ++i;
          }
          else
            inQuotes = false;
        }
        else if (d == L'(')
        {
          parts.back() += d;
          ++collected;
          if (!inQuotes) ++depth;
        }
        else if (d == L')')
        {
          if (inQuotes)
          {
            parts.back() += d;
            ++collected;
          }
          else if (--depth < 0)
            complete = true;
          else
          {
            parts.back() += d;
            ++collected;
          }
        }
        else if (d == L',' && !inQuotes && depth == 0)
        {
          if (++separators >= 10)
          {
            out += L"$?";
            return static_cast<long>(std::wcslen(input));
          }
          parts.emplace_back();
        }
        else
        {
          parts.back() += d;
          ++collected;
        }
        ++i;
        if (collected > kLimit)
        {
          out += L"$?";
          return static_cast<long>(std::wcslen(input));
        }
      }
      Text result;
      Call call(service, parts);
      const int code = call.run(result);
      if (code == 0)
      {
        out += L"$?";
        return static_cast<long>(i);
      }
      if (out.size() + result.size() > kLimit)
      {
        out += kOverflow;
        return static_cast<long>(i);
      }
      out += result;
      if (code == 2) return static_cast<long>(i);
      quoted = false;
    }
    else
    {
      out += c;
      ++i;
    }
    if (out.size() > kLimit)
    {
      out += kOverflow;
      return 0;
    }
  }
}

// Text of a system variable's value as users read it.
NyString valueText(const NyResBuf* value)
{
  switch (value->restype())
  {
  case 5005:
    return value->getString();
  case 5001:
  case 5008:
  case 5004:
    return NyString(numberText(value->getDouble()).c_str());
  case 290:
  case 280:
  case 5003:
    return NyString(formatText(L"%d", static_cast<int>(value->getInt16())).c_str());
  case 5010:
  case 5002:
  case 5009:
  {
    if (value->restype() == 5010)
      return NyString(formatText(L"%d", static_cast<int>(value->getInt32())).c_str());
    const NyGePoint3d& p = value->getPoint3d();
    return NyString(formatText(value->restype() == 5002 ? L"%ls,%ls" : L"%ls,%ls,%ls",
                               numberText(p.x).c_str(), numberText(p.y).c_str(),
                               numberText(p.z).c_str())
                        .c_str());
  }
  default:
    return value->getString();
  }
}
} // namespace

long nyEvaluateDiesel(const wchar_t* input, wchar_t* output, NyDieselService* service)
{
  Text out;
  const long status = evaluate(service, input ? input : L"", out);
  const size_t n = std::min<size_t>(out.size(), 255);
  std::wmemcpy(output, out.c_str(), n);
  output[n] = 0;
  return status;
}

long nyDbEvaluateDiesel(const wchar_t* input, wchar_t* output, NyDbDatabase* database)
{
  NyDbDieselServiceImpl service(database);
  return nyEvaluateDiesel(input, output, &service);
}

bool NyDbDieselServiceImpl::getSysVar(const NyString& name, NyString& value)
{
  if (!nyDbSysVarDictionary() || !m_pDb) return false;
  NyResBufPtr item;
  try
  {
    item = nyDbGetSysVarShown(m_pDb.get(), name);
  }
  catch (const NyError& error)
  {
    if (error.code() == eInvalidInput) return false;
    throw;
  }
  if (!item) return false;
  value = valueText(item.get());
  return true;
}

void NyDbDieselServiceImpl::getUnitsSettings(int* aunits, int* auprec, int* lunits, int* luprec,
                                             int* dimzin, int* unitmode)
{
  if (!m_pDb) return;
  if (aunits) *aunits = m_pDb->getAUNITS();
  if (auprec) *auprec = m_pDb->getAUPREC();
  if (lunits) *lunits = m_pDb->getLUNITS();
  if (luprec) *luprec = m_pDb->getLUPREC();
  if (dimzin) *dimzin = m_pDb->getDIMZIN() & 0xFF;
  if (unitmode) *unitmode = m_pDb->getUNITMODE();
}

bool NyDbDieselServiceImpl::getEnv(const NyString&, NyString& value)
{
  value = NyString();
  return false;
}

bool NyDbDieselServiceImpl::getProperty(const NyString& name, NyString& value)
{
  NyDbDatabaseSummaryInfoPtr info = nyGetSummaryInfo(m_pDb.get());
  if (!info) return false;
  if (name.getLength() > 0 && name.getAt(0) == L'%') return info->getCustomInfo(name.mid(1), value);
  const struct
  {
    const wchar_t* key;
    NyString (NyDbDatabaseSummaryInfo::*getter)() const;
  } properties[] = {{L"TITLE", &NyDbDatabaseSummaryInfo::title},
                    {L"SUBJECT", &NyDbDatabaseSummaryInfo::subject},
                    {L"AUTHOR", &NyDbDatabaseSummaryInfo::author},
                    {L"KEYWORDS", &NyDbDatabaseSummaryInfo::keywords},
                    {L"COMMENTS", &NyDbDatabaseSummaryInfo::comments},
                    {L"LASTSAVEDBY", &NyDbDatabaseSummaryInfo::lastSavedBy},
                    {L"REVISIONNUMBER", &NyDbDatabaseSummaryInfo::revisionNumber},
                    {L"HYPERLINKBASE", &NyDbDatabaseSummaryInfo::hyperlinkBase}};
  for (const auto& property : properties)
    if (name == NyString(property.key))
    {
      value = (info.get()->*property.getter)();
      return true;
    }
  return false;
}
